#include "records/PracticeResults.h"

#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/WordSet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The folded-day count kept as text in the last record, read as the log update reads it; a
// hand-edited text that is no count adds no days.
qint64 FoldedDays(const QString& text) {
    bool ok = false;
    const qint64 days = text.trimmed().toLongLong(&ok);
    return ok && days > 0 ? days : 0;
}

// Int(a / b) for b > 0: rounded down, also below zero.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

int LastPracticeDay(const PracticeLog& log) {
    int last = -1;
    while (last + 1 < PracticeLogDays && !log[std::size_t(last + 1)].DateText.isEmpty())
        ++last;
    return last;
}

std::array<int, 4> CurrentBestDays(const PracticeLog& log) {
    std::array<int, 4> days;
    days.fill(-1);
    for (int set = 0; set < WordSetCount; ++set) {
        for (int record = 0; record < PracticeLogDays; ++record) {
            if (log[std::size_t(record)].NewTop[std::size_t(set)]) {
                days[std::size_t(set)] = record;
                break;
            }
        }
    }
    return days;
}

PracticeTotals PracticeLogTotals(const PracticeLog& log) {
    PracticeTotals totals;
    auto add = [&totals](const DayRecord& day) {
        for (int set = 0; set < WordSetCount; ++set)
            totals.Counts[std::size_t(set)] += day.Count[std::size_t(set)];
    };
    int record = 0;
    while (record < PracticeLogDays && !log[std::size_t(record)].DateText.isEmpty())
        add(log[std::size_t(record++)]);
    totals.Days = record;
    // The last record stands for the days that dropped off the end, not for a day of its own.
    // Only a full list reaches it: a hand-made gap ends the count before it.
    const DayRecord& folded = log[FoldedDaysRecord];
    if (record == PracticeLogDays && !folded.DateText.isEmpty()) {
        totals.Days += FoldedDays(folded.DateText);
        add(folded);
    }
    for (qint64 count : totals.Counts)
        totals.AllCounts += count;
    return totals;
}

DayCells DayCellsOf(const DayRecord& day, int set, int record, int bestDay) {
    const int k = ValidWordSet(set);
    const float best = day.Best[std::size_t(k)];
    DayCells cells;
    // A time that is no positive number (never written, or edited by hand) shows as no run.
    if (!(best > 0)) {
        cells.Time = u"-"_s;
        cells.Level = u"-"_s;
        return cells;
    }
    cells.Empty = false;
    cells.Time = Format(best, u"#0.000"_s);
    cells.Level = LevelOf(best);
    cells.LevelFamily = LevelFont(best);
    cells.Count = QString::number(day.Count[std::size_t(k)]);
    if (day.NewTop[std::size_t(k)])
        cells.Colour = record == bestDay ? DayCells::Mark::CurrentBest : DayCells::Mark::NewTop;
    return cells;
}

PracticePages::PracticePages(int lastDay)
    : m_lastDay(std::clamp(lastDay, -1, PracticeLogDays - 1)),
      m_pageCount(FloorDiv(m_lastDay, DaysPerPage) + 1) {}

void PracticePages::Oldest() {
    m_start = std::max(0, FloorDiv(m_lastDay, DaysPerPage) * DaysPerPage);
    // An empty log has no pages, and the window stays on its first.
    m_page = std::max(1, m_pageCount);
}

void PracticePages::Older() {
    if (!HasOlder())
        return;
    m_start += DaysPerPage;
    ++m_page;
}

void PracticePages::Newer() {
    if (!HasNewer())
        return;
    m_start -= DaysPerPage;
    --m_page;
}

void PracticePages::Newest() {
    m_start = 0;
    m_page = 1;
}
