/*
 * Maps the program's private message numbers to Qt user event types and posts them as events. The
 * main window is held in a QPointer, so the handle reads null once that object is destroyed.
 */
#include "common/private_messages.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<QObject> mainWindow;

constexpr int KnownMessages[] = {PrivateMessage::MsgCloseMain,   PrivateMessage::MsgOpenLottoChoice,
                                 PrivateMessage::MsgDevelopNow,  PrivateMessage::MsgOpenSenalChoice,
                                 PrivateMessage::MsgOpenSisCond, PrivateMessage::MsgOpenSisRedu};
} // namespace

int PrivateMessage::MessageOf(const QEvent* event) {
    // A linear search over KnownMessages; an event type outside that list gives 0.
    for (int message : KnownMessages)
        if (event->type() == EventType(message)) return message;
    return 0;
}

void PostPrivateMessage(QObject* target, int message) {
    // A null target posts nothing.
    if (target) QCoreApplication::postEvent(target, new QEvent(PrivateMessage::EventType(message)));
}

QObject* MainWindowHandle() {
    return mainWindow;
}

void SetMainWindowHandle(QObject* window) {
    mainWindow = window;
}

bool PostToMainWindow(int message) {
    if (!mainWindow) return false;
    PostPrivateMessage(mainWindow, message);
    return true;
}
