#pragma once

#include <QString>

// The progression calculator: a series of bets on one outcome whose payout is a fixed multiple
// of the stake, each stake the smallest one (rounded up to the allowed fraction) that would
// return everything staked so far plus the required profit. One plan at a time: the state lives
// from StartProgression to the next StartProgression.
//
// Money is computed in floating point with a tolerance: an amount within a billionth (relative)
// of a multiple of the fraction counts as that multiple, so 0,30 with fraction 0,10 is accepted
// as typed, and a profit within the same tolerance of the target counts as reaching it.

enum ProgressionTargetKind { ProfitInValue = 1, ProfitInPercent = 2 };

struct ProgressionStep {
    int step = 0;
    double stake = 0;
    double total = 0;      // everything staked up to and including this bet
    double win = 0;        // stake x payout
    double profit = 0;     // win - total
    double percentage = 0; // profit / total x 100 when the profit is above 0, else 0
};

// `amount` rounded up to a multiple of `fraction`; a fraction of 0 leaves it as it is, and so
// does an amount that already is a multiple. False when the division fails: an amount or a
// fraction that is not a finite number, a negative fraction, or a quotient too large to count
// in whole fractions.
bool RoundStakeUp(double amount, double fraction, double& rounded);

// True when `value` reaches `target` within the tolerance.
bool ReachesTarget(double value, double target);

void StartProgression(int targetKind, double initialStake, double payout, double minimumStake,
                      double fraction, double targetProfit);
// The next bet of the plan: the first call gives the bet set by StartProgression. False, with
// the reason in `error`, when the stake cannot be computed.
bool NextProgressionStep(ProgressionStep& step, QString& error);
