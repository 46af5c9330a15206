#pragma once

#include <QDate>
#include <QFrame>

#include <functional>

class Progress;
class QLabel;
class QProgressBar;
class QPushButton;

// The line over a statistic window that says up to which draw its figures are computed. When
// the archive holds later draws the band turns red, says so, and offers the recompute there.
class StatsDateBand final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatsDateBand)

public:
    // Recomputes the statistics up to `cutOff` reporting on `progress`; false with the reason
    // in `failure`.
    using Recompute =
        std::function<bool(Progress& progress, const QDate& cutOff, QString& failure)>;

    // `statsDate` reads the date the statistics were computed up to, `latestDraw` the archive's
    // newest draw; "Ricalcola ora" runs `recompute` as a window job with the band's progress bar
    // and "Interrompi", tells a failure or a stop, and `refresh` reopens the window's grids.
    StatsDateBand(std::function<QDate()> statsDate, std::function<QDate()> latestDraw,
                  Recompute recompute, std::function<void()> refresh, QWidget* parent);

    // Reads both dates again and shows them.
    void Update();
    bool IsStale() const { return m_stale; }
    QLabel* Label() const { return m_label; }
    QPushButton* RecomputeButton() const { return m_button; }
    QProgressBar* ProgressBar() const { return m_bar; }
    QPushButton* StopButton() const { return m_stop; }

private:
    std::function<QDate()> m_statsDate;
    std::function<QDate()> m_latestDraw;
    void RunRecompute();

    Recompute m_recompute;
    std::function<void()> m_refresh;
    QLabel* m_label = nullptr;
    QPushButton* m_button = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_stop = nullptr;
    bool m_stale = false;
};
