/*
 * Recomputes the Lotto statistics up to the archive's cut-off date through TDMS. Two
 * PrintedProgress objects on standard error show overall and per-phase progress. On failure it
 * prints the engine's explanation and returns 1.
 */
#include "cli/lotto_recompute_cli.h"

#include "cli/cli_context.h"
#include "common/printed_progress.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"

#include <QTextStream>

int RunRecomputeLotto(CliContext& context, const QStringList& args) {
    if (!args.isEmpty()) {
        context.err << "Uso: sortavo-cli recompute-lotto\n";
        return 2;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    const QDate cutOff = dm->GetLottoCutOffDate();
    // An invalid cut-off date is taken as an empty archive and is refused before the engine is
    // built.
    if (!cutOff.isValid()) {
        context.err << "Archivio del Lotto vuoto: nessuna estrazione da elaborare.\n";
        return 1;
    }
    TDMS engine(*dm);
    PrintedProgress overall(context.err, QStringLiteral("Aggiornamento statistiche Lotto: "));
    PrintedProgress step(context.err, QStringLiteral("  fase: "));
    // Cleared first, so RecomputeFailureText can only report what this run left.
    engine.ClearErrorText();
    if (!engine.UpdateLottoStatistics(overall, step, cutOff)) {
        const QString failure = engine.RecomputeFailureText(cutOff);
        context.err << failure << '\n';
        // The engine says the archive is too short; say how short is too short.
        if (failure.contains(QLatin1String("troppo bassa")))
            context.err << "Le statistiche richiedono che ogni numero sia uscito almeno 11 volte "
                           "su ogni ruota: di solito servono almeno 400 estrazioni.\n";
        return 1;
    }
    context.out << "Statistiche Lotto aggiornate al "
                << cutOff.toString(QStringLiteral("dd/MM/yyyy")) << ".\n";
    return 0;
}
