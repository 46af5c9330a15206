#pragma once

#include <QString>

// Where the program keeps its files: the shipped texts and code files of the reduced systems
// (AppDir), and l8ini.txt with the database it names, the server's user and password when it
// names a server, and the temporary reports (DataDir).
//
// A program folder with l8ini.txt beside the executable (the build folder, a portable copy)
// holds everything, as it always has. An installed program has no l8ini.txt beside it: it
// reads its shipped data from ../share/sortavo and keeps l8ini.txt, ibdb/ and tmp/ in the
// user's data folder, which the first start fills.
class ProgramPaths {
public:
    // With a folder: that folder is the program folder and holds everything; l8ini.txt is
    // read there or created. Without: the executable's folder decides, as described above.
    explicit ProgramPaths(const QString& appDir = QString());
    // The decision itself, for an executable in `programDir` and the user's data folder
    // `userDataDir`.
    ProgramPaths(const QString& programDir, const QString& userDataDir);

    // The user's data folder of an installed program (~/.local/share/sortavo), the same for
    // the program and the command line.
    static QString UserDataDir();
    // The database named by a new l8ini.txt, relative to the folder of l8ini.txt.
    static QString DefaultDatabase();

    // In the user's data folder, the database of a new l8ini.txt is created from the schema
    // when it is missing (an existing file is never touched). False, with `error`, when it
    // cannot be created. Elsewhere nothing happens: a missing database is reported at start.
    bool CreateMissingDatabase(QString& error);

    QString NewPdfTempPath();
    QString NewXlsTempPath();
    QString NewXlsxTempPath(); // "xls_<date-time>.xlsx"
    QString TempFilePath(const QString& name) const;
    QString ReducedTextPath(bool senal, const QString& name) const;
    QString ReducedCodePath(bool senal, const QString& name) const;
    QString TextsDir() const;

    // SERVERPATH as the user sees it: the server (host, or host/port; empty for a file of this
    // PC) and the database's path on it; and back.
    static void SplitDatabasePath(const QString& databasePath, QString& server, QString& path);
    static QString JoinDatabasePath(const QString& server, const QString& path);
    // Writes SERVERPATH, USER and PASSWORD into l8ini.txt (an empty user or password drops its
    // line; a path inside DataDir is written relative to it), keeping the other lines; the file
    // becomes readable and writable by its owner only once it holds a password. The values of this
    // object follow; the connection uses them from the next start. False with the reason in
    // `error`, the file as it was.
    bool SaveDatabaseSettings(const QString& databasePath, const QString& user,
                              const QString& password, QString& error);

    // The workstation id of this PC for a database on a server (see
    // DatabaseConnection::IsWorkstationTable): POSTAZIONE= of l8ini.txt, written there the first
    // time a random one is needed. Empty when l8ini.txt cannot take it.
    QString ServerWorkstationId();

    QString AppDir;             // shipped data (testi/, risorse/); always ends with a separator
    QString DataDir;            // l8ini.txt, ibdb/, tmp/; always ends with a separator
    bool InUserDataDir = false; // DataDir is the user's data folder of an installed program
    QString DatabasePath;       // SERVERPATH of l8ini.txt; a relative path is read from DataDir
    QString ServerUser;         // USER= of l8ini.txt
    QString ServerPassword;     // PASSWORD= of l8ini.txt
    QString WorkstationId;      // POSTAZIONE= of l8ini.txt when valid; see ServerWorkstationId

private:
    void ReadStartFile();
    // A SERVERPATH value as the connection uses it: a relative path is read from DataDir.
    QString ResolvedDatabasePath(const QString& value) const;
    QString NewTempPath(const QString& prefix, const QString& extension);

    QString m_lastTempName;
};
