/*
 * Shows the FL8STIMA estimate table in a banded grid, filtered by the checked wheels and sorted by
 * the chosen order, and lets the user rescore the personalised estimate. The constructor builds
 * the tool band, the hidden progress row and the grid, and wires every control. Filter changes,
 * the date band and each non-spontaneous show rebuild the query through Sql and reload it through
 * OpenGrid. Cell looks and texts come from the estimate rules and are read from the row's RUOTA
 * and NUM values. EditParameters runs the parameter dialog and the rescoring job, then reopens the
 * grid sorted by the personalised estimate.
 */
#include "stats_l8/estimate_window.h"

#include "common/grid/banded_grid.h"
#include "common/grid/check_list_combo.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "report/grid_export_window.h"
#include "stats_l8/estimate_params_window.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmVornL8STIMA::TfrmVornL8STIMA(QWidget* parent)
    : TfrmVornBase(parent) {
    setObjectName(QStringLiteral("TfrmVornL8STIMA"));
    setWindowTitle(QStringLiteral("Statistiche estratto semplice Lotto Italiano: Riepilogo per "
                                  "numero e stima statistica"));
    SetTitle(Title);

    auto* band = new QFrame(Body());
    band->setObjectName(QStringLiteral("pnlToolBand"));
    band->setProperty(FixedColorProperty, true);
    SetBackground(band, TitleGreen);
    // Two rows, so the band never makes the window wider than the screen.
    auto* bandRows = new QVBoxLayout(band);
    auto* filters = new QHBoxLayout;
    auto* tools = new QHBoxLayout;
    bandRows->addLayout(filters);
    bandRows->addLayout(tools);
    m_wheels = new CheckListCombo(band);
    m_wheels->setObjectName(QStringLiteral("cbRuote"));
    for (int w = 0; w < WheelCount; ++w)
        m_wheels->AddItem(WheelNames.at(w), WheelCodes.at(w));
    m_wheels->SetEmptySelectionText(QStringLiteral("Nessuna ruota selezionata = TUTTE"));
    // All wheels start checked; this happens before the checkedChanged connection below, so it
    // triggers no reload.
    m_wheels->SetAllChecked(true);
    m_wheels->setMinimumWidth(220);
    m_order = new QComboBox(band);
    m_order->setObjectName(QStringLiteral("cbOrdina"));
    m_order->addItems({QStringLiteral("Stima personal. / Ruota / Numero"),
                       QStringLiteral("Stima Standard / Ruota / Numero"),
                       QStringLiteral("Ruota / Numero")});
    // Sql casts the current index straight to EstimateOrder, so these three items and that enum
    // must list the orders alike.
    m_order->setCurrentIndex(int(EstimateOrder::Standard));
    QPushButton* exportButton =
        NewToolButton(band, QStringLiteral("Esporta griglia"), QStringLiteral("btnExport"));
    QPushButton* highlight =
        NewToolButton(band, QStringLiteral("Evidenzia numeri"), QStringLiteral("cxButton2"));
    QPushButton* print =
        NewToolButton(band, QStringLiteral("PDF + Salva/Stampa"), QStringLiteral("btnPrint"));
    QPushButton* params = NewToolButton(band, QStringLiteral("Parametri per STIMA personalizzata"),
                                        QStringLiteral("btnParametri"));
    QPushButton* notes =
        NewToolButton(band, QStringLiteral("Numeri annotati"), QStringLiteral("btnNote"));
    filters->addWidget(NewBandLabel(band, QStringLiteral("RUOTE")));
    filters->addWidget(m_wheels, 1);
    filters->addWidget(NewBandLabel(band, QStringLiteral("ORDINA PER")));
    filters->addWidget(m_order, 1);
    for (QPushButton* button : {exportButton, highlight, print, params, notes})
        tools->addWidget(button);
    BodyLayout()->addWidget(band);

    m_progress = new QProgressBar(Body());
    m_progress->setObjectName(QStringLiteral("pbStima"));
    // Stays hidden until EditParameters shows it for a rescoring job, and is hidden again when the
    // job ends.
    m_progress->hide();
    m_stop = new QPushButton(QStringLiteral("Interrompi"), Body());
    m_stop->setObjectName(QStringLiteral("btnStopStima"));
    m_stop->setAutoDefault(false);
    m_stop->hide();
    auto* progressRow = new QHBoxLayout();
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stop);
    BodyLayout()->addLayout(progressRow);

    m_grid = new BandedGrid(Body());
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    const ViewLayout layout = EstimateLayout();
    m_grid->SetBands(layout.bands);
    m_grid->SetBandToolTips(layout.bandToolTips);
    m_grid->SetColumns(layout.columns);
    // Both callbacks run per cell when the grid paints; the style depends on m_highlight, so a new
    // highlight needs only a Repaint, not a reload.
    m_grid->SetCellStyle([this](int row, const QString& field) { return Style(row, field); });
    m_grid->SetCellText([](int, const QString& field, const QVariant& value) {
        return EstimateDisplayText(field, value);
    });
    BodyLayout()->addWidget(m_grid, 1);
    // A change in the date band reloads at once, without the m_ready check the filters use.
    AddLottoStatsDateBand(this, [this] { OpenGrid(); });

    // Filter changes reload only once the first non-spontaneous show has set m_ready, so no query
    // runs before the window is shown.
    connect(m_wheels, &CheckListCombo::checkedChanged, this, [this] {
        if (m_ready) OpenGrid();
    });
    connect(m_order, &QComboBox::currentIndexChanged, this, [this] {
        if (m_ready) OpenGrid();
    });
    connect(exportButton, &QPushButton::clicked, this,
            [this] { ExportGridThroughWindow(this, m_grid); });
    connect(highlight, &QPushButton::clicked, this, [this] {
        if (m_highlight.Choose(this)) m_grid->Repaint();
    });
    connect(print, &QPushButton::clicked, this,
            [this] { PrintStatistics(this, Title, Sql(), *m_grid, true); });
    connect(params, &QPushButton::clicked, this, &TfrmVornL8STIMA::EditParameters);
    connect(notes, &QPushButton::clicked, this, [this] {
        // The grid is reread, keeping its position, only when the notes list reports a change.
        if (ShowLottoNotesList(this)) RefreshKeepingPosition(this, *m_grid, Sql());
    });
    connect(m_grid, &BandedGrid::cellDoubleClicked, this, &TfrmVornL8STIMA::CellDoubleClicked);
}

QString TfrmVornL8STIMA::Sql() const {
    QStringList codes;
    for (int item : m_wheels->CheckedItems())
        codes << WheelCodes.at(item);
    const int order = m_order->currentIndex();
    // An index of -1, as an empty combo reports, falls back to the standard order.
    return EstimateSql(codes, order >= 0 ? EstimateOrder(order) : EstimateOrder::Standard);
}

void TfrmVornL8STIMA::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event);
    // Spontaneous show events come from the window system and don't reload; each show the
    // application triggers reloads the grid.
    if (event->spontaneous()) return;
    m_ready = true;
    OpenGrid();
}

void TfrmVornL8STIMA::OpenGrid() {
    BusyCursor busy;
    OpenResultGrid(this, *m_grid, Sql());
}

CellStyle TfrmVornL8STIMA::Style(int row, const QString& field) const {
    // While exporting, every cell gets the default style, so highlight and annotation colours stay
    // out of the export.
    if (m_grid->Exporting()) return CellStyle();
    const NumberMarks marks = MarksOf([this](int n) { return m_highlight.Contains(n); });
    return StyleOfLook(
        EstimateCellLook(field, m_grid->Value(row, QStringLiteral("RUOTA")).toString().trimmed(),
                         m_grid->Value(row, QStringLiteral("NUM")).toInt(), marks));
}

void TfrmVornL8STIMA::CellDoubleClicked(int row, const QString& field) {
    // Only the number column toggles an annotation; the wheel comes from the RUOTA value of the
    // same row.
    if (field != QLatin1String("NUM")) return;
    const QString wheel = m_grid->Value(row, QStringLiteral("RUOTA")).toString().trimmed();
    if (ToggleAnnotation(this, wheel, m_grid->Value(row, field).toInt()))
        RefreshKeepingPosition(this, *m_grid, Sql());
}

void TfrmVornL8STIMA::EditParameters() {
    {
        TfrmVornL8STIMAPARMS params(this);
        if (RunModal(params) != QDialog::Accepted) return;
    }
    m_progress->show();
    // The grid is emptied before the job, so no estimate stays on screen while the estimates are
    // being rewritten.
    m_grid->Clear();
    // The rescoring runs in a transaction of its own: a formula that fails on some row, or a
    // stop, leaves every estimate as it was, never half of them rescored.
    TDM1& dm = DM1();
    TDMS& engine = TDMS::Instance();
    // Tells the two failure sources apart: if the engine returned false, its error text is shown;
    // otherwise the transaction's own last error is taken.
    bool rescoreFailed = false;
    const JobEnd end = RunWindowJob(m_progress, m_stop, [&](Progress& progress) {
        return dm.RunInOwnTransaction(WorkKind::Lotto, [&] {
            rescoreFailed = !engine.UpdateEstimates(progress);
            return !rescoreFailed;
        });
    });
    m_progress->hide();
    if (end == JobEnd::Stopped)
        Dialogs::Information(this, JobStoppedText);
    else if (end == JobEnd::Failed)
        Dialogs::Information(this,
                             QStringLiteral("Errore in aggiornamento stima:\r\n") +
                                 (rescoreFailed ? engine.GetErrorText() : dm.TakeLastError()));
    // Runs whatever the outcome, so the engine's error text from this run is cleared before the
    // next one.
    engine.ClearErrorText();
    // Blocking signals keeps the switch to the personalised order from reloading through the
    // connection; the explicit OpenGrid then reloads once, even when that order was already
    // selected.
    const QSignalBlocker blocker(m_order);
    m_order->setCurrentIndex(int(EstimateOrder::Personal));
    OpenGrid();
}
