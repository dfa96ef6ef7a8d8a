#pragma once

#include "practice/RunEngine.h"
#include "records/DetailFile.h"
#include "records/RankingRules.h"

#include <QString>
#include <QStringList>

class Clock;
class Program;

// What the main window shows and asks while a finished run is turned into a result. Every
// call is modal or immediate: when it returns, the user has answered.
class ResultView {
public:
    virtual ~ResultView() = default;
    virtual void ShowTotal(const QString& text) = 0; // the elapsed display
    virtual void ShowLevel(const QString& level, const QString& fontFamily) = 0;
    virtual void ShowTargetResult(const QString& text, bool reached) = 0; // red when reached, else black
    virtual void ShowMessage(const QString& text) = 0;                    // a message box with OK
    // Strip underline out of sight; elapsed time, laps and misses in normal colours.
    virtual void RevealHiddenDisplays() = 0;
    // The rank-in dialog; returns the accepted text. The differences are empty for the top 15.
    virtual QString AskName(const InsertResult& result, const QString& prepared,
                            const QString& firstDifference, const QString& fifteenthDifference) = 0;
    // The one-line result over the compact window.
    virtual void ShowCompactResult(const InsertResult& result, const QString& timeText) = 0;
    // A new No. 1: a target based on the best follows it before the save.
    virtual void FollowBest(float time) = 0;
    virtual int WindowTopTwips() const = 0;
    virtual int WindowLeftTwips() const = 0;
    virtual void ResetPractice() = 0;
    // After the reset: the Top 15 window (opened by a run, not from its menu) or else the
    // record detail window for the run just finished.
    virtual void ShowFollowUp(bool top15) = 0;
    // "あと１回で終了": close the main window through its usual shutdown.
    virtual void Quit() = 0;
};

// The fixed order of steps after lap 8: check, grade, record, rank, save, show, reset.
// A failed file step is shown as a message and the rest goes on.
class RunCompletion {
public:
    RunCompletion(Program& program, const Clock& clock, ResultView& view);

    void FinishRun(const RunState& state, bool compactMode, bool finishAfterNext);
    // A letter-pair drill run: shown like a run (time, level, target) and then in a message,
    // written to the drill's own log only, never ranked.
    void FinishDrill(const RunState& state, const QStringList& pairs, bool finishAfterNext);
    static QString DrillResultText(float time, int misses, const QStringList& pairs);

    // The run clock and the wall clock disagree by more than half a second on a short run.
    static bool ClockDisturbed(float time, double wallStart, double wallEnd);
    // "目標達成！" when time beats 8 laps at targetPerLap; a time exactly on it misses by 0.001.
    static QString TargetResultText(float time, float targetPerLap, bool* reached);
    // Record 0 from the finished run; RankOrDay is left for the ranking step.
    static void FillLastRunDetail(RunDetail& record, const RunState& state, const TopRecord& run);

private:
    // The steps every finished run starts with: its total shown, then the clock check (false:
    // the run cannot count, and the window is back to idle), its level and target result.
    bool ShowGrade(float time, double wallStart);
    // "あと１回で終了": the steps every finished run ends with.
    void QuitIfAsked(bool finishAfterNext);
    InsertResult ShowResult(const TopRecord& run, bool compactMode);
    void LogFinished(const TopRecord& run, const InsertResult& result);
    void SaveRecords();
    void Report(bool done, const QString& error);
    void Report(const QStringList& messages);

    Program& m_program;
    const Clock& m_clock;
    ResultView& m_view;
};
