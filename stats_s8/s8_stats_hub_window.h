#pragma once

#include "stats/stats_hub_frame.h"

// The SuperEnalotto statistics hub: whether the statistics match the latest contest, the full
// recompute, and one button per statistic window.
class TfrmVornS8STATS final : public TfrmVornStatsHub {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornS8STATS)

public:
    explicit TfrmVornS8STATS(QWidget* parent = nullptr);

    void ShowAlignment() override;
    void Recompute() override;

private:
    void OpenNotes();
};
