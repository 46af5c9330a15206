#pragma once

#include "report/chart_report.h"
#include "report/report_filter.h"
#include "report/report_layout.h"

#include <QString>
#include <QStringList>

class BandedGrid;

// The question asked once the PDF is written, and its buttons: open, save a copy.
inline const QString PdfReadyText =
    QStringLiteral("Il file PDF è pronto: aprirlo ora o salvarne una copia?");
inline const QStringList PdfReadyButtons = {QStringLiteral("Apri il PDF"),
                                            QStringLiteral("Salva PDF…")};

// The two reports as the windows call them: the PDF file is written, then (open flag) the user
// chooses to open it in the system's viewer or to save a copy where they like ("Salva PDF…"),
// or, without the open flag, it is sent to the default printer (print flag).
// The result is true when the PDF was written; otherwise `errorText` holds the failure.

// The layout of a result grid: its visible columns in display order and its bands.
bool FillReportVett(const BandedGrid& grid, TreportVett& vett);

// The generic grid report over the rows of `sql`, laid out by `layout` (FillReportVett).
bool PrintGrid(bool landscape, const QString& title, const QStringList& headingLines,
               const QString& sql, const ReportFilter& filter, const TreportVett& layout,
               bool openFile, bool printFile, const QString& pdfPath, QString& errorText);

// The page of a chart (WriteChartPdf), then opened in the system's viewer.
bool PrintChart(const ChartPage& page, const QString& pdfPath, QString& errorText);

// The printout of a system: RIGA and N1..Nk of the rows of `sql` under the header lines.
// `rowCount` is the callers' count of rows; the layout does not depend on it.
bool PrintSystem(const QStringList& headerLines, const QString& sql, const ReportFilter& filter,
                 int k, int rowCount, bool pdfMode, bool printDirectly, const QString& pdfPath,
                 QString& errorText);
