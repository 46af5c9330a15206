/*
 * Checks whether a reduced lottery system keeps its guarantee against all combinations of the
 * played numbers, and tabulates how well it scores. Combinations become NumberMask bit sets so
 * shared numbers are counted with two popcounts. DevelopIntegral writes every k-combination of the
 * chosen numbers into a table inside one transaction. CheckReducedCoverage reads that table and
 * the reduced one back and tests each integral row against the reduced rows. ProveCoverage runs
 * the same test in memory, choosing between a per-set scan and a marking pass by row count, while
 * ComputeGuaranteeTable and GuaranteeTableText give the share of draws reaching each score.
 */
#include "systems/coverage_check.h"

#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

// The numbers 1..90 of a combination as bits, so that common numbers are counted at once.
struct NumberMask {
    // Bit n of low holds number n for 1..63, with bit 0 unused; high holds 64..90 as bits 0..26.
    std::uint64_t low = 0;  // 1..63
    std::uint64_t high = 0; // 64..90

    // A number outside 1..90, such as 0 in an unused slot, sets no bit and so never counts as
    // common.
    void Add(int n) {
        if (n >= 1 && n <= 63)
            low |= std::uint64_t(1) << n;
        else if (n >= 64 && n <= 90)
            high |= std::uint64_t(1) << (n - 64);
    }
    // Intersects each word and then counts bits: masks of {5, 70} and {5, 70, 80} share 2.
    int Common(const NumberMask& other) const {
        return std::popcount(low & other.low) + std::popcount(high & other.high);
    }
};

NumberMask MaskOf(const Combination& c, int columns) {
    NumberMask mask;
    for (int j = 0; j < columns; ++j)
        mask.Add(c.n[j]);
    return mask;
}

QList<int> Ascending(const NumberFlags& numbers) {
    QList<int> list;
    for (int n = 1; n <= 90; ++n)
        if (numbers[n]) list.append(n);
    return list;
}

} // namespace

// For each hit count p from max(1, guarantee) up to drawSize, and never beyond the played count,
// every p-subset of played is taken as the hits. Each subset is scored by the most of them any
// reduced row holds, with reduced rows masked over all six slots.
GuaranteeTable ComputeGuaranteeTable(const QList<int>& played, const QList<Combination>& reduced,
                                     int guarantee, int drawSize) {
    GuaranteeTable table;
    table.guarantee = guarantee;
    table.drawSize = drawSize;
    QList<NumberMask> masks;
    for (const Combination& c : reduced)
        masks.append(MaskOf(c, 6));
    for (int p = qMax(1, guarantee); p <= drawSize && p <= played.size(); ++p) {
        QList<qint64> atLeast(drawSize + 1, 0); // atLeast[t]: sets with best score >= t
        const qint64 total = ForEachCombination(played, p, [&](const Combination& c) {
            const NumberMask drawn = MaskOf(c, p);
            int best = 0;
            for (const NumberMask& m : masks)
                best = qMax(best, m.Common(drawn));
            // A best score b counts toward every t from 1 to b, which makes atLeast cumulative:
            // best 3 adds one to t = 1, 2 and 3.
            for (int t = 1; t <= best; ++t)
                ++atLeast[t];
            return true;
        });
        QList<double> row;
        for (int t = 1; t <= drawSize; ++t)
            row.append(t > p ? -1.0 : double(atLeast[t]) / double(total));
        table.counts.append(p);
        table.shares.append(row);
    }
    return table;
}

QString GuaranteeRowCaption(int count) {
    return QString::number(count) + QStringLiteral(" numeri giusti");
}

QString GuaranteeColumnCaption(int score) {
    return QStringLiteral("Almeno ") + QString::number(score) +
           (score == 1 ? QStringLiteral(" punto") : QStringLiteral(" punti"));
}

// Produces tab-separated text: a header of score captions, then one line per hit count. A share of
// 0.5 prints as 50.00, and a -1 as an empty cell.
QString GuaranteeTableText(const GuaranteeTable& table) {
    QString text = QStringLiteral("Numeri giusti fra i giocati");
    for (int t = 1; t <= table.drawSize; ++t)
        text += QLatin1Char('\t') + GuaranteeColumnCaption(t);
    text += QLatin1Char('\n');
    for (int i = 0; i < table.counts.size(); ++i) {
        text += QString::number(table.counts[i]);
        for (double share : table.shares[i])
            text += QLatin1Char('\t') +
                    (share < 0 ? QString() : QString::number(share * 100.0, 'f', 2));
        text += QLatin1Char('\n');
    }
    return text;
}

namespace {

// The scan: each set against the rows until one covers it.
qint64 ScanCoverage(const QList<int>& played, int drawSize, const QList<NumberMask>& masks,
                    int guarantee, Combination* missing) {
    // Starts true so that a walk with no sets counts as covered; afterwards it holds the last
    // visited set's outcome, and the callback returns false at the first uncovered set.
    bool covered = true;
    // Consecutive sets differ in one number, so the row that covered the last set is tried
    // first, then the rows after it (the sorted rows near it look alike), then those before.
    const qsizetype count = masks.size();
    qsizetype last = 0;
    const qint64 cases = ForEachCombination(played, drawSize, [&](const Combination& c) {
        const NumberMask drawn = MaskOf(c, drawSize);
        covered = false;
        for (qsizetype i = 0; i < count && !covered; ++i) {
            // Rows are tried in a circle starting at last: with 10 rows and last 7 the order is 7,
            // 8, 9, 0, ..., 6. With no rows nothing is tried, and the first set is reported
            // uncovered.
            const qsizetype at = (last + i) % count;
            if (masks[at].Common(drawn) >= guarantee) {
                covered = true;
                last = at;
            }
        }
        if (!covered && missing) *missing = c;
        return covered;
    });
    // -1 means a set is uncovered, held in *missing when requested; otherwise the result is the
    // count of sets visited.
    return covered ? cases : -1;
}

// The marking: each row marks the sets it covers (t or more of its numbers and the rest from
// the other played numbers), then every set must be marked. Sets are numbered by the colex
// rank of their positions among the played numbers. Fewer steps than the scan when the rows
// are many. False when some set is unmarked.
bool MarkCoverage(const QList<int>& played, int drawSize, const QList<Combination>& rows, int len,
                  int guarantee) {
    // binomial[n][k] is C(n, k) for n up to the played count, built by Pascal's rule, with C(0, k)
    // = 0 for k > 0.
    const int v = int(played.size());
    QList<QList<qint64>> binomial(v + 1, QList<qint64>(drawSize + 1, 0));
    for (int n = 0; n <= v; ++n)
        for (int k = 0; k <= drawSize; ++k)
            binomial[n][k] = k == 0 ? 1 : n == 0 ? 0 : binomial[n - 1][k - 1] + binomial[n - 1][k];
    // Holds one flag per drawSize-subset of played positions, C(v, drawSize) flags in all.
    std::vector<bool> marked(size_t(binomial[v][drawSize]), false);
    for (const Combination& row : rows) {
        QList<int> inside, outside;
        // Splits positions (indices into played), not numbers, by whether the row's first len
        // numbers contain the played number; both lists come out ascending.
        for (int p = 0; p < v; ++p)
            (std::find(row.n.begin(), row.n.begin() + len, played[p]) != row.n.begin() + len
                 ? inside
                 : outside)
                .append(p);
        // A set reached with i inside positions takes i of them plus rest outside ones. Running i
        // from guarantee upward marks every set sharing at least guarantee numbers with the row,
        // each once per row.
        for (int i = guarantee; i <= drawSize && i <= inside.size(); ++i) {
            const int rest = drawSize - i;
            if (rest > outside.size()) continue;
            ForEachCombination(inside, i, [&](const Combination& a) {
                const auto mark = [&](const Combination* b) {
                    // The two ascending parts merged, each position with its rank weight.
                    qint64 rank = 0;
                    int ia = 0, ib = 0;
                    for (int j = 0; j < drawSize; ++j) {
                        // A position comes from a when b is used up or a's next one is smaller.
                        // With rest 0 and b null, ib >= rest always holds, so b is never read.
                        const bool fromA =
                            ib >= rest || (ia < i && a.n[size_t(ia)] < b->n[size_t(ib)]);
                        const int position = fromA ? a.n[size_t(ia++)] : b->n[size_t(ib++)];
                        // The colex rank adds C(position, j+1) for the j-th smallest position:
                        // positions {1, 3} among 5 give C(1,1) + C(3,2) = 4, within ranks 0..9.
                        rank += binomial[position][j + 1];
                    }
                    marked[size_t(rank)] = true;
                    return true;
                };
                if (rest == 0) return mark(nullptr);
                ForEachCombination(outside, rest, [&](const Combination& b) { return mark(&b); });
                return true;
            });
        }
    }
    // Any flag still false is a set that no row covers.
    return std::find(marked.begin(), marked.end(), false) == marked.end();
}

} // namespace

// Returns the number of drawSize-subsets of played when every one shares at least guarantee
// numbers with some row. Otherwise it returns -1 and puts the first uncovered set in *missing when
// given.
qint64 ProveCoverage(const QList<int>& played, int drawSize, const QList<Combination>& rows,
                     int len, int guarantee, Combination* missing) {
    QList<NumberMask> masks;
    for (const Combination& row : rows)
        masks.append(MaskOf(row, len));
    // The marking runs only above 64 rows, with a positive guarantee and enough played numbers. If
    // it leaves a gap, the scan still runs to find the missing set.
    if (rows.size() > 64 && guarantee >= 1 && drawSize <= played.size() &&
        MarkCoverage(played, drawSize, rows, len, guarantee)) {
        qint64 cases = 1; // C(played, drawSize)
        // The multiplicative C(n, k) stays exact because each partial product is itself a
        // binomial: played 10 and drawSize 3 give 10, then 45, then 120.
        for (int i = 0; i < drawSize; ++i)
            cases = cases * (played.size() - i) / (i + 1);
        return cases;
    }
    // Few rows, or a set left unmarked: the scan finds the first uncovered set.
    return ScanCoverage(played, drawSize, masks, guarantee, missing);
}

// Prints no more than six slots, however large count is.
QString CombinationText(const Combination& combination, int count) {
    QStringList parts;
    for (int j = 0; j < count && j < 6; ++j)
        parts.append(QString::number(combination.n[size_t(j)]));
    return parts.join(QLatin1Char(' '));
}

// Returns the number of rows written, or -1 with message set. The table is emptied and filled
// inside a single RunInOwnTransaction call.
int DevelopIntegral(TDM1& dm, const NumberFlags& numbers, int k, const QString& table,
                    QString& message, Progress* progress) {
    NullProgress none;
    // Without a progress object, the checkpoints go to a local NullProgress.
    Progress& report = progress ? *progress : none;
    int count = 0;
    bool badClass = false;
    bool cleared = false;
    const bool ok = dm.RunInOwnTransaction(WorkKind::Systems, [&] {
        if (!dm.ClearTable(table)) return false;
        // cleared tells the error messages apart: a failure before it is a clearing fault, and one
        // after it a writing fault.
        cleared = true;
        if (k < 2 || k > 6) {
            badClass = true;
            return true; // the emptied table is committed, as after any development
        }
        CombinationTableWriter writer(dm, table, k, true);
        QString error;
        bool written = writer.Prepare(error);
        const QList<int> chosen = Ascending(numbers);
        // Checkpoints happen only when the walker's first changed position is at most 1 (k 2..3)
        // or 2 (k 4..6), not on every combination.
        const int servicedPosition = k >= 4 ? 2 : 1;
        CombinationWalker walker(chosen, k);
        if (written && walker.IsValid()) {
            do {
                if (walker.FirstChanged() <= servicedPosition) report.Checkpoint();
                // Rows are numbered from 1 in walker order. count grows only after a successful
                // append, so it equals the rows written.
                written = writer.Append(count + 1, walker.Current(), error);
                if (written) ++count;
            } while (written && walker.Next());
        }
        // A failed Prepare or Append lands here. With a successful Prepare and an invalid walker,
        // the table stays empty and 0 is returned.
        if (!written) {
            dm.SetLastError(QStringLiteral("Errore DB durante lo sviluppo: ") + error);
            return false;
        }
        return true;
    });
    if (!ok) {
        message = (cleared ? QStringLiteral("DM1: SVILUPPO.INT Errore di sistema in scrittura: ")
                           : QStringLiteral("Errore di sistema in cancellazione: ")) +
                  dm.TakeLastError();
        return -1;
    }
    // A class outside 2..6 leaves the table emptied but still reports -1.
    if (badClass) {
        message = QStringLiteral("DM1 SVIL. INT: Combinazioni da: ") + QString::number(k) +
                  QStringLiteral(" non gestite !");
        return -1;
    }
    return count;
}

// Returns -1 when a table cannot be read and 0 at the first integral row that no reduced row
// covers. It returns 1 when every integral row shares at least guarantee numbers with some reduced
// row, and message explains each case.
int CheckReducedCoverage(TDM1& dm, const QString& integralTable, int k, int guarantee,
                         const QString& reducedTable, int len, QString& message, Progress* progress,
                         GuaranteeTable* table) {
    QList<CombinationRow> integral, reduced;
    QString error;
    if (!ReadCombinationTable(dm, integralTable, k, integral, error) ||
        !ReadCombinationTable(dm, reducedTable, len, reduced, error)) {
        message = error;
        return -1;
    }
    QList<NumberMask> reducedMasks;
    QList<Combination> reducedRows;
    for (const CombinationRow& row : reduced) {
        reducedMasks.append(MaskOf(row.numbers, len));
        reducedRows.append(row.numbers);
    }
    if (table) {
        // Rebuilds the played numbers from the integral rows, skipping values outside 1..90.
        NumberFlags played{};
        for (const CombinationRow& row : integral)
            for (int j = 0; j < k; ++j)
                if (row.numbers.n[j] >= 1 && row.numbers.n[j] <= 90)
                    played[row.numbers.n[j]] = true;
        *table = ComputeGuaranteeTable(Ascending(played), reducedRows, guarantee, k);
    }
    const QString r = QString::number(reduced.size());
    for (qsizetype i = 0; i < integral.size(); ++i) {
        // Reports progress every 1024 rows: at rows 0, 1024, 2048 and so on.
        if (progress && i % 1024 == 0) progress->Checkpoint();
        const NumberMask drawn = MaskOf(integral[i].numbers, k);
        bool covered = false;
        for (const NumberMask& m : reducedMasks)
            if (m.Common(drawn) >= guarantee) {
                covered = true;
                break;
            }
        if (!covered) {
            message = QStringLiteral("** ERRORE CHECK-RIDOTTO: Combinazione integrale: ");
            for (int j = 0; j < k; ++j)
                message += QString::number(integral[i].numbers.n[j]) + QLatin1Char(' ');
            message += QStringLiteral(": non coperta da nessuna delle ") + r +
                       QStringLiteral(" combinazioni nel ridotto a garanzia: ") +
                       QString::number(guarantee) + QLatin1Char(' ');
            return 0;
        }
    }
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    message = QStringLiteral("============= VERIFICA POSITIVA ================================") +
              twoBreaks + QStringLiteral("OK,  tutte  le ") + QString::number(integral.size()) +
              QStringLiteral(" combinazioni dell'integrale ") + twoBreaks +
              QStringLiteral("sono coperte a garanzia ") + QString::number(guarantee) +
              QStringLiteral(" da almeno una delle ") + twoBreaks + QLatin1Char(' ') + r +
              QStringLiteral(" combinazioni del sistema ridotto.");
    return 1;
}

// count receives DevelopIntegral's result, -1 included. The check runs only after a successful
// development and gives -1, 0 or 1 as CheckReducedCoverage does.
int DevelopAndCheckReduced(TDM1& dm, const NumberFlags& numbers, int k,
                           const QString& integralTable, int& count, int len,
                           const QString& reducedTable, int guarantee, QString& message,
                           Progress* progress, GuaranteeTable* table) {
    count = DevelopIntegral(dm, numbers, k, integralTable, message, progress);
    if (count < 0) return -1;
    return CheckReducedCoverage(dm, integralTable, k, guarantee, reducedTable, len, message,
                                progress, table);
}
