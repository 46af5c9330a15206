/*
 * Unit tests of the rules that turn guided estimate terms into a preview text and into
 * EstimateParam values, and back again. Terms builds the input: every term holds the text "1", and
 * only the listed ones are checked, each with its own text. The data-driven preview test covers no
 * term, one term, two terms and a term that is no number. The other two tests check that a bad
 * checked coefficient stops the conversion, and that good terms survive the round trip to params
 * and back.
 */
#include "stats_l8/estimate_param_rules.h"

#include <QtTest>

namespace {

GuidedTerms Terms(std::initializer_list<std::pair<int, QString>> checked) {
    GuidedTerms terms;
    // Every term starts with a valid number, so a case fails only through the texts it sets
    // itself.
    for (GuidedTerm& term : terms)
        term.text = QStringLiteral("1");
    for (const auto& [index, text] : checked)
        terms[index] = {true, text};
    return terms;
}

} // namespace

class TestEstimateParamRules : public QObject {
    Q_OBJECT

private slots:
    void preview_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("secondText");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("badTerm");
        // badTerm is the index the preview reports as wrong, or -1 when all checked terms read as
        // numbers; a first or second of -1 leaves that slot unchecked.
        QTest::newRow("nothing checked") << -1 << "" << -1 << ""
                                         << "Stima = 0" << -1;
        QTest::newRow("one term") << 0 << "10" << -1 << ""
                                  << "Stima =  P-RIT *10" << -1;
        // Each value as it will be saved, in the locale's form whatever separator was typed.
        QTest::newRow("two terms") << 3 << "2,5" << 9 << "0.1"
                                   << "Stima =  V-FREQ *2.5 +  V-SOMMA3 *0.1" << -1;
        // Term 7 reads "x", so the whole preview becomes the error text and term 7 is reported.
        QTest::newRow("not a number") << 4 << "1" << 7 << "x"
                                      << "Stima = NON FORMULABILE, C'È UN ERRORE NEI VALORI." << 7;
    }
    void preview() {
        QFETCH(int, first);
        QFETCH(QString, firstText);
        QFETCH(int, second);
        QFETCH(QString, secondText);
        QFETCH(QString, expected);
        QFETCH(int, badTerm);
        GuidedTerms terms = Terms({});
        if (first >= 0) terms[first] = {true, firstText};
        if (second >= 0) terms[second] = {true, secondText};
        const EstimatePreview preview = PreviewEstimate(terms);
        QCOMPARE(preview.text, expected);
        QCOMPARE(preview.badTerm, badTerm);
    }

    void checkedBadCoefficientStopsTheSave() {
        EstimateParam params[EstimateStatCount];
        GuidedTerms terms = Terms({{0, QStringLiteral("5")}, {5, QStringLiteral("abc")}});
        terms[2].text = QStringLiteral("zz"); // unchecked: becomes 0
        terms[8].text = QStringLiteral("yy"); // after the bad one: left as it is
        // The index returned is that of the checked term that is no number. The unchecked bad text
        // before it is reset to "0", while term 8, after it, is left untouched.
        QCOMPARE(ParamsOfTerms(terms, params), 5);
        QCOMPARE(GuidedTermError(5),
                 QStringLiteral("Coefficiente per valore Rapporto Rit/Freq errato."));
        QCOMPARE(terms[2].text, QStringLiteral("0"));
        QCOMPARE(terms[8].text, QStringLiteral("yy"));
        // On failure params receives nothing, not even from the good checked term 0.
        QVERIFY(!params[EstRita].Active); // nothing taken
    }

    void termsRoundTrip() {
        EstimateParam params[EstimateStatCount];
        GuidedTerms terms = Terms({{0, QStringLiteral("10")}, {3, QStringLiteral("2,5")}});
        terms[9].text = QStringLiteral("bad");
        // -1 means every checked term was taken; the unchecked bad text of term 9 counts as 0.
        QCOMPARE(ParamsOfTerms(terms, params), -1);
        // In these cases term 0 sets Active and Value1 of EstRita, term 3 sets Flag2 and Value2 of
        // EstFreq, and term 9 sets Value2 of EstSm3r.
        QVERIFY(params[EstRita].Active);
        QCOMPARE(params[EstRita].Value1, 10.0);
        QVERIFY(!params[EstRita].Flag2);
        QVERIFY(params[EstFreq].Flag2);
        QCOMPARE(params[EstFreq].Value2, 2.5);
        QCOMPARE(params[EstSm3r].Value2, 0.0);
        const GuidedTerms back = TermsOfParams(params);
        QVERIFY(back[0].checked);
        QCOMPARE(back[0].text, QStringLiteral("10"));
        // Converting back writes "2,5" as "2.5", and an unchecked term comes back unchecked with
        // the text "0".
        QCOMPARE(back[3].text, QStringLiteral("2.5"));
        QCOMPARE(back[9].text, QStringLiteral("0"));
        QVERIFY(!back[9].checked);
    }
};

QTEST_GUILESS_MAIN(TestEstimateParamRules)
#include "tst_estimate_param_rules.moc"
