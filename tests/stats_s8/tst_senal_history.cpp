/*
 * Tests the SuperEnalotto history replay of TDMS8, both directly and through the history-senal
 * command of sortavo-cli. The direct test builds the history of SenalHistoryWheel from a generated
 * archive. It compares FS8STORISTAT with ReferenceHistoryRows computed over the first six numbers
 * of each contest, then makes inserts fail through a trigger and checks that the earlier rows
 * survive. The command-line test runs the program on an empty database and again after writing
 * 2100 contests, closing its module first because the program opens the same file.
 */
#include "stats/history_store.h"
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_s8/history_reference.h"
#include "tests/stats_s8/history_test_support.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// Reads the S8 rows ordered by RIGA, so two reads compare row by row.
QStringList SenalRows(TDM1& dm) {
    return RowTexts(dm, QStringLiteral("select ") + HistoryColumns() +
                            QStringLiteral(" from FS8STORISTAT where RUOTA = 'S8' order by RIGA"));
}

} // namespace

class TestSenalHistory : public QObject {
    Q_OBJECT

private slots:
    // Every stored row equals the reference over the six drawn numbers (the Jolly and the
    // SuperStar take no part), contests before the game's first real one included; a fault
    // half-way keeps the previous rows; the Lotto table is not touched.
    void storesTheReferenceAndRollsBackAFault() {
        TestProgramFolder folder;
        std::unique_ptr<TDM1> dm = folder.OpenModule();
        const SenalArchive archive = GenerateSenalArchive(600, 8, QDate(1950, 1, 3));
        QString error;
        QVERIFY2(WriteSenalArchive(*dm, archive, error), qPrintable(error));
        // Puts a single S8 row into the Lotto table; its count must still be 1 after the build, so
        // the SuperEnalotto build neither deletes nor writes there.
        QVERIFY(dm->ExecSql(QStringLiteral("x"),
                            QStringLiteral("insert into FL8STORISTAT (RUOTA, NUM, RIGA) values "
                                           "('S8', 1, 1)"),
                            error));
        dm->GetSenalCutOffDate();

        TDMS8 engine(*dm);
        RecordingProgress progress;
        QVERIFY2(
            engine.BuildSenalHistory(true, SenalHistoryWheel, HistoryStartDate, true, progress),
            qPrintable(engine.GetErrorText()));
        QVERIFY(!dm->InTransaction());
        // maximum equals the number of contests, 600.
        QCOMPARE(progress.maximum, 600);
        std::vector<ReferenceDraw> draws;
        // Only the first six numbers feed the reference; the remaining entries of numbers are left
        // out.
        for (const SenalContest& contest : archive)
            draws.push_back({contest.date, std::vector<int>(contest.numbers.begin(),
                                                            contest.numbers.begin() + 6)});
        const QStringList expected =
            ReferenceHistoryRows(draws, SenalHistoryWheel, archive.back().date);
        const QStringList stored = SenalRows(*dm);
        const QString difference = CompareHistoryRows(stored, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // HistoryRows leaves out the three summary rows at the head of expected.
        QCOMPARE(engine.HistoryRows(), expected.size() - 3);
        QCOMPARE(RowTexts(*dm, QStringLiteral("select count(*) from FL8STORISTAT")),
                 QStringList(QStringLiteral("1")));

        // The same engine and progress recorder are reused; with the failing trigger installed,
        // the second build must fail.
        QVERIFY(InstallFailingTrigger(*dm, SenalHistoryTable, QStringLiteral("insert"), 1000));
        QVERIFY(
            !engine.BuildSenalHistory(true, SenalHistoryWheel, HistoryStartDate, true, progress));
        const QString text = engine.GetErrorText();
        // This prefix differs in words and spacing from the Lotto engine's, so each engine's text
        // is checked against its own string.
        QVERIFY2(text.startsWith(QStringLiteral("Inserimento in tabella: FS8STORISTAT:")) &&
                     text.contains(QStringLiteral("guasto di prova")) &&
                     text.contains(QStringLiteral("values   (    'S8'   ,")),
                 qPrintable(text));
        // The rows from the successful build are still all there.
        QCOMPARE(SenalRows(*dm), stored);
    }

    void commandLine() {
        TestProgramFolder folder;
        // Starts the program on the folder's database, waits up to five minutes and returns the
        // exit code, standard output and standard error as a tuple.
        const auto run = [&] {
            QProcess process;
            process.start(
                QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                {QStringLiteral("--db"), folder.DatabasePath(), QStringLiteral("history-senal")});
            process.waitForFinished(300000);
            return std::make_tuple(process.exitCode(),
                                   QString::fromUtf8(process.readAllStandardOutput()),
                                   QString::fromUtf8(process.readAllStandardError()));
        };
        // With no contests the run exits with status 1, showing the engine's message behind a
        // fixed prefix.
        auto [status, out, err] = run();
        QCOMPARE(status, 1);
        QCOMPARE(err, QStringLiteral("Errore in calcolo statistiche storico SuperEnalotto: "
                                     "Nessun concorso del SuperEnalotto dal 01.01.1946.\n"));
        const SenalArchive archive = GenerateSenalArchive(2100, 5);
        {
            std::unique_ptr<TDM1> dm = folder.OpenModule();
            QString error;
            QVERIFY2(WriteSenalArchive(*dm, archive, error), qPrintable(error));
        }
        // std::tie writes the second run's results into the same three names.
        std::tie(status, out, err) = run();
        QVERIFY2(status == 0, qPrintable(err));
        // Progress lines go to standard error, one of them at 2000 of 2100.
        QVERIFY2(err.contains(QStringLiteral("Storico SuperEnalotto: 2000/2100\n")),
                 qPrintable(err));
        // Standard output is a single summary line that ends with the newest contest's date as
        // dd.MM.yyyy.
        QVERIFY2(out.startsWith(QStringLiteral("Storico SuperEnalotto: ")) &&
                     out.endsWith(QStringLiteral(" uscite registrate dal 01.01.1946, riepilogo "
                                                 "al ") +
                                  archive.back().date.toString(QStringLiteral("dd.MM.yyyy")) +
                                  QStringLiteral(".\n")),
                 qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TestSenalHistory)
#include "tst_senal_history.moc"
