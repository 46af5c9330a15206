/*
 * Turns the build-system command line into a BuildRequest, runs BuildSystem with a progress
 * callback and writes the resulting combinations to the database or to a text file. Options are
 * read as option-value pairs and removed from the argument list wherever they stand, so the four
 * positional values NUMERI, K, P and T may be mixed among them. Only the form of each value is
 * checked here; BuildRequestProblem judges the request as a whole. Exit status is 2 for a
 * malformed command line, 1 for invalid values or failures, and 0 once the system is written.
 */
#include "cli/builder_cli.h"

#include "cli/cli_context.h"
#include "systems/built_system.h"
#include "systems/system_builder.h"

#include <QTextStream>

namespace {

constexpr const char* Usage =
    "Uso: sortavo-cli build-system NUMERI K P T [--fissi LISTA] [--secondi S] [--righe R] "
    "[--seme N] [--txt FILE]\n";

// Comma-separated integers; false on anything else. Range and repeats are the builder's.
bool ParseList(const QString& text, QList<int>& list) {
    // Cleared first so the list holds only this call's values; e.g. "1, 2,3" gives {1, 2, 3},
    // while "1,,3" fails on the empty part.
    list.clear();
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        list.append(part.trimmed().toInt(&ok));
        if (!ok) return false;
    }
    return true;
}

} // namespace

int BuildSystemCommand(CliContext& context, const QStringList& arguments) {
    QStringList args = arguments;
    BuildRequest request;
    QString textFile, fixedText;
    bool ok = true;
    for (qsizetype i = 0; ok && i < args.size();) {
        const QString option = args[i];
        // Positional values stay in args and are skipped.
        if (!option.startsWith(QLatin1String("--"))) {
            ++i;
            continue;
        }
        // An option as the last word has no value, which is a usage error.
        if (i + 1 >= args.size()) {
            ok = false;
            break;
        }
        const QString value = args[i + 1];
        // Stays true for options taking text, so only the numeric options can fail the check
        // below.
        bool number = true;
        if (option == QLatin1String("--fissi"))
            fixedText = value;
        else if (option == QLatin1String("--secondi"))
            request.seconds = value.toDouble(&number);
        else if (option == QLatin1String("--righe"))
            request.targetRows = value.toInt(&number);
        else if (option == QLatin1String("--seme"))
            request.seed = value.toULongLong(&number);
        else if (option == QLatin1String("--txt"))
            textFile = value;
        else
            ok = false;
        if (!number) {
            context.err << "Valore non valido per " << option << ": " << value << '\n';
            return 1;
        }
        // Removing the pair brings the next unread word to position i, so i is not advanced.
        args.remove(i, 2);
    }
    // After the options are removed exactly four words must remain, e.g. "1,2,3,4,5 3 2 2
    // --secondi 5" leaves NUMERI, K, P and T.
    if (!ok || args.size() != 4) {
        context.err << Usage;
        return 2;
    }
    if (!ParseList(args[0], request.numbers)) {
        context.err << "Numeri non validi: servono numeri diversi da 1 a 90, separati da "
                       "virgole.\n";
        return 1;
    }
    if (!fixedText.isEmpty() && !ParseList(fixedText, request.fixed)) {
        context.err << "Numeri fissi non validi: servono numeri fra quelli giocati, separati da "
                       "virgole.\n";
        return 1;
    }
    bool kOk = false, pOk = false, tOk = false;
    request.k = args[1].toInt(&kOk);
    request.p = args[2].toInt(&pOk);
    request.t = args[3].toInt(&tOk);
    if (!kOk || !pOk || !tOk) {
        context.err << "K, P e T devono essere numeri interi.\n";
        return 1;
    }
    // seconds must be above 0, while targetRows 0 passes this check.
    if (request.seconds <= 0 || request.targetRows < 0) {
        context.err << "--secondi vuole un tempo positivo, --righe un numero di combinazioni "
                       "positivo.\n";
        return 1;
    }
    const QString problem = BuildRequestProblem(request);
    if (!problem.isEmpty()) {
        context.err << problem << '\n';
        return 1;
    }
    // Without --txt the result goes to the database, so it must be open before the build starts.
    if (textFile.isEmpty() && !context.Database()) return 1;
    // The best system so far, at most once a second.
    int shownRows = 0;
    // Starting at -1000 lets the first status with a new row count print at once, even at 0 ms.
    qint64 shownAt = -1000;
    const BuildResult result = BuildSystem(request, nullptr, [&](const BuildStatus& status) {
        // Prints only when the best count changed and at least 1000 ms have passed since the last
        // print.
        if (status.bestRows == shownRows || status.elapsedMs - shownAt < 1000) return;
        shownRows = status.bestRows;
        shownAt = status.elapsedMs;
        context.err << "Migliore sistema: " << status.bestRows << " combinazioni ("
                    << QString::number(double(status.elapsedMs) / 1000.0, 'f', 1) << " s)\n";
        context.err.flush();
    });
    if (!result.ok) {
        context.err << result.error << '\n';
        return 1;
    }
    QString error;
    if (textFile.isEmpty() ? !StoreBuiltSystem(*context.Database(), result.rows, request.k, error)
                           : !SaveBuiltSystemText(textFile, result.rows, request.k, error)) {
        context.err << "Errore in scrittura del sistema: " << error << '\n';
        return 1;
    }
    // A result larger than the target is still saved; the note only says the target was not
    // reached.
    if (request.targetRows > 0 && result.rows.size() > request.targetRows)
        context.err << "Nessun sistema di al massimo " << request.targetRows
                    << " combinazioni trovato nel tempo dato: resta il migliore trovato.\n";
    context.out << BuiltSystemSummary(request, result) << '\n';
    return 0;
}
