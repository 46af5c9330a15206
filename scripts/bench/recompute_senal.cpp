// The full SuperEnalotto recompute against reading every SENAL81 row once, on the same
// database.
//
//   bench_recompute_senal DATABASE [REPEAT]
//
// DATABASE holds a SuperEnalotto archive (scripts/bench/recompute-senal makes one of 10,000
// contests).
// Prints the best time of each over REPEAT runs (3 by default) and the ratios.

#include "scripts/bench/recompute_bench.h"
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"

int main(int argc, char* argv[]) {
    return RunRecomputeBench(
        argc, argv,
        {QStringLiteral("bench_recompute_senal"), QStringLiteral("SENAL81"),
         QStringLiteral("recompute-senal"),
         [](TDM1& dm, Progress& overall, QElapsedTimer& timer, QString& error) {
             TDMS8 engine(dm);
             const QDate cutOff = dm.GetSenalCutOffDate();
             NullProgress step;
             timer.start();
             const bool ok = engine.UpdateSenalStatistics(overall, step, cutOff);
             error = engine.GetErrorText();
             return ok;
         }});
}
