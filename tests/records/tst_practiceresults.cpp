/*
 * Checks the practice-log helpers against logs built by LogOf: paging over the shown days with
 * PracticePages, LastPracticeDay, PracticeLogTotals with the folded record, CurrentBestDays and
 * the cell text of DayCellsOf. Records run newest first. The newest page starts at record 0 and
 * the oldest page at the highest start, so the last practice day is the oldest one. Each
 * data-driven slot builds a fresh log per row, hands it to one helper and compares each result
 * field with the row's columns.
 */
#include "TestMain.h"
#include "records/PracticeLog.h"
#include "records/PracticeResults.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A log of `days` practice days, each with one run of set 0, and the folded-day text.
PracticeLog LogOf(int days, const QString& folded = QString(),
                  const std::array<qint32, 4>& foldedCounts = {}) {
    PracticeLog log;
    for (int record = 0; record < days; ++record) {
        // Dates count up from 12.01.01 with 28 days to a month, zero-padded by arg(…, 2, 10, '0').
        // Record 29 gives 29 / 28 + 1 = 2 and 29 % 28 + 1 = 2, so "12.02.02". A non-empty date is
        // what makes a record count as a day (see gapEndsTheList).
        log[std::size_t(record)].DateText =
            u"12.%1.%2"_s.arg(1 + record / 28, 2, 10, QChar(u'0')).arg(1 + record % 28, 2, 10, QChar(u'0'));
        // Every day gets one run of set 0 at 40.0, so in totals the set 0 count equals the number
        // of counted days.
        log[std::size_t(record)].Best[0] = 40.0f;
        log[std::size_t(record)].Count[0] = 1;
    }
    // The folded record is written even for short logs. With no folded text its counts are left
    // out: the "360 days" totals row passes {5, 0, 0, 2} yet expects 360 for set 0.
    log[FoldedDaysRecord].DateText = folded;
    log[FoldedDaysRecord].Count = foldedCounts;
    return log;
}

} // namespace

class tst_PracticeResults : public QObject {
    Q_OBJECT

private slots:
    // The page shown after pressing the buttons in turn (1 oldest, 2 older, 3 newer, 4 newest).
    void pages_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<bool>("older");
        QTest::addColumn<bool>("newer");
        // An empty log reads "1 / 0", and the oldest-page key leaves it there.
        QTest::newRow("empty") << 0 << "" << 0 << 1 << 0 << false << false;
        QTest::newRow("empty, oldest") << 0 << "1" << 0 << 1 << 0 << false << false;
        QTest::newRow("empty, older") << 0 << "2" << 0 << 1 << 0 << false << false;
        QTest::newRow("one day") << 1 << "1" << 0 << 1 << 1 << false << false;
        QTest::newRow("15 days") << 15 << "" << 0 << 1 << 1 << false << false;
        QTest::newRow("15 days, oldest") << 15 << "1" << 0 << 1 << 1 << false << false;
        // Pages hold 15 days: 15 days fit one page and 16 need two, with Older then moving the
        // start by 15 onto the second page.
        QTest::newRow("16 days") << 16 << "" << 0 << 1 << 2 << true << false;
        QTest::newRow("16 days, older") << 16 << "2" << 15 << 2 << 2 << false << true;
        // Older on the oldest page, like Newer on the newest, leaves the page where it is.
        QTest::newRow("16 days, older twice") << 16 << "22" << 15 << 2 << 2 << false << true;
        QTest::newRow("16 days, oldest") << 16 << "1" << 15 << 2 << 2 << false << true;
        QTest::newRow("16 days, oldest, newer") << 16 << "13" << 0 << 1 << 2 << true << false;
        QTest::newRow("16 days, newer") << 16 << "3" << 0 << 1 << 2 << true << false;
        QTest::newRow("30 days, oldest") << 30 << "1" << 15 << 2 << 2 << false << true;
        // The oldest start is (PageCount - 1) * 15: 31 days give three pages, and the oldest page
        // starts at 30 and holds one day.
        QTest::newRow("31 days, oldest") << 31 << "1" << 30 << 3 << 3 << false << true;
        // A full log gives 360 / 15 = 24 pages, and the folded text set for this size adds none.
        QTest::newRow("360 days") << 360 << "" << 0 << 1 << 24 << true << false;
        QTest::newRow("360 days, oldest") << 360 << "1" << 345 << 24 << 24 << false << true;
        QTest::newRow("360 days, oldest, older") << 360 << "12" << 345 << 24 << 24 << false << true;
        QTest::newRow("360 days, oldest, newer") << 360 << "13" << 330 << 23 << 24 << true << true;
        QTest::newRow("360 days, oldest, newest") << 360 << "14" << 0 << 1 << 24 << true << false;
        // Each Older adds 15 to the start (0, 15, 30, 45), and Page is Start / 15 + 1, here 4.
        QTest::newRow("360 days, older three times") << 360 << "222" << 45 << 4 << 24 << true << true;
    }
    void pages() {
        QFETCH(int, days);
        QFETCH(QString, presses);
        // The folded record never makes a page of its own.
        PracticePages pages(LastPracticeDay(LogOf(days, days == 360 ? u"1"_s : QString())));
        // Each character is one key press. digitValue sends 1 to Oldest, 2 to Older and 3 to
        // Newer, and any other character, 4 included, goes to Newest.
        for (QChar press : presses) {
            switch (press.digitValue()) {
            case 1:
                pages.Oldest();
                break;
            case 2:
                pages.Older();
                break;
            case 3:
                pages.Newer();
                break;
            default:
                pages.Newest();
                break;
            }
        }
        QTEST(pages.Start(), "start");
        QTEST(pages.Page(), "page");
        QTEST(pages.PageCount(), "pageCount");
        QTEST(pages.HasOlder(), "older");
        QTEST(pages.HasNewer(), "newer");
    }

    void lastDay_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("lastDay");
        // LastPracticeDay gives the index of the last dated record, or -1 when none is dated. The
        // folded text "3" never moves it past 359.
        QTest::newRow("empty") << 0 << -1;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("full") << 360 << 359;
    }
    void lastDay() {
        QFETCH(int, days);
        QTEST(LastPracticeDay(LogOf(days, u"3"_s)), "lastDay");
    }

    // A hand-made gap ends the list: the days after it are not shown.
    void gapEndsTheList() {
        PracticeLog log = LogOf(40);
        // Records 21 to 39 keep their dates and runs, yet LastPracticeDay stops at 19 and the
        // totals count only the 20 days 0 to 19.
        log[20].DateText.clear();
        QCOMPARE(LastPracticeDay(log), 19);
        QCOMPARE(PracticeLogTotals(log).Days, 20);
    }

    void totals_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("folded");
        QTest::addColumn<qint64>("shownDays");
        QTest::addColumn<qint64>("set0");
        QTest::addColumn<qint64>("set3");
        QTest::addColumn<qint64>("all");
        // With no folded text the folded counts are ignored, so set 0 equals the shown days.
        QTest::newRow("empty") << 0 << QString() << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("15 days") << 15 << QString() << qint64(15) << qint64(15) << qint64(0) << qint64(15);
        QTest::newRow("360 days") << 360 << QString() << qint64(360) << qint64(360) << qint64(0)
                                  << qint64(360);
        // Day 361: the folded record stands for one day and brings its counts.
        QTest::newRow("360 days, 1 folded")
            << 360 << u"1"_s << qint64(361) << qint64(365) << qint64(2) << qint64(367);
        // The folded text is read as a day count: "12" adds 12 to 360 shown days, giving 372. The
        // counts still add 5 to set 0 and 2 to set 3.
        QTest::newRow("360 days, 12 folded")
            << 360 << u"12"_s << qint64(372) << qint64(365) << qint64(2) << qint64(367);
        // Text that is not a number adds no days, but the folded counts still go in: 360 + 5 = 365
        // for set 0 and 365 + 2 = 367 for all sets.
        QTest::newRow("360 days, no count")
            << 360 << u"x"_s << qint64(360) << qint64(365) << qint64(2) << qint64(367);
    }
    void totals() {
        QFETCH(int, days);
        QFETCH(QString, folded);
        // Every row passes folded counts {5, 0, 0, 2}; whether they are added depends only on the
        // folded text.
        const PracticeLog log = LogOf(days, folded, {5, 0, 0, 2});
        const PracticeTotals totals = PracticeLogTotals(log);
        QTEST(totals.Days, "shownDays");
        QTEST(totals.Counts[0], "set0");
        QTEST(totals.Counts[3], "set3");
        QTEST(totals.AllCounts, "all");
    }

    // Counts at their limit add up without wrapping.
    void largeCounts() {
        // Set 1 holds INT32_MAX on each day and on the folded record. The 360 dated days plus the
        // folded one give 361 terms, about 7.75e11, which fits only in the 64-bit Counts.
        PracticeLog log = LogOf(360, u"5"_s, {0, std::numeric_limits<qint32>::max(), 0, 0});
        for (int record = 0; record < PracticeLogDays; ++record)
            log[std::size_t(record)].Count[1] = std::numeric_limits<qint32>::max();
        QCOMPARE(PracticeLogTotals(log).Counts[1], 361 * qint64(std::numeric_limits<qint32>::max()));
    }

    // New No. 1 days of set 2 on records 3 and 20: the latest of them is the current No. 1.
    void bestDays() {
        PracticeLog log = LogOf(30);
        log[3].NewTop[2] = true;
        log[20].NewTop[2] = true;
        log[25].NewTop[0] = true;
        // Record 25 is the only new No. 1 of set 0. For set 2, record 3 is newer than record 20
        // because index 0 is the newest day. Sets 1 and 3 have none and read -1.
        const std::array<int, 4> days = CurrentBestDays(log);
        QCOMPARE(days, (std::array<int, 4>{25, -1, 3, -1}));
    }

    void cells_data() {
        QTest::addColumn<float>("best");
        QTest::addColumn<bool>("newTop");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("bestDay");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("mark");
        const int plain = int(DayCells::Mark::Plain);
        const int blue = int(DayCells::Mark::NewTop);
        const int red = int(DayCells::Mark::CurrentBest);
        QTest::newRow("plain") << 39.8f << false << 5 << 3 << false << u"39.800"_s << u"XA"_s << u"2"_s
                               << plain;
        // A new No. 1 on record 5 while the current best day is 3 gets the NewTop mark. Only a
        // record equal to bestDay with NewTop set gets CurrentBest.
        QTest::newRow("new No. 1, older")
            << 39.8f << true << 5 << 3 << false << u"39.800"_s << u"XA"_s << u"2"_s << blue;
        QTest::newRow("current No. 1")
            << 39.8f << true << 3 << 3 << false << u"39.800"_s << u"XA"_s << u"2"_s << red;
        // Time is printed with three decimals, rounding 123.4565f to 123.457, and the level text
        // differs from the 39.8 rows.
        QTest::newRow("over 100 s") << 123.4565f << false << 0 << -1 << false << u"123.457"_s << u"F"_s
                                    << u"2"_s << plain;
        // A best of zero or below counts as no run. Empty is set, time and level read "-", the
        // count is empty, and the mark stays Plain even with NewTop on the best day.
        QTest::newRow("no run") << 0.0f << true << 3 << 3 << true << u"-"_s << u"-"_s << QString() << plain;
        QTest::newRow("negative, edited")
            << -4.0f << false << 0 << -1 << true << u"-"_s << u"-"_s << QString() << plain;
    }
    void cells() {
        QFETCH(float, best);
        QFETCH(bool, newTop);
        QFETCH(int, record);
        QFETCH(int, bestDay);
        DayRecord day;
        day.DateText = u"12.09.30"_s;
        day.Best[1] = best;
        day.NewTop[1] = newTop;
        day.Count[1] = 2;
        // Only set 1 is filled, so DayCellsOf must read the set it is given; the count text comes
        // from Count[1] = 2.
        const DayCells cells = DayCellsOf(day, 1, record, bestDay);
        QTEST(cells.Empty, "empty");
        QTEST(cells.Time, "time");
        QTEST(cells.Level, "level");
        QTEST(cells.Count, "count");
        QTEST(int(cells.Colour), "mark");
    }
};

PICORANT_TEST_APPLESS(tst_PracticeResults)
#include "tst_practiceresults.moc"
