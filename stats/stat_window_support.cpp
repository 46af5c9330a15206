/*
 * Gathers the helpers the statistic windows share. It maps a cell look to a cell style, builds
 * number marks that ask the annotation module, toggles an annotation and reports a failure, prints
 * a grid or a report description to a PDF after a confirmation, and puts a date band on top of a
 * window's body. PrintStatistics turns the grid into a report description and hands it to
 * PrintStatisticsReport, which builds the two heading lines and calls PrintGrid. AddStatsDateBand
 * gives the band a date callback built on StatsDate over the given codes.
 */
#include "stats/stat_window_support.h"

#include "common/base_grid_window.h"
#include "common/grid/banded_grid.h"
#include "common/helpers.h"
#include "common/progress.h"
#include "common/seams.h"
#include "common/skin.h"
#include "common/stats_date_band.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "storage/tdm1.h"
#include "tools/notes_windows.h"
#include "tools/tdm_note.h"

#include <QVBoxLayout>

// Value and White share the white style; Default breaks out of the switch, and so does any value
// not listed, so both get the default style.
CellStyle StyleOfLook(CellLook look) {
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
    // The lookup asks the annotation singleton on each call, so marks built once still see
    // annotations toggled later.
    marks.noted = [](const QString& wheel, int number) {
        return TdmNote::Instance().IsNoted(wheel, number);
    };
    marks.highlighted = std::move(highlighted);
    return marks;
}

bool ToggleAnnotation(QWidget* parent, const QString& wheel, int number) {
    // An empty wheel or a number of 0 or less (an empty cell) answers false without touching the
    // notes or showing a message.
    if (wheel.isEmpty() || number <= 0) return false;
    TdmNote& notes = TdmNote::Instance();
    // On failure the module's error text is taken and shown after "SysErr: ", and the caller gets
    // false, so it does not refresh.
    if (notes.ToggleNote(wheel, number)) return true;
    Dialogs::Information(parent, QStringLiteral("SysErr: ") + notes.TakeNoteError());
    return false;
}

void PrintStatisticsReport(QWidget* parent, const QString& title, const QString& sql,
                           const TreportVett& vett, const QDate& updatedTo) {
    // Any answer but Ok ends here, before the busy cursor appears.
    if (Dialogs::OkCancel(parent, PrintNoticeLandscape) != DialogAnswer::Ok) return;
    BusyCursor busy;
    QString error;
    // An invalid `updatedTo`, as by default, falls back to the Lotto cut-off date held by the data
    // module.
    const QString updated =
        StatsUpdatedLine(updatedTo.isValid() ? updatedTo : DM1().LottoCutOffDate);
    // The PDF goes to a new temporary path from the data module; a false result shows the returned
    // error text.
    if (!PrintGrid(true, QString(), {title, updated}, sql, ReportFilter(), vett, true, false,
                   DM1().NewPdfTempPath(), error))
        Dialogs::Information(parent, QStringLiteral("Errore in creazione del PDF:\r\n") + error);
}

void PrintStatistics(QWidget* parent, const QString& title, const QString& sql,
                     const BandedGrid& grid, bool threeDecimals, const QDate& updatedTo,
                     const QString& hideValue) {
    TreportVett vett;
    // The report description takes the grid's columns first; the real format and the hidden value
    // are then set over it.
    FillReportVett(grid, vett);
    vett.FormatReals = threeDecimals;
    vett.HideValue = hideValue;
    PrintStatisticsReport(parent, title, sql, vett, updatedTo);
}

StatsDateBand* AddStatsDateBand(TfrmVornBase* window, const QStringList& codes,
                                std::function<QDate()> latestDraw, StatsRecompute recompute,
                                std::function<void()> refresh) {
    // The date callback captures `codes` by value, so the band can read the date again after the
    // caller's list is gone.
    auto* band = new StatsDateBand([codes] { return StatsDate(codes); }, std::move(latestDraw),
                                   std::move(recompute), std::move(refresh), window->Body());
    // Index 0 puts the band above everything the body layout already holds.
    window->BodyLayout()->insertWidget(0, band);
    return band;
}
