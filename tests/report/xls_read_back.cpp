/*
 * Reads a spreadsheet back into a ReadBack so tests can compare what was written with what an
 * independent reader sees. ReadSpreadsheet picks the reader by extension. .xls files go through
 * libfreexl in this process. .xlsx files go through a python3 helper script using openpyxl, whose
 * JSON output is parsed here. Both readers report cell kinds as libfreexl's FREEXL_CELL_* codes,
 * so checks on kinds are written once for both formats. Most checks record a message in failure
 * and carry on, and ok is decided only at the end, from whether any message was recorded.
 */
#include "tests/report/xls_read_back.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <freexl.h>

ReadBack ReadXls(const QString& path) {
    ReadBack back;
    const void* handle = nullptr;
    // The path is passed in the local 8-bit encoding; if opening fails, the function returns at
    // once with the error code in the message.
    int rc = freexl_open(path.toLocal8Bit().constData(), &handle);
    if (rc != FREEXL_OK) {
        back.failure = QStringLiteral("freexl_open: %1").arg(rc);
        return back;
    }
    unsigned int info = 0;
    freexl_get_info(handle, FREEXL_BIFF_VERSION, &info);
    // Only a BIFF8 workbook with a single sheet passes. A mismatch is recorded but the dimensions
    // are still read, and the row loop below then reads nothing because failure is already set.
    if (info != FREEXL_BIFF_VER_8) back.failure = QStringLiteral("BIFF version %1").arg(info);
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info);
    if (info != 1) back.failure = QStringLiteral("sheets: %1").arg(info);
    rc = freexl_select_active_worksheet(handle, 0);
    // The dimensions are read only if the first sheet could be selected, and either error code
    // ends up in the message.
    if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle, &back.rows, &back.columns);
    if (rc != FREEXL_OK) back.failure = QStringLiteral("worksheet: %1").arg(rc);
    // Rows stop at the first failure. A row whose cell read failed is still appended, holding the
    // cells read before it.
    for (unsigned int r = 0; r < back.rows && back.failure.isEmpty(); ++r) {
        QStringList line;
        QList<int> kinds;
        for (unsigned short c = 0; c < back.columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                back.failure = QStringLiteral("cell %1,%2").arg(r).arg(c);
                break;
            }
            // The raw libfreexl type is recorded before the value is turned into text, so kind and
            // text stay aligned cell by cell.
            kinds << cell.type;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                line << QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                // With 17 significant digits every double reads back distinctly, so 0.1 comes back
                // as "0.10000000000000001" rather than "0.1".
                line << QString::number(cell.value.double_value, 'g', 17);
                break;
            // Plain and shared strings, and the dates, date-times and times that libfreexl hands
            // over as text, are all taken as UTF-8.
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                line << QString::fromUtf8(cell.value.text_value);
                break;
            default:
                // A null cell, and any kind not listed above, reads as an empty string.
                line << QString();
            }
        }
        back.text << line;
        back.kind << kinds;
    }
    freexl_close(handle);
    // The handle is closed on every path that opened the file; ok is true only when no step
    // recorded a message.
    back.ok = back.failure.isEmpty();
    return back;
}

ReadBack ReadXlsx(const QString& path) {
    ReadBack back;
    QProcess reader;
    // SORTAVO_PYTHON3 and SORTAVO_READ_XLSX are compile-time string macros naming the interpreter
    // and the helper script; the spreadsheet path is the script's only argument.
    reader.start(QStringLiteral(SORTAVO_PYTHON3), {QStringLiteral(SORTAVO_READ_XLSX), path});
    // The helper gets 120000 ms. A timeout, a crash or a non-zero exit fails the read with Qt's
    // error string followed by whatever the script wrote to stderr.
    if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        back.failure = QStringLiteral("openpyxl: ") + reader.errorString() + QLatin1Char(' ') +
                       QString::fromUtf8(reader.readAllStandardError());
        return back;
    }
    QJsonParseError error;
    const QJsonObject sheet =
        QJsonDocument::fromJson(reader.readAllStandardOutput(), &error).object();
    if (error.error != QJsonParseError::NoError) {
        back.failure = QStringLiteral("openpyxl output: ") + error.errorString();
        return back;
    }
    // The one sheet is expected to be named "Foglio1". A different name is recorded, but the rest
    // is still read.
    if (sheet[QStringLiteral("sheet")].toString() != QStringLiteral("Foglio1"))
        back.failure = QStringLiteral("sheet name: ") + sheet[QStringLiteral("sheet")].toString();
    back.rows = unsigned(sheet[QStringLiteral("rows")].toInt());
    back.columns = quint16(sheet[QStringLiteral("columns")].toInt());
    // "text" maps to FREEXL_CELL_SST_TEXT, the kind libfreexl gives written strings, so both
    // readers agree. Any kind missing from this table becomes -1 in the loop below.
    static const QHash<QString, int> kinds = {{QStringLiteral("null"), FREEXL_CELL_NULL},
                                              {QStringLiteral("int"), FREEXL_CELL_INT},
                                              {QStringLiteral("double"), FREEXL_CELL_DOUBLE},
                                              {QStringLiteral("text"), FREEXL_CELL_SST_TEXT},
                                              {QStringLiteral("date"), FREEXL_CELL_DATE},
                                              {QStringLiteral("datetime"), FREEXL_CELL_DATETIME}};
    // Rows and cells follow the helper's JSON order. The rows and columns counts are copied from
    // the helper's own fields and are not checked against the cells array.
    for (const QJsonValue& rowValue : sheet[QStringLiteral("cells")].toArray()) {
        QStringList line, formats;
        QList<int> lineKinds;
        QList<bool> lineBold;
        for (const QJsonValue& cellValue : rowValue.toArray()) {
            const QJsonObject cell = cellValue.toObject();
            line << cell[QStringLiteral("text")].toString();
            lineKinds << kinds.value(cell[QStringLiteral("kind")].toString(), -1);
            lineBold << cell[QStringLiteral("bold")].toBool();
            formats << cell[QStringLiteral("format")].toString();
        }
        back.text << line;
        back.kind << lineKinds;
        back.bold << lineBold;
        back.format << formats;
    }
    // Merges, widths and the freeze cell exist only in .xlsx output; ReadXls leaves them empty.
    for (const QJsonValue& merge : sheet[QStringLiteral("merges")].toArray())
        back.merges << merge.toString();
    for (const QJsonValue& width : sheet[QStringLiteral("widths")].toArray())
        back.widths << width.toDouble();
    back.freeze = sheet[QStringLiteral("freeze")].toString();
    back.ok = back.failure.isEmpty();
    return back;
}

ReadBack ReadSpreadsheet(const QString& path) {
    // The extension test ignores case, so ".XLSX" also goes to openpyxl; any other name, with or
    // without an extension, is read as .xls.
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? ReadXlsx(path)
                                                                       : ReadXls(path);
}
