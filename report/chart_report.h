#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

// A chart printed on one landscape A4 page: the title, the heading lines, the chart, the note
// lines under it and the product line at the foot. The chart itself is painted by the caller
// (the chart windows), so this layer knows nothing of how it is drawn.
struct ChartPage {
    QString title;
    QStringList headingLines;
    QStringList noteLines;
    // Paints the chart into `target` (device pixels of the page).
    std::function<void(QPainter& painter, const QRectF& target)> paint;
};

// Writes the page at `pdfPath`. False with the failure's message in `errorText`; no file is
// left then.
bool WriteChartPdf(const ChartPage& page, const QString& pdfPath, QString& errorText);
