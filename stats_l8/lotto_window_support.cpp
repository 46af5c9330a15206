/*
 * Lotto-only helpers for the statistic windows: opening the notes list in Lotto mode, printing the
 * pyramid table as a compact report, and adding the statistics date band whose recompute calls the
 * TDMS engine's Lotto update. The pyramid report builds its SQL and its column list in the same
 * loop, so each wheel's column field matches that wheel's SQL alias.
 */
#include "stats_l8/lotto_window_support.h"

#include "common/grid/grid_layout.h"
#include "common/progress.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "stats_l8/l8_view_rules.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tools/notes_windows.h"

bool ShowLottoNotesList(QWidget* parent) {
    return ShowNotesList(parent, NotesMode::Lotto).changed;
}

void PrintPyramid(QWidget* parent, const QString& title) {
    // Fifty-six columns do not fit a page: each wheel's five numbers become one text column.
    QString sql = QStringLiteral(" select RIT");
    QList<GridColumn> columns;
    GridColumn rit;
    rit.field = QStringLiteral("RIT");
    rit.caption = QStringLiteral("Rit.");
    rit.width = 40;
    rit.kind = ColumnKind::Integer;
    columns << rit;
    for (int w = 0; w < WheelCount; ++w) {
        const QChar letter = WheelLetters.at(w);
        QStringList parts;
        for (int p = 1; p <= 5; ++p) {
            const QString field = letter + QString::number(p);
            // A positive number becomes a space and two digits, 7 giving " 07"; zero adds nothing,
            // and trim drops the leading space, so 7 and 45 print as "07 45".
            parts << QStringLiteral("iif(%1 > 0, ' ' || lpad(cast(%1 as varchar(2)), 2, '0'), '')")
                         .arg(field);
        }
        sql += QStringLiteral(", trim(") + parts.join(QStringLiteral(" || ")) +
               QStringLiteral(") as ") + letter;
        GridColumn column;
        column.field = letter;
        column.caption = WheelNames.at(w);
        column.width = 100;
        column.kind = ColumnKind::Text;
        columns << column;
    }
    // Rows come out from the longest delay down.
    sql += QStringLiteral(" from FL8PIRAESTRA order by RIT desc ");
    TreportVett vett;
    FillReportVett(columns, {QString()}, vett);
    PrintStatisticsReport(parent, title, sql, vett);
}

StatsDateBand* AddLottoStatsDateBand(TfrmVornBase* window, std::function<void()> refresh) {
    return AddStatsDateBand(
        window, LottoStatCodes, [] { return DM1().LottoCutOffDate; },
        [](Progress& total, const QDate& cutOff, QString& failure) {
            TDMS& engine = TDMS::Instance();
            // Per-step progress is discarded, so only the total bar moves; the failure text is
            // filled even on success.
            NullProgress step;
            const bool ok = engine.UpdateLottoStatistics(total, step, cutOff);
            failure = engine.RecomputeFailureText(cutOff);
            engine.ClearErrorText();
            return ok;
        },
        std::move(refresh));
}
