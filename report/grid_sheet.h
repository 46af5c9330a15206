#pragma once

#include "common/grid/grid_layout.h"

#include <QList>
#include <QString>

// A grid laid out as a worksheet, the one walk every spreadsheet writer shares: the band row
// (only when a shown band has a caption), the column captions below it, then one row per grid
// row. Each value comes as the kind of cell it is written as.

struct SheetValue {
    enum Kind { Empty, Number, Date, Text } kind = Empty;
    // Number: the value. Date: days since 30 December 1899 (the 1900 date system), the time of
    // day as the fraction.
    double number = 0;
    bool withTime = false; // Date: the value carries a time of day
    QString text;          // Text
};

// A band caption over the adjacent columns of its band.
struct SheetBand {
    int firstColumn = 0;
    int lastColumn = 0;
    QString caption;
};

class GridSheet final {
public:
    explicit GridSheet(const GridSnapshot& grid);

    // The visible columns of the grid, in display order.
    int ColumnCount() const { return int(m_columns.size()); }
    const GridColumn& Column(int column) const { return m_columns[column]; }

    // The captioned bands, trimmed, each over its run of adjacent columns; empty when no shown
    // band has a caption, and the worksheet then starts with the column captions.
    const QList<SheetBand>& Bands() const { return m_bands; }
    int HeaderRows() const { return m_bands.isEmpty() ? 1 : 2; }

    int RowCount() const { return int(m_grid.rows.size()); }
    // The cell of grid row `row` (0 = first grid row) in visible column `column`.
    SheetValue Value(int row, int column) const;

private:
    const GridSnapshot& m_grid;
    QList<GridColumn> m_columns;
    QList<int> m_source; // index of each visible column in the grid's rows
    QList<SheetBand> m_bands;
};
