/*
 * Tests that grids written as .xlsx or .xls by WriteSpreadsheetFile read back with the values,
 * headers and look the grid implies. Builder functions make sample grids: plain, banded with a
 * hidden column, dated, decimal and empty. Expected and SameCell turn each grid value into the
 * reader kind and text to compare against. The slots read files back with the xls_read_back
 * helpers (ReadSpreadsheet, ReadXlsx, ReadXls), writing into one temporary directory. They also
 * check formatting, use alongside QuaZip, a large .xls, failure messages, and how a file name
 * picks the format and extension.
 */
#include "report/spreadsheet_file.h"
#include "tests/report/xls_read_back.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <freexl.h>
#include <quazip.h>

#include <cmath>

// These declarations let QTest::addColumn and QFETCH carry grids and formats as data-driven test
// values.
Q_DECLARE_METATYPE(GridSnapshot)
Q_DECLARE_METATYPE(SpreadsheetFormat)

namespace {

// Builds a GridColumn with every field the tests read; width is in grid pixels and defaults to 60.
GridColumn Column(const QString& field, const QString& caption, int band, ColumnKind kind,
                  int width = 60, bool visible = true) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.band = band;
    column.kind = kind;
    column.width = width;
    column.visible = visible;
    return column;
}

// The grid kinds the windows export. A text longer than a cell holds is cut to fit.
GridSnapshot PlainGrid(int longText = 40000) {
    GridSnapshot grid;
    grid.columns = {
        Column(QStringLiteral("RIGA"), QStringLiteral("Comb.N."), 0, ColumnKind::Integer, 45),
        Column(QStringLiteral("N1"), QStringLiteral("N1"), 0, ColumnKind::Integer, 30),
        Column(QStringLiteral("NOTE"), QStringLiteral("Nota è"), 0, ColumnKind::Text, 200)};
    // "5" sits in an Integer column, so it is expected back as a number. "=1+1" sits in a Text
    // column and must stay text, not become a formula. The default 40000 characters is past the
    // 32767 a cell keeps, so Expected cuts it.
    grid.rows = {{1, QStringLiteral("5"), QStringLiteral("€ ß ž")},
                 {2, 90, QStringLiteral("=1+1")},
                 {-3, QVariant(), QString(longText, QLatin1Char('x'))}};
    return grid;
}

GridSnapshot BandedGridOfWheels() {
    GridSnapshot grid;
    // Band 0's caption is blank once trimmed, so it gets no band cell; " BARI " is expected
    // trimmed to "BARI".
    grid.bandCaptions = {QStringLiteral(" "), QStringLiteral(" BARI "), QStringLiteral("ROMA"),
                         QStringLiteral("NAZIONALE")};
    grid.columns = {
        Column(QStringLiteral("POS"), QStringLiteral("Pos."), 0, ColumnKind::Integer, 40),
        Column(QStringLiteral("BN"), QStringLiteral("N."), 1, ColumnKind::Integer, 30),
        Column(QStringLiteral("HID"), QStringLiteral("Nascosta"), 1, ColumnKind::Integer, 30,
               false),
        Column(QStringLiteral("BR"), QStringLiteral("Rit."), 1, ColumnKind::Integer, 50),
        Column(QStringLiteral("RN"), QStringLiteral("N."), 2, ColumnKind::Integer, 30),
        Column(QStringLiteral("RR"), QStringLiteral("Rit."), 2, ColumnKind::Integer, 50),
        Column(QStringLiteral("NN"), QStringLiteral("N."), 3, ColumnKind::Integer, 30)};
    // The hidden HID column holds 999 in each row and must never appear. 1000000000 checks a large
    // whole number, and the null in RR checks an empty cell.
    grid.rows = {{1, 17, 999, 152, 4, 88, 90}, {2, 1000000000, 999, 0, 90, QVariant(), 1}};
    return grid;
}

GridSnapshot GridWithDates() {
    GridSnapshot grid;
    grid.columns = {
        Column(QStringLiteral("CONC"), QStringLiteral("Conc."), 0, ColumnKind::Integer, 40),
        Column(QStringLiteral("DATA"), QStringLiteral("Data Estr."), 0, ColumnKind::Date, 80)};
    // 1900-03-01 is the first date Expected still treats as a date; anything earlier is expected
    // as dd/MM/yyyy text.
    grid.rows = {{1, QDate(2024, 3, 15)},
                 {2, QDate(1946, 1, 2)},
                 {3, QDate(2000, 2, 29)},
                 {4, QDate(1900, 3, 1)},
                 // Before the spreadsheets' calendar: kept as the grid shows it.
                 {5, QDate(1871, 1, 7)},
                 {6, QDateTime(QDate(2024, 3, 15), QTime(10, 30))},
                 {7, QVariant()}};
    return grid;
}

GridSnapshot GridWithDecimals() {
    GridSnapshot grid;
    grid.columns = {Column(QStringLiteral("N"), QStringLiteral("Num"), 0, ColumnKind::Integer, 30),
                    Column(QStringLiteral("FR"), QStringLiteral("Fr."), 0, ColumnKind::Real, 70)};
    // NaN is expected as an empty cell, and " 4.5 " is text that parses as 4.5 once trimmed, so it
    // is expected as a number.
    grid.rows = {{1, 12.857}, {2, 1.0 / 3},      {3, 0.0},    {4, -3.25},
                 {5, 1e300},  {6, std::nan("")}, {7, 2.5e-7}, {8, QStringLiteral(" 4.5 ")}};
    return grid;
}

GridSnapshot EmptyGrid() {
    // Keeps the banded columns but drops the rows, so only the band row and the caption row are
    // written.
    GridSnapshot grid = BandedGridOfWheels();
    grid.rows.clear();
    return grid;
}

// A grid value as the reader gives it back: kind and text.
struct Cell {
    // One of the FREEXL_CELL_* kinds.
    int kind;
    QString text;
};

// A null value maps to an empty cell. Int maps to INT, Double to DOUBLE with 17 significant
// digits, and a non-finite double to an empty cell. A date maps to DATE in ISO form unless it is
// before 1900-03-01; then it maps to text, so 1871-01-07 becomes "07/01/1871". A date-time maps to
// DATETIME.
Cell Expected(const QVariant& value, ColumnKind kind) {
    if (!value.isValid() || value.isNull()) return {FREEXL_CELL_NULL, QString()};
    switch (value.typeId()) {
    case QMetaType::Int:
        return {FREEXL_CELL_INT, value.toString()};
    case QMetaType::Double:
        if (!std::isfinite(value.toDouble())) return {FREEXL_CELL_NULL, QString()};
        return {FREEXL_CELL_DOUBLE, QString::number(value.toDouble(), 'g', 17)};
    case QMetaType::QDate:
        if (value.toDate() < QDate(1900, 3, 1))
            return {FREEXL_CELL_SST_TEXT, value.toDate().toString(QStringLiteral("dd/MM/yyyy"))};
        return {FREEXL_CELL_DATE, value.toDate().toString(Qt::ISODate)};
    case QMetaType::QDateTime:
        return {FREEXL_CELL_DATETIME,
                value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
    default:
        break;
    }
    // Other values, mostly strings, count as numbers only in a numeric column and only if they
    // parse once trimmed: "5" in an Integer column gives {DOUBLE, "5"}. Anything else is text, cut
    // to 32767 characters.
    bool number = false;
    const double v = value.toString().trimmed().toDouble(&number);
    if (IsNumericKind(kind) && number) return {FREEXL_CELL_DOUBLE, QString::number(v, 'g', 17)};
    return {FREEXL_CELL_SST_TEXT, value.toString().left(32767)};
}

bool IsNumber(int kind) {
    return kind == FREEXL_CELL_INT || kind == FREEXL_CELL_DOUBLE;
}

// Numbers compare as numbers (a whole number may come back as either kind; .xlsx keeps 16
// significant digits), everything else by kind and text.
bool SameCell(const Cell& expected, int kind, const QString& text) {
    // The tolerance is relative: wanting 1/3 allows a difference of about 3.3e-16, while wanting 0
    // needs an exact 0. The returned kind may be INT or DOUBLE.
    if (IsNumber(expected.kind)) {
        const double want = expected.text.toDouble();
        return IsNumber(kind) && std::abs(text.toDouble() - want) <= 1e-15 * std::abs(want);
    }
    return kind == expected.kind && text == expected.text;
}

} // namespace

class TestSpreadsheetFiles final : public QObject {
    Q_OBJECT

private slots:
    void everyGridKindReadsBackEqual_data();
    void everyGridKindReadsBackEqual();
    void xlsxShowsCaptionsInBoldBandsMergedAndColumnsAsWide();
    void xlsxAndZippedArchivesWorkInOneProgram();
    void largeXlsSpansContinuedStringsAndManyFatSectors();
    void tooLargeGridOrUnwritablePathFailsWithMessage_data();
    void tooLargeGridOrUnwritablePathFailsWithMessage();
    void formatAndExtensionOfAFileName();

private:
    // One temporary directory shared by every slot; files are named per test or data tag.
    QTemporaryDir m_dir;
};

void TestSpreadsheetFiles::everyGridKindReadsBackEqual_data() {
    QTest::addColumn<SpreadsheetFormat>("format");
    QTest::addColumn<GridSnapshot>("grid");
    // Each grid is written once per format; the data tag names the file, so tags must be distinct.
    const QList<std::pair<const char*, GridSnapshot>> grids = {{"plain", PlainGrid()},
                                                               {"bands", BandedGridOfWheels()},
                                                               {"dates", GridWithDates()},
                                                               {"decimals", GridWithDecimals()},
                                                               {"empty", EmptyGrid()}};
    for (const auto& [name, grid] : grids)
        QTest::addRow("xlsx %s", name) << SpreadsheetFormat::Xlsx << grid;
    // libfreexl reads no text that spans more than two records of an .xls string table
    // (LibreOffice and xlrd read the 32767 characters the writer keeps).
    QTest::addRow("xls plain") << SpreadsheetFormat::Xls << PlainGrid(9000);
    // mid(1) skips the 40000-character plain grid for .xls, since the 9000-character row above
    // replaces it.
    for (const auto& [name, grid] : grids.mid(1))
        QTest::addRow("xls %s", name) << SpreadsheetFormat::Xls << grid;
}

void TestSpreadsheetFiles::everyGridKindReadsBackEqual() {
    QFETCH(SpreadsheetFormat, format);
    QFETCH(GridSnapshot, grid);
    // The data tag, for example "xls bands", becomes the file name with the format's extension
    // added.
    const QString path = m_dir.filePath(
        WithSpreadsheetExtension(QString::fromLatin1(QTest::currentDataTag()), format));
    QString error;
    QVERIFY2(WriteSpreadsheetFile(grid, path, format, error), qPrintable(error));
    const ReadBack back = ReadSpreadsheet(path);
    QVERIFY2(back.ok, qPrintable(back.failure));

    // The expected sheet, from the grid: a band row when a band has a caption (over the first
    // column of its run), the captions, the values.
    QList<GridColumn> shown;
    QList<int> source;
    // source maps each shown column back to its index in a grid row, since hidden columns are left
    // out of the sheet. The comma operator appends to both lists.
    for (int i = 0; i < grid.columns.size(); ++i)
        if (grid.columns[i].visible) shown << grid.columns[i], source << i;
    QList<QStringList> header;
    QStringList bands;
    for (int c = 0; c < shown.size(); ++c) {
        // A caption goes only on the first column of a run of one band. For the banded grid, shown
        // bands 0,1,1,2,2,3 give "", "BARI", "", "ROMA", "", "NAZIONALE".
        const bool first = c == 0 || shown[c - 1].band != shown[c].band;
        bands << (first ? grid.bandCaptions.value(shown[c].band).trimmed() : QString());
    }
    // The band row is expected only if some band caption is non-blank. A grid without bandCaptions
    // gets empty strings from value(), so it starts with the captions.
    if (!bands.join(QString()).isEmpty()) header << bands;
    QStringList captions;
    for (const GridColumn& column : std::as_const(shown))
        captions << column.caption;
    header << captions;

    QCOMPARE(int(back.columns), int(shown.size()));
    QCOMPARE(int(back.rows), int(header.size() + grid.rows.size()));
    // Header cells with text must come back as string-table text, and blank ones as empty cells.
    for (int r = 0; r < header.size(); ++r) {
        QCOMPARE(back.text[r], header[r]);
        for (int c = 0; c < shown.size(); ++c)
            QCOMPARE(back.kind[r][c],
                     header[r][c].isEmpty() ? FREEXL_CELL_NULL : FREEXL_CELL_SST_TEXT);
    }
    for (int r = 0; r < grid.rows.size(); ++r) {
        for (int c = 0; c < shown.size(); ++c) {
            // value() gives an invalid QVariant past a short row's end, which Expected turns into
            // an empty cell.
            const Cell expected = Expected(grid.rows[r].value(source[c]), shown[c].kind);
            const int row = int(header.size()) + r;
            QVERIFY2(SameCell(expected, back.kind[row][c], back.text[row][c]),
                     qPrintable(QStringLiteral("row %1 column %2: %3 (%4), expected %5 (%6)")
                                    .arg(r)
                                    .arg(c)
                                    .arg(back.text[row][c].left(40))
                                    .arg(back.kind[row][c])
                                    .arg(expected.text.left(40))
                                    .arg(expected.kind)));
        }
    }
}

void TestSpreadsheetFiles::xlsxShowsCaptionsInBoldBandsMergedAndColumnsAsWide() {
    const QString path = m_dir.filePath(QStringLiteral("look.xlsx"));
    QString error;
    GridSnapshot grid = BandedGridOfWheels();
    // A third data row adds more cells to the bold and width checks.
    grid.rows << QVariantList{3, 5, 999, 7, 9, 11, 13};
    QVERIFY2(WriteSpreadsheetFile(grid, path, SpreadsheetFormat::Xlsx, error), qPrintable(error));
    const ReadBack back = ReadXlsx(path);
    QVERIFY2(back.ok, qPrintable(back.failure));
    // Bands over several columns are merged; a band of one column needs no merge, a blank one
    // no caption.
    QCOMPARE(back.merges, QStringList({QStringLiteral("B1:C1"), QStringLiteral("D1:E1")}));
    // Captions are bold (what a reader keeps of a merged range is its first cell).
    for (int c = 0; c < int(back.columns); ++c) {
        // Band row 0 is bold only where it has text; row 1 (captions) is always bold and row 2
        // (first data row) never.
        QCOMPARE(back.bold[0][c], !back.text[0][c].isEmpty());
        QVERIFY(back.bold[1][c]);
        QVERIFY(!back.bold[2][c]);
    }
    // Widths in characters of seven pixels: the grid's pixels, the hidden column left out.
    const QList<int> pixels = {40, 30, 50, 30, 50, 30};
    QCOMPARE(back.widths.size(), pixels.size());
    for (int c = 0; c < pixels.size(); ++c)
        QCOMPARE(qRound(back.widths[c] * 7), pixels[c]);
    // The captions stay in view while scrolling.
    QCOMPARE(back.freeze, QStringLiteral("A3"));

    const QString datesPath = m_dir.filePath(QStringLiteral("dates.xlsx"));
    QVERIFY2(WriteSpreadsheetFile(GridWithDates(), datesPath, SpreadsheetFormat::Xlsx, error),
             qPrintable(error));
    const ReadBack dates = ReadXlsx(datesPath);
    QVERIFY2(dates.ok, qPrintable(dates.failure));
    // Sheet row 1 holds grid row 0, a plain date; sheet row 6 holds grid row 5, the QDateTime.
    QCOMPARE(dates.format[1][1], QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(dates.format[6][1], QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    QCOMPARE(dates.freeze, QStringLiteral("A2"));
}

// The zip functions of libxlsxwriter and of QuaZip (which reads zipped archives) share their
// names: each library must call its own, whichever the program loaded first.
void TestSpreadsheetFiles::xlsxAndZippedArchivesWorkInOneProgram() {
    const QString path = m_dir.filePath(QStringLiteral("zip.xlsx"));
    QString error;
    QVERIFY2(WriteSpreadsheetFile(PlainGrid(), path, SpreadsheetFormat::Xlsx, error),
             qPrintable(error));
    // QuaZip reads the file between two libxlsxwriter writes, so each library's zip calls run
    // after the other's have been used.
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.getFileNameList().contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    zip.close();
    QVERIFY2(WriteSpreadsheetFile(PlainGrid(), path, SpreadsheetFormat::Xlsx, error),
             qPrintable(error));
    QVERIFY(ReadXlsx(path).ok);
}

void TestSpreadsheetFiles::largeXlsSpansContinuedStringsAndManyFatSectors() {
    // 60000 rows of reals make a file of more than 109 FAT sectors (beyond the header's own
    // list of them); thousands of distinct texts and one long one make the string table
    // continue over many records, the long text split across two of them.
    GridSnapshot grid;
    grid.columns << Column(QStringLiteral("T"), QStringLiteral("Testo"), 0, ColumnKind::Text);
    for (int c = 0; c < 12; ++c)
        grid.columns << Column(QStringLiteral("V%1").arg(c), QStringLiteral("V%1").arg(c), 0,
                               ColumnKind::Real);
    const QString longText = QString(6000, QLatin1Char('x')) + QStringLiteral("ž");
    const int rowCount = 60000;
    for (int r = 0; r < rowCount; ++r) {
        QVariantList row;
        row << (r == 7 ? QVariant(longText)
                       : QVariant(QStringLiteral("riga %1 ").arg(r % 5000) +
                                  (r % 2 ? QStringLiteral("ä") : QStringLiteral("Ω"))));
        for (int c = 0; c < 12; ++c)
            row << r + c / 10.0 + 0.01;
        grid.rows << row;
    }
    const QString path = m_dir.filePath(QStringLiteral("large.xls"));
    QString error;
    QVERIFY2(WriteSpreadsheetFile(grid, path, SpreadsheetFormat::Xls, error), qPrintable(error));
    // 109 FAT sectors of 128 four-byte entries, each entry naming a 512-byte sector, is the most
    // the header's own list covers.
    QVERIFY(QFileInfo(path).size() > 109 * 128 * 512);

    const ReadBack back = ReadXls(path);
    QVERIFY2(back.ok, qPrintable(back.failure));
    // There is one caption row and no band row, since this grid has no band captions.
    QCOMPARE(back.rows, unsigned(rowCount + 1));
    QCOMPARE(back.text[1 + 7][0], longText);
    // Sample rows at both ends of the 5000-text cycle and across the file, with the last real
    // column compared as 17-digit text.
    for (int r : {0, 1, 4999, 5001, 31999, 59999}) {
        QCOMPARE(back.text[1 + r][0], grid.rows[r][0].toString());
        QCOMPARE(back.text[1 + r][12], QString::number(grid.rows[r][12].toDouble(), 'g', 17));
    }
}

void TestSpreadsheetFiles::tooLargeGridOrUnwritablePathFailsWithMessage_data() {
    QTest::addColumn<SpreadsheetFormat>("format");
    QTest::addColumn<GridSnapshot>("tooLarge");
    GridSnapshot manyRows;
    manyRows.columns << Column(QStringLiteral("N"), QStringLiteral("N"), 0, ColumnKind::Integer);
    // Together with the caption row, this grid is expected to be refused as .xls.
    for (int r = 0; r < 65535; ++r)
        manyRows.rows << QVariantList{r};
    GridSnapshot manyColumns;
    // One column beyond the 16384 an .xlsx sheet holds.
    for (int c = 0; c < 16385; ++c)
        manyColumns.columns << Column(QStringLiteral("C%1").arg(c), QString(), 0,
                                      ColumnKind::Integer);
    QTest::newRow("xls") << SpreadsheetFormat::Xls << manyRows;
    QTest::newRow("xlsx") << SpreadsheetFormat::Xlsx << manyColumns;
}

void TestSpreadsheetFiles::tooLargeGridOrUnwritablePathFailsWithMessage() {
    QFETCH(SpreadsheetFormat, format);
    QFETCH(GridSnapshot, tooLarge);
    // blocker is an ordinary file, so a path that uses it as a directory cannot be created.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    QVERIFY(!WriteSpreadsheetFile(
        PlainGrid(), WithSpreadsheetExtension(blocker.fileName() + QStringLiteral("/grid"), format),
        format, error));
    QVERIFY2(error.startsWith(QStringLiteral("Impossibile scrivere il file ")), qPrintable(error));

    error.clear();
    const QString path = m_dir.filePath(WithSpreadsheetExtension(QStringLiteral("huge"), format));
    QVERIFY(!WriteSpreadsheetFile(tooLarge, path, format, error));
    QVERIFY2(error.startsWith(QStringLiteral("La griglia è troppo grande per un file ")),
             qPrintable(error));
    // A refused grid must leave no partial file behind.
    QVERIFY(!QFile::exists(path));
}

void TestSpreadsheetFiles::formatAndExtensionOfAFileName() {
    const struct {
        QString path;
        SpreadsheetFormat format;
        QString written;
    } cases[] = {
        {QStringLiteral("/a/griglia.txt"), SpreadsheetFormat::Xlsx,
         QStringLiteral("/a/griglia.xlsx")},
        {QStringLiteral("/a/griglia.XLS"), SpreadsheetFormat::Xls,
         QStringLiteral("/a/griglia.xls")},
        {QStringLiteral("/a/griglia.Xlsx"), SpreadsheetFormat::Xlsx,
         QStringLiteral("/a/griglia.xlsx")},
        {QStringLiteral("/a.b/griglia"), SpreadsheetFormat::Xlsx,
         QStringLiteral("/a.b/griglia.xlsx")},
        {QStringLiteral("C:\\a.b\\griglia"), SpreadsheetFormat::Xlsx,
         QStringLiteral("C:\\a.b\\griglia.xlsx")},
    };
    // Extensions are matched case-insensitively and rewritten in lower case. An unknown extension
    // gives the default format and is replaced. A dot in a directory name, with either kind of
    // separator, is not taken for an extension.
    for (const auto& c : cases) {
        const SpreadsheetFormat format = SpreadsheetFormatOf(c.path, SpreadsheetFormat::Xlsx);
        QCOMPARE(format, c.format);
        QCOMPARE(WithSpreadsheetExtension(c.path, format), c.written);
    }
    // An unrecognised extension falls back to whatever default is passed, here Xls.
    QCOMPARE(SpreadsheetFormatOf(QStringLiteral("griglia.txt"), SpreadsheetFormat::Xls),
             SpreadsheetFormat::Xls);
}

QTEST_GUILESS_MAIN(TestSpreadsheetFiles)
#include "tst_spreadsheet_files.moc"
