#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The built-in catalogue of reduced systems of both games and their code files.

enum class ReducedGame { Senal, Lotto };

// Numbers drawn in one draw: 6 in the SuperEnalotto, 5 on a Lotto wheel. A guarantee is a
// promise about this many drawn numbers.
int DrawSizeOf(ReducedGame game);

struct ReducedGroup {
    QString code;        // G3, G4, G5
    QString description; // "Ridotti a garanzia di 3 punti (su 6)"
};

struct ReducedSystemEntry {
    QString name;         // RDS-G4-N12-C6
    QString description;  // "Garanzia 4 su 6"
    int length = 0;       // L: numbers per combination
    int numbers = 0;      // N: numbers to choose
    int combinations = 0; // C
};

// What the program knows about a system by its name. An unknown name gives found = false and
// every value 0.
struct ReducedSystemInfo {
    bool found = false;
    int length = 0;
    int guarantee = 0;
    int numbers = 0;
    int combinations = 0;
    bool developable = false;
    bool builderMade = false; // found by the system builder, smaller than an older entry
};

// The catalogue lines as the program carries them: group lines "code|description|", then
// SuperEnalotto system lines "name|description|N|C|" or Lotto system lines
// "name|L|description|N|C|".
QStringList ReducedGroupLines(ReducedGame game);
QStringList ReducedSystemLines(ReducedGame game, const QString& groupCode);

QList<ReducedGroup> ReducedGroups(ReducedGame game);
// The systems of a group, sorted by numbers then combinations.
QList<ReducedSystemEntry> ReducedSystemsOfGroup(ReducedGame game, const QString& groupCode);
ReducedSystemInfo LookupReducedSystem(ReducedGame game, const QString& name);
// Every system the lookup knows, of both games (also those no group lists).
QList<QPair<ReducedGame, QString>> AllReducedSystemNames();

// One plain code line is "p1|p2|...|pL": positions 1..N in the ascending chosen numbers (0 =
// no number). The shipped files hold each line scrambled with a one-byte key and sprinkled
// with markers "|Qn|" (n = 1..10) that the reader removes.
QByteArray ScrambleCodeLine(const QList<int>& positions, int markerSeed);
// Unscrambles one stored line; false when a part is not an integer.
bool UnscrambleCodeLine(const QByteArray& stored, QList<int>& positions);

// The SHA-256 (hex) of the code file "s8Ricode/NAME.txt" or "l8Ricode/NAME.txt" as the program
// ships it; empty for a file the program does not ship.
QByteArray ShippedCodeFileDigest(const QString& fileName);

// Reads a whole code file: the non-blank lines, unscrambled, in order. The file must be the
// one shipped (`digest`, unless empty), have C lines of L positions, each position in 1..N
// and none twice in a line. Otherwise `reason` says, in Italian, what is wrong with it.
struct CodeFileResult {
    bool ok = false;
    bool missing = false;
    int badLine = 0;                // the 1-based non-blank line that fails, 0 for the file
    QString reason;                 // why the file is refused
    QList<std::array<int, 6>> rows; // positions, 0 after L
};
CodeFileResult ReadCodeFile(const QString& path, const ReducedSystemInfo& info,
                            const QByteArray& digest);
