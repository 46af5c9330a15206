/*
 * Shows the FL8STORISTAT rows of one Lotto wheel, chosen in a combo box placed at the start of the
 * tool band. Combo item 0 means no wheel, items 1..WheelCount map to wheels 0..WheelCount-1, and
 * the trailing empty item falls back to item 0. Every overridden hook derives its query, caption
 * or question from that choice and gives an empty string when none is made. A recompute runs the
 * engine's history build for the chosen wheel, then reloads the grid and resets the caption.
 */
#include "stats_l8/lotto_history_window.h"

#include "common/base_grid_window.h"
#include "stats/history_store.h"
#include "stats_l8/l8_view_rules.h"
#include "stats_l8/lotto_charts.h"
#include "stats_l8/tdms.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>

namespace {

// Positions matter: item i from 1 to 11 is wheel i-1, and the empty last item is caught in
// WheelChosen.
const QStringList WheelItems = {TfrmVornL8STORISTAT::NoWheelItem,
                                QStringLiteral("BARI "),
                                QStringLiteral("CAGLIARI "),
                                QStringLiteral("FIRENZE "),
                                QStringLiteral("GENOVA "),
                                QStringLiteral("MILANO "),
                                QStringLiteral("NAPOLI "),
                                QStringLiteral("PALERMO "),
                                QStringLiteral("ROMA "),
                                QStringLiteral("TORINO"),
                                QStringLiteral("VENEZIA"),
                                QStringLiteral("NAZIONALE"),
                                QStringLiteral("")};

} // namespace

// Lotto -------------------------------------------------------------------------------------

TfrmVornL8STORISTAT::TfrmVornL8STORISTAT(int wheelIndex, QWidget* parent)
    : THistoryStatWindow(false, Title, parent) {
    setObjectName(QStringLiteral("TfrmVornL8STORISTAT"));
    setWindowTitle(
        QStringLiteral("Statistiche Storico Lotto Italiano (dal 1946): Riepilogo per ruota"));
    auto* band = qobject_cast<QHBoxLayout*>(m_toolBand->layout());
    m_wheel = new QComboBox(m_toolBand);
    m_wheel->setObjectName(QStringLiteral("ddlRuote"));
    m_wheel->addItems(WheelItems);
    // An index outside 1..WheelCount opens the window on the no-wheel item.
    m_wheel->setCurrentIndex(wheelIndex > 0 && wheelIndex <= WheelCount ? wheelIndex : 0);
    band->insertWidget(0, NewBandLabel(m_toolBand, QStringLiteral("RUOTA DI")));
    band->insertWidget(1, m_wheel);
    // Connected after the initial setCurrentIndex, so choosing the starting wheel does not load
    // the grid before showEvent does.
    connect(m_wheel, &QComboBox::currentIndexChanged, this, &TfrmVornL8STORISTAT::WheelChosen);
}

int TfrmVornL8STORISTAT::WheelIndex() const {
    const int index = m_wheel->currentIndex();
    // Example: combo index 3 gives wheel 2; index 0 and any index past WheelCount give -1.
    return index >= 1 && index <= WheelCount ? index - 1 : -1;
}

QString TfrmVornL8STORISTAT::WheelCode() const {
    const int index = WheelIndex();
    return index < 0 ? QString() : WheelCodes.at(index);
}

void TfrmVornL8STORISTAT::showEvent(QShowEvent* event) {
    THistoryStatWindow::showEvent(event);
    // Only shows made by the program load the grid; spontaneous shows from the window system do
    // not re-query.
    if (!event->spontaneous()) LoadGrid();
}

void TfrmVornL8STORISTAT::WheelChosen(int index) {
    // The empty last item returns to "- Seleziona Ruota -", which shows nothing.
    if (index == m_wheel->count() - 1) {
        // Setting index 0 re-emits currentIndexChanged, so this slot runs again with 0 and
        // LoadGrid runs with an empty Query.
        m_wheel->setCurrentIndex(0);
        return;
    }
    LoadGrid();
}

QString TfrmVornL8STORISTAT::Query() const {
    const QString code = WheelCode();
    if (code.isEmpty()) return QString();
    QString sql =
        QStringLiteral("select * from FL8STORISTAT where                                 Ruota = "
                       "':RUOTA'            order by RUOTA,RIGA               ");
    // The code is put into the quoted :RUOTA by plain text replacement; it only ever comes from
    // WheelCodes.
    return sql.replace(QStringLiteral(":RUOTA"), code, Qt::CaseInsensitive);
}

QString TfrmVornL8STORISTAT::Subject() const {
    const int index = WheelIndex();
    return index < 0 ? QString() : WheelNames.at(index);
}

QString TfrmVornL8STORISTAT::BandCaption() const {
    const int index = WheelIndex();
    if (index < 0) return QString();
    // Joins the wheel name, BandTail and the Lotto cut-off date in SQL text form.
    return WheelNames.at(index) + BandTail + DateToSqlText(DM1().LottoCutOffDate);
}

QString TfrmVornL8STORISTAT::RecomputeQuestion() const {
    const QString code = WheelCode();
    if (code.isEmpty()) return QString();
    return QStringLiteral("Rielabora statistiche per: ") + code + QStringLiteral("?\r\n\r\n");
}

bool TfrmVornL8STORISTAT::LoadDelayChart(int number, DelayChartData& chart, QString& error) const {
    return LottoDelayChart(WheelCode(), number, chart, error);
}

bool TfrmVornL8STORISTAT::RunReplay(Progress& progress, QString& error) {
    TDMS& engine = TDMS::Instance();
    // Builds the history of the chosen wheel only, from HistoryStartDate; the error text is taken
    // and cleared whether or not the build succeeded.
    const bool ok = engine.BuildLottoHistory(true, WheelCode(), HistoryStartDate, true, progress);
    error = engine.GetErrorText();
    engine.ClearErrorText();
    return ok;
}

void TfrmVornL8STORISTAT::AfterReplay() {
    LoadGrid();
    const int index = WheelIndex();
    // After a replay the caption is just the wheel name, without the cut-off date that BandCaption
    // adds.
    if (index >= 0) SetBandCaption(WheelNames.at(index));
}
