#pragma once

#include <QString>
#include <QStringList>

// The eleven Lotto wheels in their fixed order: every per-wheel loop, column group and result
// row follows it. The Nazionale wheel (RN) always comes last.
constexpr int WheelCount = 11;
extern const QStringList WheelCodes;         // BA, CA, ... VE, RN
extern const QStringList WheelNames;         // BARI, CAGLIARI, ... NAZIONALE
extern const QString WheelLetters;           // BCFGMNPRTVZ: column prefix of each wheel (Z = RN)
extern const QStringList WheelResultColumns; // RBA ... RVE, RNZ
extern const QString AllWheelsResultColumn;  // RTT
extern const QStringList SenalColumnNames;   // N1..N6, NJ, NS
extern const QStringList StatCodes;          // RITPO, RITVA, ... RS3VA
extern const QString SystemSeparator;        // ","
// Game code that stands for the SuperEnalotto where a wheel code is expected.
extern const QString SenalGameCode; // S8

// Cuts the next token off `list` at the first `separator`. The list is trimmed first; when the
// separator is absent the token is the whole list and the list stays as it is.
void NextToken(QString& list, QChar separator, QString& token);
// A whole number in decimal digits with an optional sign, blanks around it allowed; nothing
// else (no NUL, no exponent, no group separator).
bool IsIntegerText(const QString& text);
// Reads a real number with the user's decimal separator, then once more with points and commas
// swapped. `error` is set (and 0 returned) when both attempts fail or the number is not finite
// ("nan", "inf" and overflowing texts are no numbers).
double TextToFloat(const QString& text, bool& error);
double TextToFloatOrZero(const QString& text);
// `text` cut to its first `maxLength` characters with "…" after them, for messages that
// quote what the user or a file gave.
QString ShortenedText(const QString& text, int maxLength = 120);
QString TwoDigits(int n);
QString TwoDigitPair(int a, int b);
QString IfThenStr(bool condition, const QString& a, const QString& b);
int IfThenInt(bool condition, int a, int b);
double IfThenFloat(bool condition, double a, double b);
int DecadeOf(int n);
// 1-based index of the wheel code (both sides trimmed, case-sensitive); -1 when unknown.
int WheelIndex(const QString& code);

// Why a file could not be written, in Italian, from the system's error code of the failed
// write or, when the code is 0 or unknown, its message (a full disk, a file too large, no
// permission); other messages are kept as they are.
QString FileWriteErrorText(const QString& systemMessage, int errorCode = 0);

// The current choice of numbers and system, handed from one window to the next.
struct TSceltaLottoSisRecord {
    int ComboLength = 0;
    int NumberCount = 0;
    bool Chosen[91] = {}; // index 1..90
    QString Kind;
    QString Name;
    int Extra = 0;

    void Clear() { *this = TSceltaLottoSisRecord(); }
};
extern TSceltaLottoSisRecord TSceltaLottoSis;
