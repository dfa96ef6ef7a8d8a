/*
 * Checks the Top99 text export by rendering in-memory RankingTable values with Top99Text,
 * splitting the result into CRLF lines and comparing whole texts or counting rows per table. The
 * text holds three tables (by time, by typing speed, reference records). Each has a title line, a
 * header line, rows and a blank line, and one overall line follows the last. Rows relies on those
 * blank lines. Further tests cover Top99FileName and ExportTop99, which reads the ranking that
 * WriteRankingFile stores in the same folder.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/CodePage.h"
#include "records/Top99Export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The time and speed tables share this header, and it is compared verbatim.
const QString LapHeader =
    u"順    記録　      Lap1      Lap2      Lap3      Lap4      Lap5      Lap6      Lap7"
    u"      Lap8    Ms   達成日"_s;
const QString ReferenceHeader = u"順    記録　   １２３４５６７８  上位 7Lap  中位 6Lap  下位 7Lap　安定度"_s;

// The first TopRecord field stays empty. Misses default to 0, and the date text reappears
// unchanged at the end of each exported row.
TopRecord Run(float time, std::array<float, 8> laps, qint32 misses = 0, const QString& date = u"12.10.03"_s) {
    return {QString(), time, laps, misses, date};
}

// Every ranked slot gets EmptyRankTime, which the export treats as no run; slots from RankedSlots
// on keep their default values.
RankingTable EmptyTable() {
    RankingTable table;
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[slot].Time = EmptyRankTime;
    return table;
}

// 39 s in laps of 5, 4, 4, 6, 5, 6, 4, 5 s.
RankingTable OneRunTable() {
    RankingTable table = EmptyTable();
    table[0] = Run(39.0f, {5, 4, 4, 6, 5, 6, 4, 5}, 3, u"12.09.30 *"_s);
    return table;
}

// The expected lists end with the overall line and no empty entry, so Top99Text's text carries no
// final CRLF.
QStringList Lines(const QString& text) {
    return text.split(u"\r\n"_s);
}

// The rows of the table whose title line is number `title` (0-based) in the text.
QStringList Rows(const QStringList& lines, int table) {
    int at = 0;
    // Each pass moves past the next blank line, which closes one table.
    for (int skip = 0; skip < table; ++skip)
        at = int(lines.indexOf(QString(), at)) + 1;
    const int end = int(lines.indexOf(QString(), at));
    return lines.mid(at + 2, end - at - 2);
}

} // namespace

class tst_Top99 : public QObject {
    Q_OBJECT
private slots:
    void wholeText_data() {
        QTest::addColumn<RankingTable>("table");
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty ranking")
            << EmptyTable() << 0
            << QStringList{
                   u"基本英単語1500　タイムランキング（１位の速度を超えるラップに[^]印を表示）"_s,
                   LapHeader,
                   QString(),
                   u"基本英単語1500　打鍵速度ランキング"_s,
                   LapHeader,
                   QString(),
                   u"基本英単語1500　参考記録　☆:BestLap ●:WorstLap"_s,
                   ReferenceHeader,
                   QString(),
                   u"全体 　　　　　☆②③④⑤⑥⑦●　 　　　　                  　　   0.000%　　ミス平均  0.0回"_s};
        // For the 39 s run, speed is 24000 divided by the time, each lap counting as an eighth:
        // 24000 / 39 = 615.4 and 24000 / (8 × 4) = 750.0. Only the 4 s laps beat the average lap
        // of 39 / 8 = 4.875 s and get ^. The three projected times scale the 7 fastest laps (33
        // s), the 6 middle laps (29 s) and the 7 slowest laps (35 s) to eight laps.
        QTest::newRow("one run")
            << OneRunTable() << 2
            << QStringList{
                   u"拡張基本英単語G-P　タイムランキング（１位の速度を超えるラップに[^]印を表示）"_s,
                   LapHeader,
                   u" 1  39.000 XA   5.000 XB  4.000^ZJ  4.000^ZJ  6.000 XF  5.000 XB  6.000 XF  4.000^ZJ"
                   u"  5.000 XB   3  12.09.30 *"_s,
                   QString(),
                   u"拡張基本英単語G-P　打鍵速度ランキング"_s,
                   LapHeader,
                   u" 1   615.4 XA   600.0 XB  750.0^ZJ  750.0^ZJ  500.0 XF  600.0 XB  500.0 XF  750.0^ZJ"
                   u"  600.0 XB   3  12.09.30 *"_s,
                   QString(),
                   u"拡張基本英単語G-P　参考記録　☆:BestLap ●:WorstLap"_s,
                   ReferenceHeader,
                   u" 1  39.000 XA  ○☆○●○○○○  37.714 XS  38.667 XA  40.000 XB  76.923%"_s,
                   QString(),
                   u"全体 　　　　　④☆②⑦⑤●③⑥　 　　　　                  　　  76.923%　　ミス平均  3.0回"_s};
    }
    void wholeText() {
        QFETCH(RankingTable, table);
        QFETCH(int, set);
        QFETCH(QStringList, expected);
        QCOMPARE(Lines(Top99Text(table, set)), expected);
    }

    // Rows stop at the first time below 10.000 s or above 999 s, even when later slots hold valid
    // times, and never exceed 99. A table of all zeros gives none.
    void rowsEnd_data() {
        QTest::addColumn<QList<float>>("times");
        QTest::addColumn<int>("rows");
        QTest::newRow("10.000 s is exported") << QList<float>{10.0f} << 1;
        QTest::newRow("9.999 s ends the rows") << QList<float>{10.0f, 10.0f, 9.999f, 20.0f} << 2;
        QTest::newRow("999 s is exported") << QList<float>{20.0f, 999.0f} << 2;
        QTest::newRow("above 999 s ends") << QList<float>{20.0f, 999.001f, 999.001f} << 1;
        QTest::newRow("missing ranking file") << QList<float>(RankingSlots, 0.0f) << 0;
        QTest::newRow("at most 99") << QList<float>(RankedSlots, 20.0f) << 99;
    }
    void rowsEnd() {
        QFETCH(QList<float>, times);
        QFETCH(int, rows);
        RankingTable table = EmptyTable();
        // Every lap is 2.5 s, so only the total time decides whether a row is exported; all three
        // tables must agree on the count.
        for (int slot = 0; slot < times.size(); ++slot)
            table[slot] = Run(times[slot], {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f});
        const QStringList lines = Lines(Top99Text(table, 0));
        QCOMPARE(Rows(lines, 0).size(), rows);
        QCOMPARE(Rows(lines, 1).size(), rows);
        QCOMPARE(Rows(lines, 2).size(), rows);
    }

    // Equal totals share a competition rank in the time and speed tables, while the reference
    // table numbers places in order. Its lap marks put ☆ on the smallest lap and ● on the largest,
    // taking the first of equals.
    void tiesAndLapMarks() {
        RankingTable table = EmptyTable();
        table[0] = Run(40.0f, {5, 5, 5, 5, 5, 5, 5, 5});
        // Lap 1 at 4.999 s is the only lap under the No. 1's 5 s average, so it alone gets ^, and
        // lap 2 at 5.501 s is the largest. Speeds: 3000 / 4.999 = 600.1 and 3000 / 5.501 = 545.4.
        table[1] = Run(40.5f, {4.999f, 5.501f, 5, 5, 5, 5, 5, 5});
        table[2] = Run(41.0f, {5, 5, 5, 5, 5, 5, 5, 6});
        table[3] = Run(41.0f, {5, 5, 5, 5, 5, 5, 5, 6});
        table[4] = Run(42.0f, {5, 5, 5, 5, 5, 5, 6, 6});
        const QStringList lines = Lines(Top99Text(table, 0));
        const QStringList byTime = Rows(lines, 0);
        const QStringList bySpeed = Rows(lines, 1);
        const QStringList reference = Rows(lines, 2);
        QCOMPARE(byTime.size(), 5);
        const QStringList tieRanks{u" 1"_s, u" 2"_s, u" 3"_s, u" 3"_s, u" 5"_s};
        const QStringList places{u" 1"_s, u" 2"_s, u" 3"_s, u" 4"_s, u" 5"_s};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(byTime[i].left(2), tieRanks[i]);
            QCOMPARE(bySpeed[i].left(2), tieRanks[i]);
            QCOMPARE(reference[i].left(2), places[i]);
        }
        // Eight equal laps: lap 1 is both the first largest and the first smallest, and "☆" goes last.
        QCOMPARE(reference[0].mid(15, 8), u"☆○○○○○○○"_s);
        QCOMPARE(reference[1].mid(15, 8), u"☆●○○○○○○"_s);
        QCOMPARE(reference[2].mid(15, 8), u"☆○○○○○○●"_s);
        // Laps 7 and 8 are both 6 s; ● goes on lap 7, the first largest.
        QCOMPARE(reference[4].mid(15, 8), u"☆○○○○○●○"_s);
        // Laps equal to the No. 1's average lap of 5 s stay unmarked; 4.999 s is faster.
        QVERIFY(!byTime[0].contains(u'^'));
        QVERIFY(byTime[1].contains(u"  4.999^XA  5.501 XD  5.000 XB"_s));
        QCOMPARE(byTime[1].count(u'^'), 1);
        QVERIFY(bySpeed[1].contains(u"  600.1^XA  545.4 XD  600.0 XB"_s));
        QCOMPARE(bySpeed[1].count(u'^'), 1);
    }

    // Names go under EWTOP99 with a set prefix, followed by TP99 when overwriting or by the given
    // date as yymmdd.
    void fileName_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QString>("name");
        QTest::newRow("overwrite") << 0 << false << u"EWTOP99/1500TP99.txt"_s;
        QTest::newRow("by date") << 0 << true << u"EWTOP99/1500121003.txt"_s;
        QTest::newRow("other set") << 3 << false << u"EWTOP99/Q-ZTP99.txt"_s;
    }
    void fileName() {
        QFETCH(int, set);
        QFETCH(bool, byDate);
        QFETCH(QString, name);
        QCOMPARE(Top99FileName(set, byDate, QDate(2012, 10, 3)), name);
    }

    void exportWritesTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        // The export reads the stored ranking of set 1, so one must exist first.
        QVERIFY(WriteRankingFile(dir.path(), 1, OneRunTable(), &error));
        const QString expectedPath = dir.filePath(u"EWTOP99/A-F121003.txt"_s);
        QString written;
        QVERIFY2(ExportTop99(dir.path(), 1, true, QDate(2012, 10, 3), &written, &error), qPrintable(error));
        QCOMPARE(written, expectedPath);
        // Making the export read-only checks that a later export on the same day still replaces
        // it.
        QVERIFY(QFile::setPermissions(written, QFile::ReadOwner));

        // The same day again replaces the read-only export.
        QVERIFY(WriteRankingFile(dir.path(), 1, EmptyTable(), &error));
        QVERIFY2(ExportTop99(dir.path(), 1, true, QDate(2012, 10, 3), &written, &error), qPrintable(error));
        QCOMPARE(written, expectedPath);
        const QByteArray bytes = ReadBytes(written);
        QVERIFY(bytes.startsWith(ToAnsi(u"拡張基本英単語A-F　タイムランキング"_s)));
        // Unlike Top99Text, the file ends with a CRLF and is in the ANSI code page.
        QVERIFY(bytes.endsWith(ToAnsi(u"ミス平均  0.0回\r\n"_s)));
        // Ten lines: the empty ranking's three titles, three headers, three blanks and the overall
        // line.
        QCOMPARE(bytes.count("\r\n"), 10);
        // A single file remains, so the second export replaced the first instead of adding a name.
        QCOMPARE(QDir(dir.filePath(u"EWTOP99"_s)).entryList(QDir::Files), QStringList{u"A-F121003.txt"_s});
    }
};

PICORANT_TEST_GUILESS(tst_Top99)
#include "tst_top99.moc"
