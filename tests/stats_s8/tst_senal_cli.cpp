/*
 * Runs the recompute-senal command of sortavo-cli as a separate process against a test database
 * and checks its exit status, its messages and the statistics tables it leaves. Each slot writes a
 * generated SuperEnalotto archive through a module opened with WithDatabase and then runs the
 * command. Afterwards it reopens the database to read the FSTATLIST update dates or a snapshot of
 * the statistics tables. The last slot kills the program half-way and checks that the tables still
 * hold the previous run's statistics and that a later run still completes.
 */
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/stats_s8/senal_reference.h"
#include "tests/support/test_db.h"

#include <QProcess>
#include <QtTest>

namespace {

// A list of plain ASCII texts.
QStringList Latin1List(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}

// The database path goes before the command name; no further arguments are passed.
QStringList Arguments(const TestProgramFolder& folder) {
    return {QStringLiteral("--db"), folder.DatabasePath(), QStringLiteral("recompute-senal")};
}

struct Run {
    int status;
    QString out;
    QString err;
};

// Waits up to five minutes; an abnormal exit yields status -1, so it never equals 0 or 1.
Run RunRecompute(const TestProgramFolder& folder) {
    QProcess process;
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), Arguments(folder));
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Opens the database, lets `work` use it and closes it again: the command runs in a process of
// its own on the same file.
template <typename Work> void WithDatabase(const TestProgramFolder& folder, Work work) {
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    work(*dm);
}

// A failed write fails the test through QVERIFY2, which returns from the lambda only.
void Write(const TestProgramFolder& folder, const SenalArchive& archive) {
    WithDatabase(folder, [&](TDM1& dm) {
        QString error;
        QVERIFY2(WriteSenalArchive(dm, archive, error), qPrintable(error));
    });
}

// Reads ten statistics tables, each ordered by its first two columns and appended in a fixed table
// order, so two snapshots compare row by row.
QStringList Snapshot(TDM1& dm) {
    QStringList all;
    for (const char* table :
         {"FS8RITAESTRA", "FS8FREQESTRA", "FS8RPRFESTRA", "FS8RIS2ESTRA", "FS8RIS3ESTRA",
          "FS8PIRAESTRA", "FS8RITAPOS", "FS8FREQPOS", "FS8RPRFPOS", "FSTATLIST"})
        all << SenalRowTexts(
            dm, QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(table)));
    return all;
}

// A single distinct FL_LASTUPDATE across all 'S8' rows means every statistic was stamped with the
// same date.
QStringList SenalDates(TDM1& dm) {
    return SenalRowTexts(dm, QStringLiteral("select distinct FL_LASTUPDATE from FSTATLIST where "
                                            "FL_TIPO starting with 'S8'"));
}

} // namespace

class TestSenalCli : public QObject {
    Q_OBJECT

private slots:
    void recomputesUpToTheLatestContest() {
        TestProgramFolder folder;
        const SenalArchive archive = GenerateSenalArchive(400, 9);
        Write(folder, archive);
        const Run run = RunRecompute(folder);
        // Standard output carries the newest contest's date as dd/MM/yyyy, while progress goes to
        // standard error and ends at 8/8.
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("Statistiche SuperEnalotto aggiornate al %1.\n")
                              .arg(archive.back().date.toString(QStringLiteral("dd/MM/yyyy"))));
        QVERIFY(run.err.contains(QStringLiteral("Aggiornamento statistiche SuperEnalotto: 8/8\n")));
        WithDatabase(folder, [&](TDM1& dm) {
            QCOMPARE(SenalDates(dm), QStringList(archive.back().date.toString(Qt::ISODate)));
        });
    }

    void reportsTheEngineError() {
        TestProgramFolder folder;
        // An empty archive fails with status 1 and the engine's message alone on standard error.
        Run run = RunRecompute(folder);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral(
                              "Archivio del SuperEnalotto vuoto: nessun concorso da elaborare.\n"));

        Write(folder, GenerateSenalArchive(60, 4)); // too few contests for ten outings
        run = RunRecompute(folder);
        QCOMPARE(run.status, 1);
        // Only the end of the message is fixed; the text before it is not checked.
        QVERIFY2(run.err.endsWith(QStringLiteral(" SUPERENALOTTO Non trovate 10 uscite x la "
                                                 "frequenza ! La data massima estrazione è "
                                                 "troppo bassa!\n")),
                 qPrintable(run.err));
        // After the failure the S8 rows carry no update date, which reads back as NULL.
        WithDatabase(folder, [&](TDM1& dm) { QCOMPARE(SenalDates(dm), Latin1List({"NULL"})); });
    }

    // The process is killed while it writes the per-position rankings: the statistics of the
    // previous run are all there when the database is opened again.
    void killedHalfWayLeavesThePreviousStatistics() {
        TestProgramFolder folder;
        const SenalArchive archive = GenerateSenalArchive(500, 5);
        // The first run sees all but the newest 50 contests, so the second run has new contests to
        // process.
        Write(folder, SenalArchive(archive.begin(), archive.end() - 50));
        QCOMPARE(RunRecompute(folder).status, 0);
        QStringList before;
        WithDatabase(folder, [&](TDM1& dm) {
            before = Snapshot(dm);
            QString error;
            QVERIFY2(WriteSenalArchive(dm, SenalArchive(archive.end() - 50, archive.end()), error),
                     qPrintable(error));
            // Each ratio row then takes long enough for the kill to land inside the run.
            QVERIFY2(dm.ExecSql(QStringLiteral("x"),
                                QStringLiteral("create trigger T_LENTO for FS8RPRFPOS before "
                                               "insert as declare i integer = 0; begin while (i < "
                                               "20000000) do i = i + 1; end"),
                                error),
                     qPrintable(error));
            // The trigger is committed so that the program's own connection sees it.
            QVERIFY(dm.Commit());
        });

        QProcess process;
        QString err;
        process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), Arguments(folder));
        // Polls standard error every 10 ms until the fifth step is reported or the program ends by
        // itself, so the loop stops even after an early exit.
        while (!err.contains(QStringLiteral("SuperEnalotto: 5/8\n")) &&
               process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(10);
            err += QString::fromUtf8(process.readAllStandardError());
        }
        process.kill();
        process.waitForFinished();
        // A killed process reports CrashExit; the absence of 8/8 shows the run had not finished.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QVERIFY2(!err.contains(QStringLiteral("SuperEnalotto: 8/8")), qPrintable(err));

        WithDatabase(folder, [&](TDM1& dm) {
            // The tables match the earlier snapshot, so nothing of the interrupted run was
            // committed.
            QCOMPARE(Snapshot(dm), before);
            QString error;
            QVERIFY(dm.ExecSql(QStringLiteral("x"), QStringLiteral("drop trigger T_LENTO"), error));
            QVERIFY(dm.Commit());
        });
        // With the trigger dropped, a new run succeeds and stamps the newest contest's date.
        QCOMPARE(RunRecompute(folder).status, 0); // and the database takes the next run
        WithDatabase(folder, [&](TDM1& dm) {
            QCOMPARE(SenalDates(dm), QStringList(archive.back().date.toString(Qt::ISODate)));
        });
    }
};

QTEST_GUILESS_MAIN(TestSenalCli)
#include "tst_senal_cli.moc"
