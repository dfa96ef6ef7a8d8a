/*
 * Drives one typing run as a state machine. Ready builds the text and starts the countdown, and
 * CountdownTick switches to Running at GO. KeyTyped then advances the position or records misses,
 * every 50 correct characters close a lap, and End reports the outcome. All display goes through
 * RunView. Millisecond stamps from Clock are kept in RunState for the records. The tick and key
 * handlers ignore calls outside their phase.
 */
#include "practice/RunEngine.h"

#include "platform/Clock.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int LapLength = 50;
constexpr float RunTimeLimit = 400.0f;
constexpr float LapTimeLimit = 99.9f;
constexpr char16_t BackSpace = 8;
constexpr char16_t Space = 32;

} // namespace

RunEngine::RunEngine(const Clock& clock, RandomSource& random, RunView& view)
    : m_clock(clock), m_random(random), m_view(view) {}

QString RunEngine::MissLimitMessage(int missLimit) {
    // 99 is the default limit and 0 ends the run on the first miss, so each gets its own wording.
    if (missLimit == 99)
        return u"ミスが多過ぎます。始めからやり直してください。"_s;
    if (missLimit == 0)
        return u"無念！ミスです。全神経を集中してください。"_s;
    return u"ミスの上限回数　"_s + QString::number(missLimit) + u"回を超えました。"_s;
}

void RunEngine::SetPhase(RunPhase phase) {
    m_phase = phase;
    m_view.PhaseChanged(phase);
}

void RunEngine::Reset() {
    m_state.Position = 0;
    m_state.MissCount = 0;
    m_state.BackSpacePending = false;
    m_state.Elapsed = 0;
    m_state.CurrentRecord.Laps.fill(0);
    m_lapsDone.fill(false);
    SetPhase(RunPhase::Idle);
}

void RunEngine::Ready() {
    // A list whose last entry is never drawn needs one more.
    const int fewest = m_lastEntry == LastEntry::NeverDrawn ? 2 : 1;
    if (m_phase != RunPhase::Idle || m_words == nullptr || m_words->size() < fewest)
        return;
    // An empty drill leaves nothing to draw, so the engine stays idle.
    if (m_entries != nullptr && m_entries->isEmpty())
        return;
    m_state.Position = 0;
    SetPhase(RunPhase::Countdown);
    // ReadyStamp is both the origin of the countdown and the clock value mixed into the random
    // draws of this text.
    m_state.ReadyStamp = m_clock.Milliseconds();
    if (m_entries != nullptr)
        BuildRunTextAmong(m_state.Text, *m_words, *m_entries, m_random, m_state.ReadyStamp);
    else
        BuildRunText(m_state.Text, *m_words, m_random, m_state.ReadyStamp, m_lastEntry);
}

void RunEngine::CountdownTick() {
    if (m_phase != RunPhase::Countdown)
        return;
    m_view.CloseInputMethod();
    m_state.TickStamp = m_clock.Milliseconds();
    m_state.WallStart = m_clock.SecondsSinceMidnight();
    // With CountdownBase 4, 0.5 s after READY gives floor(3.5) = 3 and 1.2 s gives 2. From 4.0 s
    // on, the value is 0 or less and GO follows. TickStamp is taken before Go, so the GO tick is
    // the start of the run.
    const double left =
        std::floor(m_options.CountdownBase - (m_state.TickStamp - m_state.ReadyStamp) / 1000.0);
    if (left <= 0)
        Go();
    else if (left <= 3)
        m_view.ShowCountdown(static_cast<int>(left));
}

void RunEngine::Go() {
    SetPhase(RunPhase::Running);
    m_view.ShowText(m_state.Text);
    // Taken after the text is drawn; lap 1 and the elapsed time count from the GO tick.
    m_state.KeyStamps[0] = m_clock.Milliseconds();
    m_view.ShowGo();
}

void RunEngine::RunClockTick() {
    if (m_phase != RunPhase::Running)
        return;
    // Elapsed counts from the GO tick's TickStamp, not from the first key stamp.
    m_state.Elapsed = static_cast<float>((m_clock.Milliseconds() - m_state.TickStamp) / 1000.0);
    m_view.ShowElapsed(m_state.Elapsed);
    if (m_state.Elapsed > RunTimeLimit)
        End(RunEnd::TooSlow);
}

void RunEngine::KeyTyped(char16_t code) {
    if (m_phase != RunPhase::Running)
        return;
    const int position = m_state.Position;
    // In BackSpace mode the position stays on the missed character until BackSpace answers the
    // miss. That answer replaces the miss stamp with the time of the BackSpace.
    if (m_options.BackSpaceMode && m_state.BackSpacePending) {
        if (code == BackSpace) {
            m_state.BackSpacePending = false;
            m_state.MissStamps[position] = m_clock.Milliseconds();
            m_view.ShowMissAnswered(position);
            return;
        }
        // Another key while a miss waits for BackSpace: one more miss, no stamp.
        ++m_state.MissCount;
        m_view.ShowMissCount(m_state.MissCount);
        if (!m_options.MissSoundOff)
            m_view.Beep();
        // The limit is read from the settings file and may be the largest int: never add to it.
        if (m_state.MissCount - 1 == m_options.MissLimit)
            End(RunEnd::MissLimit);
        return;
    }
    // A BackSpace with no miss waiting does nothing; the position never moves back.
    if (code == BackSpace)
        return;
    const QChar expected = m_state.Text.Chars[position];
    // A "_" in the text accepts either Space or "_" itself.
    const bool correct = code == expected.unicode() || (expected == QLatin1Char('_') && code == Space);
    if (correct)
        Correct();
    else
        Miss();
}

void RunEngine::Miss() {
    const int position = m_state.Position;
    // A miss never advances the position; outside BackSpace mode the same character can be tried
    // again at once.
    if (m_options.BackSpaceMode)
        m_state.BackSpacePending = true;
    m_view.ShowMiss(position);
    ++m_state.MissCount;
    m_view.ShowMissCount(m_state.MissCount);
    if (!m_options.MissSoundOff)
        m_view.Beep();
    m_state.MissStamps[position] = m_clock.Milliseconds();
    // The run ends on the miss after the limit: with a limit of 3, the fourth miss makes the count
    // 4, and 4 - 1 == 3.
    if (m_state.MissCount - 1 == m_options.MissLimit)
        End(RunEnd::MissLimit);
}

void RunEngine::Correct() {
    m_view.ShowTyped(m_state.Position);
    const int position = ++m_state.Position;
    // The one clock reading of a correct key, after its display work.
    m_state.KeyStamps[position] = m_clock.Milliseconds();
    // Position 50 closes lap 0 and position 400 closes lap 7, which finishes the run. m_lapsDone
    // keeps each lap from closing twice.
    if (position % LapLength == 0) {
        const int lap = position / LapLength - 1;
        if (!m_lapsDone[lap])
            EndLap(lap);
    }
}

void RunEngine::EndLap(int lap) {
    m_lapsDone[lap] = true;
    if (lap < 7)
        m_view.HideContinuationMark(lap);
    // The lap ends on its last key's stamp, so the laps add up to the key times exactly.
    m_state.LapStamps[lap] = m_state.KeyStamps[m_state.Position];
    // Lap 0 is measured from the GO tick, and each later lap from the end of the one before.
    const double from = lap == 0 ? m_state.TickStamp : m_state.LapStamps[lap - 1];
    const float seconds = static_cast<float>((m_state.LapStamps[lap] - from) / 1000.0);
    // A lap over the limit ends the run before its time is stored or shown.
    if (seconds > LapTimeLimit) {
        End(RunEnd::LapTooSlow);
        return;
    }
    m_state.CurrentRecord.Laps[lap] = seconds;
    m_view.ShowLap(lap, seconds);
    if (lap == 7)
        End(RunEnd::Finished);
}

void RunEngine::Abort() {
    if (m_phase == RunPhase::Countdown)
        End(RunEnd::AbortedCountdown);
    else if (m_phase == RunPhase::Running)
        End(RunEnd::AbortedRun);
}

void RunEngine::End(RunEnd end) {
    // Only a finished run waits in Finishing for completion; every other end goes straight to Idle
    // before the view hears of it.
    SetPhase(end == RunEnd::Finished ? RunPhase::Finishing : RunPhase::Idle);
    m_view.RunEnded(end);
}
