#pragma once

#include <QDebug>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// A control of a window by its object name; a missing one is named in the test's output.
template <typename T> T* Child(const QWidget& window, const QString& name) {
    T* child = window.findChild<T*>(name);
    if (!child)
        qWarning() << "no control" << name;
    return child;
}

// The base of every window test: the program's font substitutions, message boxes answered by
// the test instead of a user, and a data folder of its own for each test function.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    WindowTest();

    // An empty temporary folder, made afresh for each test function and data row.
    QString DataDir();
    QString DataFile(const QString& name);

    // Shows the window and waits until it is exposed and active, as a user meets it: only then
    // do focus-driven steps run (a list given the focus makes its first row current, a default
    // button takes Enter).
    [[nodiscard]] static bool ShowActive(QWidget& window);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dirFor;
};
