/*
 * Tests the drill log. DrillLogLine turns a run into one comma-separated text line and
 * ParseDrillLogLine reads it back or rejects a damaged line. AppendDrillRun adds runs to the log
 * file, and ReadDrillLog returns one set's runs in a date range together with counts of damaged
 * and left-out lines.
 */
#include "TestMain.h"
#include "platform/CodePage.h"
#include "records/DrillLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_DrillLog : public QObject {
    Q_OBJECT

    static DrillRun Run(QDate date, int set, float seconds) {
        // Every test run shares this time, 3 misses and two pairs, so runs differ only in date,
        // set and seconds.
        return DrillRun{date, QTime(21, 5, 9), set, seconds, 3, {u"th"_s, u"er"_s}};
    }

private slots:
    void lineRoundTrip() {
        const DrillRun run = Run(QDate(2026, 12, 3), 2, 45.125f);
        // The fields are the date with a two-digit year, the time, the set tag (G-P for set 2),
        // the seconds, the misses, and the pairs joined by spaces.
        QCOMPARE(DrillLogLine(run), u"26.12.03,21:05:09,G-P,45.125,3,th er"_s);
        DrillRun back;
        QVERIFY(ParseDrillLogLine(DrillLogLine(run), &back));
        QCOMPARE(back, run);
    }

    void damagedLines_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << QString();
        // A line needs all six fields, a known set tag such as 1500, a real date and time, finite
        // seconds and non-negative misses.
        QTest::newRow("a field short") << u"26.12.03,21:05:09,G-P,45.125,3"_s;
        QTest::newRow("no such set") << u"26.12.03,21:05:09,H-Z,45.125,3,th"_s;
        QTest::newRow("no date") << u"26.13.03,21:05:09,1500,45.125,3,th"_s;
        QTest::newRow("no time") << u"26.12.03,25:05:09,1500,45.125,3,th"_s;
        QTest::newRow("not a number") << u"26.12.03,21:05:09,1500,fast,3,th"_s;
        QTest::newRow("not finite") << u"26.12.03,21:05:09,1500,inf,3,th"_s;
        QTest::newRow("negative misses") << u"26.12.03,21:05:09,1500,45.1,-1,th"_s;
    }
    void damagedLines() {
        QFETCH(QString, line);
        DrillRun run;
        QVERIFY(!ParseDrillLogLine(line, &run));
    }

    // Appends keep every line apart (even after a line that lost its end); a read takes one
    // set's runs in the range, counts the damage and keeps at most its share of a day.
    void appendAndRead() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(DrillLogFileName());
        DrillLogRuns runs;
        QString error;
        // Reading a log that does not exist succeeds with no runs and does not create the file.
        QVERIFY(ReadDrillLog(dir.path(), 0, {}, QDate(2026, 12, 31), &runs, &error));
        QVERIFY(runs.Runs.empty());
        QVERIFY(!QFile::exists(path));

        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The hand-written file starts with an unparsable line, contains an empty line, and
            // ends with a set 1 line (December 1) that has no line end, so the next append must
            // begin a new line.
            file.write("garbage\r\n" + ToAnsi(DrillLogLine(Run(QDate(2026, 11, 1), 0, 50))) + "\r\n\r\n" +
                       ToAnsi(DrillLogLine(Run(QDate(2026, 12, 1), 1, 40))));
        }
        QVERIFY(AppendDrillRun(dir.path(), Run(QDate(2026, 12, 2), 0, 41), &error));
        for (int i = 0; i < MaxDrillRunsPerDay + 2; ++i)
            QVERIFY(AppendDrillRun(dir.path(), Run(QDate(2026, 12, 3), 0, 30 + i * 0.01f), &error));

        // Only "garbage" counts as damaged: the empty line does not, and the set 1 line stays
        // whole. Damaged lines of any set are counted.
        QVERIFY(ReadDrillLog(dir.path(), 1, {}, QDate(2026, 12, 31), &runs, &error));
        QCOMPARE(runs.Runs.size(), std::size_t(1));
        QCOMPARE(runs.Runs[0].Seconds, 40.0f);
        QCOMPARE(runs.DamagedLines, 1);

        // The range includes both ends, so November 1 falls outside. December 3's
        // MaxDrillRunsPerDay + 2 runs keep MaxDrillRunsPerDay, and the other 2 are counted in
        // LeftOut.
        QVERIFY(ReadDrillLog(dir.path(), 0, QDate(2026, 12, 1), QDate(2026, 12, 3), &runs, &error));
        QCOMPARE(runs.Runs.size(), std::size_t(1 + MaxDrillRunsPerDay));
        QCOMPARE(runs.Runs[0].Date, QDate(2026, 12, 2));
        QCOMPARE(runs.LeftOut, 2);
        // An empty start date sets no lower bound, so both set 0 runs up to December 2 come back,
        // replacing what the previous read left in runs.
        QVERIFY(ReadDrillLog(dir.path(), 0, {}, QDate(2026, 12, 2), &runs, &error));
        QCOMPARE(runs.Runs.size(), std::size_t(2));
    }
};

PICORANT_TEST_APPLESS(tst_DrillLog)
#include "tst_drilllog.moc"
