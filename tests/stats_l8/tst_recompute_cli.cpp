/*
 * Runs the `sortavo-cli recompute-lotto` command as a separate process against a test database and
 * checks its exit status, its standard output and error, and the statistics it stores. Each test
 * fills or inspects the database through WithDatabase, which opens a TDM1 module only for the
 * length of one lambda, so the test's connection is gone before the child process runs.
 * RunRecompute starts the command and waits for it. The tests cover a complete run, saved estimate
 * settings compared against an in-process recompute, engine failures, and a run killed partway
 * through.
 */
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_l8/lotto_fixture.h"
#include "tests/support/test_db.h"

#include <QProcess>
#include <QtTest>

namespace {

// The command line is the database path from the fixture folder followed by the subcommand.
// RunRecompute and the kill test both use it, so they run the same command.
QStringList Arguments(const TestProgramFolder& folder) {
    return {QStringLiteral("--db"), folder.DatabasePath(), QStringLiteral("recompute-lotto")};
}

// The result of one run: status is the exit code, or -1 when Qt reports the process as not ending
// normally; out and err hold the UTF-8 decoded standard output and standard error.
struct Run {
    int status;
    QString out;
    QString err;
};

Run RunRecompute(const TestProgramFolder& folder) {
    QProcess process;
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), Arguments(folder));
    // Waits at most 300000 ms (five minutes), so a whole recompute over the archive happens inside
    // this call.
    process.waitForFinished(300000);
    // A crash maps to -1, so it cannot be confused with the command's own exit codes 0 and 1 that
    // the tests check.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Opens the database, lets `work` use it, closes it again (the command runs in a process of
// its own on the same file).
template <typename Work> void WithDatabase(const TestProgramFolder& folder, Work work) {
    // The module is destroyed when this function returns, after `work` and before any following
    // RunRecompute.
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    work(*dm);
}

} // namespace

class TestRecomputeCli : public QObject {
    Q_OBJECT

private slots:
    void recomputesUpToTheLatestDraw() {
        TestProgramFolder folder;
        // A generated 300-draw archive; its last element supplies the date the command must
        // report.
        const Archive archive = CyclicArchive(300);
        WithDatabase(folder, [&](TDM1& dm) {
            QString error;
            QVERIFY2(WriteArchive(dm, archive, error), qPrintable(error));
        });
        const Run run = RunRecompute(folder);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Standard output carries only the closing line, with the newest draw's date in dd/MM/yyyy
        // form; progress goes to standard error.
        QCOMPARE(run.out, QStringLiteral("Statistiche Lotto aggiornate al %1.\n")
                              .arg(archive.back().date.toString(QStringLiteral("dd/MM/yyyy"))));
        // The total counter must reach 15/15 and the step counter 990/990 on standard error, so a
        // run that stops early fails these checks.
        QVERIFY(run.err.contains(QStringLiteral("Aggiornamento statistiche Lotto: 15/15\n")));
        QVERIFY(run.err.contains(QStringLiteral("  fase: 990/990\n")));
        WithDatabase(folder, [&](TDM1& dm) {
            // Every L8 entry of the statistics list must carry the newest draw's ISO date;
            // `distinct` collapses identical dates into one row, so any differing entry adds a
            // row.
            QCOMPARE(RowTexts(dm, QStringLiteral("select distinct FL_LASTUPDATE from FSTATLIST "
                                                 "where FL_TIPO starting with 'L8'")),
                     QStringList(archive.back().date.toString(Qt::ISODate)));
        });
    }

    // The command stores the estimates the window stores: the user's saved formula or weights
    // are read, never taken as zero.
    void usesTheSavedEstimateSettings_data() {
        QTest::addColumn<QString>("formula"); // empty: the weights below
        QTest::newRow("formula") << QStringLiteral("RITPO*2+7");
        // Spaces around the terms and a second variable in the saved text must still give the same
        // estimates from both paths.
        QTest::newRow("formula with blanks and a value term")
            << QStringLiteral(" FREVA * 3 + RITPO ");
        QTest::newRow("weights") << QString();
    }
    void usesTheSavedEstimateSettings() {
        QFETCH(QString, formula);
        TestProgramFolder folder;
        WithDatabase(folder, [&](TDM1& dm) {
            QString error;
            QVERIFY2(WriteArchive(dm, CyclicArchive(300), error), qPrintable(error));
            // With no formula, two estimate parameter entries get non-default values and are
            // saved; otherwise only the formula text is saved.
            if (formula.isEmpty()) {
                dm.EstimateParams[EstRita] = {true, 2.5, false, 0};
                dm.EstimateParams[EstSm3r] = {false, 0, true, 0.75};
                QVERIFY(dm.SaveEstimateParams());
            } else {
                dm.EstimateFormula = formula;
                QVERIFY(dm.SaveEstimateFormula());
            }
            // Committed so the separate process sees both the archive and the saved settings.
            QVERIFY(dm.Commit());
        });
        const Run run = RunRecompute(folder);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString estimates =
            QStringLiteral("select RUOTA, NUM, VALSTIMANEW from FL8STIMA order by RUOTA, NUM");
        QStringList byCommand;
        WithDatabase(folder, [&](TDM1& dm) {
            byCommand = RowTexts(dm, estimates);
            // The test expects 990 estimate rows and none with a zero value. A run that stored
            // zeros instead of reading the settings fails here.
            QCOMPARE(byCommand.size(), 990);
            QCOMPARE(RowTexts(dm, QStringLiteral("select count(*) from FL8STIMA where "
                                                 "VALSTIMANEW = 0")),
                     QStringList(QStringLiteral("0")));
            // The program reads the settings at start and recomputes from its window.
            dm.LoadEstimateSettings();
            // The same database is recomputed in-process by the engine after LoadEstimateSettings.
            // Equal row texts show that the command and the engine store identical estimates.
            TDMS engine(dm);
            NullProgress total, step;
            QVERIFY(engine.UpdateLottoStatistics(total, step, dm.GetLottoCutOffDate()));
            QCOMPARE(RowTexts(dm, estimates), byCommand);
        });
    }

    void reportsTheEngineError() {
        TestProgramFolder folder;
        // No archive has been written yet, so the command must exit with 1 and name the empty
        // archive.
        Run run = RunRecompute(folder);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Archivio del Lotto vuoto")), qPrintable(run.err));

        Archive archive = CyclicArchive(300);
        // Over all 300 ages, every 44 that FromNewest(…, 2) exposes is overwritten with 0, so the
        // engine can no longer find that number there.
        for (int age = 0; age < 300; ++age)
            for (int& n : FromNewest(archive, age, 2))
                if (n == 44) n = 0;
        WithDatabase(folder, [&](TDM1& dm) {
            QString error;
            QVERIFY2(WriteArchive(dm, archive, error), qPrintable(error));
        });
        run = RunRecompute(folder);
        QCOMPARE(run.status, 1);
        // The engine's message, then how long an archive the statistics need.
        QVERIFY2(run.err.endsWith(QStringLiteral(
                     "N.44 non trovato Ritardo in ruota:FI La data massima estrazione è troppo "
                     "bassa!\nLe statistiche richiedono che ogni numero sia uscito almeno 11 "
                     "volte su ogni ruota: di solito servono almeno 400 estrazioni.\n")),
                 qPrintable(run.err));

        // A wheel with no draws at all fails without a text of the engine's own.
        WithDatabase(folder, [&](TDM1& dm) {
            QString error;
            // Removing every CA row leaves one wheel with no draws, which takes a different
            // failure path.
            QVERIFY(dm.ExecSql(QString(), QStringLiteral("delete from LOTTO1 where RUOTA = 'CA'"),
                               error));
            QVERIFY(dm.Commit());
        });
        run = RunRecompute(folder);
        QCOMPARE(run.status, 1);
        // With a trailing newline, section(…, -2) yields the last line plus its newline, so only
        // the final message is compared. Its date is dotted, unlike the stdout line.
        QCOMPARE(run.err.section(QLatin1Char('\n'), -2),
                 QStringLiteral("Aggiornamento non riuscito: una ruota non ha estrazioni fino al "
                                "%1.\n")
                     .arg(archive.back().date.toString(QStringLiteral("dd.MM.yyyy"))));
    }

    // The process is killed while it rewrites the estimate values: the statistics of the
    // previous run are all there when the database is opened again.
    void killedHalfWayLeavesThePreviousStatistics() {
        TestProgramFolder folder;
        // 900 generated draws are split into the first 800 and the last 100. The first run covers
        // only the older part, so the killed run has new draws to work through.
        const Archive archive = GenerateArchive(900, 5);
        const Archive older(archive.begin(), archive.end() - 100);
        const Archive newer(archive.end() - 100, archive.end());
        WithDatabase(folder, [&](TDM1& dm) {
            QString error;
            QVERIFY2(WriteArchive(dm, older, error), qPrintable(error));
        });
        QCOMPARE(RunRecompute(folder).status, 0);
        QStringList before;
        WithDatabase(folder, [&](TDM1& dm) {
            before = LottoStatisticsSnapshot(dm);
            QString error;
            QVERIFY2(WriteArchive(dm, newer, error), qPrintable(error));
        });

        QProcess process;
        // Only standard error is read; the progress lines appear there.
        process.setReadChannel(QProcess::StandardError);
        QString err;
        process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), Arguments(folder));
        // Polls every 10 ms until a step line ending in /990 appears or the process ends on its
        // own, so the kill comes during the step phase.
        while (!err.contains(QStringLiteral("/990\n")) && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(10);
            err += QString::fromUtf8(process.readAllStandardError());
        }
        // kill ends the process at once, and Qt then reports a crash exit, which the next check
        // requires.
        process.kill();
        process.waitForFinished();
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QVERIFY2(!err.contains(QStringLiteral("15/15")), qPrintable(err)); // not finished

        // The snapshot taken after the first complete run must be unchanged, so the interrupted
        // run left nothing partial behind.
        WithDatabase(folder, [&](TDM1& dm) { QCOMPARE(LottoStatisticsSnapshot(dm), before); });
        QCOMPARE(RunRecompute(folder).status, 0); // and the database takes the next run
        WithDatabase(folder, [&](TDM1& dm) {
            // After the completed run, the L8 entries reach the newest of all 900 draws.
            QCOMPARE(RowTexts(dm, QStringLiteral("select distinct FL_LASTUPDATE from FSTATLIST "
                                                 "where FL_TIPO starting with 'L8'")),
                     QStringList(archive.back().date.toString(Qt::ISODate)));
        });
    }
};

QTEST_GUILESS_MAIN(TestRecomputeCli)
#include "tst_recompute_cli.moc"
