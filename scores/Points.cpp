#include "scores/Points.h"

#include <cmath>

namespace {
constexpr qint64 LimitMs = 260000;
} // namespace

qint32 SetPoints(int set, float seconds) {
    // Also an absurd time from a damaged file, before it reaches the rounding.
    if (!(seconds > 0.0f && seconds < float(LimitMs / 1000)))
        return 0;
    const qint64 ms = std::llround(double(seconds) * 1000.0);
    if (ms >= LimitMs)
        return 0;
    const qint64 points = LimitMs - ms;
    return static_cast<qint32>(set == 0 ? 2 * points : points);
}

qint32 OverallPoints(const FourTimes&) {
    return 0;
}

float OverallTime(const FourTimes&) {
    return 0;
}

std::optional<QString> OverallLevel(const FourTimes&) {
    return std::nullopt;
}

QString RankTitle(qint32) {
    return {};
}

std::optional<LadderRow> LevelLadder(const QString&) {
    return std::nullopt;
}

LadderPlace PlaceOnLadder(const QString&, qint32) {
    return {};
}

SetBest LoadSetBest(const QString&, ResultsView, int) {
    return {};
}
