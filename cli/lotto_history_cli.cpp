/*
 * Replays the Lotto history for one wheel, or for every wheel in turn with ALL, through TDMS. It
 * checks the argument before opening the database. After each wheel that succeeds it prints its
 * summary, and it goes on past a failing wheel. The status is 1 when any wheel failed.
 */
#include "cli/lotto_history_cli.h"

#include "cli/cli_context.h"
#include "cli/senal_history_cli.h"
#include "common/helpers.h"
#include "stats/history_store.h"
#include "stats_l8/tdms.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QTextStream>

int RunHistoryLotto(CliContext& context, const QStringList& args) {
    // Trimmed and upper-cased, so the case of the wheel code and the spaces around it don't
    // matter.
    const QString wanted = args.size() == 1 ? args.constFirst().trimmed().toUpper() : QString();
    const bool all = wanted == QLatin1String("ALL");
    if (!all && WheelIndex(wanted) < 1) {
        context.err << "Uso: sortavo-cli history-lotto RUOTA|ALL  (RUOTA: "
                    << WheelCodes.join(QLatin1Char(' ')) << ")\n";
        return 2;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    // The returned date is discarded; the summary lines below read dm->LottoCutOffDate.
    dm->GetLottoCutOffDate();
    TDMS engine(*dm);
    const QStringList wheels = all ? WheelCodes : QStringList{wanted};
    int failures = 0;
    for (const QString& wheel : wheels) {
        HistoryCliProgress progress(context.err,
                                    QStringLiteral("Storico ") + wheel + QStringLiteral(": "));
        if (!engine.BuildLottoHistory(true, wheel, HistoryStartDate, true, progress)) {
            context.err << "Errore in calcolo statistiche storico " << wheel << ": "
                        << engine.GetErrorText() << '\n';
            ++failures;
            continue;
        }
        context.out << "Storico Lotto " << wheel << ": " << engine.HistoryRows()
                    << " uscite registrate dal " << DateToSqlText(HistoryStartDate)
                    << ", riepilogo al " << DateToSqlText(dm->LottoCutOffDate) << ".\n";
        // Flushed per wheel so that, with ALL, each summary appears as soon as its wheel is done.
        context.out.flush();
    }
    return failures == 0 ? 0 : 1;
}
