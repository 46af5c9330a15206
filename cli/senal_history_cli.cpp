/*
 * HistoryCliProgress turns a replay's Progress callbacks into occasional lines on standard error.
 * It remembers the maximum from SetRange and prints "label position/maximum" only when the
 * position is a multiple of 1000. RunHistorySenal uses one of these objects to run the
 * SuperEnalotto replay through TDMS8, then prints the number of outings recorded and the cut-off
 * date.
 */
#include "cli/senal_history_cli.h"

#include "cli/cli_context.h"
#include "stats/history_store.h"
#include "stats_s8/tdms8.h"
#include "storage/sql_text.h"
#include "storage/tdm1.h"

#include <QTextStream>

HistoryCliProgress::HistoryCliProgress(QTextStream& stream, const QString& label)
    : m_stream(stream)
    , m_label(label) {}

// The minimum is ignored: each line shows the position against the maximum only.
void HistoryCliProgress::SetRange(int, int maximum) {
    m_maximum = maximum;
}

void HistoryCliProgress::SetPosition(int position) {
    // Position 0 also passes this test, so a line is printed at the start; positions 1000, 2000
    // and so on follow.
    if (position % 1000 != 0) return;
    m_stream << m_label << position << '/' << m_maximum << '\n';
    m_stream.flush();
}

int RunHistorySenal(CliContext& context, const QStringList& args) {
    if (!args.isEmpty()) {
        context.err << "Uso: sortavo-cli history-senal\n";
        return 2;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    // The returned date is discarded; the summary reads dm->SenalCutOffDate.
    dm->GetSenalCutOffDate();
    TDMS8 engine(*dm);
    HistoryCliProgress progress(context.err, QStringLiteral("Storico SuperEnalotto: "));
    if (!engine.BuildSenalHistory(true, SenalHistoryWheel, HistoryStartDate, true, progress)) {
        context.err << "Errore in calcolo statistiche storico SuperEnalotto: "
                    << engine.GetErrorText() << '\n';
        return 1;
    }
    context.out << "Storico SuperEnalotto: " << engine.HistoryRows() << " uscite registrate dal "
                << DateToSqlText(HistoryStartDate) << ", riepilogo al "
                << DateToSqlText(dm->SenalCutOffDate) << ".\n";
    return 0;
}
