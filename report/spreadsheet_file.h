#pragma once

#include "common/grid/grid_layout.h"

#include <QString>

// A grid written as a spreadsheet file in one of the two formats the program offers.
enum class SpreadsheetFormat { Xlsx, Xls };

// The format a file name asks for by its extension (.xlsx or .xls, in any case); `fallback`
// for any other name.
SpreadsheetFormat SpreadsheetFormatOf(const QString& path, SpreadsheetFormat fallback);

// The file name with its extension replaced by the format's (added when it has none).
QString WithSpreadsheetExtension(const QString& path, SpreadsheetFormat format);

// Writes the grid at `path` (replacing the file only once complete). False with an Italian
// message in `errorText` when the grid does not fit or the file cannot be written.
bool WriteSpreadsheetFile(const GridSnapshot& grid, const QString& path, SpreadsheetFormat format,
                          QString& errorText);
