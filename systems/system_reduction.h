#pragma once

#include "systems/combinations.h"

#include <QList>
#include <QString>

class Progress;
class TDM1;

// The reduction rule, in memory: walk the rows in order; the first undecided row is kept and
// every later undecided row that shares at least `guarantee` of its first k numbers with it
// is dropped. Returns the indexes of the kept rows, ascending. `progress` (optional) is
// serviced once per kept row; a stop there returns false.
bool ReduceCombinations(const QList<Combination>& rows, int k, int guarantee, QList<int>& kept,
                        Progress* progress = nullptr);

// The optimised rule: the system builder's search over the integral's own rows, every set of
// k of its numbers covered at the guarantee. `rows` must be the whole integral of its numbers
// (false with `error` otherwise). Returns the indexes of the kept rows, ascending, never more
// than the greedy rule keeps. The search runs for at most `seconds` and ends earlier when it
// has not improved for a few seconds; a stop through `progress` keeps the best system found.
bool OptimiseCombinations(const QList<Combination>& rows, int k, int guarantee, double seconds,
                          QList<int>& kept, QString& error, Progress* progress = nullptr);

enum class ReductionRule { Greedy, Optimised };
// Seconds the optimised rule searches at most.
inline constexpr double OptimisedReductionSeconds = 30;

// Reduces the integral system of class k in FSISOUT to guarantee g in one transaction:
// FSISREDU is rewritten with the kept rows (RIGA 1..R, N1..Nk) and the MARK of FSISOUT set
// (2 kept, 1 dropped). Returns R and the integral count `integralCount`; -1 with `message`
// (empty after a stop) when it failed, and then FSISREDU and the marks are as before.
int ReduceSystem(TDM1& dm, int k, int guarantee, int& integralCount, QString& message,
                 Progress* progress = nullptr, ReductionRule rule = ReductionRule::Greedy,
                 double seconds = OptimisedReductionSeconds);

// The message shown when a reduction is complete.
QString ReductionReport(int integralCount, int reducedCount, int k, int guarantee);

// The support address named in the report.
extern const QString SupportEmail;
