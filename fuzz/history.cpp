// The daily history files "EW全履歴/*t.txt" and "*e.txt" as read in memory: the lines as the
// readers cut them, the daily history window, the rank among every logged run and the heavy-user
// lists. Listed, fetched from with a cache, and appended to on real files in the harness "saves".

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

// A history folder of one day whose finished and aborted runs are both the input.
class MemoryFolder final : public HistoryFolder {
public:
    explicit MemoryFolder(const QByteArray& bytes) : HistoryFolder(QString()), m_bytes(bytes) {
        SetPieceBytes(bytes.size() + 1);
    }
    QStringList FileNames() const override {
        const QDate day(2026, 12, 12);
        return {AbortedRunFileName(day).section(u'/', -1), FinishedRunFileName(day).section(u'/', -1)};
    }
    // Whole at once: the piece is larger than the input.
    bool Read(const QString&, QByteArray* bytes) const override {
        *bytes = m_bytes;
        return true;
    }

private:
    QByteArray m_bytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    Window(bytes, false);
    Window(bytes, true);

    // Every set's lines, and the heavy-user lists collected from them as the fetch does.
    HeavyCollector collector;
    for (int set = 0; set < 4; ++set) {
        for (const HistoryFieldSet wanted : {HistoryFieldSet::Total, HistoryFieldSet::TotalAndLaps}) {
            const HistoryLines lines(set, wanted);
            lines.ReadAll(bytes, [&](const HistoryRunFields& run) {
                qint64 value = 0;
                run.Total.Thousandths(&value);
                run.Total.Number();
                run.Total.Trimmed().Text();
                for (const HistoryField& lap : run.Laps)
                    lap.Thousandths(&value);
                if (set == 1 && wanted == HistoryFieldSet::TotalAndLaps)
                    collector.Add(run);
                return true;
            });
        }
    }
    for (const auto& column : collector.Lists().Columns)
        FUZZ_CHECK(column.size() <= std::size_t(HeavyListLimit));

    // The rank among the logged runs, with the day's files in memory.
    const MemoryFolder folder(bytes);
    for (int set = 0; set < 4; ++set) {
        for (const float time : {0.0f, 30.5f, 999.0f, std::numeric_limits<float>::infinity()}) {
            const HistoryRank rank = RankInHistory(folder, set, time);
            FUZZ_CHECK(rank.Rank >= 0 && rank.Entries >= 0);
        }
    }
    return 0;
}
