/*
 * Tests the grid export window and the PDF printouts made from a grid. init fills FSISOUT with 30
 * rows and opens a BandedGrid on them with two bands and four columns, one of them hidden. Each
 * export test pushes its window callbacks on FakeModal before ExportGrid runs, since the window is
 * shown modally and only those callbacks can click in it. FakeDialogs supplies the file names and
 * records the dialogs shown, FakeShell records the open and print requests, and the written files
 * are then read back. cleanup closes the export window first and then frees the grid, the module
 * and the program folder, the reverse of their creation.
 */
#include "common/grid/banded_grid.h"
#include "report/grid_export_window.h"
#include "report/print_report.h"
#include "storage/tdm1.h"
#include "tests/report/xls_read_back.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_db.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Builds a visible-or-hidden GridColumn; the width is not set, so it keeps whatever GridColumn
// starts with.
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

// Drives the export window: clicks one button and returns the window's result.
std::function<int(QDialog&)> Click(const QString& button, QStringList* texts = nullptr) {
    // The button name and the list pointer are captured by value, so the list must outlive the
    // callable. Texts are appended in this order: window title, then button texts, then group box
    // titles. Any texts a caller adds before invoking this come first.
    return [button, texts](QDialog& dialog) {
        if (texts) {
            *texts << dialog.windowTitle();
            for (auto* b : dialog.findChildren<QPushButton*>())
                *texts << b->text();
            for (auto* g : dialog.findChildren<QGroupBox*>())
                *texts << g->title();
        }
        // The button is found by object name, so the name must match the window's own. result() is
        // read after the click, so it carries what the click's handler set.
        dialog.findChild<QPushButton*>(button)->click();
        return dialog.result();
    };
}

} // namespace

class TestGridExport final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowShowsItsChoices();
    void saveWritesTheGridInTheChosenFormat();
    void openWritesToTheTmpFolderAndOpensTheFile();
    void cancelledOrFailedSaveKeepsTheWindowOpen();
    void layoutOfAGridDescribesItsShownColumns();
    void printGridWritesThenOpensOrPrints();
    void printSystemOpensThePrintout();

private:
    // These are created in init and freed in cleanup. m_dm comes from the folder and m_grid reads
    // through it, so the three must go in reverse order.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TDM1> m_dm;
    std::unique_ptr<BandedGrid> m_grid;
};

// Each test gets a fresh program folder and module, so the rows inserted here never add up across
// tests.
void TestGridExport::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    m_dm = m_folder->OpenModule();
    QString error;
    // Row i holds RIGA i, N1 i, N2 i+40 and MARK i%2; for example row 3 is 3, 3, 43 with MARK 1.
    // The read-back checks below expect exactly these values.
    for (int i = 1; i <= 30; ++i)
        QVERIFY(DM1().ExecSql(QStringLiteral("test"),
                              QStringLiteral("insert into FSISOUT (RIGA, N1, N2, N3, N4, N5, N6, "
                                             "MARK) values (%1, %2, %3, 0, 0, 0, 0, %4)")
                                  .arg(i)
                                  .arg(i)
                                  .arg(i + 40)
                                  .arg(i % 2),
                              error));
    m_grid = std::make_unique<BandedGrid>();
    // Band 0 is "Sistema" and band 1 is "Numeri". MARK is hidden, so three columns are shown: RIGA
    // under band 0, and N1 and N2 under band 1. The counts of 3 columns, the empty third header
    // cell and the B1:C1 merge all follow from this.
    m_grid->SetBands({QStringLiteral("Sistema"), QStringLiteral("Numeri")});
    m_grid->SetColumns(
        {Column(QStringLiteral("RIGA"), QStringLiteral("Comb.N."), 0, ColumnKind::Integer),
         Column(QStringLiteral("N1"), QStringLiteral("N1"), 1, ColumnKind::Integer),
         Column(QStringLiteral("N2"), QStringLiteral("N2"), 1, ColumnKind::Integer),
         Column(QStringLiteral("MARK"), QStringLiteral("Mark"), 0, ColumnKind::Integer, false)});
    // The query is ordered by riga, so exported rows come out in the order 1 to 30.
    QVERIFY2(m_grid->Open(QStringLiteral("select * from FSISOUT order by riga"), error),
             qPrintable(error));
}

void TestGridExport::cleanup() {
    // The window is closed while the grid it was given still exists.
    CloseGridExport();
    m_grid.reset();
    m_dm.reset();
    m_folder.reset();
}

// Each flag starts at the opposite of its expected value, so the assertions also fail if the
// callback never ran.
void TestGridExport::windowShowsItsChoices() {
    FakeDialogs dialogs;
    FakeModal modal;
    QStringList texts;
    bool xlsxChosen = false;
    bool xlsChosen = true;
    bool expandShown = true;
    modal.Push([&](QDialog& dialog) {
        xlsxChosen = dialog.findChild<QRadioButton*>(QStringLiteral("rbExcel"))->isChecked();
        xlsChosen = dialog.findChild<QRadioButton*>(QStringLiteral("rbExcel97"))->isChecked();
        for (auto* choice : dialog.findChildren<QRadioButton*>())
            texts << choice->text();
        auto* expand = dialog.findChild<QCheckBox*>(QStringLiteral("cbEspandi"));
        // The flag is true if the box is either visible or checked, so the later check requires it
        // to be both hidden and unchecked.
        expandShown = expand->isVisible() || expand->isChecked();
        return Click(QStringLiteral("btnAnnulla"), &texts)(dialog);
    });
    QVERIFY(OpenGridExport());
    ExportGrid(m_grid.get(), true);
    QCOMPARE(modal.shownClasses, QStringList{QStringLiteral("TFGRID2EXL")});
    // The callback adds the radio texts before Click adds the title, buttons and group titles, so
    // the first two entries are the two format choices in child order.
    QCOMPARE(texts.mid(0, 2), QStringList({QStringLiteral(" EXCEL (.xlsx)"),
                                           QStringLiteral(" EXCEL 97-2003 (.xls)")}));
    // Entries are compared whole, so the leading and trailing blanks are part of each expected
    // text.
    for (const QString& text :
         {QStringLiteral("Esporta "), QStringLiteral("    Salva             "),
          QStringLiteral("Apri XLS salva/stampa"), QStringLiteral("Annulla"),
          QStringLiteral(" Verso ")})
        QVERIFY2(texts.contains(text), qPrintable(text));
    QVERIFY(xlsxChosen);
    QVERIFY(!xlsChosen);
    QVERIFY(!expandShown);
    QVERIFY(dialogs.shown.isEmpty()); // the program folder was found
}

// .xlsx unless the user picks .xls in the window or names an .xls file; any other extension
// is replaced by the chosen format's.
void TestGridExport::saveWritesTheGridInTheChosenFormat() {
    FakeDialogs dialogs;
    FakeModal modal;
    const QString folder = m_folder->Path();
    // One name is queued per export, in order. The first name, sistema.txt with the default
    // format, becomes sistema.xlsx. The second, vecchio.XLS, keeps the xls format and is written
    // with a lowercase extension. The third, scelto.txt, becomes scelto.xls because .xls is picked
    // in the window.
    dialogs.fileNames << folder + QStringLiteral("sistema.txt")
                      << folder + QStringLiteral("vecchio.XLS")
                      << folder + QStringLiteral("scelto.txt");
    QList<int> results;
    for (const bool pickXls : {false, false, true})
        modal.Push([&results, pickXls](QDialog& dialog) {
            if (pickXls) dialog.findChild<QRadioButton*>(QStringLiteral("rbExcel97"))->click();
            results << Click(QStringLiteral("btnSalva"))(dialog);
            return results.constLast();
        });
    for (int i = 0; i < 3; ++i) {
        QVERIFY(OpenGridExport());
        ExportGrid(m_grid.get(), false);
        CloseGridExport();
    }
    QCOMPARE(results, QList<int>(3, int(QDialog::Accepted)));
    QCOMPARE(TFGRID2EXL::SaveFilters, QStringList({QStringLiteral("file EXCEL (*.xlsx)"),
                                                   QStringLiteral("file EXCEL 97-2003 (*.xls)"),
                                                   QStringLiteral("qualsiasi file (*.*)")}));
    QCOMPARE(dialogs.shown.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dialogs.shown[i].kind, QStringLiteral("save"));
        QCOMPARE(dialogs.shown[i].filters, TFGRID2EXL::SaveFilters);
        // The filter and suffix offered follow the format chosen in the window: index 0 and xlsx
        // for the first two rounds, then 1 and xls after the pick. The .XLS name only comes back
        // from the dialog, so it cannot change what the dialog was offered.
        QCOMPARE(dialogs.shown[i].selectedFilter, i < 2 ? 0 : 1);
        QCOMPARE(dialogs.shown[i].defaultSuffix,
                 i < 2 ? QStringLiteral("xlsx") : QStringLiteral("xls"));
    }
    // Only these three names exist, sorted by name, so no .txt file was written.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("sistema.*"), QStringLiteral("vecchio.*"),
                                     QStringLiteral("scelto.*")},
                                    QDir::Files, QDir::Name),
             QStringList({QStringLiteral("scelto.xls"), QStringLiteral("sistema.xlsx"),
                          QStringLiteral("vecchio.xls")}));

    for (const QString& name : {QStringLiteral("sistema.xlsx"), QStringLiteral("vecchio.xls"),
                                QStringLiteral("scelto.xls")}) {
        const ReadBack back = ReadSpreadsheet(folder + name);
        QVERIFY2(back.ok, qPrintable(name + QLatin1Char(' ') + back.failure));
        QCOMPARE(back.columns, 3u);
        // There are 32 rows: the band row, the caption row and 30 data rows. The third cell of the
        // band row is empty because "Numeri" spans two columns.
        QCOMPARE(back.rows, 32u);
        QCOMPARE(back.text[0], QStringList({QStringLiteral("Sistema"), QStringLiteral("Numeri"),
                                            QStringLiteral("")}));
        QCOMPARE(back.text[1], QStringList({QStringLiteral("Comb.N."), QStringLiteral("N1"),
                                            QStringLiteral("N2")}));
        // Data row i sits at index 1+i, after the two header rows; for example text[2] is "1",
        // "1", "41".
        for (int i = 1; i <= 30; ++i)
            QCOMPARE(back.text[1 + i], QStringList({QString::number(i), QString::number(i),
                                                    QString::number(i + 40)}));
    }
    QCOMPARE(ReadXlsx(folder + QStringLiteral("sistema.xlsx")).merges,
             QStringList{QStringLiteral("B1:C1")});
    // After three exports the grid is no longer flagged as exporting.
    QVERIFY(!m_grid->Exporting());
}

void TestGridExport::openWritesToTheTmpFolderAndOpensTheFile() {
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;
    // The first round keeps the default format and clicks Apri. The second picks .xls first, so
    // the two file names differ in extension.
    modal.Push(Click(QStringLiteral("btnApri")));
    modal.Push([](QDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("rbExcel97"))->click();
        return Click(QStringLiteral("btnApri"))(dialog);
    });
    for (int i = 0; i < 2; ++i) {
        QVERIFY(OpenGridExport());
        ExportGrid(m_grid.get(), false);
        CloseGridExport();
    }
    QCOMPARE(shell.calls.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(shell.calls[i].verb, QStringLiteral("open"));
        const QFileInfo file(shell.calls[i].target);
        const QString pattern =
            i == 0 ? QStringLiteral("^xls_\\d+\\.xlsx$") : QStringLiteral("^xls_\\d+\\.xls$");
        // Files are named xls_ followed by digits and the extension of the format chosen in the
        // window.
        QVERIFY2(QRegularExpression(pattern).match(file.fileName()).hasMatch(),
                 qPrintable(file.fileName()));
        // The paths are compared as QDir, so differences in how the tmp path is spelled do not
        // matter.
        QCOMPARE(QDir(shell.calls[i].workingFolder),
                 QDir(m_folder->Path() + QStringLiteral("tmp")));
        QCOMPARE(file.absolutePath(),
                 QDir(m_folder->Path() + QStringLiteral("tmp")).absolutePath());
        const ReadBack back = ReadSpreadsheet(file.filePath());
        QVERIFY2(back.ok, qPrintable(back.failure));
        QCOMPARE(back.rows, 32u);
    }
}

void TestGridExport::cancelledOrFailedSaveKeepsTheWindowOpen() {
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;
    // A plain file named blocker makes any path that uses it as a folder impossible to write.
    QFile blocker(m_folder->Path() + QStringLiteral("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The queue feeds the two save clicks in order: first a cancel, then a write that fails.
    dialogs.fileNames.enqueue(QString()); // the save dialog cancelled
    dialogs.fileNames.enqueue(blocker.fileName() + QStringLiteral("/griglia.xls"));
    int openAfterCancel = -1;
    int openAfterFailure = -1;
    int result = -1;
    modal.Push([&](QDialog& dialog) {
        auto* save = dialog.findChild<QPushButton*>(QStringLiteral("btnSalva"));
        save->click();
        // The flags start at -1, so a 1 here proves the window was still shown after each click.
        openAfterCancel = dialog.isVisible();
        save->click();
        openAfterFailure = dialog.isVisible();
        result = Click(QStringLiteral("btnAnnulla"))(dialog);
        return result;
    });
    QVERIFY(OpenGridExport());
    ExportGrid(m_grid.get(), false);
    QCOMPARE(openAfterCancel, 1);
    QCOMPARE(openAfterFailure, 1);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(dialogs.shown.size(), 3); // two save dialogs and the failure
    // The third dialog shown is the failure message.
    QVERIFY2(dialogs.shown[2].text.startsWith(QStringLiteral("Impossibile scrivere il file ")),
             qPrintable(dialogs.shown[2].text));
    // Neither the cancel nor the failed write opens anything.
    QVERIFY(shell.calls.isEmpty());
}

void TestGridExport::layoutOfAGridDescribesItsShownColumns() {
    TreportVett vett;
    // The hidden MARK is left out, so three columns remain; N1, at index 1, belongs to band 1.
    QVERIFY(FillReportVett(*m_grid, vett));
    QCOMPARE(vett.ColumnCount, 3);
    QCOMPARE(vett.FieldNames[0], QStringLiteral("RIGA"));
    QCOMPARE(vett.FieldNames[2], QStringLiteral("N2"));
    QCOMPARE(vett.BandIndex[1], 1);
    QCOMPARE(vett.BandCaptions[1], QStringLiteral("Numeri"));
    QCOMPARE(vett.RelWidths[0] + vett.RelWidths[1] + vett.RelWidths[2], 1.0);

    // Hiding band 1 hides both N1 and N2, leaving only RIGA.
    m_grid->SetBandVisible(1, false);
    QVERIFY(FillReportVett(*m_grid, vett));
    QCOMPARE(vett.ColumnCount, 1);
    QCOMPARE(vett.FieldNames[0], QStringLiteral("RIGA"));
}

void TestGridExport::printGridWritesThenOpensOrPrints() {
    FakeShell shell;
    TreportVett vett;
    FillReportVett(*m_grid, vett);
    QString error;
    const QString first = DM1().NewPdfTempPath();
    // The two calls differ in their leading arguments and in their last two flags. The first leads
    // to an open with the file's own folder as working folder; the second, with the flags swapped,
    // leads to a print.
    QVERIFY2(PrintGrid(true, QString(), {QStringLiteral("SISTEMA")}, m_grid->Sql(), ReportFilter(),
                       vett, true, false, first, error),
             qPrintable(error));
    const QString second = DM1().NewPdfTempPath();
    QVERIFY2(PrintGrid(false, QStringLiteral("Titolo"), {}, m_grid->Sql(), ReportFilter(), vett,
                       false, true, second, error),
             qPrintable(error));
    QVERIFY(QFileInfo(first).size() > 0 && QFileInfo(second).size() > 0);
    QCOMPARE(shell.calls.size(), 2);
    QCOMPARE(shell.calls[0].verb, QStringLiteral("open"));
    QCOMPARE(shell.calls[0].target, first);
    QCOMPARE(QDir(shell.calls[0].workingFolder), QFileInfo(first).dir());
    QCOMPARE(shell.calls[1].verb, QStringLiteral("print"));
    QCOMPARE(shell.calls[1].target, second);

    // Nothing is opened when the file cannot be written.
    const QString unwritable = m_folder->Path() + QStringLiteral("missing/nofolder/report.pdf");
    // A file named missing stands where the folder should be, so the PDF path under it cannot be
    // written.
    QFile blocker(m_folder->Path() + QStringLiteral("missing"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    error.clear();
    QVERIFY(!PrintGrid(true, QString(), {}, m_grid->Sql(), ReportFilter(), vett, true, false,
                       unwritable, error));
    QVERIFY(!error.isEmpty());
    // The count is still two, so the failed call asked the shell for nothing.
    QCOMPARE(shell.calls.size(), 2);
}

void TestGridExport::printSystemOpensThePrintout() {
    FakeShell shell;
    QString error;
    const QString path = DM1().NewPdfTempPath();
    // A readable table gives one open request for the written path.
    QVERIFY2(PrintSystem({QStringLiteral("Verifica vincite.")},
                         QStringLiteral("SELECT * from FSISOUT"), ReportFilter(), 2, 30, true,
                         false, path, error),
             qPrintable(error));
    QCOMPARE(shell.calls.size(), 1);
    QCOMPARE(shell.calls[0].verb, QStringLiteral("open"));
    QCOMPARE(shell.calls[0].target, path);

    error.clear();
    // An unknown table fails with its name in the message, and nothing is opened.
    QVERIFY(!PrintSystem({}, QStringLiteral("SELECT * from NOSUCHTABLE"), ReportFilter(), 2, 0,
                         true, false, DM1().NewPdfTempPath(), error));
    QVERIFY(error.contains(QStringLiteral("NOSUCHTABLE")));
    QCOMPARE(shell.calls.size(), 1);
}

QTEST_MAIN(TestGridExport)
#include "tst_grid_export.moc"
