#pragma once

#include "analysis/HeavyUser.h"

#include <QString>

#include <array>

// What the heavy-user window shows: a record set against every logged run of its set.

// The record's own values, from the record detail window.
struct HeavyRecord {
    float Total = 0;
    std::array<float, 8> Laps{};
};

enum class HeavyColour { Normal, Red, Blue };

struct HeavyCell {
    QString Text;
    HeavyColour Colour = HeavyColour::Normal;
};

// Rows: 0 "全" (the total), 1-8 the laps, 9 and 10 "参" (the total projected without the
// slowest lap, and without the two slowest).
constexpr int HeavyRowCount = 11;
constexpr int HeavyFirstLapRow = 1;
constexpr int HeavyProjectedRow = 9;

// Mark holds "+" or "*" in a lap row and the "w/o" note in a "参" row; the Best columns show
// the values of the chosen view.
namespace HeavyColumn {
enum Column : int {
    Mark,
    Time,
    Level,
    Speed,
    PercentA,
    RankA,
    PercentB,
    RankB,
    BestTime,
    BestLevel,
    BestSpeed,
    BestRank,
    Count
};
} // namespace HeavyColumn

struct HeavyRow {
    std::array<HeavyCell, HeavyColumn::Count> Cells;
    // The times the two level cells grade, for their fonts (0: no level shown).
    float LevelSeconds = 0;
    float BestLevelSeconds = 0;
};

struct HeavyTable {
    std::array<HeavyRow, HeavyRowCount> Rows;
    QString BestHeading;
    QString Kept; // N; empty before a fetch
};

// Which values the Best columns show after a fetch: the table as the fetch leaves it, or the
// view of a number key (1-9 the n-th best, 0 the mean of the 99 best).
constexpr int HeavyFetchedView = -1;

// Before a fetch: the record's values and the two projections.
HeavyTable HeavyTableOf(const HeavyRecord& record);
// After a fetch, against the lists.
HeavyTable HeavyTableOf(const HeavyRecord& record, const HeavyLists& lists, int view);
