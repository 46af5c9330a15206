#pragma once

#include "archive/archive_lines.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Progress;
class TDM1;

// Shown when an archive file has replaced the archive.
extern const QString ArchiveReloadedText; // "Archivio ricaricato da file !"

// The file's draws against the archive's, row by row (a Lotto row is one wheel of one draw).
struct ArchiveComparison {
    bool ok = false;
    QString message;         // why the archive could not be read
    int added = 0;           // rows of the file the archive does not have
    int identical = 0;       // rows in both with the same numbers
    int differing = 0;       // rows in both with other numbers
    int onlyInArchive = 0;   // rows of the archive the file does not have
    QStringList differences; // the first 20 differing rows, named with both numbers
};

// Compares the file with the whole archive (what a replace would change).
ArchiveComparison CompareWithArchive(TDM1& dm, ArchiveGame game, const ArchiveFileContent& file);

// What the window shows before a replace: layout, lines read and skipped, draws, first and
// last date, and how the file differs from the archive.
QString ReplacePreviewText(ArchiveGame game, const ArchiveFileContent& file,
                           const ArchiveComparison& comparison);

struct ArchiveLoadResult {
    bool ok = false;
    int rows = 0;      // rows written
    int draws = 0;     // distinct dates written
    int identical = 0; // update: rows already in the archive with the same numbers
    QDate latest;      // the archive's latest date afterwards
    QString message;   // what to tell the user when not ok
};

// Replaces the whole archive of `game` with the draws of `file`, in one transaction of its own
// (whatever the shared transaction holds is committed first). Any failure rolls everything
// back and leaves the archive exactly as it was. The game's cut-off date is read again.
ArchiveLoadResult ReplaceArchive(TDM1& dm, ArchiveGame game, const ArchiveFileContent& file,
                                 Progress& progress);
// Adds the draws of `file` the archive does not have, in one transaction of its own. Draws in
// both must have the same numbers: any difference refuses the update, listing the first 20,
// and changes nothing. So does a contest number the archive already uses in that year.
ArchiveLoadResult UpdateArchive(TDM1& dm, ArchiveGame game, const ArchiveFileContent& file,
                                Progress& progress);

// Reads the file and replaces, or updates, the archive with it.
ArchiveLoadResult LoadArchiveFile(TDM1& dm, ArchiveGame game, const QString& path,
                                  Progress& progress);
ArchiveLoadResult UpdateArchiveFromFile(TDM1& dm, ArchiveGame game, const QString& path,
                                        Progress& progress);

// Whether some statistic of the game was computed up to a date before the archive's latest
// draw, or never: what `--ricalcola` recomputes, also after an update that added nothing (a
// run stopped between the update and its recompute).
bool StatisticsBehindArchive(TDM1& dm, ArchiveGame game);

// "Archivio aggiornato: aggiunte 1 estrazioni (11 righe), 33 righe già presenti e identiche;
// ultima estrazione 12/04/2016", one line.
QString UpdateSummary(ArchiveGame game, const ArchiveLoadResult& result);
