#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>

// A child widget of a window by its object name. A missing one (or one of another type) ends
// the test run with the names, rather than a crash on a null pointer further on.
template <typename T> T* Child(const QObject& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    if (!child)
        qFatal("%s has no child %s of type %s", parent.metaObject()->className(), qPrintable(name),
               T::staticMetaObject.className());
    return child;
}

template <typename T> T* Child(const QObject& parent, const char* name) {
    return Child<T>(parent, QString::fromLatin1(name));
}

inline QPushButton* Button(const QObject& parent, const QString& name) {
    return Child<QPushButton>(parent, name);
}

inline QPushButton* Button(const QObject& parent, const char* name) {
    return Child<QPushButton>(parent, name);
}
