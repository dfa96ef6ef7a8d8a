// The daily history files "EW全履歴/*t.txt" and "*e.txt": the lines as the readers cut them,
// the daily history window, the rank among every logged run, the heavy-user lists without a
// cache, the record check's reading of them, and a run's line appended.

#include "FuzzSupport.h"

#include "analysis/HeavyUser.h"
#include "analysis/RankInHistory.h"
#include "records/DailyHistoryView.h"
#include "records/History.h"
#include "records/HistoryReader.h"

#include <limits>

namespace {

void Window(const QByteArray& bytes, bool aborted) {
    const std::vector<HistoryEntry> entries = CutHistoryFile(bytes);
    for (int filter = 0; filter < HistoryFilterCount; ++filter) {
        for (int sort = 0; sort < HistorySortCount; ++sort) {
            const std::vector<int> listed = ListedEntries(entries, FilterOfCode(filter, 2), SortOfCode(sort));
            FUZZ_CHECK(listed.size() <= entries.size());
            AveragesOf(entries, listed, aborted);
        }
    }
    for (const HistoryEntry& entry : entries)
        HistoryListLine(entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    Window(bytes, false);
    Window(bytes, true);

    for (int set = 0; set < 4; ++set) {
        for (const HistoryFieldSet wanted : {HistoryFieldSet::Total, HistoryFieldSet::TotalAndLaps}) {
            const HistoryLines lines(set, wanted);
            lines.ReadAll(bytes, [](const HistoryRunFields& run) {
                qint64 value = 0;
                run.Total.Thousandths(&value);
                run.Total.Number();
                run.Total.Trimmed().Text();
                for (const HistoryField& lap : run.Laps)
                    lap.Thousandths(&value);
                return true;
            });
        }
    }

    const QString dir = fuzz::DataFolder();
    const QDate day(2026, 12, 12);
    const QDate today(2026, 12, 13);
    fuzz::Put(dir, FinishedRunFileName(day), bytes);
    fuzz::Put(dir, AbortedRunFileName(day), bytes);
    for (int set = 0; set < 4; ++set) {
        for (const float time : {0.0f, 30.5f, 999.0f, std::numeric_limits<float>::infinity()}) {
            const HistoryRank rank = RankInHistory(dir, set, time);
            FUZZ_CHECK(rank.Rank >= 0 && rank.Entries >= 0);
        }
    }
    const HistoryFolder folder(dir);
    const HeavyFetchResult fetched = FetchHeavyLists(folder, 1, today);
    for (const auto& column : fetched.Lists.Columns)
        FUZZ_CHECK(column.size() <= std::size_t(HeavyListLimit));
    QStringList names;
    QString error;
    FUZZ_CHECK(ListHistoryFiles(dir, today, &names, &error));

    // A run logged on that day: its line is read back as one of the set's.
    TopRecord run;
    run.Time = 30.5f;
    run.Laps.fill(30.5f / 8);
    RunCounters counters;
    FUZZ_CHECK(LogFinishedRun(dir, day, QTime(9, 30), 3, run, InsertResult{}, counters, &error));
    int found = 0;
    const HistoryLines lines(3, HistoryFieldSet::TotalAndLaps);
    lines.ReadAll(fuzz::Get(dir, FinishedRunFileName(day)), [&](const HistoryRunFields& fields) {
        qint64 value = 0;
        found += fields.Total.Thousandths(&value) && value == 30500;
        return true;
    });
    FUZZ_CHECK(found >= 1);
    FUZZ_CHECK(RankInHistory(dir, 3, 30.5f).Entries >= 1);
    return 0;
}
