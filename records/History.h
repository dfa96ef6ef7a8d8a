#pragma once

#include "records/RankingFile.h"
#include "records/RankingRules.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

// What the runs since start-up added up to; written to the start-up log at shutdown.
struct RunCounters {
    float FinishedRunSeconds = 0;
    qint32 FinishedRunCount = 0;
    float AbortedRunSeconds = 0;
    qint32 AbortedRunCount = 0;
};

// " 基本単語", " 拡張ＡＦ", " 拡張ＧＰ", " 拡張ＱＺ"
QString SetTag(int set);

// The fixed-position lines of the daily history files (comma-separated, 120 and 102 characters).
QString FinishedRunLine(QDate date, QTime time, int set, const TopRecord& run, const InsertResult& result);
QString AbortedRunLine(QDate date, QTime time, int set, float elapsed, const std::array<float, 8>& laps);

// Stability of the laps in percent: 100 when all are equal, 0 or less once a lap strays by the
// average lap or more.
float LapStability(float time, const std::array<float, 8>& laps);
// Format(stability, "#0.000"), or "0.000" when a lap strays by the average lap or more.
QString LapStabilityText(float time, const std::array<float, 8>& laps);

QString HistoryFolderName(); // "EW全履歴"
// "EW全履歴/yymmddt.txt" and "EW全履歴/yymmdde.txt", relative to the data folder.
QString FinishedRunFileName(QDate date);
QString AbortedRunFileName(QDate date);

// The line to append to a log file: after a line break when the file's last line has lost its own
// (cut short or edited by hand), so that the new line is never run on into it.
QString OnItsOwnLine(const QString& path, const QString& line);

// A run's line of the daily history and the file it goes to. Making it counts the run: the program
// appends it at once, or holds it while its file cannot be written.
struct HistoryAppend {
    QString Path;
    QString Line;
};
HistoryAppend FinishedRunAppend(const QString& dataDir, QDate date, QTime time, int set, const TopRecord& run,
                                const InsertResult& result, RunCounters& counters);
// Nothing (and nothing counted) unless saveAborted.
std::optional<HistoryAppend> AbortedRunAppend(const QString& dataDir, bool saveAborted, QDate date,
                                              QTime time, int set, float elapsed,
                                              const std::array<float, 8>& laps, RunCounters& counters);

// Counts the run, then appends its line to the day's file (folder and file created when missing).
bool LogFinishedRun(const QString& dataDir, QDate date, QTime time, int set, const TopRecord& run,
                    const InsertResult& result, RunCounters& counters, QString* error);
// Does nothing (true) unless saveAborted.
bool LogAbortedRun(const QString& dataDir, bool saveAborted, QDate date, QTime time, int set, float elapsed,
                   const std::array<float, 8>& laps, RunCounters& counters, QString* error);
