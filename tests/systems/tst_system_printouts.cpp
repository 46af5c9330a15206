// Every system window's "Pdf (salva/stampa)", read back from the PDF as text: the header lines
// of the window, the dash line, the column titles up to the system's class, the first row.

#include "common/helpers.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"
#include "systems/conditioned_window.h"
#include "systems/conditions_window.h"
#include "systems/integral_window.h"
#include "systems/reduced_windows.h"
#include "systems/reduction_window.h"
#include "systems/system_pages.h"
#include "systems/win_check_window.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/number_picker_answer.h"
#include "tests/support/test_db.h"
#include "tests/systems/catalogue_support.h"
#include "tests/systems/win_check_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

namespace {

// Each test builds its own Fixture. Members are initialised in declaration order, so dm opens the
// module of the folder declared just above it. The fake dialogs, modal and shell record what the
// windows show, the modal windows they run and what they ask the desktop to open.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;

    // Resets the shared TSceltaLottoSis and fills it the way the system windows read it. The tests
    // pass the integral's combination count as extra: 4 for four numbers in threes, 120 for ten.
    // NumberCount is the list's size, so a repeated number would be counted twice but marked in
    // Chosen only once.
    void Choose(const QList<int>& numbers, int k, int extra) {
        TSceltaLottoSis.Clear();
        TSceltaLottoSis.ComboLength = k;
        TSceltaLottoSis.NumberCount = int(numbers.size());
        TSceltaLottoSis.Extra = extra;
        TSceltaLottoSis.Kind = QStringLiteral("I");
        TSceltaLottoSis.Name = QStringLiteral("I");
        for (int n : numbers)
            TSceltaLottoSis.Chosen[n] = true;
    }
    // On failure QVERIFY2 records the error text and returns from this helper only; the calling
    // test goes on to its next step.
    void System(const QString& table, const QList<QList<int>>& rows) {
        QString error;
        QVERIFY2(WriteSystem(*dm, table, rows, error), qPrintable(error));
    }
    // The code file and description page of a catalogue system, as shipped.
    void Ship(bool senal, const QString& name) { ShipCatalogueSystem(*dm, senal, name); }
    // The answer is queued on the fake modal, so it must be pushed before the call that opens the
    // picker; the next modal dialog is answered with these numbers.
    void PickNumbers(const QList<int>& numbers) { modal.Push(PickerAnswer(numbers)); }
    // The PDF the last confirmed printout opened.
    QString LastPdf() const {
        // Anything but a final "open" gives an empty path, so CheckPrintout fails on "no PDF was
        // opened" instead of reading some earlier file.
        if (shell.calls.isEmpty() || shell.calls.last().verb != QLatin1String("open"))
            return QString();
        return shell.calls.last().target;
    }
};

// The printed lines, blanks run together, empty lines dropped.
QStringList PdfLines(const QString& path) {
    // Runs pdftotext with -layout and "-" as the output, so the text arrives on standard output.
    // If the tool cannot run, the output is empty and the list comes back empty.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    return lines;
}

// The first page: the product line, the header lines in order (each a whole line, given as a
// pattern), the dash line, the column titles up to N.k, then the first row (a pattern too);
// "Fine sistema" at the end.
void CheckPrintout(const QString& pdf, const QStringList& headerPatterns, int k,
                   const QString& firstRow) {
    QVERIFY2(!pdf.isEmpty(), "no PDF was opened");
    const QStringList lines = PdfLines(pdf);
    const QString all = lines.join(u'\n');
    // The product line may be on any line of the printout.
    QVERIFY2(lines.contains(QStringLiteral("Sortavo 3.0 - Rel 1.1 - Stampa sistema - ") +
                            ProductWebAddress),
             qPrintable(all));
    // at only moves forward. Each header pattern is searched from just past the previous match, so
    // headers must appear in the given order, though other lines may lie between them.
    int at = 0;
    for (const QString& pattern : headerPatterns) {
        // Anchoring makes the pattern match a whole line. The header "Numeri in gioco: ?2 5 40 77"
        // leaves the space after the colon optional.
        const QRegularExpression whole(QStringLiteral("^") + pattern + QStringLiteral("$"));
        while (at < lines.size() && !whole.match(lines[at]).hasMatch())
            ++at;
        QVERIFY2(at < lines.size(), qPrintable(pattern + QStringLiteral("\n---\n") + all));
        ++at;
    }
    // The dash line must follow the last header directly. value() gives an empty string past the
    // end, so a short printout fails the comparison rather than indexing out of range.
    QCOMPARE(lines.value(at), QString(74, u'-'));
    // For k = 3 the expected title line is "Comb.N N.1 N.2 N.3".
    QStringList titles = {QStringLiteral("Comb.N")};
    for (int j = 1; j <= k; ++j)
        titles << QStringLiteral("N.") + QString::number(j);
    QCOMPARE(lines.value(at + 1), titles.join(u' '));
    QVERIFY2(QRegularExpression(QStringLiteral("^") + firstRow + QStringLiteral("$"))
                 .match(lines.value(at + 2))
                 .hasMatch(),
             qPrintable(lines.value(at + 2)));
    // Unlike the header lines, "Fine sistema" may be anywhere in the text.
    QVERIFY2(all.contains(QStringLiteral("Fine sistema")), qPrintable(all));
}

QString Escaped(const QString& text) {
    // Escaping lets literal header text, with its dots and colons, match only itself inside the
    // anchored pattern.
    return QRegularExpression::escape(text);
}

} // namespace

class TestSystemPrintouts : public QObject {
    Q_OBJECT

private slots:
    void integral() {
        Fixture f;
        // Four numbers in threes give C(4,3) = 4 combinations, passed as the extra.
        f.Choose({2, 5, 40, 77}, 3, 4);
        f.System(QStringLiteral("FSISOUT"), IntegralSystem({2, 5, 40, 77}, 3));
        // RestoreShow shows the FSISOUT rows written just above, so no development is needed
        // before printing.
        TfrmVornSISINTNC window(TfrmVornSISINTNC::Mode::RestoreShow);
        window.show();
        // The Ok is queued before the click because the print notice is asked while the click
        // runs. The dialog texts are then the portrait notice followed by the PDF-ready message.
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        window.Pages()->PrintButton()->click();
        QCOMPARE(f.dialogs.Texts(), (QStringList{PrintNoticePortrait, PdfReadyText}));
        // The first row "1 2 5 40" is row number 1 followed by the first combination of 2, 5, 40,
        // 77.
        CheckPrintout(f.LastPdf(),
                      {Escaped(QStringLiteral("Sistema integrale di 4 numeri. Sviluppo da: 4 "
                                              "combinazioni di 3 numeri.")),
                       QStringLiteral("Numeri in gioco: ?2 5 40 77")},
                      3, QStringLiteral("1 2 5 40"));
    }

    void conditioned() {
        Fixture f;
        const QList<int> numbers{1, 2, 3, 4, 5, 11, 12, 13, 21, 22};
        // Ten numbers in threes give C(10,3) = 120 combinations.
        f.Choose(numbers, 3, 120);
        f.System(QStringLiteral("FSISOUT"), IntegralSystem(numbers, 3));
        TfrmVornSISCOND window;
        window.show();
        // Two odd numbers in every combination.
        f.modal.Push([](QDialog& dialog) {
            auto& editor = static_cast<TfrmVornGETCOND&>(dialog);
            editor.Widgets(0).include->setChecked(true);
            // In the editor's odd-number filter the items start at "0", so index 2 is "2" for both
            // minimum and maximum.
            editor.Widgets(0).minimum->setCurrentIndex(2);
            editor.Widgets(0).maximum->setCurrentIndex(2);
            editor.ApplyButton()->click();
            return editor.result();
        });
        window.SelectConditions();
        const qint64 passing = window.CountCombinations();
        QVERIFY(passing > 0);
        // Develop must keep exactly the combinations that CountCombinations counted.
        QCOMPARE(window.Develop(), passing);
        // Clearing what was shown leaves only the dialogs of the printout to compare.
        f.dialogs.shown.clear();
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        Child<QPushButton>(window, "ActPrint")->click();
        QCOMPARE(f.dialogs.Texts(), (QStringList{PrintNoticePortrait, PdfReadyText}));
        CheckPrintout(f.LastPdf(),
                      {Escaped(QStringLiteral("Sistema integrale condizionato da filtri.")),
                       Escaped(QStringLiteral("Sistema integrale di partenza formato da 10 "
                                              "numeri. Sviluppo da: 120 combinazioni di 3 "
                                              "numeri.")),
                       QStringLiteral("Numeri in gioco: ?1 2 3 4 5 11 12 13 21 22"),
                       Escaped(QStringLiteral("I filtri applicati sono: 1 che portano una "
                                              "riduzione di combinazioni da: 120 a: ") +
                               QString::number(passing))},
                      3, QStringLiteral("1 1 2 3"));
    }

    void reduction() {
        Fixture f;
        const QList<int> numbers{1, 2, 3, 4, 5};
        f.Choose(numbers, 3, 10);
        // Numbers 1 to 5 in threes give 10 combinations; Reduce at a guarantee of 2 keeps 2 of
        // them.
        f.System(QStringLiteral("FSISOUT"), IntegralSystem(numbers, 3));
        TfrmVornSISREDU window;
        window.show();
        QCOMPARE(window.Reduce(), 2);
        f.dialogs.shown.clear();
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        window.Print();
        QCOMPARE(f.dialogs.Texts(), (QStringList{PrintNoticePortrait, PdfReadyText}));
        CheckPrintout(f.LastPdf(),
                      {Escaped(QStringLiteral(
                           "Sistema ridotto a garanzia: 2 punti su 3 a pronostico esatto.")),
                       Escaped(QStringLiteral("Sistema integrale di partenza formato da 5 "
                                              "numeri. Sviluppo da: 10 combinazioni di 3 "
                                              "numeri.")),
                       QStringLiteral("Numeri in gioco: ?1 2 3 4 5"),
                       Escaped(QStringLiteral("La riduzione porta le combinazioni da: 10 a: 2"))},
                      3, QStringLiteral("1( \\d+){3}"));
    }

    void reducedLotto() {
        Fixture f;
        f.Ship(false, QStringLiteral("RDL-L6-G4-N9-C3"));
        TfrmVornL8SISRID window;
        window.show();
        // Selecting row 1 of grdGroups makes the shipped system the current one.
        Child<QTableWidget>(window, "grdGroups")->setCurrentCell(1, 0);
        QCOMPARE(window.CurrentSystem(), QStringLiteral("RDL-L6-G4-N9-C3"));
        // The numbers are picked unsorted; the printout lists them in ascending order.
        f.PickNumbers({89, 5, 61, 11, 42, 23, 77, 37, 58});
        window.ChooseNumbers();
        QCOMPARE(window.Develop(), 3);
        f.dialogs.shown.clear();
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        window.Print();
        QCOMPARE(f.dialogs.Texts(), (QStringList{PrintNoticePortrait, PdfReadyText}));
        // The class of a catalogue system is its length: six columns.
        CheckPrintout(f.LastPdf(),
                      {Escaped(QStringLiteral("Sistema ridotto Lotto: RDL-L6-G4-N9-C3 "
                                              "Garanzia: 4 Numeri: 9 Combinazioni: 3")),
                       QStringLiteral("Numeri in gioco: ?5 11 23 37 42 58 61 77 89")},
                      6, QStringLiteral("1( \\d+){6}"));
    }

    void winCheck() {
        Fixture f;
        f.Choose({10, 20, 30, 40}, 4, 1);
        // FSISREDU holds the system's single row, 10 20 30 40.
        f.System(QStringLiteral("FSISREDU"), {{10, 20, 30, 40}});
        Archive archive(2);
        archive[0].date = QDate(2024, 3, 5);
        // Draw 0 shares 10, 20 and 30 with the row, while draw 1 shares only 10 and 20.
        archive[0].wheels[0] = {10, 20, 30, 1, 2};
        archive[1].date = QDate(2024, 3, 7);
        archive[1].wheels[0] = {10, 20, 3, 4, 5};
        QString error;
        // Only wheel 0 of the two draws is written.
        QVERIFY2(WriteArchiveWheel(*f.dm, archive, 0, error), qPrintable(error));
        TfrmVornSISWINS window;
        window.SetSystem(QStringLiteral("FSISREDU"), QStringLiteral("I"),
                         QStringLiteral("RIDOTTO"));
        window.show();
        Child<QRadioButton>(window, "rbPunti2")->setChecked(true);
        QCOMPARE(window.RunCheck(), 2);
        f.dialogs.shown.clear();
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        Child<QPushButton>(window, "btnPrint")->click();
        QCOMPARE(f.dialogs.Texts(), (QStringList{PrintNoticePortrait, PdfReadyText}));
        // N.1, always 0, prints empty: row 1 has one terno under N.3.
        CheckPrintout(f.LastPdf(), {Escaped(QStringLiteral("Verifica vincite."))}, 4,
                      QStringLiteral("1 1"));
    }
};

// QTEST_MAIN creates a full application object, which the shown windows need.
QTEST_MAIN(TestSystemPrintouts)
#include "tst_system_printouts.moc"
