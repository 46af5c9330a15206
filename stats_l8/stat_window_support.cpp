/*
 * Shared plumbing for the statistic windows: mapping cell looks to grid styles, building number
 * marks that consult the note store, toggling a note, printing grids and the pyramid as landscape
 * PDF reports, and inserting a date band at the top of a window body. Print is the one route to
 * the report writer; PrintStatistics and PrintPyramid only prepare the TreportVett column
 * description before calling it. The Lotto date band hands AddStatsDateBand a recompute lambda
 * around the TDMS engine.
 */
#include "stats_l8/stat_window_support.h"

#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/progress.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/stats_date_band.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "stats_l8/tdms.h"
#include "storage/tdm1.h"
#include "tools/notes_windows.h"
#include "tools/tdm_note.h"

#include <QVBoxLayout>

CellStyle StyleOfLook(CellLook look) {
    // Value and White share the white style; Default falls through to cxStyleDefault after the
    // switch.
    switch (look) {
    case CellLook::Number:
        return cxStyleNumero();
    case CellLook::Value:
    case CellLook::White:
        return cxStyleWhite();
    case CellLook::Silver:
        return cxStyleSilver();
    case CellLook::Highlight:
        return cxStyleHighlight();
    case CellLook::Annotated:
        return cxStyleNota();
    case CellLook::Default:
        break;
    }
    return cxStyleDefault();
}

NumberMarks MarksOf(std::function<bool(int)> highlighted) {
    NumberMarks marks;
    // The note store is asked at each call, so the marks follow later toggles without being
    // rebuilt.
    marks.noted = [](const QString& wheel, int number) {
        return TdmNote::Instance().IsNoted(wheel, number);
    };
    marks.highlighted = std::move(highlighted);
    return marks;
}

bool ToggleAnnotation(QWidget* parent, const QString& wheel, int number) {
    // An empty wheel or a non-positive number annotates nothing and shows no dialog.
    if (wheel.isEmpty() || number <= 0) return false;
    TdmNote& notes = TdmNote::Instance();
    if (notes.ToggleNote(wheel, number)) return true;
    // On failure the store's error is taken and shown after the SysErr: prefix.
    Dialogs::Information(parent, QStringLiteral("SysErr:") + notes.TakeNoteError());
    return false;
}

bool ShowLottoNotesList(QWidget* parent) {
    return ShowNotesList(parent, NotesMode::Lotto).changed;
}

namespace {

void Print(QWidget* parent, const QString& title, const QString& sql, const TreportVett& vett,
           const QDate& updatedTo = QDate()) {
    // Cancelling the landscape notice prints nothing; the busy cursor then covers the whole PDF
    // creation.
    if (Dialogs::OkCancel(parent, PrintNoticeLandscape) != DialogAnswer::Ok) return;
    BusyCursor busy;
    QString error;
    // The default invalid date gives the standard heading line; a valid updatedTo is written into
    // the heading instead.
    const QString updated = updatedTo.isValid() ? StatsUpdatedLine(updatedTo) : StatsUpdatedLine();
    if (!PrintGrid(true, QString(), {title, updated}, sql, ReportFilter(), vett, true, false,
                   DM1().NewPdfTempPath(), error))
        Dialogs::Information(parent, QStringLiteral("Errore in creazione del PDF:\r\n") + error);
}

} // namespace

void PrintStatistics(QWidget* parent, const QString& title, const QString& sql,
                     const BandedGrid& grid, bool threeDecimals, const QDate& updatedTo,
                     const QString& hideValue) {
    TreportVett vett;
    FillReportVett(grid, vett);
    // The decimals flag and the hidden value are set on the description after it is filled from
    // the grid's columns.
    vett.FormatReals = threeDecimals;
    vett.HideValue = hideValue;
    Print(parent, title, sql, vett, updatedTo);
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
            // Same padding as the Lotto copy: 7 and 45 on a wheel print as "07 45", zeros are left
            // out.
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
    sql += QStringLiteral(" from FL8PIRAESTRA order by RIT desc ");
    TreportVett vett;
    FillReportVett(columns, {QString()}, vett);
    // No date is passed, so the report carries the standard heading line.
    Print(parent, title, sql, vett);
}

StatsDateBand* AddStatsDateBand(TfrmVornBase* window, const QStringList& codes,
                                std::function<QDate()> latestDraw, StatsRecompute recompute,
                                std::function<void()> refresh) {
    // Codes are captured by copy, so the band reads the statistics date on each call even after
    // the caller's list is gone.
    auto* band = new StatsDateBand([codes] { return StatsDate(codes); }, std::move(latestDraw),
                                   std::move(recompute), std::move(refresh), window->Body());
    // Index 0 puts the band above everything else in the window body.
    window->BodyLayout()->insertWidget(0, band);
    return band;
}

StatsDateBand* AddLottoStatsDateBand(TfrmVornBase* window, std::function<void()> refresh) {
    return AddStatsDateBand(
        window, LottoStatCodes, [] { return DM1().LottoCutOffDate; },
        [](Progress& total, const QDate& cutOff, QString& failure) {
            TDMS& engine = TDMS::Instance();
            NullProgress step;
            // Step progress is discarded; the failure text is read and the engine's error cleared
            // whatever the outcome.
            const bool ok = engine.UpdateLottoStatistics(total, step, cutOff);
            failure = engine.RecomputeFailureText(cutOff);
            engine.ClearErrorText();
            return ok;
        },
        std::move(refresh));
}
