#pragma once

// The run records the run engine fills and the record files keep.

#include <QString>

#include <array>

// One run as the ranking keeps it.
struct TopRecord {
    QString Name;
    float Time = 0;
    std::array<float, 8> Laps{};
    qint32 Misses = 0;
    QString DateText;

    bool operator==(const TopRecord&) const = default;
};

constexpr int RankingSlots = 110;
constexpr int RankedSlots = 100;
constexpr float EmptyRankTime = 999.9f;
constexpr float EmptyBestLap = 99.999f;
// Slots 0-99 the ranking; 100 target; 101-106 speed lists; 107 countdown and best marker;
// 108-109 best laps and the last name.
using RankingTable = std::array<TopRecord, RankingSlots>;

namespace RankingSlot {
constexpr int Target = 100;
constexpr int TopSpeed = 101;
constexpr int WorstSpeed = 103;
constexpr int FirstKey = 105;
constexpr int Countdown = 107;
constexpr int BestLaps = 108;
constexpr int LastName = 109;
} // namespace RankingSlot
