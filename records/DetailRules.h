#pragma once

#include "records/DetailFile.h"

#include <QDate>
#include <QString>

// Copies the last run (record 0) into record 1, 2 or 3. Records 2 and 3 take today's day
// number as RankOrDay; record 1 keeps the rank it had.
void CopyBestDetail(RunDetails& details, int target, QDate today);

// Records 2 (no miss) and 3 (1 to 4 misses) take the last run when they are empty or slower.
void UpdateBestDetails(RunDetails& details, QDate today);

// Days since 30 December 1899, as records 2 and 3 keep their date.
qint32 DayNumber(QDate date);

constexpr int PairRecords = 703;
constexpr int PairSamples = 20;
QString PairFileName(int set); // "Bptn1500.log"
// Record of the letter pair a, b; 0 unless both are lowercase letters.
int PairRecord(const QString& first, const QString& second);

// Adds the last run's time of every lowercase letter pair to the set's letter-pair file,
// newest first; the oldest of 20 samples drops out. False with a message when the file
// could not be read or written; it is then left as it was.
bool UpdatePairTimes(const QString& dataDir, int set, const RunDetail& lastRun, QString* error);

// The whole "Detail.txt" content of a run; every line ends in CR LF.
QString DetailText(int set, const RunDetail& record);
bool WriteDetailText(const QString& dataDir, int set, const RunDetail& record, QString* error);
// True when no "Detail.txt" is left.
bool DeleteDetailText(const QString& dataDir);
