// Builds the code files of the catalogue of reduced systems (risorse/s8Ricode and
// risorse/l8Ricode) and proves each design before writing it.
//
// A design of N numbers, C combinations of L numbers and guarantee G must give, for every set
// of drawn numbers among the played ones (6 for the SuperEnalotto, 5 for the Lotto), some
// combination that holds at least G of them. Most designs come from simulated annealing on a
// fixed C: the score is the count of drawn sets that no combination covers; a step takes an
// uncovered set, picks the combination nearest to it and swaps one of its numbers for one of
// the set's. Two designs come from a weighted swap search (see SwapSearch). A few designs are built
// from smaller ones (see Construct*). Everything is reproducible: fixed seeds and a budget of
// steps, never a time limit.
//
// Usage: sortavo-catalogue OUTPUT_DIR [NAME...]  (OUTPUT_DIR gets risorse/...; default all)

#include "systems/reduced_catalogue.h"
#include "systems/system_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

using Mask = std::uint32_t;

// One family of drawn sets: every set of `size` points must meet some combination in at least
// `guarantee` points; an uncovered set costs `weight`.
struct Family {
    int size;
    int guarantee;
    int weight;
};

struct Problem {
    int n = 0;
    int length = 0;
    int blocks = 0;
    std::vector<Family> families;
    // Sets that stay uncovered grow heavier step by step, so that the search leaves a local
    // minimum by itself (used where the plain score gets stuck).
    bool growWeights = false;
    // Optional symmetry: a permutation of the points (empty: none) of order `orbitSize`; the
    // design is `fixedBlocks` (never moved) and whole orbits of blocks under it.
    std::vector<int> symmetry;
    int orbitSize = 1;
    std::vector<Mask> fixedBlocks;
};

Problem MakeProblem(int n, int length, int blocks, int drawSize, int guarantee) {
    Problem p;
    p.n = n;
    p.length = length;
    p.blocks = blocks;
    p.families = {Family{drawSize, guarantee, 1}};
    return p;
}

long Binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    long r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// The sets of each family are numbered by their colex rank (the order of their masks).
long ColexRank(Mask m) {
    static const auto table = [] {
        std::array<std::array<long, 8>, 33> t{};
        for (int n = 0; n <= 32; ++n)
            for (int k = 0; k < 8; ++k)
                t[n][k] = Binomial(n, k);
        return t;
    }();
    long rank = 0;
    int i = 0;
    while (m) {
        const int p = std::countr_zero(m);
        rank += table[p][++i];
        m &= m - 1;
    }
    return rank;
}

class Annealer {
public:
    Annealer(const Problem& problem, std::uint64_t seed)
        : m_p(problem)
        , m_rng(seed) {}

    // True when a design with no uncovered set was found within `steps`.
    bool Run(long steps, std::vector<Mask>& design, long& bestScore) {
        Init();
        long best = m_open;
        std::vector<Mask> bestBlocks = m_blocks;
        const double t0 = m_t0, t1 = qEnvironmentVariableIsSet("T1")
                                         ? qEnvironmentVariable("T1").toDouble()
                                         : 0.02;
        for (long step = 0; step < steps && m_open > 0; ++step) {
            const double temperature = t0 * std::pow(t1 / t0, double(step) / double(steps));
            Step(temperature);
            m_steps = step + 1;
            if (m_p.growWeights)
                for (long index : m_uncovered) {
                    ++m_weight[index];
                    ++m_score;
                }
            if (m_open < best) {
                best = m_open;
                bestBlocks = m_blocks;
            }
        }
        design = bestBlocks;
        bestScore = best;
        std::fprintf(stderr, "  passi: %ld, scoperti: %ld\n", m_steps, best);
        return best == 0;
    }

private:
    Mask RandomBlock() {
        std::vector<int> points(m_p.n);
        for (int i = 0; i < m_p.n; ++i)
            points[i] = i;
        std::shuffle(points.begin(), points.end(), m_rng);
        Mask m = 0;
        for (int i = 0; i < m_p.length; ++i)
            m |= Mask(1) << points[i];
        return m;
    }

    long Index(int family, Mask set) const { return m_offset[family] + ColexRank(set); }

    void SetCover(long index, int value) {
        const int family = m_familyOf[index];
        if (m_cover[index] == 0 && value > 0) {
            m_score -= m_weight[index];
            m_open -= m_p.families[family].weight;
            const long last = m_uncovered.back();
            m_uncovered[m_where[index]] = last;
            m_where[last] = m_where[index];
            m_uncovered.pop_back();
        } else if (m_cover[index] > 0 && value == 0) {
            m_score += m_weight[index];
            m_open += m_p.families[family].weight;
            m_where[index] = long(m_uncovered.size());
            m_uncovered.push_back(index);
        }
        m_cover[index] = value;
    }

    // The image of a set under the symmetry applied `power` times.
    Mask Image(Mask m, int power) const {
        for (int r = 0; r < power; ++r) {
            Mask image = 0;
            for (int p = 0; p < m_p.n; ++p)
                if ((m >> p) & 1) image |= Mask(1) << m_p.symmetry[p];
            m = image;
        }
        return m;
    }

    int OrbitSize() const { return m_p.symmetry.empty() ? 1 : m_p.orbitSize; }

    // The images of `base`, or none when the orbit is short or meets a block of the design
    // other than the orbit `skip` (-1: none).
    std::vector<Mask> FullOrbit(Mask base, int skip) const {
        std::vector<Mask> images;
        for (int j = 0; j < OrbitSize(); ++j) {
            const Mask image = Image(base, j);
            if (std::find(images.begin(), images.end(), image) != images.end()) return {};
            images.push_back(image);
        }
        const int fixed = int(m_p.fixedBlocks.size());
        for (int b = 0; b < int(m_blocks.size()); ++b) {
            if (skip >= 0 && b >= fixed && (b - fixed) / OrbitSize() == skip) continue;
            if (std::find(images.begin(), images.end(), m_blocks[b]) != images.end()) return {};
        }
        return images;
    }

    void Init() {
        m_blocks = m_p.fixedBlocks;
        while (int(m_blocks.size()) < m_p.blocks) {
            const std::vector<Mask> images = FullOrbit(RandomBlock(), -1);
            m_blocks.insert(m_blocks.end(), images.begin(), images.end());
        }
        m_offset.clear();
        m_sets.clear();
        m_familyOf.clear();
        for (int f = 0; f < int(m_p.families.size()); ++f) {
            m_offset.push_back(long(m_sets.size()));
            for (Mask m = 0; m < (Mask(1) << m_p.n); ++m)
                if (std::popcount(m) == m_p.families[f].size) {
                    m_sets.push_back(m);
                    m_familyOf.push_back(f);
                }
        }
        m_cover.assign(m_sets.size(), 0);
        m_where.assign(m_sets.size(), 0);
        m_uncovered.clear();
        m_score = 0;
        m_open = 0;
        m_weight.clear();
        for (int f : m_familyOf)
            m_weight.push_back(m_p.families[f].weight);
        for (long i = 0; i < long(m_sets.size()); ++i) {
            int cover = 0;
            for (Mask b : m_blocks)
                cover += std::popcount(b & m_sets[i]) >= m_p.families[m_familyOf[i]].guarantee;
            m_cover[i] = 1; // counted as covered, then set
            SetCover(i, 0);
            SetCover(i, cover);
        }
    }

    int RandomBit(Mask m) {
        const int count = std::popcount(m);
        int pick = std::uniform_int_distribution<int>(0, count - 1)(m_rng);
        for (int i = 0; i < 32; ++i)
            if ((m >> i) & 1) {
                if (pick == 0) return i;
                --pick;
            }
        return -1;
    }

    // Calls visit(lost, gained) for the sets whose cover by the block changes when its point
    // x is swapped for y: lost sets hold x and exactly `guarantee` points of the block, gained
    // sets hold y and the same points but x.
    template <typename Visit> void ForEachChange(Mask block, int x, int y, Visit&& visit) {
        std::vector<int> inside, outside;
        for (int p = 0; p < m_p.n; ++p) {
            if (p == x || p == y) continue;
            ((block >> p) & 1 ? inside : outside).push_back(p);
        }
        for (int f = 0; f < int(m_p.families.size()); ++f) {
            const Family& family = m_p.families[f];
            cover::ForEachSubset(inside, family.guarantee - 1, [&](Mask a) {
                cover::ForEachSubset(outside, family.size - family.guarantee, [&](Mask b) {
                    visit(Index(f, a | b | (Mask(1) << x)), Index(f, a | b | (Mask(1) << y)));
                });
            });
        }
    }

    void Step(double temperature) {
        const long ti =
            m_uncovered[std::uniform_int_distribution<size_t>(0, m_uncovered.size() - 1)(m_rng)];
        const Mask s = m_sets[ti];
        const int fixed = int(m_p.fixedBlocks.size());
        int bestHits = -1;
        std::vector<int> nearest;
        for (int b = fixed; b < int(m_blocks.size()); ++b) {
            const int hits = std::popcount(m_blocks[b] & s);
            if (hits > bestHits) {
                bestHits = hits;
                nearest.clear();
            }
            if (hits == bestHits) nearest.push_back(b);
        }
        int bi = nearest[std::uniform_int_distribution<size_t>(0, nearest.size() - 1)(m_rng)];
        Mask target = s;
        if (m_randomMoves > 0 &&
            std::uniform_real_distribution<double>(0, 1)(m_rng) < m_randomMoves) {
            // Now and then a random swap of a random block, away from any uncovered set.
            bi = std::uniform_int_distribution<int>(fixed, int(m_blocks.size()) - 1)(m_rng);
            target = ~m_blocks[bi] & ((Mask(1) << m_p.n) - 1);
        }
        const Mask oldBlock = m_blocks[bi];
        const int x = RandomBit(oldBlock & ~target);
        const int y = RandomBit(target & ~oldBlock);
        if (x < 0 || y < 0) return;
        // Every block of the orbit makes the same swap, carried by the symmetry.
        const int m = OrbitSize(), orbit = (bi - fixed) / m, first = fixed + orbit * m;
        const int j = (bi - fixed) % m;
        const Mask newBlock = (oldBlock & ~(Mask(1) << x)) | (Mask(1) << y);
        const Mask newBase = Image(newBlock, (m - j) % m);
        if (FullOrbit(newBase, orbit).empty()) return;
        std::vector<std::pair<int, int>> swaps; // per image: (out, in)
        for (int i = 0; i < m; ++i) {
            const int power = (i - j + m) % m;
            const Mask out = Image(Mask(1) << x, power), in = Image(Mask(1) << y, power);
            swaps.emplace_back(std::countr_zero(out), std::countr_zero(in));
        }
        const long before = m_score;
        for (int i = 0; i < m; ++i)
            Swap(first + i, swaps[i].first, swaps[i].second);
        const long delta = m_score - before;
        if (delta > 0 &&
            std::uniform_real_distribution<double>(0, 1)(m_rng) >= std::exp(-delta / temperature))
            for (int i = m - 1; i >= 0; --i)
                Swap(first + i, swaps[i].second, swaps[i].first);
    }

    // Block `bi` gives up point x for y; the covers follow.
    void Swap(int bi, int x, int y) {
        ForEachChange(m_blocks[bi], x, y, [&](long lost, long gained) {
            SetCover(lost, m_cover[lost] - 1);
            SetCover(gained, m_cover[gained] + 1);
        });
        m_blocks[bi] = (m_blocks[bi] & ~(Mask(1) << x)) | (Mask(1) << y);
    }

    const Problem& m_p;
    std::mt19937_64 m_rng;
    std::vector<Mask> m_blocks;
    std::vector<Mask> m_sets;
    std::vector<int> m_familyOf;
    std::vector<long> m_offset;
    std::vector<int> m_cover;
    std::vector<long> m_where;
    std::vector<long> m_uncovered;
    std::vector<long> m_weight;
    long m_score = 0; // the weights of the uncovered sets
    long m_open = 0;  // the family weights of the uncovered sets
    long m_steps = 0;
    double m_randomMoves =
        qEnvironmentVariableIsSet("RANDMOVE") ? qEnvironmentVariable("RANDMOVE").toDouble() : 0.0;
    double m_t0 = qEnvironmentVariableIsSet("T0") ? qEnvironmentVariable("T0").toDouble() : 0.6;
};

// Tries seeds seed, seed+1, ... (at most `attempts`), each with `steps` steps.
// Exhaustive repair of a design that annealing left with a few uncovered sets: tries every
// way of replacing `depth` of its blocks by blocks that cover what is then missing. Only for
// problems of one family.
class Repairer {
public:
    explicit Repairer(const Problem& p)
        : m_p(p) {
        const Family& f = p.families[0];
        for (Mask m = 0; m < (Mask(1) << p.n); ++m) {
            if (std::popcount(m) == f.size) m_sets.push_back(m);
            if (std::popcount(m) == p.length) m_candidates.push_back(m);
        }
        m_words = (m_sets.size() + 63) / 64;
        m_ball.resize(m_sets.size());
        for (size_t c = 0; c < m_candidates.size(); ++c) {
            Bits bits(m_words, 0);
            for (size_t i = 0; i < m_sets.size(); ++i)
                if (std::popcount(m_candidates[c] & m_sets[i]) >= f.guarantee) {
                    bits[i / 64] |= std::uint64_t(1) << (i % 64);
                    m_ball[i].push_back(int(c));
                }
            m_cover.push_back(bits);
        }
    }

    bool Repair(std::vector<Mask>& design, int depth) {
        std::vector<int> counts(m_sets.size(), 0);
        for (Mask b : design)
            for (size_t i = 0; i < m_sets.size(); ++i)
                counts[i] += std::popcount(b & m_sets[i]) >= m_p.families[0].guarantee;
        std::vector<int> removed;
        return Remove(design, counts, removed, 0, depth);
    }

private:
    using Bits = std::vector<std::uint64_t>;

    bool Remove(std::vector<Mask>& design, std::vector<int>& counts, std::vector<int>& removed,
                int from, int depth) {
        if (int(removed.size()) == depth) {
            Bits needed(m_words, 0);
            bool any = false;
            for (size_t i = 0; i < m_sets.size(); ++i)
                if (counts[i] == 0) {
                    needed[i / 64] |= std::uint64_t(1) << (i % 64);
                    any = true;
                }
            std::vector<Mask> added;
            if (!any || Cover(needed, depth, added)) {
                for (size_t r = 0; r < removed.size(); ++r)
                    design[removed[r]] = added.size() > r ? added[r] : design[removed[r]];
                return true;
            }
            return false;
        }
        for (int b = from; b < int(design.size()); ++b) {
            for (size_t i = 0; i < m_sets.size(); ++i)
                counts[i] -= std::popcount(design[b] & m_sets[i]) >= m_p.families[0].guarantee;
            removed.push_back(b);
            const bool done = Remove(design, counts, removed, b + 1, depth);
            removed.pop_back();
            for (size_t i = 0; i < m_sets.size(); ++i)
                counts[i] += std::popcount(design[b] & m_sets[i]) >= m_p.families[0].guarantee;
            if (done) return true;
        }
        return false;
    }

    // Covers every set of `needed` with at most `left` candidate blocks.
    bool Cover(const Bits& needed, int left, std::vector<Mask>& added) {
        size_t first = m_sets.size();
        for (size_t w = 0; w < m_words && first == m_sets.size(); ++w)
            if (needed[w]) first = w * 64 + size_t(std::countr_zero(needed[w]));
        if (first == m_sets.size()) return true;
        if (left == 0) return false;
        for (int c : m_ball[first]) {
            Bits rest(m_words);
            for (size_t w = 0; w < m_words; ++w)
                rest[w] = needed[w] & ~m_cover[c][w];
            added.push_back(m_candidates[c]);
            if (Cover(rest, left - 1, added)) return true;
            added.pop_back();
        }
        return false;
    }

    const Problem& m_p;
    std::vector<Mask> m_sets, m_candidates;
    std::vector<Bits> m_cover;
    std::vector<std::vector<int>> m_ball;
    size_t m_words = 0;
};

// Tries seeds seed, seed+1, ... (at most `attempts`), each with `steps` steps; a design left
// with a few uncovered sets is repaired by replacing up to `repairDepth` blocks.
bool Solve(const Problem& p, std::uint64_t seed, long steps, int attempts,
           std::vector<Mask>& design, int repairDepth = 0) {
    for (int a = 0; a < attempts; ++a) {
        Annealer annealer(p, seed + std::uint64_t(a));
        long score = 0;
        if (annealer.Run(steps, design, score)) return true;
        std::fprintf(stderr, "  seme %llu: %ld scoperti\n", (unsigned long long)(seed + a), score);
        for (int depth = 1; depth <= repairDepth && score <= 4; ++depth) {
            Repairer repairer(p);
            if (repairer.Repair(design, depth)) {
                std::fprintf(stderr, "  riparato sostituendo %d combinazioni\n", depth);
                return true;
            }
        }
    }
    return false;
}

// The weighted swap search of the system builder, for designs where annealing stalls a few
// sets short.
bool SwapSearch(const Problem& p, std::uint64_t seed, long steps, std::vector<Mask>& design) {
    const cover::Problem problem{p.n, p.length, p.families[0].size, p.families[0].guarantee};
    std::vector<cover::Mask> found;
    if (!cover::SwapSearch(problem, p.blocks, seed, steps, found)) {
        std::fprintf(stderr, "  passi: %ld, non trovato\n", steps);
        return false;
    }
    design.assign(found.begin(), found.end());
    return true;
}

// The systems the catalogue gained from the system builder: its search with a fixed seed and
// step budget, stopped at the catalogue's size.
bool BuildWithBuilder(int n, int length, int drawSize, int guarantee, int blocks,
                      std::vector<Mask>& design) {
    BuildRequest request;
    for (int i = 1; i <= n; ++i)
        request.numbers.append(i);
    request.k = length;
    request.p = drawSize;
    request.t = guarantee;
    request.targetRows = blocks;
    request.seconds = 3600;
    request.maxSteps = 50000000;
    const BuildResult result = BuildSystem(request);
    if (!result.ok || result.rows.size() != blocks) return false;
    design.clear();
    for (const Combination& row : result.rows) {
        Mask m = 0;
        for (int j = 0; j < length; ++j)
            m |= Mask(1) << (row.n[size_t(j)] - 1);
        design.push_back(m);
    }
    return true;
}

// The played numbers split in a part of 6 (one combination) and a rest of n-6 numbers whose
// combinations give 3 points on every 4 numbers of the rest: six drawn numbers have either 3
// in the part of 6 or 4 in the rest.
bool ConstructSixAndRest(int n, int blocks, std::vector<Mask>& design) {
    const int rest = n - 6;
    const Problem sub = MakeProblem(rest, 6, blocks - 1, 4, 3);
    std::vector<Mask> restDesign;
    if (!Solve(sub, 7001, 200000, 20, restDesign)) return false;
    design.clear();
    design.push_back(Mask(0x3F));
    for (Mask b : restDesign)
        design.push_back(b << 6);
    return true;
}

// Four groups of three numbers; each pair of groups is one combination. Six drawn numbers
// always have 4 in the two groups that hold most of them.
void ConstructGroupPairs(std::vector<Mask>& design) {
    design.clear();
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            design.push_back((Mask(7) << (3 * a)) | (Mask(7) << (3 * b)));
}

long Uncovered(const std::vector<Mask>& design, int n, int size, int guarantee) {
    long count = 0;
    for (Mask m = 0; m < (Mask(1) << n); ++m) {
        if (std::popcount(m) != size) continue;
        bool covered = false;
        for (Mask b : design)
            covered = covered || std::popcount(b & m) >= guarantee;
        count += covered ? 0 : 1;
    }
    return count;
}

bool WriteCodeFile(const QString& path, const std::vector<Mask>& design, int n) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    std::vector<std::vector<int>> rows;
    for (Mask b : design) {
        std::vector<int> row;
        for (int i = 0; i < n; ++i)
            if ((b >> i) & 1) row.push_back(i + 1);
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    int line = 0;
    for (const auto& row : rows) {
        const QList<int> positions(row.begin(), row.end());
        file.write(ScrambleCodeLine(positions, ++line * 7 + n));
        file.write("\r\n");
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "Uso: sortavo-catalogue CARTELLA_DATI [NOME...]\n");
        return 2;
    }
    const QString outDir = args.takeFirst();
    int failures = 0;
    for (const auto& [game, name] : AllReducedSystemNames()) {
        if (!args.isEmpty() && !args.contains(name)) continue;
        const ReducedSystemInfo info = LookupReducedSystem(game, name);
        const int drawSize = DrawSizeOf(game);
        const int n = info.numbers, c = info.combinations, l = info.length, g = info.guarantee;
        std::vector<Mask> design;
        bool ok = false;
        Problem problem = MakeProblem(n, l, c, drawSize, g);
        problem.growWeights = qEnvironmentVariableIsSet("GROW");
        if (qEnvironmentVariableIsSet("SYM")) {
            // SYM=cycles, e.g. "0-1-2,3-4-5,6-7-8,9-10-11"; FIXED=masks of fixed blocks
            std::vector<int> sigma(n);
            for (int p = 0; p < n; ++p)
                sigma[p] = p;
            int order = 1;
            for (const QString& cycle : qEnvironmentVariable("SYM").split(QLatin1Char(','))) {
                const QStringList pts = cycle.split(QLatin1Char('-'));
                for (int i = 0; i < pts.size(); ++i)
                    sigma[pts[i].toInt()] = pts[(i + 1) % pts.size()].toInt();
                order = std::lcm(order, int(pts.size()));
            }
            problem.symmetry = sigma;
            problem.orbitSize = order;
            for (const QString& f :
                 qEnvironmentVariable("FIXED").split(QLatin1Char(','), Qt::SkipEmptyParts))
                problem.fixedBlocks.push_back(Mask(f.toUInt(nullptr, 0)));
        }
        const bool pickFour = name.contains(QLatin1String("-P4-"));
        if (pickFour) {
            // Also 3 points when only 4 drawn numbers are among the played ones: those sets
            // weigh less than the six-number promise, which must hold in full.
            problem.families[0].weight = 1000;
            problem.families.push_back(Family{4, 3, 1});
        }
        if (info.builderMade) {
            ok = BuildWithBuilder(n, l, drawSize, g, c, design);
        } else if (name == QLatin1String("RDS-G3-N16-C5") ||
                   name == QLatin1String("RDS-G3-N17-C6")) {
            ok = ConstructSixAndRest(n, c, design);
        } else if (name == QLatin1String("RDS-G5-N12-C38") ||
                   name == QLatin1String("RDS-G5-N13-C61")) {
            ok = SwapSearch(problem, 1, 3000000, design);
        } else if (name == QLatin1String("RDS-G4-N12-C6")) {
            ConstructGroupPairs(design);
            ok = true;
        } else {
            const long steps = qEnvironmentVariableIsSet("STEPS")
                                   ? qEnvironmentVariable("STEPS").toLong()
                                   : (c >= 35 ? 3000000 : 400000);
            std::uint64_t seed = 1000 + std::uint64_t(n) * 100 + std::uint64_t(c);
            if (qEnvironmentVariableIsSet("SEED"))
                seed = qEnvironmentVariable("SEED").toULongLong();
            const int repair = qEnvironmentVariableIsSet("REPAIR")
                                   ? qEnvironmentVariable("REPAIR").toInt()
                                   : (g == 5 && n <= 13 ? 3 : 0);
            const int attempts = qEnvironmentVariableIsSet("ATTEMPTS")
                                     ? qEnvironmentVariable("ATTEMPTS").toInt()
                                     : (pickFour ? 1 : 12);
            ok = Solve(problem, seed, steps, attempts, design, repair);
            // A design with some four-number sets left open still keeps the six-number promise.
            ok = ok || (pickFour && Uncovered(design, n, drawSize, g) == 0);
        }
        const long open = ok ? Uncovered(design, n, drawSize, g) : -1;
        if (!ok || open != 0 || int(design.size()) != c) {
            std::fprintf(stderr, "%s: NON TROVATO\n", qPrintable(name));
            ++failures;
            continue;
        }
        QString extra;
        if (pickFour) {
            long total = 0;
            for (Mask m = 0; m < (Mask(1) << n); ++m)
                total += std::popcount(m) == 4 ? 1 : 0;
            const long openFour = Uncovered(design, n, 4, 3);
            extra = QStringLiteral(" (quartine coperte a 3: %1 su %2)")
                        .arg(total - openFour)
                        .arg(total);
        }
        const QString folder =
            outDir + (game == ReducedGame::Senal ? QStringLiteral("/risorse/s8Ricode/")
                                                 : QStringLiteral("/risorse/l8Ricode/"));
        QDir().mkpath(folder);
        if (!WriteCodeFile(folder + name + QStringLiteral(".txt"), design, n)) {
            std::fprintf(stderr, "%s: scrittura fallita\n", qPrintable(name));
            ++failures;
            continue;
        }
        std::printf("%s: provato a %d numeri estratti%s\n", qPrintable(name), drawSize,
                    qPrintable(extra));
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
