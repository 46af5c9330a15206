/*
 * Builds the band over a statistic window and keeps it in step with two dates read through
 * callbacks. Update compares the statistics date with the newest draw and sets the band's text,
 * colours and recompute button from them. The button runs RunRecompute, which hands the caller's
 * recompute to RunWindowJob with the band's bar and stop button, tells the user of a stop or
 * failure, updates the band again and calls the refresh callback only after a completed job.
 */
#include "common/stats_date_band.h"

#include "common/seams.h"
#include "common/window_job.h"
#include "storage/connection.h"
#include "storage/sql_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

StatsDateBand::StatsDateBand(std::function<QDate()> statsDate, std::function<QDate()> latestDraw,
                             Recompute recompute, std::function<void()> refresh, QWidget* parent)
    : QFrame(parent)
    , m_statsDate(std::move(statsDate))
    , m_latestDraw(std::move(latestDraw))
    , m_recompute(std::move(recompute))
    , m_refresh(std::move(refresh)) {
    setObjectName(QStringLiteral("pnlStatsDate"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblStatsDate"));
    m_label->setWordWrap(true);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_button = new QPushButton(QStringLiteral("Ricalcola ora"), this);
    m_button->setObjectName(QStringLiteral("btnRicalcolaOra"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbRicalcolo"));
    m_bar->setMaximumWidth(200);
    m_bar->hide();
    m_stop = new QPushButton(QStringLiteral("Interrompi"), this);
    m_stop->setObjectName(QStringLiteral("btnStopRicalcolo"));
    m_stop->hide();
    layout->addWidget(m_label, 1);
    layout->addWidget(m_bar);
    layout->addWidget(m_stop);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &StatsDateBand::RunRecompute);
    Update();
}

void StatsDateBand::RunRecompute() {
    // The cut-off is read once, before the job starts, so the recompute reaches the newest draw
    // known when the button was pressed.
    const QDate cutOff = m_latestDraw();
    QString failure;
    m_button->hide();
    m_bar->setValue(0);
    m_bar->show();
    // `failure` is shared by reference: the recompute writes its reason there when it returns
    // false, and RunWindowJob writes there when the job throws.
    const JobEnd end = RunWindowJob(
        m_bar, m_stop, [&](Progress& progress) { return m_recompute(progress, cutOff, failure); },
        &failure);
    m_bar->hide();
    // Refused means another window job was running and nothing ran here, so no message is shown
    // and only the band is redrawn.
    if (end == JobEnd::Refused) {
        Update();
        return;
    }
    if (end == JobEnd::Stopped)
        Dialogs::Information(window(), JobStoppedText);
    else if (end == JobEnd::Failed)
        Dialogs::Information(window(), QStringLiteral("Errore: ") + failure);
    Update();
    if (end == JobEnd::Done) m_refresh();
}

void StatsDateBand::Update() {
    const QDate stats = m_statsDate();
    const QDate latest = m_latestDraw();
    // Stale only when the archive has a valid newest draw and the statistics have no date or an
    // earlier one. With no valid newest draw, the band never turns red.
    m_stale = latest.isValid() && (!stats.isValid() || stats < latest);
    const QString statsText = stats.isValid() ? DateToSqlText(stats) : QStringLiteral("--");
    m_label->setText(
        m_stale ? QStringLiteral("ATTENZIONE: statistiche aggiornate al %1, ma l'archivio arriva "
                                 "al %2. I valori non comprendono le estrazioni più recenti.")
                      .arg(statsText, DateToSqlText(latest))
                : QStringLiteral("Statistiche aggiornate al %1.").arg(statsText));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, m_stale ? QColor(200, 30, 30) : QColor(230, 230, 230));
    colours.setColor(QPalette::WindowText, m_stale ? QColor(Qt::white) : QColor(Qt::black));
    setPalette(colours);
    // RunRecompute hides the button before the job; this is what shows it again, and only while
    // the figures are stale.
    m_button->setVisible(m_stale);
}
