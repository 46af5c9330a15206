/*
 * Prints one progress line, label then position/maximum, each time the position or the maximum
 * differs from the last printed line.
 */
#include "common/printed_progress.h"

#include <QTextStream>

PrintedProgress::PrintedProgress(QTextStream& stream, const QString& label)
    : m_stream(stream)
    , m_label(label) {}

void PrintedProgress::SetRange(int, int maximum) {
    m_maximum = maximum;
}

void PrintedProgress::SetPosition(int position) {
    // A repeated position is skipped unless SetRange changed the maximum since the last line, so a
    // new range reprints even an unchanged position.
    if (position == m_position && m_maximum == m_shownMaximum) return;
    m_position = position;
    m_shownMaximum = m_maximum;
    m_stream << m_label << position << '/' << m_maximum << '\n';
    m_stream.flush();
}
