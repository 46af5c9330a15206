#include "systems/conditioned_walk.h"

#include "common/binomial.h"
#include "common/helpers.h"
#include "common/progress.h"
#include "systems/conditions.h"

#include <algorithm>
#include <bit>

namespace {

using Positions = ConditionedWalk::Positions;

Positions operator&(Positions a, Positions b) {
    return {a.low & b.low, a.high & b.high};
}
Positions operator~(Positions a) {
    return {~a.low, ~a.high};
}
Positions& operator&=(Positions& a, Positions b) {
    return a = a & b;
}
Positions& operator|=(Positions& a, int position) {
    if (position < 64)
        a.low |= std::uint64_t(1) << position;
    else
        a.high |= std::uint64_t(1) << (position - 64);
    return a;
}
bool Has(Positions a, int position) {
    return position < 64 ? (a.low >> position) & 1 : (a.high >> (position - 64)) & 1;
}
inline int Size(Positions a) {
#ifdef __POPCNT__
    return std::popcount(a.low) + std::popcount(a.high);
#else
    // Without the processor's count instruction std::popcount is a library call per word;
    // the bit-slice count of both words at once is several times faster on the count's paths.
    auto bytes = [](std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        return (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    };
    return int(((bytes(a.low) + bytes(a.high)) * 0x0101010101010101u) >> 56);
#endif
}

// Calls visit(position) in ascending order while it returns true; false when it stopped.
template <typename Visit> bool EachPosition(Positions a, Visit&& visit) {
    for (std::uint64_t word = a.low; word != 0; word &= word - 1)
        if (!visit(std::countr_zero(word))) return false;
    for (std::uint64_t word = a.high; word != 0; word &= word - 1)
        if (!visit(64 + std::countr_zero(word))) return false;
    return true;
}

// C(n, j) for j = 0..6.
qint64 Choose(int n, int j) {
    if (j > n) return 0;
    if (j < 2) return j == 0 ? 1 : n;
    return CombinationCount(n, j);
}

} // namespace

ConditionedWalk::ConditionedWalk(const QList<int>& numbers, int k, const TConditionSet& set,
                                 int eventDepth)
    : m_size(int(std::min<qsizetype>(numbers.size(), 90)))
    , m_k(k)
    , m_eventDepth(eventDepth) {
    const int count = m_size;
    for (int i = 0; i <= count; ++i)
        for (int p = i; p < count; ++p)
            m_above[i] |= p;
    const ConditionFilter* filters[GroupSlot] = {&set.OddFilter, &set.DistinctDecadesFilter,
                                                 &set.DistinctFinalsFilter};
    for (int d = 1; d <= 9; ++d)
        filters[DecadeSlot + d] = &set.DecadeFilters[d];
    auto limit = [this](int slot, bool enabled, int min, int max) {
        m_max[slot] = enabled ? quint8(max) : quint8(255);
        if (!enabled) return;
        m_limits[m_limitCount++] = Limit{slot, min, max};
        if (min > 0) m_minimums[m_minimumCount++] = Limit{slot, min, max};
    };
    for (int slot = 0; slot < GroupSlot; ++slot)
        limit(slot, filters[slot]->Enabled, filters[slot]->Min, filters[slot]->Max);
    for (int g = 0; g < 3; ++g) {
        const GroupConditionFilter& group = set.GroupFilters[g + 1];
        limit(GroupSlot + g, group.Enabled, group.Min, group.Max);
    }
    for (int p = 0; p < count; ++p) {
        const int n = m_number[p] = numbers[p];
        NumberInfo& info = m_info[p];
        info.odd = quint8(n % 2);
        info.decade = quint8(DecadeOf(n));
        info.final = quint8(n % 10);
        m_decadeOf[info.decade] |= p;
        m_finalOf[info.final] |= p;
        m_grow[DecadeSlot + info.decade] |= p;
        if (info.odd) m_grow[OddSlot] |= p;
        for (int g = 0; g < 3; ++g) {
            info.group[g] = set.GroupFilters[g + 1].Enabled && set.GroupFilters[g + 1].Members[n];
            if (info.group[g]) m_grow[GroupSlot + g] |= p;
        }
    }
    m_root.allowed = m_root.newDecade = m_root.newFinal = m_above[0];
    // A maximum of 0 shuts out at once every number that would raise its filter.
    for (int i = 0; i < m_limitCount; ++i)
        if (m_limits[i].max == 0) m_root.allowed &= ~Grows(m_root, m_limits[i].slot);
}

// The positions that would raise the filter's value by one if placed next.
inline Positions ConditionedWalk::Grows(const Level& level, int slot) const {
    if (slot == DecadesSlot) return level.newDecade;
    if (slot == FinalsSlot) return level.newFinal;
    return m_grow[slot];
}

void ConditionedWalk::Place(Level& level, int position) const {
    const NumberInfo& info = m_info[position];
    // A filter at its maximum shuts out every number that would raise it further.
    auto raise = [&level, this](int slot, Positions grows) {
        if (++level.value[slot] == m_max[slot]) level.allowed &= ~grows;
    };
    if (info.odd) raise(OddSlot, m_grow[OddSlot]);
    raise(DecadeSlot + info.decade, m_grow[DecadeSlot + info.decade]);
    if (Has(level.newDecade, position)) {
        level.newDecade &= ~m_decadeOf[info.decade];
        raise(DecadesSlot, level.newDecade);
    }
    if (Has(level.newFinal, position)) {
        level.newFinal &= ~m_finalOf[info.final];
        raise(FinalsSlot, level.newFinal);
    }
    for (int g = 0; g < 3; ++g)
        if (info.group[g]) raise(GroupSlot + g, m_grow[GroupSlot + g]);
    level.last = position;
}

// The candidates that close the combination: every filter still below its minimum must be
// raised to it by the last number.
Positions ConditionedWalk::Closing(const Level& level, Positions candidates) const {
    for (int i = 0; i < m_minimumCount; ++i) {
        const Limit& limit = m_minimums[i];
        const int value = level.value[limit.slot];
        if (value >= limit.min) continue;
        if (value + 1 < limit.min) return Positions();
        candidates &= Grows(level, limit.slot);
    }
    return candidates;
}

// The number of ways to take `left` more numbers from `candidates` that pass, where it can be
// told without walking them: 0 when some filter can no longer reach its minimum, C(candidates,
// left) when no filter can reject any way, and a sum over how many of them raise the one
// filter that can, when that filter counts numbers of a fixed set (odd numbers, a decade, a
// group). -1 when the ways must be walked.
qint64 ConditionedWalk::Settle(const Level& level, Positions candidates, int left) const {
    const int size = Size(candidates);
    if (size < left) return 0;
    const Limit* binding = nullptr;
    int bindingReach = 0;
    bool open = false;
    for (int i = 0; i < m_limitCount; ++i) {
        const Limit& limit = m_limits[i];
        const int value = level.value[limit.slot];
        if (value >= limit.min && value + left <= limit.max) continue;
        const int reach = Size(candidates & Grows(level, limit.slot));
        if (value + std::min(left, reach) < limit.min) return 0;
        if (value >= limit.min && value + std::min(left, reach) <= limit.max) continue;
        open = open || binding || limit.slot == DecadesSlot || limit.slot == FinalsSlot;
        binding = &limit;
        bindingReach = reach;
    }
    if (open) return -1;
    if (!binding) return Choose(size, left);
    // j of the numbers taken raise the binding filter, the other left - j do not.
    const int value = level.value[binding->slot];
    qint64 ways = 0;
    for (int j = std::max(0, binding->min - value); j <= std::min(left, binding->max - value); ++j)
        ways += Choose(bindingReach, j) * Choose(size - bindingReach, left - j);
    return ways;
}

bool ConditionedWalk::Event() {
    m_progress->ProcessEvents();
    m_stopped = m_progress->StopRequested();
    return m_stopped;
}

// Places position Depth after `level`; false when the walk ends.
template <int Depth, int K, bool Emit> bool ConditionedWalk::Walk(const Level& level) {
    const Positions candidates = level.allowed & m_above[level.last + 1];
    if constexpr (Depth + 1 == K) {
        const Positions closing = Closing(level, candidates);
        if (!Emit && Depth != m_eventDepth) {
            m_count += Size(closing);
            return true;
        }
        return EachPosition(closing, [this](int position) {
            m_current.n[Depth] = m_number[position];
            if (Depth == m_eventDepth && Event()) return false;
            if constexpr (Emit) return (*m_take)(m_current);
            ++m_count;
            return true;
        });
    } else {
        return EachPosition(candidates, [this, &level](int position) {
            Level next = level;
            Place(next, position);
            constexpr int Left = K - Depth - 1;
            qint64 settled = -1;
            if constexpr (Left >= 2) {
                settled = Settle(next, next.allowed & m_above[position + 1], Left);
                if (settled == 0) return true;
            }
            m_current.n[Depth] = m_number[position];
            if (Depth == m_eventDepth && Event()) return false;
            if (!Emit && settled > 0 && Depth >= m_eventDepth) {
                m_count += settled;
                return true;
            }
            return Walk<Depth + 1, K, Emit>(next);
        });
    }
}

template <int K, bool Emit> void ConditionedWalk::Start() {
    if (K <= m_size && Settle(m_root, m_root.allowed, K) != 0) Walk<0, K, Emit>(m_root);
}

template <bool Emit> bool ConditionedWalk::Run(Progress& progress) {
    m_progress = &progress;
    m_count = 0;
    m_stopped = false;
    m_current = Combination();
    switch (m_k) {
    case 1:
        Start<1, Emit>();
        break;
    case 2:
        Start<2, Emit>();
        break;
    case 3:
        Start<3, Emit>();
        break;
    case 4:
        Start<4, Emit>();
        break;
    case 5:
        Start<5, Emit>();
        break;
    case 6:
        Start<6, Emit>();
        break;
    default:
        break;
    }
    return !m_stopped;
}

qint64 ConditionedWalk::Count(Progress& progress) {
    return Run<false>(progress) ? m_count : -1;
}

bool ConditionedWalk::ForEach(Progress& progress,
                              const std::function<bool(const Combination&)>& take) {
    m_take = &take;
    return Run<true>(progress);
}
