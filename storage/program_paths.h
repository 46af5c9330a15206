#pragma once

#include <QString>

// Where the program keeps its files: the program folder, the database named by l8ini.txt (with
// the server's user and password when it names a server), the temporary reports, the shipped
// texts and the code files of the reduced systems.
class ProgramPaths {
public:
    // Reads (or creates) l8ini.txt in `appDir`; the default is the executable's folder.
    explicit ProgramPaths(const QString& appDir = QString());

    QString NewPdfTempPath();
    QString NewXlsTempPath();
    QString TempFilePath(const QString& name) const;
    QString ReducedTextPath(bool senal, const QString& name) const;
    QString ReducedCodePath(bool senal, const QString& name) const;
    QString TextsDir() const;

    // SERVERPATH as the user sees it: the server (host, or host/port; empty for a file of this
    // PC) and the database's path on it; and back.
    static void SplitDatabasePath(const QString& databasePath, QString& server, QString& path);
    static QString JoinDatabasePath(const QString& server, const QString& path);
    // Writes SERVERPATH, USER and PASSWORD into l8ini.txt (an empty user or password drops its
    // line), keeping the other lines; the file becomes readable and writable by its owner only
    // once it holds a password. The values of this object follow; the connection uses them
    // from the next start. False with the reason in `error`, the file as it was.
    bool SaveDatabaseSettings(const QString& databasePath, const QString& user,
                              const QString& password, QString& error);

    QString AppDir;         // always ends with a separator
    QString DatabasePath;   // SERVERPATH of l8ini.txt
    QString ServerUser;     // USER= of l8ini.txt
    QString ServerPassword; // PASSWORD= of l8ini.txt

private:
    QString NewTempPath(const QString& prefix, const QString& extension);

    QString m_lastTempName;
};
