#pragma once

#include <QDebug>
#include <QString>
#include <QWidget>

// A control of a window by its object name; a missing one is named in the test's output.
template <typename T> T* Child(const QWidget& window, const QString& name) {
    T* child = window.findChild<T*>(name);
    if (!child)
        qWarning() << "no control" << name;
    return child;
}
