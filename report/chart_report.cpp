/*
 * Lays out a one-page chart PDF on a ReportCanvas from top to bottom: the current date, the
 * centred title, the wrapped heading lines and a silver rule. The note lines and the footer are
 * measured before the chart is drawn, so the chart takes exactly the room between the rule and
 * them. Then the notes are written under the chart, and a rule and the product line close the
 * foot.
 */
#include "report/chart_report.h"

#include "report/report_canvas.h"
#include "report/report_layout.h"
#include "report/report_texts.h"

#include <QDate>

namespace {

const QMarginsF PageMargins(8, 8, 8, 8); // left, top, right, bottom, in millimetres
const QString Verdana = QStringLiteral("Verdana");
const QString Arial = QStringLiteral("Arial");
const QColor Silver(192, 192, 192);

} // namespace

bool WriteChartPdf(const ChartPage& page, const QString& pdfPath, QString& errorText) {
    ReportCanvas canvas(pdfPath, true, PageMargins);
    if (!canvas.Begin(errorText)) return false;
    const double width = canvas.Width();
    const QFont small = ReportCanvas::Font(Verdana, 8);
    const QFont title = ReportCanvas::Font(Arial, 13, true);
    const QFont text = ReportCanvas::Font(Arial, 10);

    double y = 0;
    const double smallHeight = canvas.LineHeight(small);
    canvas.FitText(QRectF(0, y, width, smallHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   ReportDateText(QDate::currentDate()), small);
    y += smallHeight + 1;
    const double titleHeight = canvas.LineHeight(title);
    canvas.FitText(QRectF(0, y, width, titleHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                   page.title, title);
    y += titleHeight + 0.5;
    for (const QString& line : page.headingLines) {
        const double height = canvas.WrappedHeight(line, text, width);
        canvas.WrappedText(QRectF(0, y, width, height), Qt::AlignHCenter | Qt::AlignTop, line,
                           text);
        y += height;
    }
    y += 1;
    canvas.Line(0, y, width, y, Silver, 0.4);
    y += 2;

    double notesHeight = 0;
    for (const QString& line : page.noteLines)
        notesHeight += canvas.WrappedHeight(line, text, width);
    const double footerHeight = smallHeight + 2;
    // The chart ends above the footer, all the wrapped note lines and a 3-unit gap. With a page
    // height of 194, footer height 5 and notes 10, the chart ends at 176.
    const double chartBottom = canvas.Height() - footerHeight - notesHeight - 3;
    // When no painter is given, or the title and headings leave no room above the notes, no chart
    // is drawn and the rest of the page still follows.
    if (page.paint && chartBottom > y)
        canvas.Picture(QRectF(0, y, width, chartBottom - y), page.paint);

    // The notes start 2 units below the chart's bottom edge whether or not a chart was painted.
    y = chartBottom + 2;
    for (const QString& line : page.noteLines) {
        const double height = canvas.WrappedHeight(line, text, width);
        canvas.WrappedText(QRectF(0, y, width, height), Qt::AlignLeft | Qt::AlignTop, line, text);
        y += height;
    }
    const double footer = canvas.Height() - footerHeight;
    canvas.Line(0, footer + 0.5, width, footer + 0.5, Silver, 0.3);
    canvas.FitText(QRectF(0, footer + 1, width, footerHeight - 1),
                   Qt::AlignHCenter | Qt::AlignVCenter, ProductLine, small);
    return canvas.Finish(errorText);
}
