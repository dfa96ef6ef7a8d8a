#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The monthly start-up log as its window lists it: the fields cut from each line, the duration
// texts, the totals and the five orders.

// The fields of one line, cut by character position; a line too short for a field leaves it
// short or empty, whatever the line holds.
struct StartupEntry {
    QString No; // line number from 1, right-aligned in 4
    QString StartDate;
    QString StartTime;
    QString EndDate; // with a leading space
    QString EndTime;
    QString UsageSeconds;
    QString RunSeconds;
    QString RunCount;
    QString AbortSeconds;
    QString AbortCount; // "    -" when aborted runs were not being logged
};

// Line `index` (from 0) of a month file.
StartupEntry ParseStartupLogLine(const QString& line, int index);
// A month file grows by one line of about 80 bytes a session; a file far larger than any month can
// fill is read this far and no further.
constexpr qint64 MaxStartupLogBytes = 8 * 1024 * 1024;
// Every line of a file's bytes (code page 932): lines end in CR LF; a last line without one
// counts too. Control characters show as replacement marks.
QList<StartupEntry> ParseStartupLog(const QByteArray& bytes);

// The value a number field reads as: its leading number after spaces, 0 when there is none.
double FieldValue(const QString& text);

// "01h02m03s": hours and minutes that read "00" are written "--", and so are the seconds
// unless keepSeconds (the usage time keeps them).
QString DurationText(double seconds, bool keepSeconds);

// Hours and minutes of a sum of seconds: "12:05", each part at least two digits.
QString HoursMinutes(double seconds);

struct StartupSummary {
    QString AverageUsage; // "hh:mm:ss" of the average usage, rounded to a second
    QString Starts;       // lines in the file
    QString TotalUsage;   // "hh:mm"
    QString AverageRuns;  // finished runs per start-up
    QString TotalRuns;
    QString TotalRunTime;  // "hh:mm"
    QString AverageAborts; // aborted runs per start-up, over the start-ups that logged them
    QString TotalAborts;
    QString TotalAbortTime; // "hh:mm"
};
StartupSummary SummariseStartupLog(const QList<StartupEntry>& entries);

// The orders by their stored code.
enum StartupOrder { NewestFirst, OldestFirst, ByUsage, ByRuns, ByAborts, StartupOrderCount };
// A stored code outside the five counts as newest first.
StartupOrder StartupOrderOf(int code);
// The order's name as the caption shows it.
QString StartupOrderName(StartupOrder order);

// The indices of the entries in the order. The value orders compare the fields' texts and put
// the larger first; equal texts keep the later line first.
QList<int> StartupLogOrder(const QList<StartupEntry>& entries, StartupOrder order);

QString StartupListLine(const StartupEntry& entry);

// "月別起動終了履歴　-　1210日付降順" for the file "1210Boot.txt".
QString StartupLogCaption(const QString& fileName, StartupOrder order);

// The month list: every file name of the folder, the newest name first.
QStringList StartupLogMonths(QStringList fileNames);
// "1210log" for "1210Boot.txt".
QString StartupMonthItem(const QString& fileName);

// Creates the folder and this month's file when they are missing, then lists the folder's
// files, the newest name first. False, with a message naming the folder, when the folder
// cannot be made or read.
bool StartupLogFiles(const QString& dataDir, QDate today, QStringList* files, QString* error);
// Reads one month file of the folder; false, with a message naming it, when it cannot be read.
bool ReadStartupLog(const QString& dataDir, const QString& fileName, QList<StartupEntry>* entries,
                    QString* error);
