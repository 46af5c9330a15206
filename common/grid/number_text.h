#pragma once

#include "common/grid/grid_layout.h"

#include <QString>
#include <QVariant>

// How a number reads wherever a grid, its footer or a printed report shows it, one rule for
// all: thousands grouped with a point (622.614.630), a whole number without decimals (a delay
// of 152 reads "152", not "152,000"), other reals with three decimals, euro amounts always with
// two ("1,00"). A value that is no number gives an empty text.
QString NumberText(const QVariant& value, ColumnKind kind);

// A count shown in a label (combinations of a system ...), grouped as in the grids.
inline QString CountText(qint64 count) {
    return NumberText(QVariant(qlonglong(count)), ColumnKind::Integer);
}
