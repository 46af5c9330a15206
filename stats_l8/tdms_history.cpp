/*
 * Replays one Lotto wheel into the history table. It loads the wheel's draws from the start date,
 * oldest first, and copies them into the shared history format with five numbers each.
 * BuildHistory then writes the rows with the Lotto cut-off date and returns their count.
 */
#include "stats_l8/tdms.h"

#include "stats/history_store.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

bool TDMS::BuildLottoHistory(bool summary, const QString& wheel, const QDate& start,
                             bool manageTransaction, Progress& progress) {
    m_historyRows = 0;
    const QString code = wheel.trimmed();
    // Codes whose WheelIndex is below 1 are refused before any read, and HistoryRows stays 0 after
    // every failure.
    if (WheelIndex(code) < 1) return Fail(QStringLiteral("Ruota sconosciuta: ") + code);
    const int loaded = LoadWheelDrawsFrom(code, start);
    if (loaded < 0) return false;
    if (loaded == 0)
        return Fail(QStringLiteral("Nessuna estrazione della ruota ") + code +
                    QStringLiteral(" dal ") + DateToSqlText(start) + QLatin1Char('.'));

    HistoryDraws draws(m_draws.size());
    for (size_t i = 0; i < m_draws.size(); ++i) {
        draws[i].date = m_draws[i].date;
        std::copy(m_draws[i].numbers.begin(), m_draws[i].numbers.end(), draws[i].numbers.begin());
    }
    const HistoryJob job{LottoHistoryTable, code, 5, m_dm.LottoCutOffDate, summary};
    QString errorText;
    int rows = 0;
    if (!BuildHistory(m_dm, job, draws, manageTransaction, progress, errorText, rows))
        return Fail(errorText);
    m_historyRows = rows;
    return true;
}
