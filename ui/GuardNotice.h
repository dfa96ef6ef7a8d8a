#pragma once

#include "app/KeyboardGuard.h"
#include "platform/KeyboardState.h"
#include "practice/RunText.h"

#include <QObject>

#include <array>

class QLabel;
class QWidget;

// The main window's guard against Caps Lock and input methods: the notice in the countdown
// area, what READY reads of the keyboard, and the watch over a run's first keys. On unless
// the user turns it off; off, READY and the keys go on as if it were not there.
class GuardNotice final : public QObject {
public:
    GuardNotice(QWidget& client, QObject* parent);

    // The keyboard READY reads: the X server's, given by main; without one, nothing is wrong.
    void UseKeyboardState(KeyboardState& keyboard) { m_keyboard = &keyboard; }
    void SetOn(bool on);
    bool On() const { return m_on; }

    // READY: true when the countdown may start (a notice goes), false when a notice now waits.
    bool AllowCountdown();
    // A key released on READY while a notice waits: Caps Lock and the input-method keys read
    // the keyboard again. True when it is right now, so that the countdown may start.
    bool PutRightBy(int qtKey);
    // GO: the first keys are watched when the guard is on.
    void RunStarted();
    // Whether the keys still go to AfterKey: one test per key once the first keys are past.
    bool Watching() const { return m_watch.Active(); }
    // After a key reached the run.
    void AfterKey(char16_t code, bool missed, const std::array<QChar, RunLength>& text);
    // Back to idle: no notice, no watch.
    void Hide();
    bool Showing() const;
    // Normal mode: beside READY, up to the "Time" label. Compact mode: over the lap displays,
    // which are empty while it shows (a run's notice goes at its first correct key).
    void Place(int sizeStep, bool compact);

private:
    void Show(const QString& text);
    KeyboardReading Read() const;

    KeyboardState* m_keyboard = nullptr;
    QLabel* m_label;
    WrongCaseWatch m_watch;
    bool m_on = false;
};
