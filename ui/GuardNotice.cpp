/*
 * Shows a dark red warning label on the client widget about the keyboard state before and during a
 * run. AllowCountdown asks GuardReady whether the countdown may start and otherwise shows the
 * notice; PutRightBy rereads the keyboard after a lock or input-mode key while the notice is up.
 * RunStarted starts the case watch, and AfterKey passes it each key, which may show or hide the
 * notice. Place lays the label over the lap displays in compact mode, or between Ready and the
 * time label otherwise.
 */
#include "ui/GuardNotice.h"

#include "ui/Layout.h"
#include "ui/Widgets.h"

#include <QLabel>

using namespace Qt::StringLiterals;

GuardNotice::GuardNotice(QWidget& client, QObject* parent)
    : QObject(parent), m_label(NewLabel(QString(), u"lblGuardNotice"_s, &client)) {
    setObjectName(u"GuardNotice"_s);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The dark red of the warning dialog; in compact mode it covers the lap displays whole.
    SetTextColour(*m_label, QColor(192, 0, 0));
    m_label->setAutoFillBackground(true);
    m_label->hide();
}

// Turning the guard off hides the notice and stops the watch; turning it on shows nothing until
// the next check.
void GuardNotice::SetOn(bool on) {
    m_on = on;
    if (!on)
        Hide();
}

KeyboardReading GuardNotice::Read() const {
    // With no keyboard set, the reading is the default KeyboardReading.
    if (!m_keyboard)
        return KeyboardReading{};
    return KeyboardReading{m_keyboard->CapsLockOn(), m_keyboard->Composing()};
}

bool GuardNotice::AllowCountdown() {
    // The keyboard is read only when the answer depends on it.
    const bool showing = Showing();
    const KeyboardReading keyboard = m_on && !showing ? Read() : KeyboardReading{};
    // Once the countdown is allowed, the notice goes and the watch stops; otherwise the text comes
    // from the same reading.
    if (GuardReady(m_on, keyboard, showing) == ReadyStep::Countdown) {
        Hide();
        return true;
    }
    Show(GuardNoticeText(keyboard));
    return false;
}

// Returns false unless the guard is on, the notice is up and the key is a lock or input-mode key.
// It returns true, leaving the label as it is, when the new reading gives no text; otherwise it
// shows the new text.
bool GuardNotice::PutRightBy(int qtKey) {
    if (!m_on || !Showing())
        return false;
    switch (qtKey) {
    case Qt::Key_CapsLock:
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Zenkaku:
    case Qt::Key_Hankaku:
    case Qt::Key_Eisu_toggle:
    case Qt::Key_Hiragana_Katakana:
    case Qt::Key_Muhenkan:
        break;
    default:
        return false;
    }
    const KeyboardReading keyboard = Read();
    const QString text = GuardNoticeText(keyboard);
    if (text.isEmpty())
        return true;
    Show(text);
    return false;
}

void GuardNotice::RunStarted() {
    if (m_on)
        m_watch.Start();
}

// NoticeGone only hides the label, keeping its text and the running watch, while Hide also stops
// the watch.
void GuardNotice::AfterKey(char16_t code, bool missed, const std::array<QChar, RunLength>& text) {
    switch (m_watch.Key(code, missed, text)) {
    case CaseWatchStep::Notice:
        Show(GuardNoticeText(KeyboardReading{true, false}));
        break;
    case CaseWatchStep::NoticeGone:
        m_label->hide();
        break;
    case CaseWatchStep::Nothing:
        break;
    }
}

void GuardNotice::Hide() {
    m_watch.Stop();
    m_label->hide();
    m_label->clear();
}

bool GuardNotice::Showing() const {
    return !m_label->isHidden();
}

void GuardNotice::Show(const QString& text) {
    m_label->setText(text);
    m_label->show();
    m_label->raise();
}

// In compact mode the label spans lap displays 0 to 7 on their row. Otherwise it sits on the
// countdown's row, from 105 × Scale right of Ready to the same gap before the time label, in
// Level's font size.
void GuardNotice::Place(int sizeStep, bool compact) {
    ::Place place;
    if (compact) {
        const CompactLayout::Step& layout = CompactLayout::ForStep(sizeStep);
        const ::Place first = layout.LapPlace(0);
        const ::Place last = layout.LapPlace(7);
        place = ::Place{first.Left, first.Top, last.Left + last.Width - first.Left, first.Height,
                        first.FontPoints};
    } else {
        namespace L = MainLayout;
        const L::Step& layout = L::ForStep(sizeStep);
        const ::Place& ready = layout.Places[L::Ready];
        const ::Place& countdown = layout.Places[L::Countdown];
        const double gap = 105 * layout.Scale;
        const double left = ready.Left + ready.Width + gap;
        place = ::Place{left, countdown.Top, layout.Places[L::TimeLabel].Left - gap - left, countdown.Height,
                        layout.Places[L::Level].FontPoints};
    }
    ApplyPlace(*m_label, place);
}
