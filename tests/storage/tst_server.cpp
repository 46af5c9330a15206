// The program on a Firebird server, as several PCs use it: the database created on the server
// with the user and password of l8ini.txt, an archive loaded and recomputed through it with
// every table equal to the embedded engine's, and two PCs' jobs at once. Runs only when
// SORTAVO_TEST_SERVER names a server (scripts/test starts a private one).

#include "storage/database_creation.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>

#include <csignal>
#include <sys/types.h>

namespace {

const QString Cli = QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli");

struct CliRun {
    int status = -1;
    QString err;
};

QProcess*
StartCli(const QStringList& args,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    auto* process = new QProcess;
    process->setProcessEnvironment(environment);
    process->start(Cli, args);
    return process;
}

CliRun Finish(QProcess* process) {
    process->waitForFinished(300000);
    CliRun run;
    run.err = QString::fromUtf8(process->readAllStandardError());
    run.status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    delete process;
    return run;
}

CliRun RunCli(const QStringList& args,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return Finish(StartCli(args, environment));
}

// Every table of the database, each as its rows in text, sorted: equal maps mean equal content.
QMap<QString, QStringList> Tables(TDM1& dm) {
    QMap<QString, QStringList> tables;
    QSqlQuery names = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(names,
                      QStringLiteral("select trim(rdb$relation_name) from rdb$relations where "
                                     "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"),
                      error))
        return {{QStringLiteral("error"), {error}}};
    while (names.next()) {
        const QString table = names.value(0).toString();
        QSqlQuery rows = dm.NewQuery();
        if (!dm.OpenQuery(rows, QStringLiteral("select * from ") + table, error)) {
            tables[table] << error;
            continue;
        }
        QStringList& content = tables[table];
        while (rows.next()) {
            QStringList fields;
            const QSqlRecord record = rows.record();
            for (int i = 0; i < record.count(); ++i)
                fields << (record.isNull(i) ? QStringLiteral("null") : record.value(i).toString());
            content << fields.join(QLatin1Char('|'));
        }
        std::sort(content.begin(), content.end());
    }
    return tables;
}

QString MakeArchive(const QTemporaryDir& dir, const QStringList& options, const QString& name) {
    const QString path = dir.filePath(name);
    QProcess generator;
    generator.start(QStringLiteral("python3"),
                    QStringList{QStringLiteral(SORTAVO_SOURCE_DIR "/scripts/make-sample-archive")} +
                        options + QStringList{QStringLiteral("--out"), path});
    generator.waitForFinished(120000);
    return path;
}

// A private server of the test's own (scripts/private-firebird), so that it can be stopped
// mid-job and started again on the same port with the same password.
class OwnServer final {
public:
    ~OwnServer() { Kill(); }
    bool Start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!m_address.isEmpty()) {
            environment.insert(QStringLiteral("PRIVATE_FIREBIRD_PORT"),
                               m_address.section(QLatin1Char('/'), 1));
            environment.insert(QStringLiteral("PRIVATE_FIREBIRD_PASSWORD"), m_password);
        }
        QProcess bash;
        bash.setProcessEnvironment(environment);
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"),
                    QStringLiteral("source \"$0\" && start_private_firebird \"$1\" > /dev/null && "
                                   "echo \"$SORTAVO_TEST_SERVER $ISC_PASSWORD\""),
                    QStringLiteral(SORTAVO_SOURCE_DIR "/scripts/private-firebird"),
                    m_dir.filePath(QStringLiteral("server"))});
        if (!bash.waitForFinished(60000) || bash.exitCode() != 0) return false;
        const QStringList words =
            QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char(' '));
        if (words.size() != 2) return false;
        m_address = words.at(0);
        m_password = words.at(1).trimmed();
        return true;
    }
    // Stops the server at once, as a power cut or a dropped network would.
    void Kill() {
        QFile file(m_dir.filePath(QStringLiteral("server/pid")));
        if (!file.open(QIODevice::ReadOnly)) return;
        const pid_t pid = pid_t(file.readAll().trimmed().toInt());
        file.close();
        file.remove();
        if (pid <= 0 || ::kill(pid, SIGKILL) != 0) return;
        // Gone once no process (or only its zombie) is left.
        for (int i = 0; i < 100; ++i) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ")) return;
            QThread::msleep(50);
        }
    }
    QString Address() const { return m_address; }
    QString Password() const { return m_password; }

private:
    QTemporaryDir m_dir;
    QString m_address;
    QString m_password;
};

} // namespace

class TestOnServer : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (TestServer().isEmpty())
            QSKIP("No Firebird server for the tests (SORTAVO_TEST_SERVER, see scripts/test).");
    }

    // create-database on a server takes the user and password of l8ini.txt (here the
    // environment's, which stand in for them); with the built-in password the server refuses
    // and the message names it.
    void createDatabaseOnTheServer() {
        QTemporaryDir dir;
        const QString server = TestServer();
        const QString path = server + QLatin1Char(':') + dir.filePath(QStringLiteral("nuovo.gdb"));

        QString error;
        QVERIFY(!CreateDatabaseFile(path, error, TDM1::UserName, TDM1::Password));
        QVERIFY2(error.startsWith(QStringLiteral("Il server Firebird %1 non accetta il nome "
                                                 "utente o la password")
                                      .arg(server)),
                 qPrintable(error));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nuovo.gdb"))));

        QProcessEnvironment noPassword = QProcessEnvironment::systemEnvironment();
        noPassword.remove(QStringLiteral("ISC_PASSWORD"));
        CliRun run = RunCli({QStringLiteral("create-database"), path}, noPassword);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("non accetta")), qPrintable(run.err));

        run = RunCli({QStringLiteral("create-database"), path});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("nuovo.gdb"))));

        // The program opens it with the lines of l8ini.txt.
        QFile ini(dir.filePath(QStringLiteral("l8ini.txt")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("SERVERPATH=%1\nUSER=%2\nPASSWORD=%3\n")
                .arg(path, qEnvironmentVariable("ISC_USER"), qEnvironmentVariable("ISC_PASSWORD"))
                .toUtf8());
        ini.close();
        TDM1 dm(dir.path());
        QVERIFY2(dm.OpenDatabase(), qPrintable(dm.PeekLastError()));
        QCOMPARE(dm.ReadSkin(), 0);
    }

    // Both archives loaded and recomputed through the server, twice at once from two
    // processes: every table as the embedded engine leaves it after one load and recompute.
    void sameTablesAsTheEmbeddedEngine() {
        QTemporaryDir dir;
        const QString lotto = MakeArchive(dir, {QStringLiteral("--draws"), QStringLiteral("600")},
                                          QStringLiteral("lotto.fl8"));
        const QString senal = MakeArchive(
            dir, {QStringLiteral("--senal"), QStringLiteral("--draws"), QStringLiteral("400")},
            QStringLiteral("senal.fs8"));
        const QStringList jobs[] = {{QStringLiteral("import-lotto"), lotto},
                                    {QStringLiteral("import-senal"), senal},
                                    {QStringLiteral("recompute-lotto")},
                                    {QStringLiteral("recompute-senal")}};

        TestProgramFolder embedded, served;
        for (const QStringList& job : jobs) {
            const CliRun run =
                RunCli(QStringList{QStringLiteral("--db"), embedded.FilePath()} + job);
            QVERIFY2(run.status == 0, qPrintable(run.err));
        }
        for (const QStringList& job : jobs) {
            // Two PCs run the same job at once: the second waits for the first, then repeats it.
            const QStringList args =
                QStringList{QStringLiteral("--db"), served.DatabasePath()} + job;
            QProcess* first = StartCli(args);
            QProcess* second = StartCli(args);
            for (const CliRun& run : {Finish(first), Finish(second)})
                QVERIFY2(run.status == 0, qPrintable(run.err));
        }
        const auto embeddedTables = Tables(*embedded.OpenModule());
        const auto servedTables = Tables(*served.OpenModule());
        qsizetype statisticRows = 0;
        for (auto table = embeddedTables.cbegin(); table != embeddedTables.cend(); ++table)
            if (table.key().startsWith(QLatin1String("FL8")) ||
                table.key().startsWith(QLatin1String("FS8")))
                statisticRows += table.value().size();
        QVERIFY(statisticRows > 1000);
        QCOMPARE(servedTables.keys(), embeddedTables.keys());
        for (auto table = embeddedTables.cbegin(); table != embeddedTables.cend(); ++table)
            QVERIFY2(servedTables.value(table.key()) == table.value(), qPrintable(table.key()));
    }

    // While one PC recomputes the Lotto, another PC's Lotto recompute gives up after the
    // bounded wait with the Italian message and writes nothing; its SuperEnalotto load goes on.
    void aSecondWriterIsToldAndWritesNothing() {
        TestProgramFolder folder;
        QTemporaryDir dir;
        const QString lotto = MakeArchive(dir, {QStringLiteral("--draws"), QStringLiteral("60")},
                                          QStringLiteral("lotto.fl8"));
        const QString db = folder.DatabasePath();
        QCOMPARE(RunCli({QStringLiteral("--db"), db, QStringLiteral("import-lotto"), lotto}).status,
                 0);
        QProcessEnvironment shortWait = QProcessEnvironment::systemEnvironment();
        shortWait.insert(QStringLiteral("SORTAVO_LOCK_TIMEOUT"), QStringLiteral("1"));

        auto holder = folder.OpenModule();
        const auto before = Tables(*holder);
        holder->Commit();
        CliRun lottoRun, senalRun;
        QVERIFY(holder->RunInOwnTransaction(WorkKind::Lotto, [&] {
            lottoRun =
                RunCli({QStringLiteral("--db"), db, QStringLiteral("recompute-lotto")}, shortWait);
            senalRun =
                RunCli({QStringLiteral("--db"), db, QStringLiteral("import-senal"),
                        QStringLiteral(SORTAVO_FIXTURES_DIR "/archive/senal_tre_concorsi.fs8")},
                       shortWait);
            return true;
        }));
        QCOMPARE(lottoRun.status, 1);
        QVERIFY2(lottoRun.err.contains(WorkBusyText(WorkKind::Lotto)), qPrintable(lottoRun.err));
        QVERIFY2(senalRun.status == 0, qPrintable(senalRun.err));
        auto reader = folder.OpenModule();
        const auto after = Tables(*reader);
        for (auto table = before.cbegin(); table != before.cend(); ++table)
            if (table.key().startsWith(QLatin1String("FL8")) ||
                table.key() == QLatin1String("LOTTO1"))
                QVERIFY2(after.value(table.key()) == table.value(), qPrintable(table.key()));
    }

    // The server stops in the middle of a job: the job fails naming the server, nothing of it
    // is kept; while the server is away every job says so; once it is back the same module
    // attaches again by itself and works.
    void theServerGoesAwayMidJob() {
        OwnServer own;
        QVERIFY(own.Start());
        TestProgramFolder folder;
        TDM1 dm(folder.Path());
        dm.SetDatabaseName(own.Address() + QLatin1Char(':') + folder.FilePath());
        dm.SetServerCredentials(QStringLiteral("SYSDBA"), own.Password());
        QVERIFY2(dm.OpenDatabase(), qPrintable(dm.PeekLastError()));
        const QString insert = QStringLiteral(
            "insert into LOTTO1 (DATAESTRA, RUOTA, N1, N2, N3, N4, N5, NUMESTRA, APPD1, APPD2) "
            "values ('2024-01-%1', 'BA', 1, 2, 3, 4, 5, %1, 0, 0)");
        const auto count = [&](int& rows) {
            return dm.RunInOwnTransaction([&] {
                QSqlQuery query = dm.NewQuery();
                QString error;
                if (!dm.OpenQuery(query, QStringLiteral("select count(*) from LOTTO1"), error) ||
                    !query.next())
                    return false;
                rows = query.value(0).toInt();
                return true;
            });
        };

        QString error;
        QVERIFY(!dm.RunInOwnTransaction(WorkKind::Lotto, [&] {
            if (!dm.ExecSql(QStringLiteral("Primo"), insert.arg(2), error)) return false;
            own.Kill();
            if (dm.ExecSql(QStringLiteral("Secondo"), insert.arg(4), error)) return true;
            dm.SetLastError(error);
            return false;
        }));
        const QString lost = DatabaseConnection::LostServerText(own.Address());
        QVERIFY2(dm.PeekLastError().contains(lost), qPrintable(dm.PeekLastError()));

        int rows = -1;
        QVERIFY(!count(rows));
        QVERIFY2(
            dm.PeekLastError().startsWith(
                QStringLiteral("Impossibile collegarsi al server Firebird %1.").arg(own.Address())),
            qPrintable(dm.PeekLastError()));

        QVERIFY(own.Start());
        QVERIFY2(count(rows), qPrintable(dm.PeekLastError()));
        QCOMPARE(rows, 0);
        QVERIFY(dm.RunInOwnTransaction(WorkKind::Lotto, [&] {
            return dm.ExecSql(QStringLiteral("Primo"), insert.arg(2), error);
        }));
        QVERIFY(count(rows));
        QCOMPARE(rows, 1);
    }
};

QTEST_GUILESS_MAIN(TestOnServer)
#include "tst_server.moc"
