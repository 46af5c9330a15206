/*
 * Drives the win-check window for a stored system through the Qt test framework, with dialogs,
 * modal windows and the shell replaced by fakes that record what was shown and answer from queues.
 * Each test first builds a Fixture, which writes a four-number class-3 integral system and a
 * three-draw archive and fills the TSceltaLottoSis selection, so every test reads the same data. A
 * check is started either by clicking the window's buttons or by calling RunCheck directly. The
 * grid, the labels, the FSISWINS table, the PDF text and the saved file are then compared against
 * counts worked out by hand from those three draws.
 */
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/skin.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"
#include "systems/integral_window.h"
#include "systems/system_pages.h"
#include "systems/win_check_window.h"
#include "tests/stats_l8/lotto_db.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/test_db.h"
#include "tests/systems/win_check_support.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace {

// Owns the program folder and the open module for one test; members are built in declaration
// order, so the folder exists before OpenModule is called on it.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    // Tests read dialogs.shown, modal.shownClasses and shell.calls from these to see what the code
    // under test showed or opened.
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;

    // A class-3 system over 10, 20, 30, 40 on Bari: the first draw has 10 20 30 (one
    // combination with 3 points, three with 2), the second 10 20 (two with 2), the third none.
    Fixture() {
        // Any setup failure ends the whole run with qFatal rather than failing one test, since no
        // test can work without the system and the archive.
        QString error;
        if (!WriteSystem(*dm, QStringLiteral("FSISOUT"), IntegralSystem({10, 20, 30, 40}, 3),
                         error))
            qFatal("%s", qPrintable(error));
        Archive archive;
        // Order inside a draw does not matter: the first draw lists 30 before 10 and still yields
        // the 3-point combination checked later.
        const QList<std::array<int, 5>> draws = {
            {30, 10, 20, 81, 5}, {10, 20, 1, 2, 3}, {7, 8, 9, 11, 12}};
        QDate date(2024, 3, 5);
        for (const auto& numbers : draws) {
            ArchiveDraw draw;
            draw.date = date;
            draw.wheels[0] = numbers;
            archive.push_back(draw);
            // Draws are two days apart, so each row of the archive has its own date.
            date = date.addDays(2);
        }
        if (!WriteArchiveWheel(*dm, archive, 0, error)) qFatal("%s", qPrintable(error));
        // Cleared first so values left in it by an earlier test do not carry over into this one.
        TSceltaLottoSis.Clear();
        // These match the stored system, combinations of 3 out of 4 numbers, and are what Inspect
        // later finds in the labels.
        TSceltaLottoSis.ComboLength = 3;
        TSceltaLottoSis.NumberCount = 4;
        TSceltaLottoSis.Extra = 4;
        for (int n : {10, 20, 30, 40})
            TSceltaLottoSis.Chosen[n] = true;
    }
};

// Returns the label's text unchanged, so leading spaces in the expected strings matter.
QString Text(QWidget& window, const char* name) {
    return Child<QLabel>(window, name)->text();
}

// Runs pdftotext in layout mode writing to stdout ('-'), so columns keep their spacing and rows
// can be matched by regular expressions; whatever was written once waitForFinished returns, after
// Qt's default timeout at most, is the result.
QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The window as a caller opens it, before any check.
void Inspect(QDialog& dialog, const QString& title, bool senal, bool gameEnabled) {
    QCOMPARE(dialog.windowTitle(), QStringLiteral("VERIFICA VINCITE DI UN SISTEMA"));
    QCOMPARE(Text(dialog, "lblTitoloSis"), title);
    QCOMPARE(Text(dialog, "lblLenComb"),
             QStringLiteral(" SVILUPPATO IN COMBINAZIONI DA :3 NUMERI"));
    QCOMPARE(Text(dialog, "lblCombi"), QStringLiteral(" COMBINAZIONI DEL SISTEMA 4"));
    QCOMPARE(Text(dialog, "lblNumeri"), QStringLiteral(" NUMERI IN GIOCO (4)"));
    QCOMPARE(Text(dialog, "lblListaNumeri"), QStringLiteral("10 20 30 40"));
    // The wheel combo is enabled exactly when rbSenal is not checked, as the check on wheels below
    // requires.
    QCOMPARE(Child<QRadioButton>(dialog, "rbSenal")->isChecked(), senal);
    QCOMPARE(Child<QGroupBox>(dialog, "rgTipoGioco")->isEnabled(), gameEnabled);
    auto* wheels = Child<QComboBox>(dialog, "ddlRuote");
    QCOMPARE(wheels->count(), 11);
    QCOMPARE(wheels->currentIndex(), 0);
    QCOMPARE(wheels->isEnabled(), !senal);
    // Classes 2 and 3 for a class-3 system, the last one chosen.
    QCOMPARE(Child<QRadioButton>(dialog, "rbPunti2")->text(), QStringLiteral("2 Punti"));
    QVERIFY(Child<QRadioButton>(dialog, "rbPunti3")->isChecked());
    QVERIFY(!dialog.findChild<QRadioButton*>(QStringLiteral("rbPunti4")));
    // MinimumScore follows the checked rbPuntiN button, so it reads 3 while rbPunti3 is chosen.
    QCOMPARE(static_cast<TfrmVornSISWINS&>(dialog).MinimumScore(), 3);
    QVERIFY(Child<QRadioButton>(dialog, "rbTutto")->isChecked());
    QVERIFY(Child<QPushButton>(dialog, "btnStop")->isHidden());
    QVERIFY(!Child<QWidget>(dialog, "pnlOutput")->isEnabled());
}

} // namespace

class TestWinCheckWindow : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the code and suffix passed to ShowWinCheck and the title, Senal state and
    // game-group state the window must show; an empty suffix still leaves the trailing space after
    // INTEGRALE.
    void showsTheSystemAndTheDefaultsOfEachCaller_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("senal");
        QTest::addColumn<bool>("gameEnabled");
        QTest::newRow("integral") << "I"
                                  << ""
                                  << "SISTEMA INTEGRALE " << false << true;
        QTest::newRow("conditioned") << "I"
                                     << "CONDIZIONATO"
                                     << "SISTEMA INTEGRALE CONDIZIONATO" << false << true;
        QTest::newRow("reduction") << "I"
                                   << "RIDOTTO"
                                   << "SISTEMA INTEGRALE RIDOTTO" << false << true;
        QTest::newRow("SuperEnalotto catalogue")
            << "S"
            << "RIDOTTO"
            << "SISTEMA SUPERENALOTTO RIDOTTO" << true << false;
        QTest::newRow("Lotto catalogue") << "L"
                                         << "RIDOTTO"
                                         << "SISTEMA LOTTO RIDOTTO" << false << false;
    }
    void showsTheSystemAndTheDefaultsOfEachCaller() {
        QFETCH(QString, code);
        QFETCH(QString, suffix);
        QFETCH(QString, title);
        QFETCH(bool, senal);
        QFETCH(bool, gameEnabled);
        Fixture f;
        // The handler runs while the dialog is shown modally; returning Rejected closes it without
        // any check, so only the opening state is tested.
        f.modal.Push([&](QDialog& dialog) {
            Inspect(dialog, title, senal, gameEnabled);
            return int(QDialog::Rejected);
        });
        ShowWinCheck(nullptr, QStringLiteral("FSISOUT"), code, suffix);
        // Exactly one modal dialog, of the win-check class, must have been opened.
        QCOMPARE(f.modal.shownClasses, QStringList(QStringLiteral("TfrmVornSISWINS")));
    }

    // As a player: the integral system shown again, "Verifica vincite" from its window, the
    // check over the whole archive, then the latest draw only, then the printout.
    void fromTheIntegralWindow() {
        Fixture f;
        TfrmVornSISINTNC integral(TfrmVornSISINTNC::Mode::RestoreShow);
        integral.show();
        // The handler has to be queued before ActVerifyStorico is clicked, since that click opens
        // the check window as the modal dialog this handler drives.
        f.modal.Push([&](QDialog& dialog) {
            auto& check = static_cast<TfrmVornSISWINS&>(dialog);
            Child<QRadioButton>(dialog, "rbPunti2")->setChecked(true);
            const int all = check.RunCheck();
            // Consumed by the print notice that btnPrint shows, PrintNoticePortrait among the
            // expected texts below.
            f.dialogs.answers.enqueue(DialogAnswer::Ok);
            Child<QPushButton>(dialog, "btnPrint")->click();
            Child<QRadioButton>(dialog, "rbUltima")->setChecked(true);
            const int last = check.RunCheck();
            // At minimum 2 the whole archive gives 2 winning draws, while the latest draw, 7 8 9
            // 11 12, holds no system number and gives 0; any other count returns -1 instead of
            // Accepted.
            return all == 2 && last == 0 ? int(QDialog::Accepted) : -1;
        });
        Child<QPushButton>(integral, "ActVerifyStorico")->click();
        QCOMPARE(f.modal.shownClasses, QStringList(QStringLiteral("TfrmVornSISWINS")));
        QCOMPARE(
            f.dialogs.Texts(),
            QStringList({QStringLiteral("=== VERIFICA COMPLETATA ===\r\nEstrazioni con vincite:2"),
                         PrintNoticePortrait,
                         QStringLiteral("=== VERIFICA COMPLETATA ===\r\nNessuna vincita.")}));
        // Printing opens the produced PDF through the shell exactly once.
        QCOMPARE(f.shell.calls.size(), 1);
        QVERIFY(f.shell.calls.first().target.endsWith(QStringLiteral(".pdf")));
    }

    void checksAndShowsTheWinningDraws() {
        Fixture f;
        TfrmVornSISWINS window;
        window.SetSystem(QStringLiteral("FSISOUT"), QStringLiteral("I"), QString());
        window.show();
        Child<QRadioButton>(window, "rbPunti2")->setChecked(true);
        Child<QPushButton>(window, "ActSviluppa")->click();
        QCOMPARE(
            f.dialogs.Texts(),
            QStringList(QStringLiteral("=== VERIFICA COMPLETATA ===\r\nEstrazioni con vincite:2")));
        QVERIFY(Child<QWidget>(window, "pnlOutput")->isEnabled());
        QVERIFY(Child<QPushButton>(window, "btnStop")->isHidden());

        BandedGrid* grid = window.Grid();
        // One row per winning draw: the third draw has no combination with 2 points.
        QCOMPARE(grid->RowCount(), 2);
        QStringList captions;
        for (const GridColumn& column : grid->Snapshot().columns)
            captions << column.caption;
        QCOMPARE(captions, QStringList({QStringLiteral("RIGA"), QStringLiteral("Data Estr."),
                                        QStringLiteral("Pt.2"), QStringLiteral("Pt3")}));
        // Row 0 is the first draw: 10 20 40, 10 30 40 and 20 30 40 score 2, and 10 20 30 scores 3;
        // in row 1 (10 20) only 10 20 30 and 10 20 40 score 2.
        QCOMPARE(grid->Value(0, QStringLiteral("N2")).toInt(), 3);
        QCOMPARE(grid->Value(0, QStringLiteral("N3")).toInt(), 1);
        QCOMPARE(grid->Value(1, QStringLiteral("N3")).toInt(), 0);
        // Point cells with wins are yellow, the others white.
        const auto background = [&](int row, const char* field) {
            return grid->Model()
                ->StyleAt(row, grid->Model()->ColumnOf(QString::fromLatin1(field)))
                .background;
        };
        QCOMPARE(background(0, "N3"), cxStyleHighlight().background);
        QCOMPARE(background(1, "N3"), cxStyleWhite().background);
        QCOMPARE(background(1, "DATAESTRA"), cxStyleWhite().background);
        // RIGA counts the rows (2), N2 sums 3 + 2 = 5 and N3 sums 1 + 0 = 1.
        QCOMPARE(grid->SummaryValue(QStringLiteral("RIGA")).toInt(), 2);
        QCOMPARE(grid->SummaryValue(QStringLiteral("N2")).toInt(), 5);
        QCOMPARE(grid->SummaryValue(QStringLiteral("N3")).toInt(), 1);
        // Four terzine on three draws, for the ambo: 5 pairs from the 2-point combinations and
        // 3 from the 3-point one, each paying 235 / 3.
        QCOMPARE(window.EconomicText(),
                 WinCheckEconomicLine(
                     [] {
                         // Built by hand so the expected text comes from the same
                         // WinCheckEconomicLine formatter the window uses, leaving only the inputs
                         // under test.
                         WinCheckResult r;
                         r.rows = 2;
                         r.minimum = 2;
                         r.combinations = 4;
                         r.drawsChecked = 3;
                         r.totals[2] = 5;
                         r.totals[3] = 1;
                         return r;
                     }(),
                     3,
                     [] {
                         // The window's text is expected without thousands separators, so the
                         // locale passed here drops them too.
                         QLocale locale;
                         locale.setNumberOptions(QLocale::OmitGroupSeparator);
                         return locale;
                     }()));
        // 12 matches 4 combinations times 3 checked draws; the winnings part is 8 ambi times 235 /
        // 3, about 626.67, formatted in the current locale.
        QVERIFY(Text(window, "lblResa").startsWith(QStringLiteral("Spesa: 12 ")));
        QVERIFY(Text(window, "lblResa").contains(QLocale().toString(8 * 235.0 / 3, 'f', 2)));

        // A different wheel makes the result stale.
        Child<QComboBox>(window, "ddlRuote")->setCurrentIndex(4);
        QCOMPARE(grid->RowCount(), 0);
        QVERIFY(!Child<QWidget>(window, "pnlOutput")->isEnabled());
        QCOMPARE(Text(window, "lblResa"), QString());

        // Milano has no draws: no win, the grid stays closed.
        f.dialogs.shown.clear();
        // RunCheck returns the number of winning draws, 0 here, and the panel stays disabled
        // because there is nothing to show.
        QCOMPARE(window.RunCheck(), 0);
        QCOMPARE(f.dialogs.Texts(),
                 QStringList(QStringLiteral("=== VERIFICA COMPLETATA ===\r\nNessuna vincita.")));
        QVERIFY(!Child<QWidget>(window, "pnlOutput")->isEnabled());
    }

    void stopKeepsThePreviousRows() {
        Fixture f;
        TfrmVornSISWINS window;
        window.SetSystem(QStringLiteral("FSISOUT"), QStringLiteral("I"), QString());
        window.show();
        QCOMPARE(window.RunCheck(), 1); // minimum 3: the first draw only
        // The rows saved by the first check are kept to show that the stopped second check leaves
        // FSISWINS as it was.
        const QStringList before = RowTexts(*f.dm, QStringLiteral("select * from FSISWINS"));
        Child<QRadioButton>(window, "rbPunti2")->setChecked(true);
        f.dialogs.shown.clear();
        auto* stop = Child<QPushButton>(window, "btnStop");
        // The stop button is pressed while the check lets the window run.
        QTimer::singleShot(0, stop, [stop] {
            QVERIFY(stop->isVisible());
            stop->click();
        });
        // A stopped check returns -1 and shows no completion message.
        QCOMPARE(window.RunCheck(), -1);
        QCOMPARE(f.dialogs.Texts(), QStringList());
        QCOMPARE(RowTexts(*f.dm, QStringLiteral("select * from FSISWINS")), before);
        QVERIFY(stop->isHidden());
    }

    void emptySystemIsToldAndChangesNothing() {
        Fixture f;
        TfrmVornSISWINS window;
        // The fixture writes only FSISOUT, and FSISCOND holds no rows here, so the check refuses
        // to run.
        window.SetSystem(QStringLiteral("FSISCOND"), QStringLiteral("I"),
                         QStringLiteral("CONDIZIONATO"));
        window.show();
        QCOMPARE(window.RunCheck(), -1);
        QCOMPARE(f.dialogs.Texts(),
                 QStringList(QStringLiteral(
                     "Errore interno. Sistema da verificare senza righe disponibili.")));
        QVERIFY(!Child<QWidget>(window, "pnlOutput")->isEnabled());
    }

    void printsAndSavesTheWins() {
        Fixture f;
        TfrmVornSISWINS window;
        window.SetSystem(QStringLiteral("FSISOUT"), QStringLiteral("I"), QString());
        window.show();
        Child<QRadioButton>(window, "rbPunti2")->setChecked(true);
        QCOMPARE(window.RunCheck(), 2);
        f.dialogs.shown.clear();

        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        Child<QPushButton>(window, "btnPrint")->click();
        QCOMPARE(f.dialogs.Texts(), QStringList(PrintNoticePortrait));
        QCOMPARE(f.shell.calls.size(), 1);
        const QString pdf = f.shell.calls.first().target;
        // The PDF is written under the module's application folder, in tmp, with a pdf_ prefix.
        QVERIFY(pdf.startsWith(f.dm->AppDir + QStringLiteral("tmp/pdf_")));
        const QStringList lines = PdfText(pdf).split(QLatin1Char('\n'));
        // The title may share its line with other text in the layout output, so one line that
        // contains it is also accepted.
        QVERIFY(lines.contains(QStringLiteral("Verifica vincite.")) ||
                lines.filter(QStringLiteral("Verifica vincite.")).size() == 1);
        // Columns up to N.3; the point counts under N.2 and N.3; N.1, always 0, empty.
        const QStringList titles = lines.filter(QStringLiteral("Comb.N"));
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first().simplified(), QStringLiteral("Comb.N N.1 N.2 N.3"));
        // Row 1 prints as "1 3 1" and row 2 as "2 2": zero counts are left blank, both N.1 and row
        // 2's N.3.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\s*1\\s+3\\s+1\\s*$"))).size(),
                 1);
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\s*2\\s+2\\s*$"))).size(), 1);

        const QString path = f.folder.Path() + QStringLiteral("vincite.txt");
        // The fake file dialog hands back this path, and the Yes answers the question whether to
        // open the saved file.
        f.dialogs.fileNames.enqueue(path);
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        f.dialogs.shown.clear();
        Child<QPushButton>(window, "btnTxt")->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Unlike the PDF, the text file keeps zeros: RIGA, N1, N2 and N3 for each row, each line
        // ending with CRLF.
        QCOMPARE(file.readAll(), QByteArray("1,0,3,1\r\n2,0,2,0\r\n"));
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("Lo sviluppo è stato salvato, aprire il file ?"));
        // Answering Yes opens the saved file through the shell.
        QCOMPARE(f.shell.calls.last().target, path);
    }
};

// Builds the application object the widgets need, then runs every private slot as a test.
QTEST_MAIN(TestWinCheckWindow)
#include "tst_win_check_window.moc"
