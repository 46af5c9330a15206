/*
 * Turns the plan form's typed texts into a progression plan stored in FUTPROGRES.
 * ValidatePlanInputs reads and checks each field, returning a refusal that names the field to
 * focus. CheckPlanStart then decides whether the first bet already meets the target or suggests a
 * minimum stake. DevelopPlan runs inside a TDM1 transaction: it deletes this workstation's earlier
 * rows, drives StartProgression/NextProgressionStep, and stores each bet through one prepared
 * insert. PlanAmountText formats amounts for display.
 */
#include "tools/progression_plan.h"

#include "common/helpers.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

// Every insert-related error starts with this text.
const QString InsertLabel = QStringLiteral("ERRORE DI SISTEMA:DB INSERT IN PIANO");

// The largest amount a FUTPROGRES column holds exactly to the cent.
constexpr double LargestStoredAmount = 1e15;

// A number as the user typed it, point or comma; false when unreadable or not finite.
bool ReadNumber(const QString& text, double& value) {
    bool error = false;
    value = TextToFloat(text, error);
    return !error && std::isfinite(value);
}

// The returned check never sets ok; only the final success path of ValidatePlanInputs sets it.
PlanCheck Refuse(const QString& message, PlanField focus = PlanField::None) {
    PlanCheck check;
    check.message = message;
    check.focus = focus;
    return check;
}

// Amounts are compared as they are stored, to the cent.
double Cents(double amount) {
    // For example, 99.999 becomes 10000 cents, so it counts as equal to 100.00.
    return std::round(amount * 100);
}

// Amounts are bound as text with two decimals, with the padding trimmed.
QString AmountText(double amount) {
    return FixedToSqlText(amount, 12, 2).trimmed();
}

} // namespace

PlanCheck ValidatePlanInputs(const PlanInputTexts& texts, PlanInputs& inputs) {
    // Inputs are reset and then filled in order; after a refusal they hold only the fields read
    // before it.
    inputs = PlanInputs();
    inputs.targetKind = texts.targetKind;
    inputs.stopKind = texts.stopKind;
    inputs.fractionText = texts.fraction;
    // The checks run in the form's order, so the first wrong field is the one reported and
    // focused.
    if (texts.targetKind != ProfitInValue && texts.targetKind != ProfitInPercent)
        return Refuse(QStringLiteral("Selezionare il tipo utile, In valore o in Percentuale !"));
    if (!ReadNumber(texts.target, inputs.target) || inputs.target < 0)
        return Refuse(QStringLiteral("Utile minimo richiesto errato !"), PlanField::Target);
    if (texts.stopKind != StopAtOutlay && texts.stopKind != StopAfterBets)
        return Refuse(QStringLiteral("Selezionare il tipo sviluppo. Stop per valore massimo di "
                                     "spesa o numero estrazioni !"));
    const bool atOutlay = texts.stopKind == StopAtOutlay;
    // A stop of 0 (or below one bet) plans nothing: it would only empty the previous plan.
    if (!ReadNumber(texts.stop, inputs.stop) || inputs.stop <= 0 || (!atOutlay && inputs.stop < 1))
        return Refuse(atOutlay ? QStringLiteral("Indicare la spesa massima !")
                               : QStringLiteral("Indicare il numero di estrazioni !"),
                      PlanField::Stop);
    // In outlay mode the stop is a money limit, and in bets mode it is a count, so each has its
    // own ceiling.
    if (atOutlay && inputs.stop > PlanMaxOutlay)
        return Refuse(QStringLiteral("Spesa massima non superiore a:  ") +
                          QString::number(PlanMaxOutlay) + QStringLiteral(" Euro."),
                      PlanField::Stop);
    if (!atOutlay && inputs.stop > PlanMaxBets)
        return Refuse(QStringLiteral("Numero massimo estrazioni = ") +
                          QString::number(PlanMaxBets) + QStringLiteral(" "),
                      PlanField::Stop);
    if (!ReadNumber(texts.fraction, inputs.fraction) || inputs.fraction < 0)
        return Refuse(QStringLiteral("Indicare il frazionamento minimo !"), PlanField::Fraction);
    // A stake of 0 plans nothing (and would make the first percentage 0/0).
    if (!ReadNumber(texts.initialStake, inputs.initialStake) || inputs.initialStake <= 0)
        return Refuse(QStringLiteral("Indicare la puntata iniziale !"), PlanField::InitialStake);
    double rounded = 0;
    // The initial stake must already be a multiple of the fraction. For example, 1.25 with
    // fraction 0.5 rounds to 1.5 and is refused, while fraction 0 accepts any stake.
    if (!RoundStakeUp(inputs.initialStake, inputs.fraction, rounded) ||
        rounded != inputs.initialStake)
        return Refuse(QStringLiteral("La puntata deve essere maggiore di 1 e multiplo di ") +
                          texts.fraction + QStringLiteral(" !"),
                      PlanField::InitialStake);
    if (!ReadNumber(texts.payout, inputs.payout) || inputs.payout < 0)
        return Refuse(QStringLiteral("Indicare il premio in caso di vincita."), PlanField::Payout);
    // A payout of 1 or less can never recover what was staked.
    if (!(inputs.payout > 1))
        return Refuse(QStringLiteral("Il premio non è sufficiente per sviluppare il piano, "
                                     "deve essere > 1 !"),
                      PlanField::Payout);
    PlanCheck check;
    check.ok = true;
    return check;
}

// Prints up to 15 significant digits in their shortest form, without grouping.
QString ShortestNumberText(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

PlanStart CheckPlanStart(const PlanInputs& inputs) {
    PlanStart start;
    const double stake = inputs.initialStake;
    const double firstProfit = inputs.payout * stake - stake;
    if (inputs.targetKind == ProfitInValue) {
        // A value target met by the first bet alone means the plan can be developed as entered.
        if (ReachesTarget(firstProfit, inputs.target)) {
            start.develop = true;
            return start;
        }
        // The stake whose first win alone yields the target: for example, target 10 with payout 3
        // gives 10/2 = 5.
        const double raw = inputs.target / (inputs.payout - 1);
        double minimum = raw;
        // If rounding fails, the unrounded minimum is proposed.
        if (!RoundStakeUp(raw, inputs.fraction, minimum)) minimum = raw;
        start.message = QStringLiteral("La minima puntata per l'utile richiesto è:") +
                        ShortestNumberText(minimum) + QStringLiteral("\r\n");
        // A minimum above the plannable outlay is reported without a proposed stake.
        if (minimum > PlanMaxOutlay) {
            start.message += QStringLiteral(" -Maggiore della max spesa pianificabile !");
        } else {
            start.message += QStringLiteral(" -Utilizzare questo valore o aumentarlo.");
            start.proposeStake = true;
            start.proposedStake = minimum;
        }
        return start;
    }
    // In percent mode the first bet's profit is (payout − 1)·100 whatever the stake. A payout of
    // 1.05 always gives 5%, so no larger stake can be proposed.
    if (ReachesTarget(firstProfit / stake * 100, inputs.target)) {
        start.develop = true;
        return start;
    }
    start.message =
        QStringLiteral("La minima puntata per l'utile percentuale richiesto è troppo bassa.");
    return start;
}

QString PlanTruncatedMessage() {
    return QStringLiteral("Lo sviluppo è stato troncato, superato il max scoperto gestito  (") +
           QString::number(PlanMaxOutlay) + QStringLiteral(")");
}

QString PlanAmountText(double amount) {
    // Zero and non-finite amounts print as an empty cell.
    if (amount == 0 || !std::isfinite(amount)) return QString();
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double magnitude = std::fabs(amount);
    // Amounts whose rounded size exceeds 99999 switch to scientific notation with four decimals.
    if (std::round(magnitude) > 99999) return locale.toString(amount, 'E', 4);
    // About five significant digits are kept, printed with three decimals. For example, 1234.5678
    // has 4 integer digits and keeps 1, giving 1234.6; 0.12345 keeps 3, giving 0.123.
    const int integerDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    const int kept = std::min(3, std::max(0, 5 - integerDigits));
    const double scale = std::pow(10.0, kept);
    return locale.toString(std::round(amount * scale) / scale, 'f', 3);
}

bool PreparePlanInsert(QSqlQuery& query, const QString& workstation, QString& error) {
    // The statement is prepared once, with the workstation bound once; each row then rebinds only
    // its own values.
    if (query.prepare(QStringLiteral(
            " insert into FUTPROGRES  (    SEQUENZA  ,PUNTATA  ,SCOPERTO  ,VINCITA  ,UTILE  "
            ",UTILEPERC  ,UTILEANNUALE  ,POSTAZIONE   )    values    (     :SEQUENZA  , "
            ":PUNTATA  , :SCOPERTO  , :VINCITA  , :UTILE  , :UTILEPERC  , :UTILEANNUALE  , "
            ":POSTAZIONE  ); "))) {
        query.bindValue(QStringLiteral(":POSTAZIONE"), workstation);
        return true;
    }
    error = InsertLabel + QLatin1Char(':') + TDM1::MessageOf(query);
    return false;
}

bool InsertPlanRow(QSqlQuery& query, const ProgressionStep& step, QString& error) {
    // The amounts and names arrays pair by position, so both must keep the same order.
    const double amounts[] = {step.stake, step.total, step.win, step.profit, step.percentage};
    const char* const names[] = {":PUNTATA", ":SCOPERTO", ":VINCITA", ":UTILE", ":UTILEPERC"};
    for (int i = 0; i < 5; ++i) {
        // The driver scales bound values in 64 bits: a larger amount would be stored wrong.
        if (!std::isfinite(amounts[i]) || std::fabs(amounts[i]) >= LargestStoredAmount) {
            error = InsertLabel + QStringLiteral(":importo troppo grande per la tabella: ") +
                    AmountText(amounts[i]);
            return false;
        }
        query.bindValue(QLatin1String(names[i]), AmountText(amounts[i]));
    }
    query.bindValue(QStringLiteral(":SEQUENZA"), step.step);
    // UTILEANNUALE is always stored as 0.0.
    query.bindValue(QStringLiteral(":UTILEANNUALE"), QStringLiteral("0.0"));
    if (query.exec()) return true;
    error = InsertLabel + QLatin1Char(':') + TDM1::MessageOf(query);
    return false;
}

// Returns false with the error taken from dm when the transaction fails. The notice carries the
// truncation message on success.
bool DevelopPlan(TDM1& dm, const PlanInputs& inputs, QString& error, QString& notice) {
    error.clear();
    notice.clear();
    QString failure; // a step or an insert that failed: the previous plan stays
    // Errors inside the lambda are recorded with dm.SetLastError and read back through
    // TakeLastError once committed is false.
    const bool committed = dm.RunInOwnTransaction(WorkKind::Progression, [&] {
        QString text;
        // Only the rows OwnRows selects for FUTPROGRES are deleted before the new plan is written.
        if (!dm.ExecSql(QStringLiteral("Pulizia area lavoro progressioni"),
                        QStringLiteral("delete from FUTPROGRES where ") +
                            dm.OwnRows(QStringLiteral("FUTPROGRES")),
                        text)) {
            dm.SetLastError(text);
            return false;
        }
        QSqlQuery insert = dm.NewQuery();
        if (!PreparePlanInsert(insert, dm.Workstation(), text)) {
            dm.SetLastError(text);
            return false;
        }
        // Any target kind other than value is developed as a percent target.
        StartProgression(inputs.targetKind == ProfitInValue ? ProfitInValue : ProfitInPercent,
                         inputs.initialStake, inputs.payout, PlanMinimumStake, inputs.fraction,
                         inputs.target);
        const bool byBets = inputs.stopKind == StopAfterBets;
        // In bets mode the stop is truncated to a whole count. In outlay mode the loop is capped
        // at PlanMaxBets, and the outlay check below ends it.
        const int steps = byBets ? int(std::trunc(inputs.stop)) : PlanMaxBets;
        int written = 0;
        for (int i = 0; i < steps; ++i) {
            ProgressionStep step;
            if (!NextProgressionStep(step, failure)) break;
            // In bets mode a running total above the plannable outlay ends the plan early, with a
            // notice rather than an error.
            if (byBets && Cents(step.total) > Cents(PlanMaxOutlay)) {
                notice = PlanTruncatedMessage();
                break;
            }
            // In outlay mode the first bet whose total reaches the stop is not written. For
            // example, with a stop of 100 and totals of 60 then 100, only the first bet is stored.
            if (!byBets && Cents(step.total) >= Cents(inputs.stop)) break;
            if (!InsertPlanRow(insert, step, failure)) break;
            ++written;
        }
        // A plan with no rows is treated as a failure, so the earlier delete is not kept on its
        // own.
        if (failure.isEmpty() && written == 0)
            failure = QStringLiteral("Il piano non contiene puntate: la prima puntata supera già "
                                     "la spesa massima. Il piano precedente resta com'era.");
        if (!failure.isEmpty()) {
            dm.SetLastError(failure);
            return false;
        }
        return true;
    });
    if (!committed) {
        error = dm.TakeLastError();
        // The notice is cleared on failure because a truncation message means nothing when the
        // plan was not stored.
        notice.clear();
        return false;
    }
    return true;
}
