#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// What the daily history window shows of a history file: each line cut into its fields by
// character position, the list's filters and orders, and the averages under the list. A line
// edited by hand shows garbled fields; nothing here fails on any bytes.

// Fields of one line as the window shows them, each with its padding.
struct HistoryEntry {
    QString No;                  // line number from 1, right-aligned in 4
    QString Date;                // characters 1-9
    QString Time;                // 12-19
    QString Set;                 // " " + 22-25, as the set tags are written
    QString Total;               // 28-34
    QString Level;               // 37-38
    std::array<QString, 8> Laps; // six characters each from 41, 49, ... 97
    QString Misses;              // 105-106
    QString Rank;                // 109-110; " -" where the line holds "00" (rank 100)
    QString Stability;           // 113-120, with its "%"
};

// index: the line's place in its file, from 0. Characters past the end of the line read as empty.
HistoryEntry CutHistoryLine(const QString& line, int index);

// Day files only grow by one line a run; a file far larger than any day can fill is shown
// this far and no further, so that the list stays quick. Readers take one byte more, to learn
// that the file goes on.
constexpr qsizetype MaxHistoryFileBytes = 8 * 1024 * 1024;

// The lines of a file in code page 932, ended by LF with or without CR; an empty piece after
// the last line end is no line. Bytes beyond MaxHistoryFileBytes set `cut` and leave off the
// line the limit falls in as well: a cut line would show as a run of its own.
QStringList HistoryFileLines(const QByteArray& bytes, bool* cut = nullptr);
std::vector<HistoryEntry> CutHistoryFile(const QByteArray& bytes, bool* cut = nullptr);
// What the window says when only the first `shown` lines of a file are listed.
QString HistoryPartNote(const QString& fileName, int shown);

// The list's choices as their lists hold them.
// OwnList: the own list in use (its row is offered only while one is).
enum class HistoryFilter { AllSets, Set0, Set1, Set2, Set3, OwnList };
enum class HistorySort { TimeAscending, TimeDescending, Total };
constexpr int HistoryFilterCount = 6;
constexpr int HistorySortCount = 3;

// The codes the settings slots hold, and back. A code the window never writes counts as 0.
int SortCode(HistorySort sort);
HistorySort SortOfCode(int code);
int FilterCode(HistoryFilter filter);
HistoryFilter FilterOfCode(int code, int currentSet);
// The set a filter shows: 0 to 3, or OwnListSet; not for AllSets.
int FilterSet(HistoryFilter filter);

// Which entries the list shows and in which order. By total the texts are compared as
// written (right-aligned, so "99.999" comes before "100.000"); equal totals keep file order.
std::vector<int> ListedEntries(const std::vector<HistoryEntry>& entries, HistoryFilter filter,
                               HistorySort sort);

// No + set + "  " + total + "  " + level + "  " + lap 1 ... + "  " + misses + "  " + rank.
QString HistoryListLine(const HistoryEntry& entry);
// Where the fields start in a list line, counted in half-width character cells: the set tag's
// four full-width characters take two cells each.
namespace HistoryListCells {
constexpr int No = 0;
constexpr int Set = 4;
constexpr int Total = 15;
constexpr int Level = 24;
constexpr int FirstLap = 28;
constexpr int LapPitch = 8;
constexpr int Misses = 92;
constexpr int Rank = 96;
constexpr int Width = 98;
} // namespace HistoryListCells

// The eleven cells of the Average row.
struct HistoryAverages {
    QString Total;
    QString Level;
    std::array<QString, 8> Laps;
    QString Misses;
};
// Means of the listed entries' numbers; "   -  " in every cell for an aborted-run file or an
// empty list.
HistoryAverages AveragesOf(const std::vector<HistoryEntry>& entries, const std::vector<int>& listed,
                           bool abortedRunFile);
inline const QString NoAverage = QStringLiteral("   -  ");

// The number a field starts with, spaces ignored wherever they are ("1 2" is 12); 0 when it
// starts with none.
double HistoryFieldValue(const QString& text);

// "121003t.txt": aborted-run files have "e" or "E" as seventh character.
bool IsAbortedRunFile(const QString& fileName);
// "121003Record" or "121003Escape", as the file list shows it.
QString HistoryFileItem(const QString& fileName);
// "121003" or "121003(Escape)", as the caption shows it.
QString HistoryFileStem(const QString& fileName);
// "日別練習履歴 - " + stem + the list's name, such as "全種目時刻降順リスト".
QString HistoryCaption(const QString& stem, HistoryFilter filter, HistorySort sort);
// "個別記録　Record No. " + record + " / " + count; record counts from 1, 0 for none.
QString HistoryRecordNumber(int record, int count);

// The text "?" puts in the list.
QStringList HistoryHelpLines();

// The "*.txt" files of the history folder, newest name first. Creates the folder and today's
// finished-run file when they are missing. False, with a message naming the folder, when the
// folder cannot be made or read; the list is then empty.
bool ListHistoryFiles(const QString& dataDir, QDate today, QStringList* names, QString* error);
