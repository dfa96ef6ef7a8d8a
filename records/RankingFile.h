#pragma once

#include <QByteArray>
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
// The most a ranking file's records can take (two texts of the longest length and 44 bytes each):
// no reader needs more of the file.
constexpr qint64 MaxRankingFileBytes = RankingSlots * (2 * (2 + 0xFFFF) + 44);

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

RankingTable ParseRanking(const QByteArray& bytes);
QByteArray SerializeRanking(const RankingTable& table);

QString RankingFileName(int set); // "Time1500.log"
// A missing file is created empty; a short or damaged one reads as far as it goes.
// When the file cannot be read at all: false with a message, and the table is all zeros.
bool ReadRankingFile(const QString& dataDir, int set, RankingTable* table, QString* error);
bool WriteRankingFile(const QString& dataDir, int set, const RankingTable& table, QString* error);
