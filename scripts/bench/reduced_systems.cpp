// The reduction of the largest integral the integral window develops into a table (20 numbers
// in fives, 15,504 rows) to guarantees 3 and 4, freshly developed and then reduced again and
// again at alternating guarantees, and the correctness check of RDS-G3-N25-C35
// (177,100 integral rows), each next to the time of writing the same number of rows with one
// prepared insert in one transaction, measured in the same run on a fresh database.
//
//   bench_reduced_systems DATA_DIR [REPEAT]     (DATA_DIR: the program's data/ folder)

#include "systems/reduced_systems.h"
#include "common/number_flags.h"
#include "storage/database_creation.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "systems/system_reduction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

[[noreturn]] void Fail(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

NumberFlags FirstNumbers(int count) {
    NumberFlags flags{};
    for (int n = 1; n <= count; ++n)
        flags[n * 3] = true;
    return flags;
}

// The baseline: `count` rows of class k appended to FSISTEST with one prepared insert.
qint64 PreparedInsert(TDM1& dm, int count, int k) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = dm.RunInOwnTransaction([&] {
        if (!dm.ClearTable(QStringLiteral("FSISTEST"))) return false;
        CombinationTableWriter writer(dm, QStringLiteral("FSISTEST"), k, true);
        QString error;
        if (!writer.Prepare(error)) return false;
        Combination c;
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < k; ++j)
                c.n[j] = 1 + (i + j * 7) % 90;
            if (!writer.Append(i + 1, c, error)) return false;
        }
        return true;
    });
    if (!ok) Fail(dm.PeekLastError());
    return timer.elapsed();
}

qint64 Best(int repeat, const std::function<qint64()>& run) {
    qint64 best = -1;
    for (int i = 0; i < repeat; ++i) {
        const qint64 t = run();
        if (best < 0 || t < best) best = t;
    }
    return best;
}

void Report(const char* what, qint64 ms, qint64 baseline) {
    std::printf("%-58s %7lld ms   %5.2f x inserimento\n", what, (long long)ms,
                baseline > 0 ? double(ms) / double(baseline) : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        Fail(QStringLiteral("Uso: bench_reduced_systems CARTELLA_DATI [RIPETIZIONI]"));
    const int repeat = args.size() > 2 ? qMax(1, args[2].toInt()) : 3;
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("bench.gdb"));
    QString error;
    if (!CreateDatabaseFile(database, error)) Fail(error);
    TDM1 dm(dir.path());
    dm.SetDatabaseName(database);
    if (!dm.OpenDatabase()) Fail(dm.PeekLastError());
    dm.AppDir = args[1] + QStringLiteral("/");

    // The reduction: 20 numbers in fives.
    QString message;
    const int integral =
        DevelopIntegral(dm, FirstNumbers(20), 5, QStringLiteral("FSISOUT"), message);
    if (integral != 15504) Fail(message);
    const qint64 insert15504 = Best(repeat, [&] { return PreparedInsert(dm, integral, 5); });
    std::printf("Integrale di 20 numeri in cinquine: %d righe\n", integral);
    Report("inserimento preparato delle stesse righe (riferimento)", insert15504, insert15504);
    for (int g : {3, 4}) {
        int reduced = 0, count = 0;
        const qint64 ms = Best(repeat, [&] {
            // Each run reduces a freshly developed integral, as the window does after the
            // integral window, so every row gets its mark (none is left as it was).
            if (DevelopIntegral(dm, FirstNumbers(20), 5, QStringLiteral("FSISOUT"), message) !=
                integral)
                Fail(message);
            QElapsedTimer timer;
            timer.start();
            reduced = ReduceSystem(dm, 5, g, count, message);
            if (reduced < 0) Fail(message);
            return timer.elapsed();
        });
        const QByteArray what = QStringLiteral("riduzione a garanzia %1 (da %2 a %3)")
                                    .arg(g)
                                    .arg(count)
                                    .arg(reduced)
                                    .toUtf8();
        Report(what.constData(), ms, insert15504);
        const qint64 check = Best(repeat, [&] {
            QElapsedTimer timer;
            timer.start();
            if (CheckReducedCoverage(dm, QStringLiteral("FSISOUT"), 5, g,
                                     QStringLiteral("FSISREDU"), 5, message) != 1)
                Fail(message);
            return timer.elapsed();
        });
        const QByteArray checkWhat =
            QStringLiteral("verifica del ridotto a garanzia %1").arg(g).toUtf8();
        Report(checkWhat.constData(), check, insert15504);
    }

    // A player tries one guarantee after the other on the same integral: every reduction
    // rewrites the marks of rows the previous one marked.
    QElapsedTimer sequence;
    sequence.start();
    for (int i = 0; i < 2 * repeat; ++i) {
        int count = 0;
        if (ReduceSystem(dm, 5, 3 + i % 2, count, message) < 0) Fail(message);
    }
    const QByteArray again =
        QStringLiteral("%1 riduzioni di seguito, garanzia 3 e 4 alternate (media)")
            .arg(2 * repeat)
            .toUtf8();
    Report(again.constData(), sequence.elapsed() / (2 * repeat), insert15504);

    // The correctness check of the largest catalogue system.
    const QString name = QStringLiteral("RDS-G3-N25-C35");
    const NumberFlags numbers = FirstNumbers(25);
    if (DevelopReducedSystem(dm, ReducedGame::Senal, name, numbers, error) != 35) Fail(error);
    const qint64 insert177100 = Best(repeat, [&] { return PreparedInsert(dm, 177100, 6); });
    std::printf("\n%s su 25 numeri: 177100 combinazioni integrali\n", qPrintable(name));
    Report("inserimento preparato delle stesse righe (riferimento)", insert177100, insert177100);
    int count = 0;
    qint64 checkOnly = 0;
    const qint64 whole = Best(repeat, [&] {
        QElapsedTimer timer;
        timer.start();
        if (DevelopAndCheckReduced(dm, numbers, 6, QStringLiteral("FSISTEST"), count, 6,
                                   QStringLiteral("FSISOUT"), 3, message) != 1)
            Fail(message);
        const qint64 total = timer.elapsed();
        QElapsedTimer check;
        check.start();
        GuaranteeTable table;
        CheckReducedCoverage(dm, QStringLiteral("FSISTEST"), 6, 3, QStringLiteral("FSISOUT"), 6,
                             message, nullptr, &table);
        checkOnly = check.elapsed();
        return total;
    });
    Report("sviluppo dell'integrale e verifica", whole, insert177100);
    Report("verifica sola, con la tabella delle garanzie", checkOnly, insert177100);
    return 0;
}
