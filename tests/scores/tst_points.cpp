/*
 * Checks the scoring functions: per-set points from a time, the overall total, the rank title, the
 * overall level and place on the level ladder, and the ladder rows themselves. It also checks
 * LoadSetBest, which picks a set's best time and date text from the run-detail or ranking log
 * stored in a folder. File tests serialize data into a temporary folder under the set's file name
 * and load it back. Missing files read as no record, and unreadable ones as not readable.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "records/DetailFile.h"
#include "records/RankingFile.h"
#include "scores/Points.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers ResultsView so QTest data columns can hold it.
Q_DECLARE_METATYPE(ResultsView)

namespace {

FourTimes AllAt(float seconds) {
    return {seconds, seconds, seconds, seconds};
}

} // namespace

class tst_Points : public QObject {
    Q_OBJECT

private slots:
    // The rows fit points = (260 − time) × 1000 after rounding the time to milliseconds, doubled
    // for set 0. So 30 s gives 230000, or 460000 in set 0, and 59.9996 s rounds to 60.000 for
    // 200000. Times of 260 s or more, zero, the 999.9 empty slot and negative times all give 0.
    void setPoints_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<float>("seconds");
        QTest::addColumn<qint32>("points");
        QTest::newRow("1500 at 30 s counts double") << 0 << 30.0f << qint32(460000);
        QTest::newRow("A-F at 30 s") << 1 << 30.0f << qint32(230000);
        QTest::newRow("Q-Z at 59.9996 s rounds to 60.000") << 3 << 59.9996f << qint32(200000);
        QTest::newRow("259.999 s is one point") << 2 << 259.999f << qint32(1);
        QTest::newRow("exactly 260.000 s") << 0 << 260.0f << qint32(0);
        QTest::newRow("above 260 s") << 1 << 300.0f << qint32(0);
        QTest::newRow("no record") << 0 << 0.0f << qint32(0);
        QTest::newRow("empty ranking slot") << 0 << 999.9f << qint32(0);
        QTest::newRow("negative time from a damaged file") << 1 << -5.0f << qint32(0);
    }

    void setPoints() {
        QFETCH(int, set);
        QFETCH(float, seconds);
        QTEST(SetPoints(set, seconds), "points");
    }

    // The four times in set order to every value the overall results show.
    void overall_data() {
        QTest::addColumn<FourTimes>("times");
        QTest::addColumn<qint32>("total");
        QTest::addColumn<QString>("level"); // empty: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("top");
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("below");
        QTest::addColumn<qint32>("needed");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("onRight");

        // These rows have no overall level, so their ladder columns hold neutral values that
        // overall never reads.
        auto none = [](const char* name, FourTimes times, qint32 total, const QString& title) {
            QTest::newRow(name) << times << total << QString() << title << false << QString() << QString()
                                << qint32(0) << false << 0.0 << true;
        };
        none("no records", {0, 0, 0, 0}, 0, u"Amateur"_s);
        none("only 1500 at 30 s", {30, 0, 0, 0}, 460000, u"Amateur"_s);
        // Set 0 at 60 s gives 400000, and sets 1 and 2 add 200000 each. The total is the sum even
        // with a set missing, but no level is given.
        none("one set missing: the sum of three", {60, 60, 60, 0}, 800000, u"Amateur"_s);
        // Set 0 at 260 s gives 0 points, leaving 600000, and no level.
        none("260.000 s blocks the level", {260, 60, 60, 60}, 600000, u"Amateur"_s);
        // 14 s gives 246000 per set, doubled in set 0, for 984000 over three sets; the title
        // follows the total alone.
        none("fast but one set missing", {14, 14, 14, 0}, 984000, u"Professional"_s);

        // The rows fit Needed = threshold − total + 1 and MarkerFraction = (threshold − total) /
        // band, where the threshold is the top of the level's band. Here 1000000 sits exactly on
        // SA's top, so 1 point more reaches SS and the fraction is 0.
        QTest::newRow("all at 60 s: SA at the above tick")
            << AllAt(60) << qint32(1000000) << u"SA"_s << u"Professional"_s << false << u"SS"_s << u"SB"_s
            << qint32(1) << true << 0.0 << true;
        // 59.999 s gives 200001 per set and 1000005 in all. SS spans 10000 up to 1010000, so
        // Needed is 9996 and the fraction is 9995 / 10000. Titles turn Professional above 900000,
        // Genius above 1000000 and Machine above 1100000.
        QTest::newRow("just above 1000000: Genius")
            << AllAt(59.999f) << qint32(1000005) << u"SS"_s << u"Genius"_s << false << u"XJ"_s << u"SA"_s
            << qint32(9996) << true << 0.9995 << false;
        QTest::newRow("exactly 1100000: Genius")
            << AllAt(40) << qint32(1100000) << u"XB"_s << u"Genius"_s << false << u"XA"_s << u"XC"_s
            << qint32(1) << true << 0.0 << true;
        QTest::newRow("just above 1100000: Machine")
            << AllAt(39.999f) << qint32(1100005) << u"XA"_s << u"Machine"_s << false << u"XS"_s << u"XB"_s
            << qint32(9996) << true << 0.9995 << false;
        QTest::newRow("exactly 900000: Amateur")
            << AllAt(80) << qint32(900000) << u"A"_s << u"Amateur"_s << false << u"SJ"_s << u"B"_s
            << qint32(1) << true << 0.0 << true;
        QTest::newRow("just above 900000: Professional")
            << AllAt(79.999f) << qint32(900005) << u"SJ"_s << u"Professional"_s << false << u"SI"_s << u"A"_s
            << qint32(9996) << true << 0.9995 << false;
        // 61 s gives 995000, half the SA band below its top. LevelOnRight holds while the fraction
        // is at most 0.5; 0.75 and 0.9995 put the level on the left.
        QTest::newRow("half way down the band: right box")
            << AllAt(61) << qint32(995000) << u"SA"_s << u"Professional"_s << false << u"SS"_s << u"SB"_s
            << qint32(5001) << true << 0.5 << true;
        QTest::newRow("past half way: left box")
            << AllAt(61.5f) << qint32(992500) << u"SA"_s << u"Professional"_s << false << u"SS"_s << u"SB"_s
            << qint32(7501) << true << 0.75 << false;
        // Set 0 counts twice, as in OverallTime: 2 × 210000 + 3 × 180000 = 960000.
        QTest::newRow("basic set counts double in the mean")
            << FourTimes{50, 80, 80, 80} << qint32(2 * 210000 + 3 * 180000) << u"SE"_s << u"Professional"_s
            << false << u"SD"_s << u"SF"_s << qint32(1) << true << 0.0 << true;
        // 13 s gives 247000 per set and 1235000 in all; ZS is the top level and has no neighbours.
        QTest::newRow("overall level ZS") << AllAt(13) << qint32(1235000) << u"ZS"_s << u"Machine"_s << true
                                          << QString() << QString() << qint32(0) << false << 0.0 << true;
        // 250 s gives 10000 per set and 50000 in all. The top of the '-' row is 250000, so Needed
        // is 200001 and no marker is shown.
        QTest::newRow("below J: no marker, J above")
            << AllAt(250) << qint32(50000) << u"-"_s << u"Amateur"_s << false << u"J"_s << u"-"_s
            << qint32(200001) << false << 0.0 << true;
    }

    void overall() {
        QFETCH(FourTimes, times);
        QFETCH(qint32, total);
        QFETCH(QString, level);
        QFETCH(bool, top);

        QCOMPARE(OverallPoints(times), total);
        QTEST(RankTitle(total), "title");
        const std::optional<QString> overall = OverallLevel(times);
        QCOMPARE(overall.value_or(QString()), level);
        // Without a level the ladder columns are neither fetched nor checked.
        if (level.isEmpty())
            return;
        const LadderPlace place = PlaceOnLadder(level, total);
        QCOMPARE(place.Top, top);
        if (top)
            return;
        QTEST(place.Above, "above");
        QTEST(place.Below, "below");
        QTEST(place.Needed, "needed");
        QTEST(place.MarkerShown, "marker");
        QFETCH(double, fraction);
        // The fraction is a floating ratio, so it is compared with a tolerance.
        QVERIFY2(qAbs(place.MarkerFraction - fraction) < 1e-9,
                 qPrintable(QString::number(place.MarkerFraction)));
        QTEST(place.LevelOnRight, "onRight");
    }

    void overallTime() {
        // Weighted mean with set 0 counted twice: (2 × 30 + 60 + 60 + 90) / 5 = 54.
        QCOMPARE(OverallTime({30, 60, 60, 90}), 54.0f);
        QCOMPARE(OverallTime(AllAt(60)), 60.0f);
    }

    // Threshold is the highest total inside the level and Band is its width. Bands are 10000 from
    // ZA down to SJ, then wider, such as 20000 for A and 110000 for J. XX comes below ZJ, and ZS
    // has no row.
    void levelLadder_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("below");
        QTest::addColumn<qint32>("threshold");
        QTest::addColumn<qint32>("band");
        QTest::newRow("ZA") << u"ZA"_s << true << u"ZS"_s << u"ZB"_s << qint32(1230000) << qint32(10000);
        QTest::newRow("ZJ") << u"ZJ"_s << true << u"ZI"_s << u"XX"_s << qint32(1140000) << qint32(10000);
        QTest::newRow("XX") << u"XX"_s << true << u"ZJ"_s << u"XS"_s << qint32(1130000) << qint32(10000);
        QTest::newRow("XJ") << u"XJ"_s << true << u"XI"_s << u"SS"_s << qint32(1020000) << qint32(10000);
        QTest::newRow("SJ") << u"SJ"_s << true << u"SI"_s << u"A"_s << qint32(910000) << qint32(10000);
        QTest::newRow("A") << u"A"_s << true << u"SJ"_s << u"B"_s << qint32(900000) << qint32(20000);
        QTest::newRow("E") << u"E"_s << true << u"D"_s << u"F"_s << qint32(760000) << qint32(60000);
        QTest::newRow("J") << u"J"_s << true << u"I"_s << u"-"_s << qint32(360000) << qint32(110000);
        QTest::newRow("-") << u"-"_s << true << u"J"_s << u"-"_s << qint32(250000) << qint32(0);
        QTest::newRow("ZS has no row")
            << u"ZS"_s << false << QString() << QString() << qint32(0) << qint32(0);
        QTest::newRow("no level") << u"Q"_s << false << QString() << QString() << qint32(0) << qint32(0);
    }

    void levelLadder() {
        QFETCH(QString, level);
        QFETCH(bool, exists);
        const std::optional<LadderRow> row = LevelLadder(level);
        QCOMPARE(row.has_value(), exists);
        if (!exists)
            return;
        QTEST(row->Above, "above");
        QTEST(row->Below, "below");
        QTEST(row->Threshold, "threshold");
        QTEST(row->Band, "band");
    }

    // Which run each view counts for a set, from the files as they lie in the data folder.
    void loadSetBest_data() {
        QTest::addColumn<ResultsView>("view");
        QTest::addColumn<float>("clean"); // best run without a miss
        QTest::addColumn<float>("few");   // best run with 1 to 4 misses
        QTest::addColumn<float>("time");
        QTest::addColumn<QString>("date");
        const auto few = ResultsView::FewMisses;
        const auto noMiss = ResultsView::NoMiss;
        // The run without a miss was stored on 12.09.30 (day 41182), the other on 12.09.29.
        QTest::newRow("1 %: no clean run") << few << 0.0f << 50.0f << 50.0f << u"12.09.29"_s;
        QTest::newRow("1 %: the faster run with misses") << few << 50.0f << 49.0f << 49.0f << u"12.09.29"_s;
        QTest::newRow("1 %: a tie goes to the clean run") << few << 50.0f << 50.0f << 50.0f << u"12.09.30"_s;
        QTest::newRow("1 %: no run with misses") << few << 50.0f << 0.0f << 50.0f << u"12.09.30"_s;
        QTest::newRow("no miss: only the clean run") << noMiss << 50.0f << 40.0f << 50.0f << u"12.09.30"_s;
        // With no clean run the time is 0, but the date text still comes from the clean entry's
        // day.
        QTest::newRow("no miss: none") << noMiss << 0.0f << 40.0f << 0.0f << u"12.09.30"_s;
    }

    void loadSetBest() {
        QFETCH(ResultsView, view);
        QFETCH(float, clean);
        QFETCH(float, few);
        QTemporaryDir dir;
        RunDetails details{};
        // Details entry 2 holds the clean run and entry 3 the run with misses, each with RankOrDay
        // as a day number.
        details[2].Total = clean;
        details[2].RankOrDay = 41182;
        details[3].Total = few;
        details[3].Misses = 3;
        details[3].RankOrDay = 41181;
        // Set 2 reads DtldG-P.log from the folder.
        WriteBytes(dir.filePath(u"DtldG-P.log"_s), SerializeDetails(details));
        const SetBest best = LoadSetBest(dir.path(), view, 2);
        QVERIFY(best.Readable);
        QTEST(best.Time, "time");
        QTEST(best.DateText, "date");
    }

    void allRunsTakeTheRankingsFirstSlot() {
        QTemporaryDir dir;
        RankingTable table{};
        // AllRuns takes slot 0 of the ranking log as it stands, and its date text is copied with
        // the suffix.
        table[0].Time = 58.25f;
        table[0].DateText = u"12.09.30 *"_s;
        table[1].Time = 60;
        WriteBytes(dir.filePath(u"TimeQ-Z.log"_s), SerializeRanking(table));
        const SetBest best = LoadSetBest(dir.path(), ResultsView::AllRuns, 3);
        QCOMPARE(best.Time, 58.25f);
        QCOMPARE(best.DateText, u"12.09.30 *"_s);
    }

    void dayNumberOfNoDateShowsAHyphen() {
        QTemporaryDir dir;
        RunDetails details{};
        details[2].Total = 50;
        // A day number of 100 shows as a hyphen rather than a date.
        details[2].RankOrDay = 100;
        WriteBytes(dir.filePath(u"Dtld1500.log"_s), SerializeDetails(details));
        QCOMPARE(LoadSetBest(dir.path(), ResultsView::NoMiss, 0).DateText, u"-"_s);
    }

    void missingFilesReadAsNoRecord_data() {
        QTest::addColumn<ResultsView>("view");
        QTest::newRow("ranking") << ResultsView::AllRuns;
        QTest::newRow("run detail") << ResultsView::FewMisses;
    }

    void missingFilesReadAsNoRecord() {
        QFETCH(ResultsView, view);
        QTemporaryDir dir;
        // With no file, the result stays Readable with time 0 and an empty date.
        const SetBest best = LoadSetBest(dir.path(), view, 1);
        QVERIFY(best.Readable);
        QCOMPARE(best.Time, 0.0f);
        QCOMPARE(best.DateText, QString());
    }

    // A file that cannot be read gives no time at all rather than a wrong one, and says which.
    void unreadableFileGivesNoRecord_data() {
        QTest::addColumn<ResultsView>("view");
        QTest::addColumn<QString>("file");
        QTest::newRow("ranking") << ResultsView::AllRuns << u"Time1500.log"_s;
        QTest::newRow("run detail") << ResultsView::NoMiss << u"Dtld1500.log"_s;
    }

    void unreadableFileGivesNoRecord() {
        QFETCH(ResultsView, view);
        QFETCH(QString, file);
        QTemporaryDir dir;
        // A folder under the log's name makes the path exist but fail to read as a file.
        QVERIFY(QDir(dir.path()).mkdir(file));
        const SetBest best = LoadSetBest(dir.path(), view, 0);
        QVERIFY(!best.Readable);
        QCOMPARE(best.Time, 0.0f);
        // Problem must name the file that failed.
        QVERIFY2(best.Problem.contains(file), qPrintable(best.Problem));
    }
};

PICORANT_TEST_GUILESS(tst_Points)
#include "tst_points.moc"
