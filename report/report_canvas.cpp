/*
 * Paints report pages into a PDF through a QPdfWriter over a QSaveFile, placing everything in
 * millimetres that become device dots only when drawn. Begin must come before any measuring or
 * drawing, since it creates the writer and the painter and fixes the page size; Finish ends the
 * painting and commits the file. PaintBands drives the page flow over rows that ReadReportRows
 * reads from the data module, applying the report's filter as it reads.
 */
#include "report/report_canvas.h"

#include "common/helpers.h"
#include "storage/tdm1.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// At 72 points an inch, 720 dpi gives exactly ten dots a point and about 28.35 dots a millimetre,
// the factor Px multiplies by.
constexpr int Resolution = 720; // dots per inch: ten dots a point

} // namespace

ReportCanvas::ReportCanvas(const QString& path, bool landscape, const QMarginsF& marginsMm)
    : m_file(path)
    , m_landscape(landscape)
    , m_margins(marginsMm) {}

ReportCanvas::~ReportCanvas() {
    if (m_painter.isActive()) m_painter.end();
    // Without a successful commit the save file discards what was written, so a canvas dropped
    // before Finish leaves nothing at the path.
    m_file.cancelWriting();
}

bool ReportCanvas::Begin(QString& errorText) {
    if (!m_file.open(QIODevice::WriteOnly)) {
        errorText = QStringLiteral("Impossibile scrivere il file PDF ") +
                    QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(": ") +
                    FileWriteErrorText(m_file.errorString());
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setResolution(Resolution);
    m_writer->setCreator(QStringLiteral("Sortavo"));
    m_writer->setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        m_margins, QPageLayout::Millimeter));
    m_dotsPerMm = Resolution / 25.4;
    // The printable area is the A4 sheet less the margins: landscape 297 by 210 mm with 10 mm
    // margins all round gives a 277 by 190 mm canvas.
    const QRectF area = m_writer->pageLayout().paintRect(QPageLayout::Millimeter);
    m_width = area.width();
    m_height = area.height();
    if (!m_painter.begin(m_writer.get())) {
        errorText = QStringLiteral("Impossibile scrivere il file PDF ") +
                    QDir::toNativeSeparators(m_file.fileName());
        return false;
    }
    return true;
}

bool ReportCanvas::Finish(QString& errorText) {
    // Ending the painter completes the PDF into the save file; only then is the file committed
    // into place.
    m_painter.end();
    m_writer.reset();
    if (!m_file.commit()) {
        errorText = QStringLiteral("Impossibile scrivere il file PDF ") +
                    QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(": ") +
                    FileWriteErrorText(m_file.errorString());
        return false;
    }
    return true;
}

void ReportCanvas::NewPage() {
    m_writer->newPage();
}

QFont ReportCanvas::Font(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double ReportCanvas::LineHeight(const QFont& font) const {
    return QFontMetricsF(font, m_writer.get()).height() / m_dotsPerMm;
}

double ReportCanvas::TextWidth(const QString& text, const QFont& font) const {
    return QFontMetricsF(font, m_writer.get()).horizontalAdvance(text) / m_dotsPerMm;
}

double ReportCanvas::WrappedHeight(const QString& text, const QFont& font, double width) const {
    const QRectF bounds = QFontMetricsF(font, m_writer.get())
                              .boundingRect(QRectF(0, 0, Px(width), 1e9), Qt::TextWordWrap, text);
    return bounds.height() / m_dotsPerMm;
}

QRectF ReportCanvas::PxRect(const QRectF& mm) const {
    return QRectF(Px(mm.x()), Px(mm.y()), Px(mm.width()), Px(mm.height()));
}

void ReportCanvas::FitText(const QRectF& rect, int alignment, const QString& text, QFont font,
                           double minPoints) {
    if (text.isEmpty()) return;
    const double room = Px(rect.width());
    // Shrinks in half-point steps, never below minPoints: a 9 point font with a minimum of 5 is
    // tried at 8.5, 8 and so on, at most eight times.
    while (font.pointSizeF() > minPoints &&
           QFontMetricsF(font, m_writer.get()).horizontalAdvance(text) > room)
        font.setPointSizeF(std::max(minPoints, font.pointSizeF() - 0.5));
    const QFontMetricsF metrics(font, m_writer.get());
    // At the smallest size a text still too wide is cut at the right with an ellipsis instead of
    // spilling out of its cell.
    const QString shown = metrics.horizontalAdvance(text) > room
                              ? metrics.elidedText(text, Qt::ElideRight, room)
                              : text;
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    m_painter.drawText(PxRect(rect), alignment | Qt::TextSingleLine, shown);
}

QFont ReportCanvas::WrappedFont(const QString& text, QFont font, double width, double height,
                                double minPoints) const {
    const QRectF room(0, 0, Px(width), 1e9);
    for (;;) {
        const QRectF bounds =
            QFontMetricsF(font, m_writer.get()).boundingRect(room, Qt::TextWordWrap, text);
        // A bounding width over the room means a single word too long to wrap; the loop also stops
        // at minPoints even when the text still does not fit.
        if ((bounds.width() <= room.width() && bounds.height() <= Px(height)) ||
            font.pointSizeF() <= minPoints)
            return font;
        font.setPointSizeF(std::max(minPoints, font.pointSizeF() - 0.5));
    }
}

void ReportCanvas::WrappedText(const QRectF& rect, int alignment, const QString& text, QFont font,
                               double minPoints) {
    if (text.isEmpty()) return;
    m_painter.setFont(WrappedFont(text, font, rect.width(), rect.height(), minPoints));
    m_painter.setPen(Qt::black);
    m_painter.save();
    // The clip keeps text that overflows at the smallest size inside its rectangle.
    m_painter.setClipRect(PxRect(rect));
    m_painter.drawText(PxRect(rect), alignment | Qt::TextWordWrap, text);
    m_painter.restore();
}

void ReportCanvas::Picture(const QRectF& rect,
                           const std::function<void(QPainter&, const QRectF&)>& paint) {
    const QRectF target = PxRect(rect);
    m_painter.save();
    m_painter.setClipRect(target);
    // The callback receives the rectangle already converted to device pixels.
    paint(m_painter, target);
    m_painter.restore();
}

void ReportCanvas::Line(double x1, double y1, double x2, double y2, const QColor& color,
                        double widthMm) {
    QPen pen(color);
    pen.setWidthF(Px(widthMm));
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2)));
}

void PaintBands(ReportCanvas& canvas, const QList<QVariantList>& rows, const ReportBands& bands) {
    int page = 1;
    double y = bands.header(page);
    const double bottom = canvas.Height() - bands.footerHeight;
    int rowsOnPage = 0;
    const auto nextPage = [&] {
        bands.footer();
        canvas.NewPage();
        y = bands.header(++page);
        rowsOnPage = 0;
    };
    for (const QVariantList& row : rows) {
        // The rowsOnPage check gives every page at least one row, so a header leaving no room
        // cannot cause endless new pages. With the bottom at 180 mm, rows starting at 30 mm and 5
        // mm each, a row fits while it starts at or above 175 mm: 30 rows a page.
        if (rowsOnPage > 0 && y + bands.rowHeight > bottom) nextPage();
        bands.row(row, y);
        y += bands.rowHeight;
        ++rowsOnPage;
    }
    // The closing band stays on the current page when that page holds no rows, as with an empty
    // row list.
    if (rowsOnPage > 0 && y + bands.closingHeight > bottom) nextPage();
    bands.closing(y);
    // Each page gets one footer: nextPage closes the earlier pages, this call the last.
    bands.footer();
}

bool ReadReportRows(const QString& sql, const ReportFilter& filter, const QStringList& fields,
                    QList<QVariantList>& rows, QString& errorText) {
    rows.clear();
    QSqlQuery query = DM1().NewQuery();
    query.setForwardOnly(true);
    if (!DM1().OpenQuery(query, sql, errorText)) return false;
    const QSqlRecord record = query.record();
    const auto columnOf = [&record](const QString& field) {
        // Field names match ignoring case and surrounding spaces; the first matching column wins.
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i).trimmed().compare(field.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    QList<int> columns;
    for (const QString& field : fields)
        columns << columnOf(field);
    // A filter field absent from the query is an error rather than a filter that silently keeps or
    // drops everything.
    const int filterColumn = filter.IsEmpty() ? -1 : columnOf(filter.field);
    if (!filter.IsEmpty() && filterColumn < 0) {
        errorText = QStringLiteral("Campo del filtro sconosciuto: ") + filter.field.trimmed();
        return false;
    }
    while (query.next()) {
        if (filterColumn >= 0 && !filter.Accepts(query.value(filterColumn))) continue;
        QVariantList row;
        row.reserve(columns.size());
        for (int column : std::as_const(columns))
            row << (column >= 0 ? query.value(column) : QVariant());
        rows << row;
    }
    // An error raised while stepping through the records discards the rows already read, so a
    // failure never returns a partial list.
    if (query.lastError().isValid()) {
        errorText = TDM1::MessageOf(query);
        rows.clear();
        return false;
    }
    query.finish();
    return true;
}
