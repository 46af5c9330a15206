#include "stats/history_replay.h"
#include "tests/stats_s8/history_reference.h"

#include <QtTest>

#include <random>

namespace {

QString Real(double value) {
    return QString::number(value, 'g', 17);
}

// The outing rows of a replay in the reference's text form.
QStringList Replay(const std::vector<ReferenceDraw>& draws, int numbersPerDraw,
                   const QString& wheel) {
    HistoryReplay replay(numbersPerDraw);
    QStringList rows;
    for (const ReferenceDraw& source : draws) {
        HistoryDraw draw;
        draw.date = source.date;
        std::copy(source.numbers.begin(), source.numbers.end(), draw.numbers.begin());
        replay.AddDraw(draw, [&](const HistoryOuting& o) {
            rows << QStringList{QString::number(o.number),
                                QString::number(o.riga),
                                wheel,
                                QStringLiteral("0"),
                                Real(0),
                                Real(o.delay),
                                Real(o.frequency),
                                Real(o.ratio),
                                Real(o.twoDelays),
                                Real(o.threeDelays),
                                QString::number(o.outings),
                                o.date.toString(Qt::ISODate)}
                        .join(QLatin1Char('|'));
            return true;
        });
    }
    return rows;
}

std::vector<ReferenceDraw> RandomDraws(int count, int size, quint32 seed) {
    std::mt19937 random(seed);
    std::vector<ReferenceDraw> draws{size_t(count)};
    QDate date(1946, 1, 5);
    for (ReferenceDraw& draw : draws) {
        draw.date = date;
        date = date.addDays(3);
        while (int(draw.numbers.size()) < size) {
            const int n = int(random() % 90) + 1;
            if (std::find(draw.numbers.begin(), draw.numbers.end(), n) == draw.numbers.end())
                draw.numbers.push_back(n);
        }
    }
    return draws;
}

} // namespace

class TestHistoryReplay : public QObject {
    Q_OBJECT

private slots:
    // Number 7 comes out in every one of the first 12 draws, number 8 in the first only:
    // the first row is the 11th outing of 7, with delay 1 and frequency 100, and its ordinal
    // counts the unrecorded outings of both numbers before it.
    void firstRowAtTheEleventhOuting() {
        HistoryReplay replay(5);
        QList<HistoryOuting> rows;
        for (int d = 1; d <= 12; ++d) {
            HistoryDraw draw;
            draw.date = QDate(1946, 1, 1).addDays(d);
            draw.numbers = {d == 1 ? 8 : 0, 7, 0, 0, 0, 0};
            QVERIFY(replay.AddDraw(draw, [&](const HistoryOuting& o) {
                rows << o;
                return true;
            }));
        }
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].number, 7);
        QCOMPARE(rows[0].outings, 11);
        QCOMPARE(rows[0].riga, 12); // 8 and ten outings of 7 before it
        QCOMPARE(rows[0].delay, 1.0);
        QCOMPARE(rows[0].frequency, 100.0);
        QCOMPARE(rows[0].ratio, 0.01);
        QCOMPARE(rows[0].twoDelays, 2.0);
        QCOMPARE(rows[0].threeDelays, 3.0);
        QCOMPARE(rows[0].date, QDate(1946, 1, 12));
        QCOMPARE(rows[1].riga, 13);
        QCOMPARE(rows[1].outings, 12);
    }

    // A first outing's delay counts the draws since the start, this one included; a date the
    // wheel was not drawn on (no number) is no draw; the sixth number counts only for six.
    void delaysCountDrawsOnly() {
        for (const int size : {5, 6}) {
            HistoryReplay replay(size);
            HistoryOuting last;
            for (int d = 1; d <= 40; ++d) {
                HistoryDraw draw;
                draw.date = QDate(1950, 1, 1).addDays(d);
                if (d % 2 == 0) draw.numbers = {0, 0, 0, 0, 0, 9}; // only a sixth number
                if (d % 3 == 0) draw.numbers[1] = 4;
                QVERIFY(replay.AddDraw(draw, [&](const HistoryOuting& o) {
                    last = o;
                    return true;
                }));
            }
            if (size == 5) {
                // Draws 3, 6, ... 39 are the only draws: 4 comes out in every one of them.
                QCOMPARE(replay.DrawCount(), 13);
                QCOMPARE(last.number, 4);
                QCOMPARE(last.delay, 1.0);
                QCOMPARE(last.outings, 13);
            } else {
                QCOMPARE(replay.DrawCount(), 40 - 13); // 13 draws hold neither number
                QCOMPARE(last.number, 9);
                QCOMPARE(last.delay, 2.0); // draw 39 came between
                QCOMPARE(last.outings, 20);
            }
        }
    }

    // A refused row ends the draw at once.
    void refusedRowStops() {
        HistoryReplay replay(6);
        int calls = 0;
        bool ok = true;
        for (int d = 1; d <= 12 && ok; ++d) {
            HistoryDraw draw;
            draw.numbers = {1, 2, 3, 4, 5, 6};
            ok = replay.AddDraw(draw, [&](const HistoryOuting&) { return ++calls < 2; });
        }
        QVERIFY(!ok);
        QCOMPARE(calls, 2);
        QCOMPARE(replay.OutingCount(), 62); // ten draws of six, then 1 and 2 of the 11th
    }

    // Every outing row equals the reference, for five and for six numbers a draw.
    void matchesTheReference_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::newRow("lotto") << 5 << 900;
        QTest::newRow("superenalotto") << 6 << 700;
    }
    void matchesTheReference() {
        QFETCH(int, size);
        QFETCH(int, count);
        const std::vector<ReferenceDraw> draws = RandomDraws(count, size, 1946u + quint32(size));
        QStringList expected = ReferenceHistoryRows(draws, QStringLiteral("XX"), QDate());
        expected = expected.mid(3); // the summary rows come from the database
        const QStringList actual = Replay(draws, size, QStringLiteral("XX"));
        QVERIFY(actual.size() > 1000);
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestHistoryReplay)
#include "tst_history_replay.moc"
