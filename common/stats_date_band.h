#pragma once

#include <QDate>
#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

// The line over a statistic window that says up to which draw its figures are computed. When
// the archive holds later draws the band turns red, says so, and offers the recompute there.
class StatsDateBand final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatsDateBand)

public:
    // `statsDate` reads the date the statistics were computed up to, `latestDraw` the archive's
    // newest draw; `recompute` recomputes and answers whether it succeeded (it shows its own
    // messages); `refresh` reopens the window's grids afterwards.
    StatsDateBand(std::function<QDate()> statsDate, std::function<QDate()> latestDraw,
                  std::function<bool(QWidget*)> recompute, std::function<void()> refresh,
                  QWidget* parent);

    // Reads both dates again and shows them.
    void Update();
    bool IsStale() const { return m_stale; }
    QLabel* Label() const { return m_label; }
    QPushButton* RecomputeButton() const { return m_button; }

private:
    std::function<QDate()> m_statsDate;
    std::function<QDate()> m_latestDraw;
    std::function<bool(QWidget*)> m_recompute;
    std::function<void()> m_refresh;
    QLabel* m_label = nullptr;
    QPushButton* m_button = nullptr;
    bool m_stale = false;
};
