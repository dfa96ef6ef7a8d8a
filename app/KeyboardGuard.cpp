/*
 * Decides what READY does and watches the start of a run for Caps Lock's pattern. GuardReady and
 * GuardNoticeText judge a single keyboard reading. WrongCaseWatch is a state machine that goes
 * from Watching to NoticeUp to Done, fed one key at a time after Start.
 */
#include "app/KeyboardGuard.h"

using namespace Qt::StringLiterals;

ReadyStep GuardReady(bool guardOn, KeyboardReading keyboard, bool noticeShowing) {
    if (!guardOn || noticeShowing)
        return ReadyStep::Countdown;
    // For example, with the guard on, Caps Lock on and no notice up, this gives Notice; pressing
    // READY again over that notice gives Countdown.
    return keyboard.CapsLock || keyboard.Composing ? ReadyStep::Notice : ReadyStep::Countdown;
}

QString GuardNoticeText(KeyboardReading keyboard) {
    if (keyboard.CapsLock && keyboard.Composing)
        return u"CapsLock と日本語入力がオンです"_s;
    if (keyboard.CapsLock)
        return u"CapsLock がオンです"_s;
    if (keyboard.Composing)
        return u"日本語入力がオンです"_s;
    return QString();
}

namespace {

// The key is what Caps Lock makes of the due character: a letter in the other case; "_" is
// answered by the space bar as ever, and other characters are left alone by Caps Lock.
bool CapsLockKind(char16_t code, QChar due) {
    const QChar typed(code);
    if (due == u'_')
        return code == u' ' || code == u'_';
    if (!due.isLetter())
        return typed == due;
    return typed != due && typed.isLetter() && (typed.toLower() == due || typed.toUpper() == due);
}

} // namespace

void WrongCaseWatch::Start() {
    m_state = State::Watching;
    m_keys = 0;
    m_due = 0;
}

CaseWatchStep WrongCaseWatch::Key(char16_t code, bool missed, const std::array<QChar, RunLength>& text) {
    switch (m_state) {
    case State::Done:
        return CaseWatchStep::Nothing;
    case State::NoticeUp:
        // Misses and BackSpace leave the notice up; the first accepted key takes it down and ends
        // the watch for the run.
        if (missed || code == 8)
            return CaseWatchStep::Nothing;
        m_state = State::Done;
        return CaseWatchStep::NoticeGone;
    case State::Watching:
        break;
    }
    if (code == 8) {
        if (m_due > 0)
            --m_due;
        return CaseWatchStep::Nothing;
    }
    // The watch ends on an accepted key, a place past the text, or a miss Caps Lock would not
    // make; with 'a' due, 'A' counts and 's' ends it.
    if (!missed || m_due >= RunLength || !CapsLockKind(code, text[std::size_t(m_due)])) {
        m_state = State::Done;
        return CaseWatchStep::Nothing;
    }
    ++m_due;
    if (++m_keys < Keys)
        return CaseWatchStep::Nothing;
    m_state = State::NoticeUp;
    return CaseWatchStep::Notice;
}
