#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

// Presses `button` with the mouse, as a user would, the `atPump`-th time the next long job lets
// the interface run (its fixed points), while the job is part done.
inline void PressDuringNextJob(QAbstractButton* button, int atPump = 1) {
    QTimer::singleShot(0, button, [button, atPump] {
        if (atPump > 1)
            PressDuringNextJob(button, atPump - 1);
        else
            QTest::mouseClick(button, Qt::LeftButton);
    });
}
