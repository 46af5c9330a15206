/*
 * Drives the reduced-system catalogue windows end to end against a temporary program folder, with
 * dialogs, modal windows and the shell replaced by fakes that record what they are asked and
 * replay queued answers. Each test builds a Fixture, which opens the storage module from its
 * folder and can ship a catalogue system into it. The test then drives the window through its
 * public actions and checks labels, grids, the FSISOUT table and the recorded dialog texts.
 * Restore-mode and reduction tests first fill the shared TSceltaLottoSis state and then create the
 * window, so that the window reads the state the test has set.
 */
#include "app/window_table.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "storage/tdm1.h"
#include "systems/coverage_check.h"
#include "systems/reduced_windows.h"
#include "systems/reduction_window.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/job_presses.h"
#include "tests/support/number_picker_answer.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"
#include "tests/systems/catalogue_support.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

namespace {

// A program folder with the shipped code file and description page of some systems.
struct Fixture {
    TestProgramFolder folder;
    // Members are initialised in declaration order, so folder must stay above dm: OpenModule runs
    // on the already built folder.
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    // The fakes collect every message text (LastText, Texts) and answer from queues. Tests enqueue
    // an answer before any call that asks a question, or the call finds no answer waiting.
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;

    // Puts the named system into the module; senal picks which of the two catalogues it goes to.
    void Ship(bool senal, const QString& name) { ShipCatalogueSystem(*dm, senal, name); }
    // The picker ticks `numbers` and confirms.
    void PickNumbers(const QList<int>& numbers) { modal.Push(PickerAnswer(numbers)); }
};

// Reads columns N1..Nk of each data row as integers, one list per row. With k = 6 and 3 rows it
// yields three six-number lists. Empty cells read as 0.
QList<QList<int>> GridRows(BandedGrid& grid, int k) {
    QList<QList<int>> rows;
    for (int r = 0; r < grid.DataRowCount(); ++r) {
        QList<int> row;
        for (int j = 1; j <= k; ++j)
            row << grid.Value(r, QStringLiteral("N") + QString::number(j)).toInt();
        rows << row;
    }
    return rows;
}

// Extracts the PDF's text with pdftotext, keeping the layout and writing to standard output ("-").
// If the tool is absent or fails, the result is empty and the callers' contains checks fail, with
// the text shown in the message.
QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Blocks until the tool exits, up to QProcess's default timeout.
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Tests share the global TSceltaLottoSis, so each test that uses it clears it first.
class TestReducedWindows : public QObject {
    Q_OBJECT

private slots:
    // A new user: picks the group of the Quaterna, the six-number Lotto system, its numbers,
    // develops, verifies and prints.
    void lottoSystemFromChoiceToPrintout() {
        Fixture f;
        f.Ship(false, QStringLiteral("RDL-L6-G4-N9-C3"));
        TfrmVornL8SISRID window;
        window.show();
        // Before any group is chosen, the window shows a default system; selecting row 1 of the
        // groups switches it.
        QCOMPARE(window.CurrentSystem(), QStringLiteral("RDL-L5-G3-N10-C2"));
        Child<QTableWidget>(window, "grdGroups")->setCurrentCell(1, 0);
        QCOMPARE(Child<QLabel>(window, "lblSystems")->text(),
                 QStringLiteral("Scelta sistema da giocare (Garanzia 4)"));
        QCOMPARE(window.CurrentSystem(), QStringLiteral("RDL-L6-G4-N9-C3"));
        QVERIFY(Child<QTextBrowser>(window, "txtDescription")
                    ->toPlainText()
                    .contains(QStringLiteral("quaterna")));
        // Verification stays disabled until a development has produced rows (re-checked enabled
        // below).
        QVERIFY(!Child<QPushButton>(window, "ActVerificaRid")->isEnabled());

        // The numbers are deliberately unsorted; the row check below only asks membership, so the
        // order of the grid values does not matter.
        f.PickNumbers({89, 5, 61, 11, 42, 23, 77, 37, 58});
        Child<QPushButton>(window, "ActSelectNums")->click();
        QCOMPARE(Child<QLabel>(window, "lblCount")->text(), QStringLiteral("9 numeri "));
        // Develop returns the row count, matching the C3 in the system name and the grid rows.
        QCOMPARE(window.Develop(), 3);
        BandedGrid* grid = Child<BandedGrid>(window, "cxGrid1");
        QVERIFY(grid->IsColumnVisible(QStringLiteral("N6")));
        QCOMPARE(grid->DataRowCount(), 3);
        for (const QList<int>& row : GridRows(*grid, 6))
            for (int n : row)
                QVERIFY(QList<int>({5, 11, 23, 37, 42, 58, 61, 77, 89}).contains(n));
        QVERIFY(Child<QPushButton>(window, "ActVerificaRid")->isEnabled());

        // Verified at five drawn numbers, the Lotto's draw.
        QCOMPARE(window.CheckCorrectness(), 1);
        // 126 is C(9,5), every five-number draw from the 9 numbers played.
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("Sistema corretto. Tutte le 126 possibili combinazioni\r\n\r\n"
                                "formate dai numeri in sistema, sono coperte a garanzia 4\r\n\r\n"
                                "dal sistema ridotto."));
        QTableWidget* table = Child<QTableWidget>(window, "grdGaranzie");
        QVERIFY(!table->isHidden());
        // Two rows are expected; row 1 is the five-number case at 100 %.
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("5 numeri giusti"));
        QCOMPARE(table->item(1, 4)->text(), QStringLiteral("100,00 %"));
        // Every row of the table and every column of the systems list in sight, no scrolling.
        QCoreApplication::processEvents();
        // Assumes equal row heights: with 2 rows of height h, the viewport must be at least 2h
        // tall.
        QVERIFY(table->viewport()->height() >= table->rowCount() * table->rowHeight(0));
        auto* systems = Child<QTableWidget>(window, "grdSystems");
        // Total column width of the systems list; printed on failure so that the overflow amount
        // is visible.
        int columns = 0;
        for (int c = 0; c < systems->columnCount(); ++c)
            columns += systems->columnWidth(c);
        QVERIFY2(columns <= systems->viewport()->width(), qPrintable(QString::number(columns)));

        // Queued before Print, which consumes it. The PDF path then reaches the fake shell as the
        // single call's target.
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        window.Print();
        QCOMPARE(f.shell.calls.size(), 1);
        const QString text = PdfText(f.shell.calls[0].target);
        QVERIFY2(text.contains(QStringLiteral(
                     "Sistema ridotto Lotto:RDL-L6-G4-N9-C3 Garanzia:4 Numeri:9 Combinazioni:3")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Numeri in gioco: 5 11 23 37 42 58 61 77 89")));
    }

    // "Interrompi" during a development leaves the previous system in FSISOUT.
    void aStoppedDevelopmentKeepsThePreviousSystem() {
        Fixture f;
        f.Ship(false, QStringLiteral("RDL-L6-G4-N9-C3"));
        TfrmVornL8SISRID window;
        window.show();
        Child<QTableWidget>(window, "grdGroups")->setCurrentCell(1, 0);
        f.PickNumbers({89, 5, 61, 11, 42, 23, 77, 37, 58});
        Child<QPushButton>(window, "ActSelectNums")->click();
        QCOMPARE(window.Develop(), 3);
        // Snapshot of FSISOUT after a completed development, in RIGA order so that the comparison
        // is stable.
        const QString rows = QStringLiteral("select * from FSISOUT order by RIGA");
        const QList<QVariantList> before = SqlRows(*f.dm, rows);
        // Arranges for ActStop to be pressed while the next development runs. Develop then returns
        // -1 and the table must equal the snapshot.
        PressDuringNextJob(Child<QPushButton>(window, "ActStop"), 2);
        QCOMPARE(window.Develop(), -1);
        QCOMPARE(f.dialogs.LastText(), JobStoppedText);
        QCOMPARE(SqlRows(*f.dm, rows), before);
        // The stop button is hidden again once the job has ended.
        QVERIFY(Child<QPushButton>(window, "ActStop")->isHidden());
    }

    void systemsThatCannotBeDevelopedSayWhy() {
        Fixture f;
        TfrmVornS8SISRID window;
        window.show();
        // No code file and no page shipped in this folder.
        QCOMPARE(Child<QTextBrowser>(window, "txtDescription")->toPlainText(),
                 QStringLiteral("Nessuna descrizione sistema.."));
        QCOMPARE(Child<QLabel>(window, "lblStatusText")->text(),
                 QStringLiteral("Manca il file del sistema ridotto RDS-G3-P4-N14-C12 (il programma "
                                "è stato manomesso?): impossibile svilupparlo."));
        window.ChooseNumbers();
        QCOMPARE(f.dialogs.LastText(), QStringLiteral("Impossibile sviluppare il sistema. Errore "
                                                      "descritto nel pannello di destra."));
        // No modal picker is opened when the system cannot be developed.
        QVERIFY(f.modal.shownClasses.isEmpty());
    }

    void restoreModeDevelopsTheHandedOverSystem_data() {
        QTest::addColumn<bool>("senal");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        // An empty message means the system develops; otherwise exactly that one dialog text and
        // an empty grid are expected.
        QTest::addColumn<QString>("message"); // empty: developed
        QTest::newRow("developed")
            << true << QStringLiteral("G4") << QStringLiteral("RDS-G4-N9-C3") << QString();
        QTest::newRow("unknown group, Lotto")
            << false << QStringLiteral("G9") << QStringLiteral("RDL-L6-G4-N9-C3")
            << QStringLiteral("Gruppo di sistemi ridotti sconosciuto: G9");
        QTest::newRow("unknown group")
            << true << QStringLiteral("G9") << QStringLiteral("X")
            << QStringLiteral("Gruppo di sistemi ridotti sconosciuto: G9");
        QTest::newRow("unknown system")
            << true << QStringLiteral("G4") << QStringLiteral("RDS-G4-N13-C12")
            << QStringLiteral("Sistema ridotto sconosciuto: RDS-G4-N13-C12");
        QTest::newRow("unknown system, Lotto")
            << false << QStringLiteral("G3") << QStringLiteral("RDL-X")
            << QStringLiteral("Sistema ridotto sconosciuto: RDL-X");
    }

    // Only RDS-G4-N9-C3 is shipped, so every other row hits an unknown group or an unknown system.
    void restoreModeDevelopsTheHandedOverSystem() {
        QFETCH(bool, senal);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Fixture f;
        f.Ship(true, QStringLiteral("RDS-G4-N9-C3"));
        // Cleared first so that state from earlier tests does not leak into the handed-over
        // selection.
        TSceltaLottoSis.Clear();
        TSceltaLottoSis.Kind = kind;
        TSceltaLottoSis.Name = name;
        TSceltaLottoSis.NumberCount = 9;
        for (int n : {89, 5, 61, 11, 42, 23, 77, 37, 58})
            TSceltaLottoSis.Chosen[n] = true;
        std::unique_ptr<TReducedSystemsWindow> window;
        if (senal)
            window = std::make_unique<TfrmVornS8SISRID>();
        else
            window = std::make_unique<TfrmVornL8SISRID>();
        // Set before show so that the window takes the handed-over system rather than its own
        // default.
        window->SetRestoreMode();
        window->show();
        // Flushes the events posted to the window, so that deferred work started by show has run
        // before the checks.
        QCoreApplication::sendPostedEvents(window.get());
        BandedGrid* grid = Child<BandedGrid>(*window, "cxGrid1");
        if (!message.isEmpty()) {
            QCOMPARE(f.dialogs.Texts(), QStringList{message});
            QCOMPARE(grid->DataRowCount(), 0);
            return;
        }
        QVERIFY(f.dialogs.Texts().isEmpty());
        QCOMPARE(window->CurrentSystem(), name);
        QCOMPARE(grid->DataRowCount(), 3);
        // All 9 chosen numbers are carried into the window.
        QCOMPARE(CountOf(window->Chosen()), 9);
    }

    void reductionWindowReducesChecksAndGoesBack() {
        Fixture f;
        QString message;
        // The integral of the 5 numbers 1..5 in threes has C(5,3) = 10 rows, written to FSISOUT.
        QCOMPARE(DevelopIntegral(
                     *f.dm,
                     [] {
                         NumberFlags flags{};
                         for (int n = 1; n <= 5; ++n)
                             flags[n] = true;
                         return flags;
                     }(),
                     3, QStringLiteral("FSISOUT"), message),
                 10);
        TSceltaLottoSis.Clear();
        TSceltaLottoSis.ComboLength = 3;
        TSceltaLottoSis.NumberCount = 5;
        TSceltaLottoSis.Extra = 10;
        for (int n = 1; n <= 5; ++n)
            TSceltaLottoSis.Chosen[n] = true;
        // Runs when the reduction dialog is shown. Each failed check returns its own negative code
        // instead of QDialog::Rejected, so a wrong return identifies the failing step.
        f.modal.Push([&](QDialog& dialog) {
            auto& window = static_cast<TfrmVornSISREDU&>(dialog);
            // Class 3 offers only 2 points.
            const QList<QRadioButton*> items = dialog.findChildren<QRadioButton*>();
            if (items.size() != 1 || items[0]->text() != QStringLiteral("2 Punti")) return -1;
            // 2 is the row count after reduction, "Da 10 a 2" in the message checked next.
            if (window.Reduce() != 2) return -2;
            if (!f.dialogs.LastText().startsWith(QStringLiteral(
                    "================= RIDUZIONE COMPLETATA =============\r\n\r\nDa 10 a 2 "
                    "combinazioni.")))
                return -3;
            if (Child<BandedGrid>(dialog, "cxGrid1")->DataRowCount() != 2) return -4;
            if (window.CheckReduced() != 1) return -5;
            if (!f.dialogs.LastText().contains(QStringLiteral("OK,  tutte  le 10 combinazioni")))
                return -6;
            // The optimised rule beside it, on the same integral.
            Child<QPushButton>(dialog, "ActOttimizzata")->click();
            if (!f.dialogs.LastText().contains(QStringLiteral("Da 10 a 2 combinazioni.")))
                return -7;
            if (Child<BandedGrid>(dialog, "cxGrid1")->DataRowCount() != 2) return -8;
            if (window.CheckReduced() != 1) return -9;
            // Rejecting asks whether to go back to the integral; the queued Yes answers it.
            f.dialogs.answers.enqueue(DialogAnswer::Yes);
            dialog.reject();
            return int(QDialog::Rejected);
        });
        QVERIFY(FindWindowOpener(FollowUp::SystemReduction)(nullptr));
        // Exactly one modal, the reduction dialog, was opened by the follow-up opener.
        QCOMPARE(f.modal.shownClasses, QStringList{QStringLiteral("TfrmVornSISREDU")});
        QCOMPARE(f.dialogs.LastText(), QStringLiteral("Tornare all'integrale  ?"));

        // Class 4 offers 2 and 3 points, 3 chosen.
        TSceltaLottoSis.ComboLength = 4;
        // Built directly after switching to class 4, to check the offered guarantees without going
        // through the opener.
        TfrmVornSISREDU four;
        QCOMPARE(four.findChildren<QRadioButton*>().size(), 2);
        QCOMPARE(four.Guarantee(), 3);
        // Answering No closes without going back.
        f.dialogs.answers.enqueue(DialogAnswer::No);
        four.reject();
        QVERIFY(!four.BackToIntegral());
    }

    // Each name, the two menu actions and the two restore follow-ups, must have a registered
    // opener; the failure message names the missing one.
    void mainWindowOpensTheCatalogueWindows() {
        for (const QString& name :
             {QStringLiteral("ActRidottiLotto"), QStringLiteral("ActRidottiSenal8"),
              FollowUp::LottoReducedRestore, FollowUp::SenalReducedRestore})
            QVERIFY2(FindWindowOpener(name), qPrintable(name));
    }
};

QTEST_MAIN(TestReducedWindows)
#include "tst_reduced_windows.moc"
