#pragma once

#include <QString>

// What the prize calculator shows for a kind of bet (index in the "GIOCATA PER" list) and a
// count of numbers played: its two labels, the footer warning and the unit prize.
struct LottoPrizeView {
    bool validKind = false;
    qint64 combinations = 0;
    double multiple = 0;
    double unitPrize = 0;
    bool playable = false; // unit prize at least 1: "OK" enabled
    QString combinationsLabel;
    QString prizeLabel;
    QString conclusion; // last line of the prize label
    QString warning;    // more than 10 numbers on a playable bet
};

LottoPrizeView ComputeLottoPrize(int kindIndex, int count);

// The counts offered for a kind: "1" .. "9" and so on; empty outside the list.
QStringList LottoPrizeCounts(int kindIndex);

// Shown when the kind is outside the list, and when "OK" is pressed on a unit prize not above 1.
QString PrizeKindErrorText();
QString PrizeUnitErrorText();
