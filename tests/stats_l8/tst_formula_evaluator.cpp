/*
 * Tests the formula evaluator with Qt data-driven tests: each *_data slot fills a table of rows,
 * and the slot of the same name fetches each row, calls Evaluate with an out error string, and
 * checks the outcome. value checks formulas that succeed against expected doubles within a
 * relative tolerance. failure checks the exact error text and that the result is 1.0.
 * numberTextReadsBack checks that FormulaNumberText output, put into a formula, evaluates back to
 * the same value.
 */
#include "stats_l8/formula_evaluator.h"

#include <QtTest>

#include <cmath>

class TestFormulaEvaluator : public QObject {
    Q_OBJECT

private slots:
    void value_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("expected");
        QTest::newRow("precedence") << "1+2*3" << 7.0;
        QTest::newRow("parentheses") << "(1+2)*3" << 9.0;
        QTest::newRow("power") << "2^10" << 1024.0;
        QTest::newRow("division") << "10/4" << 2.5;
        QTest::newRow("unary minus") << "-3+5" << 2.0;
        QTest::newRow("spaces removed") << "1 + 2" << 3.0;
        QTest::newRow("decimal point") << "1.5" << 1.5;
        QTest::newRow("square root") << "2^0.5" << std::sqrt(2.0);
        // The expected 64 shows that ^ groups left to right: (2^3)^2 = 8^2 = 64, not 2^(3^2) =
        // 512.
        QTest::newRow("powers left to right") << "2^3^2" << 64.0;
        QTest::newRow("negative exponent") << "2^-2" << 0.25;
        QTest::newRow("repeated signs") << "--2" << 2.0;
        // The signs are applied in turn: + keeps the value and - negates it, so the result is -3.
        QTest::newRow("mixed signs") << "+-+3" << -3.0;
        QTest::newRow("minus left to right") << "10-2-3" << 5.0;
        QTest::newRow("divide left to right") << "8/4/2" << 1.0;
        QTest::newRow("nested parentheses") << "((2))" << 2.0;
        // FormulaMaxDepth-1 nested pairs are still accepted, while the 25000-deep row in
        // failure_data is refused.
        QTest::newRow("nesting at the limit")
            << QString(QString(FormulaMaxDepth - 1, u'(') + QStringLiteral("3") +
                       QString(FormulaMaxDepth - 1, u')'))
            << 3.0;
        // 10^400 exceeds the largest double (about 1.8e308). The expected 10 therefore requires
        // the intermediate value to survive in the long double that Evaluate returns.
        QTest::newRow("beyond double, within extended") << "10^400/10^399" << 10.0;
    }
    void value() {
        QFETCH(QString, formula);
        QFETCH(double, expected);
        // Seeding error with text proves that Evaluate clears it on success instead of leaving it
        // untouched.
        QString error = QStringLiteral("stale");
        const long double result = Evaluate(formula, error);
        QCOMPARE(error, QString());
        // The tolerance is relative, 1e-15 times |expected|, so a row expecting 0 would need an
        // exact match. On a mismatch, the result is printed with 17 significant digits.
        QVERIFY2(std::fabs(double(result) - expected) <= 1e-15 * std::fabs(expected),
                 qPrintable(QString::number(double(result), 'g', 17)));
    }

    void failure_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("error");
        const QString syntax = QStringLiteral("Errore: Errore di sintassi nella formula.");
        QTest::newRow("empty") << "" << syntax;
        QTest::newRow("only spaces") << "   " << syntax;
        QTest::newRow("missing operand") << "1+" << syntax;
        QTest::newRow("starts with )") << ")" << syntax;
        // A number must begin with a digit, so a leading point is a syntax error.
        QTest::newRow("starts with .") << ".5" << syntax;
        QTest::newRow("missing parenthesis") << "(1+2"
                                             << "Errore: ')' mancante nella formula.";
        QTest::newRow("letter") << "2*x"
                                << "Errore: Errore di sintassi nella formula: x";
        QTest::newRow("letter right after a number")
            << "2x"
            << "Errore: Errore di sintassi nella formula: x";
        QTest::newRow("lower-case variable") << "rs2po"
                                             << "Errore: Errore di sintassi nella formula: r";
        QTest::newRow("comma") << "1,5"
                               << "Errore: Errore di sintassi nella formula: ,";
        QTest::newRow("tab") << "1\t"
                             << "Errore: Errore di sintassi nella formula: \t";
        QTest::newRow("division by zero")
            << "1/0" << QStringLiteral("Errore: ") + DivisionByZeroText;
        QTest::newRow("division by a zero expression")
            << "1/(2-2)" << QStringLiteral("Errore: ") + DivisionByZeroText;
        // A zero base is refused even with a positive exponent.
        QTest::newRow("zero base") << "0^2" << QStringLiteral("Errore: ") + InvalidOperationText;
        QTest::newRow("sign binds tighter than power")
            << "-2^2" << QStringLiteral("Errore: ") + InvalidOperationText;
        QTest::newRow("base checked before the exponent is read")
            << "0^" << QStringLiteral("Errore: ") + InvalidOperationText;
        QTest::newRow("overflow of a power")
            << "10^5000" << QStringLiteral("Errore: ") + OverflowText;
        QTest::newRow("overflow of a product")
            << "10^4000*10^4000" << QStringLiteral("Errore: ") + OverflowText;
        // Whatever follows a complete expression is refused, with its place in the text typed.
        const QString left = QStringLiteral("Errore: Testo inatteso nella formula alla posizione ");
        QTest::newRow("stray parenthesis") << "7)" << left + QStringLiteral("2: )");
        QTest::newRow("closing then more") << "1)+5" << left + QStringLiteral("2: )+5");
        QTest::newRow("closing then digits") << "2)3" << left + QStringLiteral("2: )3");
        QTest::newRow("digit then parenthesis") << "4(5)" << left + QStringLiteral("2: (5)");
        QTest::newRow("second point") << "2.5.5" << left + QStringLiteral("4: .5");
        QTest::newRow("one closing too many") << "(1+2))*100" << left + QStringLiteral("6: )*100");
        // The spaces are removed before parsing, but the position still counts them: the ) is the
        // 7th character typed.
        QTest::newRow("place counts the spaces typed")
            << "1 + 2 )" << left + QStringLiteral("7: )");
        QTest::newRow("a NUL does not end the formula")
            << QString(QStringLiteral("1") + QChar() + QStringLiteral("+5"))
            << left + QStringLiteral("2: \\0+5");
        // The 401-digit number is refused, and the message quotes only its first 20 characters
        // followed by an ellipsis (U+2026).
        QTest::newRow("overlong number")
            << QString(QStringLiteral("1") + QString(400, u'0'))
            << QStringLiteral("Errore: Numero fuori dai limiti nella formula: 1") +
                   QString(19, u'0') + QChar(0x2026);
        // 25000 opening parentheses hit the depth limit before the missing ) could be reported.
        QTest::newRow("parentheses too deep") << QString(QString(25000, u'(') + QStringLiteral("1"))
                                              << QStringLiteral("Errore: ") + TooDeepText;
        // Leading signs count toward the same depth limit as parentheses.
        QTest::newRow("signs too deep") << QString(QString(25000, u'-') + QStringLiteral("1"))
                                        << QStringLiteral("Errore: ") + TooDeepText;
    }
    void failure() {
        QFETCH(QString, formula);
        QFETCH(QString, error);
        QString text;
        const long double result = Evaluate(formula, text);
        QCOMPARE(text, error);
        // Every failure returns 1.0, not 0 or NaN.
        QCOMPARE(double(result), 1.0);
    }

    // Values put into a formula in place of its names are read back as they were, however
    // small, large or negative.
    void numberTextReadsBack_data() {
        QTest::addColumn<double>("value");
        // The list covers tiny, huge, negative and zero values. Each row is named by its value
        // printed with 17 significant digits.
        for (double value : {1.8e-05, 1e-300, 0.1, 12.0, 123456789.123, 1e300, -0.5, -7e-9, 0.0})
            QTest::newRow(qPrintable(QString::number(value, 'g', 17))) << value;
    }
    void numberTextReadsBack() {
        QFETCH(double, value);
        QString error;
        // The "2*" prefix puts a negative value's text right after an operator, as in "2*-0.5".
        const QString formula = QStringLiteral("2*") + FormulaNumberText(value);
        const long double result = Evaluate(formula, error);
        QVERIFY2(error.isEmpty(), qPrintable(formula + QLatin1Char(' ') + error));
        // The double must come back matching 2*value, so FormulaNumberText must write enough
        // digits for an exact read-back.
        QCOMPARE(double(result), 2 * value);
    }
};

QTEST_GUILESS_MAIN(TestFormulaEvaluator)
#include "tst_formula_evaluator.moc"
