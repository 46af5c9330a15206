/*
 * Builds the SuperEnalotto statistic grid windows: one grid class configured by an S8Stat value,
 * with one subclass per statistic, which ShowSenalStatWindow picks and runs modally. The
 * constructor takes its texts, bands, columns and query from SenalStatText and SenalStatLayout. It
 * adds a date band that recomputes through TDMS8 and then refreshes the grid. It also wires cell
 * styling, annotation on double-click and the delay chart in the context menu, plus a note, chart
 * button or delay status line for some statistics. Looks, annotation rules and display text all
 * depend on m_stat.
 */
#include "stats_s8/s8_stat_windows.h"

#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/progress.h"
#include "common/seams.h"
#include "stats/chart_windows.h"
#include "stats/stat_window_support.h"
#include "stats_s8/senal_charts.h"
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"
#include "tools/notes_windows.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TfrmVornS8StatGrid::TfrmVornS8StatGrid(S8Stat stat, const QString& objectName, QWidget* parent)
    : TfrmVornBase1Grid(parent)
    , m_stat(stat) {
    setObjectName(objectName);
    const S8StatText text = SenalStatText(stat);
    setWindowTitle(text.caption);
    SetTitle(text.title);
    const ViewLayout layout = SenalStatLayout(stat);
    Grid()->SetBands(layout.bands);
    Grid()->SetBandToolTips(layout.bandToolTips);
    Grid()->SetColumns(layout.columns);
    if (IsPositionStat(stat)) Grid()->SetBandVisible(9, false); // "Tutte (1-6)"
    SetGridQuery(text.sql);
    AddStatsDateBand(
        this, SenalStatCodes, [] { return DM1().SenalCutOffDate; },
        [](Progress& total, const QDate& cutOff, QString& failure) {
            // The step bar is a NullProgress, so only the overall progress shows. The failure text
            // is taken before ClearErrorText empties it, so each recompute starts without the
            // previous error.
            TDMS8& engine = TDMS8::Instance();
            NullProgress partial;
            const bool ok = engine.UpdateSenalStatistics(total, partial, cutOff);
            failure = engine.RecomputeFailureText(cutOff);
            engine.ClearErrorText();
            return ok;
        },
        [this] { RefreshGrid(); });
    InfoLabel()->hide();
    RightPanel()->hide();

    if (stat == S8Stat::RprfPos) {
        m_note = new QLabel(SenalRatioNote(), Body());
        m_note->setObjectName(QStringLiteral("lblNota"));
        m_note->setWordWrap(true);
        QFont bold = m_note->font();
        bold.setBold(true);
        m_note->setFont(bold);
        // The note goes before the last item of the body layout.
        BodyLayout()->insertWidget(BodyLayout()->count() - 1, m_note);
    }

    Grid()->SetCellStyle([this](int row, const QString& field) { return Style(row, field); });
    Grid()->SetCellText([stat](int, const QString& field, const QVariant& value) {
        return SenalDisplayText(stat, field, value);
    });
    m_notes = AddToolButton(QStringLiteral("Numeri annotati"), QStringLiteral("btnNote"));
    connect(m_notes, &QPushButton::clicked, this, [this] {
        // The grid is read again only when the notes list reports a change.
        if (ShowNotesList(this, NotesMode::Senal).changed) RefreshGrid();
    });
    connect(Grid(), &BandedGrid::cellDoubleClicked, this, &TfrmVornS8StatGrid::CellDoubleClicked);
    // A double-click annotates: the chart is in the context menu, for the six drawn numbers.
    AddDelayChartAction(
        Grid(),
        [this](int row, const QString& field) {
            const int number = Grid()->Value(row, field).toInt();
            // Cells whose number SenalAnnotates rejects pass 0 to the chart action.
            return SenalAnnotates(m_stat, field, number) ? number : 0;
        },
        [this](int number, int, const QString&) {
            ShowDelayChart(this, [number](DelayChartData& chart, QString& error) {
                return SenalDelayChart(number, chart, error);
            });
        });
    // Only the frequency-by-position statistic gets the chart button.
    if (stat == S8Stat::FreqPos) {
        m_chart =
            AddToolButton(QStringLiteral("Grafico delle frequenze"), QStringLiteral("btnGrafico"));
        connect(m_chart, &QPushButton::clicked, this, &TfrmVornS8StatGrid::ShowFrequencyChart);
    }
    // Only the delay-and-frequency statistic gets the status line, and it asks DelayStatus about
    // the chosen cell.
    if (stat == S8Stat::RitFreq)
        m_delayNote = AddDelayStatusLine(
            this,
            QStringLiteral("Scegliere un numero nella colonna dei ritardi per sapere quanto è "
                           "raro il suo ritardo."),
            [this](int row, const QString& field) { return DelayStatus(row, field); });
}

QString TfrmVornS8StatGrid::DelayStatus(int row, const QString& field) const {
    // Both columns read the row's NR and VR, so either cell gives the same text. Numbers outside
    // 1..90 or an empty delay give no text.
    if (field != QLatin1String("NR") && field != QLatin1String("VR")) return QString();
    const int number = Grid()->Value(row, QStringLiteral("NR")).toInt();
    const QVariant delay = Grid()->Value(row, QStringLiteral("VR"));
    if (number < 1 || number > 90 || delay.isNull()) return QString();
    return DelayStatusText(QStringLiteral("SuperEnalotto"), number, delay.toInt(), SenalDrawnCount);
}

void TfrmVornS8StatGrid::ShowFrequencyChart() {
    TFrequencyChartWindow::Source source;
    source.title = QStringLiteral("Frequenze del SuperEnalotto per posizione");
    source.choiceCaption = QStringLiteral("POSIZIONE");
    source.choices = SenalChartPositions;
    source.valueTitle = QStringLiteral("Frequenza (uscite ogni 100 concorsi)");
    const QDate updated = StatsDate({QStringLiteral("S8FREQPOS")});
    source.updatedLine = updated.isValid() ? StatsUpdatedLine(updated)
                                           : QStringLiteral("Statistiche non ancora calcolate.");
    source.load = [](int position, FrequencyOrder order, QList<FrequencyBar>& bars,
                     QString& error) { return SenalFrequencyBars(position, order, bars, error); };
    // The position of the focused column: N1/V1 .. NJ/VJ, NS/VS.
    const QString field = Grid()->FocusedField();
    // The second character of a two-character field is looked up in "123456JS": N3 gives 2, NJ
    // gives 6 and NS gives 7. Any other field gives -1, which is clamped to the first position.
    const qsizetype position =
        field.size() == 2 ? QStringLiteral("123456JS").indexOf(field.at(1)) : -1;
    ::ShowFrequencyChart(this, source, int(std::max<qsizetype>(position, 0)));
}

CellStyle TfrmVornS8StatGrid::Style(int row, const QString& field) const {
    // While exporting, no style is applied, so highlights do not reach the export.
    if (Grid()->Exporting()) return CellStyle();
    const NumberMarks marks = MarksOf([this](int n) { return IsHighlighted(n); });
    return StyleOfLook(SenalCellLook(m_stat, field, Grid()->Value(row, field).toInt(), marks));
}

void TfrmVornS8StatGrid::CellDoubleClicked(int row, const QString& field) {
    const int number = Grid()->Value(row, field).toInt();
    if (!SenalAnnotates(m_stat, field, number)) return;
    // The grid refreshes only when ToggleAnnotation returns true.
    if (ToggleAnnotation(this, SenalGameCode, number)) RefreshGrid();
}

void TfrmVornS8StatGrid::OnPrint() {
    const S8StatText text = SenalStatText(m_stat);
    // Printing uses the window's own title and query and the SuperEnalotto cut-off date.
    PrintStatistics(this, text.title, text.sql, *Grid(), SenalPrintsThreeDecimals(m_stat),
                    DM1().SenalCutOffDate, SenalPrintHiddenValue(m_stat));
}

void ShowSenalStatWindow(S8Stat stat, QWidget* parent) {
    // The window exists only for RunModal and is destroyed when the function returns.
    std::unique_ptr<TfrmVornS8StatGrid> window;
    switch (stat) {
    case S8Stat::RitFreq:
        window = std::make_unique<TfrmVornS8RITFESTRA>(parent);
        break;
    case S8Stat::Piramide:
        window = std::make_unique<TfrmVornS8PIRAESTRA>(parent);
        break;
    case S8Stat::RitaPos:
        window = std::make_unique<TfrmVornS8RITAPOS>(parent);
        break;
    case S8Stat::FreqPos:
        window = std::make_unique<TfrmVornS8FREQPOS>(parent);
        break;
    case S8Stat::RprfPos:
        window = std::make_unique<TfrmVornS8RPRFPOS>(parent);
        break;
    }
    RunModal(*window);
}
