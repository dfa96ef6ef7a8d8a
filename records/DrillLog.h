#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

// The letter-pair drill's own log, "PairDrill.log" in the data folder: one line a finished drill
// run, in code page 932 with CR LF, comma-separated so that a spreadsheet opens it:
//   yy.mm.dd,HH:mm:ss,<set>,<seconds to the thousandth>,<misses>,<pairs, space-separated>
// where <set> is the set's file-name part ("1500", "A-F", "G-P", "Q-Z", or an own list's). Drill runs are
// never ranked and touch none of the other record files.
struct DrillRun {
    QDate Date;
    QTime Time;
    int Set = 0; // 0 to 3, OwnListSet for the own list in use, -1 for another own list
    float Seconds = 0;
    int Misses = 0;
    QStringList Pairs;

    bool operator==(const DrillRun&) const = default;
};

QString DrillLogFileName(); // "PairDrill.log"
QString DrillLogLine(const DrillRun& run);
// The run from a line; false for a line that does not hold one.
bool ParseDrillLogLine(QStringView line, DrillRun* run);

bool AppendDrillRun(const QString& dataDir, const DrillRun& run, QString* error);

struct DrillLogRuns {
    std::vector<DrillRun> Runs; // in file order
    qint64 DamagedLines = 0;
    qint64 LeftOut = 0; // runs beyond a day's MaxDrillRunsPerDay
};

// A day with more runs than this keeps its first ones: the chart cannot show more apart.
constexpr int MaxDrillRunsPerDay = 200;

// The runs of `set` from..to (from invalid: from the first). A missing file has no runs; false
// with a message when the file exists but cannot be read.
bool ReadDrillLog(const QString& dataDir, int set, QDate from, QDate to, DrillLogRuns* runs, QString* error);
