/*
 * Turns a grid snapshot into the bytes of an .xlsx file. XlsxWorkbookFile wraps the snapshot in a
 * GridSheet and checks it against the worksheet limits. It then gets the lazily loaded library
 * through Xlsx() and has it build a workbook in a temporary folder. WriteSheet fills the workbook,
 * and it must run between newWorkbook and closeWorkbook. The closed file is read back whole. The
 * only shared state is the library's function table, built once and then only read.
 */
#include "report/xlsx_writer.h"

#include "report/grid_sheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <dlfcn.h>

namespace {

// libxlsxwriter zips its files with the system's minizip, whose functions (zipOpen, zipClose,
// ...) QuaZip also exports, with other arguments: linked into the program, the library would
// call QuaZip's and crash. Loaded on first use with its own minizip bound before anything the
// program loaded, and kept out of the program's symbols, each library calls its own.
struct XlsxLibrary {
    // True only when the library opened and every symbol resolved; otherwise `failure` holds
    // dlerror's text or the name of the first symbol not found.
    bool loaded = false;
    QString failure;
    decltype(&workbook_new_opt) newWorkbook = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&workbook_close) closeWorkbook = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&format_set_align) setAlign = nullptr;
    decltype(&format_set_num_format) setNumFormat = nullptr;
    decltype(&worksheet_set_column_pixels) setColumnPixels = nullptr;
    decltype(&worksheet_merge_range) mergeRange = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&worksheet_freeze_panes) freezePanes = nullptr;

    XlsxLibrary() {
        // The handle is never closed, so the resolved pointers stay valid for the rest of the
        // program.
        void* handle = dlopen(SORTAVO_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!handle) {
            failure = QString::fromLocal8Bit(dlerror());
            return;
        }
        // The && chain stops at the first missing symbol, so `failure` names that one and the
        // pointers after it stay null.
        loaded = Resolve(handle, newWorkbook, "workbook_new_opt") &&
                 Resolve(handle, addWorksheet, "workbook_add_worksheet") &&
                 Resolve(handle, addFormat, "workbook_add_format") &&
                 Resolve(handle, closeWorkbook, "workbook_close") &&
                 Resolve(handle, setBold, "format_set_bold") &&
                 Resolve(handle, setAlign, "format_set_align") &&
                 Resolve(handle, setNumFormat, "format_set_num_format") &&
                 Resolve(handle, setColumnPixels, "worksheet_set_column_pixels") &&
                 Resolve(handle, mergeRange, "worksheet_merge_range") &&
                 Resolve(handle, writeString, "worksheet_write_string") &&
                 Resolve(handle, writeNumber, "worksheet_write_number") &&
                 Resolve(handle, freezePanes, "worksheet_freeze_panes");
    }

    template <typename Function> bool Resolve(void* handle, Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        if (!function) failure = QString::fromLatin1(name);
        return function != nullptr;
    }
};

const XlsxLibrary& Xlsx() {
    // Built on the first call only (thread-safe static initialisation); a failed load is kept and
    // never retried.
    static const XlsxLibrary library;
    return library;
}

constexpr int MaxRows = LXW_ROW_MAX;
constexpr int MaxColumns = LXW_COL_MAX;
constexpr int MaxTextLength = 32767; // characters in one cell

// Cuts to 32767 UTF-16 units. If the cut falls inside a surrogate pair, the lone high surrogate is
// dropped so the UTF-8 stays valid: for 40000 units with a pair starting at index 32766, 32766
// units remain.
QByteArray CellText(const QString& text) {
    QString cut = text.left(MaxTextLength);
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    return cut.toUtf8();
}

// Writes the worksheet; the first error of the library, or LXW_NO_ERROR.
lxw_error WriteSheet(const XlsxLibrary& lib, lxw_workbook* book, const GridSheet& sheet) {
    lxw_worksheet* ws = lib.addWorksheet(book, "Foglio1");
    lxw_format* caption = lib.addFormat(book);
    lxw_format* date = lib.addFormat(book);
    lxw_format* dateTime = lib.addFormat(book);
    // Nothing has been written yet, so a null worksheet or format ends the sheet with a malloc
    // error.
    if (!ws || !caption || !date || !dateTime) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    lib.setBold(caption);
    lib.setAlign(caption, LXW_ALIGN_CENTER);
    lib.setNumFormat(date, "dd/mm/yyyy");
    lib.setNumFormat(dateTime, "dd/mm/yyyy hh:mm:ss");

    lxw_error error = LXW_NO_ERROR;
    // Keeps only the first failure; later calls still run, so one bad cell does not stop the
    // columns or captions.
    auto check = [&error](lxw_error result) {
        if (error == LXW_NO_ERROR) error = result;
    };
    for (int c = 0; c < sheet.ColumnCount(); ++c)
        check(lib.setColumnPixels(ws, lxw_col_t(c), lxw_col_t(c),
                                  uint32_t(std::max(sheet.Column(c).width, 0)), nullptr));
    lxw_row_t row = 0;
    // The band row exists only when there are bands; then the column captions move down to row 1.
    if (!sheet.Bands().isEmpty()) {
        for (const SheetBand& band : sheet.Bands()) {
            const QByteArray text = CellText(band.caption);
            // Merging needs at least two columns, so a one-column band is written as a plain bold
            // cell.
            if (band.lastColumn > band.firstColumn)
                check(lib.mergeRange(ws, row, lxw_col_t(band.firstColumn), row,
                                     lxw_col_t(band.lastColumn), text.constData(), caption));
            else
                check(lib.writeString(ws, row, lxw_col_t(band.firstColumn), text.constData(),
                                      caption));
        }
        ++row;
    }
    // Empty captions leave their cell blank, but the caption row is still counted.
    for (int c = 0; c < sheet.ColumnCount(); ++c)
        if (!sheet.Column(c).caption.isEmpty())
            check(lib.writeString(ws, row, lxw_col_t(c),
                                  CellText(sheet.Column(c).caption).constData(), caption));
    ++row;
    // Freezes every header row: row is 2 with bands, 1 without. Its result is not checked.
    lib.freezePanes(ws, row, 0);

    // `row` runs ahead of `r` by the header rows. After a failure the current row finishes and the
    // loop stops.
    for (int r = 0; r < sheet.RowCount() && error == LXW_NO_ERROR; ++r, ++row) {
        for (int c = 0; c < sheet.ColumnCount(); ++c) {
            const SheetValue value = sheet.Value(r, c);
            switch (value.kind) {
            case SheetValue::Empty:
                break;
            case SheetValue::Number:
                check(lib.writeNumber(ws, row, lxw_col_t(c), value.number, nullptr));
                break;
            case SheetValue::Date:
                // The value goes in as a number; only the format, with or without time, makes it
                // show as a date.
                check(lib.writeNumber(ws, row, lxw_col_t(c), value.number,
                                      value.withTime ? dateTime : date));
                break;
            case SheetValue::Text:
                check(lib.writeString(ws, row, lxw_col_t(c), CellText(value.text).constData(),
                                      nullptr));
                break;
            }
        }
    }
    return error;
}

} // namespace

QByteArray XlsxWorkbookFile(const GridSnapshot& grid, QString& errorText) {
    const GridSheet sheet(grid);
    // Header rows count against the row limit, so the message gives the data rows left: with 2
    // header rows, 1048574.
    if (sheet.ColumnCount() > MaxColumns || sheet.RowCount() + sheet.HeaderRows() > MaxRows) {
        errorText = QStringLiteral("La griglia è troppo grande per un file XLSX (al massimo "
                                   "%1 righe e %2 colonne).")
                        .arg(MaxRows - sheet.HeaderRows())
                        .arg(MaxColumns);
        return {};
    }
    const XlsxLibrary& lib = Xlsx();
    if (!lib.loaded) {
        errorText = QStringLiteral("Impossibile usare la libreria dei file XLSX (%1): %2")
                        .arg(QStringLiteral(SORTAVO_XLSXWRITER_SONAME), lib.failure);
        return {};
    }
    // The library writes to a file of its own, and its parts to temporary files beside it.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        errorText = QStringLiteral("Impossibile creare una cartella temporanea per il file "
                                   "XLSX: ") +
                    folder.errorString();
        return {};
    }
    const QByteArray folderName = QFile::encodeName(folder.path());
    const QString path = folder.filePath(QStringLiteral("griglia.xlsx"));
    lxw_workbook_options options = {};
    // `folderName` outlives the workbook, which is closed before this function returns.
    options.tmpdir = const_cast<char*>(folderName.constData());
    lxw_workbook* book = lib.newWorkbook(QFile::encodeName(path).constData(), &options);
    // closeWorkbook writes the file and frees the workbook even after a write error; its own error
    // is kept only when writing had none.
    lxw_error error = book ? WriteSheet(lib, book, sheet) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (book) {
        const lxw_error closed = lib.closeWorkbook(book);
        if (error == LXW_NO_ERROR) error = closed;
    }
    QFile file(path);
    QByteArray bytes;
    // An empty or unreadable file also counts as failure, even with no library error; the message
    // then shows error 0.
    if (error == LXW_NO_ERROR && file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (bytes.isEmpty()) {
        errorText = QStringLiteral("Impossibile preparare il file XLSX nella cartella "
                                   "temporanea %1 (errore %2).")
                        .arg(QDir::toNativeSeparators(folder.path()))
                        .arg(int(error));
        return {};
    }
    return bytes;
}
