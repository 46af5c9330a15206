/*
 * Checks IntegralOffers and CatalogueMismatchText against fixed expectations. Each data row gives,
 * for group sizes 2 to 6, the expected count of combinations, or -1 where nothing is offered. The
 * test then derives from that one value whether the offer is playable, its signed group size and
 * its link text.
 */
#include "tools/note_offers.h"

#include <QtTest>

class TestNoteOffers : public QObject {
    Q_OBJECT

private slots:
    void integralOffers_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("senal");
        QTest::addColumn<QList<qint64>>("combinations"); // per k = 2..6, -1 when not offered
        // With 4 numbers: C(4,2)=6 and C(4,3)=4, while k=4 is not offered even though C(4,4)=1.
        QTest::newRow("4 on a wheel") << 4 << false << QList<qint64>{6, 4, -1, -1, -1};
        QTest::newRow("2 on a wheel") << 2 << false << QList<qint64>{-1, -1, -1, -1, -1};
        QTest::newRow("7 on a wheel") << 7 << false << QList<qint64>{21, 35, 35, 21, 7};
        // The full counts for 90 numbers are C(90,k), e.g. C(90,2)=4005; the largest needs
        // qint64-sized values.
        QTest::newRow("90 on a wheel")
            << 90 << false << QList<qint64>{4005, 117480, 2555190, 43949268, 622614630};
        // For SuperEnalotto only k=6 is offered: C(7,6)=7, and C(12,6)=924 in the last row.
        QTest::newRow("7 SuperEnalotto") << 7 << true << QList<qint64>{-1, -1, -1, -1, 7};
        // Six numbers give no offer, just as 4 numbers give none for k=4 on a wheel.
        QTest::newRow("6 SuperEnalotto") << 6 << true << QList<qint64>{-1, -1, -1, -1, -1};
        QTest::newRow("12 SuperEnalotto") << 12 << true << QList<qint64>{-1, -1, -1, -1, 924};
    }
    void integralOffers() {
        QFETCH(int, n);
        QFETCH(bool, senal);
        QFETCH(QList<qint64>, combinations);
        const QList<IntegralOffer> offers = IntegralOffers(n, senal);
        QCOMPARE(offers.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const int k = i + 2;
            const IntegralOffer& offer = offers.at(i);
            QCOMPARE(offer.combinations, combinations.at(i));
            QCOMPARE(offer.Playable(), combinations.at(i) > 0);
            // An unplayable offer keeps the group size negated, e.g. -4 for k=4.
            QCOMPARE(offer.groupSize, offer.Playable() ? k : -k);
            QCOMPARE(offer.link,
                     offer.Playable() ? QStringLiteral("Clic per giocarlo") : QString());
        }
    }

    void catalogueMismatch() {
        // Equal counts give an empty text; too few and too many numbers give different messages
        // that both state the required count.
        QCOMPARE(CatalogueMismatchText(10, 10), QString());
        QCOMPARE(CatalogueMismatchText(10, 8),
                 QStringLiteral("Numeri insufficienti per il sistema scelto !\r\nNe sono "
                                "richiesti:10 \r\nAggiungere i numeri mancanti(clic su [modifica] "
                                "nel pannello sopra.)"));
        QCOMPARE(CatalogueMismatchText(9, 12),
                 QStringLiteral("Troppi numeri per il sistema scelto !\r\nNe sono richiesti:9 "
                                "\r\nEliminare i numeri di troppo.\r\n(clic su [modifica] nel "
                                "pannello sopra.)"));
    }
};

QTEST_GUILESS_MAIN(TestNoteOffers)
#include "tst_note_offers.moc"
