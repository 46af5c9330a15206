/*
 * Writes a system, meaning every K-number combination of the chosen numbers or only those passing
 * a condition set, either into a database table or into a text file, and builds the Italian
 * messages that go with it. DevelopSystem and SaveSystemText both use Walk, which hands each
 * combination from ConditionedWalk to a callback. That callback stores the combination and
 * advances the bar through StepProgress. DevelopSystem clears and refills the table inside one
 * transaction. SaveSystemText packs lines into a 1 MiB buffer and commits its QSaveFile only after
 * a complete walk with no failed write. Each job ends in a SystemJobResult whose Message is the
 * text shown to the user.
 */
#include "systems/system_development.h"

#include "common/helpers.h"
#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/combinations.h"
#include "systems/conditioned_walk.h"
#include "systems/conditions.h"

#include <QSaveFile>

#include <cerrno>

// FSISOUT is used for the Integral table and FSISCOND for any other value.
QString SystemTableName(SystemTable table) {
    return table == SystemTable::Integral ? QStringLiteral("FSISOUT") : QStringLiteral("FSISCOND");
}

// Returns ascending order because the flags are scanned from 1 to 90; flag 0 is never read.
QList<int> SortedNumbers(const NumberFlags& chosen) {
    QList<int> numbers;
    for (int n = 1; n <= 90; ++n)
        if (chosen[n]) numbers.append(n);
    return numbers;
}

// Every number gets a leading space, so {3, 17} gives " 3 17" and no numbers gives an empty text.
QString ChosenNumbersText(const NumberFlags& chosen) {
    QString text;
    for (int n : SortedNumbers(chosen))
        text += QLatin1Char(' ') + QString::number(n);
    return text;
}

// Numbers outside 1..90 are skipped, and duplicates set the same flag.
NumberFlags FlagsOf(const QList<int>& numbers) {
    NumberFlags flags{};
    for (int n : numbers)
        if (n >= 1 && n <= 90) flags[n] = true;
    return flags;
}

// Picks the largest power of ten whose tenfold still fits in a fifth of the total, and never less
// than 1. For example, 1000 gives 100, which is ten updates, while 5000 gives 1000.
int ProgressStep(qint64 total) {
    qint64 step = 1;
    while (step * 10 <= total / 5)
        step *= 10;
    return int(step);
}

// Assumes 3 bytes per number plus 3 per line, truncated. For example, 1,000,000 rows of 6 take
// 21,000,000 bytes, which gives 20507.
qint64 SystemFileKBytes(qint64 count, int k) {
    return count * qint64(3 * k + 3) / 1024;
}

// QQQ is replaced by SystemRowLimit.
QString IntegralTooManyWarning() {
    return QStringLiteral("ATTENZIONE. \r\nIl sistema supera il limite massimo di QQQ \r\n"
                          "combinazioni per poter essere \r\ngestito in stampa, esportazione, "
                          "\r\ntentativi di riduzione e verifiche.")
        .replace(QStringLiteral("QQQ"), QString::number(SystemRowLimit));
}

namespace {

// QSQS is a placeholder that WithSize fills with the estimated file size.
const QString SaveAdvice = QStringLiteral(
    "2) Salvare il sistema su disco (in un file TXT) \r\n\r\n   con il pulsante "
    "sottostante.\r\n\r\n"
    "   Questo assicurandosi che ci sia spazio in \r\n\r\n   abbondanza per accogliere il file "
    "che supera\r\n\r\n   la dimensione di QSQS  Kbytes.\r\n    ");

// The text is taken by value, so replace edits the caller's copy only.
QString WithSize(QString text, qint64 count, int k) {
    return text.replace(QStringLiteral("QSQS"), QString::number(SystemFileKBytes(count, k)));
}

} // namespace

QString IntegralTooManyAdvice(qint64 count, int k) {
    return WithSize(QStringLiteral("COSA È POSSIBILE FARE ?\r\n\r\n1) Ridurre la quantità di "
                                   "numeri in gioco \r\n\r\n    e ricalcolare le combinazioni."
                                   "\r\n\r\n\r\n") +
                        SaveAdvice,
                    count, k);
}

QString ConditionedTooManyWarning() {
    return QStringLiteral("ATTENZIONE. \r\nIl sistema supera il limite massimo di QQQ \r\n"
                          "combinazioni per poter essere \r\ngestito in stampa o esportazione o "
                          "verifiche.")
        .replace(QStringLiteral("QQQ"), QString::number(SystemRowLimit));
}

QString ConditionedTooManyAdvice(qint64 count, int k) {
    return WithSize(QStringLiteral("COSA È POSSIBILE FARE ?\r\n\r\n 1) Tornare al sistema "
                                   "integrale e ridurre i numeri.\r\n\r\n\r\n 2) Modificare i "
                                   "filtri e ricalcolare le combinazioni.\r\n\r\n\r\n") +
                        SaveAdvice,
                    count, k);
}

const QString NoCombinationLeftText =
    QStringLiteral("I filtri applicati, si sovrappongono ed eliminano TUTTE le combinazioni."
                   "\r\n\r\nProvare ad eliminare qualche filtro o a renderlo meno \"STRETTO\".");

// Produces the same "row,n1,…,nk" CR LF layout that SaveSystemText builds by hand. For example,
// row 5 of {1,2,3} gives "5,1,2,3\r\n".
QByteArray SystemTextLine(qint64 riga, const Combination& combination, int k) {
    QByteArray line = QByteArray::number(riga);
    for (int i = 0; i < k; ++i)
        line += ',' + QByteArray::number(combination.n[i]);
    return line + "\r\n";
}

// Failure texts append the stored `error`, and Done gives an empty text. The final return covers
// values outside the enum.
QString SystemJobResult::Message() const {
    switch (outcome) {
    case Done:
        return QString();
    case ClearFailed:
        return QStringLiteral("Errore di sistema in cancellazione:") + error;
    case AppendFailed:
    case CommitFailed:
        return QStringLiteral("Errore DB durante lo sviluppo:") + error;
    case WriteFailed:
        return QStringLiteral("Errore durante la scrittura delle combinazioni:\r\n") + error +
               QStringLiteral("\r\n\r\nIl file non è stato salvato.");
    case Stopped:
        return QStringLiteral("Operazione interrotta: nulla è stato salvato.");
    }
    return QString();
}

int EventDepth(int k) {
    return k <= 3 ? 1 : 2;
}

namespace {

// One walk over the system: `take(const Combination&)` receives every combination (every
// passing one when `conditions` is given) and returns false to end the walk. False only when
// the user stopped.
bool Walk(const QList<int>& numbers, int k, const TConditionSet* conditions, Progress& progress,
          const std::function<bool(const Combination&)>& take) {
    // When no conditions are given, an empty condition set is passed so that every combination is
    // yielded.
    const TConditionSet none{};
    ConditionedWalk walk(numbers, k, conditions ? *conditions : none, EventDepth(k));
    return walk.ForEach(progress, take);
}

// Moves the progress bar at the multiples of the step.
class StepProgress {
public:
    // The total is narrowed to int for the bar's range, so it must fit in an int.
    StepProgress(Progress& progress, qint64 total)
        : m_progress(progress)
        , m_total(int(total))
        , m_step(ProgressStep(total)) {
        m_progress.SetRange(0, m_total);
        m_progress.SetPosition(0);
    }
    // The bar moves only on multiples of the step, which keeps calls to the interface few.
    void Written(qint64 count) {
        if (count % m_step == 0) m_progress.SetPosition(int(count));
    }
    void Finish() { m_progress.SetPosition(m_total); }

private:
    Progress& m_progress;
    int m_total;
    int m_step;
};

} // namespace

SystemJobResult DevelopSystem(SystemTable table, const QList<int>& numbers, int k,
                              const TConditionSet* conditions, qint64 expected,
                              Progress& progress) {
    SystemJobResult result;
    TDM1& dm = DM1();
    const QString name = SystemTableName(table);
    qint64 written = 0;
    // Every step runs inside one transaction, and any outcome other than Done makes the lambda
    // return false.
    const bool committed = dm.RunInOwnTransaction(WorkKind::Systems, [&] {
        // The table is emptied first, so it holds only the rows of this run.
        if (!dm.ClearTable(name)) {
            result.outcome = SystemJobResult::ClearFailed;
            return false;
        }
        StepProgress bar(progress, expected);
        CombinationTableWriter writer(dm, name, k, true);
        QString error;
        if (!writer.Prepare(error)) {
            result.outcome = SystemJobResult::AppendFailed;
            dm.SetLastError(error);
            return false;
        }
        const bool completed =
            Walk(numbers, k, conditions, progress, [&](const Combination& combination) {
                // Rows are numbered from 1 in the order of the walk, using the count before it is
                // incremented.
                if (!writer.Append(int(written + 1), combination, error)) {
                    dm.SetLastError(error);
                    result.outcome = SystemJobResult::AppendFailed;
                    return false;
                }
                bar.Written(++written);
                return true;
            });
        // A walk that ended early is recorded as Stopped, and this overrides any outcome set
        // earlier.
        if (!completed) result.outcome = SystemJobResult::Stopped;
        if (result.outcome != SystemJobResult::Done) return false;
        bar.Finish();
        return true;
    });
    // A transaction that did not commit with no failure recorded becomes CommitFailed. In every
    // failure case the text comes from the database's last error.
    if (!committed) {
        if (result.outcome == SystemJobResult::Done) result.outcome = SystemJobResult::CommitFailed;
        result.error = dm.PeekLastError();
        return result;
    }
    // The count is reported only when the rows were committed.
    result.count = written;
    return result;
}

qint64 CountPassing(const QList<int>& numbers, int k, const TConditionSet& conditions,
                    Progress& progress) {
    return ConditionedWalk(numbers, k, conditions, EventDepth(k)).Count(progress);
}

SystemJobResult SaveSystemText(const QString& path, const QList<int>& numbers, int k,
                               const TConditionSet* conditions, qint64 expected,
                               Progress& progress) {
    SystemJobResult result;
    // QSaveFile writes to a temporary file and replaces `path` only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.outcome = SystemJobResult::WriteFailed;
        result.error = FileWriteErrorText(file.errorString());
        return result;
    }
    StepProgress bar(progress, expected);
    // Lines are formatted into one buffer and written in large blocks.
    constexpr int BufferSize = 1 << 20;
    QByteArray buffer(BufferSize, Qt::Uninitialized);
    char* const begin = buffer.data();
    char* out = begin;
    qint64 written = 0;
    bool writeFailed = false;
    int writeError = 0; // the system's code of a failed write: Qt may not keep its reason
    // errno is cleared so that any code read after a short write belongs to that write. Once
    // writeFailed is set it stays set, so every later flush returns false.
    auto flush = [&] {
        errno = 0;
        if (out != begin && file.write(begin, out - begin) != out - begin) {
            writeFailed = true;
            writeError = errno;
        }
        out = begin;
        return !writeFailed;
    };
    // Digits are gathered from the lowest first and then copied in reverse. For example, 405 is
    // stored as "504" and written as "405"; the do-while makes 0 print as "0".
    auto put = [&out](qint64 value) {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0)
            *out++ = digits[--count];
    };
    const bool completed =
        Walk(numbers, k, conditions, progress, [&](const Combination& combination) {
            // The buffer is flushed once fewer than 64 bytes remain. For k = 6 with numbers of at
            // most two digits, a 19-digit row number, six ",nn" and CR LF need at most 39 bytes.
            if (out - begin > BufferSize - 64 && !flush()) return false;
            put(++written);
            for (int i = 0; i < k; ++i) {
                *out++ = ',';
                put(combination.n[i]);
            }
            *out++ = '\r';
            *out++ = '\n';
            bar.Written(written);
            return true;
        });
    // Buffered bytes are written only when the walk finished and no earlier write failed.
    // Otherwise they are dropped together with the file.
    if (completed && !writeFailed) flush();
    // errno is cleared so that a failing commit leaves its own code.
    errno = 0;
    if (writeFailed || !completed || !file.commit()) {
        // A failed write already holds its code, so errno is read only for a stop or a failed
        // commit.
        if (!writeFailed) writeError = errno;
        // The reason of the failed write, before cancelling replaces it.
        result.error = FileWriteErrorText(file.errorString(), writeError);
        // Cancelling discards the temporary file, so any existing file at `path` is left as it
        // was.
        file.cancelWriting();
        // A stopped walk is reported as Stopped even if a write also failed.
        result.outcome = completed ? SystemJobResult::WriteFailed : SystemJobResult::Stopped;
        return result;
    }
    bar.Finish();
    result.count = written;
    return result;
}
