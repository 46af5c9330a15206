/*
 * Shared constants and small helpers for the Lotto windows. The wheel tables are parallel lists
 * indexed alike, so position i of WheelCodes, WheelNames, WheelLetters and WheelResultColumns all
 * describe the same wheel. The text helpers split tokens, check whole numbers and read reals in
 * either decimal notation. FileWriteErrorText turns a failed write's code or message into Italian,
 * and TSceltaLottoSis is the one shared instance of the current choice.
 */
#include "common/helpers.h"

#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstring>

// Order matters: WheelIndex returns position + 1, so BA is 1 and RN is 11.
const QStringList WheelCodes = {QStringLiteral("BA"), QStringLiteral("CA"), QStringLiteral("FI"),
                                QStringLiteral("GE"), QStringLiteral("MI"), QStringLiteral("NA"),
                                QStringLiteral("PA"), QStringLiteral("RM"), QStringLiteral("TO"),
                                QStringLiteral("VE"), QStringLiteral("RN")};
const QStringList WheelNames = {
    QStringLiteral("BARI"),    QStringLiteral("CAGLIARI"), QStringLiteral("FIRENZE"),
    QStringLiteral("GENOVA"),  QStringLiteral("MILANO"),   QStringLiteral("NAPOLI"),
    QStringLiteral("PALERMO"), QStringLiteral("ROMA"),     QStringLiteral("TORINO"),
    QStringLiteral("VENEZIA"), QStringLiteral("NAZIONALE")};
const QString WheelLetters = QStringLiteral("BCFGMNPRTVZ");
const QStringList WheelResultColumns = {
    QStringLiteral("RBA"), QStringLiteral("RCA"), QStringLiteral("RFI"), QStringLiteral("RGE"),
    QStringLiteral("RMI"), QStringLiteral("RNA"), QStringLiteral("RPA"), QStringLiteral("RRM"),
    QStringLiteral("RTO"), QStringLiteral("RVE"), QStringLiteral("RNZ")};
const QString AllWheelsResultColumn = QStringLiteral("RTT");
const QStringList SenalColumnNames = {
    QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"),
    QStringLiteral("N5"), QStringLiteral("N6"), QStringLiteral("NJ"), QStringLiteral("NS")};
const QStringList StatCodes = {QStringLiteral("RITPO"), QStringLiteral("RITVA"),
                               QStringLiteral("FREPO"), QStringLiteral("FREVA"),
                               QStringLiteral("RRFPO"), QStringLiteral("RRFVA"),
                               QStringLiteral("RS2PO"), QStringLiteral("RS2VA"),
                               QStringLiteral("RS3PO"), QStringLiteral("RS3VA")};
const QString SystemSeparator = QStringLiteral(",");
const QString SenalGameCode = QStringLiteral("S8");

TSceltaLottoSisRecord TSceltaLottoSis;

// The token itself is not trimmed: with the list "a , b" and separator ',' the token is "a " and
// the list becomes "b". An empty or all-blank list gives an empty token.
void NextToken(QString& list, QChar separator, QString& token) {
    list = list.trimmed();
    if (list.isEmpty()) {
        token.clear();
        return;
    }
    const int at = list.indexOf(separator);
    if (at < 0) {
        token = list;
        return;
    }
    token = list.left(at);
    list = list.mid(at + 1).trimmed();
}

bool IsIntegerText(const QString& text) {
    const QString trimmed = text.trimmed();
    // A lone sign is rejected by the size test and any other non-digit by the loop; toInt then
    // rejects values that overflow int, such as "99999999999".
    const int start = trimmed.startsWith(u'-') || trimmed.startsWith(u'+') ? 1 : 0;
    if (trimmed.size() <= start) return false;
    for (int i = start; i < int(trimmed.size()); ++i)
        if (trimmed[i] < u'0' || trimmed[i] > u'9') return false;
    bool ok = false;
    trimmed.toInt(&ok, 10);
    return ok;
}

static bool ReadLocaleFloat(const QString& text, double& value) {
    // Group separators are never accepted: "1.234" is not a thousand under a comma locale.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    value = locale.toDouble(text, &ok);
    return ok && std::isfinite(value);
}

// Example under a comma locale: "1.5" fails the first read because the point is a group separator
// there, then becomes "1,5" and gives 1.5. "1.234,5" fails both times, since the swap turns it
// into "1,234,5".
double TextToFloat(const QString& text, bool& error) {
    const QString trimmed = text.trimmed();
    double value = 0;
    error = false;
    if (ReadLocaleFloat(trimmed, value)) return value;
    QString swapped = trimmed;
    if (swapped.contains(QLatin1Char('.')))
        swapped.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (swapped.contains(QLatin1Char(',')))
        swapped.replace(QLatin1Char(','), QLatin1Char('.'));
    if (ReadLocaleFloat(swapped, value)) return value;
    error = true;
    return 0;
}

double TextToFloatOrZero(const QString& text) {
    bool error = false;
    return TextToFloat(text, error);
}

QString ShortenedText(const QString& text, int maxLength) {
    if (text.size() <= maxLength) return text;
    // The result is maxLength + 1 characters long, ellipsis included.
    return text.left(maxLength) + QChar(0x2026);
}

QString TwoDigits(int n) {
    const QString text = QString::number(n);
    // Only one-character texts get a leading zero: 7 gives "07", while 123 stays "123" and -5
    // stays "-5".
    return text.size() < 2 ? QLatin1Char('0') + text : text;
}

QString TwoDigitPair(int a, int b) {
    return TwoDigits(a) + QLatin1Char('-') + TwoDigits(b);
}

QString IfThenStr(bool condition, const QString& a, const QString& b) {
    return condition ? a : b;
}

int IfThenInt(bool condition, int a, int b) {
    return condition ? a : b;
}

double IfThenFloat(bool condition, double a, double b) {
    return condition ? a : b;
}

// Decades of ten: 1..10 give 1, 11..20 give 2, 71..80 give 8, anything above 80 gives 9, and zero
// or negative numbers give 1.
int DecadeOf(int n) {
    for (int decade = 1; decade <= 8; ++decade)
        if (n <= decade * 10) return decade;
    return 9;
}

int WheelIndex(const QString& code) {
    const int at = WheelCodes.indexOf(code.trimmed());
    return at < 0 ? -1 : at + 1;
}

QString FileWriteErrorText(const QString& systemMessage, int errorCode) {
    static const struct {
        int code;
        const char* text;
    } known[] = {
        {ENOSPC, "disco pieno: liberare spazio sul disco e riprovare"},
        {EDQUOT, "spazio concesso sul disco esaurito: liberare spazio e riprovare"},
        {EFBIG, "file troppo grande per il disco o per i limiti del sistema"},
        {EACCES, "accesso negato: scegliere una cartella in cui si può scrivere"},
        {EROFS, "il disco è in sola lettura"},
    };
    // The table is searched in order, matching either the code or the system's text for that code,
    // so the first matching entry wins. A code of 0 matches none of these positive errno values.
    for (const auto& entry : known)
        if (errorCode == entry.code ||
            systemMessage == QString::fromLocal8Bit(std::strerror(entry.code)))
            return QString::fromUtf8(entry.text);
    // Qt's own wording of the commonest two.
    if (systemMessage == QLatin1String("No space left on device"))
        return QString::fromUtf8(known[0].text);
    if (systemMessage == QLatin1String("Permission denied"))
        return QString::fromUtf8(known[3].text);
    return systemMessage;
}
