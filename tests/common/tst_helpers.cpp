/*
 * Qt Test suite, run without a GUI, for the text helpers. It covers SQL literal encoding that must
 * ignore the default locale, token splitting, number parsing that accepts both decimal separators,
 * Italian write-error texts, small formatting and choice helpers, and the wheel tables. cleanup
 * resets the default locale to C after every test, because two tests switch it to Italian and the
 * rest expect C.
 */
#include "common/helpers.h"
#include "storage/sql_text.h"

#include <QLocale>
#include <QtTest>

#include <cerrno>
#include <cstring>

class TestHelpers : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void sqlEncodingIgnoresTheLocale() {
        // An Italian default locale would write a decimal comma and its own date order. The SQL
        // texts must still use a point and dd.MM.yyyy.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        QCOMPARE(DateToSqlText(QDate(2016, 4, 9)), QStringLiteral("09.04.2016"));
        QCOMPARE(DateToSqlText(QDate(1999, 12, 31)), QStringLiteral("31.12.1999"));
        QCOMPARE(DateToSqlLiteral(QDate(2016, 4, 9)), QStringLiteral("'09.04.2016'"));
        QCOMPARE(FloatToSqlText(12.5), QStringLiteral("12.5"));
        // Whole values lose their ".0". 1000/39 comes out with 15 significant digits.
        QCOMPARE(FloatToSqlText(3.0), QStringLiteral("3"));
        QCOMPARE(FloatToSqlText(-0.25), QStringLiteral("-0.25"));
        QCOMPARE(FloatToSqlText(1000.0 / 39), QStringLiteral("25.6410256410256"));
        QCOMPARE(FixedToSqlText(1.5, 15, 3), QStringLiteral("1.500"));
        QCOMPARE(FixedToSqlText(-2.345, 15, 2), QStringLiteral("-2.35"));
        // An apostrophe inside the text is doubled, and the whole text is wrapped in single
        // quotes.
        QCOMPARE(QuotedSqlText(QStringLiteral("l'uno")), QStringLiteral("'l''uno'"));
        // The digit limit holds after rounding; values that are no numbers give no text.
        QCOMPARE(FixedToSqlText(99999.9995, 5, 3), QStringLiteral("1.0000e+05"));
        QCOMPARE(FixedToSqlText(99999.9994, 5, 3), QStringLiteral("99999.999"));
        QCOMPARE(FixedToSqlText(-99999.9995, 5, 3), QStringLiteral("-1.0000e+05"));
        // Both infinities and NaN give a null QString from both encoders.
        for (double bad : {qInf(), -qInf(), qQNaN()}) {
            QCOMPARE(FixedToSqlText(bad, 5, 3), QString());
            QCOMPARE(FloatToSqlText(bad), QString());
        }
    }

    void nextToken() {
        // NextToken drops the list's leading spaces and returns the text before the first
        // separator, keeping its trailing space ("12 "). The list becomes the rest, trimmed to
        // "34|56". The second call takes "34". The third finds no separator, so the token is "56"
        // and the list is left as "56".
        QString list = QStringLiteral("  12 | 34|56 ");
        QString token;
        NextToken(list, QLatin1Char('|'), token);
        QCOMPARE(token, QStringLiteral("12 "));
        QCOMPARE(list, QStringLiteral("34|56"));
        NextToken(list, QLatin1Char('|'), token);
        NextToken(list, QLatin1Char('|'), token);
        QCOMPARE(token, QStringLiteral("56"));
        QCOMPARE(list, QStringLiteral("56")); // no separator: the list stays as it is
        list = QStringLiteral("   ");
        NextToken(list, QLatin1Char('|'), token);
        // A list of spaces only yields an empty token.
        QCOMPARE(token, QString());
    }

    void textToFloat_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("error");
        for (const char* locale : {"C", "it_IT"}) {
            const QString name = QLatin1String(locale);
            // Each case runs under both the C and the Italian default locale. Comma and point are
            // both read as the decimal separator. A text with both is an error. "1.234" reads as
            // 1.234, not as a grouped thousand. On error the value is 0.
            QTest::addRow("%s comma", locale) << name << QStringLiteral("3,5") << 3.5 << false;
            QTest::addRow("%s point", locale) << name << QStringLiteral(" 3.5 ") << 3.5 << false;
            QTest::addRow("%s mixed", locale) << name << QStringLiteral("1.234,5") << 0.0 << true;
            QTest::addRow("%s grouping", locale)
                << name << QStringLiteral("1.234") << 1.234 << false;
            QTest::addRow("%s empty", locale) << name << QString() << 0.0 << true;
            QTest::addRow("%s word", locale) << name << QStringLiteral("abc") << 0.0 << true;
            // Only finite decimal numbers are numbers.
            for (const char* bad : {"nan", "NaN", "inf", "-inf", "infinity", "1e400"})
                QTest::addRow("%s %s", locale, bad)
                    << name << QString::fromLatin1(bad) << 0.0 << true;
        }
    }
    void textToFloat() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, error);
        QLocale::setDefault(QLocale(locale));
        // failed starts as the opposite of the expected outcome, so the check proves that
        // TextToFloat writes it.
        bool failed = !error;
        QCOMPARE(TextToFloat(text, failed), value);
        QCOMPARE(failed, error);
        // TextToFloatOrZero returns the same value, with 0 wherever TextToFloat reports an error.
        QCOMPARE(TextToFloatOrZero(text), value);
    }

    // The reasons a write fails, as the system gives them, said in Italian.
    void fileWriteErrors() {
        // The system's own wording for ENOSPC, decoded from the local 8-bit encoding, and the
        // English wording both map to the disk-full text. An unknown text is returned unchanged.
        QCOMPARE(FileWriteErrorText(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 QStringLiteral("disco pieno: liberare spazio sul disco e riprovare"));
        QCOMPARE(FileWriteErrorText(QStringLiteral("No space left on device")),
                 QStringLiteral("disco pieno: liberare spazio sul disco e riprovare"));
        QCOMPARE(FileWriteErrorText(QString::fromLocal8Bit(std::strerror(EROFS))),
                 QStringLiteral("il disco è in sola lettura"));
        QCOMPARE(FileWriteErrorText(QStringLiteral("altro")), QStringLiteral("altro"));
    }

    void smallHelpers() {
        // Surrounding spaces and a leading minus are accepted. Blank text, letters, a value too
        // large, an embedded NUL, exponent form and a lone minus are all rejected.
        QVERIFY(IsIntegerText(QStringLiteral(" 42 ")));
        QVERIFY(IsIntegerText(QStringLiteral("-7")));
        QVERIFY(!IsIntegerText(QStringLiteral("  ")));
        QVERIFY(!IsIntegerText(QStringLiteral("4a")));
        QVERIFY(!IsIntegerText(QStringLiteral("99999999999")));
        QVERIFY(!IsIntegerText(QString(QStringLiteral("4") + QChar() + QStringLiteral("abc"))));
        QVERIFY(!IsIntegerText(QStringLiteral("1e3")));
        QVERIFY(!IsIntegerText(QStringLiteral("-")));
        // Text over the limit is cut to 120 characters followed by one ellipsis character; short
        // text is returned unchanged.
        QCOMPARE(ShortenedText(QString(200, u'x')), QString(120, u'x') + QChar(0x2026));
        QCOMPARE(ShortenedText(QStringLiteral("breve")), QStringLiteral("breve"));
        // TwoDigits pads to at least two digits and never truncates: 7 gives "07" and 123 stays
        // "123".
        QCOMPARE(TwoDigits(7), QStringLiteral("07"));
        QCOMPARE(TwoDigits(12), QStringLiteral("12"));
        QCOMPARE(TwoDigits(123), QStringLiteral("123"));
        QCOMPARE(TwoDigitPair(5, 40), QStringLiteral("05-40"));
        QCOMPARE(IfThenFloat(true, 0, 5), 0.0);
        QCOMPARE(IfThenFloat(false, 0, 5), 5.0);
        QCOMPARE(IfThenInt(false, 1, 2), 2);
        QCOMPARE(IfThenStr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
        // Decades are ten numbers wide starting at 1: 1 to 10 give 1, 11 gives 2, and 81 to 90
        // give 9.
        const QList<QPair<int, int>> decades = {{1, 1},  {10, 1}, {11, 2},
                                                {80, 8}, {81, 9}, {90, 9}};
        for (const auto& [n, decade] : decades)
            QCOMPARE(DecadeOf(n), decade);
    }

    void wheels() {
        // WheelIndex trims spaces and is case-sensitive, giving -1 for lower case, unknown or
        // empty codes. Indexes start at 1, so BA, first in WheelCodes, is 1 and RN, last of 11, is
        // 11.
        QCOMPARE(WheelIndex(QStringLiteral(" RN ")), 11);
        QCOMPARE(WheelIndex(QStringLiteral("BA")), 1);
        QCOMPARE(WheelIndex(QStringLiteral("ba")), -1);
        QCOMPARE(WheelIndex(QStringLiteral("XX")), -1);
        QCOMPARE(WheelIndex(QString()), -1);
        QCOMPARE(WheelCodes.join(QLatin1Char(',')),
                 QStringLiteral("BA,CA,FI,GE,MI,NA,PA,RM,TO,VE,RN"));
        // The name list has one entry per wheel. WheelLetters holds one letter per wheel in the
        // same order as the codes.
        QCOMPARE(WheelNames.size(), WheelCount);
        QCOMPARE(WheelResultColumns.constLast(), QStringLiteral("RNZ"));
        QCOMPARE(WheelLetters, QStringLiteral("BCFGMNPRTVZ"));
    }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
