/*
 * Reduces the integral system stored in FSISOUT to a smaller set of its combinations and stores
 * that set in FSISREDU. ReduceCombinations keeps the first undecided combination and drops every
 * later one that shares at least `guarantee` numbers with it. So each dropped combination shares
 * that many numbers with some kept one. OptimiseCombinations asks BuildSystem for a system over
 * the same numbers and falls back to the greedy result unless the built one is smaller.
 * ReduceSystem does the reading, the MARK updates and the writing inside one transaction of the
 * data module, and it turns any failure into a message. ReductionReport builds the text shown
 * after a successful reduction.
 */
#include "systems/system_reduction.h"

#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/system_builder.h"

#include <QHash>

#include <QSqlQuery>

#include <QVariant>
#include <algorithm>

// This is the contact quoted near the end of the reduction report.
const QString SupportEmail = QStringLiteral("assistenza@sortavo.it");

namespace {

// The function counts equal pairs among the first k numbers, which is the number of shared numbers
// when each combination holds distinct numbers. For example, {1,2,3} and {2,3,4} with k = 3 give
// 2.
int CommonNumbers(const Combination& a, const Combination& b, int k) {
    int common = 0;
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j)
            common += a.n[i] == b.n[j] ? 1 : 0;
    return common;
}

} // namespace

bool ReduceCombinations(const QList<Combination>& rows, int k, int guarantee, QList<int>& kept,
                        Progress* progress) {
    // Because `kept` is emptied first, after a stop it holds only the combinations kept up to that
    // point.
    kept.clear();
    QList<qsizetype> undecided; // indexes still undecided, ascending
    undecided.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        undecided.append(i);
    // Each pass keeps the head and carries over only the rows sharing fewer than `guarantee`
    // numbers with it, so `kept` grows in ascending order. For k = 3 and guarantee 2 with rows
    // {1,2,3}, {1,2,4}, {3,4,5}: row 0 is kept, row 1 is dropped because it shares 2, and row 2
    // shares 1 and is kept, giving kept = {0, 2}.
    while (!undecided.isEmpty()) {
        const qsizetype head = undecided.constFirst();
        kept.append(int(head));
        QList<qsizetype> rest;
        for (qsizetype j = 1; j < undecided.size(); ++j)
            if (CommonNumbers(rows[head], rows[undecided[j]], k) < guarantee)
                rest.append(undecided[j]);
        undecided.swap(rest);
        // The stop is checked once per kept combination. A stop returns false and leaves the
        // partial `kept` in place.
        if (progress) {
            progress->ProcessEvents();
            if (progress->StopRequested()) return false;
        }
    }
    return true;
}

bool OptimiseCombinations(const QList<Combination>& rows, int k, int guarantee, double seconds,
                          QList<int>& kept, QString& error, Progress* progress) {
    // A combination as one key: six numbers of 7 bits.
    const auto key = [k](const Combination& c) {
        // Each number takes 7 bits, so the numbers must be below 128, and k = 6 uses 42 bits. For
        // example, k = 2 with 3 and 17 gives 3 << 7 | 17 = 401.
        qint64 value = 0;
        for (int j = 0; j < k; ++j)
            value = value << 7 | qint64(c.n[size_t(j)]);
        return value;
    };
    // Duplicate combinations collapse onto one key, and the size check below catches that.
    QHash<qint64, int> index;
    QList<int> numbers;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        index.insert(key(rows[i]), int(i));
        for (int j = 0; j < k; ++j)
            if (!numbers.contains(rows[i].n[size_t(j)])) numbers.append(rows[i].n[size_t(j)]);
    }
    // The rows must have no duplicates and must number exactly C(n, k). For example, 10 numbers of
    // class 3 need 120 distinct rows.
    if (index.size() != rows.size() || rows.size() != cover::Binomial(int(numbers.size()), k)) {
        error = QStringLiteral("La riduzione ottimizzata vale solo per un sistema integrale "
                               "completo.");
        return false;
    }
    BuildRequest request;
    request.numbers = numbers;
    request.k = k;
    request.p = k;
    request.t = guarantee;
    request.seconds = seconds;
    request.idleSeconds = 5;
    const BuildResult built = BuildSystem(request, progress);
    if (!built.ok) {
        error = built.error;
        return false;
    }
    QList<int> greedy;
    // This greedy reduction runs without progress, so it always completes and serves as the
    // fallback.
    if (!ReduceCombinations(rows, k, guarantee, greedy)) return false;
    kept.clear();
    for (const Combination& row : built.rows)
        kept.append(index.value(key(row), -1));
    // Greedy is chosen whenever a built row is missing or greedy is not larger, so ties go to
    // greedy. For example, greedy 14 against built 15 keeps greedy.
    if (kept.contains(-1) || greedy.size() <= kept.size()) kept = greedy;
    // Sorting the indexes makes FSISREDU follow the row order of FSISOUT, just as the greedy
    // result does.
    std::sort(kept.begin(), kept.end());
    return true;
}

int ReduceSystem(TDM1& dm, int k, int guarantee, int& integralCount, QString& message,
                 Progress* progress, ReductionRule rule, double seconds) {
    const QString table = QStringLiteral("FSISOUT");
    integralCount = 0;
    message.clear();
    int reduced = -1;
    enum class Failure { None, Clear, Empty, Mark, Closing, Stop, Read } failure = Failure::None;
    QString detail;
    // Each failing step records its kind in `failure` and the cause in `detail`, then returns
    // false. The switch below turns that into the user's message.
    const bool ok = dm.RunInOwnTransaction(WorkKind::Systems, [&] {
        if (!dm.ClearTable(QStringLiteral("FSISREDU"))) {
            failure = Failure::Clear;
            detail = dm.PeekLastError();
            return false;
        }
        QList<CombinationRow> rows;
        if (!ReadCombinationTable(dm, table, k, rows, detail)) {
            failure = Failure::Read;
            return false;
        }
        // The integral count is passed back to the caller even when a later step fails.
        integralCount = int(rows.size());
        if (rows.isEmpty()) {
            failure = Failure::Empty;
            return false;
        }
        QList<Combination> combinations;
        combinations.reserve(rows.size());
        for (const CombinationRow& row : rows)
            combinations.append(row.numbers);
        QList<int> kept;
        if (rule == ReductionRule::Optimised) {
            if (!OptimiseCombinations(combinations, k, guarantee, seconds, kept, detail,
                                      progress)) {
                // Errors of the optimised search are reported with the internal-error text.
                failure = Failure::Read;
                return false;
            }
            // With `progress` cleared, the writing loop below never checks for a stop.
            progress = nullptr; // a stop ended the search and kept its best system
        } else if (!ReduceCombinations(combinations, k, guarantee, kept, progress)) {
            failure = Failure::Stop;
            return false;
        }
        // Every row ends with MARK 2 (kept) or 1 (dropped). The marks are written per run of
        // consecutive rows with the same mark, and a row already holding its mark is left
        // alone: each row is written at most once, not reset and marked again.
        QList<int> marks(rows.size(), 1);
        for (int index : kept)
            marks[index] = 2;
        QSqlQuery mark = dm.NewQuery();
        // Rows whose MARK already holds the value are skipped. Because "is distinct from" compares
        // NULL as a value, a NULL mark is still updated.
        if (!mark.prepare(
                QStringLiteral("update ") + table + QStringLiteral(" set mark = ? where ") +
                dm.OwnRows(table) +
                QStringLiteral(" and riga between ? and ? and mark is distinct from ?"))) {
            failure = Failure::Mark;
            detail = TDM1::MessageOf(mark);
            return false;
        }
        // Consecutive equal marks become one range update. For example, marks 2,1,1,2,2 need three
        // updates. A range is correct only when `rows` comes in ascending RIGA order with no other
        // rows in between.
        for (qsizetype first = 0; first < rows.size();) {
            qsizetype last = first;
            while (last + 1 < rows.size() && marks[last + 1] == marks[first])
                ++last;
            mark.bindValue(0, marks[first]);
            mark.bindValue(1, rows[first].riga);
            mark.bindValue(2, rows[last].riga);
            mark.bindValue(3, marks[first]);
            if (!mark.exec()) {
                failure = Failure::Mark;
                detail = TDM1::MessageOf(mark);
                return false;
            }
            first = last + 1;
        }
        CombinationTableWriter writer(dm, QStringLiteral("FSISREDU"), k, false);
        if (!writer.Prepare(detail)) {
            failure = Failure::Closing;
            return false;
        }
        int riga = 0;
        // Kept rows are numbered 1, 2, 3 and so on in the order of `kept`.
        for (int index : kept) {
            if (!writer.Append(++riga, rows[index].numbers, detail)) {
                failure = Failure::Closing;
                return false;
            }
            // The stop is checked only for the greedy rule, since the optimised rule cleared
            // `progress`.
            if (progress && progress->StopRequested()) {
                failure = Failure::Stop;
                return false;
            }
        }
        reduced = riga;
        return true;
    });
    // On success the result is the number of rows written to FSISREDU. Any failure returns -1 and
    // fills `message`.
    if (ok) return reduced;
    switch (failure) {
    case Failure::Clear:
        message = QStringLiteral("Errore di sistema in cancellazione:") + detail;
        break;
    case Failure::Empty:
        message = QStringLiteral("Errore interno. Sistema integrale senza righe disponibili.");
        break;
    case Failure::Read:
        message = QStringLiteral("Errore interno:") + detail;
        break;
    case Failure::Mark:
        message = QStringLiteral("Errore:") + detail;
        break;
    case Failure::Closing:
        message = QStringLiteral("Errore in chiusura riduzione:") + detail;
        break;
    // After a stop, `message` stays empty, which is how a stop differs from an error.
    case Failure::Stop:
        break;
    case Failure::None: // the commit failed
        message = QStringLiteral("Errore:") + dm.TakeLastError();
        break;
    }
    return -1;
}

// Builds the report with blank lines made of CR LF pairs. Only class 6 gets the extra paragraph
// about playing the combinations as they are.
QString ReductionReport(int integralCount, int reducedCount, int k, int guarantee) {
    const QString b = QStringLiteral("\r\n\r\n");
    QString text =
        QStringLiteral("================= RIDUZIONE COMPLETATA =============\r\n\r\nDa ") +
        QString::number(integralCount) + QStringLiteral(" a ") + QString::number(reducedCount) +
        QStringLiteral(" combinazioni.") + b;
    if (k == 6)
        text += QStringLiteral("Per un gioco come il SuperEnalotto, basta giocare le "
                               "combinazioni indicate.") +
                b + QStringLiteral("In caso contrario..") + b;
    text += QStringLiteral("------------------- ATTENZIONE --------------------!") + b +
            QStringLiteral("Se si vuole usare il sistema in giochi come il lotto") + b +
            QStringLiteral("Italiano (ad esempio), poche combinazioni non danno ") + b +
            QStringLiteral("la certezza della vincita.") + b + QStringLiteral("-") + b;
    // The guarantee and the reduced count are written into the advice about counting the
    // combinations put in play.
    text += QStringLiteral("Vanno calcolate quante combinazioni da ") + QString::number(guarantee) +
            QStringLiteral(" numeri") + b + QStringLiteral("si mettono in gioco con le ") +
            QString::number(reducedCount) + QStringLiteral(" combinazioni del sistema.") + b +
            QStringLiteral("E da questi parametri valutare la eventuale vincita.") + b;
    text += QStringLiteral("Se non siete sicuri riguardo questo argomento, informatevi") + b +
            QStringLiteral("presso la Vs. ricevitoria, o scriveteci per informazioni: ") + b +
            QStringLiteral("a ") + SupportEmail + QStringLiteral(" . ") +
            QStringLiteral("In  casi  particolari,  potrete prenotare una consulenza ") + b +
            QStringLiteral("telefonica o via skype, le cui modalità e costi") + b +
            QStringLiteral("Vi verranno comunicate via mail.");
    return text;
}
