/*
 * Command-line progress: keeps the maximum, and prints "label position/maximum" with a flush at
 * every multiple of 1000, including 0.
 */
#include "stats_s8/history_cli.h"

#include <QTextStream>

HistoryCliProgress::HistoryCliProgress(QTextStream& stream, const QString& label)
    : m_stream(stream)
    , m_label(label) {}

void HistoryCliProgress::SetRange(int, int maximum) {
    m_maximum = maximum;
}

void HistoryCliProgress::SetPosition(int position) {
    if (position % 1000 != 0) return;
    m_stream << m_label << position << '/' << m_maximum << '\n';
    m_stream.flush();
}
