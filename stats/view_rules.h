#pragma once

#include "common/grid/grid_layout.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// What the statistic windows of both games share: the layout of a grid, the looks of its cells,
// the marks of annotated and highlighted numbers, display texts, and whether the statistics
// describe the archive up to its latest draw.

struct ViewLayout {
    QStringList bands;
    QList<GridColumn> columns;
    QStringList bandToolTips; // by band; empty where a band has none
};
// What a frequency value is, shown over the bands of frequency columns.
extern const QString FrequencyBandToolTip;

// The looks a cell of these grids can take.
enum class CellLook { Default, Number, Value, Silver, White, Highlight, Annotated };

// How a window asks whether a number is annotated on a wheel or highlighted.
struct NumberMarks {
    std::function<bool(const QString& wheel, int number)> noted;
    std::function<bool(int number)> highlighted;
};

// A real value of a statistic as every grid shows reals (NumberText): whole values whole,
// others with three decimals.
QString RealText(double value);

// True when every statistic of `codes` (FSTATLIST) was stamped with `cutOff` (a valid date): the
// statistics describe the archive up to its latest draw.
bool StatsAligned(const QStringList& codes, const QDate& cutOff);
// The oldest date the statistics `codes` were computed up to; null when one was never computed.
QDate StatsDate(const QStringList& codes);

// A value as the grids show numbers (NumberText), texts as stored; null as an empty text.
QString PlainText(const QVariant& value);
// An empty cell text that is not null: a null text leaves the grid's own text.
QString BlankText();

// The heading line of every statistics report, with the date the statistics are computed up to.
QString StatsUpdatedLine(const QDate& date);
