#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// What a historical replay must store, worked out from the definitions with code of its own:
// for each number the list of the draws it came out in, delays as differences of draw indexes.
// Draws are the numbers of each draw, oldest first; 0 is no number, and a draw without any
// number is a date on which the wheel was not drawn.
struct ReferenceDraw {
    QDate date;
    std::vector<int> numbers;
};

// The rows of the wheel as "NUM|RIGA|DESCRI|RIGASUM|ATTRIT|VALRIT|VALFREQ|VALRAPP|VAL2RIT|
// VAL3RIT|VALUSCITE|DATAESTRA" (reals with 17 significant digits, dates ISO), in RIGA order,
// the summary rows first.
QStringList ReferenceHistoryRows(const std::vector<ReferenceDraw>& draws, const QString& wheel,
                                 const QDate& cutOff);

// The same columns of the table, read back in the same order.
QString HistoryColumns();
