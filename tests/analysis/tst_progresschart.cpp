/*
 * Tests the progress chart. ProgressChartOf takes a PracticeLog of dated day records, a set, a
 * range, a fixed today, the No. 1 time and date, and optionally a ChartHistory and drill runs.
 * From these it builds days, run dots, drill dots, level bands, axis limits, an empty-chart
 * reason, and counts of damaged or off-chart data. ReadChartHistory reads per-day history files in
 * a date window from a HistoryFolder, and HistoryFileDay parses their names. The tips tests check
 * the texts ChartDayTip and ChartDotTip build, and the last tests round-trip chart choices through
 * ExtraSettings files.
 */
#include "TestMain.h"
#include "analysis/ProgressChart.h"
#include "app/ExtraSettings.h"
#include "records/HistoryReader.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Fixed "today" for every test. The 30-day range then starts 29 days back, and the 90-day range
// starts 89 days back.
const QDate Today(2012, 10, 5);

// The set tags in code page 932.
const QByteArray Basic = QByteArray::fromHex("208aee967b92508cea");      // " 基本単語"
const QByteArray ExtendedAF = QByteArray::fromHex("208a6792a382608265"); // " 拡張ＡＦ"

// A finished-run line laid out by hand: date, time of day, tag, total in 8, level, eight laps,
// misses, rank, stability.
QByteArray Line(const QByteArray& tag, const QByteArray& total, const QByteArray& time = "21:05:33") {
    // total is right-justified to 8 characters, so "40.125" gets two leading spaces. The eight
    // 5.000 laps need not add up to total.
    QByteArray line = "Sep.30.12, " + time + ',' + tag + ',' + total.rightJustified(8, ' ') + ", XA";
    for (int lap = 0; lap < 8; ++lap)
        line += ",  5.000";
    return line + ",  0,  -, 100.000%\r\n";
}

// A log written as "date best count" per record for set 0 ("12.10.01 40.5 2"; "!" after the
// count marks a new No. 1); other sets stay empty.
PracticeLog LogOf(const QStringList& records) {
    PracticeLog log;
    for (int i = 0; i < records.size(); ++i) {
        const QStringList fields = records[i].split(u' ');
        // Record i takes line i. Only the set 0 fields are written, so the other sets stay zero.
        DayRecord& day = log[std::size_t(i)];
        day.DateText = fields.value(0);
        day.Best[0] =
            fields.value(1) == u"nan"_s ? std::numeric_limits<float>::quiet_NaN() : fields.value(1).toFloat();
        // value returns a copy, so removing "!" here leaves the next line's endsWith check on the
        // original field.
        day.Count[0] = fields.value(2).remove(u'!').toInt();
        day.NewTop[0] = fields.value(2).endsWith(u'!');
    }
    return log;
}

// The chart's days as "yy.mm.dd best count", oldest first; "h" marks a day from the history.
QString DaysOf(const ProgressChart& chart) {
    QStringList days;
    for (const ChartDay& day : chart.Days)
        days << u"%1 %2 %3%4"_s.arg(day.Date.toString(u"yy.MM.dd"_s))
                    .arg(double(day.Best), 0, 'f', 3)
                    .arg(day.Count)
                    .arg(day.FromHistory ? u" h"_s : QString());
    return days.join(u"; "_s);
}

QString FileOf(QDate day) {
    // A history file name is the day as yyMMdd followed by "t.txt".
    return day.toString(u"yyMMdd"_s) + u"t.txt"_s;
}

// Notes every file the chart opens.
class WatchedFolder final : public HistoryFolder {
public:
    using HistoryFolder::HistoryFolder;
    // Records each name once, in the order first opened, then reads as usual. history() uses this
    // list to check that only files in the range are opened.
    bool Read(const QString& name, QByteArray* bytes) const override {
        if (!Opened.contains(name))
            Opened << name;
        return HistoryFolder::Read(name, bytes);
    }
    // mutable because Read is const and the tests hold the folder as const.
    mutable QStringList Opened;
};

void WriteDay(const QString& dataDir, const QString& name, const QByteArray& bytes) {
    QDir folder(dataDir);
    // History files live in a subfolder of the data folder, created when missing.
    QVERIFY(folder.mkpath(u"EW全履歴"_s));
    WriteBytes(folder.filePath(u"EW全履歴/"_s + name), bytes);
}

} // namespace

class tst_ProgressChart : public QObject {
    Q_OBJECT

private slots:
    // range 0, 1 and 2 act here as 30 days, 90 days and every day. from is the chart's first date,
    // and damaged is the expected DamagedDays.
    void logDays_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("damaged");

        const QStringList gaps = {u"12.10.05 40.5 2"_s, u"12.10.01 41.25 1"_s, u"12.09.20 45 3"_s};
        // The log lists the newest record first, but the days come oldest first. From is still the
        // 30-day start even though the oldest day is later.
        QTest::newRow("days with gaps, oldest first")
            << gaps << 0 << u"12.09.20 45.000 3; 12.10.01 41.250 1; 12.10.05 40.500 2"_s << u"12.09.06"_s
            << 0;
        // The last 30 days are 09.06 to 10.05.
        const QStringList edge = {u"12.10.05 40 1"_s, u"12.09.06 41 1"_s, u"12.09.05 42 1"_s};
        // The record 30 days back falls outside the range, while the one 29 days back is its first
        // day.
        QTest::newRow("30 days keep the 30th day back")
            << edge << 0 << u"12.09.06 41.000 1; 12.10.05 40.000 1"_s << u"12.09.06"_s << 0;
        const QStringList ninety = {u"12.10.05 40 1"_s, u"12.07.08 41 1"_s, u"12.07.07 42 1"_s};
        QTest::newRow("90 days keep the 90th day back")
            << ninety << 1 << u"12.07.08 41.000 1; 12.10.05 40.000 1"_s << u"12.07.08"_s << 0;
        // With every day, From is the oldest day itself.
        QTest::newRow("every day starts at the oldest")
            << ninety << 2 << u"12.07.07 42.000 1; 12.07.08 41.000 1; 12.10.05 40.000 1"_s << u"12.07.07"_s
            << 0;
        QTest::newRow("a day after today is left out") << QStringList{u"12.10.06 39 1"_s, u"12.10.05 40 1"_s}
                                                       << 2 << u"12.10.05 40.000 1"_s << u"12.10.05"_s << 0;
        // A record whose set 0 best and count are both 0 belongs to other sets. It is skipped
        // without counting as damaged.
        QTest::newRow("days of the other sets only are no days")
            << QStringList{u"12.10.05 0 0"_s, u"12.10.04 40 1"_s} << 0 << u"12.10.04 40.000 1"_s
            << u"12.09.06"_s << 0;
        // An empty date ends the list, so the valid record after it is ignored.
        QTest::newRow("the list ends at the first empty date")
            << QStringList{u"12.10.05 40 1"_s, QString(), u"12.10.03 39 1"_s} << 0 << u"12.10.05 40.000 1"_s
            << u"12.09.06"_s << 0;
        // A date twice merges into one day: the counts add (1 + 2 = 3) and the best is the smaller
        // time, 39.
        QTest::newRow("a date twice is one day") << QStringList{u"12.10.05 40 1"_s, u"12.10.05 39 2"_s} << 0
                                                 << u"12.10.05 39.000 3"_s << u"12.09.06"_s << 0;
        // Five records are rejected and counted: month 13, a non-numeric year, a negative best, a
        // NaN best, and a best of 5000 seconds.
        QTest::newRow("damaged dates and times are counted, not drawn")
            << QStringList{u"12.10.05 40 1"_s, u"12.13.01 40 1"_s,  u"xx.10.03 40 1"_s,
                           u"12.10.02 -3 1"_s, u"12.10.01 nan 1"_s, u"12.09.30 5000 1"_s}
            << 0 << u"12.10.05 40.000 1"_s << u"12.09.06"_s << 5;
        // A negative count shows as 0 while the day still appears.
        QTest::newRow("a negative count counts nothing")
            << QStringList{u"12.10.05 40 -7"_s} << 0 << u"12.10.05 40.000 0"_s << u"12.09.06"_s << 0;
    }

    void logDays() {
        QFETCH(QStringList, records);
        QFETCH(int, range);
        QFETCH(QString, days);
        QFETCH(QString, from);
        QFETCH(int, damaged);
        // Set 0, no No. 1 time or date, and no history.
        const ProgressChart chart =
            ProgressChartOf(LogOf(records), 0, ChartRange(range), Today, 0, {}, nullptr);
        QCOMPARE(DaysOf(chart), days);
        QCOMPARE(chart.From.toString(u"yy.MM.dd"_s), from);
        QCOMPARE(chart.To, Today);
        QCOMPARE(chart.DamagedDays, damaged);
        // With days present, Empty stays empty. Without a history, no run dots exist.
        QVERIFY(chart.Empty.isEmpty());
        QVERIFY(chart.Dots.empty());
    }

    // Record 360 holds the days that dropped off the list: a count, never a day.
    void foldedRecord() {
        // Every ordinary record gets a set 2 day going back from today. The oldest, record 359,
        // has a best of 50 + 359 / 100 = 53.59.
        PracticeLog log;
        for (int record = 0; record < PracticeLogDays; ++record) {
            DayRecord& day = log[std::size_t(record)];
            day.DateText = Today.addDays(-record).toString(u"yy.MM.dd"_s);
            day.Best[2] = 50.0f + float(record) / 100;
            day.Count[2] = 1;
        }
        // The folded record's DateText is read as a day count (12), and Count[2] gives set 2's
        // folded runs (7).
        log[FoldedDaysRecord].DateText = u"12"_s;
        log[FoldedDaysRecord].Count = {5, 6, 7, 8};
        const ProgressChart chart = ProgressChartOf(log, 2, ChartRange::All, Today, 0, {}, nullptr);
        QCOMPARE(chart.Days.size(), std::size_t(PracticeLogDays));
        QCOMPARE(chart.From, Today.addDays(-(PracticeLogDays - 1)));
        QCOMPARE(chart.Days.front().Best, 53.59f);
        QCOMPARE(chart.FoldedDays, 12);
        QCOMPARE(chart.FoldedRuns, 7);
        QCOMPARE(chart.DamagedDays, 0);

        // A folded count that is not a number folds nothing.
        log[FoldedDaysRecord].DateText = u"x"_s;
        // A non-numeric DateText folds nothing, and the 30-day range still shows 30 days.
        const ProgressChart damaged = ProgressChartOf(log, 2, ChartRange::Days30, Today, 0, {}, nullptr);
        QCOMPARE(damaged.FoldedDays, 0);
        QCOMPARE(damaged.FoldedRuns, 0);
        QCOMPARE(damaged.Days.size(), std::size_t(30));
    }

    void emptyChart_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("why");
        // The three reasons are: no day of the set at all, no day inside the range, and records
        // that exist but cannot be read.
        QTest::newRow("no log") << QStringList() << 0 << u"まだ練習の記録がありません。"_s;
        QTest::newRow("only other sets")
            << QStringList{u"12.10.05 0 0"_s} << 2 << u"まだ練習の記録がありません。"_s;
        QTest::newRow("nothing in the range")
            << QStringList{u"12.08.01 40 1"_s} << 0 << u"この期間には練習の記録がありません。"_s;
        // A bad year and a negative best are both damaged, so the unreadable text is chosen over
        // the others.
        QTest::newRow("nothing readable") << QStringList{u"??.10.05 40 1"_s, u"12.10.04 -1 1"_s} << 2
                                          << u"練習の記録を読み取れませんでした。"_s;
    }

    void emptyChart() {
        QFETCH(QStringList, records);
        QFETCH(int, range);
        QFETCH(QString, why);
        const ProgressChart chart =
            ProgressChartOf(LogOf(records), 0, ChartRange(range), Today, 38.5f, u"12.09.30"_s, nullptr);
        QCOMPARE(chart.Empty, why);
        QVERIFY(chart.Days.empty());
        QVERIFY(chart.Bands.empty());
        // From stays valid even when there are no days.
        QVERIFY(chart.From.isValid());
    }

    // The axis runs from the faster edge of the fastest level drawn to the limit of the slowest;
    // one band per level in between.
    void levelBands_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<float>("no1");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("bottom");
        QTest::addColumn<QString>("codes");
        // Bests of 39.5 and 45.2 give an axis from 38 to 46 across four bands.
        QTest::newRow("XA to XD") << QStringList{u"12.10.05 39.5 1"_s, u"12.10.04 45.2 1"_s} << 0.0f << 38.0f
                                  << 46.0f << u"XA XB XC XD"_s;
        // A No. 1 of 35 pulls Top to 34, which adds the XX and XS bands above XA.
        QTest::newRow("the No. 1 widens the axis")
            << QStringList{u"12.10.05 39.5 1"_s} << 35.0f << 34.0f << 40.0f << u"XX XS XA"_s;
        // 80 sits on a band limit and belongs to A, which runs from 80 to 84.
        QTest::newRow("a limit belongs to the slower level")
            << QStringList{u"12.10.05 80 1"_s} << 0.0f << 80.0f << 84.0f << u"A"_s;
        // 234.5 lies past J's band, so a final "-" band carries the axis to 240.
        QTest::newRow("beyond J") << QStringList{u"12.10.05 200 1"_s, u"12.10.04 234.5 1"_s} << 0.0f << 188.0f
                                  << 240.0f << u"J -"_s;
        // 13.9 falls in ZS, whose faster edge is 0.
        QTest::newRow("ZS from nothing")
            << QStringList{u"12.10.05 13.9 1"_s} << 0.0f << 0.0f << 14.0f << u"ZS"_s;
    }

    void levelBands() {
        QFETCH(QStringList, records);
        QFETCH(float, no1);
        QFETCH(float, top);
        QFETCH(float, bottom);
        QFETCH(QString, codes);
        const ProgressChart chart =
            ProgressChartOf(LogOf(records), 0, ChartRange::Days30, Today, no1, u"12.10.01"_s, nullptr);
        QCOMPARE(chart.Top, top);
        QCOMPARE(chart.Bottom, bottom);
        QStringList shown;
        // Walks the bands from Top: each must start where the one before ended, and the last must
        // end at Bottom.
        float edge = top;
        for (const ChartBand& band : chart.Bands) {
            shown << band.Code;
            QCOMPARE(band.Faster, edge); // no gap and no overlap
            edge = band.Slower;
        }
        QCOMPARE(edge, bottom);
        QCOMPARE(shown.join(u' '), codes);
    }

    // Days of 40 s and 42 s: the axis keeps runs up to 63 s and ends with that band (64 s).
    // What lies below it is not drawn, and counted so that the window can say so.
    void slowRunsOffTheChart_data() {
        QTest::addColumn<QList<float>>("runs");
        QTest::addColumn<float>("drill"); // 0 for none
        QTest::addColumn<qint64>("offChart");
        QTest::newRow("every run on the chart") << QList<float>{41.0f, 62.5f} << 0.0f << qint64(0);
        QTest::newRow("past the limit, inside the last band")
            << QList<float>{41.0f, 62.5f, 63.5f} << 0.0f << qint64(0);
        QTest::newRow("slow runs left off")
            << QList<float>{41.0f, 62.5f, 63.5f, 70.0f, 300.0f} << 0.0f << qint64(2);
        // A drill run is counted off the chart like any run: 300 s gives 1.
        QTest::newRow("a slow drill run") << QList<float>{41.0f, 62.5f} << 300.0f << qint64(1);
    }

    void slowRunsOffTheChart() {
        QFETCH(QList<float>, runs);
        QFETCH(float, drill);
        QFETCH(qint64, offChart);
        ChartHistory history;
        // The day's best is 41 s, in thousandths. Each run has Second -1 (no time of day), Nth 1,
        // 2, and so on, and its time rounded to thousandths.
        HistoryDay day{Today, qint32(runs.size()), 41000, {}};
        for (qsizetype i = 0; i < runs.size(); ++i)
            day.Runs.push_back(ChartRun{-1, qint32(std::lround(runs[i] * 1000)), qint32(i + 1)});
        history.Days.push_back(day);
        std::vector<DrillRun> drills;
        if (drill > 0)
            drills.push_back(DrillRun{Today, QTime(12, 0), 0, drill, 0, {u"th"_s}});
        // The log's days of 40 and 42 fix the axis. The last argument passes the drill runs.
        const ProgressChart chart = ProgressChartOf(LogOf({u"12.10.05 40 1"_s, u"12.10.04 42 1"_s}), 0,
                                                    ChartRange::Days30, Today, 0, {}, &history, &drills);
        QCOMPARE(chart.Bottom, 64.0f);
        QCOMPARE(chart.OffChart, offChart);
    }

    void no1_data() {
        QTest::addColumn<float>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<float>("no1");
        QTest::addColumn<QString>("day");
        QTest::newRow("dated") << 38.25f << u"12.09.30"_s << 38.25f << u"12.09.30"_s;
        // A trailing " *" after the date is dropped.
        QTest::newRow("BackSpace mode") << 38.25f << u"12.09.30 *"_s << 38.25f << u"12.09.30"_s;
        // A damaged date keeps the time but gives no No1Date.
        QTest::newRow("damaged date") << 38.25f << u"12/09/30"_s << 38.25f << QString();
        // With an empty date and a placeholder time, or with a time of 0, there is no No. 1 at
        // all.
        QTest::newRow("empty slot") << 999.9f << QString() << 0.0f << QString();
        QTest::newRow("no time") << 0.0f << u"12.09.30"_s << 0.0f << QString();
    }

    void no1() {
        QFETCH(float, time);
        QFETCH(QString, date);
        QFETCH(float, no1);
        QFETCH(QString, day);
        const ProgressChart chart =
            ProgressChartOf(LogOf({u"12.10.05 40 1"_s}), 0, ChartRange::Days30, Today, time, date, nullptr);
        QCOMPARE(chart.No1, no1);
        QCOMPARE(chart.No1Date.isValid() ? chart.No1Date.toString(u"yy.MM.dd"_s) : QString(), day);
    }

    // Days, gaps, the set's lines only, damaged lines, and only the files of the range opened.
    void history() {
        QTemporaryDir dir;
        // Today's file holds basic runs at 09:00:01 and 23:59:59, an ExtendedAF run skipped as
        // another set, a damaged total "4x.000", and a run at 24:00:00. That last run is kept, but
        // its time is rejected.
        WriteDay(dir.path(), FileOf(Today),
                 Line(Basic, "40.125", "09:00:01") + Line(ExtendedAF, "30.000") +
                     Line(Basic, "39.000", "23:59:59") + Line(Basic, "4x.000") +
                     Line(Basic, "41.000", "24:00:00"));
        WriteDay(dir.path(), FileOf(Today.addDays(-3)), Line(Basic, "45.500"));
        // The file 30 days back lies outside the window, which starts 29 days back, so it is not
        // opened here.
        WriteDay(dir.path(), FileOf(Today.addDays(-30)), Line(Basic, "50.000"));
        // Names such as "...e.txt" and "receipt.txt" are not day files and are never opened.
        WriteDay(dir.path(), FileOf(Today.addDays(-3)).chopped(5) + u"e.txt"_s, Line(Basic, "20.000"));
        WriteDay(dir.path(), u"receipt.txt"_s, Line(Basic, "20.000"));
        const WatchedFolder folder(dir.path());

        const ChartHistory history = ReadChartHistory(folder, 0, Today.addDays(-29), Today);
        // Only the two files in the window are opened, oldest first.
        QCOMPARE(folder.Opened, (QStringList{FileOf(Today.addDays(-3)), FileOf(Today)}));
        QCOMPARE(history.Days.size(), std::size_t(2));
        QCOMPARE(history.DamagedLines, 1);
        const HistoryDay& today = history.Days[1];
        QCOMPARE(today.Date, Today);
        QCOMPARE(today.Count, 3);
        QCOMPARE(today.BestThousandths, 39000);
        QCOMPARE(today.Runs.size(), std::size_t(3));
        QCOMPARE(today.Runs[0].Second, 9 * 3600 + 1);
        QCOMPARE(today.Runs[1].Second, 23 * 3600 + 59 * 60 + 59);
        // The 24:00:00 run stays third by Nth but has no time of day.
        QCOMPARE(today.Runs[2].Second, -1);
        QCOMPARE(today.Runs[2].Nth, 3);

        // The log holds today; the day three back comes from the history alone.
        const ProgressChart chart =
            ProgressChartOf(LogOf({u"12.10.05 39 4"_s}), 0, ChartRange::Days30, Today, 0, {}, &history);
        // Today comes from the log, whose count of 4 replaces the history's 3. The day three back
        // exists only in the history and is marked "h". The dots are 1 from that day plus 3 from
        // today.
        QCOMPARE(DaysOf(chart), u"12.10.02 45.500 1 h; 12.10.05 39.000 4"_s);
        QCOMPARE(chart.Dots.size(), std::size_t(4));
        QCOMPARE(chart.DamagedLines, 1);
        const ChartDot& last = chart.Dots.back();
        QCOMPARE(last.Date, Today);
        // The last dot is the 24:00:00 run of 41 s, the third of three runs that day.
        QCOMPARE(last.Time, 41.0f);
        QCOMPARE(last.Nth, 3);
        QCOMPARE(last.DayCount, 3);

        // Every day: the oldest file too.
        folder.Opened.clear();
        // An invalid start date reads every day file, including the one 30 days back.
        const ChartHistory all = ReadChartHistory(folder, 0, {}, Today);
        QCOMPARE(folder.Opened.size(), 3);
        QCOMPARE(all.Days.front().Date, Today.addDays(-30));
    }

    // A missing folder, an empty file, a file of another set: no days, and the chart says why.
    void historyWithoutRuns_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("damaged");
        // Null bytes mean no file is written at all, while an empty QByteArray writes an empty
        // file.
        QTest::newRow("no folder") << QByteArray() << qint64(0);
        QTest::newRow("empty file") << QByteArray("") << qint64(0);
        QTest::newRow("another set") << Line(ExtendedAF, "30.000") << qint64(0);
        // A line cut after the tag and a trailing tag without a line end count as one damaged
        // line.
        QTest::newRow("cut lines") << QByteArray("Sep.30.12, 21:05:33,") + Basic + ",\r\n" + Basic
                                   << qint64(1);
        // 300 zero bytes count as no lines, not as damaged.
        QTest::newRow("binary") << QByteArray(300, '\0') << qint64(0);
    }

    void historyWithoutRuns() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, damaged);
        QTemporaryDir dir;
        if (!bytes.isNull())
            WriteDay(dir.path(), FileOf(Today), bytes);
        const ChartHistory history = ReadChartHistory(HistoryFolder(dir.path()), 0, {}, Today);
        QVERIFY(history.Days.empty());
        QCOMPARE(history.DamagedLines, damaged);
        const ProgressChart chart =
            ProgressChartOf(PracticeLog{}, 0, ChartRange::All, Today, 0, {}, &history);
        // An empty log with an empty history still gets a reason.
        QVERIFY(!chart.Empty.isEmpty());
        QVERIFY(chart.Dots.empty());
    }

    // A busy day keeps an even sample of its runs; its count and best stay whole.
    void busyDay_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("kept");
        QTest::newRow("at the limit") << MaxDotsPerDay << MaxDotsPerDay;
        QTest::newRow("one more") << MaxDotsPerDay + 1 << (MaxDotsPerDay + 2) / 2;
        // Runs are sampled at a fixed step from run 1: 1000 runs at step 8 keep runs 1, 9, ...,
        // 993, which is 125 runs.
        QTest::newRow("a thousand") << 1000 << 125;
    }

    void busyDay() {
        QFETCH(int, runs);
        QFETCH(int, kept);
        QTemporaryDir dir;
        QByteArray bytes;
        for (int i = 0; i < runs; ++i)
            bytes += Line(Basic, QByteArray::number(60.0 - i / 100.0, 'f', 3));
        WriteDay(dir.path(), FileOf(Today), bytes);
        const ChartHistory history = ReadChartHistory(HistoryFolder(dir.path()), 0, Today, Today);
        QCOMPARE(history.Days.size(), std::size_t(1));
        const HistoryDay& day = history.Days[0];
        QCOMPARE(day.Count, runs);
        QCOMPARE(day.BestThousandths, 60000 - (runs - 1) * 10);
        QCOMPARE(int(day.Runs.size()), kept);
        QCOMPARE(day.Runs.front().Nth, 1);
        // Every gap must equal the first one. One more step must pass the last run, so the sample
        // reaches the end of the day.
        const int step = day.Runs[1].Nth - day.Runs[0].Nth;
        for (std::size_t i = 1; i < day.Runs.size(); ++i)
            QCOMPARE(day.Runs[i].Nth - day.Runs[i - 1].Nth, step);
        QVERIFY(day.Runs.back().Nth + step > runs);
    }

    void fileDays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("day");
        QTest::newRow("finished runs") << u"121003t.txt"_s << QDate(2012, 10, 3);
        QTest::newRow("upper case") << u"121003T.TXT"_s << QDate(2012, 10, 3);
        // A day that does not exist, seven digits, a letter or full-width digits each give an
        // invalid date.
        QTest::newRow("no such day") << u"120230t.txt"_s << QDate();
        QTest::newRow("longer") << u"1210030t.txt"_s << QDate();
        QTest::newRow("letters") << u"12a003t.txt"_s << QDate();
        QTest::newRow("full-width digits") << u"１２1003t.txt"_s << QDate();
    }

    void fileDays() {
        QFETCH(QString, name);
        QFETCH(QDate, day);
        QCOMPARE(HistoryFileDay(name), day);
    }

    // The drill log's runs of the set in the range, as dots of their own: numbered within their
    // day, on the axis with the days, and enough for a chart when the log has no day of the set.
    void drillDots() {
        const auto run = [](QDate date, int set, float seconds, int hour) {
            return DrillRun{date, QTime(hour, 0), set, seconds, 0, {u"th"_s}};
        };
        // Three runs are for set 0 in the range, two of them on one day. One run is for set 1, and
        // one set 0 run is too old for 30 days.
        const std::vector<DrillRun> runs = {
            run(QDate(2012, 10, 2), 0, 52, 9), run(QDate(2012, 10, 2), 1, 20, 10),
            run(QDate(2012, 10, 2), 0, 47, 11), run(QDate(2012, 7, 1), 0, 45, 8),
            run(QDate(2012, 10, 4), 0, 33, 12)};
        ProgressChart chart =
            ProgressChartOf(LogOf({u"12.10.05 40 1"_s}), 0, ChartRange::Days30, Today, 0, {}, nullptr, &runs);
        QCOMPARE(chart.DrillDots.size(), std::size_t(3));
        // The second dot is the 11:00 run, second of two that day, so Second is 39600.
        QCOMPARE(chart.DrillDots[1].Nth, 2);
        QCOMPARE(chart.DrillDots[1].DayCount, 2);
        QCOMPARE(chart.DrillDots[1].Second, 11 * 3600);
        QCOMPARE(chart.Top, 32.0f); // the 33 s drill run's band, faster than every day
        QVERIFY(ChartDotTip(chart.DrillDots[2]).startsWith(u"連字ドリル　12.10.04 12:00:00　33.000 秒"_s));

        // With an empty log, the drill runs alone make a set 0 chart over every day, starting at
        // the oldest run. Set 2 has no runs, so it gets a reason.
        chart = ProgressChartOf(PracticeLog{}, 0, ChartRange::All, Today, 0, {}, nullptr, &runs);
        QVERIFY(chart.Empty.isEmpty());
        QCOMPARE(chart.From, QDate(2012, 7, 1));
        QCOMPARE(chart.DrillDots.front().Date, QDate(2012, 7, 1));
        QVERIFY(chart.Days.empty());
        chart = ProgressChartOf(PracticeLog{}, 2, ChartRange::All, Today, 0, {}, nullptr, &runs);
        QVERIFY(!chart.Empty.isEmpty());
    }

    void tips_data() {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("expected");
        // 35.1234 prints as 35.123 with level XX. Setting NewTop to false drops the No. 1 suffix.
        ChartDay day{QDate(2012, 9, 30), 35.1234f, 12, true, false};
        QTest::newRow("new No. 1 day")
            << ChartDayTip(day) << u"12.09.30　最高 35.123 秒　XX　12 回　No.1 更新"_s;
        day.NewTop = false;
        day.Best = 80.0f;
        QTest::newRow("day") << ChartDayTip(day) << u"12.09.30　最高 80.000 秒　A　12 回"_s;
        // Second 21 * 3600 + 5 * 60 + 33 prints as 21:05:33. Second -1 prints no time, and 250 s
        // gets the "-" level.
        const ChartDot dot{QDate(2012, 9, 30), 21 * 3600 + 5 * 60 + 33, 35.123f, 3, 12};
        QTest::newRow("run") << ChartDotTip(dot) << u"12.09.30 21:05:33　35.123 秒　XX　3 回目 / 12 回"_s;
        const ChartDot untimed{QDate(2012, 9, 30), -1, 250.0f, 1, 1};
        QTest::newRow("run without its time of day")
            << ChartDotTip(untimed) << u"12.09.30　250.000 秒　-　1 回目 / 1 回"_s;
    }

    void tips() {
        QFETCH(QString, tip);
        QFETCH(QString, expected);
        QCOMPARE(tip, expected);
    }

    void choicesRoundTrip_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("history");
        // Set -1, range 1 and history false are the defaults, the same values a missing file
        // gives.
        QTest::newRow("defaults") << -1 << 1 << false;
        QTest::newRow("set 0, 30 days") << 0 << 0 << true;
        QTest::newRow("set 3, every day") << 3 << 2 << false;
    }

    void choicesRoundTrip() {
        QFETCH(int, set);
        QFETCH(int, range);
        QFETCH(bool, history);
        QTemporaryDir dir;
        ExtraSettings extra;
        extra.RankingSiteAddress = u"https://example.org/"_s;
        extra.Chart = ChartChoices{set, range, history, !history};
        QVERIFY(extra.Save(dir.path(), nullptr));
        QCOMPARE(ExtraSettings::Load(dir.path()), extra);
        // Saved again over the file, the other set choice leaves no key behind.
        extra.Chart.Set = -1;
        QVERIFY(extra.Save(dir.path(), nullptr));
        QCOMPARE(ExtraSettings::Load(dir.path()).Chart, extra.Chart);
    }

    void choicesFromFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("history");
        QTest::newRow("missing") << QByteArray() << -1 << 1 << false;
        QTest::newRow("empty") << QByteArray("") << -1 << 1 << false;
        // Spaces around "=" are allowed, "g-p" maps to set 2, "all" to range 2, and "1" to true.
        QTest::newRow("by hand") << QByteArray("[ProgressChart]\r\nSet = g-p\r\nRange=all\r\nHistory= 1\r\n")
                                 << 2 << 2 << true;
        // Values it does not know fall back to the defaults -1, 1 and false.
        QTest::newRow("nonsense") << QByteArray("[ProgressChart]\nSet=5\nRange=60\nHistory=yes\n") << -1 << 1
                                  << false;
        // Keys outside the [ProgressChart] section are ignored.
        QTest::newRow("no section") << QByteArray("Set=A-F\nRange=30\n") << -1 << 1 << false;
        // The explicit length keeps the embedded zero bytes, 20 bytes in all.
        QTest::newRow("binary") << QByteArray("\0\xff[ProgressChart\n=\n", 20) << -1 << 1 << false;
    }

    void choicesFromFile() {
        QFETCH(QByteArray, file);
        QFETCH(int, set);
        QFETCH(int, range);
        QFETCH(bool, history);
        QTemporaryDir dir;
        if (!file.isNull())
            WriteBytes(QDir(dir.path()).filePath(ExtraSettings::FileName()), file);
        // The omitted fourth member of ChartChoices takes its default value.
        QCOMPARE(ExtraSettings::Load(dir.path()).Chart, (ChartChoices{set, range, history}));
    }
};

PICORANT_TEST_APPLESS(tst_ProgressChart)
#include "tst_progresschart.moc"
