#pragma once

#include <QDate>
#include <QString>

// How values are written into the SQL text the program sends. Independent of the user's
// locale: dates are DD.MM.YYYY and reals always use a decimal point.

QString DateToSqlText(const QDate& date);    // 09.04.2016
QString DateToSqlLiteral(const QDate& date); // '09.04.2016'
// Reals are finite in SQL text: for an infinite or NaN value both give an empty text, which no
// caller may send (check with std::isfinite first).
// General form, up to 15 significant digits, no trailing zeros.
QString FloatToSqlText(double value);
// Fixed point with `decimals` decimals; scientific when the integer part needs more than
// `precision` digits once rounded to `decimals`.
QString FixedToSqlText(double value, int precision, int decimals);
// A text value between single quotes, embedded quotes doubled.
QString QuotedSqlText(const QString& text);
// Fills a statement template: the first occurrence of the placeholder, matching case, becomes
// the value text.
void ReplaceFirst(QString& text, const QString& placeholder, const QString& value);
