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
int Size(Positions a) {
    return std::popcount(a.low) + std::popcount(a.high);
}

// Calls visit(position) in ascending order while it returns true; false when it stopped.
template <typename Visit> bool EachPosition(Positions a, Visit&& visit) {
    for (std::uint64_t word = a.low; word != 0; word &= word - 1)
        if (!visit(std::countr_zero(word))) return false;
    for (std::uint64_t word = a.high; word != 0; word &= word - 1)
        if (!visit(64 + std::countr_zero(word))) return false;
    return true;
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
Positions ConditionedWalk::Grows(const Level& level, int slot) const {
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

// Whether `left` more numbers taken from `candidates` can pass (Dead when not), and whether
// every way of taking them passes (Free).
ConditionedWalk::Outlook ConditionedWalk::Look(const Level& level, Positions candidates,
                                               int left) const {
    if (Size(candidates) < left) return Outlook::Dead;
    bool free = true;
    for (int i = 0; i < m_limitCount; ++i) {
        const Limit& limit = m_limits[i];
        const int value = level.value[limit.slot];
        const int reach = std::min(left, Size(candidates & Grows(level, limit.slot)));
        if (value + reach < limit.min) return Outlook::Dead;
        if (value < limit.min || value + reach > limit.max) free = false;
    }
    return free ? Outlook::Free : Outlook::Open;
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
            Outlook outlook = Outlook::Open;
            if constexpr (Left >= 2) {
                outlook = Look(next, next.allowed & m_above[position + 1], Left);
                if (outlook == Outlook::Dead) return true;
            }
            m_current.n[Depth] = m_number[position];
            if (Depth == m_eventDepth && Event()) return false;
            if constexpr (!Emit && Left >= 2) {
                if (outlook == Outlook::Free && Depth >= m_eventDepth) {
                    m_count += CombinationCount(Size(next.allowed & m_above[position + 1]), Left);
                    return true;
                }
            }
            return Walk<Depth + 1, K, Emit>(next);
        });
    }
}

template <int K, bool Emit> bool ConditionedWalk::Run(Progress& progress) {
    m_progress = &progress;
    m_count = 0;
    m_stopped = false;
    m_current = Combination();
    if (K <= m_size && Look(m_root, m_root.allowed, K) != Outlook::Dead) Walk<0, K, Emit>(m_root);
    return !m_stopped;
}

qint64 ConditionedWalk::Count(Progress& progress) {
    switch (m_k) {
    case 1:
        Run<1, false>(progress);
        break;
    case 2:
        Run<2, false>(progress);
        break;
    case 3:
        Run<3, false>(progress);
        break;
    case 4:
        Run<4, false>(progress);
        break;
    case 5:
        Run<5, false>(progress);
        break;
    case 6:
        Run<6, false>(progress);
        break;
    default:
        return 0;
    }
    return m_stopped ? -1 : m_count;
}

bool ConditionedWalk::ForEach(Progress& progress,
                              const std::function<bool(const Combination&)>& take) {
    m_take = &take;
    switch (m_k) {
    case 1:
        return Run<1, true>(progress);
    case 2:
        return Run<2, true>(progress);
    case 3:
        return Run<3, true>(progress);
    case 4:
        return Run<4, true>(progress);
    case 5:
        return Run<5, true>(progress);
    case 6:
        return Run<6, true>(progress);
    default:
        return true;
    }
}
