#pragma once

#include <QString>
#include <QtGlobal>

// The Lotto's fixed prizes: how many times the stake a bet on one combination pays on one wheel,
// by kind of bet, in the order the prize calculator offers them. The one prize table of the
// program: the prize calculator and the economic line of the win check both read it.
struct LottoBetKind {
    int k;            // numbers that make the win (1 for the two kinds of estratto)
    const char* item; // text of the "GIOCATA PER" list, as shown
    const char* singular;
    const char* plural;
    double multiple; // prize per unit staked on one combination
    int minCount;    // counts offered in "NUMERI IN GIOCO"
    int maxCount;
};

inline constexpr int LottoBetKindCount = 6;
inline constexpr LottoBetKind LottoBetKinds[LottoBetKindCount] = {
    {1, "Estratto semplice", "Estratto semplice", "Estratti semplici", 10.52, 1, 9},
    {1, "Estratto determinato", "Estratto determinato", "Estratti determinati", 51.70, 1, 50},
    {2, "Ambo ", "Ambo", "Ambi", 235, 2, 90},
    {3, "Terno ", "Terno", "Terni", 4230, 3, 90},
    {4, "Quaterna", "Quaterna", "Quaterne", 112800, 4, 90},
    {5, "Cinquina", "Cinquina", "Cinquine", 5640000, 5, 90},
};

// The kind at `index` (0..5, drop-down order); null outside the list.
const LottoBetKind* LottoBetKindAt(int index);

// The prize multiple of a win of k numbers on one combination: 1 = estratto semplice, 2 = ambo,
// 3 = terno, 4 = quaterna, 5 = cinquina; 0 for any other k.
double LottoPrizeMultiple(int k);

// Combinations put in play by n numbers bet on a kind whose win takes k numbers: n itself for
// k = 1, C(n, k) otherwise; 0 when n < k or n is outside 1..90.
qint64 LottoCombinationsInPlay(int k, int n);

// What one unit staked on each combination returns when the bet wins: the multiple divided by
// the combinations in play; 0 when the kind or the count is outside the table.
double LottoUnitPrize(int kindIndex, int n);
