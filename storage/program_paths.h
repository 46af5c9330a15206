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

    QString AppDir;         // always ends with a separator
    QString DatabasePath;   // SERVERPATH of l8ini.txt
    QString ServerUser;     // USER= of l8ini.txt
    QString ServerPassword; // PASSWORD= of l8ini.txt

private:
    QString NewTempPath(const QString& prefix, const QString& extension);

    QString m_lastTempName;
};
