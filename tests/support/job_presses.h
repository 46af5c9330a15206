#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

// Presses `button` with the mouse, as a user would, at the first moment the next long job lets
// the interface run (its first fixed point), while the job is half done.
inline void PressDuringNextJob(QAbstractButton* button) {
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}
