#include "scores/Points.h"

#include "practice/LevelScale.h"
#include "records/DetailFile.h"
#include "records/RankingFile.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 LimitMs = 260000;
// Overall points of a weighted mean time t are FullPoints - PointsPerSecond * t.
constexpr qint32 FullPoints = 5 * LimitMs;
constexpr qint32 PointsPerSecond = 5000;

qint32 PointsAt(float seconds) {
    return FullPoints - PointsPerSecond * static_cast<qint32>(std::lround(seconds));
}

int LevelIndex(const QString& level) {
    for (int i = 0; i < LevelCount; ++i)
        if (LevelCode(i) == level)
            return i;
    return -1;
}

QString DayText(qint32 day) {
    if (day <= 100)
        return u"-"_s;
    return QDate(1899, 12, 30).addDays(day).toString(u"yy.MM.dd"_s);
}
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

qint32 OverallPoints(const FourTimes& times) {
    qint32 sum = 0;
    for (int set = 0; set < 4; ++set)
        sum += SetPoints(set, times[set]);
    return sum;
}

float OverallTime(const FourTimes& times) {
    return (2.0f * times[0] + times[1] + times[2] + times[3]) / 5.0f;
}

std::optional<QString> OverallLevel(const FourTimes& times) {
    for (int set = 0; set < 4; ++set)
        if (SetPoints(set, times[set]) < 1)
            return std::nullopt;
    return LevelOf(OverallTime(times));
}

QString RankTitle(qint32 overallPoints) {
    if (overallPoints > 1100000)
        return u"Machine"_s;
    if (overallPoints > 1000000)
        return u"Genius"_s;
    if (overallPoints > 900000)
        return u"Professional"_s;
    return u"Amateur"_s;
}

std::optional<LadderRow> LevelLadder(const QString& level) {
    // The ladder is the level scale read in points: a level begins where the one above ends.
    if (level == u"-"_s)
        return LadderRow{LevelCode(LevelCount - 1), u"-"_s, PointsAt(LevelLimit(LevelCount - 1)), 0};
    const int i = LevelIndex(level);
    if (i < 1)
        return std::nullopt;
    LadderRow row;
    row.Above = LevelCode(i - 1);
    row.Below = i + 1 < LevelCount ? LevelCode(i + 1) : u"-"_s;
    row.Threshold = PointsAt(LevelLimit(i - 1));
    row.Band = PointsAt(LevelLimit(i - 1)) - PointsAt(LevelLimit(i));
    return row;
}

LadderPlace PlaceOnLadder(const QString& level, qint32 overallPoints) {
    LadderPlace place;
    const std::optional<LadderRow> row = LevelLadder(level);
    if (!row) {
        place.Top = true;
        return place;
    }
    place.Above = row->Above;
    place.Below = row->Below;
    const qint32 remaining = row->Threshold - overallPoints;
    place.Needed = remaining + 1;
    if (row->Band <= 0)
        return place;
    place.MarkerShown = true;
    // Each set's points round its own milliseconds, so the total may stray a point or two
    // past the band's ends; the marker stays on the bar.
    place.MarkerFraction = std::clamp(double(remaining) / row->Band, 0.0, 1.0);
    place.LevelOnRight = 2 * qint64(remaining) <= row->Band;
    return place;
}

SetBest LoadSetBest(const QString& dataDir, ResultsView view, int set) {
    SetBest best;
    QString error;
    if (view == ResultsView::AllRuns) {
        RankingTable table;
        if (!ReadRankingFile(dataDir, set, &table, &error)) {
            best.Readable = false;
            best.Problem = error;
            return best;
        }
        best.Time = table[0].Time;
        best.DateText = table[0].DateText;
        return best;
    }
    RunDetails details;
    if (!ReadDetailFile(dataDir, set, &details, &error)) {
        best.Readable = false;
        best.Problem = error;
        return best;
    }
    const RunDetail& clean = details[2];
    const RunDetail& few = details[3];
    const RunDetail* chosen = &clean;
    if (view == ResultsView::FewMisses) {
        // A tie goes to the run without a miss.
        if (clean.Total == 0 || (few.Total != 0 && few.Total < clean.Total))
            chosen = &few;
    }
    best.Time = chosen->Total;
    // An empty record (a new file) has no date at all, as an empty ranking has none.
    if (chosen->Total != 0 || chosen->RankOrDay != 0)
        best.DateText = DayText(chosen->RankOrDay);
    return best;
}
