/*
 * Builds the data behind the Lotto delay and frequency charts. The delay chart checks the wheel
 * code and the number, loads that wheel's draws from HistoryStartDate through the shared TDMS
 * engine, copies them into a HistoryDraws list and hands it to DelayHistoryOf. The frequency bars
 * do not replay anything and read the values stored in FL8FREQESTRA. Both return false with an
 * Italian message in errorText on failure.
 */
#include "stats_l8/lotto_charts.h"

#include "common/helpers.h"
#include "stats/history_store.h"
#include "stats_l8/tdms.h"

#include <cmath>

QString LottoWheelPlace(int wheel) {
    // Trimmed and lowercased, then only the first letter is raised; an empty name comes back
    // unchanged.
    const QString name = WheelNames.value(wheel).trimmed().toLower();
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

bool LottoDelayChart(const QString& wheel, int number, DelayChartData& data, QString& errorText) {
    const QString code = wheel.trimmed().toUpper();
    const int index = WheelIndex(code);
    // WheelIndex is read as 1-based here: below 1 means unknown, and index - 1 later gives the
    // 0-based wheel for the place name.
    if (index < 1) {
        errorText = QStringLiteral("Ruota sconosciuta: ") + code;
        return false;
    }
    if (number < 1 || number > 90) {
        errorText = QStringLiteral("Il numero deve essere compreso fra 1 e 90.");
        return false;
    }
    TDMS& engine = TDMS::Instance();
    const int loaded = engine.LoadWheelDrawsFrom(code, HistoryStartDate);
    // A negative count is a read failure; the engine's text is taken and cleared so it does not
    // carry into the next call.
    if (loaded < 0) {
        errorText = engine.GetErrorText();
        engine.ClearErrorText();
        return false;
    }
    if (loaded == 0) {
        errorText = QStringLiteral("Nessuna estrazione della ruota ") + code +
                    QStringLiteral(" in archivio.");
        return false;
    }
    const LottoDraws& draws = engine.Draws();
    HistoryDraws replayed(draws.size());
    // Each draw's date and numbers are copied into the history form.
    for (size_t i = 0; i < draws.size(); ++i) {
        replayed[i].date = draws[i].date;
        std::copy(draws[i].numbers.begin(), draws[i].numbers.end(), replayed[i].numbers.begin());
    }
    data = DelayHistoryOf(replayed, 5, number);
    data.place = LottoWheelPlace(index - 1);
    return true;
}

bool LottoFrequencyBars(int wheel, FrequencyOrder order, QList<FrequencyBar>& bars,
                        QString& errorText) {
    if (wheel < 0 || wheel >= WheelCount) {
        errorText = QStringLiteral("Ruota sconosciuta.");
        return false;
    }
    // The wheel's column letter prefixes both field names: letter L reads numbers from LN and
    // values from LV.
    const QString letter = WheelLetters.at(wheel);
    return ReadFrequencyBars(QStringLiteral("FL8FREQESTRA"), letter + QLatin1Char('N'),
                             letter + QLatin1Char('V'), std::nan(""), order, bars, errorText);
}
