/*
 * Tests the startup log view end to end, using only text built in the test or files in a temporary
 * folder. The fixed-width line builder feeds ParseStartupLogLine and ParseStartupLog. Their
 * StartupEntry results then feed the duration formatting, the list line, the sort orders and the
 * monthly summary. Later tests check the file layer: folder and file creation, newest-first month
 * listing, and error messages that name the folder or file that failed. Data-driven slots pair
 * each `_data` table with a slot of the same name.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "records/StartupLogView.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A line written out by hand from the layout: fields at fixed places, numbers right-aligned.
QString Line(int usage, int runSeconds, int runs, int abortSeconds, const char* aborts) {
    return u"Sep.30.12, 23:50:00, Oct.01.12, 00:10:00, "_s + QString::asprintf("%6d", usage) + u", "_s +
           QString::asprintf("%5d", runSeconds) + u',' + QString::asprintf("%5d", runs) + u", "_s +
           QString::asprintf("%5d", abortSeconds) + u',' + QString::fromLatin1(aborts);
}

// Five sessions with ties in each value order; lines 2 and 5 did not log aborted runs.
QStringList FiveLineTexts() {
    return {
        Line(1200, 300, 12, 60, "    3"), Line(3723, 300, 5, 0, "    -"),   Line(1200, 300, 12, 60, "   10"),
        Line(59, 300, 0, 60, "    3"),    Line(100000, 300, 7, 0, "    -"),
    };
}

// Passes the row index as the second argument, so the parsed numbers run 1 to 5 in text order. The
// sort tests compare against those numbers.
QList<StartupEntry> FiveLines() {
    const QStringList lines = FiveLineTexts();
    QList<StartupEntry> entries;
    for (int i = 0; i < int(lines.size()); ++i)
        entries << ParseStartupLogLine(lines[i], i);
    return entries;
}

// Trims the padded numbers, so "   3" compares as "3" and the expected lists stay readable.
QStringList Numbers(const QList<StartupEntry>& entries, const QList<int>& order) {
    QStringList numbers;
    for (int index : order)
        numbers << entries[index].No.trimmed();
    return numbers;
}

// Anything below 0x20 counts, including tab, CR and LF. A stray line end or NUL byte left in any
// shown field fails the bad-file test.
bool HasControlCharacters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

class tst_StartupLogView : public QObject {
    Q_OBJECT

private slots:
    // The flag decides how zero seconds show. Usage prints "00" where a run total prints "--", as
    // the 0 s rows show. Hours do not wrap at 24: 90123 s is 25h02m03s, and 360000 s widens to
    // three digits.
    void durations_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("usage");
        QTest::addColumn<QString>("text");
        QTest::newRow("usage 3723 s") << 3723.0 << true << u"01h02m03s"_s;
        QTest::newRow("runs 3723 s") << 3723.0 << false << u"01h02m03s"_s;
        QTest::newRow("runs 59 s") << 59.0 << false << u"--h--m59s"_s;
        QTest::newRow("usage 59 s") << 59.0 << true << u"--h--m59s"_s;
        QTest::newRow("usage 0 s") << 0.0 << true << u"--h--m00s"_s;
        QTest::newRow("runs 0 s") << 0.0 << false << u"--h--m--s"_s;
        QTest::newRow("aborts 120 s") << 120.0 << false << u"--h02m--s"_s;
        QTest::newRow("usage one hour") << 3600.0 << true << u"01h--m00s"_s;
        QTest::newRow("usage a day and 3723 s") << 90123.0 << true << u"25h02m03s"_s;
        QTest::newRow("runs a whole day") << 86400.0 << false << u"24h--m--s"_s;
        QTest::newRow("usage 100 hours") << 360000.0 << true << u"100h--m00s"_s;
        // Not whole seconds (a hand-edited field): the same arithmetic.
        QTest::newRow("usage 3723.4 s") << 3723.4 << true << u"01h02m03s"_s;
        // 60.2 s shows as 01m, with the fraction and the zero seconds both hidden. This is the
        // same truncation as 3723.4 giving 03s.
        QTest::newRow("runs 60.2 s") << 60.2 << false << u"--h01m--s"_s;
        // For -5 s the hours come out as -1. The remaining 3595 s show as 59m55s, so the text
        // reads -01h59m55s.
        QTest::newRow("usage -5 s") << -5.0 << true << u"-01h59m55s"_s;
    }
    void durations() {
        QFETCH(double, seconds);
        QFETCH(bool, usage);
        QTEST(DurationText(seconds, usage), "text");
    }

    // FieldValue reads a leading number and ignores what follows. It accepts a sign and a decimal
    // point. An empty, lone "-" or non-ASCII-digit field reads as 0.
    void fieldValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("right-aligned") << u"   1200"_s << 1200.0;
        QTest::newRow("not logged") << u"    -"_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("digits then letters") << u" 12ab"_s << 12.0;
        QTest::newRow("letters") << u"ab"_s << 0.0;
        QTest::newRow("negative") << u"  -5"_s << -5.0;
        QTest::newRow("fraction") << u" 1.5"_s << 1.5;
        QTest::newRow("full-width digits") << u"１２"_s << 0.0;
    }
    void fieldValues() {
        QFETCH(QString, text);
        QTEST(FieldValue(text), "value");
    }

    // The full-line row pins each field's width. EndDate, usage and abort seconds each keep the
    // separator's space in front, and No is the index plus one padded to four.
    void lineFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        const QString full = Line(1200, 345, 12, 20, "    3");
        QTest::newRow("full line") << full << QStringList{u"   1"_s,       u"Sep.30.12"_s, u"23:50:00"_s,
                                                          u" Oct.01.12"_s, u"00:10:00"_s,  u"   1200"_s,
                                                          u"   345"_s,     u"   12"_s,     u"    20"_s,
                                                          u"    3"_s};
        QTest::newRow("aborted runs not logged")
            << Line(1200, 345, 12, 0, "    -")
            << QStringList{u"   1"_s,    u"Sep.30.12"_s, u"23:50:00"_s, u" Oct.01.12"_s, u"00:10:00"_s,
                           u"   1200"_s, u"   345"_s,    u"   12"_s,    u"     0"_s,     u"    -"_s};
        // A line cut short yields a truncated start time, and nothing past its end.
        QTest::newRow("short") << u"Sep.30.12, 23:5"_s
                               << QStringList{u"   1"_s, u"Sep.30.12"_s, u"23:5"_s, u" "_s,    QString(),
                                              QString(), QString(),      QString(), QString(), QString()};
        // Text past the last field is ignored, so the fields match the full line.
        QTest::newRow("long") << full + u", and more"_s
                              << QStringList{u"   1"_s,     u"Sep.30.12"_s, u"23:50:00"_s, u" Oct.01.12"_s,
                                             u"00:10:00"_s, u"   1200"_s,   u"   345"_s,   u"   12"_s,
                                             u"    20"_s,   u"    3"_s};
        // Edited by hand: a field one character short shifts the rest, and they read garbled.
        QTest::newRow("edited")
            << u"Sep.30.12, 23:50:00, Oct.1.12, 00:10:00,   1200,   345,   12,    20,    3"_s
            << QStringList{u"   1"_s,    u"Sep.30.12"_s, u"23:50:00"_s, u" Oct.1.12,"_s, u"0:10:00,"_s,
                           u"  1200,"_s, u"  345,"_s,    u"  12,"_s,    u"   20,"_s,     u"   3"_s};
    }
    void lineFields() {
        QFETCH(QString, line);
        const StartupEntry e = ParseStartupLogLine(line, 0);
        QTEST((QStringList{e.No, e.StartDate, e.StartTime, e.EndDate, e.EndTime, e.UsageSeconds, e.RunSeconds,
                           e.RunCount, e.AbortSeconds, e.AbortCount}),
              "fields");
    }

    // Positions count characters: full-width letters in the date take two bytes each in the
    // file and one place each in the line.
    void positionsCountCharacters() {
        // The six bytes replace the three-character "Sep" prefix that mid(3) drops. The file line
        // is three bytes longer than its decoded text. The later fields only line up if positions
        // are counted after decoding.
        const QByteArray bytes = QByteArray::fromHex("827282858290") + // "Ｓｅｐ" in code page 932
                                 Line(1200, 345, 12, 20, "    3").mid(3).toLatin1() + "\r\n";
        const QList<StartupEntry> entries = ParseStartupLog(bytes);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].StartDate, u"Ｓｅｐ.30.12"_s);
        QCOMPARE(entries[0].UsageSeconds, u"   1200"_s);
        QCOMPARE(entries[0].AbortCount, u"    3"_s);
    }

    // Usage 1200 s shows with usage formatting as --h20m00s. Run time 345 s shows as --h05m45s,
    // and 20 abort seconds as --h--m20s. Counts keep their padding.
    void listLine() {
        const StartupEntry entry = ParseStartupLogLine(Line(1200, 345, 12, 20, "    3"), 0);
        QCOMPARE(StartupListLine(entry), u"   1  Sep.30.12  23:50:00  -  Oct.01.12  00:10:00    --h20m00s    "
                                         u"--h05m45s   12   --h--m20s    3"_s);
        // Index 41 prints as "  42". Zero run seconds show dashes, while 59 s of usage still shows
        // 59s. An unlogged abort count passes through as "-".
        const StartupEntry off = ParseStartupLogLine(Line(59, 0, 0, 0, "    -"), 41);
        QCOMPARE(StartupListLine(off), u"  42  Sep.30.12  23:50:00  -  Oct.01.12  00:10:00    --h--m59s    "
                                       u"--h--m--s    0   --h--m--s    -"_s);
    }

    // Both CRLF and lone LF end a line. A final line without an end still counts, and an empty
    // line between two others gives an entry of its own, so there are three.
    void fileLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        const QByteArray line = Line(1200, 345, 12, 20, "    3").toLatin1();
        QTest::newRow("empty file") << QByteArray() << 0;
        QTest::newRow("one line") << line + "\r\n" << 1;
        QTest::newRow("two lines") << line + "\r\n" + line + "\r\n" << 2;
        QTest::newRow("no last line end") << line + "\r\n" + line << 2;
        QTest::newRow("line feeds only") << line + "\n" + line + "\n" << 2;
        QTest::newRow("an empty line between") << line + "\r\n\r\n" + line + "\r\n" << 3;
    }
    void fileLines() {
        QFETCH(QByteArray, bytes);
        const QList<StartupEntry> entries = ParseStartupLog(bytes);
        QTEST(int(entries.size()), "lines");
        // The CR of a CRLF end must be stripped, not left in the last field.
        for (const StartupEntry& entry : entries)
            QVERIFY(!entry.AbortCount.contains(u'\r'));
    }

    // A lead byte without its trail byte reads the same at the end of the file as before a
    // line end: as the replacement character, not left out.
    void loneLeadByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("date");
        QTest::newRow("before a line end") << "ab\x81\r\n"_ba << u"ab\uFFFD"_s;
        QTest::newRow("at the end of the file") << "ab\x81"_ba << u"ab\uFFFD"_s;
        QTest::newRow("the whole file") << "\x81"_ba << u"\uFFFD"_s;
        // A complete two-byte character at the very end decodes to one character. The replacement
        // only applies to a truly lone lead byte.
        QTest::newRow("a whole character at the end") << "ab\x82\xA0"_ba << u"ab\u3042"_s;
    }
    void loneLeadByte() {
        QFETCH(QByteArray, bytes);
        const QList<StartupEntry> entries = ParseStartupLog(bytes);
        QCOMPARE(entries.size(), 1);
        QTEST(entries[0].StartDate, "date");
    }

    // Binary, another encoding, a runaway line: garbled fields, no control codes, no hang.
    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The generator has a fixed seed of 7, so the binary noise is the same on every run and a
        // failure can be repeated.
        QByteArray noise(4096, '\0');
        QRandomGenerator random(7);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        QTest::newRow("binary") << noise;
        QTest::newRow("zeros") << QByteArray(600, '\0');
        QTest::newRow("lone lead bytes") << QByteArray("\x82\x82\x82\r\n\x81", 6);
        QTest::newRow("UTF-8") << u"９月30日, 起動"_s.toUtf8() + "\r\n";
        // An 8 MiB line with no line end checks that parsing one huge line finishes.
        QTest::newRow("one long line") << QByteArray(8 * 1024 * 1024, '7');
        // Lone CRs are not line ends here. The whole input is one line, and its CRs must not reach
        // the list text.
        QTest::newRow("carriage returns only") << QByteArray("a\rb\rc\r", 6);
    }
    void badFiles() {
        QFETCH(QByteArray, bytes);
        const QList<StartupEntry> entries = ParseStartupLog(bytes);
        for (const StartupEntry& entry : entries) {
            const QString line = StartupListLine(entry);
            QVERIFY2(!HasControlCharacters(line), qPrintable(line));
            // The abort count field holds at most five characters, however long or garbled the
            // line is.
            QVERIFY(entry.AbortCount.size() <= 5);
        }
        // The order must be a full list of indices even for garbage entries. The summary is called
        // only to show it finishes on such input.
        const QList<int> order = StartupLogOrder(entries, ByAborts);
        QCOMPARE(order.size(), entries.size());
        SummariseStartupLog(entries);
    }

    void orders_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("numbers");
        // Code 0 gives the reverse of file order and code 1 gives file order.
        QTest::newRow("date descending") << 0 << QStringList{u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s};
        QTest::newRow("date ascending") << 1 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
        // Equal values: the later line first.
        QTest::newRow("usage") << 2 << QStringList{u"5"_s, u"2"_s, u"3"_s, u"1"_s, u"4"_s};
        QTest::newRow("finished runs") << 3 << QStringList{u"3"_s, u"1"_s, u"5"_s, u"2"_s, u"4"_s};
        // Sessions that did not log aborted runs come last, the later first.
        QTest::newRow("aborted runs") << 4 << QStringList{u"3"_s, u"4"_s, u"1"_s, u"5"_s, u"2"_s};
        // An unknown code falls back to the same order as code 0.
        QTest::newRow("unknown code") << 7 << QStringList{u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s};
    }
    void orders() {
        QFETCH(int, code);
        const QList<StartupEntry> entries = FiveLines();
        QTEST(Numbers(entries, StartupLogOrder(entries, StartupOrderOf(code))), "numbers");
    }

    // Cells in order: average usage as h:m:s, starts, total usage as h:m, average and total runs,
    // total run time as h:m, average and total aborts, total abort time as h:m. An empty month
    // gives zero in each.
    void summary_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("empty month") << QStringList()
                                     << QStringList{u"00:00:00"_s, u"0"_s, u"00:00"_s, u"0"_s,    u"0"_s,
                                                    u"00:00"_s,    u"0"_s, u"0"_s,     u"00:00"_s};
        // One line: its own values are the averages.
        QTest::newRow("one line") << QStringList{Line(3723, 345, 12, 20, "    3")}
                                  << QStringList{u"01:02:03"_s, u"1"_s, u"01:02"_s, u"12"_s,   u"12"_s,
                                                 u"00:05"_s,    u"3"_s, u"3"_s,     u"00:00"_s};
        // Usage 106182 s over 5; 36 runs in 1500 s; aborts of the three logging lines only.
        QTest::newRow("five lines") << FiveLineTexts()
                                    << QStringList{u"05:53:56"_s, u"5"_s, u"29:29"_s, u"7"_s,    u"36"_s,
                                                   u"00:25"_s,    u"5"_s, u"16"_s,    u"00:03"_s};
        // A 1.5 s average rounds half away from zero.
        QTest::newRow("half a second") << QStringList{Line(1, 0, 1, 0, "    -"), Line(2, 0, 2, 0, "    -")}
                                       << QStringList{u"00:00:02"_s, u"2"_s, u"00:00"_s, u"2"_s,    u"3"_s,
                                                      u"00:00"_s,    u"0"_s, u"0"_s,     u"00:00"_s};
    }
    void summary() {
        QFETCH(QStringList, lines);
        QList<StartupEntry> entries;
        for (int i = 0; i < int(lines.size()); ++i)
            entries << ParseStartupLogLine(lines[i], i);
        const StartupSummary s = SummariseStartupLog(entries);
        QTEST((QStringList{s.AverageUsage, s.Starts, s.TotalUsage, s.AverageRuns, s.TotalRuns, s.TotalRunTime,
                           s.AverageAborts, s.TotalAborts, s.TotalAbortTime}),
              "cells");
    }

    // The caption takes the four digits before "Boot.txt" and ends with a different suffix for
    // each of the five orders.
    void captions() {
        QCOMPARE(StartupLogCaption(u"1210Boot.txt"_s, NewestFirst), u"月別起動終了履歴　-　1210日付降順"_s);
        QCOMPARE(StartupLogCaption(u"1210Boot.txt"_s, OldestFirst), u"月別起動終了履歴　-　1210日付昇順"_s);
        QCOMPARE(StartupLogCaption(u"1210Boot.txt"_s, ByUsage), u"月別起動終了履歴　-　1210使用時間順"_s);
        QCOMPARE(StartupLogCaption(u"1210Boot.txt"_s, ByRuns), u"月別起動終了履歴　-　1210打切回数順"_s);
        QCOMPARE(StartupLogCaption(u"1210Boot.txt"_s, ByAborts), u"月別起動終了履歴　-　1210Esc回数順"_s);
    }

    void months() {
        // The four leading digits read as year then month, so "1301" sorts ahead of "1209" and
        // "0912". The list item swaps "Boot.txt" for "log".
        const QStringList files = StartupLogMonths({u"1209Boot.txt"_s, u"1301Boot.txt"_s, u"0912Boot.txt"_s});
        QCOMPARE(files, (QStringList{u"1301Boot.txt"_s, u"1209Boot.txt"_s, u"0912Boot.txt"_s}));
        QCOMPARE(StartupMonthItem(files[0]), u"1301log"_s);
    }

    // A missing folder is made, with this month's file, empty.
    void missingFolderIsCreated() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // The stray file sits in the data folder itself, not in the log folder, so only the new
        // month file may be listed.
        WriteBytes(data.filePath(u"stray.txt"_s), "x"); // not in the folder: not listed
        QStringList files;
        QString error;
        // The date 2012-10-03 names the current month file "1210Boot.txt". It must exist with size
        // zero, and reading it must succeed with no entries.
        QVERIFY(StartupLogFiles(data.path(), QDate(2012, 10, 3), &files, &error));
        QCOMPARE(files, QStringList{u"1210Boot.txt"_s});
        QCOMPARE(QFileInfo(data.filePath(u"EW起動ログ/1210Boot.txt"_s)).size(), 0);
        QList<StartupEntry> entries;
        QVERIFY(ReadStartupLog(data.path(), files[0], &entries, &error));
        QVERIFY(entries.isEmpty());
    }

    void existingMonthsAreListedNewestFirst() {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(u"EW起動ログ"_s));
        const QByteArray line = Line(3723, 345, 12, 20, "    3").toLatin1() + "\r\n";
        WriteBytes(data.filePath(u"EW起動ログ/1209Boot.txt"_s), line + line);
        WriteBytes(data.filePath(u"EW起動ログ/1210Boot.txt"_s), line);
        QStringList files;
        QString error;
        // The last day of the month still maps to "1210". The existing file must keep its bytes
        // rather than be recreated empty.
        QVERIFY(StartupLogFiles(data.path(), QDate(2012, 10, 31), &files, &error));
        QCOMPARE(files, (QStringList{u"1210Boot.txt"_s, u"1209Boot.txt"_s}));
        // This month's file is there: it is left as it is.
        QCOMPARE(ReadBytes(data.filePath(u"EW起動ログ/1210Boot.txt"_s)), line);
        QList<StartupEntry> entries;
        QVERIFY(ReadStartupLog(data.path(), files[1], &entries, &error));
        QCOMPARE(entries.size(), 2);
        // The second line of the older file is numbered 2. Numbering follows line order within the
        // file.
        QCOMPARE(entries[1].No, u"   2"_s);
    }

    // Where the folder should be there is a file: the message names the folder.
    void unusableFolderIsNamed() {
        QTemporaryDir data;
        WriteBytes(data.filePath(u"EW起動ログ"_s), "not a folder");
        QStringList files;
        QString error;
        QVERIFY(!StartupLogFiles(data.path(), QDate(2012, 10, 3), &files, &error));
        // The message must hold the path in native separators, as shown to the user.
        QVERIFY2(error.contains(QDir::toNativeSeparators(data.filePath(u"EW起動ログ"_s))), qPrintable(error));
        QVERIFY(files.isEmpty());
    }

    void unreadableMonthIsNamed() {
        QTemporaryDir data;
        // mkpath makes a folder where the month file is expected, so opening it as a file fails.
        QVERIFY(QDir(data.path()).mkpath(u"EW起動ログ/1209Boot.txt"_s)); // a folder of the file's name
        QList<StartupEntry> entries;
        QString error;
        QVERIFY(!ReadStartupLog(data.path(), u"1209Boot.txt"_s, &entries, &error));
        // On failure the error names the month file, and the entry list stays empty.
        QVERIFY2(error.contains(u"1209Boot.txt"_s), qPrintable(error));
        QVERIFY(entries.isEmpty());
    }
};

PICORANT_TEST_APPLESS(tst_StartupLogView)
#include "tst_startuplogview.moc"
