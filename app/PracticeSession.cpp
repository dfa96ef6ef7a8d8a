#include "app/PracticeSession.h"

#include "analysis/PairDrill.h"
#include "app/Program.h"
#include "platform/Clock.h"
#include "practice/WordSet.h"

#include <QRandomGenerator>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int TickMs = 50;
constexpr int PaceTickMs = 20;
const QString TooSlowMessage = u"遅過ぎます。始めからやり直してください。"_s;
// The warning after a miss that BackSpace should have answered opens this far below the window's top.
constexpr double PendingMissWarningTop = 1830;

} // namespace

PracticeSession::PracticeSession(Program& program, const Clock& clock, RunView& display, ResultView& results,
                                 SessionWindow& window, QObject* parent)
    : QObject(parent), m_program(program), m_clock(clock), m_display(display), m_window(window),
      m_completion(program, clock, results), m_random(QRandomGenerator::global()->generate64()),
      m_engine(clock, m_random, *this), m_countdownTimer(new QTimer(this)), m_runClock(new QTimer(this)),
      m_paceTimer(new QTimer(this)) {
    m_countdownTimer->setObjectName(u"CountdownTimer"_s);
    m_runClock->setObjectName(u"RunClock"_s);
    for (QTimer* timer : {m_countdownTimer, m_runClock}) {
        timer->setInterval(TickMs);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(m_countdownTimer, &QTimer::timeout, this, [this] { m_engine.CountdownTick(); });
    connect(m_runClock, &QTimer::timeout, this, [this] { m_engine.RunClockTick(); });
    m_paceTimer->setObjectName(u"PaceTimer"_s);
    m_paceTimer->setInterval(PaceTickMs);
    m_paceTimer->setTimerType(Qt::PreciseTimer);
    connect(m_paceTimer, &QTimer::timeout, this, &PracticeSession::PaceTick);
}

void PracticeSession::Ready() {
    if (m_engine.Phase() != RunPhase::Idle)
        return;
    // An own list is read again when its file changed since the last READY.
    if (QString error; !m_program.RefreshOwnList(&error)) {
        m_window.Warn(error, std::nullopt);
        return;
    }
    m_engine.SetWords(&m_program.CurrentWords(), LastEntryRule());
    m_engine.SetOptions(m_program.CurrentRunOptions());
    m_drillRun = m_pairDrill;
    if (m_drillRun && !PrepareDrill())
        return;
    m_engine.SetEntries(m_drillRun ? &m_drillEntries : nullptr);
    // Taken now: the best run may have changed with the last run, or with a switch of set.
    m_ghost = m_ghostOn ? Ghost(m_program.Details()[1]) : Ghost();
    m_engine.Ready();
}

LastEntry PracticeSession::LastEntryRule() const {
    return m_program.CurrentSet() == OwnListSet ? LastEntry::Drawn : LastEntry::NeverDrawn;
}

bool PracticeSession::PrepareDrill() {
    // The same picks as the weak-word window shows, read afresh: the last run moved them.
    std::array<PairPick, SlowPairCount> picks;
    QString error;
    if (!ReadSlowestPairs(m_program.DataDir(), m_program.CurrentSet(), &picks, &error)) {
        m_window.Warn(error, std::nullopt);
        return false;
    }
    const PairDrill drill = FindPairDrill(m_program.CurrentWords(), picks, LastEntryRule());
    if (!drill.Ready()) {
        m_window.Warn(u"連字ドリル：%1"_s.arg(drill.Reason), std::nullopt);
        return false;
    }
    m_drillEntries = drill.Entries;
    m_drillPairs = drill.Pairs;
    return true;
}

void PracticeSession::SetGhost(bool on, bool laps) {
    m_ghostOn = on;
    m_ghostLaps = laps;
}

void PracticeSession::KeyTyped(char16_t code, qint64 eventMs) {
    if (m_engine.Phase() != RunPhase::Running)
        return;
    m_keyEventMs = eventMs;
    m_pendingBeforeKey = m_engine.State().BackSpacePending;
    m_engine.KeyTyped(code);
}

void PracticeSession::Abort() {
    const RunPhase phase = m_engine.Phase();
    if (phase == RunPhase::Countdown || phase == RunPhase::Running)
        m_engine.Abort();
}

void PracticeSession::StopClocks() {
    m_countdownTimer->stop();
    m_runClock->stop();
    m_paceTimer->stop();
    m_window.SetKeyPreview(false);
}

void PracticeSession::Reset() {
    StopClocks();
    m_engine.Reset();
}

void PracticeSession::EndForShutdown() {
    const RunPhase phase = m_engine.Phase();
    // A line that cannot be appended now is named with the shutdown's other failures.
    if (phase == RunPhase::Running)
        LogAbortedRun(false);
    if (phase == RunPhase::Countdown || phase == RunPhase::Running)
        Reset();
}

bool PracticeSession::MayCloseNow() {
    if (m_completing) {
        m_quitRequested = true;
        return false;
    }
    return true;
}

bool PracticeSession::CompactMode() const {
    return m_program.Options().Number(NumberSlot::CompactMode) == 1;
}

void PracticeSession::PhaseChanged(RunPhase phase) {
    switch (phase) {
    case RunPhase::Idle:
        StopClocks();
        break;
    case RunPhase::Countdown:
        m_window.SetKeyPreview(true);
        m_countdownTimer->start();
        break;
    case RunPhase::Running:
        m_countdownTimer->stop();
        m_window.SetKeyPreview(true);
        m_runClock->start();
        m_pacesOn = false;
        if (const auto paces = StartPaceMarker(m_program.CurrentTarget())) {
            m_paces = *paces;
            m_pacesOn = true;
        }
        if (m_pacesOn || m_ghost.Available())
            m_paceTimer->start();
        break;
    case RunPhase::Finishing:
        // The dots stay where they are under the result dialogs; the reset clears them.
        m_runClock->stop();
        m_paceTimer->stop();
        m_window.SetKeyPreview(false);
        break;
    }
    m_display.PhaseChanged(phase);
}

void PracticeSession::RunEnded(RunEnd end) {
    m_display.RunEnded(end);
    switch (end) {
    case RunEnd::Finished:
        m_completing = true;
        if (m_drillRun)
            m_completion.FinishDrill(m_engine.State(), m_drillPairs, m_finishAfterNext);
        else
            m_completion.FinishRun(m_engine.State(), CompactMode(), m_finishAfterNext);
        m_completing = false;
        // A shutdown asked for while the run's dialogs were open waits until every file is written.
        if (m_quitRequested)
            m_window.Close();
        break;
    case RunEnd::AbortedCountdown:
        m_window.ResetPractice();
        break;
    case RunEnd::AbortedRun:
        LogAbortedRun();
        m_window.ResetPractice();
        break;
    case RunEnd::MissLimit: {
        const int limit = m_engine.Options().MissLimit;
        const bool pending = m_pendingBeforeKey;
        LogAbortedRun();
        m_window.ResetPractice();
        m_window.Warn(RunEngine::MissLimitMessage(limit),
                      pending ? std::optional<double>(PendingMissWarningTop) : std::nullopt);
        break;
    }
    case RunEnd::TooSlow:
        LogAbortedRun();
        m_window.ResetPractice();
        m_window.Warn(TooSlowMessage, std::nullopt);
        break;
    case RunEnd::LapTooSlow:
        m_window.ResetPractice();
        m_window.Warn(TooSlowMessage, std::nullopt);
        break;
    }
}

void PracticeSession::PaceTick() {
    // The dots move with the clock between the run clock's 50 ms ticks; keys are stamped from
    // their own events, so this tick never delays one.
    const double elapsedMs = m_clock.Milliseconds() - m_engine.State().TickStamp;
    if (m_pacesOn)
        m_window.MovePaceDots(elapsedMs / 1000.0, m_paces);
    if (m_ghost.Available())
        m_window.MoveGhost(m_ghost.Position(elapsedMs));
}

void PracticeSession::ShowLap(int lap, float seconds) {
    if (m_ghostLaps && m_ghost.Available())
        m_window.ShowGhostLap(lap, Ghost::Difference(seconds, m_ghost.LapSeconds(lap)));
    else
        m_display.ShowLap(lap, seconds);
}

void PracticeSession::LogAbortedRun(bool tell) {
    // A drill run is in none of the logs, finished or not.
    if (m_drillRun)
        return;
    const RunState& state = m_engine.State();
    const float elapsed = static_cast<float>((m_clock.Milliseconds() - state.TickStamp) / 1000.0);
    const QStringList messages = m_program.LogAbortedRun(elapsed, state.CurrentRecord.Laps);
    if (tell)
        m_window.ShowMessages(messages + m_program.UnsavedNote());
}
