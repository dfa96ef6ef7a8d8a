#pragma once

#include "records/PracticeLog.h"

#include <QString>

#include <array>

// What the practice-results window shows of the log: the totals, the day of each set's current
// No. 1, the cells of a day, and the pages of 15 days from the latest day back.

constexpr int DaysPerPage = 15;

// The last listed day: the record before the first empty date, -1 when there is none.
int LastPracticeDay(const PracticeLog& log);

// Per set the latest day on which a run became the new No. 1, -1 when no day has one.
std::array<int, 4> CurrentBestDays(const PracticeLog& log);

struct PracticeTotals {
    qint64 Days = 0; // listed days plus the days folded into the last record
    std::array<qint64, 4> Counts{};
    qint64 AllCounts = 0;
};
PracticeTotals PracticeLogTotals(const PracticeLog& log);

// One set's cells of one day.
struct DayCells {
    enum class Mark { Plain, NewTop, CurrentBest }; // black, blue, red
    bool Empty = true;                              // no run of the set that day: "-" cells, no count
    QString Time;                                   // "#0.000", or "-"
    QString Level;                                  // the level of the time, or "-"
    QString LevelFamily;                            // the level's font
    QString Count;
    Mark Colour = Mark::Plain;
};
DayCells DayCellsOf(const DayRecord& day, int set, int record, int bestDay);

// The 15-day pages: page 1 holds the latest days. Page numbers follow the buttons as they are
// pressed, so that going to the oldest page of an empty log still shows page 1.
class PracticePages {
public:
    explicit PracticePages(int lastDay);

    int Start() const { return m_start; } // the record at the top of the page
    int Page() const { return m_page; }
    int PageCount() const { return m_pageCount; }

    bool HasOlder() const { return m_lastDay >= m_start + DaysPerPage; }
    bool HasNewer() const { return m_start - DaysPerPage >= 0; }

    void Oldest();
    void Older();
    void Newer();
    void Newest();

private:
    int m_lastDay;
    int m_pageCount;
    int m_start = 0;
    int m_page = 1;
};
