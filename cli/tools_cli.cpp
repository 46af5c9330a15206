/*
 * Runs the progression and prize commands on the terminal, reusing the validation and computation
 * that the matching windows use. The progression command maps its seven arguments into
 * PlanInputTexts, validates them and checks that the plan may start. It then develops the plan
 * into FUTPROGRES and reads that table back to print it. The prize command checks the bet kind and
 * the count of numbers itself, computes the prize and prints one tab-separated line. Usage faults
 * give status 2 and other failures 1, with their messages on context.err.
 */
#include "cli/tools_cli.h"

#include "cli/cli_context.h"
#include "common/lotto_prizes.h"
#include "storage/tdm1.h"
#include "tools/prize_calculator.h"
#include "tools/progression_plan.h"

#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

namespace {

// Unlike the systems commands, nothing is trimmed here; only Windows line ends become newlines.
QString ForTerminal(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Only exact, case-sensitive matches count: "Valore" gives 0, which is left to ValidatePlanInputs
// to judge.
int KindIndex(const QString& word, const char* first, const char* second) {
    if (word == QLatin1String(first)) return 1;
    if (word == QLatin1String(second)) return 2;
    return 0; // nothing chosen
}

// The plan as the window's grid holds it, one tab-separated line per row.
bool PrintPlan(TDM1& dm, QTextStream& out, QString& error) {
    // Only the rows that OwnRows selects in FUTPROGRES are read, in sequence order.
    QSqlQuery query = dm.NewQuery();
    if (!dm.OpenQuery(query,
                      QStringLiteral(" select SEQUENZA, PUNTATA, SCOPERTO, VINCITA, UTILE, "
                                     "UTILEPERC from FUTPROGRES where ") +
                          dm.OwnRows(QStringLiteral("FUTPROGRES")) +
                          QStringLiteral(" order by Sequenza "),
                      error))
        return false;
    out << "Giocata N.\tPUNTATA\tSCOPERTO\tVINCITA\tUTILE\tUTILE %\n";
    while (query.next()) {
        // The sequence prints as an integer and the five amounts with two decimals; a stake of 1.5
        // prints as 1.50.
        out << query.value(0).toInt();
        for (int column = 1; column <= 5; ++column)
            out << '\t' << QString::number(query.value(column).toDouble(), 'f', 2);
        out << '\n';
    }
    return true;
}

} // namespace

int ProgressionCommand(CliContext& context, const QStringList& args) {
    if (args.size() != 7) {
        context.err << "Uso: sortavo-cli progression TIPOUTILE UTILE TIPOSVILUPPO SVILUPPO "
                       "FRAZIONAMENTO PUNTATA PREMIO\n"
                       "  TIPOUTILE: valore o percentuale; TIPOSVILUPPO: spesa o estrazioni\n";
        return 2;
    }
    PlanInputTexts texts;
    texts.targetKind = KindIndex(args.at(0), "valore", "percentuale");
    texts.target = args.at(1);
    texts.stopKind = KindIndex(args.at(2), "spesa", "estrazioni");
    texts.stop = args.at(3);
    texts.fraction = args.at(4);
    texts.initialStake = args.at(5);
    texts.payout = args.at(6);
    PlanInputs inputs;
    const PlanCheck check = ValidatePlanInputs(texts, inputs);
    if (!check.ok) {
        context.err << ForTerminal(check.message) << '\n';
        return 1;
    }
    // Inputs that pass validation may still be refused before any development, and start.message
    // says why.
    const PlanStart start = CheckPlanStart(inputs);
    if (!start.develop) {
        context.err << ForTerminal(start.message) << '\n';
        return 1;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    QString error;
    QString notice;
    if (!DevelopPlan(*dm, inputs, error, notice)) {
        context.err << ForTerminal(error) << '\n';
        return 1;
    }
    QString printError;
    if (!PrintPlan(*dm, context.out, printError)) {
        context.err << ForTerminal(printError) << '\n';
        return 1;
    }
    // The notice goes to context.err after the printed plan, so it does not mix with the table on
    // context.out and does not change the status.
    if (!notice.isEmpty()) context.err << ForTerminal(notice) << '\n';
    return 0;
}

int PrizeCommand(CliContext& context, const QStringList& args) {
    if (args.size() != 2) {
        context.err << "Uso: sortavo-cli prize GIOCATA NUMERI\n"
                       "  GIOCATA: 1 Estratto semplice, 2 Estratto determinato, 3 Ambo, 4 Terno, "
                       "5 Quaterna, 6 Cinquina\n";
        return 2;
    }
    bool kindOk = false;
    // GIOCATA counts from 1, while LottoBetKindAt takes an index from 0: "3" becomes index 2.
    const int kindIndex = args.at(0).toInt(&kindOk) - 1;
    const LottoBetKind* kind = kindOk ? LottoBetKindAt(kindIndex) : nullptr;
    // A non-numeric GIOCATA never reaches the lookup, and either cause of a null kind is a usage
    // fault.
    if (kind == nullptr) {
        context.err << "GIOCATA deve essere un numero da 1 a " << LottoBetKindCount << ".\n";
        return 2;
    }
    bool countOk = false;
    const int count = args.at(1).toInt(&countOk);
    if (!countOk || count < kind->minCount || count > kind->maxCount) {
        context.err << "NUMERI per " << QString::fromUtf8(kind->item).trimmed() << ": da "
                    << kind->minCount << " a " << kind->maxCount << ".\n";
        return 2;
    }
    const LottoPrizeView view = ComputeLottoPrize(kindIndex, count);
    context.out << "GIOCATA PER\tNUMERI IN GIOCO\tCOMBINAZIONI\tPREMIO\tPREMIO UNITARIO\n"
                << QString::fromUtf8(kind->item).trimmed() << '\t' << count << '\t'
                << view.combinations << '\t' << QString::number(view.multiple, 'g', 15) << '\t'
                << QString::number(view.unitPrize, 'f', 2) << '\n';
    if (!view.warning.isEmpty()) context.err << ForTerminal(view.warning) << '\n';
    // Only a unit prize above 1 is a success. Otherwise the result line has already been printed,
    // and status 1 follows with PrizeUnitErrorText for a playable bet or the calculator's
    // conclusion for one that is not.
    if (view.unitPrize > 1) return 0;
    context.err << (view.playable ? PrizeUnitErrorText() : view.conclusion) << '\n';
    return 1;
}
