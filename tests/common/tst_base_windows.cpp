/*
 * Tests the shared base windows: TfrmVornBase's title, close button and rejected result, and
 * TfrmVornBase1Grid's grid loading, highlight picker, error message and refresh. The picker and
 * the message boxes are driven through FakeModal and FakeDialogs, whose callbacks are pushed
 * before the button that opens the dialog is clicked. ManyRows reads a system table, so the grid
 * gets rows without any inserted fixture data.
 */
#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "storage/tdm1.h"
#include "tests/support/database_test_case.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/test_db.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Reads the Firebird system table RDB$RELATIONS, which always has rows; the refresh test needs
// more than 40 of them.
const QString ManyRows = QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS order by 1");

// The picker's checkboxes are named cbNum followed by the number, from 1 to 90.
QCheckBox* Box(QDialog& picker, int n) {
    return picker.findChild<QCheckBox*>(QStringLiteral("cbNum%1").arg(n));
}

} // namespace

class TestBaseWindows : public DatabaseTestCase {
    Q_OBJECT

private slots:

    void baseFrameTexts() {
        TfrmVornBase window;
        window.SetTitle(QStringLiteral("Titolo"));
        window.show();
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Titolo"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnClose"))->text(),
                 QStringLiteral("Chiudi (ALT-F4)"));
        Button(window, "btnClose")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    void highlightStartsFromTheLastSetAndCanBeCleared() {
        FakeDialogs dialogs;
        FakeModal modal;
        TfrmVornBase1Grid window;
        window.SetGridQuery(ManyRows);
        window.show();
        QVERIFY(window.Grid()->RowCount() > 0);

        // Returning Rejected when the first state is wrong makes the highlight checks that follow
        // fail.
        modal.Push([](QDialog& picker) {
            // The first time: nothing chosen, the list shown.
            if (picker.findChild<QLabel*>(QStringLiteral("lblSelectCaption"))->text() !=
                    HighlightSet::Caption ||
                picker.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->isHidden())
                return int(QDialog::Rejected);
            for (int n : {7, 21, 33, 60, 90})
                Box(picker, n)->click();
            Button(picker, "ActConferma")->click();
            return picker.result();
        });
        Button(window, "cxButton2")->click();
        for (int n : {7, 21, 33, 60, 90})
            QVERIFY(window.IsHighlighted(n));
        QVERIFY(!window.IsHighlighted(8));

        QList<int> offered;
        bool listHidden = false;
        // The second opening must start from the last confirmed set with the list hidden; Deselect
        // then Confirm clears every highlight.
        modal.Push([&](QDialog& picker) {
            for (int n = 1; n <= 90; ++n)
                if (Box(picker, n)->isChecked()) offered << n;
            listHidden = picker.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->isHidden();
            Button(picker, "ActDeselect")->click();
            Button(picker, "ActConferma")->click();
            return picker.result();
        });
        Button(window, "cxButton2")->click();
        QCOMPARE(offered, (QList<int>{7, 21, 33, 60, 90}));
        QVERIFY(listHidden);
        for (int n = 1; n <= 90; ++n)
            QVERIFY(!window.IsHighlighted(n));
        // Neither picker run may raise a message box.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void cancellingThePickerKeepsTheHighlight() {
        FakeModal modal;
        TfrmVornBase1Grid window;
        window.SetGridQuery(ManyRows);
        window.show();
        modal.Push([](QDialog& picker) {
            Box(picker, 12)->click();
            Button(picker, "ActConferma")->click();
            return picker.result();
        });
        Button(window, "cxButton2")->click();
        modal.Push([](QDialog& picker) {
            Button(picker, "ActDeselect")->click();
            // Cancel discards the Deselect, so 12 stays highlighted.
            Button(picker, "btnCancel")->click();
            return picker.result();
        });
        Button(window, "cxButton2")->click();
        QVERIFY(window.IsHighlighted(12));
    }

    void aFailingQueryShowsTheMessageAndAnEmptyGrid() {
        FakeDialogs dialogs;
        TfrmVornBase1Grid window;
        window.SetGridQuery(QStringLiteral("select NOCOLUMN from NOTABLE"));
        window.show();
        // The failing query shows exactly one message and leaves the grid with no rows.
        QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral("Errore apertura archivio 01")});
        QCOMPARE(window.Grid()->RowCount(), 0);
    }

    void refreshKeepsTheFocusedAndTopRow() {
        TfrmVornBase1Grid window;
        window.SetGridQuery(ManyRows);
        window.resize(600, 300);
        window.show();
        QVERIFY(window.Grid()->RowCount() > 40);
        window.Grid()->SetFocusedRow(35);
        window.Grid()->SetTopRow(30);
        // TopRow is read back because the view may adjust the requested 30; refresh must restore
        // that value along with the focused row 35.
        const int top = window.Grid()->TopRow();
        QVERIFY(top > 0);
        window.RefreshGrid();
        QCOMPARE(window.Grid()->FocusedRow(), 35);
        QCOMPARE(window.Grid()->TopRow(), top);
    }
};

QTEST_MAIN(TestBaseWindows)
#include "tst_base_windows.moc"
