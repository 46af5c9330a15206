/*
 * Recomputes the SuperEnalotto statistics up to the archive's cut-off date through TDMS8, with
 * overall and per-phase progress on standard error. Every failure is explained by the engine's
 * RecomputeFailureText.
 */
#include "cli/senal_recompute_cli.h"

#include "cli/cli_context.h"
#include "common/printed_progress.h"
#include "stats_s8/tdms8.h"
#include "storage/tdm1.h"

#include <QTextStream>

int RunRecomputeSenal(CliContext& context, const QStringList& args) {
    if (!args.isEmpty()) {
        context.err << "Uso: sortavo-cli recompute-senal\n";
        return 2;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    const QDate cutOff = dm->GetSenalCutOffDate();
    TDMS8 engine(*dm);
    // Unlike the Lotto command, an invalid cut-off date is explained by the engine's text rather
    // than by a fixed message.
    if (!cutOff.isValid()) {
        context.err << engine.RecomputeFailureText(cutOff) << '\n';
        return 1;
    }
    PrintedProgress total(context.err, QStringLiteral("Aggiornamento statistiche SuperEnalotto: "));
    PrintedProgress partial(context.err, QStringLiteral("  fase: "));
    engine.ClearErrorText();
    if (!engine.UpdateSenalStatistics(total, partial, cutOff)) {
        context.err << engine.RecomputeFailureText(cutOff) << '\n';
        return 1;
    }
    context.out << "Statistiche SuperEnalotto aggiornate al "
                << cutOff.toString(QStringLiteral("dd/MM/yyyy")) << ".\n";
    return 0;
}
