#pragma once

#include "analysis/Ghost.h"
#include "app/RunCompletion.h"
#include "practice/RunEngine.h"
#include "practice/RunText.h"
#include "practice/Targets.h"

#include <QObject>
#include <QStringList>

#include <optional>

class Clock;
class Program;
class QTimer;

// What the window does for the session beyond showing the run.
class SessionWindow {
public:
    virtual ~SessionWindow() = default;
    // Window-wide key preview: on during a countdown and a run.
    virtual void SetKeyPreview(bool on) = 0;
    virtual void ResetPractice() = 0;
    // The warning dialog; topOffsetTwips moves it down from the window's top.
    virtual void Warn(const QString& message, std::optional<double> topOffsetTwips) = 0;
    virtual void ShowMessages(const QStringList& messages) = 0;
    virtual void Close() = 0;
    // The pace dots for `elapsed` seconds since GO.
    virtual void MovePaceDots(double elapsed, const MarkerPaces& paces) = 0;
    // The ghost's marker on the cell the best run had reached; a position outside the text
    // (before GO's reset, or past the last key) hides it.
    virtual void MoveGhost(int position) = 0;
    // A lap against the ghost's, shown in place of the lap's time ("+0.42").
    virtual void ShowGhostLap(int lap, const QString& difference) = 0;
};

// One practice run between the window and the engine: READY, the countdown and run clocks,
// keys stamped from their events, how a run ends, and completion. The window shows what the
// engine reports (RunView, ResultView) and keeps only widgets, menus and layout.
class PracticeSession final : public QObject, private RunView {
public:
    PracticeSession(Program& program, const Clock& clock, RunView& display, ResultView& results,
                    SessionWindow& window, QObject* parent = nullptr);

    // READY: a new run of the current set with the current options; only when idle.
    void Ready();
    // A key that takes part in the run (see RunKeyCode), with the time of its event.
    void KeyTyped(char16_t code, qint64 eventMs);
    // Esc during a countdown or a run.
    void Abort();
    // Back to idle without a report: the session's share of ResetPractice.
    void Reset();
    // The program ends: a run in progress is logged as aborted and dropped.
    void EndForShutdown();
    // A shutdown from outside the window's events. False while a finished run's steps are
    // under way: they go on without their dialogs and close the window at their end.
    bool MayCloseNow();
    bool QuitRequested() const { return m_quitRequested; }

    // "あと１回で終了": the program ends after the next finished run.
    // The ghost of the set's best run (detail record 1), taken at each READY; with `laps` the
    // lap displays show the difference to the ghost's laps.
    void SetGhost(bool on, bool laps);
    bool GhostOn() const { return m_ghostOn; }
    const Ghost& CurrentGhost() const { return m_ghost; }

    // The letter-pair drill: READY draws the text among the set's words that hold its slowest
    // letter pairs, and a finished run goes to the drill's own log, never to the ranking, the
    // run details, the histories or the logs. Nothing starts when there is no such word.
    void SetPairDrill(bool on) { m_pairDrill = on; }
    bool PairDrillOn() const { return m_pairDrill; }
    // The current or last run was a drill run.
    bool IsDrillRun() const { return m_drillRun; }

    bool FinishAfterNext() const { return m_finishAfterNext; }
    void SetFinishAfterNext(bool on) { m_finishAfterNext = on; }

    RunPhase Phase() const { return m_engine.Phase(); }
    const RunState& State() const { return m_engine.State(); }
    const RunEngine& Engine() const { return m_engine; }
    // The event time of the key being handled, for the test hook.
    qint64 KeyEventMs() const { return m_keyEventMs; }

private:
    // RunView: display calls go on to the window; the phase drives the clocks and key preview.
    void PhaseChanged(RunPhase phase) override;
    void ShowCountdown(int left) override { m_display.ShowCountdown(left); }
    void ShowText(const RunText& text) override { m_display.ShowText(text); }
    void ShowGo() override { m_display.ShowGo(); }
    void ShowTyped(int position) override { m_display.ShowTyped(position); }
    void ShowMiss(int position) override { m_display.ShowMiss(position); }
    void ShowMissAnswered(int position) override { m_display.ShowMissAnswered(position); }
    void ShowMissCount(int misses) override { m_display.ShowMissCount(misses); }
    void ShowElapsed(float seconds) override { m_display.ShowElapsed(seconds); }
    void ShowLap(int lap, float seconds) override;
    void HideContinuationMark(int row) override { m_display.HideContinuationMark(row); }
    void Beep() override { m_display.Beep(); }
    void CloseInputMethod() override { m_display.CloseInputMethod(); }
    void RunEnded(RunEnd end) override;

    void StopClocks();
    // Fills the drill's words and pairs; false, having said why, when no drill can be drawn.
    bool PrepareDrill();
    // An own list draws every entry; a built-in set never its last.
    LastEntry LastEntryRule() const;
    void PaceTick();
    // The aborted-run line; `tell` false leaves its failure to the caller.
    void LogAbortedRun(bool tell = true);
    bool CompactMode() const;

    Program& m_program;
    const Clock& m_clock;
    RunView& m_display;
    SessionWindow& m_window;
    RunCompletion m_completion;
    StirredRandom m_random;
    RunEngine m_engine;
    QTimer* m_countdownTimer;
    QTimer* m_runClock;
    // The pace marker's own clock, 20 ms, only while a run has a target or a ghost.
    QTimer* m_paceTimer;
    MarkerPaces m_paces{};
    bool m_pacesOn = false;
    Ghost m_ghost;
    bool m_ghostOn = false;
    bool m_ghostLaps = false;
    bool m_pairDrill = false;
    bool m_drillRun = false;
    QList<int> m_drillEntries;
    QStringList m_drillPairs;
    bool m_finishAfterNext = false;
    bool m_completing = false;    // a finished run's steps and dialogs are under way
    bool m_quitRequested = false; // a shutdown came in meanwhile
    bool m_pendingBeforeKey = false;
    qint64 m_keyEventMs = 0;
};
