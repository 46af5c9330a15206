/*
 * Drives the system-building window TfrmVornSISBUILD end to end against a fresh test database.
 * Fixture supplies the program folder, the open module and the fake seams. An answer for the
 * number picker is queued on the fake modal before each click that opens it. GridRows reads the
 * built combinations back out of the window's grid so their coverage can be proved independently
 * of the window. A second test only checks that a menu action name leads to an opener.
 */
#include "app/window_table.h"
#include "common/grid/banded_grid.h"
#include "storage/tdm1.h"
#include "systems/builder_window.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/number_picker_answer.h"
#include "tests/support/test_db.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {

// Members initialise in declaration order, so folder must stay above dm, whose initialiser opens
// the database inside that folder.
struct Fixture {
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;
};

// Reads columns N1 to Nk of every data row as integers, in the grid's row order.
QList<Combination> GridRows(BandedGrid& grid, int k) {
    QList<Combination> rows;
    for (int r = 0; r < grid.DataRowCount(); ++r) {
        Combination row;
        for (int j = 0; j < k; ++j)
            row.n[size_t(j)] = grid.Value(r, QStringLiteral("N") + QString::number(j + 1)).toInt();
        rows << row;
    }
    return rows;
}

} // namespace

class TestBuilderWindow : public QObject {
    Q_OBJECT

private slots:
    // Numbers from the picker, K, P, T: the built system lands in the grid and in FSISOUT,
    // covers every case, and shows its guarantee table and summary; a refused request tells
    // why and keeps the previous system.
    void buildsChoosesAndRefuses() {
        Fixture f;
        TfrmVornSISBUILD window;
        window.show();
        QList<int> numbers;
        for (int n = 61; n <= 72; ++n)
            numbers << n;
        // The answer is queued before the click so it is waiting when the picker opens. It ticks
        // the twelve numbers 61 to 72.
        f.modal.Push(PickerAnswer(numbers));
        Child<QPushButton>(window, "ActSelectNums")->click();
        QCOMPARE(Child<QLabel>(window, "lblNumeri")->text(), QStringLiteral("12 numeri "));
        // 61, the smallest of the twelve, becomes the fixed number, which is why every grid row
        // must start with it below.
        f.modal.Push(PickerAnswer({61}));
        Child<QPushButton>(window, "ActSelectFixed")->click();
        window.SetParameters(5, 5, 3, 2);
        // Nothing has been built yet, so printing is unavailable until Build succeeds.
        QVERIFY(!Child<QPushButton>(window, "ActPrint")->isEnabled());
        const int rows = window.Build();
        // On failure, the text the window last showed through the fake dialogs is printed.
        QVERIFY2(rows > 0, qPrintable(f.dialogs.LastText()));
        BandedGrid* grid = Child<BandedGrid>(window, "cxGrid1");
        QCOMPARE(grid->DataRowCount(), rows);
        const QList<Combination> shown = GridRows(*grid, 5);
        for (const Combination& row : shown)
            QCOMPARE(row.n[0], 61); // the fixed number, the smallest, in every row
        // The proof is independent of the window's own summary. 792 = C(12,5), one case for every
        // five-number draw among the twelve played, the same count the summary states.
        QCOMPARE(ProveCoverage(numbers, 5, shown, 5, 3), 792);
        QVERIFY(Child<QLabel>(window, "lblRisultato")
                    ->text()
                    .startsWith(QStringLiteral("Sistema costruito: %1 combinazioni, garanzia 3 "
                                               "punti con 5 numeri estratti tra i 12 giocati, "
                                               "verificata su 792 casi")
                                    .arg(rows)));
        QVERIFY(Child<QTableWidget>(window, "grdGaranzie")->isVisibleTo(&window));
        QVERIFY(Child<QLabel>(window, "lblMigliore")
                    ->text()
                    .startsWith(QStringLiteral("Miglior sistema: %1 combinazioni").arg(rows)));
        QVERIFY(Child<QPushButton>(window, "ActPrint")->isEnabled());
        QVERIFY(Child<QPushButton>(window, "ActVerifyStorico")->isEnabled());

        // A request the window must refuse: Build returns -1, the reason goes to the dialog, and
        // the earlier system stays in place.
        window.SetParameters(5, 3, 4, 20);
        QCOMPARE(window.Build(), -1);
        QCOMPARE(f.dialogs.LastText(),
                 QStringLiteral("Garanzia non valida: 4 (con 1 numeri fissi ammessa da 1 a 3)."));
        QList<CombinationRow> table;
        QString error;
        // Reading FSISOUT straight from the database, and finding the same row count as the first
        // build, shows the refused request wrote nothing over it.
        QVERIFY(ReadCombinationTable(*f.dm, QStringLiteral("FSISOUT"), 5, table, error));
        QCOMPARE(table.size(), rows);
    }

    // Passes when FindWindowOpener yields an opener for this action name. The window is not opened
    // here.
    void menuBoardOpensIt() { QVERIFY(FindWindowOpener(QStringLiteral("ActCostruisciRidotto"))); }
};

// QTEST_MAIN builds a full QApplication, which widgets that are shown need.
QTEST_MAIN(TestBuilderWindow)
#include "tst_builder_window.moc"
