/*
 * Tests report layouts and PDF output. FillReportVett turns grid columns and band captions into a
 * TreportVett, and ReportCellText applies that record's rules to a single value. TQRgen and
 * TQRsisout run a request's SQL on the test module and write a PDF. PdfText turns the PDF back
 * into text, so the tests can match headings, page numbers and rows, using Loose wherever the
 * extractor may change the spacing. init gives each test its own program folder and module, so
 * rows inserted by one test never reach another.
 */
#include "report/grid_report.h"
#include "report/report_layout.h"
#include "report/report_texts.h"
#include "report/system_report.h"
#include "storage/tdm1.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Same as a plain column builder, but the width is set too, because the layout tests derive
// relative widths from it.
GridColumn Column(const QString& field, const QString& caption, int band, int width,
                  ColumnKind kind, bool visible = true) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.band = band;
    column.width = width;
    column.kind = kind;
    column.visible = visible;
    return column;
}

QString PdfText(const QString& path) {
    // If KEEP_PDF is set, the PDF is also copied to that value with the file name appended
    // directly, so the value needs a trailing separator.
    if (qEnvironmentVariableIsSet("KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("KEEP_PDF") + QFileInfo(path).fileName());
    QProcess process;
    // -layout keeps each printed row on one text line, and "-" sends the text to standard output.
    // Pages come out separated by form feeds, which the tests split on.
    process.start(QStringLiteral(PDFTOTEXT),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // On a timeout of 60 seconds or a nonzero exit the result is empty, so the caller's text
    // checks fail rather than this helper.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text extractor turns runs of blanks into single blanks (and aligns with many): compare
// texts with any run of blanks standing for any other.
QRegularExpression Loose(const QString& text) {
    // The text is split on single blanks with empty parts dropped, each word is escaped, and the
    // words are joined with \s+. For example, "1° Estr." becomes 1°\s+Estr\. and matches any run
    // of blanks between the two words.
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    return QRegularExpression(words.join(QStringLiteral("\\s+")));
}

QString Decimal(const QString& integer, const QString& fraction) {
    // The separator is the current locale's decimal point; for example, ("1", "500") gives "1.500"
    // or "1,500".
    return integer + QLocale().decimalPoint() + fraction;
}

} // namespace

class TestReports final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillReportVettDescribesVisibleColumnsAndBands();
    void fillReportVettStopsAtTwentyFourColumns();
    void cellTextRules_data();
    void cellTextRules();
    void reportsInTheSameSecondGetFilesOfTheirOwn();
    void gridReportOfManyRowsSpansPages();
    void gridReportFailuresReturnTheMessage();
    void systemPrintoutShowsColumnsUpToK();
    void winCheckPrintoutLeavesZeroPointsEmpty();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TDM1> m_dm;
};

// Only the folder and module are set up here; each test inserts the rows it needs.
void TestReports::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    m_dm = m_folder->OpenModule();
}

void TestReports::cleanup() {
    m_dm.reset();
    m_folder.reset();
}

void TestReports::fillReportVettDescribesVisibleColumnsAndBands() {
    // RUOTA is hidden, so the shown widths are 50, 100 and 50, out of 200. That gives relative
    // widths of 0.25, 0.5 and 0.25.
    const QList<GridColumn> columns = {
        Column(QStringLiteral("POS"), QStringLiteral("Pos."), 0, 50, ColumnKind::Integer),
        Column(QStringLiteral("RUOTA"), QStringLiteral("Ruota"), 0, 80, ColumnKind::Text, false),
        Column(QStringLiteral("BV"), QStringLiteral("Rit."), 1, 100, ColumnKind::Real),
        Column(QStringLiteral("DESCRI"), QStringLiteral("Descr."), 2, 50, ColumnKind::Text)};
    TreportVett vett;
    vett.HideValue = QStringLiteral("x"); // a refill starts from an empty record
    // The band captions come back trimmed, so " POS " becomes "POS". BandCount is 4, so it counts
    // every caption given, including the empty one.
    QVERIFY(FillReportVett(
        columns,
        {QStringLiteral(" POS "), QStringLiteral("BARI "), QString(), QStringLiteral("vuota")},
        vett));
    QCOMPARE(vett.ColumnCount, 3);
    QCOMPARE(vett.HideValue, QString());
    // The refill also turns off both formatting flags, which is why callers set them after
    // filling.
    QVERIFY(!vett.BlankNonPositive && !vett.FormatReals);
    QCOMPARE(vett.FieldNames[0], QStringLiteral("POS"));
    QCOMPARE(vett.FieldNames[1], QStringLiteral("BV"));
    QCOMPARE(vett.Captions[2], QStringLiteral("Descr."));
    QCOMPARE(vett.RelWidths[0], 0.25);
    QCOMPARE(vett.RelWidths[1], 0.5);
    QCOMPARE(vett.RelWidths[2], 0.25);
    // Integer columns are numeric and integer, Real columns are numeric and real, and Text columns
    // are neither.
    QVERIFY(vett.IsNumeric[0] && vett.IsInteger[0] && !vett.IsReal[0]);
    QVERIFY(vett.IsNumeric[1] && !vett.IsInteger[1] && vett.IsReal[1]);
    QVERIFY(!vett.IsNumeric[2] && !vett.IsInteger[2] && !vett.IsReal[2]);
    QCOMPARE(vett.BandIndex[1], 1);
    QCOMPARE(vett.BandIndex[2], 2);
    QCOMPARE(vett.BandCount, 4);
    QCOMPARE(vett.BandCaptions[0], QStringLiteral("POS"));
    QCOMPARE(vett.BandCaptions[1], QStringLiteral("BARI"));
}

void TestReports::fillReportVettStopsAtTwentyFourColumns() {
    QList<GridColumn> columns;
    for (int i = 0; i < 26; ++i)
        columns << Column(QStringLiteral("C%1").arg(i), QStringLiteral("C%1").arg(i), 0, 0,
                          ColumnKind::Integer);
    TreportVett vett;
    // Twenty-six columns are refused, but the first 24 are still filled in.
    QVERIFY(!FillReportVett(columns, {QStringLiteral("B")}, vett));
    QCOMPARE(vett.ColumnCount, TreportVett::MaxColumns);
    QCOMPARE(vett.FieldNames[23], QStringLiteral("C23"));
    // Columns without widths share the page evenly instead of dividing by zero.
    QCOMPARE(vett.RelWidths[0], 1.0 / 24);
}

// Each row gives the column kind, HideValue, BlankNonPositive, FormatReals, a value and the text
// expected. The kind is carried as int and cast back to ColumnKind in cellTextRules.
void TestReports::cellTextRules_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("hideValue");
    QTest::addColumn<bool>("blankNonPositive");
    QTest::addColumn<bool>("formatReals");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    const int integer = int(ColumnKind::Integer);
    const int real = int(ColumnKind::Real);
    const int text = int(ColumnKind::Text);
    const int date = int(ColumnKind::Date);
    QTest::newRow("zero blanked") << integer << QString() << true << false << QVariant(0) << "";
    QTest::newRow("negative blanked")
        << integer << QString() << true << false << QVariant(-3) << "";
    QTest::newRow("positive kept") << integer << QString() << true << false << QVariant(7) << "7";
    QTest::newRow("zero without the rule")
        << integer << QString() << false << false << QVariant(0) << "0";
    QTest::newRow("negative real blanked")
        << real << QString() << true << true << QVariant(-0.5) << "";
    QTest::newRow("text never blanked")
        << text << QString() << true << false << QVariant(QStringLiteral("0")) << "0";
    // With FormatReals on, reals get exactly three decimals: 1.5 becomes 1.500 and 0.12345 is
    // rounded to 0.123. With it off, 1.5 stays 1.5.
    QTest::newRow("real with three decimals")
        << real << QString() << false << true << QVariant(1.5)
        << Decimal(QStringLiteral("1"), QStringLiteral("500"));
    QTest::newRow("real rounded to three decimals")
        << real << QString() << false << true << QVariant(0.12345)
        << Decimal(QStringLiteral("0"), QStringLiteral("123"));
    // Large values keep all their integer digits instead of being rounded to five figures.
    QTest::newRow("large real keeps its digits")
        << real << QString() << false << true << QVariant(12345.678)
        << Decimal(QStringLiteral("12345"), QStringLiteral("678"));
    QTest::newRow("real as stored") << real << QString() << false << false << QVariant(1.5)
                                    << Decimal(QStringLiteral("1"), QStringLiteral("5"));
    QTest::newRow("empty real stays empty")
        << real << QString() << false << true << QVariant() << "";
    QTest::newRow("integer column not formatted")
        << integer << QString() << false << true << QVariant(4) << "4";
    // The value " -1 " is trimmed before it is compared with HideValue "-1", so it is hidden. The
    // value -12 does not match and is shown.
    QTest::newRow("hidden value") << text << QStringLiteral("-1") << false << false
                                  << QVariant(QStringLiteral(" -1 ")) << "";
    QTest::newRow("other value shown")
        << integer << QStringLiteral("-1") << false << false << QVariant(-12) << "-12";
    QTest::newRow("padded text trimmed")
        << text << QString() << false << false << QVariant(QStringLiteral("BA  ")) << "BA";
    // Dates are written as dd.MM.yyyy, whatever the flags say.
    QTest::newRow("date") << date << QString() << true << true << QVariant(QDate(2024, 3, 5))
                          << "05.03.2024";
}

void TestReports::cellTextRules() {
    QFETCH(int, kind);
    QFETCH(QString, hideValue);
    QFETCH(bool, blankNonPositive);
    QFETCH(bool, formatReals);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    TreportVett vett;
    // The fill comes first because it resets HideValue and both flags; each row's rules are
    // applied after it.
    FillReportVett({Column(QStringLiteral("F"), QStringLiteral("F"), 0, 10, ColumnKind(kind))}, {},
                   vett);
    vett.HideValue = hideValue;
    vett.BlankNonPositive = blankNonPositive;
    vett.FormatReals = formatReals;
    QCOMPARE(ReportCellText(vett, 0, value), expected);
}

void TestReports::reportsInTheSameSecondGetFilesOfTheirOwn() {
    TQRgen::Request request;
    FillReportVett(
        {Column(QStringLiteral("POS"), QStringLiteral("Pos."), 0, 10, ColumnKind::Integer)}, {},
        request.layout);
    request.sql = QStringLiteral("select POS from FL8RITAESTRA");
    QStringList paths;
    // Three paths are asked for back to back and each PDF is written, which checks that the names
    // differ even when all three fall in the same second.
    for (int i = 0; i < 3; ++i) {
        paths << DM1().NewPdfTempPath();
        QString error;
        QVERIFY2(TQRgen::WritePdf(request, paths.constLast(), error), qPrintable(error));
    }
    QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), 3);
    const QRegularExpression name(QStringLiteral("^pdf_\\d+\\.pdf$"));
    for (const QString& path : std::as_const(paths)) {
        // Each file is named pdf_ followed by digits, in the tmp folder of the program folder, and
        // is not empty even though the table has no rows here.
        QVERIFY(QFileInfo(path).absolutePath() == m_folder->Path() + QStringLiteral("tmp"));
        QVERIFY2(name.match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
        QVERIFY(QFileInfo(path).size() > 0);
    }
}

void TestReports::gridReportOfManyRowsSpansPages() {
    const int rowCount = 200;
    // BN is 1000+i and CN is i%90+1. BV is 0 on every seventh row and i.25 on the others; for
    // example, i=3 gives 3.25 and i=90 gives CN 1.
    for (int i = 1; i <= rowCount; ++i)
        ExecOrFail(DM1(),
                   QStringLiteral("insert into FL8RITAESTRA (POS, BN, BV, CN, CV) values "
                                  "(%1, %2, %3, %4, 0)")
                       .arg(i)
                       .arg(1000 + i)
                       .arg(i % 7 == 0 ? QStringLiteral("0") : QStringLiteral("%1.25").arg(i))
                       .arg(i % 90 + 1));

    TQRgen::Request request;
    request.landscape = true;
    // Accented letters and the degree sign reach the page as the windows show them.
    request.headingLines = {QStringLiteral("RITARDI ATTUALI PER RUOTA: il più ritardato è primo"),
                            QStringLiteral("Statistiche aggiornate al:15.03.2024")};
    request.sql = QStringLiteral("select * from FL8RITAESTRA order by POS");
    FillReportVett(
        {Column(QStringLiteral("POS"), QStringLiteral("Pos."), 0, 40, ColumnKind::Integer),
         Column(QStringLiteral("BN"), QStringLiteral("Num"), 1, 60, ColumnKind::Integer),
         Column(QStringLiteral("BV"), QStringLiteral("Ritardo"), 1, 80, ColumnKind::Real),
         Column(QStringLiteral("CN"), QStringLiteral("1° Estr."), 2, 60, ColumnKind::Integer)},
        {QString(), QStringLiteral("BARI"), QStringLiteral("CAGLIARI")}, request.layout);
    // Both flags are set after the fill, which would otherwise reset them.
    request.layout.FormatReals = true;
    request.layout.BlankNonPositive = true;
    const QString path = DM1().NewPdfTempPath();
    QString error;
    QVERIFY2(TQRgen::WritePdf(request, path, error), qPrintable(error));

    const QString text = PdfText(path);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Two hundred rows on landscape pages are expected to take at least three pages.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Every page repeats both heading lines, the product line, today's date, its own page number,
    // the captions of bands 1 and 2, and the column captions. Band 0 has an empty caption, so it
    // is not checked.
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages[p];
        for (const QString& expected :
             {request.headingLines[0], request.headingLines[1], ProductLine, today,
              QStringLiteral("Pagina %1").arg(p + 1), QStringLiteral("BARI"),
              QStringLiteral("CAGLIARI"), QStringLiteral("Pos."), QStringLiteral("Ritardo"),
              QStringLiteral("1° Estr.")})
            QVERIFY2(page.contains(Loose(expected)),
                     qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(expected)));
    }
    QCOMPARE(text.count(QStringLiteral("Fine Report")), 1);
    // The closing mark appears once, and only on the last page.
    QVERIFY(pages.constLast().contains(QStringLiteral("Fine Report")));
    for (int i = 1; i <= rowCount; ++i) {
        // POS, number, delay with three decimals (blank when 0), drawn number.
        const QString delay =
            i % 7 == 0 ? QString() : Decimal(QString::number(i), QStringLiteral("250"));
        // For i=3 the row reads 3, 1003, 3.250, 4. For i=7 the delay is blank, so 1007 is followed
        // directly by 8. The delay is escaped because the decimal point is a regex character, and
        // a count of exactly one shows that no row is printed twice across pages.
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s*%4\\s*$")
                                         .arg(i)
                                         .arg(1000 + i)
                                         .arg(QRegularExpression::escape(delay))
                                         .arg(i % 90 + 1),
                                     QRegularExpression::MultilineOption);
        QCOMPARE(text.count(row), 1);
    }
}

void TestReports::gridReportFailuresReturnTheMessage() {
    TQRgen::Request request;
    FillReportVett(
        {Column(QStringLiteral("POS"), QStringLiteral("Pos."), 0, 10, ColumnKind::Integer)}, {},
        request.layout);
    request.sql = QStringLiteral("select POS from FL8RITAESTRA");

    // A folder that cannot be created: a file stands where it should be.
    QFile blocker(m_folder->Path() + QStringLiteral("tmp/blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = blocker.fileName() + QStringLiteral("/report.pdf");
    QString error;
    // The write fails with a message naming the PDF, and no file is left behind.
    QVERIFY(!TQRgen::WritePdf(request, unwritable, error));
    QVERIFY2(error.startsWith(QStringLiteral("Impossibile scrivere il file PDF ")),
             qPrintable(error));
    QVERIFY(!QFile::exists(unwritable));

    error.clear();
    const QString path = DM1().NewPdfTempPath();
    request.sql = QStringLiteral("select * from NOSUCHTABLE");
    // A query on an unknown table returns its error text and leaves no file.
    QVERIFY(!TQRgen::WritePdf(request, path, error));
    QVERIFY2(error.contains(QStringLiteral("NOSUCHTABLE")), qPrintable(error));
    QVERIFY(!QFile::exists(path));

    // A filter restricts the rows of the query; a text in its value is a value, never SQL.
    ExecOrFail(DM1(), QStringLiteral("insert into FL8RITAESTRA (POS) values (41)"));
    ExecOrFail(DM1(), QStringLiteral("insert into FL8RITAESTRA (POS) values (42)"));
    request.sql = QStringLiteral("select POS from FL8RITAESTRA");
    // The field is given in lowercase and still matches POS; only values greater than 41 remain,
    // so 42 is printed and 41 is not.
    request.filter = {QStringLiteral("pos"), ReportFilter::Compare::Greater, 41};
    error.clear();
    QVERIFY2(TQRgen::WritePdf(request, path, error), qPrintable(error));
    const QString text = PdfText(path);
    QVERIFY(text.contains(QStringLiteral("42")));
    QVERIFY(!text.contains(QStringLiteral("41")));

    // A field the query does not have is refused, with no file.
    QFile::remove(path);
    // The previous call wrote this path, so it is removed first; the absence check then shows that
    // this call wrote nothing.
    request.filter = {QStringLiteral("POS > 0 or 1=1"), ReportFilter::Compare::Equal, 1};
    QVERIFY(!TQRgen::WritePdf(request, path, error));
    QCOMPARE(error, QStringLiteral("Campo del filtro sconosciuto: POS > 0 or 1=1"));
    QVERIFY(!QFile::exists(path));
}

void TestReports::systemPrintoutShowsColumnsUpToK() {
    // Row i holds N1 i%45+1 and N2 i%45+46; for example, i=45 gives 1 and 46.
    for (int i = 1; i <= 120; ++i)
        ExecOrFail(DM1(),
                   QStringLiteral("insert into FSISOUT (RIGA, N1, N2, N3, N4, N5, N6, MARK) values "
                                  "(%1, %2, %3, 0, 0, 0, 0, 0)")
                       .arg(i)
                       .arg(i % 45 + 1)
                       .arg(i % 45 + 46));
    TQRsisout::Request request;
    request.headerLines = {
        QStringLiteral("Sistema integrale di 10 numeri. Sviluppo da:45 combinazioni di 2 numeri."),
        QStringLiteral("Numeri in gioco:1 2 3 4 5 6 7 8 9 10")};
    request.sql = QStringLiteral("SELECT * from FSISOUT");
    request.k = 2;
    const QString path = DM1().NewPdfTempPath();
    QString error;
    QVERIFY2(TQRsisout::WritePdf(request, path, error), qPrintable(error));

    const QString text = PdfText(path);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // With 120 rows the printout is expected to take at least two pages.
    QVERIFY(pages.size() >= 2);
    const QString productLine =
        ProductLine + QStringLiteral(" -  Stampa sistema -  ") + ProductWebAddress;
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QRegularExpression titles(QStringLiteral("^\\s*Comb\\.N\\s+N\\.1\\s+N\\.2\\s*$"),
                                    QRegularExpression::MultilineOption);
    // Every page carries both header lines, a rule of 74 dashes, its page number, "Data" followed
    // by today's date, and the product line. The column titles appear exactly once per page.
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages[p];
        QVERIFY(page.contains(request.headerLines[0]));
        QVERIFY(page.contains(request.headerLines[1]));
        QVERIFY(page.contains(QString(74, QLatin1Char('-'))));
        QVERIFY(page.contains(QStringLiteral("Pagina %1").arg(p + 1)));
        QVERIFY(page.contains(QRegularExpression(QStringLiteral("Data\\s+") + today)));
        QCOMPARE(page.count(Loose(productLine)), 2); // header and footer
        QCOMPARE(page.count(titles), 1);
    }
    // With the request value 2, the titles stop at N.2 and no N.3 appears anywhere.
    QVERIFY(!text.contains(QStringLiteral("N.3")));
    QCOMPARE(text.count(QStringLiteral("Fine sistema")), 1);
    // Each row appears exactly once, with RIGA and the two numbers from the insert.
    for (int i = 1; i <= 120; ++i) {
        const QRegularExpression row(
            QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s*$").arg(i).arg(i % 45 + 1).arg(i % 45 + 46),
            QRegularExpression::MultilineOption);
        QCOMPARE(text.count(row), 1);
    }
}

void TestReports::winCheckPrintoutLeavesZeroPointsEmpty() {
    // Row 1 holds N1 to N4 as 0, 2, 1, 0, and row 2 holds 0, 0, 3, 1. Row 2 also has a null N5.
    ExecOrFail(DM1(), QStringLiteral(
                          "insert into FSISWINS (RIGA, DATAESTRA, N1, N2, N3, N4, N5, N6, MARK) "
                          "values (1, '15.03.2024', 0, 2, 1, 0, 0, 0, 0)"));
    ExecOrFail(DM1(), QStringLiteral(
                          "insert into FSISWINS (RIGA, DATAESTRA, N1, N2, N3, N4, N5, N6, MARK) "
                          "values (2, '16.03.2024', 0, 0, 3, 1, null, 0, 0)"));
    TQRsisout::Request request;
    request.headerLines = {QStringLiteral("Verifica vincite.")};
    request.sql = QStringLiteral("SELECT * from FSISWINS");
    request.k = 4;
    const QString path = DM1().NewPdfTempPath();
    QString error;
    QVERIFY2(TQRsisout::WritePdf(request, path, error), qPrintable(error));
    const QString text = PdfText(path);
    // Zero cells print as nothing, so row 1 reads 1, 2, 1 and row 2 reads 2, 3, 1. DATAESTRA does
    // not appear on these lines.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("^\\s*1\\s+2\\s+1\\s*$"),
                                             QRegularExpression::MultilineOption)));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("^\\s*2\\s+3\\s+1\\s*$"),
                                             QRegularExpression::MultilineOption)));
    // With first argument 0 a zero stays "0", with 1 it is blank, a null is blank, and 12 prints
    // as "12".
    QCOMPARE(TQRsisout::CellText(0, 0), QStringLiteral("0"));
    QCOMPARE(TQRsisout::CellText(1, 0), QString());
    QCOMPARE(TQRsisout::CellText(5, QVariant()), QString());
    QCOMPARE(TQRsisout::CellText(3, 12), QStringLiteral("12"));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
