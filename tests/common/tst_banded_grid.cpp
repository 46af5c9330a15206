/*
 * Exercises BandedGrid against a real module database: initTestCase fills FL8RITAESTRA once with
 * 90 rows, and each test builds its own grid through Open, which sets three bands and five columns
 * before it runs the shared query. Tests then read values through the grid, its source model and
 * the view's proxy model, covering layout, snapshots, cell styles, footer summaries, filters,
 * sorting, refresh and the header's band row. Nearly every expected count follows from the
 * formulas in the fill loop, so changing that loop changes most assertions. cleanup restores the C
 * locale after a test switches it.
 */
#include "common/grid/banded_grid.h"
#include "common/grid/banded_header.h"
#include "common/grid/filter_dialog.h"
#include "common/skin.h"
#include "storage/tdm1.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_db.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// A ranking table of 90 rows: POS 1..90, BN = 91 - POS, BV = POS / 4 (null every tenth row).
class TestBandedGrid : public QObject {
    Q_OBJECT

    TestProgramFolder m_folder;
    // Opened once for the whole class; readsEveryRowAndOutlivesTheCommit commits it while a grid
    // is open on its data.
    std::unique_ptr<TDM1> m_dm;
    // T is a constant column so that text handling can be tested; ordering by Pos makes grid row i
    // hold POS i + 1, which the row indexes in the tests assume.
    const QString m_sql =
        QStringLiteral(" select POS, BN, BV, CN, 'ab' as T from FL8RITAESTRA order by Pos ");

    // Each entry gives field, caption, band index and width; BN and CN share the caption N, and
    // band 1 holds BN and BV, so hiding band 1 hides both and its rectangle is 50 + 100 = 150
    // wide.
    QList<GridColumn> Columns() const {
        return {{QStringLiteral("POS"), QStringLiteral("P."), 0, 40},
                {QStringLiteral("BN"), QStringLiteral("N"), 1, 50},
                {QStringLiteral("BV"), QStringLiteral("R."), 1, 100},
                {QStringLiteral("CN"), QStringLiteral("N"), 2, 50},
                {QStringLiteral("T"), QStringLiteral("Testo"), 2, 50}};
    }

    // Bands are set before columns so that the columns' band indexes 0 to 2 have captions; a
    // failed query fails the calling test with the grid's error text.
    void Open(BandedGrid& grid) {
        grid.SetBands({QStringLiteral("P."), QStringLiteral("BARI"), QStringLiteral("CAGLIARI")});
        grid.SetColumns(Columns());
        QString error;
        QVERIFY2(grid.Open(m_sql, error), qPrintable(error));
    }

private slots:
    void initTestCase() {
        m_dm = m_folder.OpenModule();
        QString error;
        for (int pos = 1; pos <= 90; ++pos) {
            // Every tenth POS gets an SQL null for BV, giving 9 nulls and 81 values; the others
            // are quarters, e.g. POS 17 gives 4.25. CN is POS mod 7, so it is 0 at POS 7, 14 and
            // so on.
            const QString bv = pos % 10 == 0 ? QStringLiteral("null") : QString::number(pos / 4.0);
            QVERIFY2(m_dm->ExecSql(QStringLiteral("ins"),
                                   QStringLiteral("insert into FL8RITAESTRA (POS, BN, BV, CN) "
                                                  "values (%1, %2, %3, %4)")
                                       .arg(pos)
                                       .arg(91 - pos)
                                       .arg(bv)
                                       .arg(pos % 7),
                                   error),
                     qPrintable(error));
        }
        // The rows must be committed before any test opens a grid on them.
        QVERIFY(m_dm->Commit());
    }
    // snapshotHoldsTheValuesAsShown sets an Italian default locale; resetting it keeps the number
    // formatting of later tests from depending on the order they run in.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void readsEveryRowAndOutlivesTheCommit() {
        BandedGrid grid;
        Open(grid);
        QVERIFY(m_dm->Commit()); // closes every cursor of the transaction
        // All 90 rows are expected after the commit, which holds only if Open has already read
        // every row from the cursor.
        QCOMPARE(grid.RowCount(), 90);
        // Field lookup ignores case, so bn finds BN; row 0 is POS 1, so BN is 91 - 1 = 90.
        QCOMPARE(grid.Value(0, QStringLiteral("bn")).toInt(), 90);
        QCOMPARE(grid.Value(89, QStringLiteral("POS")).toInt(), 90);
        QCOMPARE(grid.Value(4, QStringLiteral("T")).toString(), QStringLiteral("ab"));
        QVERIFY(grid.Value(9, QStringLiteral("BV")).isNull());
        const QList<GridColumn> columns = grid.Columns();
        // Kinds are checked after Open: BN holds whole numbers, BV quarters and T text.
        QCOMPARE(columns.at(1).kind, ColumnKind::Integer);
        QCOMPARE(columns.at(2).kind, ColumnKind::Real);
        QCOMPARE(columns.at(4).kind, ColumnKind::Text);
        QCOMPARE(grid.FocusedRow(), 0);
    }

    void withoutColumnsShowsEveryField() {
        BandedGrid grid;
        QString error;
        // With no SetColumns call, the grid takes its columns from the query's fields and captions
        // them with the field names.
        QVERIFY(grid.Open(QStringLiteral("select POS, BN from FL8RITAESTRA"), error));
        QCOMPARE(grid.Layout().columns.size(), 2);
        QCOMPARE(grid.Layout().columns.at(1).caption, QStringLiteral("BN"));
    }

    void aFailingQueryLeavesTheGridEmpty() {
        BandedGrid grid;
        Open(grid);
        QString error;
        // Reopening an open grid with a bad query must return false with a message, drop the 90
        // rows it held and keep the five columns set by Open.
        QVERIFY(!grid.Open(QStringLiteral("select * from NO_SUCH_TABLE"), error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(grid.RowCount(), 0);
        QCOMPARE(grid.Layout().columns.size(), 5); // the window's columns stay
    }

    void modelsPassTheTester() {
        BandedGrid grid;
        // The testers attach before Open, so each reset and change caused by opening, filtering,
        // sorting, styling, exporting, refreshing and clearing is checked against the item-model
        // contract, on both the source model and the view's proxy.
        QAbstractItemModelTester modelTester(
            grid.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(
            grid.View()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Open(grid);
        grid.SetFilter({{{QStringLiteral("CN"), FilterOperator::Equal, QStringLiteral("3")}}});
        grid.SetUserSorting(true);
        grid.View()->sortByColumn(2, Qt::DescendingOrder);
        grid.SetCellStyle([](int, const QString&) { return cxStyleSilver(); });
        grid.SetExporting(true);
        QString error;
        QVERIFY(grid.Refresh(error));
        grid.Clear();
    }

    void layoutDescribesVisibleColumnsInOrder() {
        BandedGrid grid;
        Open(grid);
        // With CN hidden and BN widened, Layout lists only the visible columns, in order and with
        // their current widths.
        grid.SetColumnVisible(QStringLiteral("CN"), false);
        grid.SetColumnWidth(QStringLiteral("BN"), 70);
        GridSnapshot layout = grid.Layout();
        QStringList fields;
        for (const GridColumn& column : layout.columns)
            fields << column.field;
        QCOMPARE(fields, (QStringList{QStringLiteral("POS"), QStringLiteral("BN"),
                                      QStringLiteral("BV"), QStringLiteral("T")}));
        QCOMPARE(layout.columns.at(1).width, 70);
        // Index 3 is T once CN is gone; its band stays 2.
        QCOMPARE(layout.columns.at(3).band, 2);
        QCOMPARE(layout.bandCaptions.at(1), QStringLiteral("BARI"));

        grid.SetBandVisible(1, false); // BARI hides BN and BV
        QVERIFY(!grid.IsColumnVisible(QStringLiteral("BN")));
        QVERIFY(grid.View()->isColumnHidden(1));
        layout = grid.Layout();
        // Only POS and T remain, because CN is still hidden from the earlier call.
        QCOMPARE(layout.columns.size(), 2);
        QCOMPARE(layout.columns.at(1).field, QStringLiteral("T"));
        grid.SetBandVisible(1, true);
        QVERIFY(grid.IsColumnVisible(QStringLiteral("BV")));
        grid.SetBandCaption(0, QStringLiteral("ROMA"));
        QCOMPARE(grid.Layout().bandCaptions.at(0), QStringLiteral("ROMA"));
    }

    void snapshotHoldsTheValuesAsShown() {
        // The Italian default locale makes QLocale() in the text callback write a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        BandedGrid grid;
        Open(grid);
        // Values with three decimals; a number 0 shown blank; the text column in capitals.
        grid.SetCellText([](int, const QString& field, const QVariant& value) -> QString {
            if (field == QLatin1String("BV") && !value.isNull())
                return QLocale().toString(value.toDouble(), 'f', 3);
            if (field == QLatin1String("CN") && value.toInt() == 0)
                return QString(QLatin1String(""));
            if (field == QLatin1String("T")) return value.toString().toUpper();
            // A null QString leaves the cell to the grid, while the empty but non-null string for
            // CN 0 blanks it; the snapshot checks below depend on that difference.
            return QString();
        });
        grid.SetColumnVisible(QStringLiteral("POS"), false);
        // POS is hidden before the snapshot, so its four columns are BN, BV, CN and T, and row
        // cells are indexed from BN.
        const GridSnapshot snapshot = grid.Snapshot();
        QCOMPARE(snapshot.columns.size(), 4);
        QCOMPARE(snapshot.rows.size(), 90);
        const QVariantList row = snapshot.rows.at(0); // POS 1
        // Snapshot cells keep the data's types, Int and Double, rather than the formatted text the
        // view shows.
        QCOMPARE(row.at(0).typeId(), QMetaType::Int);
        QCOMPARE(row.at(0).toInt(), 90);
        QCOMPARE(row.at(1).typeId(), QMetaType::Double);
        QCOMPARE(row.at(1).toDouble(), 0.25);
        QCOMPARE(row.at(2).toInt(), 1);
        QCOMPARE(row.at(3).toString(), QStringLiteral("AB"));
        // The proxy still has POS as column 0, only hidden, so column 2 here is BV, shown as
        // 0,250.
        QCOMPARE(grid.View()->model()->index(0, 2).data().toString(), QStringLiteral("0,250"));
        QVERIFY(snapshot.rows.at(6).at(2).isNull()); // POS 7: CN 0 shown blank
        QVERIFY(snapshot.rows.at(9).at(1).isNull()); // POS 10: BV null
        // A displayed value rounds: 4.25 (POS 17) shows and exports as 4.250.
        QCOMPARE(snapshot.rows.at(16).at(1).toDouble(), 4.25);
    }

    void stylesComeFromTheWindowAndStopWhileExporting() {
        BandedGrid grid;
        Open(grid);
        // The callback reads the grid's own data: row 2 is POS 3 with BN 88 and gets the Nota
        // style, and POS cells get silver.
        grid.SetCellStyle([&grid](int row, const QString& field) {
            if (field == QLatin1String("BN") && grid.Value(row, field).toInt() == 88)
                return cxStyleNota();
            return field == QLatin1String("POS") ? cxStyleSilver() : cxStyleDefault();
        });
        const QAbstractItemModel* model = grid.View()->model();
        // Nota shows as a green background with white text; row 3 has BN 87, so it gets the
        // default style, which sets no background.
        QCOMPARE(model->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 0));
        QCOMPARE(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(model->index(5, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(192, 192, 192));
        QVERIFY(!model->index(3, 1).data(Qt::BackgroundRole).isValid());
        // While exporting, no style reaches the model, not even the silver POS cells; turning
        // exporting off brings them back.
        grid.SetExporting(true);
        QVERIFY(!model->index(2, 1).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model->index(5, 0).data(Qt::BackgroundRole).isValid());
        grid.SetExporting(false);
        QVERIFY(model->index(5, 0).data(Qt::BackgroundRole).isValid());
    }

    void footerSummariesFollowTheShownRows() {
        BandedGrid grid;
        Open(grid);
        // The footer appears only once some column has a summary.
        QVERIFY(!grid.FooterVisible());
        grid.SetSummary(QStringLiteral("BN"), SummaryKind::Sum);
        QVERIFY(grid.FooterVisible());
        // BN runs from 90 down to 1, so its sum is 90 * 91 / 2 = 4095.
        QCOMPARE(grid.SummaryValue(QStringLiteral("BN")).toLongLong(), 4095);
        // Setting a new kind on a column replaces its previous one.
        grid.SetSummary(QStringLiteral("BV"), SummaryKind::Count);
        QCOMPARE(grid.SummaryValue(QStringLiteral("BV")).toInt(), 81); // nulls are not counted
        grid.SetSummary(QStringLiteral("BV"), SummaryKind::Max);
        // The largest BV is 89 / 4 = 22.25 at POS 89, because POS 90 is null.
        QCOMPARE(grid.SummaryValue(QStringLiteral("BV")).toDouble(), 89 / 4.0);
        grid.SetFilter(
            {{{QStringLiteral("POS"), FilterOperator::LessOrEqual, QStringLiteral("4")}}});
        // Summaries cover only the rows the filter keeps, here POS 1 to 4.
        QCOMPARE(grid.SummaryValue(QStringLiteral("BN")).toLongLong(), 90 + 89 + 88 + 87);
        grid.SetSummary(QStringLiteral("BV"), SummaryKind::Average);
        // BV for POS 1 to 4 is 0.25, 0.5, 0.75 and 1, so the average is 2.5 / 4 = 0.625.
        QCOMPARE(grid.SummaryValue(QStringLiteral("BV")).toDouble(), 0.625);
        grid.SetSummary(QStringLiteral("BN"), SummaryKind::Min);
        // The text puts the kind's name before the value; the minimum of BN 90 to 87 is 87.
        QCOMPARE(grid.SummaryTextOf(QStringLiteral("BN")), QStringLiteral("Min: 87"));
        grid.SetSummary(QStringLiteral("BN"), SummaryKind::None);
        QVERIFY(grid.SummaryTextOf(QStringLiteral("BN")).isEmpty());
    }

    void filterDialogFiltersTheRows() {
        FakeModal modal;
        BandedGrid grid;
        Open(grid);
        QStringList texts;
        // The callback gets the dialog that ShowFilterDialog opens; it collects the title, label
        // and button texts, builds BN > 80 and CN <> 0, and presses OK.
        modal.Push([&texts](QDialog& dialog) {
            auto& filter = static_cast<GridFilterDialog&>(dialog);
            texts << dialog.windowTitle()
                  << dialog.findChild<QLabel*>(QStringLiteral("lblShowRows"))->text();
            for (auto* button : dialog.findChildren<QPushButton*>())
                texts << button->text();
            filter.SetCondition(0, QStringLiteral("BN"), FilterOperator::Greater,
                                QStringLiteral("80"));
            dialog.findChild<QPushButton*>(QStringLiteral("btnAddCondition"))->click();
            filter.SetCondition(1, QStringLiteral("CN"), FilterOperator::NotEqual,
                                QStringLiteral("0"));
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            return dialog.result();
        });
        grid.ShowFilterDialog(1);
        QVERIFY(texts.contains(QStringLiteral("Filtra")));
        QVERIFY(texts.contains(QStringLiteral("Mostra le righe dove:")));
        QVERIFY(texts.contains(QStringLiteral("Aggiungi una &Condizione")));
        QVERIFY(texts.contains(QStringLiteral("&Applica")));
        QVERIFY(texts.contains(QStringLiteral("Annulla")));
        // BN > 80 is POS 1..10; CN = POS mod 7 is 0 at POS 7.
        QCOMPARE(grid.RowCount(), 9);
        QCOMPARE(grid.Snapshot().rows.size(), 9);
        // Shown row 6 is POS 8, which is data row 7, because POS 7 is filtered out.
        QCOMPARE(grid.DataRow(6), 7);
        // An active filter shows the bar; its description uses the column captions, which is why
        // both conditions read N.
        QVERIFY(grid.findChild<QWidget*>(QStringLiteral("filterBar"))->isVisibleTo(&grid));
        QCOMPARE(grid.findChild<QLabel*>(QStringLiteral("lblFilter"))->text(),
                 QStringLiteral("Filtro: N è maggiore di 80 e N è diverso da 0"));

        // Cancel keeps the filter; "Applica" applies without closing.
        modal.Push([](QDialog& dialog) {
            static_cast<GridFilterDialog&>(dialog).SetCondition(
                0, QStringLiteral("POS"), FilterOperator::Equal, QStringLiteral("3"));
            dialog.findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            return dialog.result();
        });
        grid.ShowFilterDialog();
        // Only POS 3 is left: Apply changed the filter, and the later Cancel did not undo it.
        QCOMPARE(grid.RowCount(), 1); // applied
        // Clearing from the bar brings back all 90 rows.
        grid.findChild<QPushButton*>(QStringLiteral("btnClearFilter"))->click();
        QCOMPARE(grid.RowCount(), 90);
    }

    // Row counts follow from the fill: BV 0,5 is POS 2 only; BV is null in 9 rows; BV below 1 is
    // POS 1 to 3, nulls excluded; BN values containing 9 are 9, 19 to 89 by tens, and 90; POS
    // beginning with 8 is 8 and 80 to 89. A non-number against BN matches no row with Equal and
    // every row with NotEqual.
    void filterConditions_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        QTest::newRow("real with comma") << "BV" << int(FilterOperator::Equal) << "0,5" << 1;
        QTest::newRow("not a number") << "BN" << int(FilterOperator::Equal) << "abc" << 0;
        QTest::newRow("not a number, different")
            << "BN" << int(FilterOperator::NotEqual) << "x" << 90;
        QTest::newRow("null is blank") << "BV" << int(FilterOperator::Blank) << "" << 9;
        QTest::newRow("null never equal") << "BV" << int(FilterOperator::Less) << "1" << 3;
        QTest::newRow("text any case") << "T" << int(FilterOperator::Equal) << "AB" << 90;
        QTest::newRow("contains shown text") << "BN" << int(FilterOperator::Contains) << "9" << 10;
        QTest::newRow("begins with") << "POS" << int(FilterOperator::BeginsWith) << "8" << 11;
    }
    void filterConditions() {
        QFETCH(QString, field);
        QFETCH(int, op);
        QFETCH(QString, value);
        QFETCH(int, rows);
        BandedGrid grid;
        Open(grid);
        // The operator travels through the data table as an int and is cast back here.
        grid.SetFilter({{{field, FilterOperator(op), value}}});
        QCOMPARE(grid.RowCount(), rows);
    }

    void anyConditionMayHold() {
        BandedGrid grid;
        Open(grid);
        GridFilter filter;
        // With matchAll false a row passes when any condition holds, so POS 1 and POS 90 both
        // pass.
        filter.matchAll = false;
        filter.conditions = {{QStringLiteral("POS"), FilterOperator::Equal, QStringLiteral("1")},
                             {QStringLiteral("POS"), FilterOperator::Equal, QStringLiteral("90")}};
        grid.SetFilter(filter);
        QCOMPARE(grid.RowCount(), 2);
    }

    void userSortingComparesNumbers() {
        BandedGrid grid;
        Open(grid);
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Clicks land 5 pixels into the section and 5 pixels above the header's bottom edge.
        const auto clickCaption = [&grid](int column) {
            BandedHeaderView* header = grid.Header();
            const QPoint at(header->sectionViewportPosition(column) + 5,
                            header->height() - 5); // the caption row, below the band row
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        };
        clickCaption(2); // not allowed: nothing happens
        QCOMPARE(grid.DataRow(0), 0);
        grid.SetUserSorting(true);
        QCOMPARE(grid.DataRow(0), 0); // allowing it keeps the query's order
        // Two clicks on BV's caption end in descending order; the largest BV is at POS 89, and the
        // null rows sort last.
        clickCaption(2);
        clickCaption(2);
        QCOMPARE(grid.Header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(grid.Value(grid.DataRow(0), QStringLiteral("POS")).toInt(), 89);
        QVERIFY(grid.Value(grid.DataRow(89), QStringLiteral("BV")).isNull());
        QString error;
        QVERIFY(grid.Refresh(error)); // the order survives a reopen
        QCOMPARE(grid.Value(grid.DataRow(0), QStringLiteral("POS")).toInt(), 89);
        // Turning sorting off returns to the query's order.
        grid.SetUserSorting(false);
        QCOMPARE(grid.DataRow(0), 0);
    }

    void refreshKeepsTheFocusedAndTopRows() {
        BandedGrid grid;
        Open(grid);
        // A small window makes the 90 rows scroll, so row 40 can become the top row.
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.SetTopRow(40);
        grid.SetFocusedRow(45);
        QCOMPARE(grid.TopRow(), 40);
        QString error;
        QVERIFY(grid.Refresh(error));
        // Refresh restores both the focused row and the top row.
        QCOMPARE(grid.FocusedRow(), 45);
        QCOMPARE(grid.TopRow(), 40);
        QVERIFY(grid.Open(m_sql, error)); // opening anew starts at the top
        QCOMPARE(grid.FocusedRow(), 0);
    }

    void doubleClickNamesDataRowAndField() {
        BandedGrid grid;
        Open(grid);
        grid.SetUserSorting(true);
        // Sorted by POS descending, view row 0 is POS 90, which is data row 89; the signal reports
        // that data row and the field of view column 1, BN, rather than the view position.
        grid.View()->sortByColumn(0, Qt::DescendingOrder);
        QSignalSpy spy(&grid, &BandedGrid::cellDoubleClicked);
        emit grid.View()->doubleClicked(grid.View()->model()->index(0, 1));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 89);
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("BN"));
    }

    void headerHasABandRow() {
        BandedGrid plain;
        BandedGrid banded;
        Open(banded);
        // A grid with bands has a taller header than one without, because of the extra band row.
        QVERIFY(banded.Header()->sizeHint().height() > plain.Header()->sizeHint().height());
        banded.resize(600, 300);
        banded.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banded));
        const QRect bari = banded.Header()->BandRect(1);
        QCOMPARE(bari.width(), 150); // BN + BV
        banded.SetColumnVisible(QStringLiteral("BV"), false);
        // Hiding BV shrinks band 1's rectangle to BN's 50.
        QCOMPARE(banded.Header()->BandRect(1).width(), 50);
        QVERIFY(!banded.grab().isNull());
    }

    // A column is never narrower than its caption; a wider width is kept as given.
    void captionsAreNeverCut() {
        BandedGrid grid;
        grid.SetColumns({{QStringLiteral("A"), QStringLiteral("Combinazioni"), 0, 40},
                         {QStringLiteral("B"), QStringLiteral("N"), 0, 50}});
        const int caption =
            grid.Header()->fontMetrics().horizontalAdvance(QStringLiteral("Combinazioni"));
        // Section 0 is widened past the caption's text width even though 40 was asked for.
        QVERIFY(grid.Header()->sectionSize(0) > caption);
        QCOMPARE(grid.Header()->sectionSize(1), 50);
        QCOMPARE(grid.Columns().at(0).width, 40); // reports keep the designed width
    }
};

QTEST_MAIN(TestBandedGrid)
#include "tst_banded_grid.moc"
