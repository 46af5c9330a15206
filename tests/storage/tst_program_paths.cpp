#include "storage/program_paths.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

namespace {

QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

int CountNotes(TDM1& dm) {
    QSqlQuery query = dm.NewQuery();
    QString error;
    if (!dm.OpenQuery(query, QStringLiteral("select count(*) from FTABGEN where NOMETAB = 'PROVA'"),
                      error) ||
        !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

// Where the program's files are: a program folder with l8ini.txt holds everything; an installed
// program (no l8ini.txt beside it) keeps the user's files in the user's data folder.
class TestProgramPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The user's data folder of this test process: a throw-away home.
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("XDG_DATA_HOME");
        QStandardPaths::setTestModeEnabled(true);
    }

    // A relative SERVERPATH is read from the folder of l8ini.txt, so a copied folder uses its own
    // database; absolute paths and server paths are kept as written.
    void portableFolderReadsPathsRelativeToIt_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected"); // %1 = the folder, without its last separator
        QTest::newRow("relative") << QByteArray("SERVERPATH=ibdb/d3lotto.gdb\n")
                                  << QStringLiteral("%1/ibdb/d3lotto.gdb");
        QTest::newRow("relative, backslashes")
            << QByteArray("SERVERPATH=ibdb\\x.gdb\r\n") << QStringLiteral("%1/ibdb/x.gdb");
        QTest::newRow("absolute") << QByteArray("SERVERPATH=/srv/a.gdb\n")
                                  << QStringLiteral("/srv/a.gdb");
        QTest::newRow("server") << QByteArray("SERVERPATH=host:/srv/a.gdb\n")
                                << QStringLiteral("host:/srv/a.gdb");
        QTest::newRow("drive") << QByteArray("SERVERPATH=D:\\a.gdb\n")
                               << QStringLiteral("D:\\a.gdb");
    }
    void portableFolderReadsPathsRelativeToIt() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("l8ini.txt")), content);
        ProgramPaths paths(dir.path(), m_home.filePath(QStringLiteral("unused")));
        QCOMPARE(paths.DatabasePath,
                 expected.contains(QLatin1String("%1")) ? expected.arg(dir.path()) : expected);
        QCOMPARE(paths.AppDir, dir.path() + QLatin1Char('/'));
        QCOMPARE(paths.DataDir, paths.AppDir);
        QVERIFY(!paths.InUserDataDir);
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("unused"))));
        // Nothing is created beside a portable program: a missing database is reported later.
        QString error;
        QVERIFY(paths.CreateMissingDatabase(error));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("ibdb"))));
    }

    // A database chosen inside the folder of l8ini.txt is saved relative to it; elsewhere as is.
    void savedPathInsideTheFolderIsRelative() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        ProgramPaths paths(dir.path());
        QString error;
        QVERIFY(paths.SaveDatabaseSettings(folder + QStringLiteral("ibdb/altro.gdb"), QString(),
                                           QString(), error));
        QCOMPARE(ReadFile(folder + QStringLiteral("l8ini.txt")),
                 QStringLiteral("SERVERPATH=ibdb/altro.gdb\n"));
        QCOMPARE(paths.DatabasePath, folder + QStringLiteral("ibdb/altro.gdb"));
        QVERIFY(
            paths.SaveDatabaseSettings(QStringLiteral("/srv/a.gdb"), QString(), QString(), error));
        QCOMPARE(ReadFile(folder + QStringLiteral("l8ini.txt")),
                 QStringLiteral("SERVERPATH=/srv/a.gdb\n"));
        QCOMPARE(ProgramPaths(dir.path()).DatabasePath, QStringLiteral("/srv/a.gdb"));
    }

    // No l8ini.txt beside the program: the shipped data from ../share/sortavo, l8ini.txt and
    // the database made in the user's folder on the first start, and kept on every later one.
    void installedProgramUsesTheUsersFolder() {
        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("usr/bin"));
        const QString shared = root.filePath(QStringLiteral("usr/share/sortavo/"));
        QDir().mkpath(bin);
        QDir().mkpath(shared + QStringLiteral("testi/it"));
        const QString user = root.filePath(QStringLiteral("home/.local/share/sortavo"));
        {
            ProgramPaths paths(bin, user);
            QVERIFY(paths.InUserDataDir);
            QCOMPARE(paths.AppDir, shared);
            QCOMPARE(paths.TextsDir(), shared + QStringLiteral("testi/it/"));
            QCOMPARE(paths.DataDir, user + QLatin1Char('/'));
            QCOMPARE(paths.TempFilePath(QStringLiteral("a.pdf")),
                     user + QStringLiteral("/tmp/a.pdf"));
            QVERIFY(QFileInfo(user + QStringLiteral("/tmp")).isDir());
            QCOMPARE(ReadFile(user + QStringLiteral("/l8ini.txt")),
                     QStringLiteral("SERVERPATH=ibdb/d3lotto.gdb\n"));
            QCOMPARE(paths.DatabasePath, user + QStringLiteral("/ibdb/d3lotto.gdb"));
            QString error;
            QVERIFY2(paths.CreateMissingDatabase(error), qPrintable(error));
            QVERIFY(QFileInfo::exists(paths.DatabasePath));
        }
        QVERIFY(!QFileInfo::exists(bin + QStringLiteral("/l8ini.txt")));
        // The user's data: written once, found again, never replaced by a later start.
        {
            TDM1 dm(user);
            QVERIFY(dm.OpenDatabase());
            QString error;
            QVERIFY(dm.ExecSql(
                QStringLiteral("Prova"),
                QStringLiteral("insert into FTABGEN (NOMETAB, CODTAB) values ('PROVA', 'X')"),
                error));
            QVERIFY(dm.CloseDatabase());
        }
        ProgramPaths again(bin, user);
        QString error;
        QVERIFY(again.CreateMissingDatabase(error));
        TDM1 dm(user);
        QVERIFY(dm.OpenDatabase());
        QCOMPARE(CountNotes(dm), 1);
    }

    // A SERVERPATH the user chose is never created behind their back, even in their folder.
    void installedProgramCreatesOnlyItsOwnDatabase() {
        QTemporaryDir root;
        WriteFile(root.filePath(QStringLiteral("user/l8ini.txt")),
                  "SERVERPATH=/nonexistent/elsewhere.gdb\n");
        ProgramPaths paths(root.filePath(QStringLiteral("bin")),
                           root.filePath(QStringLiteral("user")));
        QVERIFY(paths.InUserDataDir);
        QString error;
        QVERIFY(paths.CreateMissingDatabase(error));
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("user/ibdb"))));
    }

    // The program and the command line share one user folder, whatever their names.
    void defaultIsTheExecutablesFolderOrTheUsersDataFolder() {
        QCOMPARE(ProgramPaths::UserDataDir(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/sortavo"));
        QVERIFY(ProgramPaths::UserDataDir().startsWith(m_home.path()));
        // The test executables' folder has no l8ini.txt: the user's folder of this home.
        const ProgramPaths paths;
        QVERIFY(paths.InUserDataDir);
        QCOMPARE(paths.DataDir, ProgramPaths::UserDataDir() + QLatin1Char('/'));
        // The build folder is a portable program folder.
        QVERIFY(QFileInfo::exists(QStringLiteral(SORTAVO_PROGRAM_DIR "/l8ini.txt")));
    }

    // A PC working on a server gets a workstation id of its own, written into l8ini.txt once
    // (an unusable one is replaced, the other lines kept); on a file of this PC it has none and
    // l8ini.txt is not touched.
    void workstationIdIsWrittenOnceForAServer() {
        TestProgramFolder folder;
        {
            auto dm = folder.OpenModule();
            const QString ini = ReadFile(folder.Path() + QStringLiteral("l8ini.txt"));
            if (TestServer().isEmpty()) {
                QCOMPARE(dm->Workstation(), QString());
                QVERIFY(!ini.contains(QStringLiteral("POSTAZIONE")));
            } else {
                QCOMPARE(dm->Workstation().size(), 36);
                QVERIFY(ini.endsWith(QStringLiteral("\nPOSTAZIONE=") + dm->Workstation() +
                                     QLatin1Char('\n')));
            }
        }
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("l8ini.txt"));
        WriteFile(ini, "SERVERPATH=host:/x.gdb\nPOSTAZIONE=it's mine\nUSER=u\n");
        QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));
        ProgramPaths first(dir.path());
        const QString id = first.ServerWorkstationId();
        QCOMPARE(id.size(), 36);
        QCOMPARE(ReadFile(ini),
                 QStringLiteral("SERVERPATH=host:/x.gdb\nUSER=u\nPOSTAZIONE=%1\n").arg(id));
        QCOMPARE(QFile::permissions(ini) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QCOMPARE(ProgramPaths(dir.path()).ServerWorkstationId(), id);
        QCOMPARE(first.ServerWorkstationId(), id);
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestProgramPaths)
#include "tst_program_paths.moc"
