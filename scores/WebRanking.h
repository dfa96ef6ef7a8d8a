#pragma once

#include "practice/Settings.h"
#include "records/RankingFile.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The national ranking table "EWlkg.csv" that the user drops into the data folder: read
// only, never written. Table 0 is the overall ranking by points, tables 1 to 4 the word
// sets by time, each with the user's two position rows among the participants.

constexpr int WebTableCount = 5;
constexpr int WebOverallTable = 0;
// The overall section is read for at most this many lines.
constexpr int WebMaxParticipants = 5000;
// A time the table and the user's values use for "no record".
constexpr float WebNoTime = 999.0f;

enum class WebRowKind { Participant, Current, Reachable };

struct WebRankingRow {
    QString Name;
    QString Value; // points or time as written; "cu" or "ka" on a position row
    QString Level;
    WebRowKind Kind = WebRowKind::Participant;

    bool IsPosition() const { return Kind != WebRowKind::Participant; }
    bool operator==(const WebRankingRow&) const = default;
};

using WebTable = QList<WebRankingRow>;

struct WebRanking {
    QString UpdateDate; // the first 8 characters of the header line, as they stand
    int Participants = 0;
    std::array<WebTable, WebTableCount> Tables;
    int SkippedLines = 0; // lines that could not be read as a participant or a separator
};

// The leading number of a text, as the table's values are compared; none without one.
std::optional<double> LeadingNumber(const QString& text);

// Decodes the file's bytes (code page 932 unless it starts with a UTF-8 or UTF-16 mark) and
// reads what can be read; the position rows are not inserted yet.
WebRanking ParseWebRanking(const QByteArray& bytes);

// The data folder's "EWlkg.csv". False with a message when the file is missing or cannot be
// read; nothing is ever written.
QString WebRankingFileName();
bool LoadWebRanking(const QString& dataDir, WebRanking* ranking, QString* error);

// The user's own values, from the four ranking files.
struct WebUserValues {
    std::array<float, 4> CurrentTimes{};   // best runs; WebNoTime when missing
    std::array<float, 4> ReachableTimes{}; // eight best laps; WebNoTime when missing
    qint32 CurrentTotal = 0;
    qint32 ReachableTotal = 0;
    QString CurrentLevel; // " -" unless every set has a time
    QString ReachableLevel;
};
// A table that could not be read is passed as std::nullopt: that set has no values.
WebUserValues ComputeUserValues(const std::array<std::optional<RankingTable>, 4>& tables);

enum class WebValueKind { Points, Time };
// Puts the reachable and current rows before the first participant they reach (at the end
// when none), the reachable one first when both go to the same place.
WebTable InsertPositionRows(const WebTable& table, double current, double reachable, WebValueKind kind);

// Competition ranks (1, 1, 3) over the participants, ties on equal value texts; a position
// row has the rank the user would take there.
QList<int> CompetitionRanks(const WebTable& table);

// Speeds (24000 / time) of the timed participants of a set table.
struct SpeedStats {
    double Mean = 0;
    double Deviation = 0; // population standard deviation
    int Count = 0;
};
SpeedStats ComputeSpeedStats(const WebTable& table);
// None for a missing time, a set without timed participants or one where all are equal.
std::optional<float> DeviationValue(float seconds, const SpeedStats& stats);
// "#0.00", or "-" when there is no value.
QString DeviationText(float seconds, const SpeedStats& stats);

// 0 for "-", 1 (J) to 38 (ZF and faster but ZS); none for ZS and unknown texts.
constexpr int LevelBinCount = 39;
std::optional<int> LevelBin(const QString& level);
// The level's bin and whether it lies beyond ZF (it then counts in bin 38).
bool BeyondZf(const QString& level);
// The text a bin stands for: "-", "J" … "ZF", "ZF+" when the distribution reaches beyond ZF.
QString LevelBinText(int bin, bool beyondZf);

struct LevelDistribution {
    std::array<int, LevelBinCount> Counts{};
    bool BeyondZf = false;
    void Add(const QString& level);
};

// True when a time stands for no record: 0, negative or above 998.
bool MissingTime(double seconds);

// The lines of the two lists, ranks given.
QString OverallLine(const WebRankingRow& row, int rank, qint32 total, const QString& level);
QString SetLine(const WebRankingRow& row, int rank, float userTime);

// " (" points, level, rank "位) " then per set "(" time "秒" level rank "位)".
struct PositionFigures {
    qint32 Total = 0;
    QString Level;
    int Rank = 0;
    std::array<float, 4> Times{};
    std::array<int, 4> SetRanks{};
};
QString BuildPositionSummary(const PositionFigures& figures);

// The figures of the current or reachable position in the five tables with positions inserted.
PositionFigures PositionFiguresOf(const std::array<WebTable, WebTableCount>& tables, WebRowKind kind,
                                  const WebUserValues& user);

// The memo "EWmemo.txt": a block per change, the last summaries kept in two settings text slots.
QString MemoFileName();
QString MemoHeader(const QString& updateDate, int participants, const QDate& today);

struct MemoInput {
    QString UpdateDate;
    int Participants = 0;
    QDate Today;
    QString Current;
    QString Reachable;
};
// Appends what changed since the kept summaries (a full block when the memo is gone and
// nothing changed) and keeps what was written in `kept` (its two summary text slots). False with
// the record-file layer's message when the append failed: nothing is kept then.
bool AppendMemo(const QString& dataDir, const MemoInput& input, Settings& kept, bool* wrote, QString* error);
