/*
 * Builds the window frame that both games use to show their historical statistics: a green tool
 * band, a banded grid over the history table and a footer hint. Cell text comes from
 * HistoryCellText and colours come from Style. Both blank or whiten the summary rows, whose NUM is
 * negative and whose outings are zero, and both mark annotated or highlighted numbers. LoadGrid
 * and Refresh fill the grid from Query(). Recompute runs RunReplay as a window job while the tools
 * are disabled. Print, Export and the notes button all work from the same grid.
 */
#include "stats/history_window.h"

#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "report/grid_export_window.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "stats/chart_windows.h"
#include "stats/stat_window_support.h"
#include "stats/view_rules.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"
#include "tools/notes_windows.h"
#include "tools/tdm_note.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

namespace {

// Field names that the text and style callbacks compare against.
const QString DescriField = QStringLiteral("DESCRI");
const QString NumField = QStringLiteral("NUM");
const QString OutingsField = QStringLiteral("VALUSCITE");
// Background of DESCRI cells on outing rows; summary rows get SilverColor instead.
const QColor MediumGray(160, 160, 164);

// A visible value of false keeps a column out of sight; RUOTA, RIGA, RIGASUM and ATTRIT are built
// that way.
GridColumn Column(const QString& field, const QString& caption, int width, ColumnKind kind,
                  bool visible = true) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.width = width;
    column.kind = kind;
    column.visible = visible;
    return column;
}

// Wide enough together for the band caption with the date of the statistics.
QList<GridColumn> HistoryColumns(bool senal) {
    // The fields match the columns that HistoryRowWriter inserts; only the DESCRI caption differs
    // between the games.
    return {
        Column(QStringLiteral("RUOTA"), QStringLiteral("RUOTA"), 40, ColumnKind::Text, false),
        Column(DescriField,
               senal ? QStringLiteral("Uscite / Stat.") : QStringLiteral("RUOTA / Stat."), 140,
               ColumnKind::Text),
        Column(NumField, QStringLiteral("Num."), 70, ColumnKind::Integer),
        Column(QStringLiteral("RIGA"), QStringLiteral("RIGA"), 60, ColumnKind::Integer, false),
        Column(QStringLiteral("RIGASUM"), QStringLiteral("RIGASUM"), 40, ColumnKind::Integer,
               false),
        Column(QStringLiteral("ATTRIT"), QStringLiteral("ATTRIT"), 40, ColumnKind::Real, false),
        Column(QStringLiteral("VALRIT"), QStringLiteral("Ritardo"), 140, ColumnKind::Real),
        Column(QStringLiteral("VALFREQ"), QStringLiteral("Freq."), 140, ColumnKind::Real),
        Column(QStringLiteral("VALRAPP"), QStringLiteral("Rapp.R/F"), 140, ColumnKind::Real),
        Column(QStringLiteral("VAL2RIT"), QStringLiteral("Ult.2 RITARDI"), 140, ColumnKind::Real),
        Column(QStringLiteral("VAL3RIT"), QStringLiteral("Ult.3 RITARDI"), 140, ColumnKind::Real),
        Column(OutingsField, QStringLiteral("Uscite"), 90, ColumnKind::Integer),
        Column(QStringLiteral("DATAESTRA"), QStringLiteral("Data Estr."), 120, ColumnKind::Date)};
}

// Blanked cells get an empty, non-null text; fields not handled here get a null QString.
QString HistoryCellText(const QString& field, const QVariant& value) {
    if (value.isNull()) return QStringLiteral("");
    // Summary rows store -3 to -1 in NUM, so any number below 1 shows blank.
    if (field == NumField) return value.toInt() < 1 ? QStringLiteral("") : value.toString();
    // This test must come before the VAL prefix, or VALUSCITE would be formatted as a real value;
    // summary rows store 0 here, which shows blank.
    if (field == OutingsField) return value.toInt() == 0 ? QStringLiteral("") : value.toString();
    if (field.startsWith(QLatin1String("VAL"))) return RealText(value.toDouble());
    return QString();
}

// Matches MASSIMI, MINIMI and MEDIE; a bare "MAS" and wheel codes such as BA or S8 do not match.
bool IsSummaryLabel(const QString& text) {
    return text.size() > 3 &&
           (text.startsWith(QLatin1String("MAS")) || text.startsWith(QLatin1String("MIN")) ||
            text.startsWith(QLatin1String("MED")));
}

} // namespace

// Shared frame ------------------------------------------------------------------------------

THistoryStatWindow::THistoryStatWindow(bool senal, const QString& title, QWidget* parent)
    : TfrmVornBase(parent)
    , m_senal(senal)
    , m_title(title) {
    SetTitle(title);

    m_toolBand = new QFrame(Body());
    m_toolBand->setObjectName(QStringLiteral("pnlToolBand"));
    m_toolBand->setProperty(FixedColorProperty, true);
    SetBackground(m_toolBand, TitleGreen);
    auto* band = new QHBoxLayout(m_toolBand);
    band->setContentsMargins(8, 3, 3, 3);
    band->addStretch();
    m_tools = new QFrame(m_toolBand);
    m_tools->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(m_tools);
    tools->setContentsMargins(4, 3, 4, 3);
    QPushButton* exportButton =
        NewToolButton(m_tools, QStringLiteral("Esporta griglia"), QStringLiteral("btnExport"));
    QPushButton* highlight =
        NewToolButton(m_tools, QStringLiteral("Evidenzia numeri"), QStringLiteral("cxButton2"));
    // The highlight button stays connected while hidden, so m_highlight can still change through
    // it.
    highlight->hide();
    QPushButton* print =
        NewToolButton(m_tools, QStringLiteral("PDF + Salva/Stampa"), QStringLiteral("btnPrint"));
    QPushButton* notes =
        NewToolButton(m_tools, QStringLiteral("Numeri annotati"), QStringLiteral("btnNote"));
    QPushButton* recompute = NewToolButton(m_tools, QStringLiteral("Forza il RICALCOLO"),
                                           QStringLiteral("btnRicalcolo"));
    m_bar = new QProgressBar(m_tools);
    m_bar->setObjectName(QStringLiteral("pbStorico"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(160);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{exportButton, highlight, print, notes, recompute, m_bar})
        tools->addWidget(widget);
    band->addWidget(m_tools);
    // Outside the tools, which are disabled while the replay runs.
    m_stop = NewToolButton(m_toolBand, QStringLiteral("Interrompi"), QStringLiteral("btnStop"));
    m_stop->hide();
    band->addWidget(m_stop);
    BodyLayout()->addWidget(m_toolBand);

    m_grid = new BandedGrid(Body());
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    // The single band starts with no caption; SetBandCaption writes into band 0.
    m_grid->SetBands({QString()});
    m_grid->SetColumns(HistoryColumns(senal));
    m_grid->SetFooterVisible(true);
    m_grid->SetCellStyle([this](int row, const QString& field) { return Style(row, field); });
    m_grid->SetCellText([](int, const QString& field, const QVariant& value) {
        return HistoryCellText(field, value);
    });
    BodyLayout()->addWidget(m_grid, 1);

    auto* hint = new QLabel(FooterHint, Footer());
    hint->setObjectName(QStringLiteral("lblFooterHint"));
    hint->setWordWrap(true);
    auto* footer = new QHBoxLayout(Footer());
    footer->setContentsMargins(8, 2, 8, 2);
    footer->addWidget(hint);

    connect(exportButton, &QPushButton::clicked, this, &THistoryStatWindow::Export);
    connect(highlight, &QPushButton::clicked, this, [this] {
        // The grid repaints only when the choice reports a change.
        if (m_highlight.Choose(this)) m_grid->Repaint();
    });
    connect(print, &QPushButton::clicked, this, &THistoryStatWindow::Print);
    connect(notes, &QPushButton::clicked, this, &THistoryStatWindow::ShowNotes);
    connect(recompute, &QPushButton::clicked, this, &THistoryStatWindow::Recompute);
    connect(m_grid, &BandedGrid::cellDoubleClicked, this, &THistoryStatWindow::CellDoubleClicked);
    // A double-click annotates: the chart is in the context menu.
    AddDelayChartAction(
        m_grid,
        [this](int row, const QString& field) {
            // Only NUM cells give a number, so other fields yield 0, and summary rows yield their
            // negative keys.
            return field == NumField ? m_grid->Value(row, field).toInt() : 0;
        },
        [this](int number, int, const QString&) {
            // The chart data is loaded only when the chart asks for it, through LoadDelayChart.
            ShowDelayChart(this, [this, number](DelayChartData& chart, QString& error) {
                return LoadDelayChart(number, chart, error);
            });
        });
}

// Each game has its own cut-off date, read from DM1.
QDate THistoryStatWindow::CutOffDate() const {
    return m_senal ? DM1().SenalCutOffDate : DM1().LottoCutOffDate;
}

void THistoryStatWindow::SetBandCaption(const QString& caption) {
    m_grid->SetBandCaption(0, caption);
}

// The caption is set before the query; when no rows come back, whether the table is empty or the
// query failed, it changes to the subject followed by NotComputedTail.
void THistoryStatWindow::LoadGrid() {
    SetBandCaption(BandCaption());
    m_bar->setValue(0);
    const QString sql = Query();
    // An empty query clears the grid and keeps the caption from BandCaption().
    if (sql.isEmpty()) {
        m_grid->Clear();
        return;
    }
    BusyCursor busy;
    QString error;
    // A query that fails leaves the grid empty.
    if (!m_grid->Open(sql, error)) m_grid->Clear();
    if (m_grid->DataRowCount() == 0) SetBandCaption(Subject() + NotComputedTail);
}

// Query() is checked here only for being empty; the grid refreshes on its own. Unlike LoadGrid, an
// empty query leaves the grid as it is.
void THistoryStatWindow::Refresh() {
    const QString sql = Query();
    if (sql.isEmpty()) return;
    BusyCursor busy;
    QString error;
    if (!m_grid->Refresh(error)) m_grid->Clear();
}

// Nothing happens on an empty question; only a Yes answer runs the replay, and No and Cancel both
// return.
void THistoryStatWindow::Recompute() {
    const QString question = RecomputeQuestion();
    if (question.isEmpty() || Dialogs::YesNoCancel(this, question) != DialogAnswer::Yes) return;
    QString error;
    m_bar->setValue(0);
    // The tools stay disabled for the whole job; the stop button sits outside m_tools, so it stays
    // usable.
    m_tools->setEnabled(false);
    const JobEnd end =
        RunWindowJob(m_bar, m_stop, [&](Progress& progress) { return RunReplay(progress, error); });
    m_tools->setEnabled(true);
    // A refused job returns with no message and no AfterReplay. Stopped, failed and completed jobs
    // all reach AfterReplay, with a message first for the first two.
    if (end == JobEnd::Refused) return;
    if (end == JobEnd::Stopped)
        Dialogs::Information(this, JobStoppedText);
    else if (end == JobEnd::Failed)
        Dialogs::Information(this, QStringLiteral("Errore in calcolo statistiche.") + error);
    AfterReplay();
}

CellStyle THistoryStatWindow::Style(int row, const QString& field) const {
    // While the grid exports, every cell gets a default CellStyle.
    if (m_grid->Exporting()) return CellStyle();
    if (field == DescriField) {
        CellStyle style;
        style.background = IsSummaryLabel(m_grid->Value(row, field).toString().trimmed())
                               ? SilverColor
                               : MediumGray;
        return style;
    }
    if (field == NumField) {
        const int number = m_grid->Value(row, field).toInt();
        // The note style wins over the highlight; the number > 0 test keeps the summary keys away
        // from the annotation lookup.
        if (number > 0 && TdmNote::Instance().IsNoted(WheelCode(), number)) return cxStyleNota();
        if (m_highlight.Contains(number)) return cxStyleHighlight();
        // Negative numbers belong to summary rows and show white.
        return number < 0 ? cxStyleWhite() : cxStyleNumero();
    }
    // The V prefix covers every VAL column.
    if (field.startsWith(QLatin1Char('V'))) return cxStyleWhite();
    return CellStyle();
}

void THistoryStatWindow::CellDoubleClicked(int row, const QString& field) {
    if (field != NumField) return;
    // The grid refreshes only when ToggleAnnotation reports a change, so the note colour follows
    // the new state.
    if (ToggleAnnotation(this, WheelCode(), m_grid->Value(row, field).toInt())) Refresh();
}

// An empty query means there is nothing to print; the landscape notice must be confirmed with OK
// before the PDF is made.
void THistoryStatWindow::Print() {
    const QString sql = Query();
    if (sql.isEmpty()) return;
    if (Dialogs::OkCancel(this, PrintNoticeLandscape) != DialogAnswer::Ok) return;
    BusyCursor busy;
    TreportVett vett;
    FillReportVett(*m_grid, vett);
    // The report formats real values and blanks values at or below zero, which keeps the summary
    // keys and zero outings empty on paper as in the grid.
    vett.FormatReals = true;
    vett.BlankNonPositive = true;
    const QStringList heading = {m_title, QStringLiteral("Statistiche aggiornate al: ") +
                                              DateToSqlText(CutOffDate())};
    QString error;
    if (!PrintGrid(true, QString(), heading, sql, ReportFilter(), vett, true, false,
                   DM1().NewPdfTempPath(), error))
        Dialogs::Information(this, QStringLiteral("Errore in creazione del PDF:\r\n") + error);
}

void THistoryStatWindow::Export() {
    ExportGridThroughWindow(this, m_grid);
}

void THistoryStatWindow::ShowNotes() {
    // The grid refreshes only when the notes list reports a change, since annotations change the
    // NUM colours.
    if (ShowNotesList(this, m_senal ? NotesMode::Senal : NotesMode::Lotto).changed) Refresh();
}
