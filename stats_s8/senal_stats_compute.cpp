#include "stats_s8/senal_stats_compute.h"

#include <algorithm>

namespace {

bool IsSenalNumber(int n) {
    return n >= 1 && n <= 90;
}

// Outings per number and position that the position frequency looks at: the most recent one
// and five more.
constexpr int PositionOutings = 6;

} // namespace

NumberStatFailure ComputeSenalPoolStats(const SenalDraws& draws, WheelNumberStats& stats,
                                        int& failingNumber) {
    return ComputeNumberStatsOfDraws(
        int(draws.size()),
        [&](int i) {
            return std::span<const int>(draws[size_t(i)].numbers.data(), SenalDrawnCount);
        },
        stats, failingNumber);
}

std::vector<std::array<int, SenalDrawnCount>> ComputeSenalPyramid(const SenalDraws& draws) {
    std::vector<std::array<int, SenalDrawnCount>> rows;
    std::array<bool, 91> seen{};
    int seenCount = 0;
    for (size_t age = 0;
         age < draws.size() && seenCount < 90 && int(rows.size()) < MaxSenalPyramidRows; ++age) {
        std::array<int, SenalDrawnCount> row{};
        for (int column = 0; column < SenalDrawnCount; ++column) {
            const int n = draws[age].numbers[size_t(column)];
            if (!IsSenalNumber(n) || seen[size_t(n)]) continue;
            seen[size_t(n)] = true;
            ++seenCount;
            row[size_t(column)] = n;
        }
        rows.push_back(row);
    }
    return rows;
}

SenalPositionStats ComputeSenalPositionStats(const SenalDraws& draws) {
    const int count = int(draws.size());
    SenalPositionStats result{};
    for (int position = 0; position < SenalPositionCount; ++position) {
        // Ages (0 = newest) of the six most recent outings of each number in this column.
        std::array<std::array<int, PositionOutings>, 91> seenAt{};
        std::array<int, 91> seenCount{};
        int complete = 0;
        for (int i = 0; i < count && complete < 90; ++i) {
            const int n = draws[size_t(i)].numbers[size_t(position)];
            if (!IsSenalNumber(n) || seenCount[size_t(n)] == PositionOutings) continue;
            seenAt[size_t(n)][size_t(seenCount[size_t(n)]++)] = i;
            if (seenCount[size_t(n)] == PositionOutings) ++complete;
        }
        for (int n = 1; n <= 90; ++n) {
            NumberStat& stat = result[size_t(position)][size_t(n - 1)];
            stat.number = n;
            const int outings = seenCount[size_t(n)];
            if (outings == 0) {
                stat.delay = stat.sum2 = stat.sum3 = -1;
                stat.frequency = NeverAtPositionFrequency;
                stat.ratio = 0.0;
                continue;
            }
            const auto& at = seenAt[size_t(n)];
            stat.delay = at[0];
            stat.sum2 = outings > 1 ? stat.delay + at[1] - at[0] - 1 : stat.delay;
            stat.sum3 = outings > 2 ? stat.sum2 + at[2] - at[1] - 1 : stat.sum2;
            // Five intervals over the contests from the newest to the sixth most recent outing
            // (its age); with fewer outings, one over every loaded contest but the oldest. A
            // single loaded contest leaves no interval: it counts as a stretch of one contest
            // instead of a division by zero.
            const bool five = outings == PositionOutings;
            const int stretch = five ? at[PositionOutings - 1] : std::max(count - 1, 1);
            const int intervals = five ? 5 : 1;
            stat.frequency = intervals * 100.0 / stretch;
            // (delay + 1) / frequency as one exact quotient over 500, so that equal ratios
            // compare equal and keep the order of the previous ranking.
            stat.ratio = double(qint64(stat.delay + 1) * stretch * (5 / intervals)) / 500.0;
        }
    }
    return result;
}
