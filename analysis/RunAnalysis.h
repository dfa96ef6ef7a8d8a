#pragma once

#include "analysis/WeakWords.h"
#include "records/DetailFile.h"
#include "records/RankingFile.h"

#include <QString>

#include <array>
#include <vector>

// The one message for a record that could not be read or analysed; the program ends after it.
inline QString UnreadableRecordMessage() {
    return QStringLiteral("ファイルを読み込めませんでした。");
}

// Speeds need 20 keystrokes: the curves start at position 19.
constexpr int FirstSpeedPosition = 19;
constexpr int AnalysisPicks = 8;

enum class WordHighlight { None, Fast, Slow };

struct WordPick {
    int Word = 0;     // word number in the run
    QString Text;     // from 13 characters on: the first 10 and "…"
    QString ToolTip;  // the whole word, for fast words of 9 characters or more
    QString TimeText; // "0.123 秒"
    QString LossText; // slow words: "0.045 秒", or "-     " when there was no loss
};

struct SlowPair {
    int Position = 0; // of the second letter; the first is at Position - 1
    QString First;
    QString Second;
    QString FirstTip; // the recorded time of that position, "0.456 秒"
    QString SecondTip;
};

enum class LapMarkKind { None, Place, Faster, Fastest };

struct LapMark {
    LapMarkKind Kind = LapMarkKind::None;
    QString Text; // "1" to "10" for a place among the best laps ever, "+" or "*"
};

// Everything the record detail window and its replay show of one run.
struct RunAnalysis {
    bool Ok = false;
    QString Failure; // what made the figures impossible; the user only sees UnreadableRecordMessage()

    std::array<qint32, 400> C{}; // cumulative ms; C[399] is the total time itself
    float Total = 0;
    float AvgSpeed = 0; // keystrokes per minute
    QString Level;
    std::array<QString, 8> LapLevels;
    float TimeLoss = 0; // seconds lost to misses

    float TopSpeed = 0;
    float WorstSpeed = 0;
    float SpeedRange = 0;
    int TopStart = 0; // first position of the fastest 20 keystrokes
    int WorstStart = 0;

    QString LapStability; // "93.4%"
    QString HighSideStability;
    QString LowSideStability;

    std::array<QString, 400> CellTips;
    std::array<WordHighlight, 400> Highlights{};

    int LastWord = 0;
    std::vector<WordPace> Paces; // words 0 to LastWord
    std::vector<WordPick> FastWords;
    std::vector<WordPick> SlowWords;
    std::vector<SlowPair> SlowPairs;

    QString RankText; // "3 位" or "- 位"
    std::array<LapMark, 8> LapMarks;
    // Places among the all-time top tens, "1" to "10", or empty. A first-key place also shows "Fst".
    QString TopSpeedPlace;
    QString WorstSpeedPlace;
    QString FirstKeyPlace;

    QString NoMissLine;
    QString FirstHalfLine;
    QString SecondHalfLine;
    int FirstHalfAt = FirstSpeedPosition;
    int SecondHalfAt = 200;
};

// The record of the run detail file that a record kind of the detail window shows: 0 last run,
// 1 best, 2 the run just finished, 10 best without a miss, 11 best with 1 to 4 misses.
int DetailRecordIndex(int recordKind);

// recordIndex is the record's place in the run detail file: 0 last run, 1 best, 2 best without a
// miss, 3 best with 1 to 4 misses. Without a ranking (a file from another user) the record counts
// as a best run and everything that compares with the ranking stays empty.
RunAnalysis AnalyseRun(const RunDetail& record, int recordIndex, const RankingTable* ranking);

// Speeds in keystrokes per minute at position i (19 to 399) of an analysed run.
double InstantSpeed(const RunAnalysis& analysis, int i); // over the last 20 keystrokes
QString InstantLevel(const RunAnalysis& analysis, int i);
double AverageSpeedAt(const RunAnalysis& analysis, int i); // from the start
QString AverageLevelAt(const RunAnalysis& analysis, int i);

// The graph leaves two empty columns after every lap.
inline int GraphColumn(int i) {
    return i + 2 * (i / 50);
}
