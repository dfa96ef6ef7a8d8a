#pragma once

#include "practice/RunRecords.h"

#include <QByteArray>
#include <QString>

// The most a ranking file's records can take (two texts of the longest length and 44 bytes each):
// no reader needs more of the file.
constexpr qint64 MaxRankingFileBytes = RankingSlots * (2 * (2 + 0xFFFF) + 44);

RankingTable ParseRanking(const QByteArray& bytes);
QByteArray SerializeRanking(const RankingTable& table);

QString RankingFileName(int set); // "Time1500.log"
// A missing file is created empty; a short or damaged one reads as far as it goes.
// When the file cannot be read at all: false with a message, and the table is all zeros.
bool ReadRankingFile(const QString& dataDir, int set, RankingTable* table, QString* error);
bool WriteRankingFile(const QString& dataDir, int set, const RankingTable& table, QString* error);
