/*
 * Deletes the program's leftover printout and export files from a folder, pattern by pattern in
 * name order, with MayDelete filtering each candidate and a fixed cap on attempts per pattern.
 */
#include "app/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool MayDelete(const QFileInfo& file) {
    return file.isFile() && !file.isSymLink() && !file.isHidden() &&
           !file.fileName().startsWith(QLatin1Char('.')) && file.permission(QFile::WriteOwner);
}

} // namespace

int CleanTempFiles(const QString& folder) {
    const QDir dir(folder);
    int deleted = 0;
    for (const QString& pattern :
         {QStringLiteral("pdf_*.pdf"), QStringLiteral("xls_*.xls"), QStringLiteral("xls_*.xlsx")}) {
        const QFileInfoList files =
            dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        int attempts = 0;
        for (const QFileInfo& file : files) {
            // Only candidates use up attempts, and a failed removal counts too: with twelve
            // candidates, the first ten by name are tried and the other two wait for a later run.
            if (attempts == TempDeletionsPerPattern) break;
            if (!MayDelete(file)) continue;
            ++attempts;
            if (QFile::remove(file.absoluteFilePath())) ++deleted;
        }
    }
    return deleted;
}
