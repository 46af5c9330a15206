/*
 * Checks the prize tables. For a bet kind and a count of numbers played, LottoCombinationsInPlay
 * counts the k-number subsets, and LottoUnitPrize spreads the kind's prize over them. A kind
 * outside the table, or a count below k or outside 1 to 90, gives 0.
 */
#include "common/lotto_prizes.h"

#include <QtTest>

class TestLottoPrizes : public QObject {
    Q_OBJECT

private slots:
    void unitPrize_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<qint64>("combinations");
        QTest::addColumn<double>("unitPrize");
        // Ambo with 5 numbers: 5 choose 2 is 10 pairs, and the multiple 235 divided by 10 gives
        // 23.5. Quaterna with 12: 12 choose 4 is 495.
        QTest::addRow("ambo with 5") << 2 << 5 << qint64(10) << 23.5;
        QTest::addRow("estratto semplice with 3") << 0 << 3 << qint64(3) << 10.52 / 3;
        QTest::addRow("estratto determinato with 1") << 1 << 1 << qint64(1) << 51.70;
        QTest::addRow("terno with 3") << 3 << 3 << qint64(1) << 4230.0;
        QTest::addRow("quaterna with 12") << 4 << 12 << qint64(495) << 112800.0 / 495;
        QTest::addRow("cinquina with 90") << 5 << 90 << qint64(43949268) << 5640000.0 / 43949268;
        QTest::addRow("fewer numbers than the win takes") << 3 << 2 << qint64(0) << 0.0;
        QTest::addRow("count outside 1..90") << 2 << 91 << qint64(0) << 0.0;
        QTest::addRow("kind outside the list") << 6 << 5 << qint64(0) << 0.0;
    }
    void unitPrize() {
        QFETCH(int, kind);
        QFETCH(int, numbers);
        QFETCH(qint64, combinations);
        QFETCH(double, unitPrize);
        const LottoBetKind* bet = LottoBetKindAt(kind);
        // A kind with no table entry counts as 0 combinations, matching its zero prize.
        QCOMPARE(bet ? LottoCombinationsInPlay(bet->k, numbers) : 0, combinations);
        QCOMPARE(LottoUnitPrize(kind, numbers), unitPrize);
    }

    void multipleByWin() {
        // LottoPrizeMultiple is indexed by how many numbers the win needs, 1 to 5. It gives 0
        // beyond 5, and LottoBetKindAt returns null for a negative kind.
        QCOMPARE(LottoPrizeMultiple(1), 10.52); // estratto semplice
        QCOMPARE(LottoPrizeMultiple(2), 235.0);
        QCOMPARE(LottoPrizeMultiple(3), 4230.0);
        QCOMPARE(LottoPrizeMultiple(4), 112800.0);
        QCOMPARE(LottoPrizeMultiple(5), 5640000.0);
        QCOMPARE(LottoPrizeMultiple(6), 0.0);
        QCOMPARE(LottoBetKindAt(-1), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestLottoPrizes)
#include "tst_lotto_prizes.moc"
