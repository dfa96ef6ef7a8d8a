#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The keystroke-level record of one run.
struct RunDetail {
    std::array<QString, 400> Chars;
    std::array<float, 400> KeyTimes{}; // ms from the moment position i became current to its key
    std::array<qint32, 400> WordSlots{};
    std::array<float, 400> MissOffsets{}; // ms to the latest miss; > 0 exactly when missed
    float Total = 0;                      // seconds; 0 = empty record
    std::array<float, 8> Laps{};
    qint32 Misses = 0;
    std::array<QString, 201> Words;
    qint32 RankOrDay = 0;

    bool operator==(const RunDetail&) const = default;
};

constexpr int DetailRecords = 4;
// 0 last run, 1 best, 2 best without a miss, 3 best with 1 to 4 misses.
using RunDetails = std::array<RunDetail, DetailRecords>;
// The largest file the four records can make: every text of the longest length a record file
// holds. Beyond it lie only bytes no reader takes.
constexpr qint64 MaxDetailFileBytes =
    DetailRecords * (qint64(400 + 201) * (2 + 0xFFFF) + 400 * 3 * 4 + 4 + 8 * 4 + 4 + 4);

class RecordReader;

// Over-long texts are cut (see DetailFile.cpp); whatever follows the four records is not read.
RunDetails ParseDetails(const QByteArray& bytes);
RunDetails ParseDetails(RecordReader& reader);
QByteArray SerializeDetails(const RunDetails& details);

QString DetailFileName(int set); // "Dtld1500.log"
// A missing file is created empty; a short or damaged one reads as far as it goes.
// When the file cannot be read at all: false with a message, and the records are all zeros.
bool ReadDetailFile(const QString& dataDir, int set, RunDetails* details, QString* error);
// A run detail file by path (one received from another user); never created or written.
bool ReadDetailFileAt(const QString& path, RunDetails* details, QString* error);
bool WriteDetailFile(const QString& dataDir, int set, const RunDetails& details, QString* error);
