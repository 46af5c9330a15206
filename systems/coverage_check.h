#pragma once

#include "common/number_flags.h"
#include "systems/combinations.h"

#include <QList>
#include <QString>

class Progress;
class TDM1;

// What a reduced system gives when only some of the drawn numbers are among the played ones:
// for each count p of right numbers (from the guarantee up to the numbers of a draw) and
// each score t (1..drawSize), the share of the sets of p played numbers for which some
// combination of the system scores at least t. Shares for t > p are not defined (-1).
struct GuaranteeTable {
    int guarantee = 0;
    int drawSize = 0;
    QList<int> counts;           // p, ascending
    QList<QList<double>> shares; // shares[i][t-1], 0..1, or -1 when t > counts[i]
    bool IsEmpty() const { return counts.isEmpty(); }
};

// Computes the table over `played` (ascending numbers) for the combinations `reduced`.
GuaranteeTable ComputeGuaranteeTable(const QList<int>& played, const QList<Combination>& reduced,
                                     int guarantee, int drawSize);
// Tab-separated lines: a caption line, then one line per count, shares in percent.
QString GuaranteeTableText(const GuaranteeTable& table);
QString GuaranteeRowCaption(int count);    // "5 numeri giusti"
QString GuaranteeColumnCaption(int score); // "Almeno 3 punti"

// Proves in memory that every set of `drawSize` of the `played` numbers (ascending) shares at
// least `guarantee` numbers with some row of `rows` (N1..Nlen): returns the count of sets
// checked, C(played, drawSize), or -1 with the first uncovered set in `missing`.
qint64 ProveCoverage(const QList<int>& played, int drawSize, const QList<Combination>& rows,
                     int len, int guarantee, Combination* missing = nullptr);
// "3 17 42": the first `count` numbers of a combination, separated by blanks.
QString CombinationText(const Combination& combination, int count);

// Writes every k-combination of the chosen numbers (ascending, program order) into `table`,
// RIGA 1, 2, ... in one transaction of its own. Returns the rows written, or -1 with
// `message` set; on failure the table keeps its previous content.
int DevelopIntegral(TDM1& dm, const NumberFlags& numbers, int k, const QString& table,
                    QString& message, Progress* progress = nullptr);

// Proves that every row of `integralTable` (N1..Nk) shares at least `guarantee` numbers with
// some row of `reducedTable` (N1..Nlen); both are read once, in RIGA order. 1: covered, with
// the positive message; 0: the first uncovered row is named in the message; -1: a read
// failed, its message in `message`. `table`, when given, gets (for 0 and 1) the guarantee
// table of the reduced system over the numbers of the integral, at k drawn numbers.
int CheckReducedCoverage(TDM1& dm, const QString& integralTable, int k, int guarantee,
                         const QString& reducedTable, int len, QString& message,
                         Progress* progress = nullptr, GuaranteeTable* table = nullptr);

// DevelopIntegral, then CheckReducedCoverage: -1 (development or read failed), 0 or 1.
int DevelopAndCheckReduced(TDM1& dm, const NumberFlags& numbers, int k,
                           const QString& integralTable, int& count, int len,
                           const QString& reducedTable, int guarantee, QString& message,
                           Progress* progress = nullptr, GuaranteeTable* table = nullptr);
