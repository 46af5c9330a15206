#pragma once

#include "common/base_grid_window.h"
#include "common/grid/cell_style.h"
#include "stats/view_rules.h"

#include <QDate>
#include <QString>

#include <functional>

class BandedGrid;
struct TreportVett;
class QWidget;

// What the statistic windows of both games share: the cell styles of their looks, the
// annotation by double-click, the "Numeri annotati" list and the statistics report.

CellStyle StyleOfLook(CellLook look);

// The annotated numbers of the annotated-numbers module and the window's highlighted ones.
NumberMarks MarksOf(std::function<bool(int)> highlighted);

// Toggles the annotation of `number` on `wheel` (SenalGameCode for the SuperEnalotto); true when
// it changed (the caller refreshes its
// grid). A failure shows "SysErr:" and the module's text; an empty cell does nothing.
bool ToggleAnnotation(QWidget* parent, const QString& wheel, int number);

// Asks with the landscape print notice, then prints the rows of `sql` as `vett` describes them,
// with `title` and the date of the statistics (the Lotto's unless one is given) as heading lines,
// and opens the PDF.
void PrintStatisticsReport(QWidget* parent, const QString& title, const QString& sql,
                           const TreportVett& vett, const QDate& updatedTo = QDate());
// Asks with the landscape print notice, then prints the grid's visible columns over `sql` with
// the window's title and the date of the statistics as heading lines, and opens the PDF. Cells
// whose text is `hideValue` print empty. The date is the Lotto's unless one is given.
void PrintStatistics(QWidget* parent, const QString& title, const QString& sql,
                     const BandedGrid& grid, bool threeDecimals, const QDate& updatedTo = QDate(),
                     const QString& hideValue = QString());
// The band over a statistic window with the date of the game's statistics (`codes` in
// FSTATLIST) and, when the archive (`latestDraw`) went further, "Ricalcola ora": `recompute`
// runs the game's full recompute up to the date it is given and answers false with the reason.
// After a recompute `refresh` reopens the window's grids. The band goes on top of the body.
class Progress;
class StatsDateBand;
using StatsRecompute =
    std::function<bool(Progress& progress, const QDate& cutOff, QString& failure)>;
StatsDateBand* AddStatsDateBand(TfrmVornBase* window, const QStringList& codes,
                                std::function<QDate()> latestDraw, StatsRecompute recompute,
                                std::function<void()> refresh);
