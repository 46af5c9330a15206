/*
 * Qt Test cases for the storage module TDM1. They cover how it creates and parses its start file
 * l8ini.txt, picks connection credentials, and keeps or hands back error text, and how it runs
 * transactions, long jobs and job kinds across two connections. They also cover cut-off dates, the
 * settings rows and the folder paths it builds. Tests that need tables open a fresh database
 * through TestProgramFolder::OpenModule, and tests that need none use a bare QTemporaryDir. Unlike
 * the module's own writes, the helpers below insert rows through prepared statements, and they
 * read and write the start file directly.
 */
#include "storage/job_stopped.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Returns -1 when the query cannot be opened or yields no row, so a comparison with 0 tells an
// empty table apart from a failed query.
int CountRows(TDM1& dm, const QString& table) {
    QSqlQuery query = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(query, QStringLiteral("select count(*) from ") + table, error) ||
        !query.next())
        return -1;
    return query.value(0).toInt();
}

// One draw row through a bound insert, in the shared transaction.
bool InsertRow(TDM1& dm, const QString& sql, const QVariantList& values) {
    QSqlQuery insert = dm.NewQuery();
    // Binding is positional: index i fills the i-th '?', so values must follow the placeholders'
    // order.
    if (!insert.prepare(sql)) return false;
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(i, values.at(i));
    // Nothing is committed here; the row belongs to whatever transaction the module has open, or
    // to the one the insert starts.
    return insert.exec();
}

// QList::value returns 0 past the end, so a list shorter than five fills the remaining numbers
// with 0; APPD1 and APPD2 are fixed at 0.
bool InsertLottoRow(TDM1& dm, const QDate& date, const QString& wheel, const QList<int>& n,
                    int drawNumber) {
    return InsertRow(
        dm,
        QStringLiteral("insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, "
                       "NUMESTRA, APPD1, APPD2) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
        {date, wheel, n.value(0), n.value(1), n.value(2), n.value(3), n.value(4), drawNumber});
}

// Only the date and contest vary, because the cut-off test reads only DATAESTRA.
bool InsertSenalRow(TDM1& dm, const QDate& date, int contest) {
    return InsertRow(dm,
                     QStringLiteral("insert into SENAL81 (DATAESTRA, CONCORSO, N1, N2, N3, N4, N5, "
                                    "N6, NJ, NS) values (?, ?, 1, 2, 3, 4, 5, 6, 7, 8)"),
                     {date, contest});
}

// A file that cannot be opened reads as an empty string.
QString ReadIni(const QString& folder) {
    QFile file(folder + QStringLiteral("l8ini.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteIni(const QString& folder, const QByteArray& content) {
    QFile file(folder + QStringLiteral("l8ini.txt"));
    // QVERIFY returns from this helper only, though a failed open is still recorded against the
    // running test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Each private slot is a test function; a slot ending in _data feeds rows to the slot of the same
// name without that suffix.
class TestTdm1 : public QObject {
    Q_OBJECT

private slots:
    // The first module writes the start file with a path relative to the folder, and a second
    // module reading that file must give the same absolute path and leave the file as it was.
    void startFileIsCreatedOnceThenRead() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // The path inside the folder is written relative to it.
        const QString expected = QStringLiteral("SERVERPATH=ibdb/d3lotto.gdb");
        {
            TDM1 dm(dir.path()); // no trailing separator: it is added
            // AppDir always ends in '/', so names appended to it need no separator of their own.
            QCOMPARE(dm.AppDir, folder);
            QCOMPARE(dm.DatabasePath, folder + QStringLiteral("ibdb/d3lotto.gdb"));
        }
        // Checked after the first module is destroyed: the file holds exactly one line, ending in
        // '\n'.
        QCOMPARE(ReadIni(folder), expected + QLatin1Char('\n'));
        // Built with a trailing separator this time, and it must still agree with the first
        // module.
        TDM1 again(folder);
        QCOMPARE(again.DatabasePath, folder + QStringLiteral("ibdb/d3lotto.gdb"));
        QCOMPARE(ReadIni(folder), expected + QLatin1Char('\n'));
    }

    // Each row traces one parsing rule. The key matches in any case and a "\r\n" ending is
    // accepted. The value keeps its spaces. Only the first SERVERPATH line counts, and the split
    // is at the first '=', so "a:/x=y.gdb" keeps its second '='. An empty value or a missing key
    // gives an empty path, not the default relative one.
    void startFileValue_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("path");
        QTest::newRow("any case") << QByteArray("serverpath=D:\\x.gdb\r\n")
                                  << QStringLiteral("D:\\x.gdb");
        QTest::newRow("empty") << QByteArray("SERVERPATH=\n") << QString();
        QTest::newRow("not trimmed")
            << QByteArray("SERVERPATH= /a b.gdb \n") << QStringLiteral(" /a b.gdb ");
        QTest::newRow("first of two") << QByteArray("X=1\nServerPath=a:/x=y.gdb\nSERVERPATH=b\n")
                                      << QStringLiteral("a:/x=y.gdb");
        QTest::newRow("missing line") << QByteArray("OTHER=1\n") << QString();
    }
    void startFileValue() {
        QFETCH(QByteArray, content);
        QFETCH(QString, path);
        QTemporaryDir dir;
        // Written before the module is built, so the constructor reads this content instead of
        // creating the file.
        WriteIni(dir.path() + QLatin1Char('/'), content);
        TDM1 dm(dir.path());
        QCOMPARE(dm.DatabasePath, path);
    }

    // USER= and PASSWORD= serve a server path only; the embedded engine keeps the program's own.
    void serverCredentials() {
        QTemporaryDir dir;
        // The lowercase "user=" key is still accepted, and the password keeps its inner space.
        WriteIni(dir.path() + QLatin1Char('/'),
                 "SERVERPATH=127.0.0.1:/srv/lotto.gdb\nuser=ANNA\nPASSWORD=s3gr eta\n");
        TDM1 dm(dir.path());
        // The host part before ":/" is taken as the server.
        QCOMPARE(TDM1::ServerOfDatabasePath(dm.DatabasePath), QStringLiteral("127.0.0.1"));
        QCOMPARE(dm.ConnectionUser(), QStringLiteral("ANNA"));
        QCOMPARE(dm.ConnectionPassword(), QStringLiteral("s3gr eta"));
        // No server listens here: the message names the server.
        QVERIFY(!dm.OpenDatabase());
        // Either prefix passes, because the connection can fail at reaching the server or at being
        // refused by it.
        QVERIFY2(dm.PeekLastError().startsWith(
                     QStringLiteral("Impossibile collegarsi al server Firebird 127.0.0.1.")) ||
                     dm.PeekLastError().startsWith(
                         QStringLiteral("Il server Firebird 127.0.0.1 non accetta")),
                 qPrintable(dm.PeekLastError()));
        // None of these paths names a server, including the drive-letter form "C:\lotto\x.gdb";
        // for each one the credentials fall back to TDM1::UserName and TDM1::Password.
        for (const char* local : {"/srv/lotto.gdb", "C:\\lotto\\x.gdb", "x.gdb"}) {
            // The credentials follow the current name, so changing the name at run time changes
            // the user and password with it.
            dm.SetDatabaseName(QString::fromLatin1(local));
            QCOMPARE(TDM1::ServerOfDatabasePath(QString::fromLatin1(local)), QString());
            QCOMPARE(dm.ConnectionUser(), TDM1::UserName);
            QCOMPARE(dm.ConnectionPassword(), TDM1::Password);
        }
    }

    void openFailureKeepsTheMessage() {
        QTemporaryDir dir;
        TDM1 dm(dir.path());
        QVERIFY(!dm.OpenDatabase()); // ibdb/d3lotto.gdb does not exist
        const QString kept = dm.PeekLastError();
        // The kept message names the database file, so the user can see which path failed.
        QVERIFY(kept.contains(QStringLiteral("d3lotto.gdb")));
        // TakeLastError hands back the text and clears it, while PeekLastError leaves it in place.
        QCOMPARE(dm.TakeLastError(), kept);
        QVERIFY(dm.PeekLastError().isEmpty());
    }

    void execSqlReportsLabelAndMessage() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString error;
        QVERIFY(dm->ExecSql(QStringLiteral("ok"), QStringLiteral("delete from LOTTO1 where 1=1"),
                            error));
        QVERIFY(error.isEmpty());
        // A failure fills the out-parameter with the label, a colon and the database's message,
        // which names the missing table.
        QVERIFY(!dm->ExecSql(QStringLiteral("Etichetta"), QStringLiteral("delete from NOTABLE"),
                             error));
        QVERIFY(error.startsWith(QStringLiteral("Etichetta:")));
        QVERIFY(error.contains(QStringLiteral("NOTABLE")));
        // ExecSqlText returns the message itself; with an empty label the text still starts with
        // the colon.
        QVERIFY(dm->ExecSqlText(QString(), QStringLiteral("bad sql")).startsWith(QLatin1Char(':')));
        QVERIFY(dm->PeekLastError().isEmpty()); // ExecSql never touches the kept text
    }

    // Each ClearTable failure overwrites the kept text. The expected form is "Delete tabella:",
    // the table, a colon, and the statement after "\r\n".
    void clearTableKeepsOnlyTheLastFailure() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(!dm->ClearTable(QStringLiteral("NOTABLE1")));
        QVERIFY(!dm->ClearTable(QStringLiteral("NOTABLE2")));
        const QString kept = dm->TakeLastError();
        QVERIFY(kept.startsWith(QStringLiteral("Delete tabella:NOTABLE2:")));
        QVERIFY(kept.endsWith(QStringLiteral("\r\n delete from NOTABLE2 where 1=1 ")));
        QVERIFY(!kept.contains(QStringLiteral("NOTABLE1")));
        // One Take empties the kept text, so a second Take returns nothing.
        QVERIFY(dm->TakeLastError().isEmpty());
    }

    void statementIsDurableOnlyAfterCommit() {
        TestProgramFolder folder;
        {
            auto dm = folder.OpenModule();
            // A freshly opened module has no transaction until the first statement.
            QVERIFY(!dm->InTransaction());
            QVERIFY(
                InsertLottoRow(*dm, QDate(2003, 2, 1), QStringLiteral("BA"), {1, 2, 3, 4, 5}, 10));
            QVERIFY(dm->InTransaction()); // started implicitly
            // A second connection does not see the row yet.
            TDM1 other(folder.Path());
            QVERIFY(other.OpenDatabase());
            // 0 rather than -1: the query ran, and the uncommitted row is not visible to another
            // connection.
            QCOMPARE(CountRows(other, QStringLiteral("LOTTO1")), 0);
            QVERIFY(dm->Rollback());
            // After Rollback the module's own connection no longer sees the row either.
            QCOMPARE(CountRows(*dm, QStringLiteral("LOTTO1")), 0);
            QVERIFY(
                InsertLottoRow(*dm, QDate(2003, 2, 1), QStringLiteral("CA"), {1, 2, 3, 3, 3}, 3));
        } // closing the connection commits
        auto dm = folder.OpenModule();
        QSqlQuery query = dm->NewQuery();
        QString error;
        QVERIFY(dm->OpenQuery(
            query, QStringLiteral("select RUOTA, N5, NUMESTRA, APPD1, DATAESTRA from LOTTO1"),
            error));
        QVERIFY(query.next());
        // Only the "CA" row survives, since "BA" was rolled back. N5 and NUMESTRA are both 3,
        // APPD1 reads back as 0.0, and the date round-trips.
        QCOMPARE(query.value(0).toString(), QStringLiteral("CA"));
        QCOMPARE(query.value(1).toInt(), 3);
        QCOMPARE(query.value(2).toInt(), 3);
        QCOMPARE(query.value(3).toDouble(), 0.0);
        QCOMPARE(query.value(4).toDate(), QDate(2003, 2, 1));
        QVERIFY(!query.next());
    }

    void failedCommitEndsTheTransactionAndKeepsThePreviousContent() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        // Skin 1 is committed first, so it is the durable value the failed commit must fall back
        // to.
        QVERIFY(dm->WriteSkin(1));
        QVERIFY(dm->Commit());
        // The database refuses to commit a transaction that leaves the skin at 7.
        QString error;
        for (const QString& sql :
             {QStringLiteral("create exception E_COMMIT 'conferma rifiutata'"),
              QStringLiteral("create trigger T_COMMIT on transaction commit as begin "
                             "if (exists(select 1 from FTABGEN where NOMETAB = 'SKIN' and "
                             "VALINT = 7)) then exception E_COMMIT; end")}) {
            // Each statement is committed before the next, so the exception and then the trigger
            // are in place for later transactions.
            QVERIFY2(dm->ExecSql(QStringLiteral("guasto"), sql, error), qPrintable(error));
            QVERIFY(dm->Commit());
        }

        // Writing 7 succeeds, but the trigger raises the exception at commit, so the whole run
        // reports false.
        QVERIFY(!dm->RunInOwnTransaction([&] { return dm->WriteSkin(7); }));
        QVERIFY2(dm->TakeLastError().contains(QStringLiteral("conferma rifiutata")),
                 "the database's message is kept");
        // A refused commit still ends the transaction rather than leaving it open.
        QVERIFY(!dm->InTransaction());
        QCOMPARE(dm->ReadSkin(), 1);
        TDM1 other(folder.Path());
        QVERIFY(other.OpenDatabase());
        // A separate connection also sees 1, so the refused value 7 never reached the database.
        QCOMPARE(other.ReadSkin(), 1);
        QVERIFY(other.Commit());
        // Nothing holds the row any more: the next change goes through and is durable.
        QVERIFY2(dm->RunInOwnTransaction([&] { return dm->WriteSkin(2); }),
                 qPrintable(dm->PeekLastError()));
        // The other connection reads 2 in a transaction begun after dm's commit.
        QCOMPARE(other.ReadSkin(), 2);
    }

    // A long job ends by a commit only when it returns true: a failure, an exception, a stop
    // or a job started inside it leave the tables as they were, and edits made before the job
    // stay.
    void aJobCommitsOnlyWhenItCompletes() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(dm->WriteSkin(1)); // a short edit pending when the jobs start
        // The three flags expected to become false start true, so the final checks prove each
        // inner call answered false rather than being skipped.
        bool innerRan = false, innerCommitted = true, commitInside = true, rollbackInside = true;
        // Each job sets the skin to 9 and then runs `rest`. `error` is the text expected to be
        // kept, and an empty one means no text is checked.
        const struct {
            const char* name;
            std::function<bool()> rest; // what the job does after setting the skin to 9
            QString error;
        } cases[] = {
            {"fails", [] { return false; }, QString()},
            {"throws", []() -> bool { throw std::runtime_error("disco pieno"); },
             QStringLiteral("Errore imprevisto durante l'elaborazione: disco pieno")},
            {"is stopped", []() -> bool { throw JobStopped(); }, JobStoppedText},
            {"starts another",
             [&] {
                 // Inside a running job, a nested job is refused without running its body, and
                 // Commit and Rollback are refused too.
                 innerCommitted = dm->RunInOwnTransaction([&] { return innerRan = true; });
                 commitInside = dm->Commit();
                 rollbackInside = dm->Rollback();
                 return false;
             },
             JobAlreadyRunningText},
        };
        for (const auto& job : cases) {
            // Cleared so each case's check sees only the message its own job left.
            dm->SetLastError(QString());
            // `&&` short-circuits: if WriteSkin fails, `rest` never runs.
            QVERIFY2(!dm->RunInOwnTransaction([&] { return dm->WriteSkin(9) && job.rest(); }),
                     job.name);
            if (!job.error.isEmpty()) QCOMPARE(dm->TakeLastError(), job.error);
            // The running flag is cleared on every exit, including exceptions and a stop.
            QVERIFY(!dm->JobRunning());
            TDM1 other(folder.Path());
            QVERIFY(other.OpenDatabase());
            // Another connection sees 1: the edit pending before the job became durable, while the
            // job's 9 was undone.
            QCOMPARE(other.ReadSkin(), 1);
        }
        QVERIFY(!innerRan);
        QVERIFY(!innerCommitted);
        QVERIFY(!commitInside);
        QVERIFY(!rollbackInside);
        // After all the failures, a job that returns true commits, and the other connection sees
        // 3.
        QVERIFY(dm->RunInOwnTransaction([&] { return dm->WriteSkin(3); }));
        TDM1 other(folder.Path());
        QVERIFY(other.OpenDatabase());
        QCOMPARE(other.ReadSkin(), 3);
    }

    // Two PCs on one database: while one runs a Lotto job, the other reads the last committed
    // state, runs a job of another kind, and its own Lotto job waits the bounded time, is told
    // so and never runs; once the first has committed it runs and sees the first's work.
    void jobsOfOneKindNeverInterleave() {
        // Bounds how long the second connection waits for a Lotto job already held by the first;
        // it is removed at the end of the test.
        qputenv("SORTAVO_LOCK_TIMEOUT", "1");
        TestProgramFolder folder;
        auto first = folder.OpenModule();
        // A separate connection on the same database stands for the second PC.
        TDM1 second(folder.Path());
        QVERIFY(second.OpenDatabase());
        bool secondRan = false, lottoRefused = false, senalRan = false;
        QString told;
        int seenWhileRunning = -1, seenAfter = -1;
        // Everything below runs inside the first job's body, while the first connection holds the
        // Lotto kind.
        QVERIFY(first->RunInOwnTransaction(WorkKind::Lotto, [&] {
            if (!InsertLottoRow(*first, QDate(2024, 1, 2), QStringLiteral("BA"), {1, 2, 3, 4, 5},
                                1))
                return false;
            // 0: the first job's insert is not committed yet.
            seenWhileRunning = CountRows(second, QStringLiteral("LOTTO1"));
            lottoRefused =
                !second.RunInOwnTransaction(WorkKind::Lotto, [&] { return secondRan = true; });
            told = second.TakeLastError();
            // A job of another kind is not blocked by the running Lotto job.
            senalRan =
                second.RunInOwnTransaction(WorkKind::Senal, [&] { return second.WriteSkin(1); });
            return true;
        }));
        QCOMPARE(seenWhileRunning, 0);
        QVERIFY(lottoRefused);
        QVERIFY(!secondRan);
        QCOMPARE(told, WorkBusyText(WorkKind::Lotto));
        QVERIFY(senalRan);
        QVERIFY(second.RunInOwnTransaction(WorkKind::Lotto, [&] {
            // Runs after the first job committed, so its one row is visible.
            seenAfter = CountRows(second, QStringLiteral("LOTTO1"));
            return true;
        }));
        QCOMPARE(seenAfter, 1);
        qunsetenv("SORTAVO_LOCK_TIMEOUT");
    }

    void cutOffDates() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(dm->GetLottoCutOffDate().isNull()); // empty archive: no date
        QVERIFY(dm->GetSenalCutOffDate().isNull());
        // 1999-12-31 is inserted last, so the cut-off must be the latest DATAESTRA, 2016-04-12,
        // and not the last row inserted.
        for (const QDate& date : {QDate(2016, 4, 9), QDate(2016, 4, 12), QDate(1999, 12, 31)})
            QVERIFY(InsertLottoRow(*dm, date, QStringLiteral("BA"), {1, 2, 3, 4, 5}, 0));
        // The Senal date 2016-04-10 falls between the Lotto dates, so each cut-off must come from
        // its own table.
        QVERIFY(InsertSenalRow(*dm, QDate(2016, 4, 10), 1));
        QCOMPARE(dm->GetLottoCutOffDate(), QDate(2016, 4, 12));
        // The getter also stores the date in the public field.
        QCOMPARE(dm->LottoCutOffDate, QDate(2016, 4, 12));
        QCOMPARE(dm->GetSenalCutOffDate(), QDate(2016, 4, 10));
        QCOMPARE(dm->SenalCutOffDate, QDate(2016, 4, 10));
    }

    void statDatesAndSettingsUpdateExistingRowsOnly() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QVERIFY(dm->SetStatLastUpdate(QStringLiteral("L8STIMA"), QDate(2016, 4, 9)));
        // An unknown kind still returns true but adds no row, so only L8STIMA carries the date and
        // the table keeps its 21 seeded rows.
        QVERIFY(dm->SetStatLastUpdate(QStringLiteral("NOSUCHKIND"), QDate(2016, 4, 9)));
        QSqlQuery query = dm->NewQuery();
        QString error;
        QVERIFY(dm->OpenQuery(
            query,
            QStringLiteral("select FL_TIPO from FSTATLIST where FL_LASTUPDATE = '09.04.2016'"),
            error));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("L8STIMA"));
        QVERIFY(!query.next());
        QCOMPARE(CountRows(*dm, QStringLiteral("FSTATLIST")), 21);
    }

    void skinReadAndWrite() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QCOMPARE(dm->ReadSkin(), 0);
        // Skin 0 gives panel colour (237, 237, 237), and skin 1 gives (192, 192, 192).
        QCOMPARE(dm->PanelColor(), QColor(237, 237, 237));
        QVERIFY(dm->WriteSkin(1));
        // WriteSkin also updates the in-memory SkinMode.
        QCOMPARE(dm->SkinMode, 1);
        QCOMPARE(dm->ReadSkin(), 1);
        QCOMPARE(dm->PanelColor(), QColor(192, 192, 192));
    }

    void estimateSettingsRoundTrip() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        dm->LoadEstimateSettings();
        // A fresh database starts with kind "P" and the parameters off.
        QCOMPARE(dm->EstimateKind, QStringLiteral("P"));
        QVERIFY(!dm->EstimateParams[EstRita].Active);
        // The brace order is Active, Value1, Flag2, Value2, as the checks on the reloaded values
        // below show.
        dm->EstimateParams[EstRita] = {true, 10, false, 2.5};
        dm->EstimateParams[EstSm3r] = {false, 0.125, true, 3};
        QVERIFY(dm->SaveEstimateParams());
        dm->EstimateFormula = QStringLiteral("RITPO*10 'x'");
        // Saving the formula also switches the kind: the fresh module reads "F".
        QVERIFY(dm->SaveEstimateFormula());
        // Commit is needed before a second connection can see the saved rows.
        QVERIFY(dm->Commit());

        TDM1 fresh(folder.Path());
        QVERIFY(fresh.OpenDatabase());
        fresh.LoadEstimateSettings();
        QCOMPARE(fresh.EstimateKind, QStringLiteral("F"));
        // The formula with its embedded quotes round-trips unchanged.
        QCOMPARE(fresh.EstimateFormula, QStringLiteral("RITPO*10 'x'"));
        QVERIFY(fresh.EstimateParams[EstRita].Active);
        QCOMPARE(fresh.EstimateParams[EstRita].Value1, 10.0);
        QVERIFY(!fresh.EstimateParams[EstRita].Flag2);
        QCOMPARE(fresh.EstimateParams[EstRita].Value2, 2.5);
        QCOMPARE(fresh.EstimateParams[EstSm3r].Value1, 0.125);
        QVERIFY(fresh.EstimateParams[EstSm3r].Flag2);
    }

    void estimateSettingsDefaults() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        QString error;
        // Missing rows: empty kind, every parameter off.
        QVERIFY(dm->ExecSql(
            QString(), QStringLiteral("delete from FTABGEN where nometab = 'STIMAPRM'"), error));
        // Preset values, so the load is seen to reset them rather than keep them.
        dm->EstimateParams[EstFreq] = {true, 4, true, 4};
        dm->LoadEstimateSettings();
        QCOMPARE(dm->EstimateKind, QString());
        QVERIFY(!dm->EstimateParams[EstFreq].Active);
        QCOMPARE(dm->EstimateParams[EstFreq].Value1, 0.0);
        // Updates that match no row still report success.
        QVERIFY(dm->SaveEstimateParams()); // updates of missing rows change nothing
        QVERIFY(dm->Commit());
        // A failing query: kind P, and skin 0.
        QVERIFY(dm->ExecSql(QString(), QStringLiteral("drop table FTABGEN"), error));
        QVERIFY(dm->Commit());
        dm->EstimateParams[EstFreq] = {true, 4, true, 4};
        dm->LoadEstimateSettings();
        // A failing query gives kind "P", unlike missing rows, which give an empty kind.
        QCOMPARE(dm->EstimateKind, QStringLiteral("P"));
        QVERIFY(!dm->EstimateParams[EstFreq].Flag2);
        QCOMPARE(dm->ReadSkin(), 0);
        TTabGenRec rec;
        QVERIFY(!dm->ReadTabGen(QStringLiteral("SKIN"), QStringLiteral("SKINMAIN"), rec));
        QVERIFY(!dm->WriteSkin(1));
        // The failed skin write keeps text starting "SET COLOR MAP:".
        QVERIFY(dm->TakeLastError().startsWith(QStringLiteral("SET COLOR MAP:")));
    }

    void tabGenNullsAreReplaced() {
        TestProgramFolder folder;
        auto dm = folder.OpenModule();
        TTabGenRec rec;
        // NULL columns come back as an empty string, 0.0, and 1900-01-01 for the date.
        QVERIFY(dm->ReadTabGen(QStringLiteral("SKIN"), QStringLiteral("SKINMAIN"), rec));
        QCOMPARE(rec.nomeTab, QStringLiteral("SKIN"));
        QCOMPARE(rec.valstr, QString());
        QCOMPARE(rec.valdouble, 0.0);
        QCOMPARE(rec.valdate, QDate(1900, 1, 1));
        // A key with no row still returns true, with the record cleared to an empty name and 0.
        QVERIFY(dm->ReadTabGen(QStringLiteral("NONE"), QStringLiteral("NONE"), rec));
        QCOMPARE(rec.nomeTab, QString());
        QCOMPARE(rec.valint, 0);
    }

    void paths() {
        QTemporaryDir dir;
        TDM1 dm(dir.path());
        const QString folder = dir.path() + QLatin1Char('/');
        const QString first = dm.NewPdfTempPath();
        const QString second = dm.NewPdfTempPath();
        // Two calls in a row must differ, even within the same millisecond.
        QVERIFY(first != second); // same millisecond or not, never the same file
        QVERIFY(first.startsWith(folder + QStringLiteral("tmp/pdf_")));
        QVERIFY(first.endsWith(QStringLiteral(".pdf")));
        QVERIFY(dm.NewXlsTempPath().startsWith(folder + QStringLiteral("tmp/xls_")));
        QVERIFY(dm.NewXlsxTempPath().endsWith(QStringLiteral(".xlsx")));
        QCOMPARE(dm.TempFilePath(QStringLiteral("a.txt")), folder + QStringLiteral("tmp/a.txt"));
        QCOMPARE(dm.TextsDir(), folder + QStringLiteral("testi/it/"));
        // The bool selects the s8 folders when true and the l8 folders when false, for both texts
        // and codes.
        QCOMPARE(dm.ReducedTextPath(true, QStringLiteral("X")),
                 folder + QStringLiteral("testi/it/s8rid/X.rtf"));
        QCOMPARE(dm.ReducedTextPath(false, QStringLiteral("X")),
                 folder + QStringLiteral("testi/it/l8rid/X.rtf"));
        QCOMPARE(dm.ReducedCodePath(true, QStringLiteral("X")),
                 folder + QStringLiteral("risorse/s8Ricode/X.txt"));
        QCOMPARE(dm.ReducedCodePath(false, QStringLiteral("X")),
                 folder + QStringLiteral("risorse/l8Ricode/X.txt"));
    }
};

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestTdm1)
#include "tst_tdm1.moc"
