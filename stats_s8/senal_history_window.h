/*
 * Declares the SuperEnalotto history statistics window, which fills in the shared history window's
 * hooks through its overrides.
 */
#pragma once

#include "stats/history_window.h"

// The SuperEnalotto version: the contests as one wheel, "S8".
class TfrmVornS8STORISTAT final : public THistoryStatWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8STORISTAT)

public:
    // Passed to the base constructor and open to callers that need the window's title.
    static inline const QString Title = QStringLiteral("Stat. Storico SuperEnalotto");

    explicit TfrmVornS8STORISTAT(QWidget* parent = nullptr);
    QString WheelCode() const override;

protected:
    void showEvent(QShowEvent* event) override;
    QString Query() const override;
    QString BandCaption() const override;
    QString Subject() const override;
    QString RecomputeQuestion() const override;
    bool RunReplay(Progress& progress, QString& error) override;
    bool LoadDelayChart(int number, DelayChartData& chart, QString& error) const override;
};
