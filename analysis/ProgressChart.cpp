/*
 * Builds the progress chart of one word set. ReadChartHistory reads the history files into one
 * even sample of runs per day. ProgressChartOf merges the practice log's days with the history's
 * days and dots and the drill log's runs. It then fits a time axis snapped to level edges around
 * what is drawn. The tip functions format single days and dots.
 */
#include "analysis/ProgressChart.h"

#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/WordSet.h"
#include "records/HistoryReader.h"
#include "records/RankingFile.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Times the chart takes from a file: a run of 400 characters takes more than nothing and
// less than the 1000 s a history field can hold.
constexpr float LongestTime = 1000.0f;

// isfinite turns away NaN and infinity; 0 is not a time, so a missing time never counts as a run.
bool IsTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0 && seconds < LongestTime;
}

// QChar::isDigit also accepts non-ASCII digits, hence the 0x7F test; callers check the length so
// that at + 1 lies inside the text.
int TwoDigits(QStringView text, qsizetype at) {
    const QChar a = text[at];
    const QChar b = text[at + 1];
    if (!a.isDigit() || !b.isDigit() || a.unicode() > 0x7F || b.unicode() > 0x7F)
        return -1;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}

// Years are written with two digits; the files are from this century.
QDate DayOf(int yy, int mm, int dd) {
    // Any -1 from the digit readers makes the date invalid, and QDate is itself invalid for a
    // month or day out of range.
    if (yy < 0 || mm < 0 || dd < 0)
        return {};
    return QDate(2000 + yy, mm, dd);
}

// The byte twin of TwoDigits, for history lines read as raw bytes.
int TwoByteDigits(const char* bytes) {
    if (bytes[0] < '0' || bytes[0] > '9' || bytes[1] < '0' || bytes[1] > '9')
        return -1;
    return (bytes[0] - '0') * 10 + (bytes[1] - '0');
}

// Characters 12-19 of a history line, "hh:nn:ss", in seconds; -1 when they are not that.
qint32 SecondOfLine(QByteArrayView line) {
    // At 11 is the 12th character counted from 0, and the 8 that follow must be there.
    constexpr qsizetype At = 11;
    if (line.size() < At + 8)
        return -1;
    const char* t = line.data() + At;
    for (qsizetype i = 0; i < At; ++i) {
        if (static_cast<unsigned char>(line[i]) >= 0x80)
            return -1; // the positions no longer count bytes
    }
    if (t[2] != ':' || t[5] != ':')
        return -1;
    const int h = TwoByteDigits(t);
    const int m = TwoByteDigits(t + 3);
    const int s = TwoByteDigits(t + 6);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return -1;
    // For example "13:05:09" gives 13*3600 + 5*60 + 9 = 47109.
    return h * 3600 + m * 60 + s;
}

// A day's runs as they are read: a run is kept while the sample has room; when it is full, every
// other kept run goes and the step between kept runs doubles, so the sample stays even.
struct DaySample {
    HistoryDay Day;
    qint32 Step = 1;

    // Every run raises Count and can lower the best, whether or not it is kept; a run is kept only
    // when its number minus 1 is a multiple of Step.
    void Add(qint32 second, qint32 thousandths) {
        const qint32 nth = ++Day.Count;
        // 0 means no best yet; the caller only passes totals above 0.
        if (Day.BestThousandths == 0 || thousandths < Day.BestThousandths)
            Day.BestThousandths = thousandths;
        if ((nth - 1) % Step != 0)
            return;
        Day.Runs.push_back(ChartRun{second, thousandths, nth});
        // For example, with Step 1 run 201 makes 201 kept runs. Step becomes 2 and runs 1, 3, ...,
        // 201 stay (101 of them); from then on only odd-numbered runs are added.
        if (qsizetype(Day.Runs.size()) <= MaxDotsPerDay)
            return;
        Step *= 2;
        std::erase_if(Day.Runs, [this](const ChartRun& run) { return (run.Nth - 1) % Step != 0; });
    }
};

// Index of the level of a time: the first whose limit lies above it; LevelCount beyond J.
int LevelIndex(float seconds) {
    // A time equal to a limit belongs to the next level, because the loop goes on while the time
    // is not below the limit.
    int index = 0;
    while (index < LevelCount && !(seconds < LevelLimit(index)))
        ++index;
    return index;
}

// The faster edge of a level is the limit of the level before it, and 0 for the first.
float FasterEdge(int index) {
    return index == 0 ? 0.0f : LevelLimit(index - 1);
}

QString Seconds(float seconds) {
    return Format(seconds, u"#0.000"_s);
}

} // namespace

int ChartRangeDays(ChartRange range) {
    switch (range) {
    case ChartRange::Days30:
        return 30;
    case ChartRange::Days90:
        return 90;
    case ChartRange::All:
        break;
    }
    return 0;
}

// 11 characters are six digits and "t.txt"; the digits at 0, 2 and 4 are year, month and day.
QDate HistoryFileDay(const QString& name) {
    if (name.size() != 11 || !name.endsWith(u"t.txt", Qt::CaseInsensitive))
        return {};
    return DayOf(TwoDigits(name, 0), TwoDigits(name, 2), TwoDigits(name, 4));
}

// The length check makes index 7 readable for the last TwoDigits call.
QDate LogDay(const QString& dateText) {
    if (dateText.size() < 8 || dateText[2] != u'.' || dateText[5] != u'.')
        return {};
    // The ranking marks a run in BackSpace mode with " *" after the date.
    if (dateText.size() > 8 && dateText.mid(8).trimmed() != u"*")
        return {};
    return DayOf(TwoDigits(dateText, 0), TwoDigits(dateText, 3), TwoDigits(dateText, 6));
}

// Files are filtered by the day in their name before any is opened. Keying by Julian day keeps the
// days oldest first and merges files whose names differ only in letter case into one sample.
ChartHistory ReadChartHistory(const HistoryFolder& folder, int set, QDate from, QDate to) {
    ChartHistory history;
    std::map<qint64, DaySample> days;
    const HistoryLines lines(ValidWordSet(set), HistoryFieldSet::Total);
    HistoryRunFields fields;
    for (const QString& name : folder.FinishedRunFiles()) {
        const QDate day = HistoryFileDay(name);
        if (!day.isValid() || (from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        // The sample is made before reading, so a file with no line of the set leaves Count at 0
        // and the day is dropped below.
        DaySample& sample = days[day.toJulianDay()];
        sample.Day.Date = day;
        const bool read = folder.ReadLines(name, [&](QByteArrayView line) {
            // A line the parser rejects (for example one of another set) is skipped without
            // counting as damaged.
            if (!lines.Parse(line, &fields))
                return true;
            qint64 thousandths = 0;
            if (!fields.Total.Thousandths(&thousandths) || thousandths <= 0 ||
                thousandths >= qint64(LongestTime) * 1000) {
                ++history.DamagedLines;
                return true;
            }
            // A line without a readable time of day still becomes a run, with Second -1.
            sample.Add(SecondOfLine(line), qint32(thousandths));
            return true;
        });
        if (!read)
            ++history.UnreadFiles;
    }
    history.Days.reserve(days.size());
    for (auto& [julian, sample] : days) {
        if (sample.Day.Count > 0)
            history.Days.push_back(std::move(sample.Day));
    }
    return history;
}

ProgressChart ProgressChartOf(const PracticeLog& log, int set, ChartRange range, QDate today, float no1Time,
                              const QString& no1Date, const ChartHistory* history,
                              const std::vector<DrillRun>* drills) {
    const auto k = std::size_t(ValidWordSet(set));
    const int rangeDays = ChartRangeDays(range);
    ProgressChart chart;
    chart.To = today;
    // For example, Days30 with today on June 30 gives June 1 to June 30, 30 days inclusive.
    if (rangeDays > 0)
        chart.From = today.addDays(-(rangeDays - 1));
    const auto inRange = [&chart](QDate day) {
        return day.isValid() && day <= chart.To && (!chart.From.isValid() || day >= chart.From);
    };

    bool anyDay = false; // a day of the set, in the range or not
    std::map<qint64, ChartDay> days;
    // Records are read in order, and the first one without a date ends the log.
    for (int record = 0; record < PracticeLogDays; ++record) {
        const DayRecord& entry = log[std::size_t(record)];
        if (entry.DateText.isEmpty())
            break;
        const QDate day = LogDay(entry.DateText);
        const float best = entry.Best[k];
        // A damaged record counts for the sets it holds runs of.
        if (!day.isValid() || (best != 0 && !IsTime(best))) {
            if (best != 0 || entry.Count[k] != 0)
                ++chart.DamagedDays;
            continue;
        }
        // A best of 0 means the set was not practised that day.
        if (best == 0)
            continue;
        anyDay = true;
        if (!inRange(day))
            continue;
        // A date twice (a log edited by hand) counts as one day.
        ChartDay& shown = days[day.toJulianDay()];
        shown.Date = day;
        // Merged records keep the faster best, sum their counts (negative ones as 0) and keep
        // NewTop if either has it.
        shown.Best = shown.Best == 0 ? best : std::min(shown.Best, best);
        shown.Count += std::max<qint32>(entry.Count[k], 0);
        shown.NewTop = shown.NewTop || entry.NewTop[k];
    }
    const DayRecord& folded = log[FoldedDaysRecord];
    bool foldedNumber = false;
    // The folded record's date field holds a number of days; its runs count only when that field
    // parses, and a negative value is raised to 0.
    chart.FoldedDays = std::max<qint64>(folded.DateText.trimmed().toLongLong(&foldedNumber), 0);
    chart.FoldedRuns = foldedNumber ? std::max<qint32>(folded.Count[k], 0) : 0;

    // A log day keeps its own best and count, and the history only adds the days the log lacks.
    // Dots are added for every day in range.
    if (history) {
        chart.DamagedLines = history->DamagedLines;
        std::size_t runs = 0;
        for (const HistoryDay& day : history->Days)
            runs += day.Runs.size();
        chart.Dots.reserve(runs);
        for (const HistoryDay& day : history->Days) {
            if (day.Count <= 0)
                continue;
            anyDay = true;
            if (!inRange(day.Date))
                continue;
            const auto found = days.find(day.Date.toJulianDay());
            if (found == days.end()) {
                ChartDay& added = days[day.Date.toJulianDay()];
                added.Date = day.Date;
                added.Best = float(day.BestThousandths) / 1000.0f;
                added.Count = day.Count;
                added.FromHistory = true;
            }
            for (const ChartRun& run : day.Runs)
                chart.Dots.push_back(
                    ChartDot{day.Date, run.Second, float(run.Thousandths) / 1000.0f, run.Nth, day.Count});
        }
    }
    chart.Days.reserve(days.size());
    for (const auto& [julian, day] : days)
        chart.Days.push_back(day);

    // The first pass counts each day's drill runs so that every dot knows its day total; the
    // second numbers them in list order. The stable sort keeps that order within a day.
    if (drills) {
        std::map<qint64, qint32> perDay;
        for (const DrillRun& run : *drills) {
            if (run.Set == int(k) && inRange(run.Date) && IsTime(run.Seconds))
                ++perDay[run.Date.toJulianDay()];
        }
        std::map<qint64, qint32> nth;
        for (const DrillRun& run : *drills) {
            if (run.Set != int(k) || !inRange(run.Date) || !IsTime(run.Seconds))
                continue;
            const qint64 julian = run.Date.toJulianDay();
            chart.DrillDots.push_back(ChartDot{run.Date, run.Time.msecsSinceStartOfDay() / 1000, run.Seconds,
                                               ++nth[julian], perDay[julian], true});
        }
        std::stable_sort(chart.DrillDots.begin(), chart.DrillDots.end(),
                         [](const ChartDot& a, const ChartDot& b) { return a.Date < b.Date; });
    }

    // Only a real time below EmptyRankTime is taken as a No. 1.
    if (IsTime(no1Time) && no1Time < EmptyRankTime) {
        chart.No1 = no1Time;
        chart.No1Date = LogDay(no1Date);
    }

    // The message tells apart records that exist only outside the range, records that could not be
    // read, and no records at all.
    if (chart.Days.empty() && chart.DrillDots.empty()) {
        if (anyDay)
            chart.Empty = u"この期間には練習の記録がありません。"_s;
        else if (chart.DamagedDays > 0 || chart.DamagedLines > 0)
            chart.Empty = u"練習の記録を読み取れませんでした。"_s;
        else
            chart.Empty = u"まだ練習の記録がありません。"_s;
        if (!chart.From.isValid())
            chart.From = today;
        return chart;
    }
    // For All the chart starts at the earliest day of the line or the drills; Days is oldest first
    // from the map.
    if (!chart.From.isValid()) {
        chart.From = chart.Days.empty() ? chart.DrillDots.front().Date
                     : chart.DrillDots.empty()
                         ? chart.Days.front().Date
                         : std::min(chart.Days.front().Date, chart.DrillDots.front().Date);
    }

    // The axis holds the line, the No. 1 and the dots up to half as slow again as the slowest
    // day (or drill run, on a chart of drills alone): a single stray run does not flatten the rest.
    float fastest = chart.Days.empty() ? chart.DrillDots.front().Time : chart.Days.front().Best;
    if (chart.Days.empty()) {
        for (const ChartDot& dot : chart.DrillDots)
            fastest = std::min(fastest, dot.Time);
    }
    float slowest = fastest;
    for (const ChartDay& day : chart.Days) {
        fastest = std::min(fastest, day.Best);
        slowest = std::max(slowest, day.Best);
    }
    // For example, a slowest day of 40 s lets dots up to 60 s widen the axis, while a 90 s stray
    // dot does not (it can still lower fastest).
    const float dotLimit = slowest * 1.5f;
    for (const std::vector<ChartDot>* dots : {&chart.Dots, &chart.DrillDots}) {
        for (const ChartDot& dot : *dots) {
            fastest = std::min(fastest, dot.Time);
            if (dot.Time <= dotLimit)
                slowest = std::max(slowest, dot.Time);
        }
    }
    if (chart.No1 > 0) {
        fastest = std::min(fastest, chart.No1);
        slowest = std::max(slowest, chart.No1);
    }
    const int top = LevelIndex(fastest);
    const int bottom = LevelIndex(slowest);
    // Past the last level the edges snap to whole tens: a fastest time of 123.4 gives Top 120, and
    // a slowest of 123.4 gives Bottom 130.
    chart.Top = top < LevelCount ? FasterEdge(top) : std::floor(fastest / 10.0f) * 10.0f;
    chart.Bottom = bottom < LevelCount ? LevelLimit(bottom) : std::floor(slowest / 10.0f) * 10.0f + 10.0f;
    // Bands run from the level of the fastest time down to the first level that starts at or below
    // Bottom.
    for (int index = top; index < LevelCount && FasterEdge(index) < chart.Bottom; ++index)
        chart.Bands.push_back(ChartBand{LevelCode(index), FasterEdge(index), LevelLimit(index)});
    // A "-" band covers times slower than every level, from the later of Top and the last limit
    // down to Bottom.
    if (chart.Bottom > LevelLimit(LevelCount - 1))
        chart.Bands.push_back(
            ChartBand{u"-"_s, std::max(chart.Top, LevelLimit(LevelCount - 1)), chart.Bottom});
    // Dots slower than Bottom are counted here, such as those left outside by dotLimit.
    for (const std::vector<ChartDot>* dots : {&chart.Dots, &chart.DrillDots}) {
        for (const ChartDot& dot : *dots)
            chart.OffChart += dot.Time > chart.Bottom ? 1 : 0;
    }
    return chart;
}

QString ChartDayTip(const ChartDay& day) {
    // The three texts go in one arg call and the count in a second one, so that a % in a text is
    // not read as a placeholder.
    QString tip = u"%1　最高 %2 秒　%3　%4 回"_s
                      .arg(Format(day.Date, u"yy.mm.dd"_s), Seconds(day.Best), LevelOf(day.Best))
                      .arg(day.Count);
    if (day.NewTop)
        tip += u"　No.1 更新"_s;
    return tip;
}

QString ChartDotTip(const ChartDot& dot) {
    QString when = Format(dot.Date, u"yy.mm.dd"_s);
    // A Second of -1 leaves out the time of day, and drill dots get a prefix.
    if (dot.Second >= 0)
        when += u' ' + Format(QTime(0, 0).addSecs(dot.Second), u"hh:nn:ss"_s);
    return u"%1%2　%3 秒　%4　%5 回目 / %6 回"_s
        .arg(dot.Drill ? u"連字ドリル　"_s : QString(), when, Seconds(dot.Time), LevelOf(dot.Time))
        .arg(dot.Nth)
        .arg(dot.DayCount);
}
