#pragma once

#include "stats/chart_data.h"

#include <QList>
#include <QString>

// The data of the Lotto charts, for the chart windows and the command line.

// The delay chart of `number` (1..90) on `wheel` (BA .. RN): the wheel's draws from 1946
// replayed in memory. False with an Italian message when the wheel or the number is unknown,
// the archive cannot be read or holds no draw of the wheel.
bool LottoDelayChart(const QString& wheel, int number, DelayChartData& data, QString& errorText);

// The frequencies of the 90 numbers on the wheel `wheel` (0 = Bari .. 10 = Nazionale) as the
// last recompute stored them (FL8FREQESTRA), by number or in the ranking's order.
bool LottoFrequencyBars(int wheel, FrequencyOrder order, QList<FrequencyBar>& bars,
                        QString& errorText);
// The wheel's name as a chart writes it: "Bari", "Nazionale".
QString LottoWheelPlace(int wheel);
