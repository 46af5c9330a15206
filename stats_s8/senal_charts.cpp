/*
 * Reads the data for the SuperEnalotto charts. The delay chart loads every contest from
 * HistoryStartDate through the TDMS8 engine, keeps the six drawn numbers of each one, and passes
 * them to DelayHistoryOf. The frequency bars are read from the FS8FREQPOS table that the last
 * recompute wrote. Both functions report failure through errorText.
 */
#include "stats_s8/senal_charts.h"

#include "stats/history_store.h"
#include "stats_s8/tdms8.h"

const QStringList SenalChartPositions = {QStringLiteral("Pos.1"), QStringLiteral("Pos.2"),
                                         QStringLiteral("Pos.3"), QStringLiteral("Pos.4"),
                                         QStringLiteral("Pos.5"), QStringLiteral("Pos.6"),
                                         QStringLiteral("Jolly"), QStringLiteral("S.Star")};

bool SenalDelayChart(int number, DelayChartData& data, QString& errorText) {
    // The number is checked before anything is loaded, so a bad number never touches the engine's
    // loaded contests.
    if (number < 1 || number > 90) {
        errorText = QStringLiteral("Il numero deve essere compreso fra 1 e 90.");
        return false;
    }
    TDMS8& engine = TDMS8::Instance();
    // A negative count is a load error and leaves the engine's text to be taken here. Zero means
    // the archive has no contest since the start date.
    const int loaded = engine.LoadSenalDrawsFrom(HistoryStartDate);
    if (loaded < 0) {
        errorText = engine.GetErrorText();
        engine.ClearErrorText();
        return false;
    }
    if (loaded == 0) {
        errorText = QStringLiteral("Nessun concorso del SuperEnalotto in archivio.");
        return false;
    }
    // The six drawn numbers; the Jolly and the SuperStar take no part.
    const SenalDraws& draws = engine.Draws();
    // The load from a start date is in ascending order, so the replay runs from the oldest
    // contest. Columns 6 and 7 are dropped by copying only the first SenalDrawnCount.
    HistoryDraws replayed(draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        replayed[i].date = draws[i].date;
        std::copy_n(draws[i].numbers.begin(), SenalDrawnCount, replayed[i].numbers.begin());
    }
    data = DelayHistoryOf(replayed, SenalDrawnCount, number);
    data.place = QStringLiteral("SuperEnalotto");
    return true;
}

bool SenalFrequencyBars(int position, FrequencyOrder order, QList<FrequencyBar>& bars,
                        QString& errorText) {
    // Maps the position index to the column suffix. For example, 0 reads N1/V1, 6 reads NJ/VJ and
    // 7 reads NS/VS. The marker frequency is passed so the reader can tell which numbers to leave
    // out.
    static const QString suffixes = QStringLiteral("123456JS");
    if (position < 0 || position >= suffixes.size()) {
        errorText = QStringLiteral("Posizione sconosciuta.");
        return false;
    }
    const QChar suffix = suffixes.at(position);
    return ReadFrequencyBars(QStringLiteral("FS8FREQPOS"), QStringLiteral("N") + suffix,
                             QStringLiteral("V") + suffix, NeverAtPositionFrequency, order, bars,
                             errorText);
}
