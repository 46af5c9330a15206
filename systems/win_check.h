#pragma once

#include "common/progress.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class TDM1;

// The win check of a developed system: every draw of the archive (or only the latest one) is
// compared with every combination of the system, and each draw where at least one combination
// scored the chosen minimum becomes a row of FSISWINS with the count of combinations per score.

// At most this many draws are checked: the newest ones, in date order.
constexpr int MaxWinCheckDraws = 10000;

// The numbers of one draw as a set: bit n (1..90) of the two words.
struct DrawMask {
    std::uint64_t low = 0;  // numbers 1..63
    std::uint64_t high = 0; // numbers 64..90
    void Add(int n);
    bool IsEmpty() const { return low == 0 && high == 0; }
};

struct WinCheckDraw {
    QDate date;
    DrawMask numbers; // five numbers of a Lotto wheel or six of a SuperEnalotto contest
};

// Per winning draw: counts[h] = combinations that scored exactly h points (h >= the minimum).
struct WinCheckRow {
    QDate date;
    std::array<int, 7> counts{}; // index 1..6
};

struct WinCheckRequest {
    QString table;     // FSISOUT, FSISCOND or FSISREDU
    int k = 2;         // numbers per combination
    bool lotto = true; // false: the SuperEnalotto
    QString wheel;     // Lotto wheel code, BA .. RN
    int minimum = 2;   // minimum score; below 2 (nothing chosen) counts as 2
    bool lastOnly = false;
};

// What a check did, for the window's and the command's texts and the economic summary.
struct WinCheckResult {
    int rows = -1;        // rows written to FSISWINS; -1 when the check failed or was stopped
    bool stopped = false; // the user pressed stop
    QStringList messages; // failure texts to show, in order
    int combinations = 0; // rows of the system table
    int drawsChecked = 0; // draws compared (those where the wheel was drawn)
    int minimum = 2;      // the minimum score actually used
    std::array<qint64, 7> totals{}; // totals[h]: sum of the counts of all winning draws
};

// The tables a system can be checked from.
bool IsWinCheckTable(const QString& table);

// The newest draws of the wheel (Lotto) or of the SuperEnalotto archive, at most
// MaxWinCheckDraws, oldest first. A null number reads as 0 (no number); a date on which the
// wheel was not drawn (every number 0) is left out.
bool LoadWinCheckDraws(TDM1& dm, bool lotto, const QString& wheel, QList<WinCheckDraw>& draws,
                       QString& errorText);

// Reads N1..Nk of every row of a system table, in row order, as number sets.
bool LoadWinCheckSystem(TDM1& dm, const QString& table, int k, QList<DrawMask>& combinations,
                        QString& errorText);

// The score of every combination on one draw: counts[h] for h >= minimum. False when no
// combination reached the minimum.
bool CountDrawWins(const QList<DrawMask>& combinations, const DrawMask& draw, int minimum,
                   std::array<int, 7>& counts);

// The whole check: loads the draws, then in one transaction of its own empties FSISWINS and
// writes one row per winning draw with one prepared insert. A failed or stopped check leaves
// FSISWINS as it was.
WinCheckResult RunWinCheck(TDM1& dm, const WinCheckRequest& request, Progress& progress);

// The economic summary of a completed Lotto check: every combination played with one unit on
// every draw checked, on the kind of win of the minimum score (ambo for 2, terno for 3, ...).
// A combination with h >= m hits wins C(h, m) times the kind's prize multiple divided by
// C(k, m). Cost, winnings and return ("Resa") in `locale`'s numbers; empty where the Lotto has
// no such kind (6 points) or the check failed.
struct WinCheckEconomics {
    qint64 cost = 0;
    double winnings = 0;
    double returnPercent = 0;
};
bool ComputeWinCheckEconomics(const WinCheckResult& result, int k, WinCheckEconomics& economics);
QString WinCheckEconomicLine(const WinCheckResult& result, int k, const QLocale& locale);

// The completion text: "=== VERIFICA COMPLETATA ===" and the count of winning draws, or
// "Nessuna vincita.".
QString WinCheckCompletedText(int rows);
