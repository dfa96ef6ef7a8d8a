#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// One practice day, for the four word sets.
struct DayRecord {
    QString DateText; // "yy.mm.dd"; in the last record the number of folded days
    std::array<float, 4> Best{};
    std::array<bool, 4> NewTop{};
    std::array<qint32, 4> Count{};

    bool operator==(const DayRecord&) const = default;
};

constexpr int PracticeLogRecords = 361;
// Records 0-359 the days, most recent first; record 360 folds the days that dropped off.
constexpr int PracticeLogDays = 360;
constexpr int FoldedDaysRecord = 360;
using PracticeLog = std::array<DayRecord, PracticeLogRecords>;
// The most the records can take (a text of the longest length and 40 bytes each): no reader needs
// more of the file.
constexpr qint64 MaxPracticeLogBytes = PracticeLogRecords * (2 + 0xFFFF + 4 * (4 + 2 + 4));

PracticeLog ParsePracticeLog(const QByteArray& bytes);
QByteArray SerializePracticeLog(const PracticeLog& log);

// Reads "PastE.log" (created empty when missing). A legacy "Past.Log" is moved into it once and
// deleted. File names match without regard to case, as they did where the files come from.
bool LoadPracticeLog(const QString& dataDir, PracticeLog* log, QString* error);
// Counts a finished run of `set` into the day `dateText`; a new day pushes the others down.
void UpdatePracticeLog(PracticeLog& log, int set, float time, const QString& dateText, int insertPos);
bool WritePracticeLog(const QString& dataDir, const PracticeLog& log, QString* error);
