#include "storage/sql_text.h"

#include <cmath>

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
    if (!std::isfinite(value)) return QString();
    // QString::number never uses the locale, so the separator is always a point.
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString FixedToSqlText(double value, int precision, int decimals) {
    if (!std::isfinite(value)) return QString();
    // The digit limit holds for the text as rounded: 99999.9995 with 5 and 3 rounds up to a
    // sixth integer digit, so it is written in the scientific form.
    QString text = QString::number(value, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype integerDigits =
        (point < 0 ? text.size() : point) - (text.startsWith(QLatin1Char('-')) ? 1 : 0);
    if (integerDigits > precision) text = QString::number(value, 'e', precision - 1);
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString QuotedSqlText(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

void ReplaceFirst(QString& text, const QString& placeholder, const QString& value) {
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0) text.replace(at, placeholder.size(), value);
}
