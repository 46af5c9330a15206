// The system builder beside the greedy reduction rule, on a table of integrals reduced to a
// guarantee with the exact forecast (P = K): for each case the rows and seconds of the greedy
// rule (the baseline, measured in the same run) and of the builder's search, which ends at its
// time limit, at a lower bound, or when it has not improved for a while.
//
//   bench_system_builder [SECONDS] [SEED]     (SECONDS: the builder's limit per case, 10)

#include "systems/system_builder.h"
#include "systems/combinations.h"
#include "systems/system_reduction.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const double seconds = args.size() > 1 ? args[1].toDouble() : 10.0;
    const std::uint64_t seed = args.size() > 2 ? args[2].toULongLong() : 1;
    struct Case {
        int v, k, t;
    };
    const Case cases[] = {{10, 3, 2}, {12, 4, 2}, {12, 4, 3}, {15, 5, 3}, {18, 5, 3}, {20, 5, 3},
                          {20, 5, 4}, {14, 6, 4}, {16, 6, 4}, {16, 6, 5}, {20, 4, 3}, {25, 3, 2}};
    std::printf("%-22s %8s %9s %8s %9s %10s %8s\n", "caso", "greedy", "secondi", "ricerca",
                "secondi", "righe r/g", "limite");
    for (const Case& c : cases) {
        QList<int> numbers;
        for (int n = 1; n <= c.v; ++n)
            numbers.append(n);
        QList<Combination> rows;
        ForEachCombination(numbers, c.k, [&](const Combination& row) {
            rows.append(row);
            return true;
        });
        QElapsedTimer timer;
        timer.start();
        QList<int> kept;
        ReduceCombinations(rows, c.k, c.t, kept);
        const double greedySeconds = double(timer.nsecsElapsed()) / 1e9;
        BuildRequest request;
        request.numbers = numbers;
        request.k = request.p = c.k;
        request.t = c.t;
        request.seconds = seconds;
        request.idleSeconds = seconds / 3;
        request.seed = seed;
        timer.restart();
        const BuildResult built = BuildSystem(request);
        const double builderSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (!built.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(built.error));
            return 1;
        }
        const QString name = QStringLiteral("%1 in %2, garanzia %3").arg(c.v).arg(c.k).arg(c.t);
        std::printf("%-22s %8lld %9.3f %8lld %9.2f %10.2f %8d\n", qPrintable(name),
                    qint64(kept.size()), greedySeconds, qint64(built.rows.size()), builderSeconds,
                    double(built.rows.size()) / double(kept.size()), built.status.lowerBound);
        std::fflush(stdout);
    }
    return 0;
}
