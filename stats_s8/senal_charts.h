#pragma once

#include "stats/chart_data.h"

#include <QList>
#include <QString>
#include <QStringList>

// The data of the SuperEnalotto charts, for the chart windows and the command line.

// The delay chart of `number` (1..90) among the six drawn numbers: the contests from 1946
// replayed in memory, as the historical statistics replay them. False with an Italian message.
bool SenalDelayChart(int number, DelayChartData& data, QString& errorText);

// The positions of the frequency chart: "Pos.1" .. "Pos.6", "Jolly", "S.Star".
extern const QStringList SenalChartPositions;
// The frequencies of the 90 numbers at position `position` (0..7, as SenalChartPositions) as
// the last recompute stored them (FS8FREQPOS), by number or in the ranking's order. A number
// never seen there has no bar.
bool SenalFrequencyBars(int position, FrequencyOrder order, QList<FrequencyBar>& bars,
                        QString& errorText);
