/*
 * Starts the built command-line program as a separate process and checks its exit status, standard
 * output and standard error. The checks cover the help text, the rejection of an unknown command,
 * the refusal to overwrite an existing database file, and the Italian message shown when the
 * embedded database is already held open by this process.
 */
#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int status;
    QString out;
    QString err;
};

// Waits up to 120 seconds. The status is -1 when the process did not end normally, for example
// after a crash, so a crash cannot pass as an exit code. Both streams are decoded as UTF-8.
Run RunCliProcess(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(SORTAVO_PROGRAM_DIR "/sortavo-cli"), args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void helpListsTheCommands() {
        const Run run = RunCliProcess({QStringLiteral("help")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains(QStringLiteral("create-database")));
        QVERIFY(run.out.contains(QStringLiteral("--db")));
        QVERIFY(RunCliProcess({QStringLiteral("nonsense")}).status != 0);
    }

    void createDatabaseRefusesAnExistingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.gdb"));
        QCOMPARE(RunCliProcess({QStringLiteral("create-database"), path}).status, 0);
        QVERIFY(QFile::exists(path));
        // The modification time and size taken here prove afterwards that the refused second run
        // left the file untouched.
        const QDateTime modified = QFileInfo(path).lastModified();
        const qint64 size = QFileInfo(path).size();
        const Run again = RunCliProcess({QStringLiteral("create-database"), path});
        QVERIFY(again.status != 0);
        // The error text must name the path that was refused.
        QVERIFY(again.err.contains(path));
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(QFileInfo(path).size(), size);
    }

    // The embedded database open in another process: the user is told in Italian what to do.
    void databaseInUseByAnotherProgram() {
        TestProgramFolder folder;
        // Keeping the module alive holds the database open for the whole child run, so the child
        // cannot open it and must exit with status 1.
        auto dm = folder.OpenModule();
        const Run run = RunCliProcess(
            {QStringLiteral("--db"), folder.DatabasePath(), QStringLiteral("recompute-lotto")});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("L'archivio %1 è già in uso da un altro Sortavo")
                                      .arg(folder.DatabasePath())),
                 qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
