/*
 * Turns the draw history and stored frequency tables into the Italian texts and bar data of the
 * delay and frequency charts. DelayHistoryOf replays the draws through HistoryReplay, keeping one
 * bar per outing of the chosen number, its record delay and the dates of the counted draws.
 * DelayChartNotes turns that data into three notes, one of which is the long-delay probability.
 * That probability takes each draw as numbersPerDraw numbers out of 90. ReadFrequencyBars reads
 * number and value pairs from a table through DM1.
 */
#include "stats/chart_data.h"

#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

QLocale Italian() {
    return QLocale(QLocale::Italian, QLocale::Italy);
}

// The smallest percentage written out; anything below reads "meno di" it.
constexpr double SmallestShownPercent = 1e-7;

// "1 estrazione", "152 estrazioni" ("concorso", "concorsi" at the SuperEnalotto).
QString DrawsText(int count, int numbersPerDraw) {
    // Six numbers per draw marks the SuperEnalotto; any other count gets the Lotto wording.
    const bool senal = numbersPerDraw == 6;
    const QString word = count == 1
                             ? (senal ? QStringLiteral("concorso") : QStringLiteral("estrazione"))
                             : (senal ? QStringLiteral("concorsi") : QStringLiteral("estrazioni"));
    return QLocale(QLocale::Italian, QLocale::Italy).toString(count) + QLatin1Char(' ') + word;
}

} // namespace

const QString DrawMemoryNote = QStringLiteral(
    "Un'estrazione non ricorda le precedenti: un ritardo lungo non rende il numero più "
    "probabile la volta successiva.");

double LongDelayProbability(int numbersPerDraw, int delay) {
    if (delay < 0 || numbersPerDraw < 1 || numbersPerDraw > 90) return 0;
    // This is the chance of missing `delay` draws in a row. With 5 numbers per draw and a delay of
    // 10 it is (85/90)^10 ≈ 0.5646. A delay of 0 gives 1.
    return std::pow(double(90 - numbersPerDraw) / 90.0, delay);
}

QString LongDelayText(int numbersPerDraw, int delay) {
    if (delay < 0) return QString();
    const double percent = 100 * LongDelayProbability(numbersPerDraw, delay);
    const QLocale italian = Italian();
    QString value;
    if (percent >= 0.01) {
        value = italian.toString(percent, 'f', 2);
    } else if (percent >= SmallestShownPercent) {
        // Two significant digits: as many decimals as the first one needs, plus one.
        const int decimals = int(std::ceil(-std::log10(percent))) + 1;
        value = italian.toString(percent, 'f', decimals);
    } else {
        // Below the smallest shown percentage the text reads "meno di 0,0000001", in the Italian
        // locale's decimal comma.
        value = QStringLiteral("meno di ") + italian.toString(SmallestShownPercent, 'f', 7);
    }
    return QStringLiteral("Probabilità di un ritardo almeno così lungo: ") + value +
           QStringLiteral(" %");
}

QString DelayStatusText(const QString& place, int number, int delay, int numbersPerDraw) {
    return place + QStringLiteral(", numero ") + QString::number(number) +
           QStringLiteral(": ritardo ") + DrawsText(delay, numbersPerDraw) + QStringLiteral(". ") +
           LongDelayText(numbersPerDraw, delay);
}

QString DelayChartData::Title() const {
    const bool senal = numbersPerDraw == 6;
    return QStringLiteral("Ritardi del ") + QString::number(number) +
           (senal ? QStringLiteral(" al ") : QStringLiteral(" su ")) + place;
}

QString DelayChartData::DrawWord() const {
    return numbersPerDraw == 6 ? QStringLiteral("concorsi") : QStringLiteral("estrazioni");
}

DelayChartData DelayHistoryOf(const HistoryDraws& draws, int numbersPerDraw, int number) {
    DelayChartData data;
    data.number = number;
    data.numbersPerDraw = numbersPerDraw;
    HistoryReplay replay(numbersPerDraw, 1);
    for (const HistoryDraw& draw : draws) {
        replay.AddDraw(draw, [&data, number](const HistoryOuting& outing) {
            // Outings of other numbers add nothing. Only a strictly greater delay replaces the
            // record, so a tie keeps the earlier date.
            if (outing.number != number) return true;
            const int delay = int(outing.delay);
            data.bars.append({outing.outings, outing.date, delay});
            if (delay > data.record) {
                data.record = delay;
                data.recordDate = outing.date;
            }
            return true;
        });
        // The span starts at the first draw that the replay has counted, so draws before that are
        // left out of firstDraw.
        if (!data.firstDraw.isValid() && replay.DrawCount() > 0) data.firstDraw = draw.date;
        if (replay.DrawCount() > 0) data.lastDraw = draw.date;
    }
    data.drawCount = replay.DrawCount();
    // The current delay is read after every draw has been replayed, so it runs up to the last one.
    data.currentDelay = replay.RunningDelay(number);
    return data;
}

QStringList DelayChartNotes(const DelayChartData& data) {
    QString delays =
        QStringLiteral("Ritardo attuale: ") + DrawsText(data.currentDelay, data.numbersPerDraw);
    // The record part appears only when the number came out at least once, since only an outing
    // sets recordDate.
    if (data.recordDate.isValid())
        delays += QStringLiteral("; record: ") + QString::number(data.record) +
                  QStringLiteral(" (uscita del ") + DateToSqlText(data.recordDate) +
                  QStringLiteral(")");
    delays += QStringLiteral("; uscite: ") + QString::number(data.bars.size()) +
              QStringLiteral(" in ") + DrawsText(data.drawCount, data.numbersPerDraw);
    if (data.firstDraw.isValid())
        delays += QStringLiteral(" dal ") + DateToSqlText(data.firstDraw) + QStringLiteral(" al ") +
                  DateToSqlText(data.lastDraw);
    return {delays + QLatin1Char('.'), LongDelayText(data.numbersPerDraw, data.currentDelay),
            DrawMemoryNote};
}

bool ReadFrequencyBars(const QString& table, const QString& numberField, const QString& valueField,
                       double unseenValue, FrequencyOrder order, QList<FrequencyBar>& bars,
                       QString& errorText) {
    bars.clear();
    QSqlQuery query = DM1().NewQuery();
    const QString sql = QStringLiteral(" select ") + numberField + QStringLiteral(", ") +
                        valueField + QStringLiteral(" from ") + table +
                        QStringLiteral(" order by POS ");
    // Rows arrive in POS order, which stays the order of the bars unless ByNumber is asked.
    if (!DM1().OpenQuery(query, sql, errorText)) return false;
    while (query.next()) {
        const int number = query.value(0).toInt();
        // Numbers outside 1 to 90 are skipped rather than failing the read.
        if (number < 1 || number > 90) continue;
        const double value = query.value(1).toDouble();
        // A NaN unseenValue marks every row as seen. Otherwise a value equal to unseenValue
        // becomes an unseen bar of height 0.
        const bool seen = std::isnan(unseenValue) || value != unseenValue;
        bars.append({number, seen ? value : 0, seen});
    }
    if (order == FrequencyOrder::ByNumber)
        std::stable_sort(
            bars.begin(), bars.end(),
            [](const FrequencyBar& a, const FrequencyBar& b) { return a.number < b.number; });
    return true;
}
