/*
 * Turns the arguments of the three system commands into a parsed system and runs the matching job:
 * writing the combinations to a text file, developing them into a database table, or only counting
 * those that pass a conditions file. ParseSystemArgs checks the numbers, the class and the
 * optional --txt file and fills SystemArgs. The commands then read the conditions when needed and
 * compare the combination count with SystemRowLimit before handing over to SaveText or Develop.
 * Status 2 marks a usage fault and 1 any other failure, each with its message on context.err,
 * while 0 comes with a line on context.out.
 */
#include "cli/systems_cli.h"

#include "cli/cli_context.h"
#include "common/binomial.h"
#include "common/progress.h"
#include "storage/tdm1.h"
#include "systems/conditions.h"
#include "systems/conditions_file.h"
#include "systems/system_development.h"

#include <QTextStream>

namespace {

// Turns the Windows line ends of job messages into plain newlines and drops leading and trailing
// whitespace, so each message ends with exactly the newline the caller adds.
QString ForTerminal(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

// The system of a command: its numbers (ascending), class and optional text file.
struct SystemArgs {
    // Distinct and ascending after parsing, each from 1 to 90, and at least k + 1 of them.
    QList<int> numbers;
    int k = 0;
    // For example, 10 numbers in class 3 give 120.
    qint64 count = 0; // C(N, k)
    // Set only by commands that take a conditions file, and empty otherwise.
    QString conditionsFile;
    // Empty unless --txt was given; a non-empty name sends the system to this file instead of a
    // table.
    QString textFile;
};

// NUMBERS CLASS [CONDFILE] [--txt FILE]; false (usage or message written) on a fault, with the
// exit status in `status`.
bool ParseSystemArgs(CliContext& context, QStringList args, bool withConditions, const char* usage,
                     SystemArgs& system, int& status) {
    // --txt and its file may stand anywhere among the arguments, and indexOf finds only the first
    // --txt. They are taken out first so that the positional count can be checked: "1,2,3,4 2
    // --txt out.txt" leaves "1,2,3,4 2".
    const int txt = int(args.indexOf(QStringLiteral("--txt")));
    if (txt >= 0) {
        if (txt + 1 >= args.size())
            args.clear(); // --txt without its file: usage
        else {
            system.textFile = args[txt + 1];
            args.remove(txt, 2);
            // An empty name is no file: without this the system would go into the table.
            if (system.textFile.trimmed().isEmpty()) {
                context.err << "Nome del file vuoto dopo --txt: indicare il file di testo da "
                               "scrivere.\n";
                status = 2;
                return false;
            }
        }
    }
    // Two positional arguments, or three with the conditions file. Anything else, including the
    // list cleared for a --txt without a file, is a usage fault.
    if (args.size() != (withConditions ? 3 : 2)) {
        context.err << "Uso: sortavo-cli " << usage << '\n';
        status = 2;
        return false;
    }
    // From here every failure is a bad value rather than bad usage, so the status is 1.
    status = 1;
    bool ok = false;
    system.k = args[1].toInt(&ok);
    if (!ok || system.k < 2 || system.k > 6) {
        context.err << "Classe non valida: " << args[1] << " (ammessa da 2 a 6)\n";
        return false;
    }
    // NumberFlags is indexed by the number itself, so it catches repeats and also yields the
    // ascending list below.
    NumberFlags chosen{};
    // Each token is trimmed, so "1, 2,3" reads as 1, 2 and 3. An empty token, as in "1,,2", fails
    // toInt and is refused.
    for (const QString& token : args[0].split(QLatin1Char(','))) {
        const int n = token.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 90) {
            context.err << "Numero non valido: \"" << token << "\" (ammessi interi da 1 a 90 "
                        << "separati da virgole)\n";
            return false;
        }
        if (chosen[n]) {
            context.err << "Numero ripetuto: " << n << '\n';
            return false;
        }
        chosen[n] = true;
    }
    system.numbers = SortedNumbers(chosen);
    // With k = 3, "1,2,3" is refused and "1,2,3,4" (4 combinations) is the least accepted.
    if (system.numbers.size() < system.k + 1) {
        context.err << "Per un sistema di classe " << system.k << " servono da " << system.k + 1
                    << " a 90 numeri: ne sono stati dati " << system.numbers.size() << '\n';
        return false;
    }
    // Counted on the de-duplicated list; 90 numbers in class 6 give 622,614,630.
    system.count = CombinationCount(int(system.numbers.size()), system.k);
    if (withConditions) system.conditionsFile = args[2];
    return true;
}

// Writes the system to the text file, filtered by the conditions when they are given. `expected`
// is the count the caller already has: the full C(N, k) or the passing count. Returns 1 with the
// job's message on failure, or 0 with the written count.
int SaveText(CliContext& context, const SystemArgs& system, const TConditionSet* conditions,
             qint64 expected) {
    NullProgress progress;
    const SystemJobResult result =
        SaveSystemText(system.textFile, system.numbers, system.k, conditions, expected, progress);
    if (!result.Ok()) {
        context.err << ForTerminal(result.Message()) << '\n';
        return 1;
    }
    context.out << "Sistema salvato in file: " << system.textFile << " (" << result.count
                << " combinazioni)\n";
    return 0;
}

// Returns 1 at once when context.Database() yields no database. Otherwise it develops the system
// into `table` and reports the count of stored combinations.
int Develop(CliContext& context, const SystemArgs& system, SystemTable table,
            const TConditionSet* conditions, qint64 expected) {
    if (!context.Database()) return 1;
    NullProgress progress;
    const SystemJobResult result =
        DevelopSystem(table, system.numbers, system.k, conditions, expected, progress);
    if (!result.Ok()) {
        context.err << ForTerminal(result.Message()) << '\n';
        return 1;
    }
    context.out << "Sistema sviluppato in " << SystemTableName(table) << ": " << result.count
                << " combinazioni di " << system.k << " numeri\n";
    return 0;
}

// The conditions of the file for the system; false with the message written.
bool ReadConditions(CliContext& context, const SystemArgs& system, TConditionSet& conditions) {
    // The reader gets the system's numbers as flags and its class, and the conditions are read
    // against them. Its error text is all the user sees of a failure.
    QString error;
    if (ReadConditionsFile(system.conditionsFile, FlagsOf(system.numbers), system.k, conditions,
                           error))
        return true;
    context.err << ForTerminal(error) << '\n';
    return false;
}

} // namespace

// Text output comes first and has no row limit; only development into the table is bounded by
// SystemRowLimit.
int DevelopIntegralCommand(CliContext& context, const QStringList& args) {
    SystemArgs system;
    int status = 0;
    if (!ParseSystemArgs(context, args, false, "develop-integral NUMERI CLASSE [--txt FILE]",
                         system, status))
        return status;
    if (!system.textFile.isEmpty()) return SaveText(context, system, nullptr, system.count);
    // A system too large for the table is refused before the database is opened, and the message
    // points to --txt.
    if (system.count > SystemRowLimit) {
        context.err << ForTerminal(IntegralTooManyWarning()) << '\n'
                    << "Combinazioni del sistema integrale: " << system.count
                    << ". Con --txt FILE il sistema si salva in un file di testo.\n";
        return 1;
    }
    return Develop(context, system, SystemTable::Integral, nullptr, system.count);
}

int CountConditionedCommand(CliContext& context, const QStringList& args) {
    SystemArgs system;
    int status = 0;
    if (!ParseSystemArgs(context, args, true, "count-conditioned NUMERI CLASSE CONDIZIONI", system,
                         status))
        return status;
    // The parser accepts --txt for every command, so this command refuses it itself as a usage
    // fault. Counting never touches the database.
    if (!system.textFile.isEmpty()) {
        context.err << "Uso: sortavo-cli count-conditioned NUMERI CLASSE CONDIZIONI\n";
        return 2;
    }
    TConditionSet conditions;
    if (!ReadConditions(context, system, conditions)) return 1;
    NullProgress progress;
    const qint64 passing = CountPassing(system.numbers, system.k, conditions, progress);
    // One tab-separated header and one data line; for example, 10 numbers in class 3 with 2
    // enabled filters print 10, 3, 120, 2 and then the passing count.
    context.out << "NUMERI IN GIOCO\tSVILUPPATO IN COMBINAZIONI DA\tCOMBINAZIONI DEL SISTEMA "
                   "INTEGRALE\tFiltri applicati\tCOMBINAZIONI DEL SISTEMA FILTRATO\n"
                << system.numbers.size() << '\t' << system.k << '\t' << system.count << '\t'
                << conditions.EnabledCount() << '\t' << passing << '\n';
    return 0;
}

// The passing combinations are counted before anything is written, so an empty result, or one over
// SystemRowLimit, stops the command before any file or table is touched.
int DevelopConditionedCommand(CliContext& context, const QStringList& args) {
    SystemArgs system;
    int status = 0;
    if (!ParseSystemArgs(context, args, true,
                         "develop-conditioned NUMERI CLASSE CONDIZIONI [--txt FILE]", system,
                         status))
        return status;
    TConditionSet conditions;
    if (!ReadConditions(context, system, conditions)) return 1;
    NullProgress progress;
    const qint64 passing = CountPassing(system.numbers, system.k, conditions, progress);
    // No passing combination is a failure even with --txt, so no empty file is written.
    if (passing == 0) {
        context.err << ForTerminal(NoCombinationLeftText) << '\n';
        return 1;
    }
    // The text file is expected to hold the passing count, not C(N, k).
    if (!system.textFile.isEmpty()) return SaveText(context, system, &conditions, passing);
    if (passing > SystemRowLimit) {
        context.err << ForTerminal(ConditionedTooManyWarning()) << '\n'
                    << "Combinazioni del sistema filtrato: " << passing
                    << ". Con --txt FILE il sistema si salva in un file di testo.\n";
        return 1;
    }
    return Develop(context, system, SystemTable::Conditioned, &conditions, passing);
}
