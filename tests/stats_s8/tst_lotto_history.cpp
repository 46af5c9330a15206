/*
 * Tests the Lotto history replay of TDMS against a reference computed inside the test, both
 * through the engine and through the sortavo-cli program. Each slot builds a fresh database folder
 * and writes a generated archive or raw LOTTO1 rows. It then replays one wheel or all of them and
 * reads FL8STORISTAT back as text rows. Those rows are compared with ReferenceHistoryRows or with
 * an earlier snapshot. The engine tests share the fixture's single TDM1 module, while the
 * command-line test closes every module before starting the program, which opens the same database
 * file in a process of its own.
 */
#include "stats/history_store.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/stats_l8/lotto_fixture.h"
#include "tests/stats_s8/history_reference.h"
#include "tests/stats_s8/history_test_support.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Owns a database folder, a module opened on it and an engine bound to that module; members are
// initialised in declaration order, so dm exists before engine takes a reference to it.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS engine{*dm};

    // Judges success by the error text and logs that text as a warning so the reason shows in the
    // test output; GetLottoCutOffDate is called after the write, as the direct insert in
    // replaysTheOldestDraws also does before its replay.
    bool Write(const Archive& archive) {
        QString error;
        if (!WriteArchive(*dm, archive, error)) qWarning("%s", qPrintable(error));
        dm->GetLottoCutOffDate();
        return error.isEmpty();
    }
    // Replays one wheel from HistoryStartDate with a fresh progress recorder; the reason for a
    // failure stays on the engine for GetErrorText.
    bool Replay(const QString& wheel) {
        RecordingProgress progress;
        return engine.BuildLottoHistory(true, wheel, HistoryStartDate, true, progress);
    }
    // Reads a wheel's history columns as text ordered by RIGA, so two reads compare row by row;
    // the wheel code is spliced into the SQL as it stands.
    QStringList Rows(const QString& wheel) {
        return RowTexts(*dm, QStringLiteral("select ") + HistoryColumns() +
                                 QStringLiteral(" from FL8STORISTAT where RUOTA = '") + wheel +
                                 QStringLiteral("' order by RIGA"));
    }
};

// Keeps one entry per archive draw, in archive order, even for draws where that wheel was cleared,
// so the reference sees the same sequence of dates as the engine.
std::vector<ReferenceDraw> WheelDraws(const Archive& archive, int wheel) {
    std::vector<ReferenceDraw> draws;
    for (const ArchiveDraw& draw : archive) {
        const WheelNumbers& numbers = draw.wheels[size_t(wheel)];
        draws.push_back({draw.date, std::vector<int>(numbers.begin(), numbers.end())});
    }
    return draws;
}

// status holds the exit code, or -1 when the program did not exit normally, so a crash never
// matches an expected code such as 0, 1 or 2.
struct CliRun {
    int status;
    QString out;
    QString err;
};

// Puts --db and the folder's database ahead of the given arguments, waits up to 300000 ms (five
// minutes), then reads both streams as UTF-8.
CliRun RunCli(const TestProgramFolder& folder, const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"),
                  QStringList{QStringLiteral("--db"), folder.DatabasePath()} + args);
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestLottoHistory : public QObject {
    Q_OBJECT

private slots:
    // Every stored row of a regional wheel and of the Nazionale (not drawn before its first
    // date) equals the reference; the summary rows come first.
    void storesTheReference() {
        Fixture f;
        Archive archive = GenerateArchive(500, 1946);
        for (int d = 0; d < 120; ++d)
            archive[size_t(d)].wheels[10] = WheelNumbers{}; // RN not drawn yet
        QVERIFY(f.Write(archive));
        // Both wheels are built one after the other on the same database, and each is compared
        // right after its own build.
        for (const int wheel : {2, 10}) {
            const QString code = WheelCodes[wheel];
            RecordingProgress progress;
            QVERIFY2(f.engine.BuildLottoHistory(true, code, HistoryStartDate, true, progress),
                     qPrintable(f.engine.GetErrorText()));
            QVERIFY(!f.dm->InTransaction()); // committed
            QCOMPARE(progress.maximum, 500);
            // Progress is reported every 100 draws and once at the end: for 500 draws that gives
            // 0, 100, 200, 300, 400 and 500, with maximum set to the draw count.
            QCOMPARE(progress.positions, (QList<int>{0, 100, 200, 300, 400, 500}));
            const QStringList expected =
                ReferenceHistoryRows(WheelDraws(archive, wheel), code, archive.back().date);
            const QString difference = CompareHistoryRows(f.Rows(code), expected);
            QVERIFY2(difference.isEmpty(), qPrintable(code + QLatin1Char(' ') + difference));
            // HistoryRows counts only the per-number rows, leaving out the three summary rows at
            // the head of expected; this matches the 33 summary rows for 11 wheels checked in
            // commandLine.
            QCOMPARE(f.engine.HistoryRows(), expected.size() - 3);
        }
    }

    // Replaying a wheel rewrites its rows only; a fault on an insert half-way leaves the
    // wheel's previous rows and tells the database's message with the statement.
    void wheelsStayApartAndFaultsRollBack() {
        Fixture f;
        const Archive archive = GenerateArchive(300, 7);
        QVERIFY(f.Write(archive));
        QVERIFY(f.Replay(QStringLiteral("BA")));
        QVERIFY(f.Replay(QStringLiteral("CA")));
        const QStringList bari = f.Rows(QStringLiteral("BA"));
        const QStringList cagliari = f.Rows(QStringLiteral("CA"));
        // Makes sure the snapshot holds a real number of rows, so the later equality checks cannot
        // pass on two empty lists.
        QVERIFY(bari.size() > 100);

        // Replaying CA again must store exactly the same rows and leave BA's rows as they were.
        QVERIFY(f.Replay(QStringLiteral("CA")));
        QCOMPARE(f.Rows(QStringLiteral("BA")), bari);
        QCOMPARE(f.Rows(QStringLiteral("CA")), cagliari);

        QString error;
        // From here on, inserts into the Lotto history table can hit the trigger's fault, so the
        // next BA replay fails part-way through its inserts.
        QVERIFY(InstallFailingTrigger(*f.dm, LottoHistoryTable, QStringLiteral("insert"), 250));
        QVERIFY(!f.Replay(QStringLiteral("BA")));
        const QString text = f.engine.GetErrorText();
        // The error text joins a fixed prefix, the database message raised by the trigger and the
        // failing insert statement with its CR LF separator and BA values; each piece is checked
        // here.
        QVERIFY2(text.startsWith(QStringLiteral("Insert In tabella:FL8STORISTAT:")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("guasto di prova")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\r\n insert into FL8STORISTAT   (    RUOTA    ,"
                                              "NUM")) &&
                     text.contains(QStringLiteral("values   (    'BA'   ,")),
                 qPrintable(text));
        // After the failure no transaction is left open and both wheels read as before the
        // attempt, so the partial inserts and the removal of BA's old rows were undone.
        QVERIFY(!f.dm->InTransaction());
        QCOMPARE(f.Rows(QStringLiteral("BA")), bari);
        QCOMPARE(f.Rows(QStringLiteral("CA")), cagliari);
    }

    // Failures that write nothing: a wheel without draws, an unknown wheel code.
    void failuresWithoutDraws() {
        Fixture f;
        // The fresh database has no draws, so BA fails with a message that names the start date as
        // dd.MM.yyyy.
        QVERIFY(!f.Replay(QStringLiteral("BA")));
        QCOMPARE(f.engine.GetErrorText(),
                 QStringLiteral("Nessuna estrazione della ruota BA dal 01.01.1946."));
        // A code with a stray quote is rejected as unknown and echoed verbatim in the message.
        QVERIFY(!f.Replay(QStringLiteral("XX'")));
        QCOMPARE(f.engine.GetErrorText(), QStringLiteral("Ruota sconosciuta: XX'"));
        // Neither failure leaves any BA row behind.
        QCOMPARE(f.Rows(QStringLiteral("BA")), QStringList());
    }

    // A wheel with more draws than a load holds is replayed over its oldest ones only.
    void replaysTheOldestDraws() {
        Fixture f;
        // Thirty draws beyond MaxLoadedDraws, so a replay that reached the newest draws would show
        // a later maximum date.
        const int count = MaxLoadedDraws + 30;
        QList<QVariantList> rows;
        QDate date(1946, 1, 5);
        QDate lastReplayed;
        for (int d = 0; d < count; ++d) {
            QVariantList row{date};
            // Numbers run on one by one modulo 90 across draws: draw 0 holds 1 to 5, draw 1 holds
            // 6 to 10 and draw 17 holds 86 to 90, so each number recurs every 18 draws.
            for (int p = 0; p < 5; ++p)
                row << (5 * d + p) % 90 + 1;
            rows << row;
            // The last draw inside one load has index MaxLoadedDraws - 1; its date is the latest
            // one the replay may reach.
            if (d == MaxLoadedDraws - 1) lastReplayed = date;
            date = NextDrawDate(date);
        }
        QString error;
        QVERIFY2(InsertRows(*f.dm,
                            QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, "
                                           "N5) values (?, 'TO', ?, ?, ?, ?, ?)"),
                            rows, error),
                 qPrintable(error));
        f.dm->GetLottoCutOffDate();
        QVERIFY2(f.Replay(QStringLiteral("TO")), qPrintable(f.engine.GetErrorText()));
        // Only non-summary rows (RIGASUM = 0) are checked: their latest date must be lastReplayed,
        // and their count must be 5 * MaxLoadedDraws - 900, a value fixed by the regular number
        // pattern above.
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select max(DATAESTRA), count(*) from "
                                                "FL8STORISTAT where RIGASUM = 0")),
                 QStringList(lastReplayed.toString(Qt::ISODate) + QStringLiteral("|") +
                             QString::number(5 * MaxLoadedDraws - 900)));
    }

    void commandLine() {
        TestProgramFolder folder;
        // An unknown wheel code is a usage error: exit status 2 and the usage line on standard
        // error.
        CliRun run = RunCli(folder, {QStringLiteral("history-lotto"), QStringLiteral("XY")});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("Uso: sortavo-cli history-lotto RUOTA|ALL")),
                 qPrintable(run.err));
        // A lower-case code is accepted and reported as BA; with no draws the run exits with
        // status 1, showing the engine's message behind a fixed prefix.
        run = RunCli(folder, {QStringLiteral("history-lotto"), QStringLiteral("ba")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("Errore in calcolo statistiche storico BA: Nessuna "
                                         "estrazione della ruota BA dal 01.01.1946.\n"));

        const Archive archive = GenerateArchive(1200, 3);
        {
            std::unique_ptr<TDM1> dm = folder.OpenModule();
            QString error;
            QVERIFY2(WriteArchive(*dm, archive, error), qPrintable(error));
        }
        // ALL writes one summary line per wheel to standard output, with RN last, and progress
        // lines such as VE's 1000/1200 to standard error.
        run = RunCli(folder, {QStringLiteral("history-lotto"), QStringLiteral("ALL")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), WheelCount);
        const QString cutOff = archive.back().date.toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY2(lines.last().startsWith(QStringLiteral("Storico Lotto RN: ")) &&
                     lines.last().endsWith(QStringLiteral(" uscite registrate dal 01.01.1946, "
                                                          "riepilogo al ") +
                                           cutOff + QLatin1Char('.')),
                 qPrintable(lines.last()));
        QVERIFY2(run.err.contains(QStringLiteral("Storico VE: 1000/1200\n")), qPrintable(run.err));
        QStringList first;
        {
            std::unique_ptr<TDM1> dm = folder.OpenModule();
            // Three summary rows per wheel: 11 wheels give 33 rows with RIGASUM = 1.
            QCOMPARE(RowTexts(*dm, QStringLiteral("select count(distinct RUOTA), count(*) from "
                                                  "FL8STORISTAT where RIGASUM = 1")),
                     QStringList(QStringLiteral("11|33")));
            first = RowTexts(*dm, QStringLiteral("select * from FL8STORISTAT"));
        }
        // A second run over rows the first one deleted and rewrote stores the same table, its
        // averages to the last digit.
        run = RunCli(folder, {QStringLiteral("history-lotto"), QStringLiteral("ALL")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        std::unique_ptr<TDM1> dm = folder.OpenModule();
        QStringList second = RowTexts(*dm, QStringLiteral("select * from FL8STORISTAT"));
        // select * has no order, so both snapshots are sorted before they are compared.
        first.sort();
        second.sort();
        QCOMPARE(second, first);
    }
};

QTEST_GUILESS_MAIN(TestLottoHistory)
#include "tst_lotto_history.moc"
