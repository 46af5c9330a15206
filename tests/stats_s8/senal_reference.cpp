/*
 * Recomputes, from an in-memory archive, the rankings, pyramid and per-position tables that a
 * SuperEnalotto recompute should store, using naive scans. Contests up to the cut-off are taken
 * newest first. Each number gets an Entry (delay, gap sums, outings over a stretch), and the same
 * entry vector is sorted repeatedly with a stable neighbour-swap sort. Ranking rows are emitted
 * after each sort. Every row goes through SenalRowText, which SenalRowTexts also uses to read
 * database rows, so both sides are compared in one text form.
 */
#include "tests/stats_s8/senal_reference.h"

#include "storage/tdm1.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// stretch is the count of contests the outings are spread over. Frequency and ratio are kept as
// doubles for output, while sorting uses the integer fields.
struct Entry {
    int number = 0;
    int delay = 0, sum2 = 0, sum3 = 0;
    // frequency = outings * 100 / stretch; ratio = (delay + 1) / frequency
    int outings = 0, stretch = 0;
    bool never = false; // never at this position
    double frequency = 0, ratio = 0;
};

// Neighbour swaps while a later entry ranks strictly before the earlier one.
template <typename Before> void BubbleSort(std::vector<Entry>& entries, Before before) {
    // Only strict "before" swaps happen, so equal keys keep their order. Because the sorts run one
    // after another on one vector, ties in each ranking fall back on the previous ranking's order,
    // and on number order for the first.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < entries.size(); ++i) {
            if (before(entries[i + 1], entries[i])) {
                std::swap(entries[i], entries[i + 1]);
                swapped = true;
            }
        }
    }
}

// Exact comparisons: frequency a/b against c/d, ratio (delay + 1) * stretch / outings.
bool LessFrequent(const Entry& a, const Entry& b) {
    // Entries never seen there go after every other entry. Two such entries compare equal and keep
    // their order.
    if (a.never || b.never) return !a.never && b.never;
    // This is outings/stretch compared by cross-multiplying, so rounding never decides a tie. The
    // factor of 100 cancels.
    return qint64(a.outings) * b.stretch < qint64(b.outings) * a.stretch;
}
bool LargerRatio(const Entry& a, const Entry& b) {
    if (a.never || b.never) return !a.never && b.never;
    // The ratio (delay + 1) / (outings * 100 / stretch) equals (delay + 1) * stretch / (100 *
    // outings). Comparing by cross-multiplying drops the 100, and the first cast makes the whole
    // product 64-bit.
    return qint64(a.delay + 1) * a.stretch * b.outings >
           qint64(b.delay + 1) * b.stretch * a.outings;
}

} // namespace

SenalReference ComputeSenalReference(const SenalArchive& archive, const QDate& cutOff) {
    SenalReference result;
    // Contests up to the cut-off date, newest first, at most 10000.
    std::vector<std::array<int, 8>> c;
    // The archive is oldest first, so walking it in reverse collects the 10000 newest contests on
    // or before the cut-off.
    for (auto it = archive.rbegin(); it != archive.rend(); ++it)
        if (it->date <= cutOff && c.size() < 10000) c.push_back(it->numbers);
    const int m = int(c.size());
    // With no contest in range the result has an empty error and no rows.
    if (m == 0) return result;
    const auto holds = [&](int i, int n) { // contest i counted from 1
        const auto& row = c[size_t(i - 1)];
        // Only the six main numbers count here; the Jolly and SuperStar columns are skipped.
        return std::find(row.begin(), row.begin() + 6, n) != row.begin() + 6;
    };

    std::vector<Entry> entries;
    for (int n = 1; n <= 90; ++n) {
        int f = 0;
        // f is the 1-based index of the newest contest holding n.
        for (int i = 1; i <= m && f == 0; ++i)
            if (holds(i, n)) f = i;
        if (f == 0) {
            result.error = QStringLiteral("N.%1 non trovato Ritardo SUPERENALOTTO La data massima "
                                          "estrazione è troppo bassa!")
                               .arg(n);
            return result;
        }
        int k = 0;
        std::vector<int> later;
        // k counts the contests scanned after f, up to and including the tenth later outing. If f
        // = 3 and the tenth later outing is contest 52, then k = 49, the stretch is 2 + 49 = 51
        // and the frequency is 1000 / 51.
        for (int i = f + 1; i <= m && later.size() < 10; ++i) {
            ++k;
            if (holds(i, n)) later.push_back(i);
        }
        if (later.size() < 10) {
            // The first number short of ten later outings stops the run, before any ranking is
            // filled.
            result.error = QStringLiteral("N.%1 SUPERENALOTTO Non trovate 10 uscite x la frequenza "
                                          "! La data massima estrazione è troppo bassa!")
                               .arg(n);
            return result;
        }
        Entry e;
        e.number = n;
        e.delay = f - 1;
        // These are gaps between successive outings. With f = 3, later[0] = 7 and later[1] = 8: g1
        // = 3, g2 = 0, sum2 = 5 and sum3 = 5.
        const int g1 = later[0] - f - 1;
        const int g2 = later[1] - later[0] - 1;
        e.sum2 = e.delay + g1;
        e.sum3 = e.delay + g1 + g2;
        e.outings = 10;
        e.stretch = e.delay + k;
        // 10 / (d + k) * 100, with one rounding: a second one can move the 15th digit.
        e.frequency = 1000.0 / (e.delay + k);
        e.ratio = (e.delay + 1) / e.frequency;
        entries.push_back(e);
    }

    // Each row is the position, the number, the ranked value, and seven 0.0 fillers that print as
    // "0".
    const auto rankingRows = [](const std::vector<Entry>& sorted, auto value) {
        QStringList rows;
        for (int pos = 1; pos <= 90; ++pos) {
            const Entry& e = sorted[size_t(pos - 1)];
            rows << SenalRowText({pos, e.number, value(e), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
        }
        return rows;
    };
    // The entries still stand in number order here, so numbers with equal delays rank by number.
    BubbleSort(entries, [](const Entry& a, const Entry& b) { return a.delay > b.delay; });
    result.rankings[0] = rankingRows(entries, [](const Entry& e) { return double(e.delay); });
    BubbleSort(entries, LessFrequent);
    result.rankings[1] = rankingRows(entries, [](const Entry& e) { return e.frequency; });
    BubbleSort(entries, LargerRatio);
    result.rankings[2] = rankingRows(entries, [](const Entry& e) { return e.ratio; });
    BubbleSort(entries, [](const Entry& a, const Entry& b) { return a.sum2 > b.sum2; });
    result.rankings[3] = rankingRows(entries, [](const Entry& e) { return double(e.sum2); });
    BubbleSort(entries, [](const Entry& a, const Entry& b) { return a.sum3 > b.sum3; });
    result.rankings[4] = rankingRows(entries, [](const Entry& e) { return double(e.sum3); });

    // Pyramid: each number in the row of its most recent contest, at most 801 rows.
    std::vector<bool> seen(91, false);
    int seenCount = 0;
    // The pyramid stops when every number has appeared, the contests run out, or it reaches 801
    // rows.
    for (int age = 0; age < m && seenCount < 90 && age < 801; ++age) {
        QVariantList values{age};
        for (int col = 0; col < 6; ++col) {
            const int n = c[size_t(age)][size_t(col)];
            // A number shows only in the row of its newest contest. Cells of repeats or
            // out-of-range values hold 0. If the newest contest holds 1 to 6, row 0 is
            // "0|1|2|3|4|5|6".
            const bool fresh = n >= 1 && n <= 90 && !seen[size_t(n)];
            if (fresh) {
                seen[size_t(n)] = true;
                ++seenCount;
            }
            values << (fresh ? n : 0);
        }
        result.pyramid << SenalRowText(values);
    }

    // Per position: the number of column p only; five further outings for the frequency.
    std::vector<Entry> byPosition[8];
    // p runs over all eight columns, so the Jolly (6) and SuperStar (7) get their own rankings.
    for (int p = 0; p < 8; ++p) {
        for (int n = 1; n <= 90; ++n) {
            Entry e;
            e.number = n;
            int f = 0;
            for (int i = 1; i <= m && f == 0; ++i)
                if (c[size_t(i - 1)][size_t(p)] == n) f = i;
            if (f == 0) {
                e.never = true;
                // A delay of -1 ranks such a number last by delay. The frequency of 1000 and ratio
                // of 0 are the values written for it.
                e.delay = -1;
                e.frequency = 1000.0;
                e.ratio = 0.0;
            } else {
                int k = 0, found = 0;
                // Up to five later outings are counted in the same column.
                for (int i = f + 1; i <= m && found < 5; ++i) {
                    ++k;
                    if (c[size_t(i - 1)][size_t(p)] == n) ++found;
                }
                e.delay = f - 1;
                // With fewer than five later outings, the entry counts as one outing over all
                // contests left. For f = 2, m = 10 and three outings found: k = 8, stretch = 9,
                // frequency = 100 / 9.
                e.outings = found == 5 ? 5 : 1;
                // A single contest leaves a stretch of 0: it counts as one contest.
                e.stretch = std::max(e.delay + k, 1);
                e.frequency = e.outings * 100.0 / e.stretch;
                e.ratio = (e.delay + 1) / e.frequency;
            }
            byPosition[p].push_back(e);
        }
    }
    // Each row is the position, then a number and value for each of the eight columns, then a
    // trailing 0 and 0.0: 19 values in all.
    const auto positionRows = [&](auto value) {
        QStringList rows;
        for (int pos = 1; pos <= 90; ++pos) {
            QVariantList values{pos};
            for (const auto& ranked : byPosition) {
                const Entry& e = ranked[size_t(pos - 1)];
                values << e.number << value(e);
            }
            values << 0 << 0.0;
            rows << SenalRowText(values);
        }
        return rows;
    };
    // Each position's list is sorted by delay, then frequency, then ratio, with ties inheriting
    // the previous order as above.
    for (auto& list : byPosition)
        BubbleSort(list, [](const Entry& a, const Entry& b) { return a.delay > b.delay; });
    result.positions[0] = positionRows([](const Entry& e) { return double(e.delay); });
    for (auto& list : byPosition)
        BubbleSort(list, LessFrequent);
    result.positions[1] = positionRows([](const Entry& e) { return e.frequency; });
    for (auto& list : byPosition)
        BubbleSort(list, LargerRatio);
    result.positions[2] = positionRows([](const Entry& e) { return e.ratio; });
    return result;
}

QString SenalRowText(const QVariantList& values) {
    QStringList parts;
    for (const QVariant& value : values) {
        // Nulls print as NULL, doubles with 15 significant digits, dates and date-times as an ISO
        // date, and anything else as trimmed text, so padded CHAR values match plain numbers.
        if (value.isNull())
            parts << QStringLiteral("NULL");
        else if (value.typeId() == QMetaType::Double)
            parts << QString::number(value.toDouble(), 'g', 15);
        else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            parts << value.toDate().toString(Qt::ISODate);
        else
            parts << value.toString().trimmed();
    }
    return parts.join(QLatin1Char('|'));
}

QStringList SenalRowTexts(TDM1& dm, const QString& sql) {
    QSqlQuery query = dm.NewQuery();
    query.setForwardOnly(true);
    QString error;
    // A failed query gives one row starting with "ERROR ", which then differs from any expected
    // rows.
    if (!dm.OpenQuery(query, sql, error)) return {QStringLiteral("ERROR ") + error};
    QStringList rows;
    while (query.next()) {
        QVariantList values;
        for (int c = 0; c < query.record().count(); ++c)
            values << query.value(c);
        rows << SenalRowText(values);
    }
    return rows;
}
