#pragma once

#include "stats/view_rules.h"

#include <QString>
#include <QVariant>

// What the SuperEnalotto statistic windows show and how: captions, queries, grid layouts, cell
// looks, display texts, which cells a double-click annotates and what the report leaves empty.
// The SuperEnalotto pool has no wheels: annotations use the game code SenalGameCode.

enum class S8Stat {
    RitFreq,  // the five number rankings side by side
    Piramide, // FS8PIRAESTRA
    RitaPos,  // FS8RITAPOS
    FreqPos,  // FS8FREQPOS
    RprfPos,  // FS8RPRFPOS
};

struct S8StatText {
    QString caption;
    QString title;
    QString sql;
};
S8StatText SenalStatText(S8Stat stat);
ViewLayout SenalStatLayout(S8Stat stat);
bool IsPositionStat(S8Stat stat);

// The ratio window's note above the grid.
QString SenalRatioNote();

CellLook SenalCellLook(S8Stat stat, const QString& field, int number, const NumberMarks& marks);
// True when a double-click on a cell of `field` holding `number` toggles its annotation.
bool SenalAnnotates(S8Stat stat, const QString& field, int number);
QString SenalDisplayText(S8Stat stat, const QString& field, const QVariant& value);

// Report options: values with three decimals, and the value printed as an empty cell.
bool SenalPrintsThreeDecimals(S8Stat stat);
QString SenalPrintHiddenValue(S8Stat stat);

// True when the nine SuperEnalotto statistics were stamped with `cutOff`.
bool SenalStatsAligned(const QDate& cutOff);
