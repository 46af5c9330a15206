#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class TDM1;

// A program folder of its own for one test: l8ini.txt naming a fresh database made from the
// schema (made once per test process, then copied), and the tmp and texts folders. When
// SORTAVO_TEST_SERVER names a server (host/port, as scripts/test starts one) the database is
// reached through it, with ISC_USER and ISC_PASSWORD written as USER= and PASSWORD=.
class TestProgramFolder final {
public:
    TestProgramFolder();
    QString Path() const;         // ends with '/'
    QString FilePath() const;     // <Path>ibdb/d3lotto.gdb
    QString DatabasePath() const; // FilePath(), or server:FilePath() through a test server
    // A general data module on this folder with its database open.
    std::unique_ptr<TDM1> OpenModule() const;

private:
    QTemporaryDir m_dir;
};

// The schema-only database this process copies for each test.
QString TemplateDatabasePath();
// The test server (host/port) named by SORTAVO_TEST_SERVER; empty when there is none.
QString TestServer();
