#include "analysis/Replay.h"

#include "practice/Format.h"
#include "practice/RunText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int LapKeys = 50;

// "Ready" shows in the first half of every elapsed second.
bool ReadyBlinkOn(qint64 elapsed) {
    return elapsed % 1000 < 500;
}

} // namespace

ReplayTick ReplayStepsDue(const RunAnalysis& analysis, int position, qint64 elapsed) {
    ReplayTick tick;
    int i = std::max(position, 0);
    for (; i < RunLength && analysis.C[std::size_t(i)] < elapsed; ++i) {
        ReplayStep step;
        step.Position = i;
        step.HasSpeeds = i >= FirstSpeedPosition;
        if (step.HasSpeeds) {
            step.AverageSpeed = AverageSpeedAt(analysis, i);
            step.AverageLevel = AverageLevelAt(analysis, i);
            step.InstantSpeed = InstantSpeed(analysis, i);
            step.InstantLevel = InstantLevel(analysis, i);
            step.DrawsCurve = i < RunLength - 1;
        }
        step.LapShown = (i + 1) / LapKeys - 1;
        tick.Steps.push_back(step);
    }
    tick.NextPosition = i;
    // Until the first speed is played "Ready" blinks on every tick, also while a long first
    // keystroke is still due.
    const bool beforeSpeeds =
        tick.Steps.empty() ? position <= FirstSpeedPosition : !tick.Steps.back().HasSpeeds;
    if (beforeSpeeds)
        tick.Ready = ReadyBlinkOn(elapsed) ? ReadyText::Shown : ReadyText::Hidden;
    else if (!tick.Steps.empty())
        tick.Ready = ReadyText::Hidden;
    tick.Finished = analysis.C[RunLength - 1] < elapsed;
    return tick;
}

QString ReplayClockText(qint64 elapsed) {
    return Format(double(elapsed) / 1000, u"#0.000"_s);
}
