#pragma once

#include "analysis/RunAnalysis.h"

#include <QString>

#include <vector>

// One keystroke played back.
struct ReplayStep {
    int Position = 0;       // the keystroke counter shows it
    bool HasSpeeds = false; // from position 19 on; before that "Ready" blinks
    double AverageSpeed = 0;
    QString AverageLevel;
    double InstantSpeed = 0;
    QString InstantLevel;
    bool DrawsCurve = false; // the curves of column GraphColumn(Position); none for the last key
    int LapShown = -1;       // the lap (0-7) completed by this keystroke or earlier, -1 before lap 1 ends
};

enum class ReadyText { Unchanged, Shown, Hidden };

// What one tick of the replay plays: every keystroke due by then, however late the tick.
struct ReplayTick {
    std::vector<ReplayStep> Steps;
    int NextPosition = 0;
    ReadyText Ready = ReadyText::Unchanged;
    bool Finished = false; // the last keystroke lies before the elapsed time
};

// Keystrokes from `position` on whose cumulative time is strictly less than `elapsed` ms. Playback
// follows the clock, never the number of ticks.
ReplayTick ReplayStepsDue(const RunAnalysis& analysis, int position, qint64 elapsed);

// The elapsed-time field while the replay runs.
QString ReplayClockText(qint64 elapsed);
