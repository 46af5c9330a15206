/*
 * Drives the system windows as a user would, through button clicks and queued answers. The
 * integral window is taken from class and number choice through counting, development into
 * FSISOUT, text saves and hand-over. The conditions editor is tested for its refusal, its
 * no-filter question and its group picker. The conditioned window goes through filters, counting,
 * development into FSISCOND and the return to the integral. Fake dialogs, modal and shell answer
 * message boxes, modal windows and file opening, and each answer must be queued before the click
 * that asks for it. Receiver stands in for the main window, so messages posted to it can be
 * checked after sendPostedEvents.
 */
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/private_messages.h"
#include "storage/tdm1.h"
#include "systems/conditioned_window.h"
#include "systems/conditions.h"
#include "systems/conditions_window.h"
#include "systems/integral_window.h"
#include "systems/system_development.h"
#include "systems/system_pages.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/number_picker_answer.h"
#include "tests/support/test_db.h"
#include "tests/systems/systems_reference.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Stands for the main window: records the private messages it receives.
struct Receiver : QObject {
    QList<int> messages;
    bool event(QEvent* event) override {
        // A non-zero result marks a private message; every event still goes on to the base class.
        if (const int message = PrivateMessage::MessageOf(event)) messages << message;
        return QObject::event(event);
    }
};

struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;
    Receiver mainWindow;

    // The two explanation pages are copied into the folder's testi/it. The receiver becomes the
    // main window, and the shared TSceltaLottoSis is cleared so that no choice carries over from
    // an earlier test.
    Fixture() {
        for (const char* page : {"sislcNoCombs.rtf", "testocond.rtf"})
            QFile::copy(QStringLiteral(SORTAVO_SOURCE_DIR "/data/testi/it/") + QLatin1String(page),
                        folder.Path() + QStringLiteral("testi/it/") + QLatin1String(page));
        SetMainWindowHandle(&mainWindow);
        TSceltaLottoSis.Clear();
    }
    // Unregistering keeps later tests from posting to this fixture's receiver after it is
    // destroyed.
    ~Fixture() { SetMainWindowHandle(nullptr); }

    int Rows(const QString& table) {
        QSqlQuery query = dm->NewQuery();
        QString error;
        dm->OpenQuery(query, QStringLiteral("select count(*) from ") + table, error);
        // -1 tells a failed count apart from an empty table.
        return query.next() ? query.value(0).toInt() : -1;
    }
    // The picker confirms `numbers` on top of its starting selection.
    void PickNumbers(QList<int> numbers, QString* caption = nullptr) {
        // The caption is read from the picker before it is answered, so a test can check what the
        // picker asked for.
        modal.Push([numbers, caption](QDialog& picker) {
            if (caption)
                *caption = picker.findChild<QLabel*>(QStringLiteral("lblSelectCaption"))->text();
            return PickerAnswer(numbers)(picker);
        });
    }
};

QString Text(QWidget& window, const char* name) {
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void SetChoice(const QList<int>& numbers, int k) {
    // Unlike the printout fixture's Choose, this leaves Extra untouched; tests that need it set it
    // themselves.
    TSceltaLottoSis.Clear();
    TSceltaLottoSis.ComboLength = k;
    TSceltaLottoSis.NumberCount = int(numbers.size());
    for (int n : numbers)
        TSceltaLottoSis.Chosen[n] = true;
    TSceltaLottoSis.Kind = QStringLiteral("I");
}

QList<QList<int>> GridCombinations(BandedGrid& grid, int k) {
    QList<QList<int>> rows;
    for (int row = 0; row < grid.DataRowCount(); ++row) {
        QList<int> combination;
        for (int i = 1; i <= k; ++i)
            combination << grid.Value(row, QStringLiteral("N%1").arg(i)).toInt();
        rows << combination;
    }
    return rows;
}

} // namespace

class TestSystemWindows : public QObject {
    Q_OBJECT

private slots:
    // A new user: chooses numbers and class, counts, develops, and hands the system to the
    // conditioned window.
    void integralDevelopsAndHandsOver() {
        Fixture f;
        // In New mode the window starts at state 0 on the explanatory page, and filter, reduce and
        // archive check stay disabled until a development exists.
        TfrmVornSISINTNC window(TfrmVornSISINTNC::Mode::New);
        window.show();
        QCOMPARE(window.State(), 0);
        QCOMPARE(window.Pages()->CurrentPage(), SystemPages::ExplanatoryPage);
        QVERIFY(window.Pages()->Explanation()->toPlainText().contains(
            QStringLiteral("Sistemi integrali N-LC")));
        for (const char* name : {"ActFiltra", "ActRiduci", "ActVerifyStorico"})
            QVERIFY(!Button(window, name)->isEnabled());
        window.findChild<QComboBox*>(QStringLiteral("ddlLenComb"))->setCurrentIndex(1); // 3
        QString caption;
        f.PickNumbers({2, 5, 40, 77, 90}, &caption);
        Button(window, "ActSelectNums")->click();
        // For class 3 the picker allows 4 to 90 numbers.
        QCOMPARE(caption, QStringLiteral("Selezionare i numeri da mettere in sistema (da 4 a 90)"));
        QCOMPARE(Text(window, "lblNumeri"), QStringLiteral("5 numeri "));
        // Choosing numbers moves the window to state 2, and counting moves it to 3 on the output
        // page.
        QCOMPARE(window.State(), 2);
        Button(window, "ActVezudAver")->click();
        // Five numbers in threes give C(5,3) = 10 combinations.
        QCOMPARE(Text(window, "lblCombiCnt"), QStringLiteral("10"));
        QCOMPARE(window.State(), 3);
        QCOMPARE(window.Pages()->CurrentPage(), SystemPages::OutputPage);
        Button(window, "ActSviluppa")->click();
        BandedGrid& grid = *window.Pages()->Grid();
        QCOMPARE(GridCombinations(grid, 3), ReferenceCombinations({2, 5, 40, 77, 90}, 3));
        QVERIFY(grid.IsColumnVisible(QStringLiteral("N3")));
        // Only the class's columns are shown; N4 onwards and MARK stay hidden.
        QVERIFY(!grid.IsColumnVisible(QStringLiteral("N4")));
        QVERIFY(!grid.IsColumnVisible(QStringLiteral("MARK")));
        QCOMPARE(f.Rows(QStringLiteral("FSISOUT")), 10);
        for (const char* name : {"ActFiltra", "ActRiduci", "ActVerifyStorico"})
            QVERIFY(Button(window, name)->isEnabled());

        // Filtering accepts the integral window and posts MsgOpenSisCond to the main window. The
        // post is delivered only by sendPostedEvents, so the message list is read after it.
        Button(window, "ActFiltra")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCoreApplication::sendPostedEvents(&f.mainWindow);
        QCOMPARE(f.mainWindow.messages, QList<int>{PrivateMessage::MsgOpenSisCond});
        QCOMPARE(TSceltaLottoSis.ComboLength, 3);
        QCOMPARE(TSceltaLottoSis.NumberCount, 5);
        // Extra carries the integral's combination count, 10, to the conditioned window.
        QCOMPARE(TSceltaLottoSis.Extra, 10);
        QCOMPARE(TSceltaLottoSis.Kind, QStringLiteral("I"));
        QVERIFY(TSceltaLottoSis.Chosen[77] && !TSceltaLottoSis.Chosen[76]);
        QVERIFY(f.dialogs.Texts().isEmpty());
    }

    void classChangeAndReductionRule() {
        Fixture f;
        TfrmVornSISINTNC window(TfrmVornSISINTNC::Mode::New);
        window.show();
        f.PickNumbers({1, 2, 3, 4, 5});
        Button(window, "ActSelectNums")->click();
        auto* classes = window.findChild<QComboBox*>(QStringLiteral("ddlLenComb"));
        // Class index 0 is 2, so index 2 is class 4 and index 3 is class 5.
        classes->setCurrentIndex(2); // class 4 keeps five numbers
        QCOMPARE(CountOf(window.Chosen()), 5);
        // The class change takes the window back to state 1 even though the numbers are kept.
        QCOMPARE(window.State(), 1);
        classes->setCurrentIndex(3); // class 5 clears them
        // Five numbers stay enough for class 4 but not for class 5, so they are cleared.
        QCOMPARE(CountOf(window.Chosen()), 0);
        QCOMPARE(Text(window, "lblNumeri"), QStringLiteral("0 numeri "));
        // A class-2 system cannot be reduced.
        classes->setCurrentIndex(0);
        // Three numbers in pairs give three combinations: 1 2, 1 3 and 2 3.
        f.PickNumbers({1, 2, 3});
        Button(window, "ActSelectNums")->click();
        Button(window, "ActVezudAver")->click();
        Button(window, "ActSviluppa")->click();
        QCOMPARE(window.Pages()->Grid()->Value(0, QStringLiteral("N1")).toInt(), 1);
        // In class 2 the N3 column is empty and reads 0.
        QCOMPARE(window.Pages()->Grid()->Value(0, QStringLiteral("N3")).toInt(), 0);
        // The grid saved as text: the first line of 1, 2, 3 in class 2 is 1,1,2.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ambi.txt"));
        f.dialogs.fileNames.enqueue(path);
        // Answering No to opening the saved file keeps the shell from being called.
        f.dialogs.answers.enqueue(DialogAnswer::No);
        Button(window, "ActTxtFromGrid")->click();
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("Lo sviluppo è stato salvato, aprire il file ?"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each line is the row number followed by the numbers, comma-separated and ending in CR
        // LF.
        QCOMPARE(file.readAll(), QByteArray("1,1,2\r\n2,1,3\r\n3,2,3\r\n"));
        QVERIFY(f.shell.calls.isEmpty());
        // Reduction is refused below class 3; the window stays open and posts nothing.
        Button(window, "ActRiduci")->click();
        QCOMPARE(f.dialogs.LastText(), QStringLiteral("Possono essere ridotti solo sistemi con\r\n"
                                                      "combinazioni di lunghezza minima 3 !"));
        QVERIFY(window.isVisible());
        QCoreApplication::sendPostedEvents(&f.mainWindow);
        QVERIFY(f.mainWindow.messages.isEmpty());
    }

    // Above 20000 combinations: the too-many page with its sizes, and the direct text save.
    void tooManyPageSavesText() {
        Fixture f;
        QTemporaryDir dir;
        // Nineteen numbers in sixes give C(19,6) = 27132 combinations, above the 20000 limit, so
        // the window opens in state 4 on the too-many page.
        SetChoice({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 6);
        TfrmVornSISINTNC window(TfrmVornSISINTNC::Mode::RestoreShow);
        window.show();
        QCOMPARE(window.State(), 4);
        QCOMPARE(window.CombinationTotal(), qint64(27132));
        QCOMPARE(window.Pages()->CurrentPage(), SystemPages::TooManyPage);
        QCOMPARE(window.Pages()->Warning()->text(),
                 QStringLiteral("ATTENZIONE. \nIl sistema supera il limite massimo di 20000 \n"
                                "combinazioni per poter essere \ngestito in stampa, esportazione, "
                                "\ntentativi di riduzione e verifiche."));
        QVERIFY(window.Pages()->Advice()->text().contains(
            QStringLiteral("la dimensione di 556  Kbytes."))); // 27132 x 21 div 1024
        QVERIFY(Button(window, "ActFiltraBig")->isEnabled());
        const QString path = dir.filePath(QStringLiteral("sestine.txt"));
        f.dialogs.fileNames.enqueue(path);
        // The direct save writes every combination without developing into FSISOUT. The file
        // starts at row 1 and ends at row 27132.
        Button(window, "ActSaveTxtBig")->click();
        QCOMPARE(f.dialogs.LastText(), QStringLiteral("Sistema salvato in file:") + path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("1,1,2,3,4,5,6\r\n"));
        QVERIFY(text.endsWith("27132,14,15,16,17,18,19\r\n"));
        QCOMPARE(f.Rows(QStringLiteral("FSISOUT")), 0); // untouched
    }

    // Back from the conditioned window the integral shows the rows FSISOUT holds, without a
    // new development; handed over from the notes it develops at once.
    void restoreModes() {
        Fixture f;
        SetChoice({10, 20, 30, 40, 50, 60}, 3);
        {
            // RestoreDevelop develops through a posted event. FSISOUT is still empty after show(),
            // and the 20 rows of C(6,3) appear once the event is delivered.
            TfrmVornSISINTNC window(TfrmVornSISINTNC::Mode::RestoreDevelop);
            window.show();
            QCOMPARE(f.Rows(QStringLiteral("FSISOUT")), 0);
            QCoreApplication::sendPostedEvents(&window);
            QCOMPARE(window.Pages()->Grid()->DataRowCount(), 20);
        }
        QString error;
        // Giving row 1 a mark of 7 shows that RestoreShow reads the stored rows instead of
        // developing again, which would not keep the 7.
        QVERIFY(f.dm->ExecSql(QStringLiteral("mark"),
                              QStringLiteral("update FSISOUT set MARK = 7 where RIGA = 1"), error));
        TfrmVornSISINTNC window(TfrmVornSISINTNC::Mode::RestoreShow);
        window.show();
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.State(), 3);
        QCOMPARE(window.ComboLength(), 3);
        // The class is restored from TSceltaLottoSis, and index 1 of the class box is 3.
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("ddlLenComb"))->currentIndex(), 1);
        QCOMPARE(window.Pages()->Grid()->DataRowCount(), 20);
        QCOMPARE(window.Pages()->Grid()->Value(0, QStringLiteral("MARK")).toInt(), 7);
        QVERIFY(Button(window, "ActFiltra")->isEnabled());
    }

    void conditionsEditor() {
        Fixture f;
        // Ten numbers, four odd, class 5; only decades 1 and 3.
        const QList<int> numbers{1, 3, 2, 4, 6, 10, 21, 23, 24, 30};
        const NumberFlags system = FlagsOf(numbers);
        ResetConditions(system, 5);
        // The copy of the global ConditionSet shows later that a cancelled edit leaves it
        // unchanged.
        const TConditionSet before = ConditionSet;
        f.modal.Push([&](QDialog& dialog) {
            auto& editor = static_cast<TfrmVornGETCOND&>(dialog);
            // On failure QCOMPARE returns with no value, which an int-returning handler cannot do.
            // The inner void lambda takes that return.
            [&] {
                QCOMPARE(editor.windowTitle(),
                         QStringLiteral(" CONDIZIONI FILTRO PER RIDUZIONE SISTEMA"));
                const auto& odd = editor.Widgets(0);
                QCOMPARE(odd.count->text(), QStringLiteral("4"));
                QCOMPARE(Items(odd.minimum),
                         (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4")}));
                QCOMPARE(odd.minimum->currentText(), QStringLiteral("4"));
                QCOMPARE(odd.maximum->currentText(), QStringLiteral("4"));
                const auto& decades = editor.Widgets(1);
                QCOMPARE(Items(decades.maximum),
                         (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
                // Widgets 2 to 10 are the decades 1-10 to 81-90. Decade 2 has none of the numbers,
                // so its only choice is 0.
                QCOMPARE(editor.Widgets(2 + 2).count->text(), QStringLiteral("0"));
                QCOMPARE(Items(editor.Widgets(2 + 2).minimum), QStringList{QStringLiteral("0")});
                QCOMPARE(editor.Widgets(2 + 1).include->text(), QStringLiteral("1-10"));
                QCOMPARE(editor.Widgets(2 + 9).include->text(), QStringLiteral("81-90"));
            }();
            // A minimum above its maximum is refused and the window stays open.
            editor.Widgets(0).include->setChecked(true);
            // Decade 3's minimum is set above its maximum.
            editor.Widgets(2 + 3).include->setChecked(true);
            editor.Widgets(2 + 3).minimum->setCurrentIndex(2);
            editor.ApplyButton()->click();
            return editor.result() == 0 ? int(QDialog::Rejected) : -1; // then Annulla
        });
        int enabled = -1;
        // EditConditions returns false when the editor is cancelled.
        QVERIFY(!EditConditions(nullptr, system, 10, 5, false, enabled));
        QCOMPARE(f.dialogs.Texts(),
                 QStringList{QStringLiteral("Minimo decina 3 maggiore del massimo ! Correggere o "
                                            "escludere il filtro")});
        // Cancelled after the refusal: the conditions in use are the ones from before.
        QCOMPARE(ConditionSet.EnabledCount(), 0);
        QCOMPARE(int(ConditionSet.DecadeFilters[3].Min), int(before.DecadeFilters[3].Min));

        // No filter: only Yes to the question closes, with no filter.
        f.dialogs.answers.enqueue(DialogAnswer::No);
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        f.modal.Push([](QDialog& dialog) {
            auto& editor = static_cast<TfrmVornGETCOND&>(dialog);
            editor.ApplyButton()->click();
            if (editor.result() != 0) return -1; // the first answer keeps it open
            editor.ApplyButton()->click();
            return editor.result();
        });
        QVERIFY(EditConditions(nullptr, system, 10, 5, true, enabled));
        QCOMPARE(enabled, 0);
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("Attenzione ! Nessun filtro selezionato !\r\n\r\nConferma ?"));

        // A group of the system's numbers: the picker excludes the others.
        f.modal.Push([&f](QDialog& dialog) {
            auto& editor = static_cast<TfrmVornGETCOND&>(dialog);
            QString caption;
            f.modal.Push([&caption](QDialog& picker) {
                caption = picker.findChild<QLabel*>(QStringLiteral("lblSelectCaption"))->text();
                const bool excluded =
                    !picker.findChild<QCheckBox*>(QStringLiteral("cbNum5"))->isEnabled();
                picker.findChild<QCheckBox*>(QStringLiteral("cbNum21"))->click();
                picker.findChild<QCheckBox*>(QStringLiteral("cbNum23"))->click();
                picker.findChild<QPushButton*>(QStringLiteral("ActConferma"))->click();
                return excluded ? picker.result() : int(QDialog::Rejected);
            });
            editor.ChooseGroup(2);
            [&] {
                QCOMPARE(caption, QStringLiteral("Selezionare da 0 a 10 numeri da quelli scelti "
                                                 "per il sistema."));
                QCOMPARE(editor.GroupList(2)->toPlainText(), QStringLiteral("21 23"));
                // Group widgets start at 11; group 2's count and maximum follow its two members.
                QCOMPARE(editor.Widgets(11 + 2).count->text(), QStringLiteral("2"));
                QCOMPARE(editor.Widgets(11 + 2).maximum->currentText(), QStringLiteral("2"));
            }();
            editor.Widgets(11 + 2).include->setChecked(true);
            // Minimum index 1 with the maximum of 2 gives the group filter 1 to 2.
            editor.Widgets(11 + 2).minimum->setCurrentIndex(1);
            editor.ApplyButton()->click();
            return editor.result();
        });
        QVERIFY(EditConditions(nullptr, system, 10, 5, true, enabled));
        QCOMPARE(enabled, 1);
        QCOMPARE(int(ConditionSet.GroupFilters[2].Min), 1);
        QCOMPARE(int(ConditionSet.GroupFilters[2].Max), 2);
        QVERIFY(ConditionSet.GroupFilters[2].Members[23]);
    }

    // The conditioned window: filters, count, development into FSISCOND, back to the integral.
    void conditionedFlow() {
        Fixture f;
        const QList<int> numbers{1, 2, 3, 4, 5, 11, 12, 13, 21, 22};
        SetChoice(numbers, 3);
        TSceltaLottoSis.Extra = 120;
        QString error;
        // FSISOUT gets one row with the module's workstation. The window's captions come from
        // TSceltaLottoSis, whose Extra of 120 is shown as the integral's size.
        QVERIFY(f.dm->ExecSql(QStringLiteral("integral"),
                              QStringLiteral("insert into FSISOUT values (1, 1, 2, 3, 0, 0, 0, 0, "
                                             "'%1')")
                                  .arg(f.dm->Workstation()),
                              error));
        TfrmVornSISCOND window;
        window.show();
        QCOMPARE(window.State(), 1);
        QCOMPARE(Text(window, "lblLenComb"),
                 QStringLiteral(" SVILUPPATO IN COMBINAZIONI DA :3 NUMERI"));
        QCOMPARE(Text(window, "lblCombi"),
                 QStringLiteral(" COMBINAZIONI DEL SISTEMA INTEGRALE:120"));
        QCOMPARE(Text(window, "lblNumeri"), QStringLiteral(" NUMERI IN GIOCO (10)"));
        QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("memoNumeri"))->toPlainText(),
                 QStringLiteral(" 1 2 3 4 5 11 12 13 21 22"));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("pnlConta"))->isHidden());
        QVERIFY(window.Pages()->Explanation()->toPlainText().contains(
            QStringLiteral("Sistemi condizionati")));

        // Filters that leave nothing: R = 0, the message, state 1.
        f.modal.Push([](QDialog& dialog) {
            auto& editor = static_cast<TfrmVornGETCOND&>(dialog);
            editor.Widgets(1).include->setChecked(true); // different decades
            editor.Widgets(1).minimum->setCurrentIndex(2);
            editor.Widgets(2 + 1).include->setChecked(true); // decade 1 untouched: none of 1..10
            editor.ApplyButton()->click();
            return editor.result();
        });
        Button(window, "ActSelCond")->click();
        // Applying the two filters moves the window to state 2 with no count yet; a count of zero
        // sends it back to state 1.
        QCOMPARE(Text(window, "lblFiltri"), QStringLiteral("Filtri applicati:\n2"));
        QCOMPARE(window.State(), 2);
        QVERIFY(Text(window, "lblCombiCnt").isEmpty());
        Button(window, "ActVezudAver")->click();
        QCOMPARE(window.PassingCount(), qint64(0));
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("I filtri applicati, si sovrappongono ed eliminano TUTTE le "
                                "combinazioni.\r\n\r\nProvare ad eliminare qualche filtro o a "
                                "renderlo meno \"STRETTO\"."));
        QCOMPARE(window.State(), 1);

        // The editor opens on the applied filters now; two odd numbers only.
        f.modal.Push([](QDialog& dialog) {
            auto& editor = static_cast<TfrmVornGETCOND&>(dialog);
            const bool kept = editor.Widgets(1).include->isChecked();
            editor.Widgets(1).include->setChecked(false);
            editor.Widgets(2 + 1).include->setChecked(false);
            editor.Widgets(0).include->setChecked(true);
            editor.Widgets(0).minimum->setCurrentIndex(2);
            editor.Widgets(0).maximum->setCurrentIndex(2);
            editor.ApplyButton()->click();
            // Rejecting when the decade filter is unchecked proves that the editor reopened on the
            // filters applied before.
            return kept ? editor.result() : int(QDialog::Rejected);
        });
        Button(window, "ActSelCond")->click();
        QCOMPARE(window.FilterCount(), 1);
        Button(window, "ActVezudAver")->click();
        // The expected set rebuilds the editor's single odd filter from scratch. ReferenceAdmits
        // applies it to the reference combinations to give the rows the count and the grid must
        // show.
        TConditionSet expectedSet;
        ResetConditions(expectedSet, FlagsOf(numbers), 3);
        expectedSet.OddFilter = {1, 6, 3, 2, 2};
        QList<QList<int>> admitted;
        for (const QList<int>& c : ReferenceCombinations(numbers, 3))
            if (ReferenceAdmits(c, expectedSet)) admitted << c;
        QCOMPARE(Text(window, "lblCombiCnt"), QString::number(admitted.size()));
        QCOMPARE(window.State(), 3);
        // The archive check is enabled only once the conditioned system has been developed.
        QVERIFY(!Button(window, "ActVerifyStorico")->isEnabled());
        Button(window, "ActSviluppa")->click();
        QCOMPARE(GridCombinations(*window.Pages()->Grid(), 3), admitted);
        QCOMPARE(f.Rows(QStringLiteral("FSISCOND")), int(admitted.size()));
        // Developing into FSISCOND leaves the one FSISOUT row alone.
        QCOMPARE(f.Rows(QStringLiteral("FSISOUT")), 1);
        QVERIFY(Button(window, "ActVerifyStorico")->isEnabled());

        // Closing asks; only Yes goes back to the integral.
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        // Closing asks whether to go back to the integral. Yes sets BackToIntegral, and the second
        // window, answered No, leaves it false.
        window.CloseButton()->click();
        QCOMPARE(f.dialogs.LastText(), QStringLiteral("Tornare all'integrale  ?"));
        QVERIFY(window.BackToIntegral());
        TfrmVornSISCOND other;
        other.show();
        f.dialogs.answers.enqueue(DialogAnswer::No);
        other.CloseButton()->click();
        QVERIFY(!other.BackToIntegral());
    }
};

// The tests show windows, so a full application object is needed.
QTEST_MAIN(TestSystemWindows)
#include "tst_system_windows.moc"
