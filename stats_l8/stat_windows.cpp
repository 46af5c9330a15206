/*
 * One grid window class serves every Lotto statistic. The constructor reads the stat's text and
 * layout, binds the grid's query, cell style and cell text, and then adds tools that depend on the
 * stat. Group-row stats get a wheel check list that shows or hides wheel columns. The other stats
 * get annotation by double-click, a delay chart in the context menu and a notes button, plus a
 * chart button for frequencies or a status line for delays. Style, NumberWheel and DelayStatus
 * read values back from the grid's own cells, and ShowStatWindow maps each L8Stat to its subclass
 * and runs it modally.
 */
#include "stats_l8/stat_windows.h"

#include "common/grid/banded_grid.h"
#include "common/grid/check_list_combo.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "stats/chart_windows.h"
#include "stats_l8/lotto_charts.h"
#include "stats_l8/lotto_window_support.h"
#include "stats_l8/tdms.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

TfrmVornL8StatGrid::TfrmVornL8StatGrid(L8Stat stat, const QString& objectName, QWidget* parent)
    : TfrmVornBase1Grid(parent)
    , m_stat(stat) {
    setObjectName(objectName);
    const L8StatText text = StatText(stat);
    setWindowTitle(text.caption);
    SetTitle(text.title);
    const ViewLayout layout = StatLayout(stat);
    Grid()->SetBands(layout.bands);
    Grid()->SetBandToolTips(layout.bandToolTips);
    Grid()->SetColumns(layout.columns);
    SetGridQuery(text.sql);
    InfoLabel()->hide();
    RightPanel()->hide();

    // Style reads m_stat and the highlight set each time the grid paints a cell, so the look
    // follows them without rebinding this callback.
    Grid()->SetCellStyle([this](int row, const QString& field) { return Style(row, field); });
    Grid()->SetCellText([stat](int, const QString& field, const QVariant& value) {
        return StatDisplayText(stat, field, value);
    });

    AddLottoStatsDateBand(this, [this] { RefreshGrid(); });

    if (IsGroupRow(stat)) {
        SetHighlightEnabled(false);
        // The pairs are short, but the summary row must read whole.
        const int needed = Grid()->fontMetrics().horizontalAdvance(GroupSummaryLabel) + 16;
        for (const GridColumn& column : layout.columns)
            if (column.field == QLatin1String("GRUPPO") && column.width < needed)
                Grid()->SetColumnWidth(column.field, needed);
        auto* label = new QLabel(QStringLiteral("RUOTE VISUALIZZATE"), ToolsPanel());
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        m_wheels = new CheckListCombo(ToolsPanel());
        m_wheels->setObjectName(QStringLiteral("cbRuote"));
        for (int w = 0; w < WheelCount; ++w)
            m_wheels->AddItem(WheelNames.at(w), WheelCodes.at(w));
        m_wheels->SetEmptySelectionText(QStringLiteral("Tutte le ruote sono visualizzate"));
        // All wheels start checked; checkedChanged is connected only further down, so this call
        // does not reach WheelsChanged.
        m_wheels->SetAllChecked(true);
        m_wheels->setMinimumWidth(260);
        // Inserting the combo and then the label at index 0 puts the label first, followed by the
        // combo, ahead of the panel's other tools; if the panel's layout is not a QBoxLayout, both
        // widgets stay children of the panel but are not placed.
        if (auto* tools = qobject_cast<QBoxLayout*>(ToolsPanel()->layout())) {
            tools->insertWidget(0, m_wheels);
            tools->insertWidget(0, label);
        }
        connect(m_wheels, &CheckListCombo::checkedChanged, this,
                &TfrmVornL8StatGrid::WheelsChanged);
        // Group-row windows stop here, so they get none of the notes button, double-click
        // annotation, delay chart, frequency chart or delay line set up below.
        return;
    }
    m_notes = AddToolButton(QStringLiteral("Numeri annotati"), QStringLiteral("btnNote"));
    connect(m_notes, &QPushButton::clicked, this, [this] {
        // The grid is reloaded only when ShowLottoNotesList returns true.
        if (ShowLottoNotesList(this)) RefreshGrid();
    });
    connect(Grid(), &BandedGrid::cellDoubleClicked, this, &TfrmVornL8StatGrid::CellDoubleClicked);
    // A double-click annotates: the chart is in the context menu.
    AddDelayChartAction(
        Grid(),
        [this](int row, const QString& field) {
            // A cell that NumberWheel maps to no wheel yields 0 as its number; otherwise the
            // cell's integer value is the number the chart is for.
            return NumberWheel(field).isEmpty() ? 0 : Grid()->Value(row, field).toInt();
        },
        [this](int number, int, const QString& field) {
            // The wheel is worked out again from the field and captured by value together with the
            // number, so the chart loader needs nothing from the grid afterwards.
            const QString wheel = NumberWheel(field);
            ShowDelayChart(this, [wheel, number](DelayChartData& chart, QString& error) {
                return LottoDelayChart(wheel, number, chart, error);
            });
        });
    if (stat == L8Stat::Frequenze) {
        m_chart =
            AddToolButton(QStringLiteral("Grafico delle frequenze"), QStringLiteral("btnGrafico"));
        connect(m_chart, &QPushButton::clicked, this, &TfrmVornL8StatGrid::ShowFrequencyChart);
    }
    if (stat == L8Stat::Ritardi)
        m_delayNote = AddDelayStatusLine(
            this,
            QStringLiteral("Scegliere un numero nella griglia per sapere quanto è raro il suo "
                           "ritardo."),
            [this](int row, const QString& field) { return DelayStatus(row, field); });
}

QString TfrmVornL8StatGrid::NumberWheel(const QString& field) const {
    const QString wheel =
        m_stat == L8Stat::Piramide ? PyramidAnnotationWheel(field) : RankingAnnotationWheel(field);
    // A wheel for which WheelIndex gives less than 1 is treated as no wheel, so such cells report
    // 0 to the delay chart action.
    return WheelIndex(wheel) >= 1 ? wheel : QString();
}

QString TfrmVornL8StatGrid::DelayStatus(int row, const QString& field) const {
    // Works for any column of a wheel: the number and the delay come from that wheel's N and V
    // columns in the same row, e.g. for letter X the fields XN and XV, whichever of the two was
    // clicked.
    const int wheel = RankingWheelOfField(field);
    if (wheel < 0) return QString();
    const QChar letter = WheelLetters.at(wheel);
    const int number = Grid()->Value(row, letter + QStringLiteral("N")).toInt();
    const QVariant delay = Grid()->Value(row, letter + QStringLiteral("V"));
    // Numbers outside 1..90 and a NULL delay give no status line.
    if (number < 1 || number > 90 || delay.isNull()) return QString();
    return DelayStatusText(LottoWheelPlace(wheel), number, delay.toInt(), 5);
}

void TfrmVornL8StatGrid::ShowFrequencyChart() {
    TFrequencyChartWindow::Source source;
    source.title = QStringLiteral("Frequenze del Lotto");
    source.choiceCaption = QStringLiteral("RUOTA");
    for (int w = 0; w < WheelCount; ++w)
        source.choices << LottoWheelPlace(w);
    source.valueTitle = QStringLiteral("Frequenza (uscite ogni 100 estrazioni)");
    const QDate updated = StatsDate({QStringLiteral("L8FREQESTRA")});
    source.updatedLine = updated.isValid() ? StatsUpdatedLine(updated)
                                           : QStringLiteral("Statistiche non ancora calcolate.");
    // Five numbers out of 90 a draw: 500/90 every hundred draws on average.
    source.expected = 500.0 / 90.0;
    source.expectedCaption = QStringLiteral("Frequenza media attesa: 5,556 uscite ogni 100 "
                                            "estrazioni (5 numeri su 90 a ogni estrazione)");
    source.load = [](int wheel, FrequencyOrder order, QList<FrequencyBar>& bars, QString& error) {
        return LottoFrequencyBars(wheel, order, bars, error);
    };
    // The chart opens on the wheel of the focused column; a column of no wheel gives a negative
    // index, which std::max turns into the first wheel, 0.
    const int focused = RankingWheelOfField(Grid()->FocusedField());
    ::ShowFrequencyChart(this, source, std::max(focused, 0));
}

CellStyle TfrmVornL8StatGrid::Style(int row, const QString& field) const {
    // While the grid exports, every cell gets a default CellStyle.
    if (Grid()->Exporting()) return CellStyle();
    // Group rows are styled by column alone; the cell value and the highlights are not consulted.
    if (IsGroupRow(m_stat)) return StyleOfLook(GroupRowCellLook(field));
    // Marks are rebuilt from IsHighlighted on every call, so a changed highlight set shows on the
    // next paint.
    const NumberMarks marks = MarksOf([this](int n) { return IsHighlighted(n); });
    const int number = Grid()->Value(row, field).toInt();
    if (m_stat == L8Stat::Piramide) return StyleOfLook(PyramidCellLook(field, number, marks));
    return StyleOfLook(RankingCellLook(field, number, marks));
}

void TfrmVornL8StatGrid::CellDoubleClicked(int row, const QString& field) {
    const QString wheel =
        m_stat == L8Stat::Piramide ? PyramidAnnotationWheel(field) : RankingAnnotationWheel(field);
    // Unlike NumberWheel, the wheel is not filtered through WheelIndex here; ToggleAnnotation
    // receives it as is, and the grid reloads only when that returns true.
    if (ToggleAnnotation(this, wheel, Grid()->Value(row, field).toInt())) RefreshGrid();
}

void TfrmVornL8StatGrid::WheelsChanged() {
    for (int w = 0; w < WheelCount; ++w)
        Grid()->SetColumnVisible(WheelResultColumns.at(w), m_wheels->IsChecked(w));
}

void TfrmVornL8StatGrid::OnPrint() {
    const L8StatText text = StatText(m_stat);
    // The pyramid prints through its own routine; every other stat prints the grid with its query,
    // using three decimals where ShowsThreeDecimals says so.
    if (m_stat == L8Stat::Piramide)
        PrintPyramid(this, text.title);
    else
        PrintStatistics(this, text.title, text.sql, *Grid(), ShowsThreeDecimals(m_stat));
}

void ShowStatWindow(L8Stat stat, QWidget* parent) {
    // The unique_ptr destroys the window once RunModal returns, so each call builds a fresh
    // window.
    std::unique_ptr<TfrmVornL8StatGrid> window;
    switch (stat) {
    case L8Stat::Ritardi:
        window = std::make_unique<TfrmVornL8RITAESTRA>(parent);
        break;
    case L8Stat::Frequenze:
        window = std::make_unique<TfrmVornL8FREQESTRA>(parent);
        break;
    case L8Stat::RappRitFreq:
        window = std::make_unique<TfrmVornL8RPRFESTRA>(parent);
        break;
    case L8Stat::Somma2:
        window = std::make_unique<TfrmVornL8RIS2ESTRA>(parent);
        break;
    case L8Stat::Somma3:
        window = std::make_unique<TfrmVornL8RIS3ESTRA>(parent);
        break;
    case L8Stat::Piramide:
        window = std::make_unique<TfrmVornL8PIRAESTRA>(parent);
        break;
    case L8Stat::Gemelli:
        window = std::make_unique<TfrmVornL8RIGAGEMEL>(parent);
        break;
    case L8Stat::Vertibili:
        window = std::make_unique<TfrmVornL8RIGAVERTI>(parent);
        break;
    case L8Stat::Cadenze:
        window = std::make_unique<TfrmVornL8RIGACADEN>(parent);
        break;
    case L8Stat::Radicali:
        window = std::make_unique<TfrmVornL8RIGARADIC>(parent);
        break;
    }
    RunModal(*window);
}
