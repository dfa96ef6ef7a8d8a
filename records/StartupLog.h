#pragma once

#include "records/History.h"

#include <QDate>
#include <QString>
#include <QTime>

// The line for one session (74 characters): start and end, seconds in use, and the run counters.
// The clocks are seconds since midnight; a session over midnight counts modulo one day.
QString StartupLogLine(const QString& startDate, const QString& startTime, double startClock, QDate endDate,
                       QTime endTime, double endClock, const RunCounters& counters, bool saveAborted);

QString StartupLogFolderName(); // "EW起動ログ"
// "EW起動ログ/yymmBoot.txt" by the month of the shutdown, relative to the data folder.
QString StartupLogFileName(QDate endDate);

bool AppendStartupLog(const QString& dataDir, const QString& startDate, const QString& startTime,
                      double startClock, QDate endDate, QTime endTime, double endClock,
                      const RunCounters& counters, bool saveAborted, QString* error);
