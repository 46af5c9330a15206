/*
 * Works out the expected history table of one wheel from an in-memory draw list, without using the
 * engine. Draws with no positive number are dropped. Each number's outings are recorded as 1-based
 * indexes among the remaining draws and as a running ordinal across all numbers. Every outing from
 * the eleventh on becomes a Row of five measures. Rows are sorted by that ordinal, three summary
 * rows go in front, and Text flattens each one into '|'-joined fields in the order HistoryColumns
 * gives.
 */
#include "tests/stats_s8/history_reference.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// riga is the outing's running ordinal across all numbers' outings; outings is this number's count
// including this outing; the five doubles are the measures that get summarised.
struct Row {
    int num = 0, riga = 0, outings = 0;
    double delay = 0, freq = 0, ratio = 0, two = 0, three = 0;
    QDate date;
};

// With 17 significant digits a double prints back to the same value, so rows can be compared as
// text down to the last bit.
QString Real(double value) {
    return QString::number(value, 'g', 17);
}

// The fields follow HistoryColumns: the fifth (ATTRIT) is always written as 0 and the five values
// fill VALRIT to VAL3RIT. rigaSum is 1 for summary rows and 0 for data rows.
QString Text(int num, int riga, const QString& descri, int rigaSum, const double (&v)[5],
             int outings, const QDate& date) {
    QStringList parts{QString::number(num), QString::number(riga), descri, QString::number(rigaSum),
                      Real(0)};
    for (double value : v)
        parts << Real(value);
    parts << QString::number(outings) << date.toString(Qt::ISODate);
    return parts.join(QLatin1Char('|'));
}

} // namespace

QString HistoryColumns() {
    return QStringLiteral("NUM, RIGA, DESCRI, RIGASUM, ATTRIT, VALRIT, VALFREQ, VALRAPP, VAL2RIT, "
                          "VAL3RIT, VALUSCITE, DATAESTRA");
}

QStringList ReferenceHistoryRows(const std::vector<ReferenceDraw>& draws, const QString& wheel,
                                 const QDate& cutOff) {
    // Only the dates the wheel was drawn on count; index them 1, 2, ...
    std::vector<const ReferenceDraw*> drawn;
    for (const ReferenceDraw& draw : draws)
        if (std::any_of(draw.numbers.begin(), draw.numbers.end(), [](int n) { return n > 0; }))
            drawn.push_back(&draw);

    // Ordinal of each (draw, column) outing.
    QMap<int, QList<int>> indexes; // number -> draw indexes of its outings
    // The ordinal counts every positive number of every kept draw in sequence, so each outing gets
    // a distinct value. If the first kept draw holds five numbers, they get 1 to 5 and the next
    // draw starts at 6.
    QMap<int, QList<int>> ordinals;
    int ordinal = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (int n : drawn[i]->numbers) {
            if (n <= 0) continue;
            ++ordinal;
            indexes[n] << int(i) + 1;
            ordinals[n] << ordinal;
        }
    }

    std::vector<Row> rows;
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it) {
        const QList<int>& at = it.value();
        QList<int> delays;
        for (qsizetype k = 0; k < at.size(); ++k)
            delays << at[k] - (k == 0 ? 0 : at[k - 1]);
        // Starting at k = 10 keeps k - 1 and k - 2 valid for the two- and three-delay sums.
        for (qsizetype k = 10; k < at.size(); ++k) { // the 11th outing on
            Row row;
            row.num = it.key();
            row.riga = ordinals[it.key()][k];
            row.outings = int(k) + 1;
            row.delay = delays[k];
            // The frequency is outings per draw so far, in percent. For an 11th outing in draw 55
            // it is 11 / 55 * 100 = 20, and a delay of 5 then gives a ratio of 0.25.
            row.freq = double(k + 1) / double(at[k]) * 100;
            row.ratio = row.delay / row.freq;
            row.two = delays[k] + delays[k - 1];
            row.three = delays[k] + delays[k - 1] + delays[k - 2];
            // at[k] is 1-based, so subtracting 1 gives the slot in drawn.
            row.date = drawn[size_t(at[k] - 1)]->date;
            rows.push_back(row);
        }
    }
    // Ordinals are distinct, so this order is fully determined even though std::sort is not
    // stable.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.riga < b.riga; });

    // Maxima, minima (whole) and averages over the rows past the 90th outing, values above 0.
    double maxima[5] = {}, minima[5] = {}, averages[5] = {};
    for (int c = 0; c < 5; ++c) {
        QList<double> values;
        for (const Row& row : rows) {
            const double v[5] = {row.delay, row.freq, row.ratio, row.two, row.three};
            // For each measure, only rows past ordinal 90 with a positive value count. A measure
            // with no such rows keeps 0 in all three summaries.
            if (row.riga > 90 && v[c] > 0) values << v[c];
        }
        if (values.isEmpty()) continue;
        // Maxima and minima are truncated toward zero; averages keep full precision.
        maxima[c] = std::trunc(*std::max_element(values.begin(), values.end()));
        minima[c] = std::trunc(*std::min_element(values.begin(), values.end()));
        double sum = 0;
        for (double v : values)
            sum += v;
        averages[c] = sum / double(values.size());
    }

    QStringList texts;
    // NUM and RIGA of -3, -2 and -1 place the summary rows before every data row in RIGA order.
    // They carry the cut-off date and 0 outings.
    texts << Text(-3, -3, QStringLiteral("MASSIMI"), 1, maxima, 0, cutOff)
          << Text(-2, -2, QStringLiteral("MINIMI"), 1, minima, 0, cutOff)
          << Text(-1, -1, QStringLiteral("MEDIE"), 1, averages, 0, cutOff);
    for (const Row& row : rows) {
        const double v[5] = {row.delay, row.freq, row.ratio, row.two, row.three};
        texts << Text(row.num, row.riga, wheel, 0, v, row.outings, row.date);
    }
    return texts;
}
