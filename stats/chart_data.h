#pragma once

#include "stats/history_replay.h"

#include <QDate>
#include <QList>
#include <QString>

// What the charts of both games show, computed without widgets: a number's delay at each of
// its outings (from the historical replay) and the frequencies of the 90 numbers (from a stored
// ranking). The chart windows only draw these.

// The chance that a number stays out of at least `delay` draws in a row: every draw misses it
// with probability (90 - numbersPerDraw) / 90, i.e. 17/18 on a Lotto wheel, 14/15 at the
// SuperEnalotto. A negative delay (no delay known) gives 0.
double LongDelayProbability(int numbersPerDraw, int delay);
// "Probabilità di un ritardo almeno così lungo: 0,33 %": two decimals, or two significant
// digits below 0,01 %, "meno di 0,0000001 %" below that. Empty for a negative delay.
QString LongDelayText(int numbersPerDraw, int delay);
// The plain line that goes with it.
extern const QString DrawMemoryNote;
// The status line of a number's current delay: "Bari, numero 27: ritardo 152 estrazioni.
// Probabilità di un ritardo almeno così lungo: 0,33 %".
QString DelayStatusText(const QString& place, int number, int delay, int numbersPerDraw);

// One bar of the delay chart: the number's outing on `date`, after `delay` draws.
struct DelayBar {
    int outing = 0; // 1 for its first outing in the archive
    QDate date;
    int delay = 0; // draws since the previous outing (since the first draw for the first one)
};

struct DelayChartData {
    QString place; // "Bari" ... or "SuperEnalotto"
    int number = 0;
    int numbersPerDraw = 5; // 5 on a Lotto wheel, 6 at the SuperEnalotto
    QList<DelayBar> bars;   // oldest first
    int currentDelay = 0;   // draws since the last outing
    int record = 0;         // the longest delay among the bars (0 without bars)
    QDate recordDate;       // the first outing that ended it
    int drawCount = 0;      // draws replayed
    QDate firstDraw;
    QDate lastDraw;

    // "Ritardi del 27 su Bari" / "Ritardi del 27 al SuperEnalotto".
    QString Title() const;
    // "estrazioni" or "concorsi".
    QString DrawWord() const;
};

// The replay of `draws` (oldest first) followed for `number`: every outing, its current delay
// and its record.
DelayChartData DelayHistoryOf(const HistoryDraws& draws, int numbersPerDraw, int number);

// The lines printed under a delay chart and shown beside it: the current delay and the record,
// then the probability of the current delay and the plain line.
QStringList DelayChartNotes(const DelayChartData& data);

// One bar of a frequency chart.
struct FrequencyBar {
    int number = 0;
    double value = 0;
    bool seen = true; // false: the number never came out there (no bar)
};
enum class FrequencyOrder { ByNumber, ByRank };

// The bars of one number/value column pair of a stored ranking table, in the table's order
// (its POS) or by number. `unseenValue` marks a number that never came out (no bar); NaN when
// the table has none. False with the database's message.
bool ReadFrequencyBars(const QString& table, const QString& numberField, const QString& valueField,
                       double unseenValue, FrequencyOrder order, QList<FrequencyBar>& bars,
                       QString& errorText);
