#pragma once

#include "stats/stat_window_support.h"

#include <QString>

#include <functional>

class QWidget;
class StatsDateBand;
class TfrmVornBase;

// What the Lotto statistic windows share beyond both games' support.

// The annotated-numbers list in Lotto mode; true when the annotations changed.
bool ShowLottoNotesList(QWidget* parent);
// The band with the date of the Lotto statistics and their recompute.
StatsDateBand* AddLottoStatsDateBand(TfrmVornBase* window, std::function<void()> refresh);
// The pyramid as a report: the delay, then per wheel the numbers out at that delay.
void PrintPyramid(QWidget* parent, const QString& title);
