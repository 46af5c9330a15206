/*
 * Implements three commands on combination tables: reduced develops a catalogue system, reduce
 * cuts the integral in FSISOUT down to a guarantee, and check-coverage verifies that one table
 * covers another. Each command checks its words and ranges before it opens the database, so usage
 * errors never touch it. The actual work is done by the systems library calls, whose messages
 * ForTerminal converts before printing. ParseNumbers and ParseInt are shared by all three
 * commands. IntegralHasClass guards reduce by checking the class of FSISOUT first.
 */
#include "cli/reduced_cli.h"

#include "cli/cli_context.h"
#include "common/number_flags.h"
#include "storage/tdm1.h"
#include "systems/combination_table.h"
#include "systems/coverage_check.h"
#include "systems/reduced_systems.h"
#include "systems/system_reduction.h"

#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

namespace {

// Messages from the systems code may hold CRLF line breaks; these become plain newlines for the
// terminal.
QString ForTerminal(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Comma-separated distinct numbers 1..90; false on anything else.
bool ParseNumbers(const QString& text, NumberFlags& flags, int& count) {
    flags = {};
    count = 0;
    // An empty string or a trailing comma produces an empty part that fails toInt, so "1,2," is
    // rejected; a repeat such as "5,5" fails on flags[n].
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 90 || flags[n]) return false;
        flags[n] = true;
        ++count;
    }
    return true;
}

bool ParseInt(const QString& text, int& value) {
    bool ok = false;
    // Qt's toInt leaves value at 0 when the text is not an integer.
    value = text.trimmed().toInt(&ok);
    return ok;
}

// True when every row of FSISOUT holds exactly k numbers.
bool IntegralHasClass(TDM1& dm, int k, QString& error) {
    // Counts the caller's own rows whose column Nk is empty or whose N(k+1) is filled, i.e. rows
    // with fewer or more than k numbers; for k = 4 the test is "(N4 is null or N4 = 0 or N5 <>
    // 0)". An empty FSISOUT also counts 0 and passes.
    QString sql = QStringLiteral("select count(*) from FSISOUT where ") +
                  dm.OwnRows(QStringLiteral("FSISOUT")) + QStringLiteral(" and (N") +
                  QString::number(k) + QStringLiteral(" is null or N") + QString::number(k) +
                  QStringLiteral(" = 0");
    // For k = 6 there is no higher column to test.
    if (k < 6) sql += QStringLiteral(" or N") + QString::number(k + 1) + QStringLiteral(" <> 0");
    sql += QLatin1Char(')');
    QSqlQuery query = dm.NewQuery();
    // Both a failed query (error set) and a missing row give false; the caller tells them apart by
    // whether error is empty.
    if (!dm.OpenQuery(query, sql, error) || !query.next()) return false;
    return query.value(0).toInt() == 0;
}

} // namespace

int ReducedCommand(CliContext& context, const QStringList& args) {
    if (args.size() != 2) {
        context.err << "Uso: sortavo-cli reduced CODICE NUMERI\n";
        return 2;
    }
    const QString name = args[0].trimmed();
    // A code beginning with RDL selects the Lotto catalogue; any other code is treated as
    // SuperEnalotto.
    const ReducedGame game =
        name.startsWith(QLatin1String("RDL")) ? ReducedGame::Lotto : ReducedGame::Senal;
    TDM1* dm = context.Database();
    if (!dm) return 1;
    const ReducedSystemInfo info = LookupReducedSystem(game, name);
    const QString problem =
        ReducedSystemProblem(game, name, dm->ReducedCodePath(game == ReducedGame::Senal, name));
    if (!problem.isEmpty()) {
        context.err << problem << '\n';
        return 1;
    }
    NumberFlags numbers;
    int count = 0;
    // The count must equal the system's numbers exactly: a valid list that is one number short is
    // still rejected.
    if (!ParseNumbers(args[1], numbers, count) || count != info.numbers) {
        context.err << "Selezionare i " << info.numbers << " numeri da mettere in gioco: servono "
                    << info.numbers << " numeri diversi da 1 a 90, separati da virgole.\n";
        return 1;
    }
    QString error;
    const int rows = DevelopReducedSystem(*dm, game, name, numbers, error);
    // -2 is a failure whose message stands alone; any other result below 1 gets the generic
    // prefix.
    if (rows == -2) {
        context.err << ForTerminal(error) << '\n';
        return 1;
    }
    if (rows < 1) {
        context.err << "Errore durante lo sviluppo del sistema:" << ForTerminal(error) << '\n';
        return 1;
    }
    context.out << "Sistema " << name << " sviluppato in FSISOUT: " << rows << " combinazioni.\n";
    return 0;
}

int ReduceCommand(CliContext& context, const QStringList& arguments) {
    QStringList args = arguments;
    ReductionRule rule = ReductionRule::Greedy;
    double seconds = OptimisedReductionSeconds;
    bool usage = false;
    // Options may appear anywhere: --ottimizzata is removed wherever it occurs, and --secondi is
    // removed together with the word after it.
    if (args.removeAll(QStringLiteral("--ottimizzata")) > 0) rule = ReductionRule::Optimised;
    const qsizetype at = args.indexOf(QStringLiteral("--secondi"));
    if (at >= 0) {
        bool ok = false;
        seconds = args.value(at + 1).toDouble(&ok);
        // --secondi without --ottimizzata, a non-numeric value or a value of 0 or less is a usage
        // error; "reduce 5 3 --secondi 10" therefore exits with 2.
        usage = !ok || seconds <= 0 || rule != ReductionRule::Optimised;
        args.remove(at, qMin<qsizetype>(2, args.size() - at));
    }
    int k = 0, g = 0;
    if (usage || args.size() != 2 || !ParseInt(args[0], k) || !ParseInt(args[1], g)) {
        context.err << "Uso: sortavo-cli reduce K G [--ottimizzata [--secondi S]]\n";
        return 2;
    }
    // For example, k = 3 admits only g = 2, and k = 6 admits g from 2 to 5.
    if (k < 3 || k > 6 || g < 2 || g > k - 1) {
        context.err << "Possono essere ridotti solo sistemi con combinazioni da 3 a 6 numeri, "
                       "a garanzia da 2 a K-1 punti.\n";
        return 1;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    QString error;
    int integralCount = 0;
    // A non-empty error means the query itself failed; otherwise FSISOUT holds rows of another
    // class.
    if (!IntegralHasClass(*dm, k, error)) {
        if (!error.isEmpty())
            context.err << "Errore interno:" << ForTerminal(error) << '\n';
        else
            context.err << "FSISOUT non contiene un sistema in combinazioni da " << k
                        << " numeri.\n";
        return 1;
    }
    // ReduceSystem fills integralCount, the size of the integral reported next to the reduced
    // count.
    const int reduced = ReduceSystem(*dm, k, g, integralCount, error, nullptr, rule, seconds);
    if (reduced < 0) {
        context.err << ForTerminal(error) << '\n';
        return 1;
    }
    context.out << "Riduzione a garanzia " << g << ": Da " << integralCount << " a " << reduced
                << " combinazioni.\n";
    return 0;
}

int CheckCoverageCommand(CliContext& context, const QStringList& args) {
    int k = 0, g = 0;
    // Short-circuiting means args[2] and args[3] are read only when there are 4 or 5 words.
    if ((args.size() != 4 && args.size() != 5) || !ParseInt(args[2], k) || !ParseInt(args[3], g)) {
        context.err << "Uso: sortavo-cli check-coverage INTEGRALE RIDOTTO K G [NUMERI]\n";
        return 2;
    }
    // Upper-cased, so table names are accepted in any case; the same table on both sides is
    // refused.
    const QString integral = args[0].trimmed().toUpper(), reduced = args[1].trimmed().toUpper();
    if (!IsCombinationTable(integral) || !IsCombinationTable(reduced) || integral == reduced) {
        context.err << "Tabelle ammesse: FSISOUT, FSISTEST, FSISCOND, FSISREDU (due diverse).\n";
        return 1;
    }
    if (k < 2 || k > 6 || g < 1 || g > k) {
        context.err << "K va da 2 a 6, G da 1 a K.\n";
        return 1;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    QString message;
    GuaranteeTable table;
    int result = 0;
    if (args.size() == 5) {
        NumberFlags numbers;
        int count = 0;
        if (!ParseNumbers(args[4], numbers, count)) {
            context.err << "Numeri non validi: servono numeri diversi da 1 a 90, separati da "
                           "virgole.\n";
            return 1;
        }
        // Fewer numbers than K give an empty integral, which proves nothing.
        if (count < k) {
            context.err << "Per combinazioni da " << k << " servono almeno " << k
                        << " numeri: ne sono stati dati " << count << ".\n";
            return 1;
        }
        int developed = 0;
        result = DevelopAndCheckReduced(*dm, numbers, k, integral, developed, 6, reduced, g,
                                        message, nullptr, &table);
    } else {
        // The integral's class is the table's; an empty integral proves nothing.
        QString error;
        const int integralClass = CombinationTableClass(*dm, integral, error);
        // A negative class carries the lookup error, 0 means an empty table and any other value is
        // a class different from K.
        if (integralClass <= 0 || integralClass != k) {
            context.err << (integralClass < 0 ? error
                            : integralClass == 0
                                ? QStringLiteral("Il sistema integrale in %1 è vuoto: niente "
                                                 "da verificare.")
                                      .arg(integral)
                                : QStringLiteral("Il sistema integrale in %1 ha combinazioni da "
                                                 "%2 numeri, non da %3: indicare K = %2.")
                                      .arg(integral)
                                      .arg(integralClass)
                                      .arg(k))
                        << '\n';
            return 1;
        }
        result = CheckReducedCoverage(*dm, integral, k, g, reduced, 6, message, nullptr, &table);
    }
    if (result < 0) {
        context.err << ForTerminal(message) << '\n';
        return 1;
    }
    // Not covered: the message goes to standard error while the guarantee table still goes to
    // standard output, with exit 3.
    if (result == 0) {
        context.err << ForTerminal(message) << '\n';
        context.out << GuaranteeTableText(table);
        return 3;
    }
    context.out << ForTerminal(message) << "\n\n" << GuaranteeTableText(table);
    return 0;
}
