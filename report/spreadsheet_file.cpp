/*
 * Picks one of the two spreadsheet formats from a file name, and writes a grid through the XLS or
 * XLSX builder. The target file is replaced only once every byte has been written.
 */
#include "report/spreadsheet_file.h"

#include "common/helpers.h"
#include "report/xls_writer.h"
#include "report/xlsx_writer.h"

#include <QDir>
#include <QSaveFile>

namespace {

QString Extension(SpreadsheetFormat format) {
    return format == SpreadsheetFormat::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
}

} // namespace

SpreadsheetFormat SpreadsheetFormatOf(const QString& path, SpreadsheetFormat fallback) {
    for (SpreadsheetFormat format : {SpreadsheetFormat::Xlsx, SpreadsheetFormat::Xls})
        if (path.endsWith(Extension(format), Qt::CaseInsensitive)) return format;
    return fallback;
}

QString WithSpreadsheetExtension(const QString& path, SpreadsheetFormat format) {
    // Only a dot after the last slash or backslash starts an extension. "a/b.txt" becomes
    // "a/b.xlsx", while "C:\x.d\report" has no extension and becomes "C:\x.d\report.xls".
    const int nameStart =
        int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')))) + 1;
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + Extension(format);
}

bool WriteSpreadsheetFile(const GridSnapshot& grid, const QString& path, SpreadsheetFormat format,
                          QString& errorText) {
    const QByteArray bytes = format == SpreadsheetFormat::Xlsx ? XlsxWorkbookFile(grid, errorText)
                                                               : XlsWorkbookFile(grid, errorText);
    // An empty result means the builder refused the grid and has already filled errorText.
    if (bytes.isEmpty()) return false;
    QSaveFile file(path);
    // Until commit succeeds, QSaveFile writes to a separate file, so a failed write leaves any
    // existing file at path untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        errorText = QStringLiteral("Impossibile scrivere il file ") +
                    QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                    FileWriteErrorText(file.errorString());
        return false;
    }
    return true;
}
