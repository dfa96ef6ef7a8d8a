#pragma once

#include "records/DrillLog.h"
#include "records/PracticeLog.h"

#include <QDate>
#include <QString>

#include <vector>

class HistoryFolder;

// The progress chart of one word set: the best time of each practice day as a line, every
// finished run of the daily history as a dot, the level bands behind them and the current No. 1.
// Everything here is worked out from the files' contents and the day; the window only paints it.

enum class ChartRange { Days30, Days90, All };
constexpr int ChartRangeCount = 3;
// 30, 90, or 0 for every day there is.
int ChartRangeDays(ChartRange range);

// A run of the daily history as the chart places it.
struct ChartRun {
    qint32 Second = -1;     // time of day in seconds; -1 when the line does not say
    qint32 Thousandths = 0; // total time
    qint32 Nth = 0;         // the run's place among the day's runs of the set, from 1
};

// One day of a set in the history files.
struct HistoryDay {
    QDate Date;
    qint32 Count = 0; // every run of the set that day
    qint32 BestThousandths = 0;
    // At most MaxDotsPerDay runs, spread evenly over the day's runs in file order.
    std::vector<ChartRun> Runs;
};

struct ChartHistory {
    std::vector<HistoryDay> Days; // oldest first
    qint64 DamagedLines = 0;      // lines of the set whose total is not a time
    int UnreadFiles = 0;
};

// More dots than this in a day would only cover each other: a day keeps an even sample.
constexpr int MaxDotsPerDay = 200;

// The finished-run files "yymmddt.txt" of the days from..to (from invalid: from the first) and
// the lines of `set` in them. Only the named days' files are opened.
ChartHistory ReadChartHistory(const HistoryFolder& folder, int set, QDate from, QDate to);

// The day a history file holds ("121003t.txt" is 2012-10-03); invalid for any other name.
QDate HistoryFileDay(const QString& name);
// "yy.mm.dd" as the practice log and the ranking write it (a BackSpace mark after it is left
// out); invalid for any other text.
QDate LogDay(const QString& dateText);

struct ChartDay {
    QDate Date;
    float Best = 0; // seconds
    qint64 Count = 0;
    bool NewTop = false;      // a run became the No. 1 that day
    bool FromHistory = false; // not in the practice log: best and count from the history
};

struct ChartDot {
    QDate Date;
    qint32 Second = -1;
    float Time = 0;
    qint32 Nth = 0;
    qint32 DayCount = 0;
    bool Drill = false; // a letter-pair drill run, not a run of the history
};

// One level of the scale, the times from Faster up to (not including) Slower.
struct ChartBand {
    QString Code;
    float Faster = 0;
    float Slower = 0;
};

struct ProgressChart {
    QDate From;
    QDate To;
    std::vector<ChartDay> Days;      // oldest first, only days with a run of the set
    std::vector<ChartDot> Dots;      // oldest first
    std::vector<ChartDot> DrillDots; // the drill log's runs, oldest first
    // The time axis, fastest at the top: the edges of the bands that hold what is drawn.
    float Top = 0;
    float Bottom = 0;
    std::vector<ChartBand> Bands; // fastest first
    float No1 = 0;                // the ranking's No. 1, 0 when there is none
    QDate No1Date;
    // The log's last record: days that dropped off it and their runs of the set.
    qint64 FoldedDays = 0;
    qint64 FoldedRuns = 0;
    int DamagedDays = 0; // log records whose date or time could not be read
    qint64 DamagedLines = 0;
    // Dots (drill runs too) slower than Bottom: not drawn, so the window names how many.
    qint64 OffChart = 0;
    QString Empty; // why nothing is drawn; empty when something is
};

// The chart of `set` over `range` up to `today`. no1Time and no1Date are slot 0 of the set's
// ranking; history is null when the runs are not asked for, and so are drills (the drill log's
// runs of the set, as ReadDrillLog gives them). A chart of drill runs alone is drawn as well.
ProgressChart ProgressChartOf(const PracticeLog& log, int set, ChartRange range, QDate today, float no1Time,
                              const QString& no1Date, const ChartHistory* history,
                              const std::vector<DrillRun>* drills = nullptr);

// Tool tips: date, time, level and runs.
QString ChartDayTip(const ChartDay& day);
QString ChartDotTip(const ChartDot& dot);
