#pragma once

#include "tools/progression.h"

#include <QString>

class TDM1;
class QSqlQuery;

// A plan of bets as the progression window asks for it, checked, started and written into the
// work table FUTPROGRES. The window and `sortavo-cli progression` both go through here.

inline constexpr double PlanMaxOutlay = 50000; // largest outlay a plan may reach
inline constexpr int PlanMaxBets = 1000;
inline constexpr double PlanMinimumStake = 1.0;

// What the user typed and chose. Kinds are the drop-down indexes: 0 = nothing chosen.
enum PlanStopKind { StopAtOutlay = 1, StopAfterBets = 2 };
struct PlanInputTexts {
    int targetKind = 0; // ProfitInValue or ProfitInPercent
    QString target;
    int stopKind = 0; // StopAtOutlay or StopAfterBets
    QString stop;
    QString fraction;
    QString initialStake;
    QString payout;
};

// The field the user is sent back to.
enum class PlanField { None, Target, Stop, Fraction, InitialStake, Payout };

struct PlanInputs {
    int targetKind = 0;
    int stopKind = 0;
    double target = 0;
    double stop = 0;
    double fraction = 0;
    double initialStake = 0;
    double payout = 0;
    QString fractionText; // as typed, for the messages
};

struct PlanCheck {
    bool ok = false;
    QString message;
    PlanField focus = PlanField::None;
};

// Reads and checks the inputs in the window's order; the first failure gives its message.
PlanCheck ValidatePlanInputs(const PlanInputTexts& texts, PlanInputs& inputs);

// Whether the first bet already gives the profit asked for. When it does not, `message` says
// why; for a profit in value the smallest suitable stake goes back to the initial-stake field
// when it can be planned (`proposedStake` set, `proposeStake` true).
struct PlanStart {
    bool develop = false;
    QString message;
    bool proposeStake = false;
    double proposedStake = 0;
};
PlanStart CheckPlanStart(const PlanInputs& inputs);

// The stake proposed to the user: shortest decimal form with the user's decimal separator.
QString ShortestNumberText(double value);

// Writes the plan into FUTPROGRES in a transaction of its own, replacing the rows there.
// `notice` is set when a plan stopped by number of bets was cut at the largest outlay (not a
// failure). A failing step or insert, or a plan without a single bet, leaves the previous plan
// in FUTPROGRES (all in one transaction), and the result is false with the reason in `error`.
bool DevelopPlan(TDM1& dm, const PlanInputs& inputs, QString& error, QString& notice);

// The row insert of a plan, prepared once on `query`, its rows those of `workstation`.
bool PreparePlanInsert(QSqlQuery& query, const QString& workstation, QString& error);
bool InsertPlanRow(QSqlQuery& query, const ProgressionStep& step, QString& error);

// The message of a plan stopped by number of bets that reached the largest outlay.
QString PlanTruncatedMessage();

// An amount as the plan's grid shows it: fixed with three decimals after rounding to five
// significant digits, exponent form above 99999, and an empty cell for 0.
QString PlanAmountText(double amount);
