/*
 * Draws a horizontal header with an extra row of band captions above the column captions. SetBands
 * supplies the captions and the band of each logical column. The band row grows with its
 * word-wrapped captions and is added to sizeHint. paintSection draws each column caption below
 * that row, and paintEvent then paints the band captions over the top strip. Presses and releases
 * in the band row are swallowed, and tooltips there come from per-band texts. SetHeaderBrush
 * switches both rows from the style's look to a flat brush fill.
 */
#include "common/grid/banded_header.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>

BandedHeaderView::BandedHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A band caption wraps onto more lines when its columns get narrower: the header grows.
    connect(this, &QHeaderView::sectionResized, this, [this] { emit geometriesChanged(); });
}

void BandedHeaderView::SetBands(const QStringList& captions, const QList<int>& bandOfColumn) {
    m_captions = captions;
    m_bandOfColumn = bandOfColumn;
    // updateGeometry makes the view ask for sizeHint again, whose height depends on the band
    // captions.
    updateGeometry();
    viewport()->update();
}

QString BandedHeaderView::BandToolTipAt(const QPoint& position) const {
    // Band tooltips exist only in the band row; below it the default column tooltips apply.
    if (position.y() >= BandRowHeight()) return QString();
    const int logical = logicalIndexAt(position.x());
    // A column with no band (-1), or a band without tooltip text, gives an empty string.
    return logical < 0 ? QString() : m_toolTips.value(m_bandOfColumn.value(logical, -1));
}

bool BandedHeaderView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = BandToolTipAt(help->pos());
        // Empty text passes the event on to the base class, so the column's own tooltip still
        // shows.
        if (!text.isEmpty()) {
            QToolTip::showText(help->globalPos(), text, viewport());
            return true;
        }
    }
    return QHeaderView::viewportEvent(event);
}

void BandedHeaderView::SetHeaderBrush(const QBrush& brush) {
    m_brush = brush;
    viewport()->update();
}

int BandedHeaderView::BaseHeight() const {
    return fontMetrics().height() + 8;
}

int BandedHeaderView::BandRowHeight() const {
    if (!HasBands()) return 0;
    // As many lines as the band caption that needs most to be read whole in its width.
    int height = fontMetrics().height();
    for (int band = 0; band < m_captions.size(); ++band) {
        const int width = BandTextWidth(band);
        // A band with no visible columns measures 0 - 6 = -6 and is skipped.
        if (width <= 0) continue;
        // The very tall rectangle only bounds the measurement; what counts is the height the
        // wrapped caption needs.
        height = std::max(height, fontMetrics()
                                      .boundingRect(QRect(0, 0, width, 100000),
                                                    Qt::TextWordWrap | Qt::AlignCenter,
                                                    m_captions.at(band).trimmed())
                                      .height());
    }
    return height + 8;
}

int BandedHeaderView::BandTextWidth(int band) const {
    int width = 0;
    for (int logical = 0; logical < count(); ++logical)
        if (!isSectionHidden(logical) && m_bandOfColumn.value(logical, -1) == band)
            width += sectionSize(logical);
    // Six pixels are left for PaintCell's 3-pixel text margins on each side. Example: visible
    // columns of 80 and 60 give 134.
    return width - 6;
}

QSize BandedHeaderView::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // The column row is at least one text line plus 8 pixels, and the band row is stacked on top
    // of it.
    size.setHeight(std::max(size.height(), BaseHeight()) + BandRowHeight());
    return size;
}

QRect BandedHeaderView::BandRect(int band) const {
    QRect rect;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical) || m_bandOfColumn.value(logical, -1) != band) continue;
        const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical),
                            BandRowHeight());
        // Unions every visible section of the band into one rectangle, spanning any other bands'
        // columns between them.
        rect = rect.isNull() ? section : rect.united(section);
    }
    return rect;
}

void BandedHeaderView::PaintCell(QPainter* painter, const QRect& rect, const QString& text,
                                 Qt::Alignment alignment, int logicalIndex) const {
    // With a brush set, band and column cells are filled with it and framed, and the style is not
    // used.
    if (m_brush.style() != Qt::NoBrush) {
        painter->save();
        painter->setBrushOrigin(rect.topLeft());
        painter->fillRect(rect, m_brush);
        painter->setPen(QColor(129, 169, 226).darker(130));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->setPen(palette().color(QPalette::ButtonText));
        const int wrap = logicalIndex < 0 ? int(Qt::TextWordWrap) : 0; // band captions wrap
        painter->drawText(rect.adjusted(3, 0, -3, 0), int(alignment) | wrap, text);
        painter->restore();
        return;
    }
    if (logicalIndex < 0) {
        // A band caption: the style's header look, then the caption wrapped to the band.
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        painter->save();
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->drawText(rect.adjusted(3, 0, -3, 0), int(alignment) | Qt::TextWordWrap, text);
        painter->restore();
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = text;
    option.textAlignment = alignment;
    option.position = QStyleOptionHeader::Middle;
    if (logicalIndex >= 0 && isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        option.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                   ? QStyleOptionHeader::SortDown
                                   : QStyleOptionHeader::SortUp;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // Column captions sit below the band row; each section's band strip is left for paintEvent to
    // draw.
    const QRect captionRect = rect.adjusted(0, BandRowHeight(), 0, 0);
    const QString caption =
        model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    PaintCell(painter, captionRect, caption, Qt::AlignCenter, logicalIndex);
}

void BandedHeaderView::paintEvent(QPaintEvent* event) {
    // The base class paints the column sections first, and the band captions are painted over
    // their top strip afterwards.
    QHeaderView::paintEvent(event);
    if (!HasBands()) return;
    QPainter painter(viewport());
    for (int band = 0; band < m_captions.size(); ++band) {
        // A band whose columns are split by another band's columns gets one caption per run.
        QRect run;
        // The loop runs one step past the last visual index, where logical is -1, to flush the
        // final run.
        for (int visual = 0; visual <= count(); ++visual) {
            const int logical = visual < count() ? logicalIndex(visual) : -1;
            const bool member = logical >= 0 && !isSectionHidden(logical) &&
                                m_bandOfColumn.value(logical, -1) == band;
            if (member) {
                const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical),
                                    BandRowHeight());
                run = run.isNull() ? section : run.united(section);
            } else if (logical >= 0 && isSectionHidden(logical)) {
                continue;
            } else if (!run.isNull()) {
                PaintCell(&painter, run, m_captions.at(band).trimmed(), Qt::AlignCenter, -1);
                run = QRect();
            }
        }
    }
}

void BandedHeaderView::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() < BandRowHeight()) {
        event->accept(); // the band row is not a column: no sorting, no resizing from it
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void BandedHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    // Releases in the band row are swallowed too, matching the swallowed presses.
    if (event->position().y() < BandRowHeight()) {
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}
