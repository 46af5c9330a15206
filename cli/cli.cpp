/*
 * Parses one sortavo-cli command line and hands it to one entry of a fixed command table. RunCli
 * first consumes the leading options (only --db and --help are known), then looks the next word up
 * by exact name in Commands() and runs that entry with the remaining words. Each run gets a fresh
 * CliContext carrying the --db path, and after it returns the context is closed, so the command's
 * pending changes are committed even when it failed. RunCli itself answers usage mistakes with
 * status 2. PrintHelp lists the same table, so one new entry in Commands() makes a command both
 * callable and documented.
 */
#include "cli/cli.h"

#include "cli/cli_context.h"

#include "cli/archive_cli.h"
#include "cli/builder_cli.h"
#include "cli/chart_cli.h"
#include "cli/lotto_history_cli.h"
#include "cli/lotto_recompute_cli.h"
#include "cli/reduced_cli.h"
#include "cli/senal_history_cli.h"
#include "cli/senal_recompute_cli.h"
#include "cli/systems_cli.h"
#include "cli/tools_cli.h"
#include "cli/win_check_cli.h"
#include "storage/database_creation.h"
#include "storage/tdm1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <functional>

namespace {

// One row of the command table: name is matched exactly against the command word, usage and help
// are only printed by PrintHelp, and run receives the context and the words after the name.
struct CliCommand {
    QString name;
    QString usage;
    QString help;
    std::function<int(CliContext&, const QStringList&)> run;
};

// Takes no argument or one, and goes by that argument alone, not by the context's --db path; it
// never calls context.Database(), so the Close() in RunCli has nothing to commit.
int CreateDatabase(CliContext& context, const QStringList& args) {
    if (args.size() > 1) {
        context.err << "Uso: sortavo-cli create-database [PERCORSO]\n";
        return 2;
    }
    // Without a path: the database named by l8ini.txt (in the user's data folder when the
    // program is installed), its folder made first. A server checks the user and password:
    // those of l8ini.txt, as for every other command.
    const ProgramPaths paths(context.appDir);
    // value(0) yields an empty string when no argument was given, which selects the default path
    // below.
    QString path = args.value(0);
    if (path.isEmpty()) {
        path = paths.DatabasePath;
        // When ServerOfDatabasePath finds no server part, the path is a local file, so its folder
        // is created first.
        if (DatabaseConnection::ServerOfDatabasePath(path).isEmpty())
            QDir().mkpath(QFileInfo(path).path());
    }
    // The credentials stay default-constructed for a local file and are filled only for a server
    // path.
    DatabaseConnection::Credentials credentials;
    if (!DatabaseConnection::ServerOfDatabasePath(path).isEmpty())
        credentials =
            DatabaseConnection::CredentialsFor(path, paths.ServerUser, paths.ServerPassword);
    QString error;
    if (!CreateDatabaseFile(path, error, credentials.user, credentials.password)) {
        context.err << error << '\n';
        return 1;
    }
    context.out << "Database creato: " << path << '\n';
    return 0;
}

// Built once, on the first call, as a function-local static; the list order is the order of the
// help text, and lookup takes the first entry whose name matches.
const QList<CliCommand>& Commands() {
    static const QList<CliCommand> commands = {
        {QStringLiteral("create-database"), QStringLiteral("create-database [PERCORSO]"),
         QStringLiteral("crea un database vuoto in PERCORSO (predefinito: SERVERPATH di "
                        "l8ini.txt); non tocca un file esistente"),
         CreateDatabase},
        {QStringLiteral("import-lotto"), QStringLiteral("import-lotto FILE"),
         QStringLiteral("sostituisce l'archivio del Lotto con il file FILE"), ImportLottoCommand},
        {QStringLiteral("import-senal"), QStringLiteral("import-senal FILE"),
         QStringLiteral("sostituisce l'archivio del SuperEnalotto con il file FILE"),
         ImportSenalCommand},
        {QStringLiteral("update-lotto"), QStringLiteral("update-lotto [--ricalcola] FILE"),
         QStringLiteral("aggiunge all'archivio del Lotto le estrazioni nuove del file FILE; con "
                        "--ricalcola ricalcola poi le statistiche"),
         [](CliContext& context, const QStringList& args) {
             // The recompute is passed as a callback so the update can run it afterwards; it gets
             // an empty argument list, which is the only list RunRecomputeLotto accepts.
             return UpdateLottoCommand(context, args,
                                       [](CliContext& c) { return RunRecomputeLotto(c, {}); });
         }},
        {QStringLiteral("update-senal"), QStringLiteral("update-senal [--ricalcola] FILE"),
         QStringLiteral("aggiunge all'archivio del SuperEnalotto i concorsi nuovi del file "
                        "FILE; con --ricalcola ricalcola poi le statistiche"),
         [](CliContext& context, const QStringList& args) {
             // Same arrangement as update-lotto: an empty list satisfies RunRecomputeSenal's check
             // that it gets no arguments.
             return UpdateSenalCommand(context, args,
                                       [](CliContext& c) { return RunRecomputeSenal(c, {}); });
         }},
        {QStringLiteral("recompute-lotto"), QStringLiteral("recompute-lotto"),
         QStringLiteral("ricalcola le statistiche del Lotto fino all'ultima estrazione"),
         RunRecomputeLotto},
        {QStringLiteral("recompute-senal"), QStringLiteral("recompute-senal"),
         QStringLiteral("ricalcola le statistiche del SuperEnalotto fino all'ultimo concorso"),
         RunRecomputeSenal},
        {QStringLiteral("history-lotto"), QStringLiteral("history-lotto RUOTA|ALL"),
         QStringLiteral("statistiche storiche della ruota (BA..VE, RN) o di tutte, dal 1946"),
         RunHistoryLotto},
        {QStringLiteral("history-senal"), QStringLiteral("history-senal"),
         QStringLiteral("statistiche storiche del SuperEnalotto, dal 1946"), RunHistorySenal},
        {QStringLiteral("chart-delays"), QStringLiteral("chart-delays RUOTA|S8 NUMERO"),
         QStringLiteral("i dati del grafico dei ritardi: il ritardo di NUMERO a ogni sua uscita "
                        "sulla RUOTA (BA..VE, RN) o al SuperEnalotto (S8), dal 1946"),
         ChartDelaysCommand},
        {QStringLiteral("chart-frequencies"),
         QStringLiteral("chart-frequencies RUOTA|S8 [POSIZIONE] [--classifica]"),
         QStringLiteral("i dati del grafico delle frequenze: la frequenza dei 90 numeri sulla "
                        "RUOTA o, al SuperEnalotto, nella POSIZIONE (1..6, J, S), per numero o "
                        "in ordine di classifica"),
         ChartFrequenciesCommand},
        {QStringLiteral("progression"),
         QStringLiteral("progression TIPOUTILE UTILE TIPOSVILUPPO SVILUPPO FRAZIONAMENTO "
                        "PUNTATA PREMIO"),
         QStringLiteral("sviluppa un piano di puntate (valore|percentuale, spesa|estrazioni)"),
         ProgressionCommand},
        {QStringLiteral("prize"), QStringLiteral("prize GIOCATA NUMERI"),
         QStringLiteral("premio unitario di una giocata al lotto (GIOCATA 1..6)"), PrizeCommand},
        {QStringLiteral("develop-integral"),
         QStringLiteral("develop-integral NUMERI CLASSE [--txt FILE]"),
         QStringLiteral("sviluppa il sistema integrale in FSISOUT (o nel file di testo FILE)"),
         DevelopIntegralCommand},
        {QStringLiteral("count-conditioned"),
         QStringLiteral("count-conditioned NUMERI CLASSE CONDIZIONI"),
         QStringLiteral("conta le combinazioni del sistema che passano i filtri del file "
                        "CONDIZIONI"),
         CountConditionedCommand},
        {QStringLiteral("develop-conditioned"),
         QStringLiteral("develop-conditioned NUMERI CLASSE CONDIZIONI [--txt FILE]"),
         QStringLiteral("sviluppa il sistema condizionato in FSISCOND (o nel file di testo "
                        "FILE)"),
         DevelopConditionedCommand},
        {QStringLiteral("check-wins"), QStringLiteral("check-wins TAB K RUOTA MIN AMBITO"),
         QStringLiteral("verifica le vincite del sistema in TAB (FSISOUT, FSISCOND, FSISREDU) "
                        "di classe K sulla RUOTA (BA..VE, RN; S8 = SuperEnalotto) dal punteggio "
                        "MIN, su tutto lo storico (tutto) o sull'ultima estrazione (ultima)"),
         RunCheckWinsCommand},
        {QStringLiteral("reduced"), QStringLiteral("reduced CODICE NUMERI"),
         QStringLiteral("sviluppa in FSISOUT il sistema ridotto CODICE sui NUMERI (a,b,c...)"),
         ReducedCommand},
        {QStringLiteral("reduce"), QStringLiteral("reduce K G [--ottimizzata [--secondi S]]"),
         QStringLiteral("riduce l'integrale in FSISOUT (classe K) a garanzia G in FSISREDU; con "
                        "--ottimizzata sceglie le righe con la ricerca del costruttore di sistemi "
                        "(al massimo S secondi, 30)"),
         ReduceCommand},
        {QStringLiteral("check-coverage"), QStringLiteral("check-coverage INT RID K G [NUMERI]"),
         QStringLiteral("verifica che RID copra a garanzia G ogni combinazione da K di INT"),
         CheckCoverageCommand},
        {QStringLiteral("build-system"),
         QStringLiteral("build-system NUMERI K P T [--fissi LISTA] [--secondi S] [--righe R] "
                        "[--seme N] [--txt FILE]"),
         QStringLiteral("costruisce un sistema ridotto di combinazioni da K numeri che dà "
                        "almeno T punti quando P numeri estratti sono fra i NUMERI; lo scrive in "
                        "FSISOUT (o nel file di testo FILE); si ferma a S secondi (60) o appena "
                        "ha al massimo R combinazioni"),
         BuildSystemCommand},
    };
    return commands;
}

// Writes the synopsis, the --db option and one aligned line per command, ending with the help
// entry.
void PrintHelp(QTextStream& stream) {
    stream << "Uso: sortavo-cli [--db PERCORSO] COMANDO [ARGOMENTI]\n\n"
           << "  --db PERCORSO   database da usare (predefinito: SERVERPATH di l8ini.txt)\n\n"
           << "Comandi:\n";
    // A usage too long for its column puts its description on the next line.
    const auto line = [&stream](const QString& usage, const QString& help) {
        // Two spaces plus a usage padded to 34 characters put every description at column 36; for
        // example "prize GIOCATA NUMERI" has 20 characters and gets 14 spaces.
        stream << "  " << usage;
        if (usage.size() >= 34)
            stream << '\n' << QString(36, QLatin1Char(' '));
        else
            stream << QString(34 - usage.size(), QLatin1Char(' '));
        stream << help << '\n';
    };
    for (const CliCommand& command : Commands())
        line(command.usage, command.help);
    // help is not a table entry: RunCli answers it itself before the table lookup.
    line(QStringLiteral("help"), QStringLiteral("mostra questo testo"));
}

} // namespace

// Options are read only before the command name; from the name on, every word goes to the command
// untouched, including its own options such as --ricalcola.
int RunCli(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList args = arguments;
    QString database;
    while (!args.isEmpty() && args.constFirst().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        // A --db with no following word fails this test and is reported as an unknown option; a
        // repeated --db keeps the last path.
        if (option == QLatin1String("--db") && !args.isEmpty()) {
            database = args.takeFirst();
            // An empty path would silently mean the database of l8ini.txt.
            if (database.trimmed().isEmpty()) {
                err << "Percorso del database vuoto dopo --db: indicare il database da usare.\n";
                return 2;
            }
        } else if (option == QLatin1String("--help")) {
            PrintHelp(out);
            return 0;
        } else {
            err << "Opzione sconosciuta: " << option << "\n\n";
            PrintHelp(err);
            return 2;
        }
    }
    // With no command the help goes to standard error with status 2; an explicit help goes to
    // standard output with status 0.
    if (args.isEmpty() || args.constFirst() == QLatin1String("help")) {
        PrintHelp(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& command : Commands()) {
        if (command.name == name) {
            // The context is created only for a known command, with an empty program folder and
            // the --db path (empty when none was given).
            CliContext context(QString(), database, out, err);
            const int status = command.run(context, args);
            // A commit the database refuses turns any status, even 0, into 1.
            return context.Close() ? status : 1;
        }
    }
    err << "Comando sconosciuto: " << name << "\n\n";
    PrintHelp(err);
    return 2;
}
