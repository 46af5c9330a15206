#include "systems/system_builder.h"

#include "common/progress.h"
#include "systems/coverage_check.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <random>

namespace cover {

namespace {

// C(n, k) for n < 64 and k <= 6, as the ranks of the sets need them.
const std::array<std::array<qint64, 8>, 65>& BinomialTable() {
    static const auto table = [] {
        std::array<std::array<qint64, 8>, 65> t{};
        for (int n = 0; n <= 64; ++n) {
            t[n][0] = 1;
            for (int k = 1; k < 8; ++k)
                t[n][k] = n == 0 ? 0 : t[n - 1][k - 1] + t[n - 1][k];
        }
        return t;
    }();
    return table;
}

// The sets of p points are numbered by their colex rank: the sum of C(point, i) over the
// set's points in ascending order, i = 1..p.
qint64 Rank(Mask m) {
    const auto& c = BinomialTable();
    qint64 rank = 0;
    int i = 0;
    while (m) {
        rank += c[std::countr_zero(m)][++i];
        m &= m - 1;
    }
    return rank;
}

Mask Unrank(qint64 rank, int p, int n) {
    const auto& c = BinomialTable();
    Mask m = 0;
    int point = n - 1;
    for (int i = p; i >= 1; --i) {
        while (c[point][i] > rank)
            --point;
        m |= Mask(1) << point;
        rank -= c[point][i];
        --point;
    }
    return m;
}

std::vector<int> PointsOf(Mask m) {
    std::vector<int> points;
    while (m) {
        points.push_back(std::countr_zero(m));
        m &= m - 1;
    }
    return points;
}

// Calls visit(set) for every p-set that meets `block` in t points or more.
template <typename Visit> void ForEachCovered(const Problem& pr, Mask block, Visit&& visit) {
    const Mask all = pr.n == 64 ? ~Mask(0) : (Mask(1) << pr.n) - 1;
    const std::vector<int> inside = PointsOf(block), outside = PointsOf(all & ~block);
    for (int i = pr.t; i <= std::min(pr.k, pr.p); ++i)
        ForEachSubset(inside, i, [&](Mask a) {
            ForEachSubset(outside, pr.p - i, [&](Mask b) { visit(a | b); });
        });
}

int RandomBit(Mask m, std::mt19937_64& rng) {
    int pick = int(rng() % std::uint64_t(std::popcount(m)));
    while (pick-- > 0)
        m &= m - 1;
    return std::countr_zero(m);
}

} // namespace

qint64 Binomial(int n, int k) {
    if (n < 0 || k < 0 || k > n) return 0;
    if (n <= 64 && k < 8) return BinomialTable()[n][k];
    qint64 r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

qint64 Uncovered(const Problem& problem, const std::vector<Mask>& blocks) {
    const qint64 total = Binomial(problem.n, problem.p);
    qint64 open = 0;
    for (qint64 r = 0; r < total; ++r) {
        const Mask s = Unrank(r, problem.p, problem.n);
        bool covered = false;
        for (Mask b : blocks)
            if (std::popcount(b & s) >= problem.t) {
                covered = true;
                break;
            }
        open += covered ? 0 : 1;
    }
    return open;
}

bool SwapSearch(const Problem& pr, int rows, std::uint64_t seed, long steps,
                std::vector<Mask>& design, const std::function<bool()>& keepGoing) {
    std::vector<Mask> sets, candidates;
    for (qint64 r = 0; r < Binomial(pr.n, pr.p); ++r)
        sets.push_back(Unrank(r, pr.p, pr.n));
    for (qint64 r = 0; r < Binomial(pr.n, pr.k); ++r)
        candidates.push_back(Unrank(r, pr.k, pr.n));
    std::sort(sets.begin(), sets.end());
    std::sort(candidates.begin(), candidates.end());
    const int setCount = int(sets.size()), candidateCount = int(candidates.size());
    std::vector<std::vector<int>> covers(candidateCount), coveredBy(setCount);
    for (int c = 0; c < candidateCount; ++c)
        for (int s = 0; s < setCount; ++s)
            if (std::popcount(candidates[c] & sets[s]) >= pr.t) {
                covers[c].push_back(s);
                coveredBy[s].push_back(c);
            }
    std::mt19937_64 rng(seed);
    std::vector<int> count(setCount, 0), weight(setCount, 1), chosen(candidateCount, 0);
    std::vector<int> changed(candidateCount, 1); // a set it covers changed state since it left
    std::vector<long> stamp(candidateCount, 0);
    std::vector<int> current;
    int open = setCount; // sets no chosen block covers
    const auto add = [&](int c) {
        chosen[c] = 1;
        current.push_back(c);
        for (int s : covers[c])
            if (++count[s] == 1) {
                --open;
                for (int other : coveredBy[s])
                    changed[other] = 1;
            }
    };
    const auto drop = [&](int i) {
        const int c = current[i];
        chosen[c] = 0;
        current[i] = current.back();
        current.pop_back();
        changed[c] = 0;
        for (int s : covers[c])
            if (--count[s] == 0) {
                ++open;
                for (int other : coveredBy[s])
                    changed[other] = 1;
            }
    };
    const auto gainOf = [&](int c) {
        long gain = 0;
        for (int s : covers[c])
            gain += count[s] == 0 ? weight[s] : 0;
        return gain;
    };
    if (int(design.size()) == rows) {
        for (Mask b : design) {
            const auto at = std::lower_bound(candidates.begin(), candidates.end(), b);
            const int c = int(at - candidates.begin());
            if (at != candidates.end() && *at == b && !chosen[c]) add(c);
        }
    }
    while (int(current.size()) < rows) { // greedy start
        int best = -1;
        long bestGain = -1;
        for (int c = 0; c < candidateCount; ++c) {
            const long gain = chosen[c] ? -1 : gainOf(c);
            if (gain > bestGain) {
                bestGain = gain;
                best = c;
            }
        }
        add(best);
    }
    std::vector<int> uncovered;
    for (long step = 1; step <= steps; ++step) {
        if (open == 0) {
            design.clear();
            for (int c : current)
                design.push_back(candidates[c]);
            return true;
        }
        if (keepGoing && step % 256 == 0 && !keepGoing()) break;
        int dropAt = 0;
        long leastLoss = -1;
        for (int i = 0; i < int(current.size()); ++i) {
            long loss = 0;
            for (int s : covers[current[i]])
                loss += count[s] == 1 ? weight[s] : 0;
            if (leastLoss < 0 || loss < leastLoss ||
                (loss == leastLoss && stamp[current[i]] < stamp[current[dropAt]])) {
                leastLoss = loss;
                dropAt = i;
            }
        }
        const int dropped = current[dropAt];
        drop(dropAt);
        stamp[dropped] = step;
        uncovered.clear();
        for (int s = 0; s < setCount; ++s)
            if (count[s] == 0) uncovered.push_back(s);
        const int target = uncovered[rng() % uncovered.size()];
        int best = -1;
        long bestGain = -1;
        for (int c : coveredBy[target]) {
            if (chosen[c] || !changed[c] || c == dropped) continue;
            const long gain = gainOf(c);
            if (gain > bestGain || (gain == bestGain && stamp[c] < stamp[best])) {
                bestGain = gain;
                best = c;
            }
        }
        for (int c : coveredBy[target])
            if (best < 0 && !chosen[c] && c != dropped) best = c;
        add(best);
        stamp[best] = step;
        long total = 0;
        for (int s = 0; s < setCount; ++s) {
            weight[s] += count[s] == 0 ? 1 : 0;
            total += weight[s];
        }
        if (total > 50L * setCount)
            for (int& w : weight)
                w = int(w * 0.3) + 1;
    }
    if (open == 0) {
        design.clear();
        for (int c : current)
            design.push_back(candidates[c]);
        return true;
    }
    return false;
}

namespace {

// Simulated annealing on a fixed number of blocks, in the style of the covering-design
// literature: the cost is the count of uncovered sets; a step takes a random uncovered set,
// one of the blocks nearest to it, and swaps one of the block's points for one of the set's.
// The covers of all sets are kept as counters, so a step only visits the sets it changes.
class Annealer {
public:
    Annealer(const Problem& pr, std::uint64_t seed)
        : m_pr(pr)
        , m_rng(seed) {
        const qint64 total = Binomial(pr.n, pr.p);
        m_count.assign(size_t(total), 0);
        m_where.resize(size_t(total));
        m_uncovered.resize(size_t(total));
        for (qint64 i = 0; i < total; ++i) {
            m_where[size_t(i)] = std::int32_t(i);
            m_uncovered[size_t(i)] = std::int32_t(i);
        }
    }

    const std::vector<Mask>& Blocks() const { return m_blocks; }
    qint64 Open() const { return qint64(m_uncovered.size()); }
    bool Covered(qint64 rank) const { return m_count[size_t(rank)] > 0; }

    void AddBlock(Mask block) {
        ForEachCovered(m_pr, block, [&](Mask s) { Inc(Rank(s)); });
        m_blocks.push_back(block);
    }

    void Reset(const std::vector<Mask>& blocks) {
        while (!m_blocks.empty())
            RemoveBlock(int(m_blocks.size()) - 1);
        for (Mask b : blocks)
            AddBlock(b);
    }

    void RemoveBlock(int index) {
        ForEachCovered(m_pr, m_blocks[size_t(index)], [&](Mask s) { Dec(Rank(s)); });
        m_blocks[size_t(index)] = m_blocks.back();
        m_blocks.pop_back();
    }

    // The block that alone covers the fewest sets.
    int LeastLossBlock() const {
        int best = 0;
        qint64 least = -1;
        for (int b = 0; b < int(m_blocks.size()); ++b) {
            qint64 loss = 0;
            ForEachCovered(m_pr, m_blocks[size_t(b)],
                           [&](Mask s) { loss += m_count[size_t(Rank(s))] == 1 ? 1 : 0; });
            if (least < 0 || loss < least) {
                least = loss;
                best = b;
            }
        }
        return best;
    }

    void Step(double temperature) {
        const Mask s = Unrank(m_uncovered[size_t(m_rng() % m_uncovered.size())], m_pr.p, m_pr.n);
        int bestHits = -1, ties = 0, bi = 0;
        for (int b = 0; b < int(m_blocks.size()); ++b) {
            const int hits = std::popcount(m_blocks[size_t(b)] & s);
            if (hits > bestHits) {
                bestHits = hits;
                ties = 0;
            }
            // Reservoir choice among the nearest blocks.
            if (hits == bestHits && m_rng() % std::uint64_t(++ties) == 0) bi = b;
        }
        const Mask block = m_blocks[size_t(bi)];
        if (!(block & ~s) || !(s & ~block)) return;
        const int x = RandomBit(block & ~s, m_rng);
        const int y = RandomBit(s & ~block, m_rng);
        qint64 delta = 0;
        ForEachChange(block, x, y, [&](qint64 lost, qint64 gained) {
            delta += (m_count[size_t(lost)] == 1 ? 1 : 0) - (m_count[size_t(gained)] == 0 ? 1 : 0);
        });
        if (delta > 0 &&
            std::uniform_real_distribution<double>(0, 1)(m_rng) >= std::exp(-delta / temperature))
            return;
        ForEachChange(block, x, y, [&](qint64 lost, qint64 gained) {
            Dec(lost);
            Inc(gained);
        });
        m_blocks[size_t(bi)] = (block & ~(Mask(1) << x)) | (Mask(1) << y);
    }

private:
    void Inc(qint64 i) {
        if (m_count[size_t(i)]++ == 0) {
            const std::int32_t last = m_uncovered.back();
            m_uncovered[size_t(m_where[size_t(i)])] = last;
            m_where[size_t(last)] = m_where[size_t(i)];
            m_uncovered.pop_back();
        }
    }

    void Dec(qint64 i) {
        if (--m_count[size_t(i)] == 0) {
            m_where[size_t(i)] = std::int32_t(m_uncovered.size());
            m_uncovered.push_back(std::int32_t(i));
        }
    }

    // Calls visit(lost, gained) for the sets whose cover by `block` changes when its point x
    // is swapped for y: lost sets hold x and exactly t points of the block, gained sets hold
    // y in place of x and the same other points.
    template <typename Visit> void ForEachChange(Mask block, int x, int y, Visit&& visit) {
        const Mask all = (Mask(1) << m_pr.n) - 1;
        const Mask bx = Mask(1) << x, by = Mask(1) << y;
        const std::vector<int> inside = PointsOf(block & ~bx),
                               outside = PointsOf(all & ~block & ~by);
        ForEachSubset(inside, m_pr.t - 1, [&](Mask a) {
            ForEachSubset(outside, m_pr.p - m_pr.t,
                          [&](Mask b) { visit(Rank(a | b | bx), Rank(a | b | by)); });
        });
    }

    const Problem m_pr;
    std::mt19937_64 m_rng;
    std::vector<Mask> m_blocks;
    std::vector<std::int32_t> m_count;
    std::vector<std::int32_t> m_where;     // position in m_uncovered of an uncovered set
    std::vector<std::int32_t> m_uncovered; // the sets no block covers
};

} // namespace
} // namespace cover

namespace {

using cover::Mask;

QString Thousands(qint64 value) {
    return QLocale(QLocale::Italian).toString(value);
}

// A greedy system: the first set not yet covered gets a block of its own points (at most k),
// filled up with the points of the next uncovered sets, until every set is covered.
void GreedyStart(const cover::Problem& pr, cover::Annealer& state) {
    const qint64 total = cover::Binomial(pr.n, pr.p);
    for (qint64 first = 0; first < total; ++first) {
        if (state.Covered(first)) continue;
        Mask block = 0;
        for (qint64 r = first; r < total && std::popcount(block) < pr.k; ++r) {
            if (state.Covered(r)) continue;
            for (Mask m = cover::Unrank(r, pr.p, pr.n) & ~block; m && std::popcount(block) < pr.k;
                 m &= m - 1)
                block |= m & (~m + 1);
        }
        for (int point = 0; std::popcount(block) < pr.k; ++point)
            block |= Mask(1) << point;
        state.AddBlock(block);
    }
}

} // namespace

int CoverLowerBound(int v, int k, int p, int t) {
    if (v < 1 || k < 1 || p < 1 || t < 1 || t > k || t > p || p > v || k > v) return 0;
    qint64 bound = (v - p + 1 + k - 1) / k; // the numbers in no row are fewer than p
    qint64 perBlock = 0;
    for (int i = t; i <= std::min(k, p); ++i)
        perBlock += cover::Binomial(k, i) * cover::Binomial(v - k, p - i);
    if (perBlock > 0) {
        const qint64 total = cover::Binomial(v, p);
        bound = std::max(bound, (total + perBlock - 1) / perBlock);
    }
    if (p == t) { // Schoenheim: L = ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1))))
        qint64 l = 1;
        for (int i = t - 1; i >= 0; --i)
            l = ((v - i) * l + (k - i) - 1) / (k - i);
        bound = std::max(bound, l);
    }
    return int(std::min<qint64>(bound, 1 << 30));
}

QString BuildRequestProblem(const BuildRequest& r) {
    const int v = int(r.numbers.size()), f = int(r.fixed.size());
    QList<int> seen;
    for (int n : r.numbers) {
        if (n < 1 || n > 90)
            return QStringLiteral("Numero non valido: %1 (ammessi da 1 a 90).").arg(n);
        if (seen.contains(n)) return QStringLiteral("Numero ripetuto: %1.").arg(n);
        seen.append(n);
    }
    if (v > BuilderMaxNumbers)
        return QStringLiteral("Troppi numeri: %1 (al massimo %2).").arg(v).arg(BuilderMaxNumbers);
    if (r.k < 2 || r.k > 6)
        return QStringLiteral("Numeri per combinazione non validi: %1 (ammessi da 2 a 6).")
            .arg(r.k);
    if (r.p < 1 || r.p > 6)
        return QStringLiteral("Numeri estratti non validi: %1 (ammessi da 1 a 6).").arg(r.p);
    for (int n : r.fixed)
        if (!r.numbers.contains(n))
            return QStringLiteral("Il numero fisso %1 non è fra i numeri giocati.").arg(n);
    for (qsizetype i = 0; i < r.fixed.size(); ++i)
        if (r.fixed.indexOf(r.fixed[i]) != i)
            return QStringLiteral("Numero fisso ripetuto: %1.").arg(r.fixed[i]);
    const int maxGuarantee = std::min(r.k - f, r.p);
    if (r.t < 1 || r.t > maxGuarantee)
        return f > 0 ? QStringLiteral("Garanzia non valida: %1 (con %2 numeri fissi ammessa da 1 "
                                      "a %3).")
                           .arg(r.t)
                           .arg(f)
                           .arg(std::max(0, maxGuarantee))
                     : QStringLiteral("Garanzia non valida: %1 (ammessa da 1 a %2).")
                           .arg(r.t)
                           .arg(maxGuarantee);
    if (v < r.k)
        return QStringLiteral("Servono almeno %1 numeri per combinazioni da %1: ne sono stati "
                              "dati %2.")
            .arg(r.k)
            .arg(v);
    if (v - f < r.p)
        return QStringLiteral("Servono almeno %1 numeri non fissi per %1 numeri estratti: ne "
                              "sono stati dati %2.")
            .arg(r.p)
            .arg(v - f);
    const qint64 sets = cover::Binomial(v - f, r.p);
    if (sets > BuilderSetLimit)
        return QStringLiteral("Troppi casi: C(%1,%2) = %3 insiemi di %2 numeri superano il "
                              "limite di %4.")
            .arg(v - f)
            .arg(r.p)
            .arg(Thousands(sets), Thousands(BuilderSetLimit));
    if (r.seconds <= 0 || r.targetRows < 0 || r.maxSteps < 0 || r.idleSeconds < 0)
        return QStringLiteral("Limiti di ricerca non validi.");
    return {};
}

namespace {

// The time and steps a search may use, shared by a search and the searches it starts for a
// part of its problem.
class Budget {
public:
    Budget(const QElapsedTimer& clock, qint64 deadlineMs, qint64 stepLimit, qint64 idleMs,
           Progress* progress, std::function<void()> tick)
        : m_shared(std::make_shared<Shared>(Shared{&clock, progress, std::move(tick), idleMs}))
        , m_deadlineMs(deadlineMs)
        , m_stepLimit(stepLimit) {}

    // A budget of 1/parts of the time left and at most `steps` more steps.
    Budget Share(int parts, qint64 steps) const {
        Budget part = *this;
        const qint64 now = m_shared->clock->elapsed();
        part.m_deadlineMs = now + (m_deadlineMs - now) / parts;
        part.m_stepLimit = m_shared->steps + steps;
        if (m_stepLimit > 0) part.m_stepLimit = std::min(part.m_stepLimit, m_stepLimit);
        return part;
    }

    void Count(qint64 steps) { m_shared->steps += steps; }
    qint64 Steps() const { return m_shared->steps; }
    bool Stopped() const { return m_shared->stopped; }
    // The best system just got smaller: the idle time starts again.
    void Improved() { m_shared->improvedAt = m_shared->clock->elapsed(); }

    // False when the search must end: time, steps or the user. Lets the user interface run
    // every 100 ms.
    bool KeepGoing() {
        Shared& s = *m_shared;
        const qint64 now = s.clock->elapsed();
        if (now - s.lastTick >= 100) {
            s.lastTick = now;
            if (s.tick) s.tick();
            if (s.progress) {
                s.progress->ProcessEvents();
                s.stopped = s.stopped || s.progress->StopRequested();
            }
        }
        return !s.stopped && now < m_deadlineMs && (m_stepLimit == 0 || s.steps < m_stepLimit) &&
               (s.idleMs == 0 || now - s.improvedAt < s.idleMs);
    }

private:
    struct Shared {
        const QElapsedTimer* clock;
        Progress* progress;
        std::function<void()> tick;
        qint64 idleMs = 0;
        qint64 improvedAt = 0;
        qint64 steps = 0;
        qint64 lastTick = -1000;
        bool stopped = false;
    };
    std::shared_ptr<Shared> m_shared;
    qint64 m_deadlineMs;
    qint64 m_stepLimit;
};

// Problems small enough for the swap search's candidate lists (candidates times sets).
constexpr qint64 SwapSearchLimit = 20000000;

// The anytime search on points 0..n-1: the best complete design found, never empty.
// `status` (optional) follows the search.
std::vector<Mask> SearchCover(const cover::Problem& pr, std::uint64_t seed, int targetRows,
                              Budget& budget, BuildStatus* status) {
    const int lowerBound = CoverLowerBound(pr.n, pr.k, pr.p, pr.t);
    cover::Annealer state(pr, seed);
    GreedyStart(pr, state);
    std::vector<Mask> best = state.Blocks();
    const auto reached = [&] {
        const int rows = int(best.size());
        return rows <= lowerBound || (targetRows > 0 && rows <= targetRows);
    };
    const auto improved = [&] {
        best = state.Blocks();
        if (status) {
            status->bestRows = status->tryingRows = int(best.size());
            budget.Improved();
        }
    };
    improved();
    // A split design, tried once where annealing stalls: a block of k numbers gives t points
    // whenever t of the drawn numbers are in it, so the other n - k numbers need only cover
    // the sets of p + 1 - t numbers.
    bool splitTried = false;
    const auto trySplit = [&] {
        splitTried = true;
        const int rest = pr.p + 1 - pr.t;
        if (rest < pr.t || pr.n - pr.k < std::max(pr.k, rest) ||
            CoverLowerBound(pr.n - pr.k, pr.k, rest, pr.t) + 1 >= int(best.size()))
            return;
        const cover::Problem part{pr.n - pr.k, pr.k, rest, pr.t};
        Budget share = budget.Share(8, 200000);
        const std::vector<Mask> partDesign =
            SearchCover(part, seed, targetRows > 1 ? targetRows - 1 : 0, share, nullptr);
        if (partDesign.size() + 1 >= best.size()) return;
        std::vector<Mask> design{(Mask(1) << pr.k) - 1};
        for (Mask b : partDesign)
            design.push_back(b << pr.k);
        state.Reset(design);
        improved();
    };
    const bool swapSearch =
        cover::Binomial(pr.n, pr.k) * cover::Binomial(pr.n, pr.p) <= SwapSearchLimit;
    long cycle = 20000;
    int failures = 0;
    bool go = !reached() && budget.KeepGoing();
    while (go && best.size() > 1) {
        if (state.Open() == 0) { // a proved system: try one row less
            state.RemoveBlock(state.LeastLossBlock());
            if (status) status->tryingRows = int(state.Blocks().size());
            cycle = 20000;
            failures = 0;
        }
        // One cooling cycle from T0 to T1; a failed cycle is followed by a longer one that
        // starts from where it ended.
        constexpr double t0 = 0.6, t1 = 0.02;
        for (long s = 0; s < cycle && state.Open() > 0; ++s) {
            if ((s & 255) == 0) {
                if (status) status->uncovered = state.Open();
                if (!(go = budget.KeepGoing())) break;
            }
            state.Step(t0 * std::pow(t1 / t0, double(s) / double(cycle)));
            budget.Count(1);
        }
        if (go && state.Open() > 0 && ++failures >= 2 && !splitTried) trySplit();
        // Where annealing stalls on a small problem, the swap search takes over for a while.
        if (go && state.Open() > 0 && swapSearch && failures >= 3) {
            std::vector<Mask> design = state.Blocks();
            const long steps = cycle / 4;
            if (cover::SwapSearch(pr, int(design.size()), seed + std::uint64_t(failures), steps,
                                  design, [&] { return budget.KeepGoing(); }))
                state.Reset(design);
            budget.Count(steps);
        }
        if (status) status->uncovered = state.Open();
        if (state.Open() == 0) {
            improved();
            if (reached()) break;
        } else {
            cycle = std::min<long>(cycle * 2, 5000000);
        }
    }
    return best;
}

} // namespace

BuildResult BuildSystem(const BuildRequest& request, Progress* progress,
                        const std::function<void(const BuildStatus&)>& onStatus) {
    BuildResult result;
    result.error = BuildRequestProblem(request);
    if (!result.error.isEmpty()) return result;
    QElapsedTimer clock;
    clock.start();
    QList<int> numbers = request.numbers, fixed = request.fixed, free;
    std::sort(numbers.begin(), numbers.end());
    std::sort(fixed.begin(), fixed.end());
    for (int n : numbers)
        if (!fixed.contains(n)) free.append(n);
    const int f = int(fixed.size());
    const cover::Problem pr{int(free.size()), request.k - f, request.p, request.t};
    BuildStatus& status = result.status;
    status.lowerBound = CoverLowerBound(pr.n, pr.k, pr.p, pr.t);
    const auto report = [&] {
        status.elapsedMs = clock.elapsed();
        if (onStatus) onStatus(status);
    };
    Budget budget(clock, qint64(request.seconds * 1000), request.maxSteps,
                  qint64(request.idleSeconds * 1000), progress, [&] {
                      status.steps = budget.Steps();
                      report();
                  });
    const std::vector<Mask> best =
        SearchCover(pr, request.seed, request.targetRows, budget, &status);
    result.stopped = budget.Stopped();
    status.steps = budget.Steps();
    report();

    // The system handed out: fixed numbers in front, ascending rows; proved on every set of P
    // of all the chosen numbers.
    for (Mask b : best) {
        QList<int> members = fixed;
        for (int point = 0; point < pr.n; ++point)
            if ((b >> point) & 1) members.append(free[point]);
        std::sort(members.begin(), members.end());
        Combination row;
        for (qsizetype j = 0; j < members.size() && j < 6; ++j)
            row.n[size_t(j)] = members[j];
        result.rows.append(row);
    }
    std::sort(result.rows.begin(), result.rows.end(),
              [](const Combination& a, const Combination& b) { return a.n < b.n; });
    Combination missing;
    result.cases = ProveCoverage(numbers, request.p, result.rows, request.k, request.t, &missing);
    if (result.cases < 0) {
        result.rows.clear();
        result.error = QStringLiteral("Errore interno: il sistema costruito non copre la "
                                      "combinazione %1.")
                           .arg(CombinationText(missing, request.p));
        return result;
    }
    result.ok = true;
    return result;
}
