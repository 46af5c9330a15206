/*
 * Tests WriteXlsFile on its own, reading each file back with ReadXls and checking exact cell texts
 * and freexl kinds. One test covers a banded grid with a hidden column, and one a grid with no
 * band captions. Another covers a file large enough to need continued string records and extra FAT
 * sectors. The last covers failure on an unwritable path and on too many rows. All files go into
 * one shared temporary directory.
 */
#include "report/xls_writer.h"
#include "tests/report/xls_read_back.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <freexl.h>

namespace {

// Leaves width at GridColumn's default, since these tests check no widths.
GridColumn Column(const QString& field, const QString& caption, int band, ColumnKind kind,
                  bool visible = true) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.band = band;
    column.kind = kind;
    column.visible = visible;
    return column;
}

} // namespace

class TestXlsWriter final : public QObject {
    Q_OBJECT

private slots:
    void gridReadsBackWithBandsCaptionsAndValues();
    void gridWithoutBandCaptionsStartsWithColumnCaptions();
    void largeGridSpansContinuedStringsAndManyFatSectors();
    void tooLargeGridOrUnwritablePathFailsWithMessage();

private:
    QTemporaryDir m_dir;
};

void TestXlsWriter::gridReadsBackWithBandsCaptionsAndValues() {
    GridSnapshot grid;
    grid.bandCaptions = {QStringLiteral(" "), QStringLiteral(" BARI "), QStringLiteral("ROMA")};
    grid.columns = {
        Column(QStringLiteral("POS"), QStringLiteral("Pos."), 0, ColumnKind::Integer),
        Column(QStringLiteral("HID"), QStringLiteral("Nascosta"), 1, ColumnKind::Integer, false),
        Column(QStringLiteral("BN"), QStringLiteral("Num"), 1, ColumnKind::Integer),
        Column(QStringLiteral("BV"), QStringLiteral("Rit"), 1, ColumnKind::Real),
        Column(QStringLiteral("NOTE"), QStringLiteral("Nota è"), 2, ColumnKind::Text),
        Column(QStringLiteral("DATA"), QStringLiteral("Data Estr."), 2, ColumnKind::Date)};
    // HID holds 999 in every row but is hidden, so no 999 may appear in the read-back text.
    // "prima" repeats to share one string-table entry, and the null BN in row 4 checks an empty
    // numeric cell.
    grid.rows = {
        {1, 999, 17, 12.5, QStringLiteral("prima"), QDate(2024, 3, 15)},
        {2, 999, -3, 0.0, QStringLiteral("€ ß ž"), QVariant()},
        {3, 999, 1000000000, 1.0 / 3, QString(), QDate(1946, 1, 2)},
        {4, 999, QVariant(), 1e300, QStringLiteral("prima"), QDate(2000, 2, 29)},
    };
    const QString path = m_dir.filePath(QStringLiteral("grid.xls"));
    QString error;
    QVERIFY2(WriteXlsFile(grid, path, error), qPrintable(error));

    const ReadBack back = ReadXls(path);
    QVERIFY2(back.ok, qPrintable(back.failure));
    // Five visible columns; six rows are the band row, the caption row and four data rows.
    QCOMPARE(back.columns, 5u);
    QCOMPARE(back.rows, 6u);
    // Band captions over the first column of each band, the blank band caption left out.
    QCOMPARE(back.text[0],
             QStringList({QStringLiteral(""), QStringLiteral("BARI"), QStringLiteral(""),
                          QStringLiteral("ROMA"), QStringLiteral("")}));
    // Captions come back in the order of the visible columns, with the hidden column skipped.
    QCOMPARE(back.text[1],
             QStringList({QStringLiteral("Pos."), QStringLiteral("Num"), QStringLiteral("Rit"),
                          QStringLiteral("Nota è"), QStringLiteral("Data Estr.")}));
    QCOMPARE(back.text[2],
             QStringList({QStringLiteral("1"), QStringLiteral("17"), QStringLiteral("12.5"),
                          QStringLiteral("prima"), QStringLiteral("2024-03-15")}));
    QCOMPARE(back.text[3],
             QStringList({QStringLiteral("2"), QStringLiteral("-3"), QStringLiteral("0"),
                          QStringLiteral("€ ß ž"), QStringLiteral("")}));
    // An empty QString in a Text column comes back as an empty text, and 1/3 keeps 17 significant
    // digits.
    QCOMPARE(back.text[4], QStringList({QStringLiteral("3"), QStringLiteral("1000000000"),
                                        QString::number(1.0 / 3, 'g', 17), QStringLiteral(""),
                                        QStringLiteral("1946-01-02")}));
    QCOMPARE(back.text[5],
             QStringList({QStringLiteral("4"), QStringLiteral(""), QString::number(1e300, 'g', 17),
                          QStringLiteral("prima"), QStringLiteral("2000-02-29")}));
    QCOMPARE(back.kind[1][0], FREEXL_CELL_SST_TEXT);
    QCOMPARE(back.kind[2][1], FREEXL_CELL_INT);
    QCOMPARE(back.kind[2][2], FREEXL_CELL_DOUBLE);
    // A date column read back by freexl gives DATE, with text in ISO form.
    QCOMPARE(back.kind[2][4], FREEXL_CELL_DATE);
    QCOMPARE(back.kind[4][1], FREEXL_CELL_DOUBLE); // beyond the compact integer range
    // The null date in grid row 1 leaves an empty cell.
    QCOMPARE(back.kind[3][4], FREEXL_CELL_NULL);
}

void TestXlsWriter::gridWithoutBandCaptionsStartsWithColumnCaptions() {
    GridSnapshot grid;
    grid.columns = {
        Column(QStringLiteral("RIGA"), QStringLiteral("Comb.N."), 0, ColumnKind::Integer),
        Column(QStringLiteral("N1"), QStringLiteral("N1"), 0, ColumnKind::Integer)};
    grid.rows = {{1, QStringLiteral("5")}};
    const QString path = m_dir.filePath(QStringLiteral("plain.xls"));
    QString error;
    QVERIFY2(WriteXlsFile(grid, path, error), qPrintable(error));
    const ReadBack back = ReadXls(path);
    QVERIFY2(back.ok, qPrintable(back.failure));
    // Only the caption row and one data row: no band row without band captions.
    QCOMPARE(back.rows, 2u);
    QCOMPARE(back.text[0], QStringList({QStringLiteral("Comb.N."), QStringLiteral("N1")}));
    // A number that reaches the grid as text is still written as a number in a number column.
    QCOMPARE(back.text[1], QStringList({QStringLiteral("1"), QStringLiteral("5")}));
    // The text "5" comes back as INT, not as string-table text.
    QCOMPARE(back.kind[1][1], FREEXL_CELL_INT);
}

void TestXlsWriter::largeGridSpansContinuedStringsAndManyFatSectors() {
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
    QVERIFY2(WriteXlsFile(grid, path, error), qPrintable(error));
    // 109 FAT sectors of 128 four-byte entries for 512-byte sectors is all the header's own list
    // covers.
    QVERIFY(QFileInfo(path).size() > 109 * 128 * 512);

    const ReadBack back = ReadXls(path);
    QVERIFY2(back.ok, qPrintable(back.failure));
    // One caption row above the 60000 data rows.
    QCOMPARE(back.rows, unsigned(rowCount + 1));
    QCOMPARE(back.text[1 + 7][0], longText);
    for (int r : {0, 1, 4999, 5001, 31999, 59999}) {
        if (r == 7) continue;
        QCOMPARE(back.text[1 + r][0], grid.rows[r][0].toString());
        QCOMPARE(back.text[1 + r][12], QString::number(grid.rows[r][12].toDouble(), 'g', 17));
    }
}

void TestXlsWriter::tooLargeGridOrUnwritablePathFailsWithMessage() {
    GridSnapshot grid;
    grid.columns << Column(QStringLiteral("N"), QStringLiteral("N"), 0, ColumnKind::Integer);
    grid.rows = {{1}};
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    // blocker is an ordinary file, so "blocker/grid.xls" has no directory to go into.
    QVERIFY(!WriteXlsFile(grid, m_dir.filePath(QStringLiteral("blocker/grid.xls")), error));
    QVERIFY(error.startsWith(QStringLiteral("Impossibile scrivere il file ")));

    // Added to the one existing row, this makes 65536 data rows plus the caption row, which must
    // be refused.
    for (int r = 0; r < 65535; ++r)
        grid.rows << QVariantList{r};
    error.clear();
    const QString path = m_dir.filePath(QStringLiteral("huge.xls"));
    QVERIFY(!WriteXlsFile(grid, path, error));
    QVERIFY(error.contains(QStringLiteral("troppo grande")));
    // The refused write must not leave a file at the path.
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestXlsWriter)
#include "tst_xls_writer.moc"
