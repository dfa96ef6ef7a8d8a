#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// The letter pairs a set's letter-pair file shows typed most slowly.
struct PairPick {
    QString Letters; // "th"; empty when the file holds no pair at all
    QString ToolTip; // mean seconds and the number of samples it divides by: "0.213(20)"
};

constexpr int SlowPairCount = 10;

using PairTimesRecord = std::array<float, 20>;
// The 703 records of a letter-pair file; missing bytes read as no sample.
std::vector<PairTimesRecord> ParsePairTimes(const QByteArray& bytes);

// Ten picks, slowest first; ties go to the lower record. When fewer pairs have a mean, the
// last pick repeats.
std::array<PairPick, SlowPairCount> SlowestPairs(const std::vector<PairTimesRecord>& records);

// The set's letter-pair file, read but never written. A missing file reads as empty.
bool ReadSlowestPairs(const QString& dataDir, int set, std::array<PairPick, SlowPairCount>* pairs,
                      QString* error);
