#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every message box and every modal warning goes through here, so that a window test
// can answer them instead of blocking on them.
class MessageBox {
public:
    // Title "ピコラント英単語", the text, an OK button; modal.
    static void Show(QWidget* parent, const QString& text);
    // Runs a modal dialog; what names it in the test log (for a warning, its message).
    static int Exec(QDialog& dialog, const QString& what);

    // Tests: boxes and dialogs are logged, not shown, and answered with the next answer
    // (QDialog::Accepted unless set).
    static void SetTestMode(bool on);
    static void SetNextAnswer(int answer);
    static QStringList TakeLog();
    // Runs while a box or dialog would be open, e.g. to end the program meanwhile.
    static void SetWhileOpen(std::function<void(const QString& what)> action);
};
