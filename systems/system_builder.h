#pragma once

#include "systems/combinations.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

class Progress;

// The system builder: given V chosen numbers, rows of K numbers, P drawn numbers among the
// chosen ones and a guarantee T, it builds rows such that every set of P chosen numbers meets
// some row in at least T numbers. It is an anytime search: a greedy system at once, then a
// local search that keeps shrinking it until the time limit, a requested number of rows or a
// lower bound is reached. The same request with the same seed walks the same steps.

// The most sets of P numbers the builder keeps in memory (one counter each).
inline constexpr qint64 BuilderSetLimit = 5000000;
// The most numbers a system can be built on.
inline constexpr int BuilderMaxNumbers = 40;

struct BuildRequest {
    QList<int> numbers; // the chosen numbers, distinct, 1..90
    QList<int> fixed;   // numbers put in every row (capogioco), a part of `numbers`
    int k = 0;          // numbers per row, 2..6
    int p = 0;          // drawn numbers among the chosen ones, 1..6
    int t = 0;          // guarantee, 1..min(K - fixed, P)
    int targetRows = 0; // stop at a system of at most this many rows (0: none)
    double seconds = 60;
    qint64 maxSteps = 0;    // stop after this many search steps (0: none), for repeatable runs
    double idleSeconds = 0; // stop when the best system has not shrunk for so long (0: never)
    std::uint64_t seed = 1;
};

// The Italian text that refuses a request, empty when the builder accepts it.
QString BuildRequestProblem(const BuildRequest& request);

// What the search reports while it runs.
struct BuildStatus {
    int bestRows = 0;     // rows of the best proved system so far
    int tryingRows = 0;   // rows of the system the search now tries to complete
    qint64 uncovered = 0; // sets of P numbers that this system leaves uncovered
    qint64 elapsedMs = 0; // time since the start
    qint64 steps = 0;     // search steps so far
    int lowerBound = 0;   // no system has fewer rows
};

struct BuildResult {
    bool ok = false;         // `rows` is a proved system
    QList<Combination> rows; // ascending numbers per row, rows sorted
    qint64 cases = 0;        // sets of P numbers the proof went through: C(V, P)
    bool stopped = false;    // the user stopped the search (the best system is kept)
    QString error;           // why there is no system (a refused request)
    BuildStatus status;      // the last status
};

// Runs the search. `progress` (optional) lets the user interface run and is asked for a stop
// a few times a second; `onStatus` (optional) gets the status at the same points and after
// every improvement. The system handed out has passed ProveCoverage.
BuildResult BuildSystem(const BuildRequest& request, Progress* progress = nullptr,
                        const std::function<void(const BuildStatus&)>& onStatus = {});

// A lower bound on the rows of any system of `v` numbers, rows of `k`, `p` drawn, guarantee
// `t`: the largest of the Schoenheim bound (p = t), the counting bound (each row covers at
// most so many sets) and the bound of the numbers no row holds (at most p - 1 of them).
int CoverLowerBound(int v, int k, int p, int t);

// The local search on points 0..n-1 (n <= 40), as bit masks: used by the builder and by the
// catalogue generator. A design of `rows` blocks of `k` points such that every `p`-set meets
// some block in at least `t` points.
namespace cover {

using Mask = std::uint64_t;

struct Problem {
    int n = 0;
    int k = 0;
    int p = 0;
    int t = 0;
};

qint64 Binomial(int n, int k);

// Calls visit(mask) for every r-subset of `points`.
template <typename Visit>
inline void ForEachSubset(const std::vector<int>& points, int r, Visit&& visit) {
    const int m = int(points.size());
    if (r < 0 || r > m) return;
    if (r == 0) {
        visit(Mask(0));
        return;
    }
    std::uint64_t bits = (std::uint64_t(1) << r) - 1;
    const std::uint64_t end = std::uint64_t(1) << m;
    while (bits < end) {
        Mask subset = 0;
        for (std::uint64_t b = bits; b; b &= b - 1)
            subset |= Mask(1) << points[std::countr_zero(b)];
        visit(subset);
        const std::uint64_t low = bits & (~bits + 1), next = bits + low;
        bits = (((next ^ bits) >> 2) / low) | next; // the next r-subset (Gosper)
    }
}

// The sets of `problem.p` points no block meets in `problem.t` or more points.
qint64 Uncovered(const Problem& problem, const std::vector<Mask>& blocks);

// Weighted swap search over every candidate block, for small problems where annealing stalls
// a few sets short: each step drops the block whose loss is least (the weights of the sets
// only it covers; the longest unchanged one on ties), then adds, among the blocks that cover
// a random uncovered set, the one that gains most weight; a block is only added back after a
// set it covers changed state, so the search does not cycle. Uncovered sets grow heavier every
// step, and all weights shrink when their mean passes a threshold, so old weights do not
// freeze the search. Starts from `design` when it has `rows` blocks, else greedily. True with
// the design when every set is covered within `steps`. `keepGoing` (optional) is asked now and
// then; false ends the search.
bool SwapSearch(const Problem& problem, int rows, std::uint64_t seed, long steps,
                std::vector<Mask>& design, const std::function<bool()>& keepGoing = {});

} // namespace cover
