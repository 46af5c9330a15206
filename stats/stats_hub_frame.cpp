/*
 * Builds the frame both statistics hubs share: a green strip with the information line and the
 * recompute button, a progress panel with two bars and a stop button, and a row of two button
 * panels plus an empty third widget. Subclasses fill the panels with AddHeading and AddButton,
 * which insert above each panel's trailing stretch, so items stack from the top in the order of
 * the calls. A show asked for by the program calls the subclass's ShowAlignment, which can use
 * ShowAlignmentLine to set the texts and reset the bars. RunRecompute locks the panels and the
 * button while a job runs, then refreshes through ShowAlignment unless the job was refused.
 */
#include "stats/stats_hub_frame.h"

#include "common/bar_progress.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/window_job.h"
#include "storage/connection.h"
#include "storage/sql_text.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// An archive without draws has no date to align to: the line says what to do first.
const QString EmptyArchiveLine =
    QStringLiteral("L'archivio è vuoto: caricate le estrazioni dalla finestra dell'archivio "
                   "(\"Carica archivio da file\") prima di elaborare le statistiche.");

// A title label: bold white 12-point text on the title green, centred, wrapping and at least 28
// pixels tall; auto fill is needed for the background color to paint.
QLabel* Heading(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty(FixedColorProperty, true);
    label->setAutoFillBackground(true);
    SetBackground(label, TitleGreen);
    SetTextColor(label, Qt::white);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(12);
    label->setFont(font);
    label->setMinimumHeight(28);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmVornStatsHub::TfrmVornStatsHub(const QString& leftName, const QString& rightName,
                                   QWidget* parent)
    : TfrmVornBase(parent) {
    // The strip is added to the body layout first, so it sits at the top.
    auto* strip = new QFrame(Body());
    strip->setObjectName(QStringLiteral("pnlInfo"));
    strip->setProperty(FixedColorProperty, true);
    SetBackground(strip, TitleGreen);
    auto* stripLayout = new QHBoxLayout(strip);
    m_info = new QLabel(strip);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setAlignment(Qt::AlignCenter);
    // On a narrow screen the line wraps instead of losing its ends (and the date).
    m_info->setWordWrap(true);
    SetTextColor(m_info, QColor(255, 255, 0));
    QFont bold = m_info->font();
    bold.setBold(true);
    bold.setPointSize(11);
    m_info->setFont(bold);
    m_recompute = new QPushButton(strip);
    m_recompute->setObjectName(QStringLiteral("btnElaboraStats"));
    m_recompute->setMinimumHeight(32);
    m_recompute->setAutoDefault(false);
    // Stretch 1 gives the label the spare width and keeps the button at its own size on the right.
    stripLayout->addWidget(m_info, 1);
    stripLayout->addWidget(m_recompute);
    BodyLayout()->addWidget(strip);

    m_progressPanel = new QFrame(Body());
    m_progressPanel->setObjectName(QStringLiteral("pnlProgress"));
    auto* progressLayout = new QGridLayout(m_progressPanel);
    m_total = new QProgressBar(m_progressPanel);
    m_total->setObjectName(QStringLiteral("pbTotale"));
    m_step = new QProgressBar(m_progressPanel);
    m_step->setObjectName(QStringLiteral("pbParziale"));
    progressLayout->addWidget(new QLabel(QStringLiteral("Totale"), m_progressPanel), 0, 0);
    progressLayout->addWidget(m_total, 0, 1);
    progressLayout->addWidget(new QLabel(QStringLiteral("Parziale"), m_progressPanel), 1, 0);
    progressLayout->addWidget(m_step, 1, 1);
    m_stop = new QPushButton(QStringLiteral("Interrompi"), m_progressPanel);
    m_stop->setObjectName(QStringLiteral("btnStopRicalcolo"));
    m_stop->setAutoDefault(false);
    // Hidden when built; it spans both bar rows in the third column and is handed to the window
    // job as the stop control.
    m_stop->hide();
    progressLayout->addWidget(m_stop, 0, 2, 2, 1);
    BodyLayout()->addWidget(m_progressPanel);

    // Two panels side by side, each a third of the width.
    m_panels = new QWidget(Body());
    auto* columns = new QHBoxLayout(m_panels);
    m_left = new QFrame(m_panels);
    m_left->setObjectName(leftName);
    m_right = new QFrame(m_panels);
    m_right->setObjectName(rightName);
    // Each panel's layout starts with only a stretch, which AddHeading and AddButton keep as the
    // last item.
    for (QFrame* panel : {m_left, m_right}) {
        panel->setFrameShape(QFrame::StyledPanel);
        // The stretch factors alone decide the width: a third of the window each.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->addStretch();
        columns->addWidget(panel, 1);
    }
    // The empty third widget, with the same stretch, takes the last third, which is what leaves
    // each panel a third of the width.
    auto* rest = new QWidget(m_panels);
    rest->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    columns->addWidget(rest, 1);
    BodyLayout()->addWidget(m_panels, 1);

    // The click goes through the virtual Recompute, so each hub decides what to run.
    connect(m_recompute, &QPushButton::clicked, this, [this] { Recompute(); });
}

void TfrmVornStatsHub::AddHeading(QFrame* panel, const QString& text) {
    // The layout is the vertical one the constructor made; count() - 1 is the stretch's index.
    // With a heading and two buttons in place count is 4, so the next item goes in at 3, above the
    // stretch.
    auto* panelLayout = qobject_cast<QVBoxLayout*>(panel->layout());
    panelLayout->insertWidget(panelLayout->count() - 1, Heading(panel, text));
}

QPushButton* TfrmVornStatsHub::AddButton(QFrame* panel, const QString& caption,
                                         const QString& name) {
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumHeight(34);
    auto* panelLayout = qobject_cast<QVBoxLayout*>(panel->layout());
    panelLayout->insertWidget(panelLayout->count() - 1, button);
    return button;
}

// A spontaneous show, such as one from the window system on restoring the window, does not read
// the alignment again.
void TfrmVornStatsHub::showEvent(QShowEvent* event) {
    TfrmVornBase::showEvent(event);
    if (!event->spontaneous()) ShowAlignment();
}

void TfrmVornStatsHub::ShowAlignmentLine(bool aligned, const QDate& date) {
    // An invalid date stands for an empty archive and shows the hint to load draws; the button
    // caption and the panel still follow `aligned`.
    if (!date.isValid())
        m_info->setText(EmptyArchiveLine);
    else
        m_info->setText((aligned ? QStringLiteral("Le statistiche sono allineate all'ultima "
                                                  "estrazione in archivio del: ")
                                 : QStringLiteral("Le statistiche NON sono allineate all'ultima "
                                                  "estrazione in archivio del: ")) +
                        DateToSqlText(date));
    m_recompute->setText(aligned ? QStringLiteral("Forza ricalcolo")
                                 : QStringLiteral("Rielabora statistiche"));
    // When aligned the progress panel is hidden; a not aligned state shows it, with both bars
    // emptied.
    m_progressPanel->setVisible(!aligned);
    for (QProgressBar* bar : {m_total, m_step}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
}

void TfrmVornStatsHub::RunRecompute(const std::function<bool(Progress&, Progress&)>& job,
                                    const std::function<QString()>& failureText) {
    // The panel is shown even for a forced recompute on aligned statistics, so the bars can be
    // seen during the job.
    m_progressPanel->show();
    m_panels->setEnabled(false);
    m_recompute->setEnabled(false);
    // The window job drives the total bar; the step progress wraps the second bar with the same
    // stop button and lives only while the job runs.
    const JobEnd end = RunWindowJob(m_total, m_stop, [&](Progress& total) {
        BarProgress step(m_step, m_stop);
        return job(total, step);
    });
    m_panels->setEnabled(true);
    m_recompute->setEnabled(true);
    // A refused job re-enables the controls but neither refreshes nor shows a message.
    if (end == JobEnd::Refused) return;
    // The line is refreshed before any message, so the new state is already shown behind the
    // dialog; `failureText` is called only on failure.
    ShowAlignment();
    if (end == JobEnd::Stopped)
        Dialogs::Information(this, JobStoppedText);
    else if (end == JobEnd::Failed)
        Dialogs::Information(this, QStringLiteral("Errore: ") + failureText());
}
