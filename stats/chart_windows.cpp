/*
 * Draws the charts of both games in windows that share one frame: a green tool band with the print
 * and PNG buttons, and a white panel holding a chart view and a note label. Each window rebuilds
 * its chart from its own data through BuildChart, HeadingLines and NoteLines; ShowChart puts a
 * fresh chart on screen, and Page builds the same chart again off screen for the printed page. The
 * delay window draws one bar per outing of a number, with its current delay and its record as
 * lines. The frequency window gets its bars from its source's load function whenever the choice or
 * the order changes. Free functions open either window modally and add a delay status line and a
 * delay chart action to a grid.
 */
#include "stats/chart_windows.h"

#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "common/grid/number_text.h"
#include "common/helpers.h"
#include "common/seams.h"
#include "common/skin.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The width at which a chart is drawn for the printed page: the page keeps the proportions
// of a chart seen on a 1280 pixels wide screen.
constexpr int PrintedChartWidth = 1280;
// The bars use one colour in both charts, and each level line has its own colour, so the legend
// can tell them apart.
const QColor BarColor(60, 110, 170);
const QColor CurrentColor(200, 30, 30);
const QColor RecordColor(230, 140, 0);
const QColor ExpectedColor(20, 140, 60);

QFont ChartFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A chart with Italian numbers (decimal commas), no animation, the legend below.
QChart* NewItalianChart(const QString& title) {
    // Returned without an owner: QChartView::setChart takes it, or the caller must delete it.
    auto* chart = new QChart;
    chart->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    // Without this, the Italian locale would not reach the axis labels, and they would keep
    // decimal points.
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(title);
    chart->setTitleFont(ChartFont(13, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(ChartFont(10));
    chart->setBackgroundRoundness(0);
    return chart;
}

void StyleAxis(QAbstractAxis* axis, const QString& title) {
    axis->setTitleText(title);
    axis->setTitleFont(ChartFont(10, true));
    axis->setLabelsFont(ChartFont(9));
}

// A horizontal line at `level`. Callers pass the category axis range (-0.5 to count - 0.5), so the
// line spans the full width of the first and last bars.
QLineSeries* LevelLine(const QString& name, double level, double from, double to,
                       const QColor& color, Qt::PenStyle style) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(from, level);
    line->append(to, level);
    QPen pen(color);
    pen.setWidthF(2.5);
    pen.setStyle(style);
    line->setPen(pen);
    return line;
}

// The axes must already have been added to the chart with addAxis, and the series must be added
// before attachAxis is called.
void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// An upper bound of the value axis with some room above the highest value.
double AxisTop(double highest) {
    // A zero or negative highest value gives 1, so the axis never has an empty range. Example:
    // highest 152 gives raw 167.2 and step 100; the factors 1, 1.2 and 1.5 fall short, and 2 gives
    // a top of 200.
    if (highest <= 0) return 1;
    const double raw = highest * 1.1;
    const double step = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (factor * step >= raw) return factor * step;
    return 10 * step;
}

QString ImageFileFailure(const QString& path, const QString& message) {
    return QStringLiteral("Impossibile salvare l'immagine ") + QDir::toNativeSeparators(path) +
           QStringLiteral(": ") + FileWriteErrorText(message);
}

} // namespace

// Shared frame -----------------------------------------------------------------------------

TChartWindow::TChartWindow(QWidget* parent)
    : TfrmVornBase(parent) {
    auto* band = new QFrame(Body());
    band->setObjectName(QStringLiteral("pnlToolBand"));
    band->setProperty(FixedColorProperty, true);
    SetBackground(band, TitleGreen);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(8, 3, 3, 3);
    m_tools = new QFrame(band);
    m_tools->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(m_tools);
    tools->setContentsMargins(4, 3, 4, 3);
    // The stretch comes first, so the buttons sit at the right; the frequency window inserts its
    // controls at index 0, before the stretch, so they sit at the left.
    tools->addStretch();
    QPushButton* print =
        NewToolButton(m_tools, QStringLiteral("PDF + Salva/Stampa"), QStringLiteral("btnPrint"));
    QPushButton* png =
        NewToolButton(m_tools, QStringLiteral("Salva immagine PNG"), QStringLiteral("btnPng"));
    tools->addWidget(print);
    tools->addWidget(png);
    bandLayout->addWidget(m_tools, 1);
    BodyLayout()->addWidget(band);

    // This panel is what SavePng grabs, so the PNG holds the chart together with the note lines.
    m_panel = new QFrame(Body());
    m_panel->setObjectName(QStringLiteral("pnlChart"));
    m_panel->setProperty(FixedColorProperty, true);
    SetBackground(m_panel, Qt::white);
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(4, 4, 4, 4);
    m_view = new QChartView(m_panel);
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumHeight(300);
    panel->addWidget(m_view, 1);
    m_notes = new QLabel(m_panel);
    m_notes->setObjectName(QStringLiteral("lblNote"));
    m_notes->setWordWrap(true);
    m_notes->setFont(ChartFont(10));
    m_notes->setContentsMargins(8, 2, 8, 4);
    panel->addWidget(m_notes);
    BodyLayout()->addWidget(m_panel, 1);

    connect(print, &QPushButton::clicked, this, &TChartWindow::Print);
    connect(png, &QPushButton::clicked, this, &TChartWindow::SavePng);
}

QChart* TChartWindow::Chart() const {
    return m_view->chart();
}

void TChartWindow::ShowChart() {
    // setChart hands over the new chart and releases the previous one without deleting it. The
    // delete comes only after the swap, because deleting first would leave the view pointing at a
    // freed chart.
    QChart* previous = m_view->chart();
    m_view->setChart(BuildChart());
    delete previous;
    m_notes->setText(NoteLines().join(QLatin1Char('\n')));
}

ChartPage TChartWindow::Page() const {
    ChartPage page;
    page.title = TitleLabel()->text();
    page.headingLines = HeadingLines();
    page.noteLines = NoteLines();
    // The callback captures `this` and calls the virtual BuildChart, so it can run only while the
    // window exists.
    page.paint = [this](QPainter& painter, const QRectF& target) {
        // A chart of its own, drawn at a screen's scale into an image twice as fine, so that
        // its texts keep their size against the bars whatever the page's resolution.
        const int height = std::max(1, int(PrintedChartWidth * target.height() / target.width()));
        QChartView view(BuildChart());
        view.setRenderHint(QPainter::Antialiasing);
        view.setBackgroundBrush(Qt::white);
        view.resize(PrintedChartWidth, height);
        QImage image(QSize(PrintedChartWidth, height) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        // The view is never shown; rendering the widget into the image lays out the chart at the
        // view's size.
        view.QWidget::render(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    };
    return page;
}

void TChartWindow::Print() {
    if (Dialogs::OkCancel(this, PrintNoticeLandscape) != DialogAnswer::Ok) return;
    BusyCursor busy;
    QString error;
    // The PDF goes to a fresh temporary path from the data module; a failure is reported with the
    // report layer's error text.
    if (!PrintChart(Page(), DM1().NewPdfTempPath(), error))
        Dialogs::Information(this, QStringLiteral("Errore in creazione del PDF:\r\n") + error);
}

void TChartWindow::SavePng() {
    QString path =
        Dialogs::SaveFileName(this, QStringLiteral("Salva il grafico come immagine"),
                              {QStringLiteral("Immagine PNG (*.png)")}, 0, QStringLiteral("png"));
    if (path.isEmpty()) return;
    // "grafico" becomes "grafico.png". A name that already has another suffix keeps it, but the
    // content is still written as PNG.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    BusyCursor busy;
    // Grabbed at the panel's on-screen size, unlike Page, which draws at the page's proportions.
    const QImage image = m_panel->grab().toImage();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Dialogs::Information(this, ImageFileFailure(path, file.errorString()));
        return;
    }
    if (!image.save(&file, "PNG") || !file.commit())
        Dialogs::Information(this, ImageFileFailure(path, file.errorString()));
}

// Delay chart ------------------------------------------------------------------------------

TDelayChartWindow::TDelayChartWindow(DelayChartData chart, QWidget* parent)
    : TChartWindow(parent)
    , m_data(std::move(chart)) {
    setObjectName(QStringLiteral("TfrmVornGraficoRitardi"));
    setWindowTitle(QStringLiteral("Grafico dei ritardi"));
    SetTitle(QStringLiteral("GRAFICO DEI RITARDI"));
    // The virtual BuildChart can be called here because this class is final and already
    // constructed; calling it from TChartWindow's constructor would reach the pure virtual.
    ShowChart();
}

QChart* TDelayChartWindow::BuildChart() const {
    QChart* chart = NewItalianChart(m_data.Title() + QStringLiteral(": una barra per ogni uscita"));
    const int count = int(m_data.bars.size());
    const double from = -0.5;
    // The bars sit at the category indices 0..count-1 with half a unit of margin at each end; with
    // no bars, the range -0.5..0.5 keeps the axis from being empty.
    const double to = std::max(count, 1) - 0.5;

    auto* set = new QBarSet(QStringLiteral("Ritardo con cui è uscito"));
    set->setColor(BarColor);
    set->setBorderColor(BarColor);
    for (const DelayBar& bar : m_data.bars)
        set->append(bar.delay);
    auto* bars = new QBarSeries;
    bars->setBarWidth(0.8);
    bars->append(set);
    const QString word = m_data.DrawWord();
    // The lambda keeps its own copy of the bars and of the word, so the tooltip text does not
    // depend on the window. The set is the context object, so the connection ends with the chart.
    // The hovered index is the bar's position in the list.
    QObject::connect(set, &QBarSet::hovered, set, [list = m_data.bars, word](bool on, int index) {
        if (!on || index < 0 || index >= list.size()) {
            QToolTip::hideText();
            return;
        }
        const DelayBar& bar = list.at(index);
        QToolTip::showText(QCursor::pos(),
                           QString::number(bar.outing) + QStringLiteral("ª uscita, ") +
                               DateToSqlText(bar.date) + QStringLiteral(": ritardo ") +
                               QString::number(bar.delay) + QLatin1Char(' ') + word);
    });

    // The outings along the bottom, labelled with the year of the first outing of every few
    // years.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(from, to);
    if (count > 0) {
        const int span = m_data.bars.constLast().date.year() - m_data.bars.constFirst().date.year();
        int step = 1;
        // The smallest step that leaves at most 14 labels over the span of years. Example: outings
        // from 2000 to 2024 span 24 years; 24 / 1 = 24 is too many, 24 / 2 = 12 fits, so step 2.
        for (int candidate : {1, 2, 5, 10, 20})
            if (span / candidate <= 14) {
                step = candidate;
                break;
            }
        int labelled = -1;
        // Each label goes on the first bar of a year that is a multiple of the step. Example with
        // step 2: bars dated 2001, 2002, 2002, 2004 get "2002" on the second bar and "2004" on the
        // fourth.
        for (int i = 0; i < count; ++i) {
            const int year = m_data.bars.at(i).date.year();
            if (year % step != 0 || year == labelled) continue;
            if (labelled >= 0 && year < labelled + step) continue;
            x->append(QString::number(year), i);
            labelled = year;
        }
    }
    StyleAxis(x, QStringLiteral("Uscite del numero, dalla più vecchia alla più recente (anno)"));
    auto* y = new QValueAxis;
    // Takes the larger of the record and the current delay, so both level lines fall inside the
    // axis.
    y->setRange(0, AxisTop(std::max(m_data.record, m_data.currentDelay)));
    // Qt Charts localises only formats with a precision: "%d" would print no labels.
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Eleven ticks make ten intervals: with a top of 200, a label every 20 draws.
    y->setTickCount(11);
    StyleAxis(y, QStringLiteral("Ritardo (") + word + QLatin1Char(')'));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    Attach(chart, bars, x, y);
    Attach(chart,
           LevelLine(QStringLiteral("Ritardo attuale: ") + QString::number(m_data.currentDelay),
                     m_data.currentDelay, from, to, CurrentColor, Qt::SolidLine),
           x, y);
    // Without outings there is no record date, and the record line is left out.
    if (m_data.recordDate.isValid())
        Attach(chart,
               LevelLine(QStringLiteral("Record: ") + QString::number(m_data.record) +
                             QStringLiteral(" (") + DateToSqlText(m_data.recordDate) +
                             QLatin1Char(')'),
                         m_data.record, from, to, RecordColor, Qt::DashLine),
               x, y);
    return chart;
}

QStringList TDelayChartWindow::HeadingLines() const {
    return {};
}

QStringList TDelayChartWindow::NoteLines() const {
    return DelayChartNotes(m_data);
}

// Frequency chart --------------------------------------------------------------------------

TFrequencyChartWindow::TFrequencyChartWindow(Source source, int choice, QWidget* parent)
    : TChartWindow(parent)
    , m_source(std::move(source)) {
    setObjectName(QStringLiteral("TfrmVornGraficoFrequenze"));
    setWindowTitle(QStringLiteral("Grafico delle frequenze"));
    SetTitle(m_source.title.toUpper());

    auto* caption = new QLabel(m_source.choiceCaption, ToolsPanel());
    m_choice = new QComboBox(ToolsPanel());
    m_choice->setObjectName(QStringLiteral("cbScelta"));
    m_choice->addItems(m_source.choices);
    // An out-of-range choice selects the first or the last entry.
    m_choice->setCurrentIndex(std::clamp(choice, 0, int(m_source.choices.size()) - 1));
    m_choice->setMinimumWidth(140);
    m_byNumber = new QRadioButton(QStringLiteral("Per numero"), ToolsPanel());
    m_byNumber->setObjectName(QStringLiteral("rbPerNumero"));
    m_byRank = new QRadioButton(QStringLiteral("In ordine di classifica"), ToolsPanel());
    m_byRank->setObjectName(QStringLiteral("rbPerClassifica"));
    m_byNumber->setChecked(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{caption, m_byNumber, m_byRank}) {
        QFont bold = widget->font();
        bold.setBold(true);
        widget->setFont(bold);
    }
    if (auto* tools = qobject_cast<QBoxLayout*>(ToolsPanel()->layout())) {
        // Each insertion at index 0 pushes the earlier ones right, so the final order is caption,
        // combo box, spacing, "Per numero", "In ordine di classifica", then the stretch and the
        // buttons.
        tools->insertWidget(0, m_byRank);
        tools->insertWidget(0, m_byNumber);
        tools->insertSpacing(0, 16);
        tools->insertWidget(0, m_choice);
        tools->insertWidget(0, caption);
    }
    // This first load runs before the signals are connected, so it happens once. Only m_byNumber's
    // toggled signal is connected, because the two radio buttons share a parent and are exclusive:
    // switching to either one toggles m_byNumber.
    Reload();
    connect(m_choice, &QComboBox::currentIndexChanged, this, &TFrequencyChartWindow::Reload);
    connect(m_byNumber, &QRadioButton::toggled, this, &TFrequencyChartWindow::Reload);
}

void TFrequencyChartWindow::Reload() {
    const FrequencyOrder order =
        m_byRank->isChecked() ? FrequencyOrder::ByRank : FrequencyOrder::ByNumber;
    QList<FrequencyBar> bars;
    QString error;
    BusyCursor busy;
    // A table that cannot be read keeps the chart shown.
    if (!m_source.load || !m_source.load(m_choice->currentIndex(), order, bars, error)) {
        m_error = error;
        if (isVisible()) Dialogs::Information(this, QStringLiteral("Errore:") + error);
        return;
    }
    m_error.clear();
    m_bars = bars;
    ShowChart();
}

QChart* TFrequencyChartWindow::BuildChart() const {
    const bool ranked = m_byRank->isChecked();
    QChart* chart = NewItalianChart(
        m_source.title + QStringLiteral(": ") + m_choice->currentText() +
        (ranked ? QStringLiteral(" (in ordine di classifica, dalla frequenza più bassa)")
                : QStringLiteral(" (per numero)")));
    auto* set = new QBarSet(QStringLiteral("Frequenza"));
    set->setColor(BarColor);
    set->setBorderColor(BarColor);
    // The search for the highest value starts from the expected frequency, so the expected line
    // always fits under the axis top.
    double highest = m_source.expected;
    for (const FrequencyBar& bar : m_bars) {
        set->append(bar.value);
        highest = std::max(highest, bar.value);
    }
    auto* bars = new QBarSeries;
    bars->setBarWidth(0.8);
    bars->append(set);
    QObject::connect(set, &QBarSet::hovered, set, [list = m_bars](bool on, int index) {
        if (!on || index < 0 || index >= list.size()) {
            QToolTip::hideText();
            return;
        }
        const FrequencyBar& bar = list.at(index);
        QToolTip::showText(QCursor::pos(), QStringLiteral("Numero ") + QString::number(bar.number) +
                                               QStringLiteral(": ") +
                                               (bar.seen ? NumberText(bar.value, ColumnKind::Real)
                                                         : QStringLiteral("mai uscito")));
    });

    // Ninety labels do not fit side by side: every fifth number (or rank) is written.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int count = int(m_bars.size());
    x->setRange(-0.5, std::max(count, 1) - 0.5);
    for (int i = 0; i < count; ++i) {
        // Ranked, the label is the position (1 to count); by number, it is the number itself.
        // Either way only 1 and multiples of 5 get a label: 1, 5, 10 … 90.
        const int label = ranked ? i + 1 : m_bars.at(i).number;
        if (label == 1 || label % 5 == 0) x->append(QString::number(label), i);
    }
    StyleAxis(x, ranked ? QStringLiteral("Posizione in classifica, dalla frequenza più bassa "
                                         "(i numeri in quest'ordine sono sotto il grafico)")
                        : QStringLiteral("Numeri"));
    auto* y = new QValueAxis;
    y->setRange(0, AxisTop(highest));
    y->setLabelFormat(QStringLiteral("%.1f"));
    y->setTickCount(11);
    StyleAxis(y, m_source.valueTitle);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, bars, x, y);
    // A zero expected value in the source means no line, and no legend entry either.
    if (m_source.expected > 0)
        Attach(chart,
               LevelLine(m_source.expectedCaption, m_source.expected, -0.5,
                         std::max(int(m_bars.size()), 1) - 0.5, ExpectedColor, Qt::DashLine),
               x, y);
    return chart;
}

QStringList TFrequencyChartWindow::HeadingLines() const {
    return {m_source.updatedLine};
}

QStringList TFrequencyChartWindow::NoteLines() const {
    // The updated line also opens the printed heading, and it leads the notes shown beside the
    // chart on screen.
    QStringList lines = {m_source.updatedLine};
    if (m_bars.isEmpty())
        lines << QStringLiteral("Nessuna frequenza calcolata: ricalcolare le statistiche.");
    QStringList unseen;
    QStringList ranking;
    for (const FrequencyBar& bar : m_bars) {
        if (!bar.seen) unseen << QString::number(bar.number);
        ranking << QString::number(bar.number);
    }
    // The rank order is spelled out only when ranked, because the axis then shows positions rather
    // than numbers.
    if (m_byRank->isChecked() && !ranking.isEmpty())
        lines << QStringLiteral("Numeri in ordine di classifica, dalla frequenza più bassa: ") +
                     ranking.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!unseen.isEmpty())
        lines << QStringLiteral("Mai usciti qui (nessuna barra): ") +
                     unseen.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (m_source.expected > 0) lines << m_source.expectedCaption + QLatin1Char('.');
    return lines;
}

// Opening the charts -----------------------------------------------------------------------

void ShowDelayChart(QWidget* parent,
                    const std::function<bool(DelayChartData& chart, QString& errorText)>& load) {
    DelayChartData chart;
    QString error;
    bool loaded = false;
    {
        BusyCursor busy;
        loaded = load(chart, error);
    }
    if (!loaded) {
        Dialogs::Information(parent, QStringLiteral("Errore:") + error);
        return;
    }
    // The window lives on the stack and runs modally until it is closed.
    TDelayChartWindow window(std::move(chart), parent);
    RunModal(window);
}

void ShowFrequencyChart(QWidget* parent, TFrequencyChartWindow::Source source, int choice) {
    TFrequencyChartWindow window(std::move(source), choice, parent);
    // The constructor has already run the first load, and a failure there leaves its reason in
    // LoadError.
    if (!window.LoadError().isEmpty()) {
        Dialogs::Information(parent, QStringLiteral("Errore:") + window.LoadError());
        return;
    }
    RunModal(window);
}

QLabel* AddDelayStatusLine(TfrmVornBase1Grid* window, const QString& hint, CellStatus status) {
    auto* label = new QLabel(window->Body());
    label->setObjectName(QStringLiteral("lblProbabilita"));
    label->setWordWrap(true);
    label->setContentsMargins(8, 2, 8, 2);
    window->BodyLayout()->addWidget(label);
    BandedGrid* grid = window->Grid();
    // Falls back to the hint when no row has focus or when `status` returns empty for the cell;
    // the line about the draws' memory is always appended.
    const auto update = [label, grid, hint, status] {
        const int shown = grid->FocusedRow();
        const QString text =
            shown < 0 ? QString() : status(grid->DataRow(shown), grid->FocusedField());
        label->setText((text.isEmpty() ? hint : text) + QLatin1Char('\n') + DrawMemoryNote);
    };
    // The label is the context object, so these connections end when the label is destroyed. The
    // update runs on every change of the current cell and again when the grid is opened.
    QObject::connect(grid->View()->selectionModel(), &QItemSelectionModel::currentChanged, label,
                     update);
    QObject::connect(grid, &BandedGrid::opened, label, update);
    update();
    return label;
}

QAction* AddDelayChartAction(BandedGrid* grid, CellNumber number, CellChart open) {
    QTableView* view = grid->View();
    auto* action = new QAction(QStringLiteral("Grafico dei ritardi"), view);
    action->setObjectName(QStringLiteral("actGraficoRitardi"));
    view->addAction(action);
    // With this policy, a right click on the view shows its actions as the context menu.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The number of the focused cell (0 for none), with its data row and field.
    const auto focused = [grid, number](int& row, QString& field) {
        const int shown = grid->FocusedRow();
        if (shown < 0) return 0;
        row = grid->DataRow(shown);
        field = grid->FocusedField();
        const int n = number(row, field);
        // Any value outside 1..90 from `number`, or no focused row, gives 0, which means "no
        // number here".
        return n >= 1 && n <= 90 ? n : 0;
    };
    const auto update = [action, focused] {
        int row = -1;
        QString field;
        action->setEnabled(focused(row, field) > 0);
    };
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, action, update);
    QObject::connect(grid, &BandedGrid::opened, action, update);
    // The number is looked up again at the moment of triggering rather than taken from the last
    // update, and `open` is called only for a valid number.
    QObject::connect(action, &QAction::triggered, grid, [focused, open] {
        int row = -1;
        QString field;
        const int n = focused(row, field);
        if (n > 0) open(n, row, field);
    });
    // Sets the action's starting state before any cell change arrives.
    update();
    return action;
}
