#pragma once

#include "common/base_window.h"

#include <QDate>

#include <functional>

class Progress;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The frame both statistics hubs share: a green strip with the information line and the
// recompute button, the progress panel with the bars "Totale" and "Parziale", and two panels of
// buttons side by side, each a third of the window's width.
class TfrmVornStatsHub : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornStatsHub)

public:
    QLabel* InfoLine() const { return m_info; }
    QPushButton* RecomputeButton() const { return m_recompute; }
    QWidget* ProgressPanel() const { return m_progressPanel; }
    QProgressBar* TotalBar() const { return m_total; }
    QProgressBar* StepBar() const { return m_step; }
    QPushButton* StopButton() const { return m_stop; }

    // The information line, the recompute caption and the progress panel, from FSTATLIST and
    // the date of the latest draw.
    virtual void ShowAlignment() = 0;
    virtual void Recompute() = 0;

protected:
    TfrmVornStatsHub(const QString& leftName, const QString& rightName, QWidget* parent);
    void showEvent(QShowEvent* event) override;

    QFrame* LeftPanel() const { return m_left; }
    QFrame* RightPanel() const { return m_right; }
    void AddHeading(QFrame* panel, const QString& text);
    QPushButton* AddButton(QFrame* panel, const QString& caption, const QString& name);
    // Shows "allineate" or "NON sono allineate" with the date, and resets the bars.
    void ShowAlignmentLine(bool aligned, const QDate& date);
    // Runs a recompute as a window job with the two bars and "Interrompi"; afterwards the
    // hub is refreshed, and a stop or "Errore:" with `failureText()` is told.
    void RunRecompute(const std::function<bool(Progress& total, Progress& step)>& job,
                      const std::function<QString()>& failureText);

private:
    QLabel* m_info = nullptr;
    QPushButton* m_recompute = nullptr;
    QWidget* m_progressPanel = nullptr;
    QProgressBar* m_total = nullptr;
    QProgressBar* m_step = nullptr;
    QPushButton* m_stop = nullptr;
    QWidget* m_panels = nullptr;
    QFrame* m_left = nullptr;
    QFrame* m_right = nullptr;
};
