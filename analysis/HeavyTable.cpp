/*
 * Builds the cells of the heavy-user window's table for one record. The one-argument HeavyTableOf
 * fills the record's own time, level and speed cells and the two projected totals. The second
 * overload starts from that table and adds Best values, percentages, ranks, marks and colours
 * against the fetched lists. The view picks what the Best columns show: the mean of up to the 99
 * first entries of each list, or its n-th entry, with the fetched view showing the first. Ranks
 * are positions in the ascending lists, and thresholds are judged on the rounded digits the cells
 * show.
 */
#include "analysis/HeavyTable.h"

#include "practice/Format.h"
#include "practice/LevelScale.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace HeavyColumn;

namespace {

constexpr int LapCount = 8;
// MeanOf caps the view-0 mean at a list's first 99 entries; ShownBestRankBelow hides a lap's Best
// rank of 999 or more behind NoBestRank.
constexpr int MeanOf = 99;
constexpr int ShownBestRankBelow = 999;
const QString NoRank = u"-- "_s;
const QString NoBestRank = u"- "_s;

QString Seconds(double value) {
    return Format(value, u"0.000"_s);
}

QString Hundredths(double value) {
    return Format(value, u"0.00"_s);
}

// Keys a minute: 24000 for a whole run's time, 3000 for a lap's.
QString SpeedText(double keys, double seconds) {
    // A zero or negative time shows "-" instead of dividing; e.g. 3000 keys in 20 s shows 150.00.
    return seconds > 0 ? Hundredths(keys / seconds) : u"-"_s;
}

// The value as the window shows it, so that colours follow the digits the user reads.
double Shown(const QString& text) {
    return text.toDouble();
}

// Non-finite ratios, as from a zero record time, show an uncoloured "-". Otherwise the value is
// red at or above `red` and blue at or above `blue`, both tested on the parsed text, so a ratio
// whose shown digits reach a threshold takes its colour even when the raw value falls just short.
HeavyCell Percent(double value, double red, double blue) {
    if (!std::isfinite(value))
        return {u"-"_s};
    HeavyCell cell{Hundredths(value)};
    const double shown = Shown(cell.Text);
    cell.Colour = shown >= red ? HeavyColour::Red : shown >= blue ? HeavyColour::Blue : HeavyColour::Normal;
    return cell;
}

// 1-based place of a rank among `of` values: red within the first 1 %, blue within 5 %.
HeavyCell Rank(int rank, int of) {
    if (rank <= 0)
        return {NoRank};
    HeavyCell cell{QString::number(rank)};
    // Example: with 500 kept, ranks 1-5 are red and 6-25 blue; with fewer than 100 kept, 0.01 * of
    // is below 1, so no rank is ever red.
    if (rank <= 0.01 * of)
        cell.Colour = HeavyColour::Red;
    else if (rank <= 0.05 * of)
        cell.Colour = HeavyColour::Blue;
    return cell;
}

// The 1-based index of the first entry that reads as the text once its spaces are trimmed; 0
// when there is none.
int IndexOfText(const std::vector<HistoryField>& list, const QString& text) {
    const HistoryField wanted(QStringView(text).trimmed());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Trimmed() == wanted)
            return int(i) + 1;
    }
    return 0;
}

// The 1-based index of the first entry equal to or slower than a time; 0 when there is none.
int IndexAtLeast(const std::vector<HistoryField>& list, double seconds) {
    // The lists are ascending, so the index is the place a time would take among them, level with
    // equal entries; e.g. 61.0 against 60.5, 61.0, 62.0 gives 2.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Number() >= seconds)
            return int(i) + 1;
    }
    return 0;
}

// The laps as "00.000" followed by the lap number, fastest first.
QStringList SortedLaps(const HeavyRecord& record) {
    QStringList laps;
    // Each lap becomes a fixed-width time with its lap digit appended, so for laps under 100 s the
    // text sort orders by time and breaks ties by lap number; e.g. 12.345 on lap 3 becomes
    // "12.3453".
    for (int k = 0; k < LapCount; ++k)
        laps << Format(record.Laps[std::size_t(k)], u"00.000"_s) + QString::number(k + 1);
    laps.sort();
    return laps;
}

// Reads back the appended digit; lap numbers 1-8 are one character each.
int LapNumberOf(const QString& sortedLap) {
    return sortedLap.right(1).toInt();
}

// The fastest `count` laps, stretched to a whole run.
double Projected(const QStringList& sorted, int count) {
    // Sums the fastest `count` laps with the lap digit chopped off, scales by 8/count and rounds
    // to thousandths; e.g. seven laps totalling 70.000 s project to 80.000 s.
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += sorted[i].chopped(1).toDouble();
    return Shown(Seconds(sum * LapCount / count));
}

// The level grades `graded`, a whole-run time, while speed uses the row's own time and key count;
// lap rows pass eight times the lap.
void SetTimeCells(HeavyRow& row, double seconds, double keys, double graded) {
    row.Cells[Time].Text = Seconds(seconds);
    row.Cells[Level].Text = LevelOf(float(graded));
    row.Cells[Speed].Text = SpeedText(keys, seconds);
    row.LevelSeconds = float(graded);
}

// A value a view shows for one list.
struct ViewValue {
    bool Present = false;
    QString Text;
    double Value = 0;
};

// View 0 averages up to 99 first (fastest) entries, rounded to thousandths; view n takes entry n-1
// as its trimmed text. An empty list, or one shorter than n, leaves Present false, and callers
// then leave the Best cells empty.
ViewValue ValueOf(const std::vector<HistoryField>& list, int view) {
    ViewValue value;
    if (view == 0) {
        const std::size_t count = std::min(list.size(), std::size_t(MeanOf));
        if (count == 0)
            return value;
        double sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += list[i].Number();
        value.Text = Seconds(sum / double(count));
        value.Value = Shown(value.Text);
    } else {
        const std::size_t index = std::size_t(view - 1);
        if (index >= list.size())
            return value;
        value.Text = list[index].Trimmed().Text();
        value.Value = list[index].Number();
    }
    value.Present = true;
    return value;
}

void SetBestCells(HeavyRow& row, const QString& text, double seconds, double keys, double graded) {
    row.Cells[BestTime].Text = text;
    row.Cells[BestLevel].Text = LevelOf(float(graded));
    row.Cells[BestSpeed].Text = SpeedText(keys, seconds);
    row.BestLevelSeconds = float(graded);
}

// The four Best cells are coloured together, so a highlighted lap reads across its time, level,
// speed and rank.
void PaintBest(HeavyRow& row, HeavyColour colour) {
    for (const Column column : {BestTime, BestLevel, BestSpeed, BestRank})
        row.Cells[column].Colour = colour;
}

QString Heading(int view) {
    static const char* const headings[] = {"Average 99", "Best Record", "2nd Record", "3rd Record",
                                           "4th Record", "5th Record",  "6th Record", "7th Record",
                                           "8th Record", "9th Record"};
    // Views outside 0-9 take the nearest heading.
    return QString::fromLatin1(headings[std::clamp(view, 0, 9)]);
}

} // namespace

// Serves alone before a fetch and as the base of the fetched table. The projected rows scale the 7
// and the 6 fastest laps to a whole run and note in Mark which laps were left out.
HeavyTable HeavyTableOf(const HeavyRecord& record) {
    HeavyTable table;
    table.BestHeading = Heading(1);
    SetTimeCells(table.Rows[0], record.Total, 24000, record.Total);
    for (int k = 0; k < LapCount; ++k) {
        const double lap = record.Laps[std::size_t(k)];
        SetTimeCells(table.Rows[std::size_t(HeavyFirstLapRow + k)], lap, 3000, 8 * lap);
    }
    const QStringList sorted = SortedLaps(record);
    const double withoutSlowest = Projected(sorted, 7);
    const double withoutTwo = Projected(sorted, 6);
    HeavyRow& first = table.Rows[HeavyProjectedRow];
    HeavyRow& second = table.Rows[HeavyProjectedRow + 1];
    SetTimeCells(first, withoutSlowest, 24000, withoutSlowest);
    SetTimeCells(second, withoutTwo, 24000, withoutTwo);
    // sorted[7] is the slowest lap and sorted[6] the next, so the second row reads e.g. "w/o 2 5"
    // when lap 5 is slowest and lap 2 next.
    const QString slowest = QString::number(LapNumberOf(sorted[7]));
    first.Cells[Mark].Text = u"w/o "_s + slowest;
    second.Cells[Mark].Text = u"w/o "_s + QString::number(LapNumberOf(sorted[6])) + u' ' + slowest;
    return table;
}

HeavyTable HeavyTableOf(const HeavyRecord& record, const HeavyLists& lists, int view) {
    HeavyTable table = HeavyTableOf(record);
    const bool fetched = view == HeavyFetchedView;
    // The fetched view shows the same values as key 1 and differs only in which lap rows are
    // painted below.
    const int n = fetched ? 1 : std::clamp(view, 0, 9);
    const int kept = lists.Kept();
    table.BestHeading = Heading(n);
    table.Kept = QString::number(kept);

    // The total.
    HeavyRow& whole = table.Rows[0];
    const ViewValue total = ValueOf(lists.Totals(), n);
    if (total.Present) {
        SetBestCells(whole, total.Text, total.Value, 24000, total.Value);
        // Entry n of the ascending totals is n-th by definition, so the rank is the view number;
        // the mean has none.
        whole.Cells[BestRank].Text = n == 0 ? NoBestRank : QString::number(n);
        // Best total over the record's: e.g. 60 s against 62 s gives 96.77, blue from 91, red from
        // 97.
        whole.Cells[PercentA] = Percent(total.Value * 100 / record.Total, 97, 91);
    }
    // RankA places the record's total among the N kept totals, whether or not the view has a
    // value.
    whole.Cells[RankA] = Rank(IndexOfText(lists.Totals(), Seconds(record.Total)), kept);

    // The laps.
    const std::vector<HistoryField>& allLaps = lists.AllLaps();
    std::array<ViewValue, LapCount> laps;
    bool anyPlus = false;
    for (int k = 0; k < LapCount; ++k) {
        HeavyRow& row = table.Rows[std::size_t(HeavyFirstLapRow + k)];
        const double lap = record.Laps[std::size_t(k)];
        const std::vector<HistoryField>& position = lists.Laps(k + 1);
        const ViewValue value = ValueOf(position, n);
        laps[std::size_t(k)] = value;
        if (value.Present) {
            SetBestCells(row, value.Text, value.Value, 3000, 8 * value.Value);
            if (n != 0) {
                // Under a number key the Best rank is where the shown lap value stands among all
                // laps.
                const int place = IndexOfText(allLaps, value.Text);
                row.Cells[BestRank].Text =
                    place > 0 && place < ShownBestRankBelow ? QString::number(place) : NoBestRank;
            }
            // Reduces to value * 100 / lap, the best lap's share of this lap's time; e.g. 9.5 s
            // against 10 s gives 95.00, red.
            row.Cells[PercentA] = Percent((3000 / lap) * 100 / (3000 / value.Value), 95, 85);
        }
        row.Cells[RankA] = Rank(IndexOfText(position, Seconds(lap)), kept);
        if (!allLaps.empty())
            row.Cells[PercentB] = Percent(allLaps.front().Number() * 100 / lap, 95, 85);
        // RankB counts among all laps, so the colour scale is eight times N.
        row.Cells[RankB] = Rank(IndexOfText(allLaps, Seconds(lap)), LapCount * kept);
        // A lap faster than an even eighth of the view's total gets "+"; e.g. a total of 80 s
        // marks laps under 10 s.
        if (total.Present && lap < total.Value / LapCount) {
            row.Cells[Mark].Text = u"+"_s;
            anyPlus = true;
        }
    }
    // With no "+", which includes having no view total, the record's fastest lap gets "*";
    // SortedLaps breaks a tie toward the lower lap number.
    if (!anyPlus) {
        const int fastest = LapNumberOf(SortedLaps(record).front());
        table.Rows[std::size_t(HeavyFirstLapRow + fastest - 1)].Cells[Mark].Text = u"*"_s;
    }

    // Which lap rows stand out: in the fetched table every lap whose best is the best of all
    // laps, under a number key the fastest of the values shown.
    if (fetched) {
        for (int k = 0; k < LapCount; ++k) {
            HeavyRow& row = table.Rows[std::size_t(HeavyFirstLapRow + k)];
            // A Best rank of "1" means this position's best is the fastest of all laps; positions
            // whose best reads the same all match entry 1, so several rows can be painted.
            if (row.Cells[BestRank].Text == u"1"_s)
                PaintBest(row, HeavyColour::Red);
        }
    } else {
        int fastest = -1;
        for (int k = 0; k < LapCount; ++k) {
            const ViewValue& value = laps[std::size_t(k)];
            // Strict < keeps the first of equal values, so exactly one row is painted when any
            // value is present.
            if (value.Present && (fastest < 0 || value.Value < laps[std::size_t(fastest)].Value))
                fastest = k;
        }
        if (fastest >= 0)
            PaintBest(table.Rows[std::size_t(HeavyFirstLapRow + fastest)], HeavyColour::Red);
    }
    if (n == 0) {
        static const char16_t* const places[] = {u" ☆", u" ②", u" ③", u" ④", u" ⑤", u" ⑥", u" ⑦", u" ●"};
        std::array<int, LapCount> order{};
        for (int k = 0; k < LapCount; ++k)
            order[std::size_t(k)] = k;
        // Present laps sort first, ascending, and stably, so ties keep lap order; the i-th gets
        // the i-th sign, ☆ for the fastest and ● only when all eight are present.
        std::stable_sort(order.begin(), order.end(), [&laps](int a, int b) {
            const ViewValue& x = laps[std::size_t(a)];
            const ViewValue& y = laps[std::size_t(b)];
            return x.Present && (!y.Present || x.Value < y.Value);
        });
        for (int i = 0; i < LapCount; ++i) {
            const int k = order[std::size_t(i)];
            if (laps[std::size_t(k)].Present)
                table.Rows[std::size_t(HeavyFirstLapRow + k)].Cells[BestRank].Text =
                    QString::fromUtf16(places[i]);
        }
    }

    // The projections: ranked among the totals; their Best cells add up lap values.
    double lapSum = 0;
    // Row 9's Best cells sum the view's eight lap values, only when all eight exist; row 10's sum
    // the eight fastest laps of any position, only when at least eight are kept.
    const bool allPresent =
        std::all_of(laps.begin(), laps.end(), [](const ViewValue& v) { return v.Present; });
    for (const ViewValue& value : laps)
        lapSum += value.Value;
    double bestLapsSum = 0;
    for (std::size_t i = 0; i < std::min(allLaps.size(), std::size_t(LapCount)); ++i)
        bestLapsSum += allLaps[i].Number();
    const std::array<std::pair<bool, double>, 2> sums = {
        {{allPresent, lapSum}, {allLaps.size() >= std::size_t(LapCount), bestLapsSum}}};
    for (int p = 0; p < 2; ++p) {
        HeavyRow& row = table.Rows[std::size_t(HeavyProjectedRow + p)];
        // The projection is read back from its cell, so percent and rank use the shown digits.
        const double projected = Shown(row.Cells[Time].Text);
        if (total.Present)
            row.Cells[PercentA].Text = Hundredths(total.Value * 100 / projected);
        const int place = IndexAtLeast(lists.Totals(), projected);
        // A projection slower than every kept total shows "-- ".
        row.Cells[RankA].Text = place > 0 ? QString::number(place) : NoRank;
        const auto [present, sum] = sums[std::size_t(p)];
        if (present) {
            const double shown = Shown(Seconds(sum));
            SetBestCells(row, Seconds(sum), shown, 24000, shown);
        }
    }
    return table;
}
