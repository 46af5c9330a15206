/*
 * Reads a condition set from text: one filter per line, a keyword, then optional MIN and MAX, with
 * groups also listing their members. Parsing starts from the defaults of the system, so any filter
 * not named stays disabled. Each line enables at most one filter and the first bad line ends
 * parsing with an error prefixed by its line number. The result must enable at least one filter
 * and pass ConditionsError. ReadConditionsFile reads at most 1 MB, picks the text encoding from a
 * byte order mark (UTF-8 otherwise) and hands the text to the parser.
 */
#include "systems/conditions_file.h"

#include "systems/conditions.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace {

// A whole decimal number, nothing else; -1 otherwise.
int WholeNumber(const QString& text) {
    // toInt fails on spaces or other characters, but accepts a leading '+', which is refused here;
    // negative values also give -1. "07" gives 7.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 && !text.startsWith(QLatin1Char('+')) ? value : -1;
}

class Parser {
public:
    // Holds references: the system and the set must outlive the parser.
    Parser(const NumberFlags& system, int k, TConditionSet& set)
        : m_system(system)
        , m_k(k)
        , m_set(set) {}

    // Blank lines and lines starting with '#' are skipped. Keywords are compared in upper case, so
    // "dispari" works too. takeFirst cannot meet an empty list, since a non-empty trimmed line
    // always gives one field.
    bool Line(int lineNumber, const QString& line, QString& error) {
        static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) return true;
        QStringList fields = trimmed.split(blanks, Qt::SkipEmptyParts);
        m_prefix = QStringLiteral("Riga %1: ").arg(lineNumber);
        const QString keyword = fields.takeFirst().toUpper();
        // Odd numbers and single decades can be 0, so their values start at 0; distinct decades
        // and finals start at 1.
        if (keyword == QLatin1String("DISPARI"))
            return Filter(m_set.OddFilter, keyword, 0, fields, error);
        if (keyword == QLatin1String("DECINE_DIVERSE"))
            return Filter(m_set.DistinctDecadesFilter, keyword, 1, fields, error);
        if (keyword == QLatin1String("FINALI_DIVERSE"))
            return Filter(m_set.DistinctFinalsFilter, keyword, 1, fields, error);
        if (keyword == QLatin1String("DECINA")) {
            // E.g. "DECINA 3 0 2": decade 3, then its Min and Max.
            const int d = fields.isEmpty() ? -1 : WholeNumber(fields.takeFirst());
            if (d < 1 || d > 9)
                return Fail(error, QStringLiteral("DECINA vuole una decina da 1 a 9"));
            return Filter(m_set.DecadeFilters[d], keyword + QLatin1Char(' ') + QString::number(d),
                          0, fields, error);
        }
        if (keyword == QLatin1String("GRUPPO")) return Group(fields, error);
        return Fail(error, QStringLiteral("parola chiave sconosciuta: ") + keyword);
    }

private:
    bool Fail(QString& error, const QString& text) {
        error = m_prefix + text;
        return false;
    }

    // MIN and MAX, both or neither, each an item of the drop-downs "first" .. Bound.
    template <typename F>
    bool Filter(F& filter, const QString& name, int first, const QStringList& fields,
                QString& error) {
        // A filter can appear once. With no values it is enabled with the Min and Max of the
        // defaults. Min above Max is not rejected here: ConditionsError does that later, except
        // for groups. E.g. "DISPARI 1 4" with Bound 3 fails with "ammessi da 0 a 3".
        if (filter.Enabled) return Fail(error, QStringLiteral("filtro ripetuto: ") + name);
        filter.Enabled = 1;
        if (fields.isEmpty()) return true;
        if (fields.size() != 2)
            return Fail(error, QStringLiteral("per ") + name +
                                   QStringLiteral(" indicare il minimo e il massimo, o nessuno "
                                                  "dei due"));
        int values[2];
        for (int i = 0; i < 2; ++i) {
            values[i] = WholeNumber(fields[i]);
            if (values[i] < first || values[i] > filter.Bound)
                return Fail(error,
                            QStringLiteral("valore non ammesso per %1: %2 (ammessi da %3 a %4)")
                                .arg(name, fields[i])
                                .arg(first)
                                .arg(filter.Bound));
        }
        filter.Min = quint8(values[0]);
        filter.Max = quint8(values[1]);
        return true;
    }

    // Written as "GRUPPO g n1,n2,... [MIN MAX]"; the members are one field, so they cannot contain
    // spaces. Every member must be a number of the system and appear once; an empty item such as
    // in "1,,2" fails as well.
    bool Group(QStringList& fields, QString& error) {
        const int g = fields.isEmpty() ? -1 : WholeNumber(fields.takeFirst());
        if (g < 1 || g > 3) return Fail(error, QStringLiteral("GRUPPO vuole un gruppo da 1 a 3"));
        const QString name = QStringLiteral("GRUPPO ") + QString::number(g);
        if (m_set.GroupFilters[g].Enabled)
            return Fail(error, QStringLiteral("filtro ripetuto: ") + name);
        if (fields.isEmpty()) return Fail(error, QStringLiteral("mancano i numeri del ") + name);
        NumberFlags members{};
        for (const QString& token : fields.takeFirst().split(QLatin1Char(','))) {
            const int n = WholeNumber(token.trimmed());
            if (n < 1 || n > 90 || !m_system[n])
                return Fail(error, QStringLiteral("il numero %1 del %2 non è tra i numeri del "
                                                  "sistema")
                                       .arg(token.trimmed(), name));
            if (members[n])
                return Fail(error, QStringLiteral("numero ripetuto nel %1: %2").arg(name).arg(n));
            members[n] = true;
        }
        // Members are set before Filter runs, so the MIN and MAX check uses the Bound of the new
        // group; with no values the group admits 0..Bound.
        SetGroupMembers(m_set, g, members, m_k);
        return Filter(m_set.GroupFilters[g], name, 0, fields, error);
    }

    const NumberFlags& m_system;
    int m_k;
    TConditionSet& m_set;
    QString m_prefix;
};

} // namespace

// The set is reset before parsing, and on a failure it keeps whatever the lines before the error
// wrote.
bool ParseConditions(const QString& text, const NumberFlags& system, int k, TConditionSet& set,
                     QString& error) {
    ResetConditions(set, system, k);
    Parser parser(system, k, set);
    // Line ends of any system: CR LF, LF, or CR alone (older Mac editors).
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    // A text ending in a line end gives an empty last line, which Line skips.
    const QStringList lines = text.split(lineEnd);
    for (int i = 0; i < lines.size(); ++i)
        if (!parser.Line(i + 1, lines[i], error)) return false;
    // A text with only blanks and comments enables nothing, and that is refused.
    if (set.EnabledCount() == 0) {
        error = QStringLiteral("Attenzione ! Nessun filtro selezionato !");
        return false;
    }
    error = ConditionsError(set);
    return error.isEmpty();
}

bool ReadConditionsFile(const QString& path, const NumberFlags& system, int k, TConditionSet& set,
                        QString& error) {
    // A blank path fails here, before any attempt to open it.
    if (path.trimmed().isEmpty()) {
        error = QStringLiteral("Nome del file delle condizioni non indicato.");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Impossibile leggere il file delle condizioni ") + path +
                QStringLiteral(": ") + file.errorString();
        return false;
    }
    // A conditions file is a few lines: a larger one (or a device without end) is not read.
    constexpr qint64 MaxBytes = 1024 * 1024;
    // One byte more than the limit is read, so a file of exactly 1 MB is accepted while a larger
    // one is recognised without reading it all.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes) {
        error = QStringLiteral("Il file delle condizioni ") + path +
                QStringLiteral(" è troppo grande (oltre 1 MB): non è un file di condizioni.");
        return false;
    }
    // Saved as UTF-16 by some editors: their byte order mark says so.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    // U+FEFF is dropped if the decoded text still begins with it.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return ParseConditions(text, system, k, set, error);
}
