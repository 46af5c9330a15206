/*
 * Tests the delay and frequency chart windows opened from the statistics grids. A Fixture fills a
 * temporary program folder with generated Lotto and SuperEnalotto archives, recomputes both games'
 * statistics and replays the Cagliari wheel history. Each test focuses grid cells with Focus,
 * checks whether the "actGraficoRitardi" action is enabled, and queues checks with OnNextChart for
 * the modal window the action or button opens. Fake dialogs and shell take the print, PDF and PNG
 * steps, and PdfText reads the printed PDF back through the pdftotext tool.
 */
#include "common/grid/banded_grid.h"
#include "common/grid/grid_model.h"
#include "common/progress.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "stats/chart_windows.h"
#include "stats/history_store.h"
#include "stats_l8/lotto_charts.h"
#include "stats_l8/lotto_history_window.h"
#include "stats_l8/stat_windows.h"
#include "stats_l8/tdms.h"
#include "stats_s8/s8_stat_windows.h"
#include "stats_s8/senal_charts.h"
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"
#include "tests/stats_l8/lotto_fixture.h"
#include "tests/stats_s8/senal_fixture.h"
#include "tests/support/fake_seams.h"
#include "tests/support/find_child.h"
#include "tests/support/test_db.h"
#include "tests/support/test_sql.h"
#include "tools/tdm_note.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>

namespace {

// Both archives, their statistics recomputed and the Cagliari wheel replayed.
struct Fixture {
    // Members are built in declaration order: the folder exists before the module opens in it, and
    // the TDMS, TDMS8 and note objects all work on that one module.
    TestProgramFolder folder;
    std::unique_ptr<TDM1> dm = folder.OpenModule();
    TDMS dms{*dm};
    TDMS8 dms8{*dm};
    TdmNote notes{*dm};
    FakeDialogs dialogs;
    FakeModal modal;
    FakeShell shell;

    Fixture() {
        QString error;
        // Any failure here aborts the whole test run through qFatal.
        if (!WriteArchive(*dm, GenerateArchive(600, 5), error) ||
            !WriteSenalArchive(*dm, GenerateSenalArchive(400, 8), error))
            qFatal("%s", qPrintable(error));
        notes.LoadNotes();
        NullProgress overall, step;
        // Each game is recomputed up to its own cut-off date. The history replay of "CA" has to
        // follow the Lotto recompute because it reads the same module.
        if (!dms.UpdateLottoStatistics(overall, step, dm->GetLottoCutOffDate()) ||
            !dms8.UpdateSenalStatistics(overall, step, dm->GetSenalCutOffDate()) ||
            !dms.BuildLottoHistory(true, QStringLiteral("CA"), HistoryStartDate, true, overall))
            qFatal("recompute failed: %s %s", qPrintable(dms.GetErrorText()),
                   qPrintable(dms8.GetErrorText()));
    }
};

// The grid's model row is mapped to the row on screen and the field to its column, so the focus
// lands on the intended value even if the view shows rows in another order.
void Focus(BandedGrid& grid, int row, const QString& field) {
    QTableView* view = grid.View();
    view->setCurrentIndex(view->model()->index(grid.ShownRow(row), grid.Model()->ColumnOf(field)));
}

QAction* ChartAction(BandedGrid& grid) {
    return Child<QAction>(*grid.View(), "actGraficoRitardi");
}

// Only the first bar set of each bar series is read, concatenated in series order.
QList<double> BarValues(QChart* chart) {
    QList<double> values;
    for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            for (int i = 0; i < bars->barSets().at(0)->count(); ++i)
                values << bars->barSets().at(0)->at(i);
    return values;
}

// Name and level of each line of the chart.
QStringList Lines(QChart* chart) {
    QStringList lines;
    for (QAbstractSeries* series : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(series))
            lines << line->name() + QStringLiteral(" @ ") + QString::number(line->at(0).y());
    return lines;
}

QStringList Numbers(const TFrequencyChartWindow& chart) {
    QStringList numbers;
    for (const FrequencyBar& bar : chart.Bars())
        numbers << QString::number(bar.number);
    return numbers;
}

QString PdfText(const QString& pdf) {
    // Runs pdftotext with -layout, writing to standard output. The call blocks until the process
    // ends.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// What a delay chart window must show for `expected`: one bar per outing, the current delay
// and the record as lines, Italian axes and numbers, and the notes under the chart.
void CheckDelayChart(TDelayChartWindow& window, const DelayChartData& expected) {
    // The bar count is checked first, so a count mismatch fails before the bar values are
    // compared.
    const DelayChartData& shown = window.Data();
    QCOMPARE(shown.bars.size(), expected.bars.size());
    QList<double> delays;
    for (const DelayBar& bar : expected.bars)
        delays << bar.delay;
    QCOMPARE(BarValues(window.Chart()), delays);
    // The two lines carry the current delay and the record, each named and placed at its own
    // value. The record's date is shown as dd.MM.yyyy.
    QCOMPARE(Lines(window.Chart()),
             QStringList({QStringLiteral("Ritardo attuale: %1 @ %1").arg(expected.currentDelay),
                          QStringLiteral("Record: %1 (%2) @ %1")
                              .arg(expected.record)
                              .arg(expected.recordDate.toString(QStringLiteral("dd.MM.yyyy")))}));
    QCOMPARE(window.Chart()->locale().language(), QLocale::Italian);
    QVERIFY(window.Chart()->localizeNumbers());
    QCOMPARE(window.Chart()->axes(Qt::Vertical).at(0)->titleText(),
             QStringLiteral("Ritardo (") + expected.DrawWord() + QLatin1Char(')'));
    QCOMPARE(window.NoteLabel()->text(), DelayChartNotes(expected).join(QLatin1Char('\n')));
}

// Queues `checks` for the next modal window, which must be a `Window`; `ran` tells they ran.
template <typename Window, typename Checks>
void OnNextChart(FakeModal& modal, bool& ran, Checks checks) {
    // Clearing ran first lets the caller's QVERIFY detect that no window of type Window was shown.
    // ran is captured by reference, so it must outlive the modal call.
    ran = false;
    modal.Push([&ran, checks](QDialog& dialog) {
        auto* chart = qobject_cast<Window*>(&dialog);
        // A window of another type is rejected without running the checks, so ran stays false.
        if (!chart) return int(QDialog::Rejected);
        checks(*chart);
        ran = true;
        // Every queued window is closed as rejected once the checks are done.
        return int(QDialog::Rejected);
    });
}

} // namespace

class TestChartWindows : public QObject {
    Q_OBJECT

private slots:
    // The delay window: the status line tells how rare the focused delay is; "Grafico dei
    // ritardi" in the context menu of a number opens its chart, whose current delay is the one
    // of the grid; the chart prints to PDF and saves as PNG.
    void delayChartFromTheDelayWindow() {
        Fixture f;
        TfrmVornL8RITAESTRA window;
        window.show();
        BandedGrid& grid = *window.Grid();
        QAction* action = ChartAction(grid);
        // On the POS column the action is off and the note only asks for a number to be picked.
        Focus(grid, 0, QStringLiteral("POS"));
        QVERIFY(!action->isEnabled());
        QCOMPARE(window.DelayNoteLabel()->text(),
                 QStringLiteral("Scegliere un numero nella griglia per sapere quanto è raro il "
                                "suo ritardo.\n") +
                     DrawMemoryNote);

        // On a delay cell the note gives that delay's rarity status, but the action stays off
        // until a number cell is focused.
        Focus(grid, 0, QStringLiteral("MV"));
        const int number = grid.Value(0, QStringLiteral("MN")).toInt();
        const int delay = grid.Value(0, QStringLiteral("MV")).toInt();
        QCOMPARE(window.DelayNoteLabel()->text(),
                 DelayStatusText(QStringLiteral("Milano"), number, delay, 5) + QLatin1Char('\n') +
                     DrawMemoryNote);
        QVERIFY(!action->isEnabled()); // a delay, not a number
        Focus(grid, 0, QStringLiteral("MN"));
        QVERIFY(action->isEnabled());

        DelayChartData expected;
        QString error;
        // The chart data is computed independently for Milan, and its current delay must equal the
        // one shown in the grid.
        QVERIFY(LottoDelayChart(QStringLiteral("MI"), number, expected, error));
        QCOMPARE(expected.currentDelay, delay); // the replay agrees with the ranking
        const QString png = f.folder.Path() + QStringLiteral("grafico");
        QSize panel;
        bool checked = false;
        OnNextChart<TDelayChartWindow>(f.modal, checked, [&](TDelayChartWindow& chart) {
            CheckDelayChart(chart, expected);
            // The Ok answer is queued before the print click and the file name before the PNG
            // click, so each fake dialog finds its answer waiting.
            f.dialogs.answers.enqueue(DialogAnswer::Ok);
            Button(chart, "btnPrint")->click();
            f.dialogs.fileNames.enqueue(png);
            Button(chart, "btnPng")->click();
            panel = chart.ChartPanel()->size();
        });
        action->trigger();
        QVERIFY(checked);
        QCOMPARE(f.modal.shownClasses, QStringList{QStringLiteral("TDelayChartWindow")});
        // Three dialogs, in order: the landscape print notice, the PDF-ready notice, and the PNG
        // save dialog.
        QCOMPARE(f.dialogs.shown.size(), 3);
        QCOMPARE(f.dialogs.shown.at(0).text, PrintNoticeLandscape);
        QCOMPARE(f.dialogs.shown.at(1).text, PdfReadyText); // open it or save a copy
        QCOMPARE(f.dialogs.shown.at(2).kind, QStringLiteral("save"));
        QCOMPARE(f.dialogs.shown.at(2).filters,
                 QStringList{QStringLiteral("Immagine PNG (*.png)")});
        // The saved image has ".png" appended to the name given, and it must be exactly the chart
        // panel's size.
        const QImage image(png + QStringLiteral(".png"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), panel);
        QCOMPARE(f.shell.calls.size(), 1);
        // The only shell call opens the printed PDF, so its text can be searched for the title and
        // the notes.
        const QString text = PdfText(f.shell.calls.first().target);
        QVERIFY2(text.contains(QStringLiteral("GRAFICO DEI RITARDI")), qPrintable(text));
        QVERIFY(text.contains(LongDelayText(5, delay)));
        QVERIFY(text.contains(QStringLiteral("non rende il numero più probabile")));
    }

    // The historical windows and the SuperEnalotto windows open the chart of their game from
    // a number, never from a summary row or the Jolly.
    void delayChartFromHistoryAndSuperEnalotto() {
        Fixture f;
        TfrmVornL8STORISTAT history(2);
        history.show();
        BandedGrid& grid = *history.Grid();
        QAction* action = ChartAction(grid);
        // Row 0 holds the maxima summary row, whose NUM is negative, so the action is off there.
        Focus(grid, 0, QStringLiteral("NUM"));
        QVERIFY(!action->isEnabled()); // the maxima
        int row = 0;
        // Summary rows have NUM below 1, so the loop stops at the first real number.
        while (grid.Value(row, QStringLiteral("NUM")).toInt() < 1)
            ++row;
        const int number = grid.Value(row, QStringLiteral("NUM")).toInt();
        Focus(grid, row, QStringLiteral("NUM"));
        DelayChartData expected;
        QString error;
        QVERIFY(LottoDelayChart(QStringLiteral("CA"), number, expected, error));
        bool checked = false;
        // check captures expected by reference, so it also checks the SuperEnalotto data that
        // SenalDelayChart writes into the same variable below.
        const auto check = [&](TDelayChartWindow& chart) { CheckDelayChart(chart, expected); };
        OnNextChart<TDelayChartWindow>(f.modal, checked, check);
        action->trigger();
        QVERIFY(checked);

        TfrmVornS8FREQPOS positions;
        positions.show();
        BandedGrid& senalGrid = *positions.Grid();
        // The Jolly column does not open a delay chart; a main-number column does.
        Focus(senalGrid, 0, QStringLiteral("NJ"));
        QVERIFY(!ChartAction(senalGrid)->isEnabled());
        Focus(senalGrid, 0, QStringLiteral("N3"));
        QVERIFY(ChartAction(senalGrid)->isEnabled());
        QVERIFY(SenalDelayChart(senalGrid.Value(0, QStringLiteral("N3")).toInt(), expected, error));
        OnNextChart<TDelayChartWindow>(f.modal, checked, check);
        ChartAction(senalGrid)->trigger();
        QVERIFY(checked);

        TfrmVornS8RITFESTRA delays;
        delays.show();
        // The status line of the SuperEnalotto delay window is built from row 4's NR and VR
        // values.
        Focus(*delays.Grid(), 4, QStringLiteral("NR"));
        QCOMPARE(delays.DelayNoteLabel()->text(),
                 DelayStatusText(QStringLiteral("SuperEnalotto"),
                                 delays.Grid()->Value(4, QStringLiteral("NR")).toInt(),
                                 delays.Grid()->Value(4, QStringLiteral("VR")).toInt(), 6) +
                     QLatin1Char('\n') + DrawMemoryNote);
    }

    // The frequency chart shows the stored ranking of the focused wheel, by number or in the
    // ranking's order, and follows the wheel chosen; at the SuperEnalotto a position's, with
    // no bar for a number never seen there.
    void frequencyChartShowsTheStoredRows() {
        Fixture f;
        TfrmVornL8FREQESTRA window;
        window.show();
        // Focusing the GV column must open the chart on Genova.
        Focus(*window.Grid(), 0, QStringLiteral("GV"));
        // rows reads a wheel's number and value columns in the given order, to compare with the
        // bars.
        const auto rows = [&](const QString& letter, const QString& order) {
            return SqlRows(
                *f.dm,
                QStringLiteral("select %1N, %1V from FL8FREQESTRA order by %2").arg(letter, order));
        };
        const auto expect = [](TFrequencyChartWindow& chart, const QList<QVariantList>& stored) {
            QStringList numbers;
            QList<double> values;
            for (const QVariantList& row : stored) {
                numbers << row.at(0).toString();
                values << row.at(1).toDouble();
            }
            // The chart passes only if both the bar numbers and the bar values match, in the same
            // order.
            return Numbers(chart) == numbers && BarValues(chart.Chart()) == values;
        };
        const auto lottoChecks = [&](TFrequencyChartWindow& chart) {
            QCOMPARE(chart.ChoiceBox()->currentText(), QStringLiteral("Genova"));
            QVERIFY(expect(chart, rows(QStringLiteral("G"), QStringLiteral("GN"))));
            QCOMPARE(Lines(chart.Chart()).size(), 1); // the expected frequency
            // Switching to ranking order must reorder the bars by POS and list the numbers in the
            // note.
            chart.ByRankButton()->setChecked(true);
            QVERIFY(expect(chart, rows(QStringLiteral("G"), QStringLiteral("POS"))));
            QVERIFY(chart.NoteLabel()->text().contains(
                QStringLiteral("Numeri in ordine di classifica, dalla frequenza più bassa: ") +
                Numbers(chart).join(QStringLiteral(", ")) + QLatin1Char('.')));
            // After choosing index 10, the bars must match the stored Z columns.
            chart.ChoiceBox()->setCurrentIndex(10);
            QVERIFY(expect(chart, rows(QStringLiteral("Z"), QStringLiteral("POS"))));
            f.dialogs.answers.enqueue(DialogAnswer::Ok);
            Button(chart, "btnPrint")->click();
        };
        bool checked = false;
        OnNextChart<TFrequencyChartWindow>(f.modal, checked, lottoChecks);
        Button(window, "btnGrafico")->click();
        QVERIFY(checked);
        QCOMPARE(f.shell.calls.size(), 1);
        const QString text = PdfText(f.shell.calls.first().target);
        QVERIFY2(text.contains(QStringLiteral("FREQUENZE DEL LOTTO")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Statistiche aggiornate al")));

        TfrmVornS8FREQPOS positions;
        positions.show();
        // Focusing VJ must open the chart on the Jolly position.
        Focus(*positions.Grid(), 0, QStringLiteral("VJ"));
        const auto senalChecks = [&](TFrequencyChartWindow& chart) {
            QCOMPARE(chart.ChoiceBox()->currentText(), QStringLiteral("Jolly"));
            QList<QVariantList> stored =
                SqlRows(*f.dm, QStringLiteral("select NJ, VJ from FS8FREQPOS order by NJ"));
            QStringList unseen;
            for (QVariantList& row : stored)
                if (row[1].toDouble() == 1000) {
                    unseen << row.at(0).toString();
                    row[1] = 0.0;
                }
            QVERIFY(expect(chart, stored));
            // The position chart draws no line.
            QCOMPARE(Lines(chart.Chart()), QStringList());
            if (!unseen.isEmpty())
                QVERIFY(chart.NoteLabel()->text().contains(
                    QStringLiteral("Mai usciti qui (nessuna barra): ") +
                    unseen.join(QStringLiteral(", "))));
        };
        OnNextChart<TFrequencyChartWindow>(f.modal, checked, senalChecks);
        Button(positions, "btnGrafico")->click();
        QVERIFY(checked);
    }
};

QTEST_MAIN(TestChartWindows)
#include "tst_chart_windows.moc"
