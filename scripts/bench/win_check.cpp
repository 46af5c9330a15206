// The win check against a plain in-memory nested loop over the same data, on the same database.
//
//   bench_win_check FOLDER [REPEAT] [DRAWS] [COMBINATIONS]
//
// Makes a database in FOLDER with DRAWS simulated draws of Bari (10,000 by default) and the
// first COMBINATIONS class-6 combinations (20,000) of 19 numbers in FSISOUT, then times the
// check over the whole archive with minimum 2 against the baseline: read the draws and the
// system once, count every combination on every draw with a flag per drawn number, write the
// winning draws with one prepared insert. Prints the best time of each over REPEAT runs (3).

#include "systems/win_check.h"
#include "common/progress.h"
#include "storage/database_creation.h"
#include "storage/tdm1.h"
#include "systems/combinations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <array>
#include <cstdio>
#include <vector>

namespace {

// Prints the text to standard error and ends the process with status 1, so no helper in this file
// ever returns a failure to its caller.
[[noreturn]] void Fail(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

// Runs a prepared query with whatever values are bound at that moment; on failure it stops the
// program through Fail with the query's own message.
void Exec(QSqlQuery& query) {
    if (!query.exec()) Fail(TDM1::MessageOf(query));
}

// Writes both inputs in one transaction: first DRAWS draws of the BA wheel into LOTTO1, then up to
// COMBINATIONS class-6 rows into FSISOUT.
void Fill(TDM1& dm, int draws, int combinations) {
    const bool filled = dm.RunInOwnTransaction([&] {
        QSqlQuery insert = dm.NewQuery();
        insert.prepare(QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, "
                                      "NUMESTRA) values (?, 'BA', ?, ?, ?, ?, ?, ?)"));
        // The fixed seed gives the same draws every time a database is built with the same DRAWS,
        // so timings from separate runs compare like with like.
        QRandomGenerator random(16);
        for (int d = 0; d < draws; ++d) {
            // Each draw is two days after the previous one, so every date is distinct; for example
            // d = 2 gives 1950-01-07.
            insert.bindValue(0, QDate(1950, 1, 3).addDays(2 * d));
            QList<int> numbers;
            // Numbers already drawn are redrawn, so each draw holds five distinct numbers from 1
            // to 90 (the upper bound of bounded is exclusive).
            while (numbers.size() < 5) {
                const int n = int(random.bounded(1, 91));
                if (!numbers.contains(n)) numbers << n;
            }
            for (int p = 0; p < 5; ++p)
                insert.bindValue(1 + p, numbers[p]);
            insert.bindValue(6, d + 1);
            Exec(insert);
        }
        QSqlQuery system = dm.NewQuery();
        system.prepare(QStringLiteral("insert into FSISOUT (RIGA, N1, N2, N3, N4, N5, N6, MARK) "
                                      "values (?, ?, ?, ?, ?, ?, ?, 0)"));
        // These 19 numbers have C(19,6) = 27,132 class-6 combinations, which is the ceiling main
        // clamps COMBINATIONS to.
        const QList<int> numbers = {3,  8,  12, 17, 21, 26, 30, 34, 39, 44,
                                    48, 52, 57, 61, 66, 70, 75, 81, 88};
        int row = 0;
        ForEachCombination(numbers, 6, [&](const Combination& combination) {
            system.bindValue(0, ++row);
            for (int i = 0; i < 6; ++i)
                system.bindValue(1 + i, combination.n[size_t(i)]);
            Exec(system);
            // Returning false once row reaches the requested count is what cuts the system to its
            // first COMBINATIONS rows; with 20,000 the callback stops after row 20,000.
            return row < combinations;
        });
        return true;
    });
    if (!filled) Fail(dm.PeekLastError());
}

// The baseline: the same reads and writes, the count as the plainest nested loop.
qint64 NestedLoop(TDM1& dm, int& winning) {
    QElapsedTimer timer;
    timer.start();
    winning = 0;
    // The timer starts before this transaction, so the baseline pays for the reads, the clearing
    // and the inserts, just as the engine's check does.
    const bool ok = dm.RunInOwnTransaction([&] {
        QString error;
        QSqlQuery query = dm.NewQuery();
        query.setForwardOnly(true);
        if (!dm.OpenQuery(query,
                          QStringLiteral("select DATAESTRA, N1, N2, N3, N4, N5 from LOTTO1 "
                                         "where RUOTA = 'BA' order by DATAESTRA"),
                          error))
            Fail(error);
        // The dates and the numbers live in two parallel vectors read in date order, so dates[d]
        // always belongs to draws[d].
        std::vector<QDate> dates;
        std::vector<std::array<int, 5>> draws;
        while (query.next()) {
            dates.push_back(query.value(0).toDate());
            std::array<int, 5> numbers{};
            for (int p = 0; p < 5; ++p)
                numbers[size_t(p)] = query.value(1 + p).toInt();
            draws.push_back(numbers);
        }
        QSqlQuery system = dm.NewQuery();
        system.setForwardOnly(true);
        if (!dm.OpenQuery(
                system, QStringLiteral("select N1, N2, N3, N4, N5, N6 from FSISOUT order by RIGA"),
                error))
            Fail(error);
        std::vector<std::array<int, 6>> combinations;
        while (system.next()) {
            std::array<int, 6> numbers{};
            for (int i = 0; i < 6; ++i)
                numbers[size_t(i)] = system.value(i).toInt();
            combinations.push_back(numbers);
        }
        // Emptying FSISWINS on every run keeps repeated runs from piling up rows; its result is
        // not checked.
        dm.ClearTable(QStringLiteral("FSISWINS"));
        QSqlQuery insert = dm.NewQuery();
        insert.prepare(QStringLiteral("insert into FSISWINS (RIGA, DATAESTRA, N1, N2, N3, N4, "
                                      "N5, N6, MARK) values (?, ?, ?, ?, ?, ?, ?, ?, 0)"));
        for (size_t d = 0; d < draws.size(); ++d) {
            // With 91 flags the numbers 1 to 90 index the array directly, and slot 0 stays unused.
            bool drawn[91] = {};
            for (int n : draws[d])
                drawn[n] = true;
            // Holds how many combinations scored each hit count; a combination sharing 3 numbers
            // with the draw adds one to counts[3], while 0 or 1 hits add nothing.
            int counts[7] = {};
            for (const auto& combination : combinations) {
                int hits = 0;
                for (int n : combination)
                    hits += drawn[n] ? 1 : 0;
                if (hits >= 2) ++counts[hits];
            }
            // A draw in which no combination reaches the minimum of 2 writes no row.
            if (counts[2] + counts[3] + counts[4] + counts[5] + counts[6] == 0) continue;
            // Written rows are numbered from 1, and the final count is what main compares with the
            // engine's result.
            insert.bindValue(0, ++winning);
            insert.bindValue(1, dates[d]);
            // N1 to N6 receive the counts for 1 to 6 hits rather than numbers; N1 is always 0
            // here.
            for (int h = 1; h <= 6; ++h)
                insert.bindValue(1 + h, counts[h]);
            Exec(insert);
        }
        return true;
    });
    if (!ok) Fail(dm.PeekLastError());
    return timer.elapsed();
}

// Times only RunWinCheck, with the same table, class, wheel and minimum as the baseline; a
// negative row count means failure, otherwise it is the number of winning draws written.
qint64 WinCheck(TDM1& dm, int& winning) {
    WinCheckRequest request;
    request.table = QStringLiteral("FSISOUT");
    request.k = 6;
    request.wheel = QStringLiteral("BA");
    request.minimum = 2;
    NullProgress progress;
    QElapsedTimer timer;
    timer.start();
    const WinCheckResult result = RunWinCheck(dm, request, progress);
    const qint64 elapsed = timer.elapsed();
    if (result.rows < 0) Fail(result.messages.join(QLatin1Char('\n')));
    winning = result.rows;
    return elapsed;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        Fail(QStringLiteral("uso: bench_win_check CARTELLA [RIPETIZIONI] [ESTRAZIONI] "
                            "[COMBINAZIONI]"));
    // A missing, zero or non-numeric REPEAT still gives at least one run.
    const int repeat = args.size() > 1 ? qMax(1, args[1].toInt()) : 3;
    const int draws = args.size() > 2 ? qMax(1, args[2].toInt()) : MaxWinCheckDraws;
    const int combinations = args.size() > 3 ? qBound(1, args[3].toInt(), 27132) : 20000;

    const QString database = QDir(args[0]).filePath(QStringLiteral("bench.gdb"));
    QString error;
    if (!CreateDatabaseFile(database, error)) Fail(error);
    TDM1 dm(QCoreApplication::applicationDirPath());
    dm.SetDatabaseName(database);
    if (!dm.OpenDatabase()) Fail(dm.PeekLastError());
    // The data is written once, outside every timed run, and both methods then read the same rows.
    Fill(dm, draws, combinations);

    qint64 baseline = -1, check = -1;
    int baseRows = 0, checkRows = 0;
    // Each run times the baseline and then the engine, keeping the smallest time of each.
    for (int run = 0; run < repeat; ++run) {
        const qint64 b = NestedLoop(dm, baseRows);
        const qint64 c = WinCheck(dm, checkRows);
        baseline = baseline < 0 ? b : qMin(baseline, b);
        check = check < 0 ? c : qMin(check, c);
    }
    // The row counts left by the last run must agree, otherwise the two methods did not find the
    // same winning draws.
    if (baseRows != checkRows)
        Fail(QStringLiteral("righe diverse: %1 e %2").arg(baseRows).arg(checkRows));
    std::printf("estrazioni %d, combinazioni di 6 numeri %d, estrazioni con vincite %d\n", draws,
                combinations, checkRows);
    std::printf("ciclo annidato in memoria (base)      %6lld ms\n", baseline);
    // A ratio above 1 means the engine took longer than the nested loop.
    std::printf("verifica vincite, minimo 2            %6lld ms  %.2fx\n", check,
                double(check) / double(baseline));
    return 0;
}
