/*
 * Feeds a progress bar and watches a stop button for long jobs. Either widget may be null;
 * positions go straight to the bar, and a click on the button sets m_stop.
 */
#include "common/bar_progress.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QProgressBar>

BarProgress::BarProgress(QProgressBar* bar, QAbstractButton* stop)
    : m_bar(bar)
    , m_button(stop) {
    if (stop)
        m_connection =
            QObject::connect(stop, &QAbstractButton::clicked, stop, [this] { m_stop = true; });
}

BarProgress::~BarProgress() {
    // The connection's context is the button, which can outlive this object, so the lambda must be
    // cut off here.
    QObject::disconnect(m_connection);
}

void BarProgress::SetRange(int minimum, int maximum) {
    if (m_bar) m_bar->setRange(minimum, maximum);
}

void BarProgress::SetPosition(int position) {
    if (m_bar) m_bar->setValue(position);
}

void BarProgress::ProcessEvents() {
    QCoreApplication::processEvents();
}
