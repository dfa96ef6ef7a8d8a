/*
 * Applies a finished run to a ranking table. The run goes into the 100 time-ordered slots, and
 * further slots each hold a ten-entry list spread over the first five Laps of two neighbouring
 * slots. A list is gathered by TenListOf, updated by InsertInto and written back by StoreTenList.
 * Each speed list also records, in Laps[7] of its first slot, the place the run took. The
 * InsertResult from InsertRun then drives ShownRankIndex and NameTopEntry.
 */
#include "records/RankingRules.h"

#include "practice/Format.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int LastPlaceLap = 7;
constexpr int NotEntered = 100;
constexpr int NamedPlaces = 15;
constexpr int StretchKeys = 20;

using TenList = std::array<float, 10>;

// The inverse of TenListOf: entries 0-4 go to the first slot and 5-9 to the next.
void StoreTenList(RankingTable& table, int firstSlot, const TenList& list) {
    for (int i = 0; i < 5; ++i) {
        table[firstSlot].Laps[i] = list[i];
        table[firstSlot + 1].Laps[i] = list[i + 5];
    }
}

// Puts value at the first entry it beats (entry 9 drops out); the entry, or 100.
template <typename Beats> int InsertInto(TenList& list, float value, Beats beats) {
    // The comparison is strict, so a value equal to an entry goes below it. Inserting 2 with less
    // into {1, 2, 2, ...} lands at index 3.
    const auto at = std::find_if(list.begin(), list.end(), [&](float entry) { return beats(value, entry); });
    if (at == list.end())
        return NotEntered;
    // Entries from the insertion point to index 8 move down one place, and entry 9 is lost.
    std::move_backward(at, list.end() - 1, list.end());
    *at = value;
    return static_cast<int>(at - list.begin());
}

void InsertSpeed(RankingTable& table, int firstSlot, float value, bool descending) {
    TenList list = TenListOf(table, firstSlot);
    const int place = descending ? InsertInto(list, value, std::greater<float>())
                                 : InsertInto(list, value, std::less<float>());
    StoreTenList(table, firstSlot, list);
    // Stored as a float, so that LastPlaceOf can read it back from the same Laps array.
    table[firstSlot].Laps[LastPlaceLap] = static_cast<float>(place);
}

} // namespace

TenList TenListOf(const RankingTable& table, int firstSlot) {
    TenList list{};
    for (int i = 0; i < 5; ++i) {
        list[i] = table[firstSlot].Laps[i];
        list[i + 5] = table[firstSlot + 1].Laps[i];
    }
    return list;
}

int LastPlaceOf(const RankingTable& table, int firstSlot) {
    // Any other value, infinite or not a number included, comes from a damaged file.
    const float place = table[firstSlot].Laps[LastPlaceLap];
    // The range check comes before the cast, because converting NaN, an infinity or an
    // out-of-range float to int is undefined.
    return place >= 0 && place <= NotEntered ? static_cast<int>(place) : NotEntered;
}

InsertResult InsertRun(RankingTable& table, const TopRecord& run, bool backSpaceMode) {
    InsertResult result;
    const float t = run.Time;
    // Equal to the 100th time is not good enough.
    if (!(t < table[RankedSlots - 1].Time))
        return result;

    int pos = 0;
    // This loop always stops at slot 99 or earlier, because the check above proved that t is below
    // slot 99's time.
    while (!(t < table[pos].Time))
        ++pos;
    result.InsertPos = pos;
    // Counts the run of equal times directly above. For times 10, 12, 12 and a run of 12, pos is
    // 3, TiedAbove is 2 and the shown index is 1.
    if (pos > 0 && table[pos - 1].Time == t) {
        result.IsTie = true;
        while (result.TiedAbove < pos && table[pos - 1 - result.TiedAbove].Time == t)
            ++result.TiedAbove;
    }

    // Slots pos to 98 shift down one, and slot 99 drops out.
    std::move_backward(table.begin() + pos, table.begin() + RankedSlots - 1, table.begin() + RankedSlots);
    TopRecord& entry = table[pos];
    entry.Name.clear();
    entry.Time = t;
    entry.Laps = run.Laps;
    entry.Misses = run.Misses;
    entry.DateText = backSpaceMode ? run.DateText + u" *"_s : run.DateText;
    return result;
}

int ShownRankIndex(const InsertResult& result) {
    return result.IsTie ? result.InsertPos - result.TiedAbove : result.InsertPos;
}

void NameTopEntry(RankingTable& table, const InsertResult& result, const QString& acceptedText, QTime now,
                  QString& lastName) {
    // An unranked run has InsertPos 100 and is skipped here.
    if (result.InsertPos < 0 || result.InsertPos >= NamedPlaces)
        return;
    table[result.InsertPos].Name = acceptedText.isEmpty() ? Format(now, u"hh:mm:ss"_s) : acceptedText;
    lastName = acceptedText;
}

void MarkNewBest(RankingTable& table, float time) {
    TopRecord& marker = table[RankingSlot::Countdown];
    marker.Time = time;
    marker.Misses = NewBestMarkerValue;
    marker.DateText = QString::fromUtf16(NewBestMarkerText);
}

void UpdateBestLaps(RankingTable& table, const std::array<float, 8>& laps) {
    TenList list = TenListOf(table, RankingSlot::BestLaps);
    for (const float lap : laps)
        InsertInto(list, lap, std::less<float>());
    StoreTenList(table, RankingSlot::BestLaps, list);
}

void UpdateSpeedLists(RankingTable& table, const RunDetail& lastRun) {
    const auto& times = lastRun.KeyTimes;
    // Sums in single precision, as the lists have always been kept.
    float sum = 0;
    for (int i = 0; i < StretchKeys; ++i)
        sum += times[i];
    float low = sum;
    float high = sum;
    // A window of 20 key times slides over the rest. low is the quickest window and becomes the
    // top speed; high is the slowest window and becomes the worst speed. Both lists are
    // descending, because a smaller sum gives a larger value.
    for (int i = StretchKeys; i < static_cast<int>(times.size()); ++i) {
        sum = sum - times[i - StretchKeys] + times[i];
        high = std::max(high, sum);
        low = std::min(low, sum);
    }
    InsertSpeed(table, RankingSlot::TopSpeed, 1200000.0f / low, true);
    InsertSpeed(table, RankingSlot::WorstSpeed, 1200000.0f / high, true);

    // A new file holds zeros where an ascending list needs "nothing yet".
    for (const int slot : {RankingSlot::FirstKey, RankingSlot::FirstKey + 1}) {
        for (int i = 0; i < 5; ++i) {
            // 999 stands in for an empty entry, so that any real time beats it in the ascending
            // insert.
            if (table[slot].Laps[i] == 0)
                table[slot].Laps[i] = 999;
        }
    }
    const float firstKey = times[0] == 0 ? 0.001f : times[0] / 1000.0f;
    InsertSpeed(table, RankingSlot::FirstKey, firstKey, false);
}

QString DifferenceText(float runTime, float otherTime) {
    return Format(runTime - otherTime, u"##0.000"_s) + u" 秒"_s;
}
