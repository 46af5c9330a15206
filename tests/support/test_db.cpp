#include "tests/support/test_db.h"

#include "storage/database_creation.h"
#include "storage/tdm1.h"

#include <QDir>
#include <QFile>
#include <QtTest>

QString TemplateDatabasePath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("template.gdb"));
        QString error;
        if (!CreateDatabaseFile(file, error))
            qFatal("test database not created: %s", qPrintable(error));
        // Scratch databases need no disk sync at every commit; most of the suite's time went
        // there.
        if (!SetForcedWrites(file, false, error))
            qFatal("test database not set up: %s", qPrintable(error));
        return file;
    }();
    return path;
}

QString TestServer() {
    return qEnvironmentVariable("SORTAVO_TEST_SERVER");
}

TestProgramFolder::TestProgramFolder() {
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("ibdb"));
    root.mkpath(QStringLiteral("tmp"));
    root.mkpath(QStringLiteral("testi/it/help"));
    if (!QFile::copy(TemplateDatabasePath(), FilePath())) qFatal("test database not copied");
    QFile::setPermissions(FilePath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile ini(Path() + QStringLiteral("l8ini.txt"));
    if (!ini.open(QIODevice::WriteOnly)) qFatal("l8ini.txt not written");
    QString lines = QStringLiteral("SERVERPATH=%1\n").arg(DatabasePath());
    // Through a server the file is reached with the server's user and password, as a user
    // writes them. The test and the commands it runs (sortavo-cli of the build folder) are one
    // PC: they share the build folder's workstation id, as the program and the command line of
    // one program folder do.
    if (!TestServer().isEmpty())
        lines += QStringLiteral("USER=%1\nPASSWORD=%2\nPOSTAZIONE=%3\n")
                     .arg(qEnvironmentVariable("ISC_USER"), qEnvironmentVariable("ISC_PASSWORD"),
                          ProgramPaths(QStringLiteral(SORTAVO_PROGRAM_DIR)).ServerWorkstationId());
    ini.write(lines.toUtf8());
}

QString TestProgramFolder::Path() const {
    return m_dir.path() + QLatin1Char('/');
}

QString TestProgramFolder::FilePath() const {
    return Path() + QStringLiteral("ibdb/d3lotto.gdb");
}

QString TestProgramFolder::DatabasePath() const {
    const QString server = TestServer();
    return server.isEmpty() ? FilePath() : server + QLatin1Char(':') + FilePath();
}

std::unique_ptr<TDM1> TestProgramFolder::OpenModule() const {
    auto dm = std::make_unique<TDM1>(Path());
    if (!dm->OpenDatabase())
        qFatal("test database not opened: %s", qPrintable(dm->PeekLastError()));
    return dm;
}
