#pragma once

#include <QString>
#include <QStringList>

class BandedGrid;
class QWidget;

// What every system window does with its result, so that each does it the same way.

// The grid of a system's combinations: RIGA captioned `rigaCaption`, N1..N6 of which the first
// `visibleNumbers` show (a 0 shows empty, in the number style), MARK hidden; the footer counts
// the rows.
BandedGrid* NewCombinationGrid(QWidget* parent, const QString& objectName,
                               const QString& rigaCaption, int rigaWidth, int visibleNumbers);

// "Pdf (salva/stampa)": asks the confirmation, then prints RIGA and N1..Nk of the rows of `sql`
// under `headerLines` into a new PDF of the tmp folder and opens it. A failure is shown.
void PrintSystemAsked(QWidget* parent, const QStringList& headerLines, const QString& sql, int k,
                      int rowCount);

// "Salva in file TXT" over a grid: asks a file name, writes one line per row of the grid as
// shown (RIGA, then N1..Nk, separated by the system separator, lines ended by CR LF), then
// offers to open the file. False when nothing was written.
bool SaveSystemGridText(QWidget* parent, const BandedGrid& grid, int k);
