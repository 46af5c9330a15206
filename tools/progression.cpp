/*
 * Computes the successive bets of a progression plan. The plan is kept in one file-scope State,
 * which StartProgression resets and each NextProgressionStep advances. NewStake solves for the
 * smallest stake that covers all earlier stakes plus the target, in value or in percent. It rounds
 * that stake up to the fraction and checks it with ReachesTarget, adding one more fraction when
 * rounding falls just short. It also enforces the minimum stake. NextProgressionStep gives
 * meaningful results only after StartProgression has run.
 */
#include "tools/progression.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Tolerance = 1e-9;
// Beyond this a double no longer counts whole fractions one by one.
constexpr double LargestWholeCount = 4503599627370496.0; // 2^52

// current holds the last bet handed out, but its step number is already advanced to the next bet.
// Its total is what NewStake must recover.
struct ProgressionState {
    ProgressionStep current;
    int targetKind = ProfitInValue;
    double payout = 0;
    double minimumStake = 0;
    double fraction = 0;
    double targetProfit = 0;
};

ProgressionState State;

// Returns 0 whenever the profit is not positive, so a loss never shows a negative percentage.
double PercentageOf(double profit, double total) {
    return profit > 0 ? profit / total * 100 : 0;
}

// Step 1 of both kinds: the raw stake rounded up; false when the division fails.
bool FirstGuess(double numerator, double divisor, double& stake) {
    // A divisor of 0, such as a payout of exactly 1 in value mode, fails instead of dividing.
    if (divisor == 0) return false;
    const double raw = numerator / divisor;
    return std::isfinite(raw) && RoundStakeUp(raw, State.fraction, stake);
}

bool NewStake(double& stake, QString& error) {
    const double total = State.current.total;
    const double payout = State.payout;
    const double target = State.targetProfit;
    const double fraction = State.fraction;
    const auto fail = [&](const QString& text) {
        error = text;
        stake = 0;
        return false;
    };
    if (State.targetKind == ProfitInValue) {
        const QString failure =
            QStringLiteral("04:Errore imprevisto nel calcolo della prox puntata");
        // Solves stake·payout − stake − total ≥ target for the stake. For example, payout 11,
        // total 10 and target 5 give 15/10 = 1.5, which fraction 1 rounds to 2. The check 22 − 2 −
        // 10 = 10 reaches 5.
        if (!FirstGuess(target + total, payout - 1, stake)) return fail(failure);
        // When the rounded stake still misses the target, it is raised by one fraction and rounded
        // again.
        if (!ReachesTarget(stake * payout - stake - total, target) &&
            !RoundStakeUp(stake + fraction, fraction, stake))
            return fail(failure);
    } else if (State.targetKind == ProfitInPercent) {
        const QString failure =
            QStringLiteral("05:Errore imprevisto nel calcolo della prox puntata");
        // A payout that cannot give the percentage even on an endless stake has no stake.
        const double divisor = 100 * payout - 100 - target;
        if (!(divisor > 0) || !FirstGuess((target + 100) * total, divisor, stake))
            return fail(failure);
        const double check =
            stake > 0 ? (stake * payout - stake - total) / (stake + total) * 100 : -1;
        if (!ReachesTarget(check, target) && !RoundStakeUp(stake + fraction, fraction, stake))
            return fail(failure);
    } else {
        return fail(QStringLiteral("02:ERRORE INTERNO, CALC UTILE 02"));
    }
    // No stake goes below the minimum stake given to StartProgression.
    stake = std::max(stake, State.minimumStake);
    return true;
}

} // namespace

bool RoundStakeUp(double amount, double fraction, double& rounded) {
    rounded = amount;
    // On failure rounded still holds amount, because it was assigned first.
    if (!std::isfinite(amount) || !std::isfinite(fraction) || fraction < 0) return false;
    if (fraction == 0) return true;
    const double quotient = amount / fraction;
    // Beyond 2^52 a double can no longer represent the fractional part of the quotient.
    if (!std::isfinite(quotient) || std::fabs(quotient) > LargestWholeCount) return false;
    const double nearest = std::round(quotient);
    // 0.3/0.1 gives 2.9999999999999996; it lies within tolerance of 3, so 0.3 is kept as it
    // stands.
    if (std::fabs(quotient - nearest) <= Tolerance * std::max(1.0, std::fabs(quotient)))
        return true; // already a multiple
    const double whole = std::trunc(quotient);
    // For example, 1.23 with fraction 0.5 gives a quotient of 2.46. Since 2 × 0.5 = 1.0 is short
    // of 1.23, the result is 3 × 0.5 = 1.5.
    rounded = whole * fraction >= amount ? whole * fraction : (whole + 1) * fraction;
    // 3 x 0,10 is 0,30000000000000004 in binary: keep the decimal the user would write.
    rounded = QString::number(rounded, 'g', 15).toDouble();
    return true;
}

bool ReachesTarget(double value, double target) {
    // The tolerance is relative to the target but never smaller than 1e-9 in absolute terms, so a
    // target of 0 still gets some slack.
    return value >= target - Tolerance * std::max(1.0, std::fabs(target));
}

void StartProgression(int targetKind, double initialStake, double payout, double minimumStake,
                      double fraction, double targetProfit) {
    // Every field, including the step counter, is reset, so nothing from an earlier plan survives.
    State = ProgressionState();
    State.targetKind = targetKind;
    State.payout = payout;
    State.minimumStake = minimumStake;
    State.fraction = fraction;
    State.targetProfit = targetProfit;
    // The first bet uses the initial stake as given, without rounding or the minimum-stake floor.
    ProgressionStep& first = State.current;
    first.step = 1;
    first.stake = initialStake;
    first.total = initialStake;
    first.win = initialStake * payout;
    first.profit = first.win - first.total;
    first.percentage = PercentageOf(first.profit, first.total);
}

bool NextProgressionStep(ProgressionStep& step, QString& error) {
    ProgressionStep& current = State.current;
    // The first call returns the bet StartProgression built; later calls compute a new stake from
    // the running total.
    if (current.step > 1) {
        double stake = 0;
        if (!NewStake(stake, error)) {
            // On failure the caller receives the previous bet's totals with a stake of 0, and the
            // step number is not advanced.
            current.stake = 0;
            step = current;
            return false;
        }
        current.stake = stake;
        current.total += stake;
        current.win = stake * State.payout;
        current.profit = current.win - current.total;
        current.percentage = PercentageOf(current.profit, current.total);
    }
    step = current;
    // The number is advanced only after the copy, so the returned step carries its own number.
    ++current.step;
    return true;
}
