#pragma once

#include "common/number_flags.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class Progress;
struct Combination;
struct TConditionSet;

// Developing, counting and saving integral and conditioned systems. The combinations are
// visited in the program's one order (systems/combinations.h); with conditions only the
// passing ones are, found by a walk that skips the branches that cannot pass
// (systems/conditioned_walk.h), with no database access and no allocation per combination.

// Systems of at most this many combinations are developed into a table; larger ones can only
// be saved as text or filtered.
inline constexpr qint64 SystemRowLimit = 20000;

// The two tables this module writes; the names come from this fixed list only.
enum class SystemTable { Integral, Conditioned };
QString SystemTableName(SystemTable table); // FSISOUT, FSISCOND

// The chosen numbers in ascending order.
QList<int> SortedNumbers(const NumberFlags& chosen);
NumberFlags FlagsOf(const QList<int>& numbers);
// The chosen numbers in ascending order, each after a space (" 3 17 42"), as the windows and
// printouts list them.
QString ChosenNumbersText(const NumberFlags& chosen);

// The progress step of a job over `total` items: the largest power of ten not above
// total div 5, at least 1.
int ProgressStep(qint64 total);

// Kilobytes a text file of `count` lines of class k exceeds: count * (3k + 3) div 1024,
// computed in 64 bits (C(90,6) * 21 does not fit in 32).
qint64 SystemFileKBytes(qint64 count, int k);

// The texts of the too-many pages, QQQ and QSQS filled in.
QString IntegralTooManyWarning();
QString IntegralTooManyAdvice(qint64 count, int k);
QString ConditionedTooManyWarning();
QString ConditionedTooManyAdvice(qint64 count, int k);
// Shown when the conditions eliminate every combination.
extern const QString NoCombinationLeftText;

// One line of a system's text file: "RIGA,n1,...,nk" and CR LF.
QByteArray SystemTextLine(qint64 riga, const Combination& combination, int k);

// What a development or a text save ended with.
struct SystemJobResult {
    enum Outcome { Done, ClearFailed, AppendFailed, CommitFailed, WriteFailed, Stopped };
    Outcome outcome = Done;
    qint64 count = 0; // rows or lines written (0 unless Done)
    QString error;    // the database's or the file system's message
    bool Ok() const { return outcome == Done; }
    // The text the user reads about a failure: "Errore DB durante lo sviluppo:" ...
    QString Message() const;
};

// How often a walk lets the user interface run: whenever the third number of the combination
// changes (class 3: the second; class 2: after every combination). The depth is the loop
// (0-based) whose number changes.
int EventDepth(int k);

// Empties the table and writes, in one transaction, one row per combination (per passing
// combination when `conditions` is given): RIGA 1, 2, 3 ..., N1..Nk ascending, the other N
// columns 0, MARK 0. `expected` is the number of rows that will be written (the progress
// range). Any failure or a stop leaves the table as it was.
SystemJobResult DevelopSystem(SystemTable table, const QList<int>& numbers, int k,
                              const TConditionSet* conditions, qint64 expected, Progress& progress);

// The number of combinations of the integral that pass the conditions; -1 when the user
// stopped the count.
qint64 CountPassing(const QList<int>& numbers, int k, const TConditionSet& conditions,
                    Progress& progress);

// Writes the system (the passing combinations, numbered 1, 2, 3 ..., when `conditions` is
// given) straight to a text file at `path`. The file appears only when every line was
// written: a failure or a stop leaves no partial file (and an existing file untouched).
SystemJobResult SaveSystemText(const QString& path, const QList<int>& numbers, int k,
                               const TConditionSet* conditions, qint64 expected,
                               Progress& progress);
