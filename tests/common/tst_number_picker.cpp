/*
 * Drives the modal number-picking dialog as a scripted user. Run queues a callback on FakeModal
 * that receives the open dialog, finds its widgets by object name, clicks them and returns the
 * dialog's result. SelectNumbers turns that result into its return value and, when confirmed, into
 * the caller's NumberFlags. NumberFlags is indexed directly by number, 1 to 90. FakeDialogs
 * captures the picker's warnings and is recreated in init, so each test starts with none. The
 * tests cover the minimum and maximum, undoing an excess pick, row and column buttons, excluded
 * numbers, a starting selection, and cancelling.
 */
#include "common/number_picker.h"
#include "tests/support/fake_seams.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Numbers are used as indexes directly, and Numbers below reads only 1 to 90.
NumberFlags Flags(std::initializer_list<int> numbers) {
    NumberFlags flags{};
    for (int n : numbers)
        flags[n] = true;
    return flags;
}

QList<int> Numbers(const NumberFlags& flags) {
    QList<int> numbers;
    for (int n = 1; n <= 90; ++n)
        if (flags[n]) numbers << n;
    return numbers;
}

// The picker as a user sees it while it is open.
struct Picker {
    // Refers to the dialog while the callback runs, so a Picker is valid only inside it.
    QDialog& dialog;
    QCheckBox* Box(int n) const {
        // The ninety checkboxes are named cbNum1 to cbNum90.
        return dialog.findChild<QCheckBox*>(QStringLiteral("cbNum%1").arg(n));
    }
    void Click(int n) const { Box(n)->click(); }
    void Press(const QString& name) const { dialog.findChild<QPushButton*>(name)->click(); }
    QString Count() const { return dialog.findChild<QLabel*>(QStringLiteral("lblNumeri"))->text(); }
    QString List() const {
        return dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    }
    bool CanConfirm() const {
        return dialog.findChild<QPushButton*>(QStringLiteral("ActConferma"))->isEnabled();
    }
    QList<int> Checked() const {
        QList<int> numbers;
        for (int n = 1; n <= 90; ++n)
            if (Box(n)->isChecked()) numbers << n;
        return numbers;
    }
};

} // namespace

class TestNumberPicker : public QObject {
    Q_OBJECT

    // Opens the picker and lets `drive` act on it; the picker's result is returned.
    bool Run(int minimum, int maximum, NumberFlags& selection, bool start,
             const std::function<void(Picker&)>& drive, const NumberFlags& excluded = {},
             bool showList = true) {
        // The callback is queued before SelectNumbers opens the dialog, so it is waiting when the
        // dialog runs. It captures drive by reference, which holds because SelectNumbers returns
        // before Run does.
        m_modal.Push([&drive](QDialog& dialog) {
            Picker picker{dialog};
            drive(picker);
            return dialog.result();
        });
        return TfrmVornGETNUM::SelectNumbers(QStringLiteral("Selezionare i numeri"), minimum,
                                             maximum, excluded, selection, showList, start);
    }

    FakeModal m_modal;
    std::unique_ptr<FakeDialogs> m_dialogs;

private slots:
    void init() { m_dialogs = std::make_unique<FakeDialogs>(); }

    void anExcessPickIsUndone() {
        NumberFlags selection{};
        // With a maximum of 3, three clicks are accepted. The fourth, on 88, shows the warning and
        // is unchecked again. The list shows each checked number in ascending order, padded to two
        // places and preceded by a space.
        const bool confirmed = Run(0, 3, selection, false, [this](Picker& picker) {
            for (int n : {40, 5, 17})
                picker.Click(n);
            QVERIFY(m_dialogs->shown.isEmpty());
            picker.Click(88);
            QCOMPARE(m_dialogs->Texts(),
                     QStringList{QStringLiteral("Selezionare al massimo:3 numeri")});
            QCOMPARE(picker.Checked(), (QList<int>{5, 17, 40}));
            QCOMPARE(picker.Count(), QStringLiteral("3"));
            QCOMPARE(picker.List(), QStringLiteral(" 5 17 40"));
            QVERIFY(picker.CanConfirm());
            // An unchecked box is black and a checked one is red.
            QCOMPARE(picker.Box(88)->palette().color(QPalette::WindowText), QColor(Qt::black));
            QCOMPARE(picker.Box(17)->palette().color(QPalette::WindowText), QColor(Qt::red));
            // A click below the others is undone too, not the highest number.
            picker.Click(1);
            QCOMPARE(picker.Checked(), (QList<int>{5, 17, 40}));
            picker.Press(QStringLiteral("ActConferma"));
        });
        QVERIFY(confirmed);
        QCOMPARE(Numbers(selection), (QList<int>{5, 17, 40}));
    }

    void exactCountWhenMinimumEqualsMaximum() {
        NumberFlags selection{};
        // When the minimum equals the maximum, confirming is possible only at exactly 3 numbers.
        // Unchecking 8 drops the count to 2 and disables confirming again.
        QVERIFY(Run(3, 3, selection, false, [](Picker& picker) {
            QVERIFY(!picker.CanConfirm());
            picker.Click(7);
            picker.Click(8);
            QVERIFY(!picker.CanConfirm());
            picker.Click(9);
            QVERIFY(picker.CanConfirm());
            picker.Click(8);
            QVERIFY(!picker.CanConfirm());
            picker.Click(80);
            picker.Press(QStringLiteral("ActConferma"));
        }));
        QCOMPARE(Numbers(selection), (QList<int>{7, 9, 80}));
    }

    void emptyConfirmWithMinimumZero() {
        NumberFlags selection = Flags({3, 4});
        // With start set, the caller's flags pre-check the boxes. ActDeselect clears them all, and
        // with a minimum of 0 an empty selection can still be confirmed. Confirming then clears
        // the caller's flags.
        QVERIFY(Run(0, 20, selection, true, [](Picker& picker) {
            QCOMPARE(picker.Checked(), (QList<int>{3, 4}));
            picker.Press(QStringLiteral("ActDeselect"));
            QCOMPARE(picker.Count(), QStringLiteral("0"));
            QCOMPARE(picker.List(), QString());
            QVERIFY(picker.CanConfirm());
            picker.Press(QStringLiteral("ActConferma"));
        }));
        QVERIFY(Numbers(selection).isEmpty());
    }

    void aStartSelectionAboveTheMaximum() {
        NumberFlags selection{};
        // 25 numbers are pre-selected against a maximum of 20.
        for (int n = 1; n <= 25; ++n)
            selection[n] = true;
        const NumberFlags before = selection;
        QVERIFY(!Run(0, 20, selection, true, [this](Picker& picker) {
            // Shown before the window opened: the first number beyond 20 is unchecked.
            QCOMPARE(m_dialogs->Texts(),
                     QStringList{QStringLiteral("Selezionare al massimo:20 numeri")});
            QVERIFY(!picker.Box(21)->isChecked());
            QVERIFY(picker.Box(22)->isChecked());
            QCOMPARE(picker.Box(25)->palette().color(QPalette::WindowText), QColor(Qt::red));
            // 24 are left after 21 is unchecked. Confirming stays disabled until at most 20
            // remain: unchecking 1, 2 and 3 leaves 21, and unchecking 4 reaches 20.
            QCOMPARE(picker.Count(), QStringLiteral("24"));
            QVERIFY(!picker.CanConfirm());
            for (int n : {1, 2, 3}) {
                picker.Click(n);
                QVERIFY(!picker.CanConfirm());
            }
            picker.Click(4);
            QCOMPARE(picker.Count(), QStringLiteral("20"));
            QVERIFY(picker.CanConfirm());
            picker.Press(QStringLiteral("btnCancel"));
        }));
        QCOMPARE(selection, before); // cancelled: the caller's selection is untouched
    }

    void rowAndColumnButtonsStopAtTheMaximum() {
        NumberFlags selection{};
        QVERIFY(Run(0, 10, selection, false, [this](Picker& picker) {
            // Rows hold ten consecutive numbers (row 1 is 1 to 10). Columns hold the nine numbers
            // with the same last digit (column 3 is 3, 13, ... 83). Each button checks numbers in
            // order until the maximum and warns if any are left over. Pressing it again at the
            // maximum warns at once.
            picker.Press(QStringLiteral("btnRowX1"));
            QCOMPARE(picker.Count(), QStringLiteral("10"));
            QVERIFY(m_dialogs->shown.isEmpty());
            picker.Press(QStringLiteral("btnRowX1")); // already full, count at the maximum
            QCOMPARE(m_dialogs->LastText(),
                     QStringLiteral("Al massimo:10 numeri.\r\nla riga non può essere completata."));
            picker.Press(QStringLiteral("btnRowClear1"));
            picker.Press(QStringLiteral("btnColX3"));
            QCOMPARE(picker.Checked(), (QList<int>{3, 13, 23, 33, 43, 53, 63, 73, 83}));
            picker.Press(QStringLiteral("btnRowX9")); // 81 is the tenth, then it stops
            QCOMPARE(picker.Count(), QStringLiteral("10"));
            QVERIFY(picker.Box(81)->isChecked() && !picker.Box(82)->isChecked());
            QCOMPARE(m_dialogs->LastText(),
                     QStringLiteral("Al massimo:10 numeri.\r\nla riga non può essere completata."));
            // After column 3 is cleared only 81 is left, so column 5 adds its nine numbers to
            // reach 10. Column 6 then adds nothing and shows the column warning.
            picker.Press(QStringLiteral("btnColClear3"));
            picker.Press(QStringLiteral("btnColX5"));
            picker.Press(QStringLiteral("btnColX6"));
            QCOMPARE(m_dialogs->LastText(), QStringLiteral("Al massimo:10 numeri.\r\nla colonna "
                                                           "non può essere completata."));
            QCOMPARE(picker.Count(), QStringLiteral("10"));
            picker.Press(QStringLiteral("ActConferma"));
        }));
        QCOMPARE(Numbers(selection), (QList<int>{5, 15, 25, 35, 45, 55, 65, 75, 81, 85}));
    }

    void excludedNumbersAreNeverChosen() {
        // Excluded numbers are disabled, and 2 is dropped from the start selection. Row 1 adds 9
        // numbers (without 2), column 2 adds 6 (32 to 82), and row 2 adds 8 (without 12 and 13),
        // giving 23.
        NumberFlags selection = Flags({2, 5});
        const NumberFlags excluded = Flags({2, 12, 22, 13});
        QVERIFY(Run(
            0, 90, selection, true,
            [](Picker& picker) {
                QVERIFY(!picker.Box(2)->isEnabled());
                QCOMPARE(picker.Checked(), QList<int>{5});
                picker.Press(QStringLiteral("btnRowX1"));
                picker.Press(QStringLiteral("btnColX2"));
                picker.Press(QStringLiteral("btnRowX2"));
                QVERIFY(!picker.Box(2)->isChecked());
                QVERIFY(!picker.Box(12)->isChecked());
                QVERIFY(!picker.Box(13)->isChecked());
                QVERIFY(!picker.Box(22)->isChecked());
                QVERIFY(picker.Box(32)->isChecked());
                QCOMPARE(picker.Count(), QString::number(9 + 6 + 8)); // row 1, column 2, row 2
                QVERIFY(!picker.List().contains(QStringLiteral(" 12 ")));
                picker.Press(QStringLiteral("ActConferma"));
            },
            excluded));
        QVERIFY(!selection[2] && !selection[12] && selection[32]);
    }

    void captionAndListAsAsked() {
        NumberFlags selection{};
        // The result is ignored. With showList false the list box is hidden. The dialog has a
        // fixed size, and the column tooltip pads the count 9 to two places.
        Run(
            0, 5, selection, false,
            [](Picker& picker) {
                QCOMPARE(
                    picker.dialog.findChild<QLabel*>(QStringLiteral("lblSelectCaption"))->text(),
                    QStringLiteral("Selezionare i numeri"));
                QVERIFY(
                    picker.dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->isHidden());
                QCOMPARE(picker.dialog.size(), QSize(650, 502));
                QCOMPARE(picker.dialog.findChild<QPushButton*>(QStringLiteral("btnColClear1"))
                             ->toolTip(),
                         QStringLiteral("Deseleziona i  9 numeri della colonna soprastante"));
                picker.Press(QStringLiteral("btnCancel"));
            },
            {}, false);
    }
};

QTEST_MAIN(TestNumberPicker)
#include "tst_number_picker.moc"
