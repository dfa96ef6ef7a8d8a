/*
 * Routes message boxes and modal dialogs through one place, so that tests can answer them without
 * showing anything. In test mode each call is logged, an optional hook runs as if the box were
 * open, and the queued answer is returned. Outside test mode Show runs a modal QMessageBox and
 * Exec runs the dialog.
 */
#include "ui/MessageBox.h"

#include <optional>

#include <QDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {
bool g_testMode = false;
int g_nextAnswer = QDialog::Accepted;
QStringList g_log;
std::function<void(const QString&)> g_whileOpen;

// The answer is read after the hook runs, so a hook can call SetNextAnswer for this same box; the
// reset to Accepted makes one SetNextAnswer cover only one box.
int Answer(const QString& what) {
    g_log << what;
    if (g_whileOpen)
        g_whileOpen(what);
    const int answer = g_nextAnswer;
    g_nextAnswer = QDialog::Accepted;
    return answer;
}
} // namespace

void MessageBox::Show(QWidget* parent, const QString& text) {
    if (g_testMode) {
        Answer(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, u"ピコラント英単語"_s, text, QMessageBox::Ok, parent);
    box.exec();
}

int MessageBox::Exec(QDialog& dialog, const QString& what) {
    if (g_testMode) {
        // A test that closes the dialog itself while it "is open" gets the dialog's own answer.
        std::optional<int> closed;
        const QMetaObject::Connection watch = QObject::connect(&dialog, &QDialog::finished, &dialog,
                                                               [&closed](int result) { closed = result; });
        const int answer = Answer(what);
        // The lambda holds a reference to the local closed, so it must be disconnected before the
        // function returns.
        QObject::disconnect(watch);
        return closed.value_or(answer);
    }
    return dialog.exec();
}

void MessageBox::SetWhileOpen(std::function<void(const QString& what)> action) {
    g_whileOpen = std::move(action);
}

// Switching either way clears the log and the queued answer, but keeps the hook.
void MessageBox::SetTestMode(bool on) {
    g_testMode = on;
    g_nextAnswer = QDialog::Accepted;
    g_log.clear();
}

void MessageBox::SetNextAnswer(int answer) {
    g_nextAnswer = answer;
}

QStringList MessageBox::TakeLog() {
    QStringList log;
    // The swap leaves the log empty, so each call returns only what was logged since the last one.
    log.swap(g_log);
    return log;
}
