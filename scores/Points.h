#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Points of a set's best time: every millisecond under 260 s is a point, and the basic set
// ("1500", set 0) counts double. No time (0) or a time of 260 s and more scores nothing.
qint32 SetPoints(int set, float seconds);

// The best times of the four sets in set order; 0 = no record.
using FourTimes = std::array<float, 4>;

// Sum of the four sets' points, also when some have none.
qint32 OverallPoints(const FourTimes& times);
// The weighted mean in which the basic set counts double.
float OverallTime(const FourTimes& times);
// The level of the overall time; none unless every set scores at least one point.
std::optional<QString> OverallLevel(const FourTimes& times);
// "Machine", "Genius", "Professional" or "Amateur".
QString RankTitle(qint32 overallPoints);

// For an overall level: the levels shown above and below it, the overall points at which the
// level above begins and the width of the level's band (0 for "-", which has none).
struct LadderRow {
    QString Above;
    QString Below;
    qint32 Threshold = 0;
    qint32 Band = 0;

    bool operator==(const LadderRow&) const = default;
};
// None for "ZS" (nothing above it) and for a text that is no level.
std::optional<LadderRow> LevelLadder(const QString& level);

// How the ladder stands for an overall level and overall points, ready to be drawn.
struct LadderPlace {
    bool Top = false; // "ZS": no ladder, only the congratulation
    QString Above;
    QString Below;
    qint32 Needed = 0;         // points still needed, as shown (remaining + 1)
    bool MarkerShown = false;  // not for "-"
    double MarkerFraction = 0; // 0 at the above tick, 1 at the below tick
    bool LevelOnRight = true;  // which of the two level boxes shows the level
};
LadderPlace PlaceOnLadder(const QString& level, qint32 overallPoints);

// Which best runs the overall results count.
enum class ResultsView { AllRuns = 0, FewMisses = 1, NoMiss = 2 };

struct SetBest {
    float Time = 0;   // 0 = no record
    QString DateText; // "yy.mm.dd", "-" or empty
    // False when the file exists but could not be read: the set then has no record.
    bool Readable = true;
    QString Problem; // the read error, naming the file
};
// Reads the set's ranking file (all runs) or run detail file (the other views); a missing
// file reads as no record.
SetBest LoadSetBest(const QString& dataDir, ResultsView view, int set);
