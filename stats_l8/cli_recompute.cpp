/*
 * Recomputes the Lotto statistics from the command line up to the archive's cut-off date, printing
 * the progress of the run and of each phase to the error stream. It returns 2 for extra arguments,
 * 1 for no database, an empty archive or a failed run, and 0 after printing the date reached.
 */
#include "stats_l8/cli_recompute.h"

#include "common/cli_context.h"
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
    // No database gives 1 without a message from this function.
    if (!dm) return 1;
    const QDate cutOff = dm->GetLottoCutOffDate();
    if (!cutOff.isValid()) {
        context.err << "Archivio del Lotto vuoto: nessuna estrazione da elaborare.\n";
        return 1;
    }
    TDMS engine(*dm);
    PrintedProgress overall(context.err, QStringLiteral("Aggiornamento statistiche Lotto: "));
    PrintedProgress step(context.err, QStringLiteral("  fase: "));
    // The error text is cleared first so the failure text only reflects this run.
    engine.ClearErrorText();
    if (!engine.UpdateLottoStatistics(overall, step, cutOff)) {
        context.err << engine.RecomputeFailureText(cutOff) << '\n';
        return 1;
    }
    context.out << "Statistiche Lotto aggiornate al "
                << cutOff.toString(QStringLiteral("dd/MM/yyyy")) << ".\n";
    return 0;
}
