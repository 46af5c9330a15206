#pragma once

#include "stats/draw_stats.h"

#include <QDate>

#include <array>
#include <vector>

// The in-memory computations of the SuperEnalotto statistics, on the contests loaded by TDMS8.
// The pool is one set of the numbers 1..90 with six numbers per contest; the definitions of
// delay, frequency, ratio and delay sums, and the stable rankings, are those of the Lotto.

// Columns of a contest: N1..N6, then the Jolly and the SuperStar.
constexpr int SenalColumnCount = 8;
constexpr int SenalDrawnCount = 6;
constexpr int JollyColumn = 6;
constexpr int SuperStarColumn = 7;

// One contest: the eight numbers (0 where not recorded) and its date.
struct SenalDraw {
    std::array<int, SenalColumnCount> numbers{};
    QDate date;
};
// Loaded contests; entry 0 is the newest (or the oldest for a load from a start date).
using SenalDraws = std::vector<SenalDraw>;

// Delay, sums, frequency over the last ten intervals and ratio of every number, from the six
// drawn numbers of each contest. The first number without 11 outings stops the computation.
NumberStatFailure ComputeSenalPoolStats(const SenalDraws& draws, WheelNumberStats& stats,
                                        int& failingNumber);

// The pyramid: row r holds, in each of the six columns, the number whose most recent outing is
// the contest r places back and was drawn in that column (0 elsewhere). The walk ends with the
// contest that completes the 90 numbers, with the last contest, or after MaxSenalPyramidRows
// rows, whichever comes first; numbers not met by then are not in the pyramid.
constexpr int MaxSenalPyramidRows = 801;
std::vector<std::array<int, SenalDrawnCount>> ComputeSenalPyramid(const SenalDraws& draws);

// Per-position statistics for the eight columns (N1..N6, Jolly, SuperStar), each on the number
// of that column only, in number order 1..90. The frequency counts the last five intervals (or
// every outing when there are fewer). A number never seen in a column gets delay -1, frequency
// 1000 and ratio 0, which rank last everywhere.
constexpr int SenalPositionCount = 8;
using SenalPositionStats = std::array<WheelNumberStats, SenalPositionCount>;
SenalPositionStats ComputeSenalPositionStats(const SenalDraws& draws);
constexpr double NeverAtPositionFrequency = 1000.0;
