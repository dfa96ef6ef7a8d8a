#pragma once

// Views of a run and its result that show nothing and answer every question as the user who
// accepts would: tests derive from them and record only what they look at.

#include "app/PracticeSession.h"

class QuietRunView : public RunView {
public:
    void PhaseChanged(RunPhase) override {}
    void ShowCountdown(int) override {}
    void ShowText(const RunText&) override {}
    void ShowGo() override {}
    void ShowTyped(int) override {}
    void ShowMiss(int) override {}
    void ShowMissAnswered(int) override {}
    void ShowMissCount(int) override {}
    void ShowElapsed(float) override {}
    void ShowLap(int, float) override {}
    void HideContinuationMark(int) override {}
    void Beep() override {}
    void CloseInputMethod() override {}
    void RunEnded(RunEnd) override {}
};

class QuietSessionWindow : public QuietRunView, public ResultView, public SessionWindow {
public:
    // ResultView
    void ShowTotal(const QString&) override {}
    void ShowLevel(const QString&, const QString&) override {}
    void ShowTargetResult(const QString&, bool) override {}
    void ShowMessage(const QString&) override {}
    void RevealHiddenDisplays() override {}
    QString AskName(const InsertResult&, const QString& prepared, const QString&, const QString&) override {
        return prepared;
    }
    void ShowCompactResult(const InsertResult&, const QString&) override {}
    void FollowBest(float) override {}
    int WindowTopTwips() const override { return 0; }
    int WindowLeftTwips() const override { return 0; }
    void ShowFollowUp(bool) override {}
    void Quit() override {}
    // SessionWindow and ResultView share ResetPractice.
    void ResetPractice() override {}
    void SetKeyPreview(bool) override {}
    void Warn(const QString&, std::optional<double>) override {}
    void ShowMessages(const QStringList&) override {}
    void Close() override {}
    void MovePaceDots(double, const MarkerPaces&) override {}
    void MoveGhost(int) override {}
    void ShowGhostLap(int, const QString&) override {}
};
