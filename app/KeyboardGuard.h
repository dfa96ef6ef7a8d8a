#pragma once

#include "practice/RunText.h"

#include <QString>

#include <array>

// A run typed with Caps Lock on, or into an input method, is a run of misses. With the guard
// on, READY first looks at the keyboard and says what is wrong in the countdown area.

// What the keyboard was set to when it was read.
struct KeyboardReading {
    bool CapsLock = false;
    bool Composing = false;
};

enum class ReadyStep {
    Countdown, // start the countdown (and take down a notice)
    Notice,    // show the notice and wait for READY again
};

// READY with the guard on or off, the keyboard as read now, and whether a notice of an earlier
// READY is still up: READY pressed again over a notice goes on anyway.
ReadyStep GuardReady(bool guardOn, KeyboardReading keyboard, bool noticeShowing);

// "CapsLock がオンです", "日本語入力がオンです", both in one line, or empty.
QString GuardNoticeText(KeyboardReading keyboard);

enum class CaseWatchStep {
    Nothing,
    Notice,     // the first keys were all the right letters in the wrong case
    NoticeGone, // a correct key after the notice: the keyboard is right again
};

// Watches the first keys of a run for the pattern Caps Lock leaves: every key a miss, and each
// one the character the typist was due to type, letters in the other case. The typist's own
// place moves on with every key (a miss leaves the run's place where it was) and back with
// BackSpace, which is not counted. After the first keys the watch costs one test per key.
class WrongCaseWatch {
public:
    static constexpr int Keys = 10;

    // At GO: the run's place is 0.
    void Start();
    void Stop() { m_state = State::Done; }
    bool Active() const { return m_state != State::Done; }

    // After each key that reached the run: its code (8 BackSpace, 32 space) and whether the
    // run counted it a miss.
    CaseWatchStep Key(char16_t code, bool missed, const std::array<QChar, RunLength>& text);

private:
    enum class State { Watching, NoticeUp, Done };
    State m_state = State::Done;
    int m_keys = 0;
    int m_due = 0;
};
