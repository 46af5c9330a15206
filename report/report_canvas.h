#pragma once

#include "report/report_filter.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// Report pages painted into a PDF file: A4, portrait or landscape, with margins; every measure
// is in millimetres from the top left corner of the printable area. The file appears at its
// path only once it is complete.
class ReportCanvas final {
public:
    ReportCanvas(const QString& path, bool landscape, const QMarginsF& marginsMm);
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    // False with an Italian message when the file cannot be written.
    bool Begin(QString& errorText);
    bool Finish(QString& errorText);
    void NewPage();

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double LineHeight(const QFont& font) const;
    double TextWidth(const QString& text, const QFont& font) const;
    // Height of a text wrapped at word boundaries into `width`.
    double WrappedHeight(const QString& text, const QFont& font, double width) const;

    // One line of text in the rectangle; the font shrinks (down to `minPoints`) until the text
    // fits, and a text that still does not fit is cut with an ellipsis.
    void FitText(const QRectF& rect, int alignment, const QString& text, QFont font,
                 double minPoints = 5);
    // Text wrapped at word boundaries; the font shrinks until no word is wider than the
    // rectangle and the lines fit its height.
    void WrappedText(const QRectF& rect, int alignment, const QString& text, QFont font,
                     double minPoints = 5);
    // The font size at which WrappedText would print `text` in a rectangle of that size.
    QFont WrappedFont(const QString& text, QFont font, double width, double height,
                      double minPoints = 5) const;
    void Line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black,
              double widthMm = 0.2);
    // A picture painted by `paint` into the rectangle, given in device pixels; the painter is
    // restored afterwards and clipped to the rectangle meanwhile.
    void Picture(const QRectF& rect, const std::function<void(QPainter&, const QRectF&)>& paint);

    static QFont Font(const QString& family, double points, bool bold = false);

private:
    double Px(double mm) const { return mm * m_dotsPerMm; }
    QRectF PxRect(const QRectF& mm) const;

    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    bool m_landscape;
    QMarginsF m_margins;
    double m_dotsPerMm = 0;
    double m_width = 0;
    double m_height = 0;
};

// The page flow both reports share: a header on every page, rows while they fit above the
// footer (a page always takes one row, however tall its header), the footer at the end of each
// page, and the closing band under the last row, on a new page when it does not fit.
struct ReportBands {
    std::function<double(int page)> header; // paints the header, returns where the rows start
    std::function<void(const QVariantList& row, double y)> row;
    std::function<void(double y)> closing;
    std::function<void()> footer;
    double rowHeight = 0;
    double closingHeight = 0;
    double footerHeight = 0;
};
void PaintBands(ReportCanvas& canvas, const QList<QVariantList>& rows, const ReportBands& bands);

// The rows a report prints: for every record of the query, the values of `fields` in their
// order (null for a field the query does not have). With a filter only the records it accepts;
// a filter on a field the query does not have fails. False with the message on failure.
bool ReadReportRows(const QString& sql, const ReportFilter& filter, const QStringList& fields,
                    QList<QVariantList>& rows, QString& errorText);
