#pragma once

#include <QString>

#include <memory>

class TDM1;
class QTextStream;

// What every command of sortavo-cli gets: the program folder (empty: the executable's folder
// or, for an installed program, the user's data folder decides), the database named by --db
// (or by l8ini.txt) and the two output streams.
class CliContext final {
public:
    CliContext(const QString& programDir, const QString& databaseOverride, QTextStream& output,
               QTextStream& errors);
    ~CliContext();

    // Opens the database on first use, with the user's estimate settings as the program reads
    // them; null (with the message written) when it cannot.
    TDM1* Database();
    // Commits what the command left pending and closes the database; false (with the message
    // written) when the database refused the commit.
    bool Close();
    QTextStream& out;
    QTextStream& err;
    const QString appDir;

private:
    QString m_databaseOverride;
    std::unique_ptr<TDM1> m_dm;
    bool m_opened = false;
};
