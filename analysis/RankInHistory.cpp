#include "analysis/RankInHistory.h"

#include "practice/Format.h"
#include "records/HistoryReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxEntries = 32767; // the count was a 16-bit integer

// The fields sorted as texts and walked in that order, compared by the numbers they start with.
int RankInSortedTexts(std::vector<HistoryField> fields, double shown) {
    std::sort(fields.begin(), fields.end());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const double value = fields[i].Number();
        if (value == shown)
            return int(i) + 1;
        if (value > shown)
            return int(i);
    }
    return int(fields.size());
}

// Times as the history writes them sort in numeric order, so counting them needs no sort.
bool RankOfRegularTimes(const std::vector<HistoryField>& fields, qint64 shownMs, int* rank) {
    int faster = 0;
    bool equal = false;
    for (const HistoryField& field : fields) {
        qint64 ms = 0;
        if (field.Size() != 7 || !field.Thousandths(&ms))
            return false;
        if (ms < shownMs)
            ++faster;
        else if (ms == shownMs)
            equal = true;
    }
    *rank = faster + (equal ? 1 : 0);
    return true;
}

HistoryRank Result(int rank, int entries) {
    HistoryRank result;
    result.Entries = entries;
    if (entries == 0 || entries > MaxEntries) {
        result.Overflow = true;
        result.Text = u"OverFlow"_s;
        result.ToolTip = u"順位取得不可"_s;
        return result;
    }
    result.Rank = rank;
    result.Text = QString::number(rank) + u" 位"_s;
    result.ToolTip = u"打切り "_s + QString::number(entries) + u" 回"_s;
    return result;
}

} // namespace

HistoryRank RankInHistory(const QString& dataDir, int set, float shownTime) {
    return RankInHistory(HistoryFolder(dataDir), set, shownTime);
}

HistoryRank RankInHistory(const HistoryFolder& folder, int set, float shownTime) {
    const double shown = Format(shownTime, u"0.000"_s).toDouble();
    std::vector<HistoryField> totals;
    // Counting stops just past the limit: the rank is not shown then.
    folder.ReadRuns(folder.FinishedRunFiles(), HistoryLines(set, HistoryFieldSet::Total),
                    [&totals](const HistoryRunFields& run) {
                        totals.push_back(run.Total);
                        return totals.size() <= std::size_t(MaxEntries);
                    });
    const int entries = int(totals.size());
    if (entries > MaxEntries)
        return Result(0, entries);
    int rank = 0;
    if (!RankOfRegularTimes(totals, std::llround(shown * 1000), &rank))
        rank = RankInSortedTexts(std::move(totals), shown); // hand-edited lines
    return Result(rank, entries);
}
