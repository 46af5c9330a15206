#pragma once

#include "common/grid/grid_layout.h"

#include <QByteArray>
#include <QString>

// Excel 97-2003 workbooks (BIFF8 inside a compound file) holding one worksheet with a grid as
// the user sees it (GridSheet): numbers are written as numbers, texts as texts, dates as dates
// with the short date format; the band captions are merged over their columns; cells carry no
// other style.

// The whole file; empty, with an Italian message in `errorText`, when the grid does not fit in
// a worksheet (65536 rows, 256 columns).
QByteArray XlsWorkbookFile(const GridSnapshot& grid, QString& errorText);
