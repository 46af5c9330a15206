#pragma once

#include "common/grid/grid_layout.h"

#include <QByteArray>
#include <QString>

// Excel workbooks (.xlsx, written by libxlsxwriter) holding one worksheet with a grid as the
// user sees it (GridSheet): numbers are written as numbers, texts as texts, dates as dates with
// an Italian date format; the band and column captions are bold, each band caption merged over
// its columns, and they stay in view while scrolling; columns are as wide as on screen.

// The whole file; empty, with an Italian message in `errorText`, when the grid does not fit in
// a worksheet (1048576 rows, 16384 columns) or the file cannot be put together.
QByteArray XlsxWorkbookFile(const GridSnapshot& grid, QString& errorText);
