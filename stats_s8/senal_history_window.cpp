/*
 * Adapts the shared history statistics window to the SuperEnalotto by supplying its wheel code,
 * its FS8STORISTAT query, its captions and its recompute question. The replay is delegated to
 * TDMS8::BuildSenalHistory and the delay chart to SenalDelayChart. The grid is loaded each time
 * the program shows the window.
 */
#include "stats_s8/senal_history_window.h"

#include "stats/history_store.h"
#include "stats_s8/senal_charts.h"
#include "stats_s8/tdms8.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QShowEvent>

// SuperEnalotto -----------------------------------------------------------------------------

TfrmVornS8STORISTAT::TfrmVornS8STORISTAT(QWidget* parent)
    : THistoryStatWindow(true, Title, parent) {
    setObjectName(QStringLiteral("TfrmVornS8STORISTAT"));
    setWindowTitle(QStringLiteral("Statistiche Storico SuperEnalotto (dal 1946)"));
}

QString TfrmVornS8STORISTAT::WheelCode() const {
    return SenalHistoryWheel;
}

void TfrmVornS8STORISTAT::showEvent(QShowEvent* event) {
    THistoryStatWindow::showEvent(event);
    // Spontaneous show events come from the window system, such as un-minimizing. Only a show
    // requested by the program reloads the grid.
    if (!event->spontaneous()) LoadGrid();
}

QString TfrmVornS8STORISTAT::Query() const {
    return QStringLiteral("select * from FS8STORISTAT order by RUOTA,RIGA               ");
}

QString TfrmVornS8STORISTAT::Subject() const {
    return QStringLiteral("SuperEnalotto");
}

QString TfrmVornS8STORISTAT::BandCaption() const {
    // The caption ends with the stored SuperEnalotto cut-off date, which marks how far the shown
    // statistics reach.
    return QStringLiteral("Statistiche storico SuperEnalotto") + BandTail +
           DateToSqlText(DM1().SenalCutOffDate);
}

QString TfrmVornS8STORISTAT::RecomputeQuestion() const {
    return QStringLiteral("Rielabora statistiche per SuperEnalotto ?\r\n\r\n");
}

bool TfrmVornS8STORISTAT::LoadDelayChart(int number, DelayChartData& chart, QString& error) const {
    return SenalDelayChart(number, chart, error);
}

// The engine's error text is copied out and cleared on success as well as failure, so a later call
// never sees it.
bool TfrmVornS8STORISTAT::RunReplay(Progress& progress, QString& error) {
    TDMS8& engine = TDMS8::Instance();
    const bool ok =
        engine.BuildSenalHistory(true, SenalHistoryWheel, HistoryStartDate, true, progress);
    error = engine.GetErrorText();
    engine.ClearErrorText();
    return ok;
}
