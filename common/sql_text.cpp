/*
 * Converts dates, floating values and texts into the forms written inside SQL statement texts, and
 * fills placeholders in such a text. Dates come out as day.month.year, numbers always with a point
 * as decimal separator, and texts quoted with their inner quotes doubled.
 */
#include "common/sql_text.h"

#include <cmath>

// Day and month are zero-padded to two digits and the year is not, so day 5 of month 3 begins
// "05.03.".
QString DateToSqlText(const QDate& date) {
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

QString DateToSqlLiteral(const QDate& date) {
    return QLatin1Char('\'') + DateToSqlText(date) + QLatin1Char('\'');
}

QString FloatToSqlText(double value) {
    // QString::number never uses the locale, so the separator is always a point.
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString FixedToSqlText(double value, int precision, int decimals) {
    const double magnitude = std::fabs(value);
    // This counts the digits before the point, at least one for values below 1. For example,
    // 1234.5 gives floor(log10) = 3 and so 4 digits. When that exceeds `precision`, the value is
    // written in exponent form with `precision` significant digits; otherwise it is written with
    // `decimals` places.
    const int integerDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    QString text = integerDigits > precision ? QString::number(value, 'e', precision - 1)
                                             : QString::number(value, 'f', decimals);
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// Each single quote is doubled before wrapping, so it's becomes 'it''s'.
QString QuotedSqlText(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Only the first occurrence is replaced, so several placeholders with the same name are filled in
// order by repeated calls. No match leaves `text` unchanged.
void ReplaceFirst(QString& text, const QString& placeholder, const QString& value) {
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0) text.replace(at, placeholder.size(), value);
}
