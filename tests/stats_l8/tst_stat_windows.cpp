/*
 * Drives the Lotto statistic windows over tables filled directly by StatsFixture. The tests check
 * titles, bands, visible columns, cell text and colours, annotation by double-click, highlighting,
 * printing and spreadsheet export. StatsFixture opens a test database, loads a TdmNote that the
 * tests query after double-clicks, fixes the cut-off date and inserts known rows, so each expected
 * value can be worked out with RankedNumber. FakeDialogs, FakeModal and FakeShell take the place
 * of message boxes, modal dialogs and shell launches. Tests queue answers or dialog handlers
 * before clicking, then read back the texts, the shown window classes and the launched files.
 */
#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "common/grid/banded_header.h"
#include "common/grid/check_list_combo.h"
#include "common/grid/grid_model.h"
#include "common/helpers.h"
#include "common/skin.h"
#include "common/stats_date_band.h"
#include "report/grid_export_window.h"
#include "report/report_texts.h"
#include "stats_l8/stat_windows.h"
#include "stats_l8/summary_window.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tests/report/xls_read_back.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"
#include "tools/tdm_note.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The number at rank `pos` on wheel `w` (0-based) in the fixture's rankings: every wheel holds
// the 90 numbers in a different order.
int RankedNumber(int pos, int w) {
    // Rank 1 on wheel 0 is 1 and rank 90 is 90. On wheel 1, rank 1 is (0+7)%90+1 = 8, and rank 84
    // wraps round to (83+7)%90+1 = 1, so each wheel is a shifted cycle of 1..90.
    return (pos - 1 + 7 * w) % 90 + 1;
}

// Statistic tables filled by hand: rankings, a small pyramid and group rows.
struct StatsFixture {
    // Members are built in declaration order: folder first, then dm from it, then notes bound to
    // *dm.
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TdmNote notes{*dm};
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;

    StatsFixture() {
        notes.LoadNotes();
        // Fixed cut-off date; the stale-band test stores this same date as the last update to get
        // an aligned window.
        dm->LottoCutOffDate = QDate(2024, 3, 9);
        const QStringList tables = {QStringLiteral("FL8RITAESTRA"), QStringLiteral("FL8FREQESTRA"),
                                    QStringLiteral("FL8RPRFESTRA"), QStringLiteral("FL8RIS2ESTRA"),
                                    QStringLiteral("FL8RIS3ESTRA")};
        // Each of the five ranking tables gets 90 rows: the position, then a number and a value
        // for every wheel, then two zero fields. Table t adds t to every number, so rank 1 of
        // wheel 0 holds 1 in table 0, 2 in table 1 and 5 in table 4.
        for (int t = 0; t < tables.size(); ++t) {
            for (int pos = 1; pos <= 90; ++pos) {
                QStringList values{QString::number(pos)};
                for (int w = 0; w < WheelCount; ++w) {
                    // Tables 1 and 2 hold fractions (91 - pos) / 7, so rank 1 gives 90/7 =
                    // 12.857142…; the others hold 91 - pos, so rank 1 gives 90. These are the
                    // 12.857 and 90 the tests read back.
                    const double value = t == 1 || t == 2 ? (91 - pos) / 7.0 : 91 - pos;
                    values << QString::number(RankedNumber(pos, w) + t)
                           << QString::number(value, 'g', 15);
                }
                values << QStringLiteral("0") << QStringLiteral("0");
                ExecOrFail(*dm, QStringLiteral("insert into %1 values (%2)")
                                    .arg(tables.at(t), values.join(QLatin1Char(','))));
            }
        }
        // Pyramid: delay 2 has numbers on Bari only in positions 1 and 3.
        QStringList zero;
        // 55 number fields follow the delay in a pyramid row. The delay-0 row is filled with 1..55
        // in order, and the other row keeps zeros everywhere else, which the window shows as empty
        // text.
        for (int i = 0; i < 55; ++i)
            zero << QStringLiteral("0");
        QStringList row0 = zero, row2 = zero;
        for (int i = 0; i < 55; ++i)
            row0[i] = QString::number(i + 1);
        row2[0] = QStringLiteral("60");
        row2[2] = QStringLiteral("61");
        ExecOrFail(*dm, QStringLiteral("insert into FL8PIRAESTRA values (0,%1)")
                            .arg(row0.join(QLatin1Char(','))));
        ExecOrFail(*dm, QStringLiteral("insert into FL8PIRAESTRA values (2,%1)")
                            .arg(row2.join(QLatin1Char(','))));
        // One cadence group row, which the group-rows test reads.
        ExecOrFail(
            *dm, QStringLiteral("insert into FL8RIGACADEN values (1, '1-11-21-31-41-51-61-71-81', "
                                "1,2,3,4,5,6,7,8,9,10,11,1)"));
    }
};

// The number picker driven by a test: checks the given numbers and confirms.
std::function<int(QDialog&)> PickNumbers(QList<int> numbers) {
    // The list is captured by value, so the handler stays valid after PickNumbers returns. The
    // checkbox and button object names must match the picker's for findChild to find them.
    return [numbers](QDialog& picker) {
        for (int n : numbers)
            picker.findChild<QCheckBox*>(QStringLiteral("cbNum%1").arg(n))->click();
        picker.findChild<QPushButton*>(QStringLiteral("ActConferma"))->click();
        // The dialog's result is what the modal fake hands back to the code that opened the
        // picker.
        return picker.result();
    };
}

QColor Background(BandedGrid& grid, int row, const QString& field) {
    // Looks up a cell's style by field name through the model, so the tests do not depend on
    // column order.
    return grid.Model()->StyleAt(row, grid.Model()->ColumnOf(field)).background;
}

QString Text(BandedGrid& grid, int row, const QString& field) {
    return grid.Model()->DisplayText(row, grid.Model()->ColumnOf(field));
}

QStringList VisibleFields(const BandedGrid& grid) {
    QStringList fields;
    // Lists only the layout's columns, so a wheel that is unchecked later no longer shows up here.
    for (const GridColumn& column : grid.Layout().columns)
        fields << column.field;
    return fields;
}

// Expected colours: the highlight and note backgrounds from the skin helpers, and the fixed colour
// of number columns.
const QColor Yellow = cxStyleHighlight().background;
const QColor Green = cxStyleNota().background;
const QColor NumberColour(240, 202, 166);

} // namespace

class TestStatWindows : public QObject {
    Q_OBJECT

private slots:
    void delaysWindowLayout() {
        StatsFixture f;
        TfrmVornL8RITAESTRA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        QCOMPARE(window.windowTitle(), QStringLiteral("Ritardi Lotto Italiano"));
        QCOMPARE(window.TitleLabel()->text(), QStringLiteral("TABULATO RITARDI LOTTO ITALIANO"));
        // 90 rows, one for each rank.
        QCOMPARE(grid.RowCount(), 90);
        QCOMPARE(grid.Layout().bandCaptions.mid(1, 2),
                 (QStringList{QStringLiteral("BARI"), QStringLiteral("CAGLIARI")}));
        QCOMPARE(grid.Layout().bandCaptions.last(), QStringLiteral("NAZIONALE"));
        // 23 visible fields; the export test reads back the same 23 columns.
        QCOMPARE(VisibleFields(grid).size(), 23);
        // The top row shows 90, which is 91 - 1 from table 0.
        QCOMPARE(Text(grid, 0, QStringLiteral("BV")), QStringLiteral("90"));
        QCOMPARE(Background(grid, 0, QStringLiteral("POS")), SilverColor);
        QCOMPARE(Background(grid, 0, QStringLiteral("BN")), NumberColour);
        QCOMPARE(Background(grid, 0, QStringLiteral("BV")), QColor(Qt::white));
        QVERIFY(!Button(window, "btnNote")->isHidden());
    }

    void frequenciesShowThreeDecimals() {
        StatsFixture f;
        TfrmVornL8FREQESTRA window;
        window.show();
        // The C locale makes the decimal separator a dot in the displayed text.
        QLocale::setDefault(QLocale::c());
        // 12.857 is 90/7 rounded to three decimals.
        QCOMPARE(Text(*window.Grid(), 0, QStringLiteral("CV")), QStringLiteral("12.857"));
        QCOMPARE(window.Grid()->Layout().columns.at(2).caption, QStringLiteral("Fr."));
        // The caption of a wheel's band says what a frequency is; the position band does not.
        BandedHeaderView* header = window.Grid()->Header();
        const QRect bari = header->BandRect(1);
        // Band 1 is the first wheel band and its centre shows the frequency tooltip. Band 0 shows
        // none, and neither does a point 4 pixels below the band row.
        QCOMPARE(header->BandToolTipAt(bari.center()), FrequencyBandToolTip);
        QCOMPARE(header->BandToolTipAt(header->BandRect(0).center()), QString());
        QCOMPARE(header->BandToolTipAt(QPoint(bari.center().x(), bari.bottom() + 4)), QString());
        // The frequency window's coordinates are reused on the delays header: the same place gives
        // no tooltip there.
        TfrmVornL8RITAESTRA delays;
        delays.show();
        QCOMPARE(delays.Grid()->Header()->BandToolTipAt(bari.center()), QString());
    }

    // Twenty highlighted numbers are yellow on every wheel, green where they are annotated.
    void highlightAndAnnotation() {
        StatsFixture f;
        QList<int> twenty;
        for (int n = 1; n <= 20; ++n)
            twenty << n;
        // The picker handler is queued before the window exists, so it answers the dialog that the
        // highlight button opens.
        f.modal.Push(PickNumbers(twenty));
        TfrmVornL8RITAESTRA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        // Double-click on the number 1 of Bari (rank 1) annotates it.
        emit grid.cellDoubleClicked(0, QStringLiteral("BN"));
        QVERIFY(f.notes.IsNoted(QStringLiteral("BA"), 1));
        // Double-clicks on keys and values annotate nothing.
        emit grid.cellDoubleClicked(0, QStringLiteral("POS"));
        emit grid.cellDoubleClicked(0, QStringLiteral("BV"));
        QCOMPARE(f.notes.NoteCount(QStringLiteral("BA")), 1);

        window.HighlightButton()->click();
        // The entry for 20, the largest picked number, is set.
        QCOMPARE(window.Highlighted()[20], true);
        for (int row = 0; row < 90; ++row) {
            for (int w = 0; w < WheelCount; ++w) {
                const QString field = WheelLetters.at(w) + QStringLiteral("N");
                const int n = grid.Value(row, field).toInt();
                // The annotation outranks the highlight: Bari's number 1 is green, the other
                // numbers up to 20 are yellow, and the rest keep the number colour.
                const QColor expected = w == 0 && n == 1 ? Green : n <= 20 ? Yellow : NumberColour;
                QCOMPARE(Background(grid, row, field), expected);
            }
        }
        // The text on the annotated cell turns white.
        QCOMPARE(grid.Model()->StyleAt(0, grid.Model()->ColumnOf(QStringLiteral("BN"))).textColor,
                 QColor(Qt::white));
        // A second double-click removes the annotation: the highlight shows again.
        emit grid.cellDoubleClicked(0, QStringLiteral("BN"));
        QVERIFY(!f.notes.IsNoted(QStringLiteral("BA"), 1));
        QCOMPARE(Background(grid, 0, QStringLiteral("BN")), Yellow);
    }

    void failedAnnotationShowsTheError() {
        StatsFixture f;
        TfrmVornL8RITAESTRA window;
        window.show();
        // Commits the fixture's inserts before the trigger is installed.
        f.dm->Commit();
        // A trigger raising 'bloccato' on FTABNOTE updates; the double-click must then show a
        // system error that names the insert.
        QVERIFY(InstallFailingTrigger(*f.dm, QStringLiteral("FTABNOTE"), QStringLiteral("update"),
                                      1, true, QStringLiteral("bloccato")));
        emit window.Grid()->cellDoubleClicked(3, QStringLiteral("CN"));
        QVERIFY2(f.dialogs.LastText().startsWith(QStringLiteral("SysErr:- Insert FTABNOTE -:")),
                 qPrintable(f.dialogs.LastText()));
    }

    void pyramid() {
        StatsFixture f;
        TfrmVornL8PIRAESTRA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        // Only the delay-0 and delay-2 rows were inserted.
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.Value(0, QStringLiteral("RIT")).toInt(), 2); // largest delay first
        QCOMPARE(Text(grid, 0, QStringLiteral("B1")), QStringLiteral("60"));
        // A stored zero shows as empty text.
        QCOMPARE(Text(grid, 0, QStringLiteral("B2")), QString());
        QCOMPARE(Background(grid, 0, QStringLiteral("RIT")), SilverColor);
        // The same row has a white background on B1 and a silver one on C1.
        QCOMPARE(Background(grid, 1, QStringLiteral("B1")), QColor(Qt::white));
        QCOMPARE(Background(grid, 1, QStringLiteral("C1")), SilverColor);
        emit grid.cellDoubleClicked(0, QStringLiteral("B2")); // empty cell
        emit grid.cellDoubleClicked(0, QStringLiteral("RIT"));
        // Neither double-click adds a note on BA or RM.
        QCOMPARE(f.notes.NoteCount(QStringLiteral("BA")), 0);
        QCOMPARE(f.notes.NoteCount(QStringLiteral("RM")), 0);
        emit grid.cellDoubleClicked(1, QStringLiteral("Z5")); // Nazionale, number 55
        QVERIFY(f.notes.IsNoted(QStringLiteral("RN"), 55));
        QCOMPARE(Background(grid, 1, QStringLiteral("Z5")), Green);
    }

    void groupRowsHideUncheckedWheels() {
        StatsFixture f;
        TfrmVornL8RIGACADEN window;
        window.show();
        BandedGrid& grid = *window.Grid();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("GRUPPO CADENZE, RITARDI X AMBO LOTTO ITALIANO"));
        // This window has neither a highlight button nor a notes button.
        QVERIFY(window.HighlightButton()->isHidden());
        QVERIFY(window.NotesButton() == nullptr);
        QCOMPARE(Background(grid, 0, QStringLiteral("RTT")), NumberColour);
        QCOMPARE(Background(grid, 0, QStringLiteral("GRUPPO")), SilverColor);
        // Wheel cells have no background of their own, which reads back as an invalid colour.
        QVERIFY(!Background(grid, 0, QStringLiteral("RBA")).isValid());
        CheckListCombo& wheels = *window.WheelList();
        // All 11 wheels are checked at the start.
        QCOMPARE(wheels.CheckedItems().size(), 11);
        // Unchecking index 10 hides RNZ but keeps RVE.
        wheels.SetChecked(10, false);
        QVERIFY(!VisibleFields(grid).contains(QStringLiteral("RNZ")));
        QVERIFY(VisibleFields(grid).contains(QStringLiteral("RVE")));
        // With no wheel checked, only GRUPPO and RTT remain, and the combo shows its all-wheels
        // text.
        wheels.SetAllChecked(false);
        QCOMPARE(VisibleFields(grid),
                 (QStringList{QStringLiteral("GRUPPO"), QStringLiteral("RTT")}));
        QCOMPARE(wheels.DisplayText(), QStringLiteral("Tutte le ruote sono visualizzate"));
        // A double-click on a hidden wheel's field adds no note.
        emit grid.cellDoubleClicked(0, QStringLiteral("RBA"));
        QCOMPARE(f.notes.NoteCount(QStringLiteral("BA")), 0);
    }

    // A window over statistics older than the archive says so, with the recompute at hand.
    void staleStatisticsAreToldWithTheRecomputeAtHand() {
        StatsFixture f;
        TDMS engine(*f.dm);
        // Every statistic code gets the cut-off date as its last update, so the first window is
        // aligned.
        for (const QString& code : LottoStatCodes)
            QVERIFY(f.dm->SetStatLastUpdate(code, QDate(2024, 3, 9)));
        {
            // This window lives in its own block and is destroyed before the archive changes.
            TfrmVornL8RITAESTRA aligned;
            aligned.show();
            const StatsDateBand* band = aligned.findChild<StatsDateBand*>();
            QVERIFY(band && !band->IsStale());
            QCOMPARE(band->Label()->text(),
                     QStringLiteral("Statistiche aggiornate al 09.03.2024."));
            QVERIFY(band->RecomputeButton()->isHidden());
        }
        // A later draw on BA makes the archive newer than the stored statistics.
        ExecOrFail(*f.dm,
                   QStringLiteral("insert into LOTTO1 values ('12.03.2024','BA',1,2,3,4,5,1,0,0)"));
        f.dm->LottoCutOffDate = QDate(2024, 3, 12); // as the archive window leaves it
        TfrmVornL8XRUOTA window;
        window.show();
        StatsDateBand* band = window.findChild<StatsDateBand*>();
        QVERIFY(band && band->IsStale());
        QCOMPARE(band->Label()->text(),
                 QStringLiteral("ATTENZIONE: statistiche aggiornate al 09.03.2024, ma l'archivio "
                                "arriva al 12.03.2024. I valori non comprendono le estrazioni più "
                                "recenti."));
        QVERIFY(!band->RecomputeButton()->isHidden());
        // One draw is no archive for the statistics: the recompute says why, nothing changes.
        band->RecomputeButton()->click();
        QVERIFY2(f.dialogs.LastText().startsWith(QStringLiteral("Errore:")),
                 qPrintable(f.dialogs.LastText()));
        // The band stays stale and the grid still has 90 rows after the failed recompute.
        QVERIFY(band->IsStale());
        QCOMPARE(window.Grid()->RowCount(), 90);
    }

    // Twin and reversible pairs are short; their summary row still reads whole.
    void groupSummaryLabelIsNotCut() {
        StatsFixture f;
        TfrmVornL8RIGAVERTI window;
        window.show();
        // The width of the summary label in the grid's own font; the GRUPPO column must be wider
        // than that.
        const int needed =
            window.Grid()->fontMetrics().horizontalAdvance(QStringLiteral("Di Gruppo"));
        // Only the GRUPPO column is checked; a failing QVERIFY inside the loop ends the test.
        for (const GridColumn& column : window.Grid()->Columns())
            if (column.field == QLatin1String("GRUPPO")) QVERIFY(column.width > needed);
    }

    void summaryOfTheNazionale() {
        StatsFixture f;
        TfrmVornL8XRUOTA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        QCOMPARE(grid.Layout().bandCaptions.first(), QStringLiteral("BARI"));
        // With Bari first, row 0 holds rank 1 of wheel 0, which is number 1.
        QCOMPARE(grid.Value(0, QStringLiteral("NR")).toInt(), RankedNumber(1, 0));
        // Index 10 selects the Nazionale, and the band caption, rows and values switch to wheel
        // 10.
        window.WheelChoice()->setCurrentIndex(10);
        QCOMPARE(grid.Layout().bandCaptions.first(), QStringLiteral("NAZIONALE"));
        QCOMPARE(grid.RowCount(), 90);
        for (int row : {0, 44, 89}) {
            // Row r is rank r + 1. For example, row 0 on wheel 10 is (0+70)%90+1 = 71, which is 72
            // in the frequency table and 75 in table 4.
            QCOMPARE(grid.Value(row, QStringLiteral("NR")).toInt(), RankedNumber(row + 1, 10));
            QCOMPARE(grid.Value(row, QStringLiteral("NF")).toInt(), RankedNumber(row + 1, 10) + 1);
            QCOMPARE(grid.Value(row, QStringLiteral("NS3")).toInt(), RankedNumber(row + 1, 10) + 4);
        }
        QLocale::setDefault(QLocale::c());
        // VF comes from the frequency table (90/7) and VR from the delays (90).
        QCOMPARE(Text(grid, 0, QStringLiteral("VF")), QStringLiteral("12.857"));
        QCOMPARE(Text(grid, 0, QStringLiteral("VR")), QStringLiteral("90"));
        // In this window band 2 carries the frequency tooltip and band 1 has none.
        QCOMPARE(grid.Header()->BandToolTipAt(grid.Header()->BandRect(2).center()),
                 FrequencyBandToolTip);
        QCOMPARE(grid.Header()->BandToolTipAt(grid.Header()->BandRect(1).center()), QString());
        emit grid.cellDoubleClicked(0, QStringLiteral("NRF"));
        // NRF reads table 2, so the note is on RN for 71 + 2 = 73.
        QVERIFY(f.notes.IsNoted(QStringLiteral("RN"), RankedNumber(1, 10) + 2));
        QCOMPARE(Background(grid, 0, QStringLiteral("NRF")), Green);
        // Only the annotated cell turns green; NR on the same row keeps the number colour.
        QCOMPARE(Background(grid, 0, QStringLiteral("NR")), NumberColour);
        // A double-click on a value cell adds no further note.
        emit grid.cellDoubleClicked(0, QStringLiteral("VR"));
        QCOMPARE(f.notes.NoteCount(QStringLiteral("RN")), 1);
    }

    void printingTheDelays() {
        StatsFixture f;
        // Only one Ok is queued; the second print below runs without it.
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        TfrmVornL8RITAESTRA window;
        window.show();
        window.PrintButton()->click();
        QCOMPARE(f.dialogs.Texts(), QStringList{PrintNoticeLandscape});
        QCOMPARE(f.shell.calls.size(), 1);
        // The PDF path goes to the shell and must lie under tmp/ of the program directory.
        const QString pdf = f.shell.calls.first().target;
        QVERIFY(pdf.startsWith(f.dm->AppDir + QStringLiteral("tmp/pdf_")));
        QProcess text;
        // pdftotext -layout writes the text to stdout ("-"), so the checks look at the words in
        // the PDF.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(content.contains(QStringLiteral("TABULATO RITARDI LOTTO ITALIANO")));
        // The date comes from the fixture's cut-off date.
        QVERIFY(content.contains(QStringLiteral("Statistiche aggiornate al:09.03.2024")));
        QVERIFY(content.contains(QStringLiteral("NAZIONALE")));

        // Cancelling the notice prints nothing.
        window.PrintButton()->click();
        QCOMPARE(f.shell.calls.size(), 1);
    }

    void exportingTheFrequencies() {
        StatsFixture f;
        // Grid export goes through the export window, so the modal handler can press its open
        // button.
        SetGridExportFunction(&ExportGridThroughWindow);
        f.modal.Push([](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("btnApri"))->click();
            return dialog.result();
        });
        TfrmVornL8FREQESTRA window;
        window.show();
        window.ExportButton()->click();
        // The export window is the only modal window shown.
        QCOMPARE(f.modal.shownClasses, QStringList{QStringLiteral("TFGRID2EXL")});
        QCOMPARE(f.shell.calls.size(), 1);
        const ReadBack back = ReadSpreadsheet(f.shell.calls.first().target);
        QVERIFY2(back.ok, qPrintable(back.failure));
        // Band row, caption row and the 90 positions, with the values as the grid shows them.
        QCOMPARE(back.rows, 92u);
        QCOMPARE(back.columns, 23);
        QCOMPARE(back.text.at(0).at(1), QStringLiteral("BARI"));
        QCOMPARE(back.text.at(0).at(21), QStringLiteral("NAZIONALE"));
        QCOMPARE(
            back.text.at(1).mid(0, 3),
            (QStringList{QStringLiteral("Pos."), QStringLiteral("N."), QStringLiteral("Fr.")}));
        // Row 2 is rank 1 of Bari in table 1: number 1 + 1 = 2, with value 12.857.
        QCOMPARE(back.text.at(2).at(1), QStringLiteral("2"));
        QCOMPARE(back.text.at(2).at(2).toDouble(), 12.857);
    }

    void printingThePyramid() {
        StatsFixture f;
        f.dialogs.answers.enqueue(DialogAnswer::Ok);
        TfrmVornL8PIRAESTRA window;
        window.show();
        window.PrintButton()->click();
        QCOMPARE(f.shell.calls.size(), 1);
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), f.shell.calls.first().target, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(content.contains(QStringLiteral("TABULATO PIRAMIDALE (analitico) Lotto IT.")));
        // The two numbers of the sparse row print side by side, and its zero cells print as
        // nothing.
        QVERIFY2(content.contains(QStringLiteral("60 61")), qPrintable(content));
        // Numbers print with two digits.
        QVERIFY(content.contains(QStringLiteral("01 02 03 04 05")));
    }

    void notesButtonRefreshesAfterAChange() {
        StatsFixture f;
        // RIS2 is table 3, so rank 1 on Bari is 1 + 3 = 4.
        f.notes.ToggleNote(QStringLiteral("BA"), RankedNumber(1, 0) + 3); // rank 1 of the table
        TfrmVornL8RIS2ESTRA window;
        window.show();
        QCOMPARE(Background(*window.Grid(), 0, QStringLiteral("BN")), Green);
        // Yes answers the confirmation that deleting all notes asks for.
        f.dialogs.answers.enqueue(DialogAnswer::Yes);
        f.modal.Push([](QDialog& list) {
            Button(list, "btnEliminaTutte")->click();
            return list.result();
        });
        Button(window, "btnNote")->click();
        QCOMPARE(f.modal.shownClasses, QStringList{QStringLiteral("TfrmVornL8SHOWNOTE")});
        QCOMPARE(f.notes.NoteCount(QStringLiteral("BA")), 0);
        // After the list closes, the window shows the cell without the note.
        QCOMPARE(Background(*window.Grid(), 0, QStringLiteral("BN")), NumberColour);
    }
};

QTEST_MAIN(TestStatWindows)
#include "tst_stat_windows.moc"
