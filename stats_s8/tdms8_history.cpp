/*
 * Replays the SuperEnalotto contests dated on or after a start date into the history table through
 * the shared BuildHistory routine, after checking the wheel code. Every failure goes through Fail,
 * so the module's error text holds it, and HistoryRows reports the written rows only after a
 * successful run.
 */
#include "stats_s8/tdms8.h"

#include "stats/history_store.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <algorithm>

bool TDMS8::BuildSenalHistory(bool summary, const QString& wheel, const QDate& start,
                              bool manageTransaction, Progress& progress) {
    // Reset first, so that any failed run reports zero rows.
    m_historyRows = 0;
    if (wheel.trimmed() != SenalHistoryWheel)
        return Fail(QStringLiteral("Ruota sconosciuta: ") + wheel.trimmed());
    const int loaded = LoadSenalDrawsFrom(start);
    if (loaded < 0) return false;
    // An empty range is a failure with its own message, not an empty history.
    if (loaded == 0)
        return Fail(QStringLiteral("Nessun concorso del SuperEnalotto dal ") +
                    DateToSqlText(start) + QLatin1Char('.'));

    // The six drawn numbers; the Jolly and the SuperStar take no part.
    HistoryDraws draws(m_draws.size());
    for (size_t i = 0; i < m_draws.size(); ++i) {
        draws[i].date = m_draws[i].date;
        std::copy_n(m_draws[i].numbers.begin(), SenalDrawnCount, draws[i].numbers.begin());
    }
    const HistoryJob job{SenalHistoryTable, SenalHistoryWheel, SenalDrawnCount,
                         m_dm.SenalCutOffDate, summary};
    QString errorText;
    int rows = 0;
    if (!BuildHistory(m_dm, job, draws, manageTransaction, progress, errorText, rows))
        return Fail(errorText);
    m_historyRows = rows;
    return true;
}
