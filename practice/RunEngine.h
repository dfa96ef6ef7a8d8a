#pragma once

#include "practice/RunRecords.h"
#include "practice/RunText.h"

#include <QStringList>

#include <array>

class Clock;

enum class RunPhase { Idle, Countdown, Running, Finishing };

// How a countdown or run ended.
enum class RunEnd {
    Finished,         // lap 8 ended: hand the run to completion
    AbortedCountdown, // Esc during the countdown: nothing is logged
    AbortedRun,       // Esc during the run: logged as aborted
    MissLimit,        // logged as aborted
    TooSlow,          // 400 s since GO: logged as aborted
    LapTooSlow,       // one lap over 99.9 s: nothing is logged
};

struct RunOptions {
    int MissLimit = 99;
    bool BackSpaceMode = false;
    bool MissSoundOff = false;
    int CountdownBase = 4; // 4, 3, 2, 1 for 3, 2, 1, 0 seconds
};

// What the window shows of the run. Every call is display work that comes before the
// keystroke's stamp, as the stamps include it.
class RunView {
public:
    virtual ~RunView() = default;
    virtual void PhaseChanged(RunPhase phase) = 0;  // timers and key preview follow the phase
    virtual void ShowCountdown(int left) = 0;       // 3, 2 or 1
    virtual void ShowText(const RunText& text) = 0; // at GO: the text and the continuation marks
    virtual void ShowGo() = 0;                      // after the first stamp: " GO!"
    virtual void ShowTyped(int position) = 0;       // position was typed correctly
    virtual void ShowMiss(int position) = 0;
    virtual void ShowMissAnswered(int position) = 0; // BackSpace answered the miss
    virtual void ShowMissCount(int misses) = 0;
    virtual void ShowElapsed(float seconds) = 0;
    virtual void ShowLap(int lap, float seconds) = 0;
    virtual void HideContinuationMark(int row) = 0;
    virtual void Beep() = 0;
    virtual void CloseInputMethod() = 0;
    // The last call of any input that ends a countdown or run; the engine is already idle
    // (or finishing) when it comes, so the receiver may reset it.
    virtual void RunEnded(RunEnd end) = 0;
};

// Everything one run holds, from READY to the next reset.
struct RunState {
    int Position = 0;
    int MissCount = 0;
    bool BackSpacePending = false;
    double ReadyStamp = 0;
    double TickStamp = 0;
    double WallStart = 0;
    std::array<double, 401> KeyStamps{};
    std::array<double, 400> MissStamps{}; // never cleared between runs: earlier misses stay earlier
    std::array<double, 8> LapStamps{};
    float Elapsed = 0;
    TopRecord CurrentRecord;
    RunText Text;
};

// The run as a state machine fed by READY, the two timer ticks, typed characters and Esc.
class RunEngine {
public:
    RunEngine(const Clock& clock, RandomSource& random, RunView& view);

    void SetWords(const QStringList* words, LastEntry last) {
        m_words = words;
        m_lastEntry = last;
    }
    // Draw only among these list indices (a drill); nullptr draws from the whole list, and an
    // empty list leaves nothing to type, so READY does nothing.
    void SetEntries(const QList<int>* entries) { m_entries = entries; }
    void SetOptions(const RunOptions& options) { m_options = options; }
    const RunOptions& Options() const { return m_options; }

    void Ready();
    void CountdownTick();
    void RunClockTick();
    void KeyTyped(char16_t code);
    void Abort();
    // Back to idle without any report: the engine's share of ResetPractice.
    void Reset();

    RunPhase Phase() const { return m_phase; }
    const RunState& State() const { return m_state; }
    static QString MissLimitMessage(int missLimit);

private:
    void Go();
    void Miss();
    void Correct();
    void EndLap(int lap);
    void End(RunEnd end);
    void SetPhase(RunPhase phase);

    const Clock& m_clock;
    RandomSource& m_random;
    RunView& m_view;
    const QStringList* m_words = nullptr;
    LastEntry m_lastEntry = LastEntry::NeverDrawn;
    const QList<int>* m_entries = nullptr;
    RunOptions m_options;
    RunPhase m_phase = RunPhase::Idle;
    RunState m_state;
    std::array<bool, 8> m_lapsDone{};
};
