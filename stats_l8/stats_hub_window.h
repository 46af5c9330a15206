#pragma once

#include "stats/stats_hub_frame.h"

// The Lotto statistics hub: whether the statistics match the latest draw, the full recompute,
// and one button per statistic window.
class TfrmVornL8STATS final : public TfrmVornStatsHub {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVornL8STATS)

public:
    explicit TfrmVornL8STATS(QWidget* parent = nullptr);

    void ShowAlignment() override;
    void Recompute() override;

private:
    void OpenNotes();
};
