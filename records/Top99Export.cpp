/*
 * Writes a text export of one word set's ranking: the leading places, up to 99, in three tables of
 * times with laps, speeds, and reference figures, plus a summary line. ExportTop99 reads the
 * ranking file, builds the text with Top99Text, converts it to code page 932 and replaces the
 * target file whole. RowCount decides how many rows all three tables share, TieRanks numbers the
 * first two tables, and LapColumns fills the lap cells of both.
 */
#include "records/Top99Export.h"

#include "platform/CodePage.h"
#include "platform/FileAttributes.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/WordSet.h"
#include "records/History.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int ExportedPlaces = 99;
constexpr int LapCount = 8;

const QString LapHeader = u"順    記録　      Lap1      Lap2      Lap3    "
                          u"  Lap4      Lap5      Lap6      Lap7      Lap8    Ms   達成日"_s;

QString Number(float value, const QString& pattern, int width) {
    return RightAlign(Format(value, pattern), width);
}

QString Integer(qint64 value, int width) {
    return RightAlign(QString::number(value), width);
}

// The places up to the first one that holds no plausible run (an empty place has 999.9).
int RowCount(const RankingTable& table) {
    int rows = 0;
    // Counting stops at the first place outside 10..999. An empty place's 999.9 ends it, and any
    // valid places after such a gap are left out.
    while (rows < ExportedPlaces && table[rows].Time <= 999 && table[rows].Time >= 10)
        ++rows;
    return rows;
}

// Equal times share the place of the first of them.
std::vector<int> TieRanks(const RankingTable& table, int rows) {
    std::vector<int> ranks(static_cast<std::size_t>(rows));
    // Times of 30, 30 and 31 give places 1, 1 and 3.
    for (int i = 0; i < rows; ++i)
        ranks[std::size_t(i)] =
            i > 0 && table[i].Time == table[i - 1].Time ? ranks[std::size_t(i - 1)] : i + 1;
    return ranks;
}

// Lap columns shared by the time and speed tables; "^" marks a lap faster than the No. 1's average.
QString LapColumns(const TopRecord& run, float averageTopLap, bool asSpeed) {
    QStringList columns;
    for (const float lap : run.Laps) {
        // Speed is 3000 divided by the lap. A zero lap shows 0 instead of dividing by zero.
        const QString value =
            asSpeed ? Number(lap > 0 ? 3000 / lap : 0.0f, u"#0.0"_s, 6) : Number(lap, u"#0.000"_s, 6);
        // lap * 8 is the whole-run time at that lap's pace, which LevelOf grades. The caret
        // appears only when the lap is strictly below the first place's mean lap.
        columns << value + (averageTopLap > lap ? u"^"_s : u" "_s) + RightAlign(LevelOf(lap * 8), 2);
    }
    return columns.join(u' ');
}

QString RowEnd(const TopRecord& run) {
    return u"  "_s + Integer(run.Misses, 2) + u"  "_s + run.DateText;
}

// A projected 400-character time and its level.
QString Projection(float time) {
    return Number(time, u"#0.000"_s, 7) + RightAlign(LevelOf(time), 3);
}

QString ReferenceRow(const TopRecord& run, int place) {
    const auto& laps = run.Laps;
    const float sum = std::accumulate(laps.begin(), laps.end(), 0.0f);
    // First largest and first smallest: the lower lap number wins a tie.
    const auto worstAt = std::max_element(laps.begin(), laps.end()) - laps.begin();
    const auto bestAt = std::min_element(laps.begin(), laps.end()) - laps.begin();
    const float worst = laps[std::size_t(worstAt)];
    const float best = laps[std::size_t(bestAt)];
    QString marks = u"○○○○○○○○"_s;
    // When all laps are equal, both indices are 0, and ☆ overwrites ●.
    marks[worstAt] = u'●';
    marks[bestAt] = u'☆';
    // The projections drop the worst lap, both extremes, or the best lap, then scale back to eight
    // laps. Laps summing to 40 with a worst of 6 give (40-6)/7*8 = 38.857.
    return Integer(place, 2) + u' ' + Projection(run.Time) + u"  "_s + marks + u' ' +
           Projection((sum - worst) / 7 * 8) + u' ' + Projection((sum - worst - best) / 6 * 8) + u' ' +
           Projection((sum - best) / 7 * 8) + RightAlign(LapStabilityText(run.Time, run.Laps), 8) + u'%';
}

// ☆ for the lap position with the smallest sum over the rows, then ② to ⑦, ● for the largest.
QString LapRankingMarks(const std::array<double, LapCount>& sums) {
    static const std::array<QChar, LapCount> order{u'☆', u'②', u'③', u'④', u'⑤', u'⑥', u'⑦', u'●'};
    std::array<int, LapCount> positions{};
    std::iota(positions.begin(), positions.end(), 0);
    // A stable sort keeps equal sums in lap order. With all sums equal, the marks run ☆ to ● from
    // left to right.
    std::stable_sort(positions.begin(), positions.end(),
                     [&](int a, int b) { return sums[std::size_t(a)] < sums[std::size_t(b)]; });
    // positions is a permutation of 0..7, so every full-width space is overwritten.
    QString marks(LapCount, u'　');
    for (int r = 0; r < LapCount; ++r)
        marks[positions[std::size_t(r)]] = order[std::size_t(r)];
    return marks;
}

} // namespace

QString Top99FileName(int set, bool byDate, QDate today) {
    // The dated name uses yymmdd, so a second export on the same day replaces the first.
    return u"EWTOP99/"_s + WordSetInfoOf(set).Suffix + (byDate ? Format(today, u"yymmdd"_s) : u"TP99"_s) +
           u".txt"_s;
}

QString Top99Text(const RankingTable& table, int set) {
    const QString name = WordSetInfoOf(set).Name;
    const int rows = RowCount(table);
    const std::vector<int> ranks = TieRanks(table, rows);
    const float averageTopLap = table[0].Time / 8;
    QStringList lines;

    lines << name + u"　タイムランキング（１位の速度を超えるラップに[^]印を表示）"_s << LapHeader;
    for (int i = 0; i < rows; ++i) {
        const TopRecord& run = table[i];
        lines << Integer(ranks[std::size_t(i)], 2) + u' ' + Projection(run.Time) + u"  "_s +
                     LapColumns(run, averageTopLap, false) + RowEnd(run);
    }
    lines << QString();

    lines << name + u"　打鍵速度ランキング"_s << LapHeader;
    for (int i = 0; i < rows; ++i) {
        const TopRecord& run = table[i];
        // RowCount keeps only times of at least 10, so this never divides by zero.
        lines << Integer(ranks[std::size_t(i)], 2) + u"  "_s + Number(24000 / run.Time, u"#0.0"_s, 6) + u' ' +
                     RightAlign(LevelOf(run.Time), 2) + u"  "_s + LapColumns(run, averageTopLap, true) +
                     RowEnd(run);
    }
    lines << QString();

    lines << name + u"　参考記録　☆:BestLap ●:WorstLap"_s
          << u"順    記録　  "
             u" １２３４５６７８  上位 7Lap  中位 6Lap  下位 7Lap　安定度"_s;
    std::array<double, LapCount> lapSums{};
    double stabilitySum = 0;
    double missSum = 0;
    for (int i = 0; i < rows; ++i) {
        const TopRecord& run = table[i];
        // Reference rows are numbered i + 1, so tied times get consecutive numbers here, unlike
        // the first two tables.
        lines << ReferenceRow(run, i + 1);
        for (int k = 0; k < LapCount; ++k)
            lapSums[std::size_t(k)] += run.Laps[std::size_t(k)];
        // The mean takes the figure as shown, before a negative one is written as 0.
        stabilitySum += Format(LapStability(run.Time, run.Laps), u"#0.000"_s).toDouble();
        missSum += run.Misses;
    }
    // With no rows, both means are 0.
    const double stabilityMean = rows > 0 ? stabilitySum / rows : 0;
    const double missMean = rows > 0 ? missSum / rows : 0;
    lines << QString();
    lines << u"全体 　　　　　"_s + LapRankingMarks(lapSums) + u"　 　　　　                  　　"_s +
                 RightAlign(Format(stabilityMean, u"#0.000"_s), 8) + u'%' + u"　　ミス平均"_s +
                 RightAlign(Format(missMean, u"#0.0"_s), 5) + u'回';
    // The text has no final line end; ExportTop99 adds one before writing.
    return lines.join(u"\r\n"_s);
}

bool ExportTop99(const QString& dataDir, int set, bool byDate, QDate today, QString* writtenPath,
                 QString* error) {
    const QString name = Top99FileName(set, byDate, today);
    // Only the folder part of the name is created, and the result of mkpath is not checked.
    QDir(dataDir.isEmpty() ? u"."_s : dataDir).mkpath(name.section(u'/', 0, 0));
    RankingTable table;
    // The ranking is read before the export file is touched, so a read failure leaves any earlier
    // export as it was.
    if (!ReadRankingFile(dataDir, set, &table, error))
        return false;
    const QString path = DataPath(dataDir, name);
    // A read-only export is made writable before it is replaced.
    if (IsReadOnly(path))
        ClearReadOnly(path);
    if (!ReplaceFile(path, ToAnsi(Top99Text(table, set) + u"\r\n"_s), error))
        return false;
    // The path is given only on success, for the caller to open.
    if (writtenPath)
        *writtenPath = path;
    return true;
}
