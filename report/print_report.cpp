/*
 * Writes a grid, chart or system report as a PDF through the report writers, then hands the file
 * to the user: with the open flag a two-button question offers opening it in the shell's viewer or
 * saving a copy, otherwise the print flag sends it to the shell's printer. Delivery only follows a
 * write the writer reported as successful, so a failed write never reaches the dialogs.
 */
#include "report/print_report.h"

#include "common/grid/banded_grid.h"
#include "common/seams.h"
#include "report/grid_report.h"
#include "report/system_report.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The PDF is written in the temporary folder, which is emptied at every start: the user
// opens it from there, or keeps a copy under a name and in a folder of their choice.
void SavePdfCopy(const QString& pdfPath) {
    const QString target =
        Dialogs::SaveFileName(nullptr, QStringLiteral("Salva PDF"),
                              {QStringLiteral("File PDF (*.pdf)")}, 0, QStringLiteral("pdf"));
    if (target.isEmpty()) return;
    // A target that is the written file itself needs no copy and is reported as saved directly.
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(pdfPath).absoluteFilePath()) {
        // QFile::copy does not overwrite an existing file, so the old one is removed first.
        if (QFile::exists(target)) QFile::remove(target); // the file dialog asked already
        if (!QFile::copy(pdfPath, target)) {
            Dialogs::Information(nullptr, QStringLiteral("Il PDF non è stato salvato in ") +
                                              target + QStringLiteral(": file non scrivibile."));
            return;
        }
    }
    Dialogs::Information(nullptr, QStringLiteral("PDF salvato in: ") + target);
}

void Deliver(const QString& pdfPath, bool openFile, bool printFile) {
    if (openFile) {
        // The answers follow the order of PdfReadyButtons: 0 opens the file, 1 saves a copy; any
        // other answer leaves the file where it is.
        switch (Dialogs::Choose(nullptr, PdfReadyText, PdfReadyButtons)) {
        case 0:
            // The viewer is started in the PDF's own folder.
            Shell::OpenFile(pdfPath, QFileInfo(pdfPath).absolutePath());
            break;
        case 1:
            SavePdfCopy(pdfPath);
            break;
        default:
            break;
        }
    } else if (printFile) {
        Shell::PrintFile(pdfPath);
    }
}

} // namespace

bool FillReportVett(const BandedGrid& grid, TreportVett& vett) {
    // The grid's current snapshot supplies both the visible columns and the band captions.
    const GridSnapshot layout = grid.Layout();
    return FillReportVett(layout.columns, layout.bandCaptions, vett);
}

bool PrintGrid(bool landscape, const QString& title, const QStringList& headingLines,
               const QString& sql, const ReportFilter& filter, const TreportVett& layout,
               bool openFile, bool printFile, const QString& pdfPath, QString& errorText) {
    TQRgen::Request request;
    request.landscape = landscape;
    request.title = title;
    request.headingLines = headingLines;
    request.sql = sql;
    request.filter = filter;
    request.layout = layout;
    if (!TQRgen::WritePdf(request, pdfPath, errorText)) return false;
    Deliver(pdfPath, openFile, printFile);
    return true;
}

bool PrintChart(const ChartPage& page, const QString& pdfPath, QString& errorText) {
    if (!WriteChartPdf(page, pdfPath, errorText)) return false;
    // A chart is always offered to open or save, never sent straight to the printer.
    Deliver(pdfPath, true, false);
    return true;
}

bool PrintSystem(const QStringList& headerLines, const QString& sql, const ReportFilter& filter,
                 int k, int rowCount, bool pdfMode, bool printDirectly, const QString& pdfPath,
                 QString& errorText) {
    Q_UNUSED(rowCount);
    TQRsisout::Request request;
    request.headerLines = headerLines;
    request.sql = sql;
    request.filter = filter;
    request.k = k;
    if (!TQRsisout::WritePdf(request, pdfPath, errorText)) return false;
    Deliver(pdfPath, pdfMode, printDirectly);
    return true;
}
