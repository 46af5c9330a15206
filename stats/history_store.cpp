/*
 * Writes a history replay into a game's statistics table. StoreHistory deletes the wheel's rows,
 * drives a HistoryReplay whose recorder inserts each outing through one HistoryRowWriter, and then
 * adds the three summary rows. BuildHistory wraps that in a transaction of its own when asked. The
 * writer prepares its parameterized insert on the first row, only once the connection has a
 * transaction, and reuses it for later rows; on a failure it writes the values into InsertTemplate
 * to build the error text.
 */
#include "stats/history_store.h"

#include "common/progress.h"
#include "storage/connection.h"
#include "storage/sql_text.h"

#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Separates the database's message from the written-out statement in the error text.
const QString CrLf = QStringLiteral("\r\n");

// The statement as users and logs read it, values written out; executed as a prepared insert.
const QString InsertTemplate = QStringLiteral(
    " insert into :TABNAME   (    RUOTA    ,NUM    ,RIGA    ,DESCRI    ,RIGASUM    ,ATTRIT    "
    ",VALRIT    ,VALFREQ    ,VALRAPP    ,VAL2RIT    ,VAL3RIT    ,VALUSCITE    ,DATAESTRA   )   "
    "values   (    ':RUOTA'   ,:NUM   ,:RIGA   ,':DESCRI'   ,:RIGASUM   ,:ATTRIT   ,:VALRIT   "
    ",:VALFREQ   ,:VALRAPP   ,:VAL2RIT   ,:VAL3RIT   ,:VALUSCITE  ,':DATAESTRA'   );");

} // namespace

HistoryRowWriter::HistoryRowWriter(DatabaseConnection& dm, const QString& table)
    : m_dm(dm)
    , m_table(table)
    , m_insert(dm.NewQuery()) {}

bool HistoryRowWriter::InsertHistoryRow(const QString& wheel, int num, int riga,
                                        const QString& descri, int rigaSum, double attrit,
                                        double delay, double frequency, double ratio,
                                        double twoDelays, double threeDelays, int outings,
                                        const QDate& date) {
    // Only RUOTA is trimmed; DESCRI is bound as passed, so outing rows that get job.wheel for both
    // keep any spaces in DESCRI.
    const QString trimmedWheel = wheel.trimmed();
    // m_prepared turns true only when prepare succeeds, so after a failed prepare each later row
    // tries EnsureTransaction and prepare again.
    if (!m_prepared) {
        // The insert joins the shared transaction; without one (a closed database) it fails here
        // rather than run outside it.
        if (!m_dm.EnsureTransaction()) {
            m_errorText = QStringLiteral("Inserimento in tabella: ") + m_table + QLatin1Char(':') +
                          QStringLiteral("Database non aperto.");
            return false;
        }
        m_prepared = m_insert.prepare(
            QStringLiteral("insert into ") + m_table +
            QStringLiteral(" (RUOTA, NUM, RIGA, DESCRI, RIGASUM, ATTRIT, VALRIT, VALFREQ, "
                           "VALRAPP, VAL2RIT, VAL3RIT, VALUSCITE, DATAESTRA) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    }
    // A failed prepare and a failed exec both fall through to the error text below, and the method
    // returns false.
    if (m_prepared) {
        m_insert.bindValue(0, trimmedWheel);
        m_insert.bindValue(1, num);
        m_insert.bindValue(2, riga);
        m_insert.bindValue(3, descri);
        m_insert.bindValue(4, rigaSum);
        m_insert.bindValue(5, attrit);
        m_insert.bindValue(6, delay);
        m_insert.bindValue(7, frequency);
        m_insert.bindValue(8, ratio);
        m_insert.bindValue(9, twoDelays);
        m_insert.bindValue(10, threeDelays);
        m_insert.bindValue(11, outings);
        m_insert.bindValue(12, date);
        if (m_insert.exec()) return true;
    }

    // The written-out statement exists only for ErrorText(); it is never executed.
    QString sql = InsertTemplate;
    ReplaceFirst(sql, QStringLiteral(":TABNAME"), m_table);
    ReplaceFirst(sql, QStringLiteral(":RUOTA"), trimmedWheel);
    ReplaceFirst(sql, QStringLiteral(":NUM"), QString::number(num));
    ReplaceFirst(sql, QStringLiteral(":RIGASUM"), QString::number(rigaSum));
    ReplaceFirst(sql, QStringLiteral(":RIGA"), QString::number(riga));
    ReplaceFirst(sql, QStringLiteral(":DESCRI"), descri);
    ReplaceFirst(sql, QStringLiteral(":ATTRIT"), FloatToSqlText(attrit));
    ReplaceFirst(sql, QStringLiteral(":VALRIT"), FloatToSqlText(delay));
    ReplaceFirst(sql, QStringLiteral(":VALFREQ"), FloatToSqlText(frequency));
    ReplaceFirst(sql, QStringLiteral(":VALRAPP"), FloatToSqlText(ratio));
    ReplaceFirst(sql, QStringLiteral(":VAL2RIT"), FloatToSqlText(twoDelays));
    ReplaceFirst(sql, QStringLiteral(":VAL3RIT"), FloatToSqlText(threeDelays));
    ReplaceFirst(sql, QStringLiteral(":VALUSCITE"), QString::number(outings));
    ReplaceFirst(sql, QStringLiteral(":DATAESTRA"), DateToSqlText(date));
    m_errorText = QStringLiteral("Inserimento in tabella: ") + m_table + QLatin1Char(':') +
                  DatabaseConnection::MessageOf(m_insert) + CrLf + sql;
    return false;
}

bool StoreHistory(DatabaseConnection& dm, const HistoryJob& job, const HistoryDraws& draws,
                  Progress& progress, QString& errorText, int& rows) {
    rows = 0;
    QString deleteError;
    // The wheel's old rows go first, inside the current transaction, so a rollback brings them
    // back along with discarding the new replay.
    if (!dm.ExecSql(QStringLiteral("RESET STORICO: ") + job.wheel,
                    QStringLiteral("delete from ") + job.table + QStringLiteral(" where RUOTA = ") +
                        QuotedSqlText(job.wheel) + QLatin1Char(' '),
                    deleteError)) {
        errorText = deleteError;
        return false;
    }

    HistoryRowWriter writer(dm, job.table);
    // With the default firstRecorded of 11, record sees outings from a number's 11th on, while
    // riga still counts every outing of the wheel.
    HistoryReplay replay(job.numbersPerDraw);
    // The values of the outings after the first 90 of the wheel, for the summary rows.
    std::vector<std::pair<int, std::array<double, 5>>> summed;
    // Returning false makes AddDraw stop at this outing, and the loop below then takes the
    // writer's message. Only outings with riga above 90 feed the summary.
    const auto record = [&](const HistoryOuting& o) {
        if (!writer.InsertHistoryRow(job.wheel, o.number, o.riga, job.wheel, 0, 0.0, o.delay,
                                     o.frequency, o.ratio, o.twoDelays, o.threeDelays, o.outings,
                                     o.date))
            return false;
        ++rows;
        if (job.summary && o.riga > 90)
            summed.push_back({o.riga, {o.delay, o.frequency, o.ratio, o.twoDelays, o.threeDelays}});
        return true;
    };
    int index = 0;
    for (const HistoryDraw& draw : draws) {
        if (!replay.AddDraw(draw, record)) {
            errorText = writer.ErrorText();
            return false;
        }
        // Progress moves on every 100th draw: with 250 draws it is set to 100 and then 200, and
        // the last 50 draws leave it at 200.
        if (++index % 100 == 0) {
            progress.SetPosition(index);
            progress.Checkpoint();
        }
    }
    if (!job.summary) return true;

    // Maxima, minima and averages of each value above 0 over the outings after the first 90 of
    // the wheel; the stored minima and maxima are whole numbers. They are computed here, adding
    // in the order of the outings, so that every replay of the same draws stores the same
    // averages to the last digit (a database's avg() adds in the order the rows lie on disk).
    std::stable_sort(summed.begin(), summed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::array<double, 5> maxima{}, minima{}, averages{};
    // Per column, values at or below 0 are skipped, and the first counted value seeds both
    // extremes. For example, values 3.5, 0 and 7.2 give count 2, a minimum of 3 and a maximum of 7
    // after truncation, and an average of 10.7 / 2 = 5.35.
    for (size_t c = 0; c < 5; ++c) {
        double sum = 0, min = 0, max = 0;
        int count = 0;
        for (const auto& [riga, values] : summed) {
            const double v = values[c];
            if (v <= 0) continue;
            min = count == 0 ? v : std::min(min, v);
            max = count == 0 ? v : std::max(max, v);
            sum += v;
            ++count;
        }
        maxima[c] = std::trunc(max);
        minima[c] = std::trunc(min);
        // A column with no positive value stores 0 for all three.
        averages[c] = count > 0 ? sum / double(count) : 0;
    }
    bool ok = true;
    // Each summary row uses its key (-3, -2 or -1) as both NUM and RIGA, with RIGASUM 1, zero
    // outings and the cut-off date. A failure does not stop the next row; errorText keeps the text
    // of the last failure.
    const auto summaryRow = [&](int key, const QString& label, const std::array<double, 5>& v) {
        if (writer.InsertHistoryRow(job.wheel, key, key, label, 1, 0.0, v[0], v[1], v[2], v[3],
                                    v[4], 0, job.cutOff))
            return;
        errorText = writer.ErrorText();
        ok = false;
    };
    summaryRow(-3, QStringLiteral("MASSIMI"), maxima);
    summaryRow(-2, QStringLiteral("MINIMI"), minima);
    summaryRow(-1, QStringLiteral("MEDIE"), averages);
    return ok;
}

bool BuildHistory(DatabaseConnection& dm, const HistoryJob& job, const HistoryDraws& draws,
                  bool manageTransaction, Progress& progress, QString& errorText, int& rows) {
    rows = 0;
    progress.SetRange(0, int(draws.size()));
    progress.SetPosition(0);
    if (!manageTransaction) return StoreHistory(dm, job, draws, progress, errorText, rows);
    // Six numbers a draw selects the SuperEnalotto kind. The failed store's text is handed to the
    // connection so that TakeLastError can return it to the caller after the transaction ends.
    if (dm.RunInOwnTransaction(job.numbersPerDraw == 6 ? WorkKind::Senal : WorkKind::Lotto, [&] {
            if (StoreHistory(dm, job, draws, progress, errorText, rows)) return true;
            dm.SetLastError(errorText);
            return false;
        }))
        return true;
    errorText = dm.TakeLastError();
    return false;
}
