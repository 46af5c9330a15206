/*
 * Holds the built-in catalogue of reduced systems for two games: Senal, whose draw has 6 numbers,
 * and Lotto, whose draw has 5. It serves the catalogue as '|'-separated group and system lines,
 * which ReducedGroups and ReducedSystemsOfGroup parse back into entries. LookupReducedSystem gives
 * a system's shape by name, and ReadCodeFile then reads that system's code file, one combination
 * of positions per line, checking each line and the line count against that shape.
 * ScrambleCodeLine and UnscrambleCodeLine are the two directions of the line format.
 */
#include "systems/reduced_catalogue.h"

#include <QCryptographicHash>

#include <QFile>

#include <algorithm>

namespace {

// The scrambling key of the shipped code files. With it every character of a code line
// (digits, '|', 'Q') becomes a printable character that is neither blank nor a line break.
constexpr char CodeKey = 0x1F;

// Lookups go by name only; length, numbers and combinations are what ReadCodeFile checks a code
// file against.
struct CatalogueSystem {
    const char* name;
    int length;
    int guarantee;
    int numbers;
    int combinations;
    bool listed;              // shown in its group's list
    bool builderMade = false; // found by the system builder (the older, larger entry stays)
};

// The lookup of every system the program can develop, by name.
constexpr CatalogueSystem SenalSystems[] = {
    {"RDS-G3-P4-N14-C12", 6, 3, 14, 12, true},
    {"RDS-G3-N15-C4", 6, 3, 15, 4, true},
    {"RDS-G3-P4-N15-C12", 6, 3, 15, 12, true},
    {"RDS-G3-N16-C5", 6, 3, 16, 5, true},
    {"RDS-G3-N17-C6", 6, 3, 17, 6, true},
    {"RDS-G3-N18-C10", 6, 3, 18, 10, true},
    {"RDS-G3-N19-C12", 6, 3, 19, 12, true},
    {"RDS-G3-N20-C14", 6, 3, 20, 14, true},
    {"RDS-G3-N21-C18", 6, 3, 21, 18, true},
    {"RDS-G3-N22-C22", 6, 3, 22, 22, true},
    {"RDS-G3-N23-C26", 6, 3, 23, 26, true},
    {"RDS-G3-N24-C28", 6, 3, 24, 28, true},
    {"RDS-G3-N25-C35", 6, 3, 25, 35, true},
    {"RDS-G4-N9-C3", 6, 4, 9, 3, true},
    {"RDS-G4-N10-C3", 6, 4, 10, 3, true},
    {"RDS-G4-N11-C5", 6, 4, 11, 5, true},
    {"RDS-G4-N12-C6", 6, 4, 12, 6, true},
    {"RDS-G4-N13-C12", 6, 4, 13, 12, false},
    {"RDS-G4-N14-C18", 6, 4, 14, 18, true},
    {"RDS-G4-N15-C23", 6, 4, 15, 23, true},
    {"RDS-G4-N15-C31", 6, 4, 15, 31, true},
    {"RDS-G4-N16-C31", 6, 4, 16, 31, true},
    {"RDS-G4-N17-C43", 6, 4, 17, 43, true},
    {"RDS-G4-N18-C56", 6, 4, 18, 56, true},
    {"RDS-G4-N19-C71", 6, 4, 19, 71, true},
    {"RDS-G4-N20-C90", 6, 4, 20, 90, true},
    {"RDS-G5-N10-C15", 6, 5, 10, 15, true},
    {"RDS-G5-N11-C22", 6, 5, 11, 22, true},
    {"RDS-G5-N12-C38", 6, 5, 12, 38, true},
    {"RDS-G5-N13-C61", 6, 5, 13, 61, true},
    {"RDS-G5-N14-C125", 6, 5, 14, 125, true},
    {"RDS-G5-N15-C190", 6, 5, 15, 190, true},
    // Found by the system builder, smaller than the entries above with the same numbers.
    {"RDS-G3-N18-C7", 6, 3, 18, 7, true, true},
    {"RDS-G3-N19-C10", 6, 3, 19, 10, true, true},
    {"RDS-G3-N25-C29", 6, 3, 25, 29, true, true},
    {"RDS-G4-N15-C19", 6, 4, 15, 19, true, true},
    {"RDS-G3-N20-C13", 6, 3, 20, 13, true, true},
    {"RDS-G3-N21-C16", 6, 3, 21, 16, true, true},
    {"RDS-G3-N22-C20", 6, 3, 22, 20, true, true},
    {"RDS-G3-N23-C22", 6, 3, 23, 22, true, true},
    {"RDS-G3-N24-C26", 6, 3, 24, 26, true, true},
    {"RDS-G4-N13-C10", 6, 4, 13, 10, true, true},
    {"RDS-G4-N14-C15", 6, 4, 14, 15, true, true},
    {"RDS-G4-N16-C29", 6, 4, 16, 29, true, true},
    {"RDS-G4-N17-C39", 6, 4, 17, 39, true, true},
    {"RDS-G4-N18-C52", 6, 4, 18, 52, true, true},
    {"RDS-G4-N19-C67", 6, 4, 19, 67, true, true},
    {"RDS-G4-N20-C86", 6, 4, 20, 86, true, true},
    {"RDS-G5-N10-C14", 6, 5, 10, 14, true, true},
    {"RDS-G5-N14-C116", 6, 5, 14, 116, true, true},
    {"RDS-G5-N15-C178", 6, 5, 15, 178, true, true},
};

// Lengths are 5 except one entry of length 6, which the Lotto system lines carry in their own
// field.
constexpr CatalogueSystem LottoSystems[] = {
    {"RDL-L5-G3-N10-C2", 5, 3, 10, 2, true},
    {"RDL-L5-G3-N10-C6", 5, 3, 10, 6, true},
    {"RDL-L5-G3-N15-C16", 5, 3, 15, 16, true},
    {"RDL-L5-G3-N20-C42", 5, 3, 20, 42, true},
    {"RDL-L6-G4-N9-C3", 6, 4, 9, 3, true},
    {"RDL-L5-G4-N10-C14", 5, 4, 10, 14, true},
    {"RDL-L5-G4-N11-C22", 5, 4, 11, 22, true},
    {"RDL-L5-G4-N12-C35", 5, 4, 12, 35, true},
    {"RDL-L5-G4-N15-C126", 5, 4, 15, 126, true},
    {"RDL-L5-G3-N20-C39", 5, 3, 20, 39, true, true}, // found by the system builder
    {"RDL-L5-G3-N15-C13", 5, 3, 15, 13, true, true},
    {"RDL-L5-G4-N15-C113", 5, 4, 15, 113, true, true},
};

// Copies the table of the game; any game other than Senal gets the Lotto table.
QList<CatalogueSystem> SystemsOf(ReducedGame game) {
    QList<CatalogueSystem> list;
    if (game == ReducedGame::Senal)
        for (const CatalogueSystem& s : SenalSystems)
            list.append(s);
    else
        for (const CatalogueSystem& s : LottoSystems)
            list.append(s);
    return list;
}

// Guarantee 4 gives "G4", the first field of a line from ReducedGroupLines, and this is how
// systems are matched to groups.
QString GroupCodeOf(const CatalogueSystem& s) {
    return QStringLiteral("G") + QString::number(s.guarantee);
}

// For example, guarantee 4 in Senal gives "Garanzia 4 su 6".
QString DescriptionOf(ReducedGame game, const CatalogueSystem& s) {
    return QStringLiteral("Garanzia %1 su %2").arg(s.guarantee).arg(DrawSizeOf(game));
}

} // namespace

int DrawSizeOf(ReducedGame game) {
    return game == ReducedGame::Senal ? 6 : 5;
}

// Each line is code|caption| with a trailing separator, so splitting it gives an empty third part.
QStringList ReducedGroupLines(ReducedGame game) {
    if (game == ReducedGame::Senal)
        return {QStringLiteral("G3|Ridotti a garanzia di 3 punti (su 6)|"),
                QStringLiteral("G4|Ridotti a garanzia di 4 punti (su 6)|"),
                QStringLiteral("G5|Ridotti a garanzia di 5 punti (su 6)|")};
    return {QStringLiteral("G3|Ridotti a garanzia del Terno (3 punti su 5)|"),
            QStringLiteral("G4|Ridotti a garanzia della Quaterna (4 su 5)|")};
}

// Only listed systems of the group are returned. Senal lines have no length field, since it is
// always 6; Lotto lines carry it second. For example: "RDS-G3-N15-C4|Garanzia 3 su 6|15|4|".
QStringList ReducedSystemLines(ReducedGame game, const QString& groupCode) {
    QStringList lines;
    for (const CatalogueSystem& s : SystemsOf(game)) {
        if (!s.listed || GroupCodeOf(s) != groupCode) continue;
        const QString name = QString::fromLatin1(s.name);
        const QString sep = QStringLiteral("|");
        if (game == ReducedGame::Senal)
            lines.append(name + sep + DescriptionOf(game, s) + sep + QString::number(s.numbers) +
                         sep + QString::number(s.combinations) + sep);
        else
            lines.append(name + sep + QString::number(s.length) + sep + DescriptionOf(game, s) +
                         sep + QString::number(s.numbers) + sep + QString::number(s.combinations) +
                         sep);
    }
    return lines;
}

QList<ReducedGroup> ReducedGroups(ReducedGame game) {
    QList<ReducedGroup> groups;
    for (const QString& line : ReducedGroupLines(game)) {
        const QStringList parts = line.split(QLatin1Char('|'));
        groups.append({parts.value(0), parts.value(1)});
    }
    return groups;
}

// Parses the field layout of the game and sorts by numbers, then by combinations. The sort is
// stable, so among G4 systems on 15 numbers the order is C19, C23, C31.
QList<ReducedSystemEntry> ReducedSystemsOfGroup(ReducedGame game, const QString& groupCode) {
    QList<ReducedSystemEntry> systems;
    for (const QString& line : ReducedSystemLines(game, groupCode)) {
        const QStringList p = line.split(QLatin1Char('|'));
        ReducedSystemEntry e;
        e.name = p.value(0);
        if (game == ReducedGame::Senal) {
            e.length = 6;
            e.description = p.value(1);
            e.numbers = p.value(2).toInt();
            e.combinations = p.value(3).toInt();
        } else {
            e.length = p.value(1).toInt();
            e.description = p.value(2);
            e.numbers = p.value(3).toInt();
            e.combinations = p.value(4).toInt();
        }
        systems.append(e);
    }
    std::stable_sort(systems.begin(), systems.end(),
                     [](const ReducedSystemEntry& a, const ReducedSystemEntry& b) {
                         return a.numbers != b.numbers ? a.numbers < b.numbers
                                                       : a.combinations < b.combinations;
                     });
    return systems;
}

// Returns the first entry with an equal name; an unknown name gives a default-built info.
ReducedSystemInfo LookupReducedSystem(ReducedGame game, const QString& name) {
    for (const CatalogueSystem& s : SystemsOf(game))
        if (name == QLatin1String(s.name))
            return {true, s.length, s.guarantee, s.numbers, s.combinations, true, s.builderMade};
    return {};
}

// Lists Senal first, then Lotto, including systems that are not listed.
QList<QPair<ReducedGame, QString>> AllReducedSystemNames() {
    QList<QPair<ReducedGame, QString>> names;
    for (ReducedGame game : {ReducedGame::Senal, ReducedGame::Lotto})
        for (const CatalogueSystem& s : SystemsOf(game))
            names.append({game, QString::fromLatin1(s.name)});
    return names;
}

// Positions are joined with '|'. Before the separator after position i (i >= 1), n = (markerSeed +
// 3i) % 13, and a marker "|Qn|" is added when n is in 1..10. For seed 0, i = 1 gives n = 3, so [1,
// 2] becomes "1|Q3||2". A negative seed can give a negative n, which adds no marker. The result is
// then XORed with CodeKey.
QByteArray ScrambleCodeLine(const QList<int>& positions, int markerSeed) {
    // A marker goes before some separators: "1|Q4||2" reads back as "1|2".
    QByteArray plain;
    for (int i = 0; i < positions.size(); ++i) {
        if (i > 0) {
            const int n = (markerSeed + 3 * i) % 13;
            if (n >= 1 && n <= 10) plain += "|Q" + QByteArray::number(n) + "|";
            plain += '|';
        }
        plain += QByteArray::number(positions[i]);
    }
    for (char& c : plain)
        c = char(c ^ CodeKey);
    return plain;
}

// Undoes the XOR, removes every marker "|Q1|" to "|Q10|", then splits on '|'. Each part must be an
// integer after trimming, so an empty part, as in "1||2", makes it return false with positions
// partly filled.
bool UnscrambleCodeLine(const QByteArray& stored, QList<int>& positions) {
    QByteArray plain = stored;
    for (char& c : plain)
        c = char(c ^ CodeKey);
    for (int n = 1; n <= 10; ++n)
        plain.replace("|Q" + QByteArray::number(n) + "|", QByteArray());
    positions.clear();
    for (const QByteArray& part : plain.split('|')) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok) return false;
        positions.append(value);
    }
    return true;
}

// A file that cannot be opened sets missing; every other failure leaves missing false and gives a
// reason.
CodeFileResult ReadCodeFile(const QString& path, const ReducedSystemInfo& info,
                            const QByteArray& digest) {
    CodeFileResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.missing = true;
        result.reason = QStringLiteral("file non trovato");
        return result;
    }
    // No shipped code file comes near this size: a larger one is not read at all.
    constexpr qint64 MaxBytes = 1024 * 1024;
    // Reading one byte past the limit detects an oversized file without reading all of it.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes) {
        result.reason = QStringLiteral("file troppo grande");
        return result;
    }
    // An empty digest skips the check. Otherwise the lowercase hex SHA-256 of the bytes must equal
    // it exactly.
    if (!digest.isEmpty() &&
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != digest) {
        result.reason = QStringLiteral("contenuto diverso da quello fornito con il programma");
        return result;
    }
    // Sets the failing line (0 for a fault of the whole file, with no line prefix), clears any
    // rows read so far, and returns a copy of the result.
    const auto refuse = [&](int line, const QString& reason) {
        result.badLine = line;
        result.reason = line > 0 ? QStringLiteral("riga %1: ").arg(line) + reason : reason;
        result.rows.clear();
        return result;
    };
    int lineNumber = 0;
    // Trailing CRs are dropped, so CRLF files read the same. Blank lines are skipped and not
    // counted, so line numbers in reasons count non-blank lines only.
    for (QByteArray line : bytes.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        ++lineNumber;
        QList<int> positions;
        if (!UnscrambleCodeLine(line, positions) || positions.size() != info.length)
            return refuse(lineNumber, QStringLiteral("attesi %1 numeri").arg(info.length));
        // Six slots fit the longest length; each position must be in 1..numbers and must not
        // repeat an earlier position of the same line.
        std::array<int, 6> row{};
        for (int i = 0; i < info.length; ++i) {
            if (positions[i] < 1 || positions[i] > info.numbers)
                return refuse(lineNumber, QStringLiteral("posizione %1 fuori da 1-%2")
                                              .arg(positions[i])
                                              .arg(info.numbers));
            if (std::find(row.begin(), row.begin() + i, positions[i]) != row.begin() + i)
                return refuse(lineNumber,
                              QStringLiteral("posizione %1 ripetuta").arg(positions[i]));
            row[i] = positions[i];
        }
        result.rows.append(row);
    }
    // The file must hold exactly as many lines as the catalogue's combination count.
    if (result.rows.size() != info.combinations)
        return refuse(0, QStringLiteral("%1 combinazioni invece di %2")
                             .arg(result.rows.size())
                             .arg(info.combinations));
    result.ok = true;
    return result;
}
