#pragma once

#include <QString>

// Evaluates an arithmetic formula of numbers, parentheses and the operators + - * / ^ in
// extended precision. On success `errorText` is empty; on any failure (syntax, a missing
// parenthesis, division by zero, the logarithm of a base not above zero, overflow) it is
// "Errore:" followed by the reason and the result is 1.
// The whole text must be one expression: text left over after it (a stray ")", a second
// point, a NUL) is refused with its place, and so is a number beyond the range of a double.
long double Evaluate(const QString& formula, QString& errorText);

// How deep parentheses and signs may nest.
inline constexpr int FormulaMaxDepth = 200;

// A finite value as text that Evaluate always reads back: plain decimals, no exponent,
// a negative value in parentheses.
QString FormulaNumberText(long double value);

// Reasons of the arithmetic failures, as they follow "Errore:".
extern const QString DivisionByZeroText;
extern const QString InvalidOperationText;
extern const QString OverflowText;
extern const QString TooDeepText;
