/*
 * Tests the practice log, a fixed array of day records with a per-set Best, NewTop flag and Count,
 * plus one record that sums the days folded out of it. UpdatePracticeLog changes the current day
 * or pushes the days down and folds the oldest one. The load, legacy-move and write functions keep
 * the log in one file. The same tests cover the text lines for finished and aborted runs, the day
 * files they are appended to and the RunCounters they update, and the startup log line with its
 * file.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/CodePage.h"
#include "records/History.h"
#include "records/PracticeLog.h"
#include "records/StartupLog.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A day record with an empty DateText: the 2-byte prefix and four sets of a 4-byte Best, 2-byte
// NewTop and 4-byte Count. The fixture day is 8 bytes longer because of its text.
constexpr qsizetype EmptyDayBytes = 2 + 4 * (4 + 2 + 4);

// One day written out by hand from the layout, then the 360 empty records of a fresh log.
QByteArray DayFixture() {
    return Hex("0800 31322e30392e3330"  // DateText "12.09.30"
               "33331f42 ffff 02000000" // set 0: Best 39.8, NewTop, Count 2
               "00000000 0000 00000000" // set 1: nothing
               "00001f42 0000 01000000" // set 2: Best 39.75, Count 1
               "0000c942 0000 07000000" // set 3: Best 100.5, Count 7
    );
}

QByteArray LogFixture() {
    // The file is one 50-byte day followed by PracticeLogRecords - 1 records of 42 bytes.
    return DayFixture() + QByteArray((PracticeLogRecords - 1) * EmptyDayBytes, '\0');
}

DayRecord FixtureDay() {
    DayRecord day;
    day.DateText = u"12.09.30"_s;
    day.Best = {39.8f, 0, 39.75f, 100.5f};
    // Only set 0 is marked NewTop, matching the ffff flag in DayFixture.
    day.NewTop = {true, false, false, false};
    day.Count = {2, 0, 1, 7};
    return day;
}

const QDate RunDate(2012, 9, 30);
const QTime RunTime(21, 5, 33);

// The 35.123 s run of set 1 with 3 misses that took rank 12.
TopRecord ExampleRun() {
    TopRecord run;
    run.Time = 35.123f;
    run.Laps = {4.123f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.0f};
    run.Misses = 3;
    run.DateText = u"12.09.30"_s;
    return run;
}

// This is the expected text for ExampleRun, 120 characters long. The rank takes the three
// characters at index 107 and the stability the last nine.
QString ExampleLine() {
    return u"Sep.30.12, 21:05:33, 拡張ＡＦ,  35.123, XX,"
           u"  4.123,  4.500,  4.500,  4.500,  4.500,  4.500,  4.500,  4.000,"
           u"  3, 12,  91.108%"_s;
}

} // namespace

class tst_Logs : public QObject {
    Q_OBJECT
private slots:
    void dayRecordBytes() {
        PracticeLog log;
        log[0] = FixtureDay();
        QCOMPARE(ParsePracticeLog(LogFixture()), log);
        QCOMPARE(SerializePracticeLog(log), LogFixture());
        // A short file reads what is there.
        QCOMPARE(ParsePracticeLog(DayFixture().left(14))[0].Best[0], 39.8f);
        QCOMPARE(ParsePracticeLog(DayFixture().left(14))[0].Count[0], 0);
    }

    // Each row logs 40.1 at position 5 and then a second run on the same day. Best keeps the lower
    // time, only position 0 sets NewTop, and Count rises by one per run but stops at the qint32
    // maximum.
    void sameDay_data() {
        QTest::addColumn<float>("second");
        QTest::addColumn<int>("secondPos");
        QTest::addColumn<float>("best");
        QTest::addColumn<bool>("newTop");
        QTest::addColumn<int>("countBefore"); // -1: the day is new
        QTest::addColumn<int>("count");
        constexpr int Most = std::numeric_limits<qint32>::max();
        QTest::newRow("faster") << 39.8f << 4 << 39.8f << false << -1 << 2;
        QTest::newRow("slower") << 40.2f << 6 << 40.1f << false << -1 << 2;
        QTest::newRow("new No. 1") << 39.8f << 0 << 39.8f << true << -1 << 2;
        QTest::newRow("count reaches its limit") << 39.8f << 4 << 39.8f << false << Most - 1 << Most;
        QTest::newRow("count at its limit") << 39.8f << 4 << 39.8f << false << Most << Most;
    }
    void sameDay() {
        QFETCH(float, second);
        QFETCH(int, secondPos);
        QFETCH(float, best);
        QFETCH(bool, newTop);
        QFETCH(int, countBefore);
        PracticeLog log;
        // A prefilled day has Best 0, and the first run's 40.1 replaces it as if it were empty.
        if (countBefore >= 0) {
            log[0].DateText = u"12.09.30"_s;
            log[0].Count[0] = countBefore;
        }
        UpdatePracticeLog(log, 0, 40.1f, u"12.09.30"_s, 5);
        UpdatePracticeLog(log, 0, second, u"12.09.30"_s, secondPos);
        DayRecord expected;
        expected.DateText = u"12.09.30"_s;
        expected.Best[0] = best;
        expected.NewTop[0] = newTop;
        QFETCH(int, count);
        expected.Count[0] = count;
        QCOMPARE(log[0], expected);
        // Updates on the same day never push the records down.
        QCOMPARE(log[1], DayRecord{});
    }

    // A new DateText moves every day down one record and starts record 0 with only the run's set:
    // Best 41.0, NewTop from position 0, Count 1.
    void newDayPushesDown() {
        PracticeLog log;
        log[0] = FixtureDay();
        log[1].DateText = u"12.09.29"_s;
        log[1].Count[1] = 4;
        UpdatePracticeLog(log, 2, 41.0f, u"12.10.01"_s, 0);
        DayRecord today;
        today.DateText = u"12.10.01"_s;
        today.Best[2] = 41.0f;
        today.NewTop[2] = true;
        today.Count[2] = 1;
        QCOMPARE(log[0], today);
        QCOMPARE(log[1], FixtureDay());
        QCOMPARE(log[2].DateText, u"12.09.29"_s);
        QCOMPARE(log[2].Count[1], 4);
        QCOMPARE(log[3], DayRecord{});
    }

    // Best, NewTop and Count are kept per set, so set 0's slower 41.0 leaves its 40.1, and set 1's
    // 44.5 at position 0 marks NewTop for set 1 only.
    void setsKeepTheirOwnBestOnOneDay() {
        PracticeLog log;
        UpdatePracticeLog(log, 0, 40.1f, u"12.09.30"_s, 5);
        UpdatePracticeLog(log, 1, 45.0f, u"12.09.30"_s, 3);
        UpdatePracticeLog(log, 0, 41.0f, u"12.09.30"_s, 7);
        UpdatePracticeLog(log, 1, 44.5f, u"12.09.30"_s, 0);
        DayRecord expected;
        expected.DateText = u"12.09.30"_s;
        expected.Best = {40.1f, 44.5f, 0, 0};
        expected.NewTop = {false, true, false, false};
        expected.Count = {2, 2, 0, 0};
        QCOMPARE(log[0], expected);
        QCOMPARE(log[1], DayRecord{});
    }

    // Only a filled last day is folded into record 360.
    void newDayFoldsOnlyAFilledLastDay_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("foldedDays");
        QTest::addColumn<QList<int>>("foldedCounts");
        QTest::newRow("first day") << 0 << u"4"_s << QList<int>{1, 2, 3, 4};
        QTest::newRow("record 359 empty") << 359 << u"4"_s << QList<int>{1, 2, 3, 4};
        QTest::newRow("record 359 filled") << 360 << u"5"_s << QList<int>{1, 2, 3, 364};
    }
    // FoldedDaysRecord holds the number of folded days as decimal text and the summed Counts. With
    // 360 filled days, record 359 (Count[3] 360) is added in: 4 + 360 = 364, and 4 days become 5.
    // When record 359 is empty nothing is folded.
    void newDayFoldsOnlyAFilledLastDay() {
        QFETCH(int, days);
        PracticeLog log;
        for (int r = 0; r < days; ++r) {
            log[r].DateText = u"d%1"_s.arg(r);
            log[r].Count[3] = r + 1;
        }
        log[FoldedDaysRecord].DateText = u"4"_s;
        log[FoldedDaysRecord].Count = {1, 2, 3, 4};
        UpdatePracticeLog(log, 0, 30.0f, u"new day"_s, 7);
        DayRecord folded;
        QFETCH(QString, foldedDays);
        QFETCH(QList<int>, foldedCounts);
        folded.DateText = foldedDays;
        std::copy(foldedCounts.begin(), foldedCounts.end(), folded.Count.begin());
        QCOMPARE(log[FoldedDaysRecord], folded);
        QCOMPARE(log[0].DateText, u"new day"_s);
        // After the shift, the last day record holds what record 358 held.
        QCOMPARE(log[PracticeLogDays - 1].DateText, days >= 359 ? u"d358"_s : QString());
    }

    // Folding keeps no Best or NewTop, and an empty folded record starts at 0 days. The first roll
    // adds record 359's Count[0] of 360; the second adds 359 from the day that moved into record
    // 359.
    void rollOver() {
        PracticeLog log;
        for (int r = 0; r < PracticeLogDays; ++r) {
            log[r].DateText = u"d%1"_s.arg(r);
            log[r].Best[0] = 50.0f;
            log[r].Count[0] = r + 1;
            log[r].Count[3] = 1;
        }
        UpdatePracticeLog(log, 1, 30.0f, u"day 361"_s, 7);
        QCOMPARE(log[0].DateText, u"day 361"_s);
        QCOMPARE(log[1].DateText, u"d0"_s);
        QCOMPARE(log[359].DateText, u"d358"_s);
        DayRecord folded;
        folded.DateText = u"1"_s;
        folded.Count = {360, 0, 0, 1};
        QCOMPARE(log[360], folded);

        UpdatePracticeLog(log, 1, 30.0f, u"day 362"_s, 7);
        folded.DateText = u"2"_s;
        folded.Count = {360 + 359, 0, 0, 2};
        QCOMPARE(log[360], folded);
        QCOMPARE(log[359].DateText, u"d357"_s);
    }

    // Counts saturate at both qint32 limits (Least + 1 plus -5 gives Least), and a day count
    // already at the 64-bit maximum stays there.
    void foldedTotalsSaturate_data() {
        QTest::addColumn<QString>("foldedDays");
        QTest::addColumn<int>("foldedCount");
        QTest::addColumn<int>("oldestCount");
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("count");
        constexpr int Most = std::numeric_limits<qint32>::max();
        constexpr int Least = std::numeric_limits<qint32>::min();
        QTest::newRow("count at its limit") << u"5"_s << Most - 3 << 10 << u"6"_s << Most;
        QTest::newRow("days at their limit")
            << u"9223372036854775807"_s << 7 << 3 << u"9223372036854775807"_s << 10;
        QTest::newRow("negative counts") << u"1"_s << Least + 1 << -5 << u"2"_s << Least;
    }
    void foldedTotalsSaturate() {
        QFETCH(QString, foldedDays);
        QFETCH(int, foldedCount);
        QFETCH(int, oldestCount);
        PracticeLog log;
        for (int r = 0; r < PracticeLogDays; ++r)
            log[r].DateText = u"d%1"_s.arg(r);
        log[PracticeLogDays - 1].Count[2] = oldestCount;
        log[FoldedDaysRecord].DateText = foldedDays;
        log[FoldedDaysRecord].Count[2] = foldedCount;
        UpdatePracticeLog(log, 0, 30.0f, u"new day"_s, 7);
        QTEST(log[FoldedDaysRecord].DateText, "days");
        QTEST(log[FoldedDaysRecord].Count[2], "count");
    }

    // Loading when no log exists replaces the caller's contents with an empty log and leaves a
    // zero-byte PastE.log.
    void missingLogIsCreatedEmpty() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PracticeLog log;
        log[0] = FixtureDay();
        QString error;
        QVERIFY(LoadPracticeLog(dir.path(), &log, &error));
        QCOMPARE(log, PracticeLog{});
        QVERIFY(QFile::exists(dir.filePath(u"PastE.log"_s)));
        QCOMPARE(QFileInfo(dir.filePath(u"PastE.log"_s)).size(), 0);
    }

    // A legacy log is found in any letter case, and its contents win over an existing log file,
    // whose name and case are kept. The legacy file disappears and the log is rewritten at full
    // length.
    void legacyLogIsMovedOnce_data() {
        QTest::addColumn<QString>("legacyName");
        QTest::addColumn<QString>("logName"); // empty: no log yet
        QTest::newRow("no log yet") << u"Past.Log"_s << QString();
        QTest::newRow("names in other cases") << u"PAST.LOG"_s << u"PastE.Log"_s;
    }
    void legacyLogIsMovedOnce() {
        QFETCH(QString, legacyName);
        QFETCH(QString, logName);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteBytes(dir.filePath(legacyName), DayFixture());
        if (!logName.isEmpty())
            WriteBytes(dir.filePath(logName), Hex("0800 31312e30312e3031") + QByteArray(40, '\x01'));
        const QString expectedName = logName.isEmpty() ? u"PastE.log"_s : logName;

        PracticeLog log;
        QString error;
        QVERIFY2(LoadPracticeLog(dir.path(), &log, &error), qPrintable(error));
        PracticeLog expected;
        expected[0] = FixtureDay();
        QCOMPARE(log, expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{expectedName});
        QCOMPARE(ReadBytes(dir.filePath(expectedName)), LogFixture());

        // Later writes go to the same single file, and the reload shows a count of 3: 2 from the
        // legacy day plus this run.
        UpdatePracticeLog(log, 0, 38.0f, u"12.09.30"_s, 3);
        QVERIFY(WritePracticeLog(dir.path(), log, &error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{expectedName});
        PracticeLog again;
        QVERIFY(LoadPracticeLog(dir.path(), &again, &error));
        QCOMPARE(again, log);
        QCOMPARE(again[0].Count[0], 3);
    }

    // The rank is insertPos + 1 minus the runs tied above: 11 gives 12, and 13 with 2 tied also
    // gives 12. Position 100 prints as not ranked.
    void finishedRunLine_data() {
        QTest::addColumn<int>("insertPos");
        QTest::addColumn<int>("tiedAbove");
        QTest::addColumn<QString>("rankField");
        QTest::newRow("rank 12") << 11 << 0 << u" 12"_s;
        QTest::newRow("tied with two above") << 13 << 2 << u" 12"_s;
        QTest::newRow("not ranked") << 100 << 0 << u"  -"_s;
    }
    void finishedRunLine() {
        QFETCH(int, insertPos);
        QFETCH(int, tiedAbove);
        QFETCH(QString, rankField);
        const InsertResult result{insertPos, tiedAbove, tiedAbove > 0};
        const QString line = FinishedRunLine(RunDate, RunTime, 1, ExampleRun(), result);
        QCOMPARE(line.size(), 120);
        QCOMPARE(line, QString(ExampleLine()).replace(107, 3, rankField));
    }

    // The rows fit stability = 100 × (1 − largest distance of a lap from the average lap ÷ that
    // average), floored at 0. With an average of 5, a lap of 9.5 or 0.5 is 4.5 away and gives
    // 10.000; ExampleRun's 4.0 against its average of 4.390375 gives 91.108.
    void stability_data() {
        QTest::addColumn<float>("time");
        QTest::addColumn<QList<float>>("laps");
        QTest::addColumn<QString>("text");
        QTest::newRow("equal laps") << 36.0f << QList<float>{4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f}
                                    << u"100.000"_s;
        QTest::newRow("a lap twice the average")
            << 40.0f << QList<float>{10, 5, 5, 5, 5, 5, 5, 0} << u"0.000"_s;
        QTest::newRow("a lap more than twice")
            << 40.0f << QList<float>{11, 5, 5, 5, 5, 5, 4, 0} << u"0.000"_s;
        QTest::newRow("a lap just under twice")
            << 40.0f << QList<float>{9.5f, 5, 5, 5, 5, 5, 5, 0.5f} << u"10.000"_s;
    }
    void stability() {
        QFETCH(float, time);
        QFETCH(QList<float>, laps);
        QFETCH(QString, text);
        TopRecord run;
        run.Time = time;
        std::copy(laps.begin(), laps.end(), run.Laps.begin());
        const QString line = FinishedRunLine(RunDate, RunTime, 0, run, InsertResult{});
        QCOMPARE(line.size(), 120);
        QCOMPARE(line.right(9), RightAlignedStability(text));
    }

    // Laps of 0 print as dashes and so does the misses field. The line has no rank or stability
    // columns and is 102 characters long.
    void abortedRunLine() {
        const QString line = AbortedRunLine(RunDate, RunTime, 3, 12.5f, {4.5f, 4.25f, 0, 0, 0, 0, 0, 0});
        QCOMPARE(line, u"Sep.30.12, 21:05:33, 拡張ＱＺ,  12.500,  -,  4.500,  4.250,"
                       u"    -  ,    -  ,    -  ,    -  ,    -  ,    -  "_s);
        QCOMPARE(line.size(), 102);
    }

    void logFinishedRun_data() {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QByteArray>("kept"); // the old bytes as the new lines follow them
        QTest::newRow("new file") << QByteArray() << false << QByteArray();
        QTest::newRow("read-only file") << QByteArray("old\r\n") << true << QByteArray("old\r\n");
        QTest::newRow("line end LF") << QByteArray("old\n") << false << QByteArray("old\n");
        // A last line without its end (an append cut short) gets one: the run's line starts anew.
        QTest::newRow("last line cut short") << QByteArray("old, 12.") << false << QByteArray("old, 12.\r\n");
    }
    // Each row logs the run twice into the day's t.txt file in the EW全履歴 folder, which is created
    // when it is missing.
    void logFinishedRun() {
        QFETCH(QByteArray, old);
        QFETCH(bool, readOnly);
        QFETCH(QByteArray, kept);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"EW全履歴/120930t.txt"_s);
        if (!old.isEmpty()) {
            QVERIFY(QDir(dir.path()).mkdir(u"EW全履歴"_s));
            WriteBytes(path, old);
        }
        // Even a read-only file ends up with both lines appended, as the expected bytes show.
        if (readOnly)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));

        RunCounters counters{10.5f, 1, 2.0f, 1};
        QString error;
        const InsertResult result{11, 0, false};
        QVERIFY2(LogFinishedRun(dir.path(), RunDate, RunTime, 1, ExampleRun(), result, counters, &error),
                 qPrintable(error));
        QVERIFY(LogFinishedRun(dir.path(), RunDate, RunTime, 1, ExampleRun(), result, counters, &error));
        const QByteArray line = ToAnsi(ExampleLine()) + "\r\n";
        QCOMPARE(line.size(), 120 + 4 + 2); // four double-byte characters in the set tag
        QCOMPARE(ReadBytes(path), kept + line + line);
        // Each finished run adds its Time and one run to the finished counters and leaves the
        // aborted counters alone.
        QCOMPARE(counters.FinishedRunSeconds, 10.5f + 35.123f + 35.123f);
        QCOMPARE(counters.FinishedRunCount, 3);
        QCOMPARE(counters.AbortedRunSeconds, 2.0f);
        QCOMPARE(counters.AbortedRunCount, 1);
    }

    void logAbortedRun_data() {
        QTest::addColumn<bool>("saveAborted");
        QTest::newRow("saved") << true;
        QTest::newRow("option off") << false;
    }
    // With the option off nothing is written and no counter moves. When saved, the line goes to
    // the day's e.txt file and only the aborted counters grow, by 12.5 s and 1.
    void logAbortedRun() {
        QFETCH(bool, saveAborted);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RunCounters counters{35.0f, 1, 3.5f, 2};
        QString error;
        QVERIFY(LogAbortedRun(dir.path(), saveAborted, RunDate, RunTime, 3, 12.5f,
                              {4.5f, 4.25f, 0, 0, 0, 0, 0, 0}, counters, &error));
        const QString path = dir.filePath(u"EW全履歴/120930e.txt"_s);
        QCOMPARE(counters.FinishedRunSeconds, 35.0f);
        QCOMPARE(counters.FinishedRunCount, 1);
        if (!saveAborted) {
            QVERIFY(!QFile::exists(path));
            QCOMPARE(counters.AbortedRunSeconds, 3.5f);
            QCOMPARE(counters.AbortedRunCount, 2);
            return;
        }
        QCOMPARE(ReadBytes(path),
                 ToAnsi(AbortedRunLine(RunDate, RunTime, 3, 12.5f, {4.5f, 4.25f, 0, 0, 0, 0, 0, 0})) +
                     "\r\n");
        QCOMPARE(counters.AbortedRunSeconds, 16.0f);
        QCOMPARE(counters.AbortedRunCount, 3);
    }

    void appendFailureNamesTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A directory at the file's path makes the append fail, and the error must name the file.
        QVERIFY(QDir(dir.path()).mkdir(u"120930t.txt"_s));
        QString error;
        QVERIFY(!AppendTextLine(dir.filePath(u"120930t.txt"_s), u"line"_s, &error));
        QVERIFY2(error.contains(u"120930t.txt"_s), qPrintable(error));
    }

    // The tail holds the elapsed seconds, finished seconds, finished count, aborted seconds and
    // aborted count, with the seconds rounded to whole numbers (95.5 gives 96, 12.4 gives 12). An
    // end clock below the start clock crosses midnight: 86400 − 85800 + 600 = 1200. 3823.75 −
    // 100.25 = 3723.5 prints as 3724. When aborted runs are not saved only the aborted count
    // becomes a dash.
    void startupLogLine_data() {
        QTest::addColumn<double>("startClock");
        QTest::addColumn<double>("endClock");
        QTest::addColumn<bool>("saveAborted");
        QTest::addColumn<QString>("tail");
        QTest::newRow("over midnight") << 85800.0 << 600.0 << true << u"  1200,    96,    2,    12,    1"_s;
        QTest::newRow("aborted runs not saved")
            << 85800.0 << 600.0 << false << u"  1200,    96,    2,    12,    -"_s;
        QTest::newRow("half a second rounds up")
            << 100.25 << 3823.75 << true << u"  3724,    96,    2,    12,    1"_s;
    }
    void startupLogLine() {
        QFETCH(double, startClock);
        QFETCH(double, endClock);
        QFETCH(bool, saveAborted);
        QFETCH(QString, tail);
        const RunCounters counters{95.5f, 2, 12.4f, 1};
        const QString line = StartupLogLine(u"Sep.30.12"_s, u"23:50:00"_s, startClock, QDate(2012, 10, 1),
                                            QTime(0, 10, 0), endClock, counters, saveAborted);
        QCOMPARE(line, u"Sep.30.12, 23:50:00, Oct.01.12, 00:10:00, "_s + tail);
        QCOMPARE(line.size(), 74);
    }

    void appendStartupLog() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        const RunCounters counters{95.5f, 2, 12.4f, 1};
        QVERIFY2(AppendStartupLog(dir.path(), u"Sep.30.12"_s, u"23:50:00"_s, 85800.0, QDate(2012, 10, 1),
                                  QTime(0, 10, 0), 600.0, counters, true, &error),
                 qPrintable(error));
        // The file name comes from the year and month of the end date, 1210 here. The second line
        // is appended even though the file was made read-only.
        const QString path = dir.filePath(u"EW起動ログ/1210Boot.txt"_s);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QVERIFY(AppendStartupLog(dir.path(), u"Oct.01.12"_s, u"08:00:00"_s, 28800.0, QDate(2012, 10, 1),
                                 QTime(8, 0, 1), 28801.0, RunCounters{}, false, &error));
        QCOMPARE(ReadBytes(path), QByteArray("Sep.30.12, 23:50:00, Oct.01.12, 00:10:00,   1200,    96,"
                                             "    2,    12,    1\r\n"
                                             "Oct.01.12, 08:00:00, Oct.01.12, 08:00:01,      1,     0,"
                                             "    0,     0,    -\r\n"));
    }

private:
    // Pads the expected percentage to eight characters and adds %, giving the nine characters that
    // end every finished-run line.
    static QString RightAlignedStability(const QString& text) {
        return QString(8 - text.size(), u' ') + text + u'%';
    }
};

PICORANT_TEST_GUILESS(tst_Logs)
#include "tst_logs.moc"
