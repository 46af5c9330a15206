// The full Lotto recompute against reading every LOTTO1 row once, on the same database.
//
//   bench_recompute_lotto DATABASE [REPEAT]
//
// DATABASE holds a Lotto archive (scripts/bench/recompute-lotto makes one of 10,000 draws).
// Prints the best time of each over REPEAT runs (3 by default) and the ratios.

#include "scripts/bench/recompute_bench.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"

int main(int argc, char* argv[]) {
    return RunRecomputeBench(
        argc, argv,
        {QStringLiteral("bench_recompute_lotto"), QStringLiteral("LOTTO1"),
         QStringLiteral("recompute-lotto"),
         [](TDM1& dm, Progress& overall, QElapsedTimer& timer, QString& error) {
             TDMS engine(dm);
             const QDate cutOff = dm.GetLottoCutOffDate();
             NullProgress step;
             timer.start();
             const bool ok = engine.UpdateLottoStatistics(overall, step, cutOff);
             error = engine.GetErrorText();
             return ok;
         }});
}
