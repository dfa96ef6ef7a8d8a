/*
 * Checks the web ranking reader and the helpers that present it. LoadWebRanking parses EWlkg.csv
 * into an update date, a participant count, five tables and a count of skipped lines, without
 * changing the file. InsertPositionRows, CompetitionRanks, the speed statistics and the line
 * builders then work on those tables. ComputeUserValues turns four ranking tables into the user's
 * current and reachable times, and AppendMemo writes what changed to EWmemo.txt, keeping the last
 * summaries in Settings. init gives each test a fresh folder, and cleanup turns off the save
 * failures set by FailSavesAt so they never reach the next test.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/CodePage.h"
#include "practice/Settings.h"
#include "records/RankingFile.h"
#include "scores/WebRanking.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows from "value" or "name:value" texts; "cu" and "ka" are the position rows.
WebTable Rows(const QStringList& values) {
    WebTable table;
    for (const QString& text : values) {
        WebRankingRow row;
        // Without a colon, indexOf gives −1, so Name is empty and mid(0) keeps the whole text as
        // Value; "Bob:40" gives Name Bob and Value 40.
        const qsizetype colon = text.indexOf(u':');
        row.Name = colon < 0 ? QString() : text.left(colon);
        row.Value = text.mid(colon + 1);
        // Only the bare values cu and ka become position rows; any other value is a participant.
        row.Kind = row.Value == u"cu"_s   ? WebRowKind::Current
                   : row.Value == u"ka"_s ? WebRowKind::Reachable
                                          : WebRowKind::Participant;
        table << row;
    }
    return table;
}

QStringList Values(const WebTable& table) {
    QStringList values;
    for (const WebRankingRow& row : table)
        values << row.Value;
    return values;
}

QStringList Names(const WebTable& table) {
    QStringList names;
    for (const WebRankingRow& row : table)
        names << row.Name;
    return names;
}

QByteArray Crlf(const QStringList& lines) {
    // Joins with CRLF, adds one final CRLF and encodes in the ANSI code page, as the files on disk
    // are.
    return ToAnsi(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

// A header line comes first, then one section of name, points and level per participant, then one
// section per set after each dashed separator. Loading it gives table sizes 3, 3, 1, 0 and 1.
const QStringList SmallTable = {
    u"12.09.30更新 参加者3名"_s,
    u"山田,1100500,XB"_s,
    u"Bob,1000000,SA"_s,
    u"Carol,1000000,SA"_s,
    u"--------"_s,
    u"山田,30.000,ZH"_s,
    u"Bob,45.5,XF"_s,
    u"Carol,999,-"_s,
    u"--"_s,
    u"Bob,40.000,XB"_s,
    u"--"_s,
    u"--"_s,
    u"Carol,61.25,SA"_s,
};

} // namespace

class tst_WebRanking : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { FailSavesAt(SaveStep::None); }

    void loadWebRanking_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("participants");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QList<int>>("sizes");

        // The participant count equals the rows of the first section, and each set section becomes
        // its own table.
        QTest::newRow("small") << Crlf(SmallTable) << u"12.09.30"_s << 3 << 0 << QList<int>{3, 3, 1, 0, 1};
        QTest::newRow("empty file") << QByteArray() << QString() << 0 << 0 << QList<int>{0, 0, 0, 0, 0};
        // A header with no line break still gives the date and nothing else.
        QTest::newRow("header only") << QByteArray("120930") << u"120930"_s << 0 << 0
                                     << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("short header")
            << Crlf({u"12.9"_s, u"A,5,J"_s}) << u"12.9"_s << 1 << 0 << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("header holding commas")
            << Crlf({u"12/10/01,120,参加者"_s, u"A,500000,E"_s, u"B,400000,F"_s, u"--"_s, u"A,99,E"_s})
            << u"12/10/01"_s << 2 << 0 << QList<int>{2, 1, 0, 0, 0};
        // Blank lines count as skipped.
        QTest::newRow("blank lines") << Crlf({u"12.09.30"_s, u"A,5,J"_s, QString(), u"B,4,J"_s, u"--"_s,
                                              QString(), u"A,99,J"_s})
                                     << u"12.09.30"_s << 2 << 2 << QList<int>{2, 1, 0, 0, 0};
        // Lines without two commas are skipped, so "B,4" in the first section and "C 99" in the
        // set section drop out.
        QTest::newRow("lines without two commas")
            << Crlf({u"12.09.30"_s, u"A,5,J"_s, u"nothing here"_s, u"B,4"_s, u"C,3,J"_s, u"--"_s, u"C 99"_s})
            << u"12.09.30"_s << 2 << 3 << QList<int>{2, 0, 0, 0, 0};
        // Four of the six rows count as skipped because their values do not read as numbers.
        QTest::newRow("non-numeric values") << Crlf({u"12.09.30"_s, u"A,five,J"_s, u"B,,J"_s, u"C,-,J"_s,
                                                     u"D,7x,J"_s, u"--"_s, u"D,abc,J"_s, u"D,12.5秒,A"_s})
                                            << u"12.09.30"_s << 1 << 4 << QList<int>{1, 1, 0, 0, 0};
        // LF alone also separates lines, and the last line is read without a terminator.
        QTest::newRow("no final separator, LF only")
            << QByteArray("d\nA,5,J\n--\nA,99,J\n--\nA,99,J\n--\nA,99,J\n--\nA,99,J") << u"d"_s << 1 << 0
            << QList<int>{1, 1, 1, 1, 1};
        // A set section keeps no more rows than there are participants, so B and C are skipped.
        QTest::newRow("set longer than the participants")
            << Crlf(
                   {u"d"_s, u"A,5,J"_s, u"--"_s, u"A,99,J"_s, u"B,98,J"_s, u"C,97,J"_s, u"--"_s, u"A,99,J"_s})
            << u"d"_s << 1 << 2 << QList<int>{1, 1, 1, 0, 0};
        // Rows after the fifth separator go into no table.
        QTest::newRow("lines after the last section")
            << Crlf({u"d"_s, u"A,5,J"_s, u"--"_s, u"--"_s, u"--"_s, u"--"_s, u"--"_s, u"A,99,J"_s, QString()})
            << u"d"_s << 1 << 1 << QList<int>{1, 0, 0, 0, 0};
        QStringList many{u"12.09.30"_s};
        for (int i = 0; i < 5003; ++i)
            many << u"P%1,%2,J"_s.arg(i).arg(900000 - i);
        many << u"--"_s << u"P0,30,J"_s;
        // The first section stops at 5000 participants, and the three rows beyond count as
        // skipped.
        QTest::newRow("more than 5000 lines")
            << Crlf(many) << u"12.09.30"_s << 5000 << 3 << QList<int>{5000, 1, 0, 0, 0};
        // A UTF-8 byte order mark makes the name decode as UTF-8.
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF"
                                                         "12.09.30\r\n\xE5\xB1\xB1,5,J\r\n")
                                           << u"12.09.30"_s << 1 << 0 << QList<int>{1, 0, 0, 0, 0};
        // Arbitrary bytes still load; the date text is not compared for this row.
        QTest::newRow("binary") << QByteArray("\x00\x01,\xFF\xFE\r\n\x81\x00,\x00,\x00\n\x00\x80,7,\x00", 20)
                                << QString() << 1 << 1 << QList<int>{1, 0, 0, 0, 0};
    }
    void loadWebRanking() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, date);
        QFETCH(int, participants);
        QFETCH(int, skipped);
        QFETCH(QList<int>, sizes);
        WriteBytes(m_dir->filePath(u"EWlkg.csv"_s), bytes);
        WebRanking ranking;
        QString error;
        // Loading succeeds for every data row, even an empty or binary file.
        QVERIFY(LoadWebRanking(m_dir->path(), &ranking, &error));
        if (QTest::currentDataTag() != QByteArray("binary"))
            QCOMPARE(ranking.UpdateDate, date);
        QCOMPARE(ranking.Participants, participants);
        QCOMPARE(ranking.SkippedLines, skipped);
        QList<int> got;
        for (const WebTable& table : ranking.Tables)
            got << int(table.size());
        QCOMPARE(got, sizes);
        // Loading leaves the file's bytes unchanged.
        QCOMPARE(ReadBytes(m_dir->filePath(u"EWlkg.csv"_s)), bytes);
    }

    void loadWebRankingRows() {
        WriteBytes(m_dir->filePath(u"EWlkg.csv"_s), Crlf(SmallTable));
        WebRanking ranking;
        QString error;
        QVERIFY(LoadWebRanking(m_dir->path(), &ranking, &error));
        // Fields map in order to Name, Value and Level, with the default kind.
        QCOMPARE(ranking.Tables[0][0], (WebRankingRow{u"山田"_s, u"1100500"_s, u"XB"_s}));
        QCOMPARE(Names(ranking.Tables[1]), (QStringList{u"山田"_s, u"Bob"_s, u"Carol"_s}));
        QCOMPARE(Values(ranking.Tables[1]), (QStringList{u"30.000"_s, u"45.5"_s, u"999"_s}));
        // Table 4 is the last set section, and its one row keeps the level from its third field.
        QCOMPARE(ranking.Tables[4][0].Level, u"SA"_s);
    }

    void missingFile() {
        WebRanking ranking;
        ranking.Participants = 7;
        QString error;
        // A missing file fails and names the file in the error. It also resets Participants from 7
        // to 0 and does not create the file.
        QVERIFY(!LoadWebRanking(m_dir->path(), &ranking, &error));
        QVERIFY(error.contains(u"EWlkg.csv"_s));
        QCOMPARE(ranking.Participants, 0);
        QVERIFY(!QFile::exists(m_dir->filePath(u"EWlkg.csv"_s)));
    }

    // Points sort high to low and times low to high. A position row goes above the first row it
    // equals, and ka comes before cu when both land at the same place. Times within a tenth of a
    // millisecond count as equal, and a time of 999 counts as no record, going above the first 999
    // row.
    void insertPositionRows_data() {
        QTest::addColumn<bool>("points");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("reachable");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("points between") << true << QStringList{u"900"_s, u"700"_s, u"500"_s} << 600.0 << 800.0
                                        << QStringList{u"900"_s, u"ka"_s, u"700"_s, u"cu"_s, u"500"_s};
        // Current 700 goes above the first 700, and reachable 900 above the 900.
        QTest::newRow("points equal go above")
            << true << QStringList{u"900"_s, u"700"_s, u"700"_s} << 700.0 << 900.0
            << QStringList{u"ka"_s, u"900"_s, u"cu"_s, u"700"_s, u"700"_s};
        QTest::newRow("points same place, reachable first")
            << true << QStringList{u"900"_s, u"500"_s} << 600.0 << 650.0
            << QStringList{u"900"_s, u"ka"_s, u"cu"_s, u"500"_s};
        QTest::newRow("points below everyone")
            << true << QStringList{u"900"_s} << 0.0 << 10.0 << QStringList{u"900"_s, u"ka"_s, u"cu"_s};
        QTest::newRow("empty table") << true << QStringList() << 0.0 << 0.0 << QStringList{u"ka"_s, u"cu"_s};
        QTest::newRow("times") << false << QStringList{u"30.000"_s, u"40.000"_s, u"50.000"_s} << 45.0 << 35.0
                               << QStringList{u"30.000"_s, u"ka"_s, u"40.000"_s, u"cu"_s, u"50.000"_s};
        QTest::newRow("time equal goes above")
            << false << QStringList{u"30.000"_s, u"40.000"_s} << 40.0 << 40.0
            << QStringList{u"30.000"_s, u"ka"_s, u"cu"_s, u"40.000"_s};
        // 40.00005 s counts as 40.000 and goes above it, while reachable 99 s comes after every
        // row.
        QTest::newRow("time within a tenth of a millisecond")
            << false << QStringList{u"30.000"_s, u"40.000"_s} << 40.00005 << 99.0
            << QStringList{u"30.000"_s, u"cu"_s, u"40.000"_s, u"ka"_s};
        QTest::newRow("no record before the first 999")
            << false << QStringList{u"30.000"_s, u"999"_s, u"999"_s} << 999.0 << 999.0
            << QStringList{u"30.000"_s, u"ka"_s, u"cu"_s, u"999"_s, u"999"_s};
        // Reachable at 999 still goes after current, ahead of the first 999.
        QTest::newRow("reachable worse than current")
            << false << QStringList{u"30.000"_s, u"40.000"_s, u"999"_s} << 35.0 << 999.0
            << QStringList{u"30.000"_s, u"cu"_s, u"40.000"_s, u"ka"_s, u"999"_s};
    }
    void insertPositionRows() {
        QFETCH(bool, points);
        QFETCH(QStringList, table);
        QFETCH(double, current);
        QFETCH(double, reachable);
        QFETCH(QStringList, expected);
        const WebTable rows = InsertPositionRows(Rows(table), current, reachable,
                                                 points ? WebValueKind::Points : WebValueKind::Time);
        QCOMPARE(Values(rows), expected);
        // IsPosition holds exactly for the inserted cu and ka rows.
        for (const WebRankingRow& row : rows)
            QCOMPARE(row.IsPosition(), row.Value == u"cu"_s || row.Value == u"ka"_s);
    }

    // A position row's rank is one more than the number of participants above it. A participant
    // shares the previous participant's rank when their texts are equal, even across a position
    // row; otherwise its rank is its place among participants.
    void competitionRanks_data() {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QList<int>>("ranks");
        QTest::newRow("ties") << QStringList{u"900"_s, u"900"_s, u"800"_s} << QList<int>{1, 1, 3};
        QTest::newRow("three tied") << QStringList{u"9"_s, u"8"_s, u"8"_s, u"8"_s, u"7"_s}
                                    << QList<int>{1, 2, 2, 2, 5};
        QTest::newRow("position rows not counted")
            << QStringList{u"900"_s, u"ka"_s, u"800"_s, u"cu"_s, u"700"_s} << QList<int>{1, 2, 2, 3, 3};
        QTest::newRow("position above a tie takes its rank")
            << QStringList{u"900"_s, u"ka"_s, u"cu"_s, u"800"_s, u"800"_s} << QList<int>{1, 2, 2, 2, 2};
        QTest::newRow("tie across a position row")
            << QStringList{u"800"_s, u"cu"_s, u"800"_s} << QList<int>{1, 2, 1};
        // 40.0 and 40.000 are different texts, so they do not tie.
        QTest::newRow("ties on the text, not the number")
            << QStringList{u"40.0"_s, u"40.000"_s} << QList<int>{1, 2};
        QTest::newRow("no participants") << QStringList{u"ka"_s, u"cu"_s} << QList<int>{1, 1};
    }
    void competitionRanks() {
        QFETCH(QStringList, table);
        QFETCH(QList<int>, ranks);
        QCOMPARE(CompetitionRanks(Rows(table)), ranks);
    }

    // Speed is 24000 / time, so 30 s and 60 s give 800 and 400, with mean 600 and population
    // deviation 200. Position rows, 999 and 0 are left out. DeviationText is 50 + 10 × (speed −
    // mean) / deviation: 40 s gives 600 and 50.00, while 30 s gives 800 and 60.00. A deviation of
    // 0, or a time of 999 or 0, shows "-".
    void speedStats_data() {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<float>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("30 and 60") << QStringList{u"30.000"_s, u"cu"_s, u"60.000"_s, u"ka"_s, u"999"_s}
                                   << 600.0 << 200.0 << 40.0f << u"50.00"_s;
        QTest::newRow("faster") << QStringList{u"30"_s, u"60"_s} << 600.0 << 200.0 << 30.0f << u"60.00"_s;
        QTest::newRow("all equal") << QStringList{u"30.000"_s, u"30.000"_s, u"30.000"_s} << 800.0 << 0.0
                                   << 30.0f << u"-"_s;
        QTest::newRow("one participant")
            << QStringList{u"45.5"_s} << 24000.0 / 45.5 << 0.0 << 30.0f << u"-"_s;
        QTest::newRow("nobody timed") << QStringList{u"999"_s, u"cu"_s} << 0.0 << 0.0 << 40.0f << u"-"_s;
        QTest::newRow("no record shows none")
            << QStringList{u"30"_s, u"60"_s} << 600.0 << 200.0 << 999.0f << u"-"_s;
        QTest::newRow("zero time ignored")
            << QStringList{u"30"_s, u"0"_s, u"60"_s} << 600.0 << 200.0 << 0.0f << u"-"_s;
    }
    void speedStats() {
        QFETCH(QStringList, table);
        QFETCH(double, mean);
        QFETCH(double, deviation);
        QFETCH(float, time);
        QFETCH(QString, shown);
        const SpeedStats stats = ComputeSpeedStats(Rows(table));
        QVERIFY2(qAbs(stats.Mean - mean) < 1e-6, qPrintable(QString::number(stats.Mean)));
        QVERIFY2(qAbs(stats.Deviation - deviation) < 1e-6, qPrintable(QString::number(stats.Deviation)));
        QCOMPARE(DeviationText(time, stats), shown);
    }

    // Bins run 0 for "-", 1 to 10 for J to A, 11 to 20 for SJ to SA, 21 for SS, and on through the
    // X and Z levels to 38 for ZF. ZE and ZA also land in 38 and set BeyondZf, which turns the bin
    // text into ZF+. ZS, unknown and empty levels have no bin.
    void levelBin_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("bin"); // -1: none
        QTest::addColumn<bool>("beyond");
        QTest::newRow("-") << u"-"_s << 0 << false;
        QTest::newRow("J") << u"J"_s << 1 << false;
        QTest::newRow("A") << u"A"_s << 10 << false;
        QTest::newRow("SJ") << u"SJ"_s << 11 << false;
        QTest::newRow("SA") << u"SA"_s << 20 << false;
        QTest::newRow("SS") << u"SS"_s << 21 << false;
        QTest::newRow("XB") << u"XB"_s << 30 << false;
        QTest::newRow("XA") << u"XA"_s << 31 << false;
        QTest::newRow("ZG") << u"ZG"_s << 37 << false;
        QTest::newRow("ZF") << u"ZF"_s << 38 << false;
        QTest::newRow("ZE") << u"ZE"_s << 38 << true;
        QTest::newRow("ZA") << u"ZA"_s << 38 << true;
        QTest::newRow("ZS") << u"ZS"_s << -1 << false;
        QTest::newRow("unknown") << u"Q"_s << -1 << false;
        QTest::newRow("empty") << QString() << -1 << false;
    }
    void levelBin() {
        QFETCH(QString, level);
        QFETCH(int, bin);
        QFETCH(bool, beyond);
        QCOMPARE(LevelBin(level).value_or(-1), bin);
        LevelDistribution distribution;
        // Adding a level that has no bin leaves BeyondZf false.
        distribution.Add(level);
        QCOMPARE(distribution.BeyondZf, beyond);
        if (bin >= 0) {
            QCOMPARE(distribution.Counts[bin], 1);
            QCOMPARE(LevelBinText(bin, beyond), bin == 38 && beyond ? u"ZF+"_s : level);
        }
    }

    void positionLines_data() {
        QTest::addColumn<int>("kind"); // 0 participant, 1 current, 2 reachable
        QTest::addColumn<QString>("value");
        QTest::addColumn<float>("userTime");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("set");
        // Participant lines show the row's value and level, with the rank padded to four
        // characters. The set line gives the time with three decimals and shows 999 as "-".
        QTest::newRow("participant") << 0 << u"45.5"_s << 0.0f << u"  12    45.5 XB 名前"_s
                                     << u"  12  45.500 XB 名前"_s;
        QTest::newRow("participant without a record")
            << 0 << u"999"_s << 0.0f << u"  12     999 XB 名前"_s << u"  12    -    XB 名前"_s;
        // Position lines show the user's own figures: the total and level passed in for the
        // overall line, and the user time with the level it reaches for the set line. 999 s shows
        // "-" with level " -".
        QTest::newRow("current") << 1 << u"cu"_s << 35.25f << u"*** 現在の位置（1000000点 SA   12位）***"_s
                                 << u"*** 現在の位置（ 35.250秒 XX   12位）***"_s;
        QTest::newRow("reachable without a record")
            << 2 << u"ka"_s << 999.0f << u"*** 到達可位置（1000000点 SA   12位）***"_s
            << u"*** 到達可位置（    -   秒  -   12位）***"_s;
    }
    void positionLines() {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(float, userTime);
        QFETCH(QString, overall);
        QFETCH(QString, set);
        // kind casts straight to WebRowKind, and only participant rows carry a name and level.
        const WebRankingRow row{kind == 0 ? u"名前"_s : QString(), value, kind == 0 ? u"XB"_s : QString(),
                                WebRowKind(kind)};
        QCOMPARE(OverallLine(row, 12, 1000000, u"SA"_s), overall);
        QCOMPARE(SetLine(row, 12, userTime), set);
    }

    // Each set shows its time with the level it reaches. 999 and 0 both show as no record, and
    // ranks are padded to fit.
    void positionSummary() {
        PositionFigures figures;
        figures.Total = 612345;
        figures.Level = u" -"_s;
        figures.Rank = 1234;
        figures.Times = {30.0f, 999.0f, 61.5f, 0.0f};
        figures.SetRanks = {1, 22, 333, 4444};
        QCOMPARE(
            BuildPositionSummary(figures),
            u" ( 612345点  - 1234位) ( 30.000秒 ZI    1位)(   -   秒  -   22位)( 61.500秒 SA  333位)(   -   秒  - 4444位)"_s);
    }

    // Current times come from slot 0, and reachable times come from the best-lap slots. Laps of 7
    // s give 56 s, worth 204000 per set and 1020000 in all, which is XJ's top.
    void userValues() {
        RankingTable scored{};
        scored[0].Time = 60.0f;
        for (int i = 0; i < 5; ++i) {
            scored[RankingSlot::BestLaps].Laps[i] = 7.0f;
            scored[RankingSlot::BestLaps + 1].Laps[i] = 7.0f;
        }
        RankingTable emptyLaps{};
        emptyLaps[0].Time = 60.0f;
        for (int i = 0; i < 5; ++i) {
            emptyLaps[RankingSlot::BestLaps].Laps[i] = EmptyBestLap;
            emptyLaps[RankingSlot::BestLaps + 1].Laps[i] = EmptyBestLap;
        }
        RankingTable noRuns{};
        noRuns[0].Time = EmptyRankTime;

        const WebUserValues all = ComputeUserValues({scored, scored, scored, scored});
        QCOMPARE(all.CurrentTimes, (std::array<float, 4>{60, 60, 60, 60}));
        QCOMPARE(all.ReachableTimes, (std::array<float, 4>{56, 56, 56, 56}));
        QCOMPARE(all.CurrentTotal, 1000000);
        QCOMPARE(all.CurrentLevel, u"SA"_s);
        QCOMPARE(all.ReachableLevel, u"XJ"_s);

        // Empty lap lists sum to 799.992; the best of 999.9 is no record; an unreadable file gives nothing.
        const WebUserValues some = ComputeUserValues({emptyLaps, noRuns, std::nullopt, scored});
        // Only sets 0 and 3 score now, for 400000 + 200000. The reachable side has only set 3's 56
        // s, worth 204000.
        QCOMPARE(some.CurrentTimes, (std::array<float, 4>{60, 999, 999, 60}));
        QCOMPARE(some.ReachableTimes, (std::array<float, 4>{999, 999, 999, 56}));
        QCOMPARE(some.CurrentTotal, 400000 + 200000);
        QCOMPARE(some.ReachableTotal, 204000);
        // Any set without a time makes the level " -".
        QCOMPARE(some.CurrentLevel, u" -"_s);
        QCOMPARE(some.ReachableLevel, u" -"_s);
    }

    // Each step is either "F1 current reachable", a press that appends to the memo, or one of
    // delete, fail and repair.
    void memo_data() {
        QTest::addColumn<QStringList>("steps"); // "F1 cur reach", "delete"
        QTest::addColumn<QStringList>("lines");
        // The header holds the update date, the participant count padded to four and the output
        // date.
        const QString header = u"-------- ランキング更新日：12.09.30、参加者：  42名、出力日：26.12.13 "
                               "---------------------------------------------"_s;
        // A block is a blank line, the header, and one line each for the current and reachable
        // summaries that changed.
        QTest::newRow("first press writes a full block")
            << QStringList{u"F1 a b"_s} << QStringList{QString(), header, u"カレントa"_s, u"到達可能b"_s};
        QTest::newRow("twice writes once") << QStringList{u"F1 a b"_s, u"F1 a b"_s}
                                           << QStringList{QString(), header, u"カレントa"_s, u"到達可能b"_s};
        QTest::newRow("only what changed") << QStringList{u"F1 a b"_s, u"F1 c b"_s}
                                           << QStringList{QString(), header, u"カレントa"_s, u"到達可能b"_s,
                                                          QString(), header, u"カレントc"_s};
        // After the file is removed, the next press writes both lines again, even though Settings
        // still holds them.
        QTest::newRow("deleted memo gets a full block")
            << QStringList{u"F1 a b"_s, u"delete"_s, u"F1 a b"_s}
            << QStringList{QString(), header, u"カレントa"_s, u"到達可能b"_s};
        // A failed write changes neither the file nor the stored summaries, so the next press
        // writes the full block.
        QTest::newRow("failed append keeps nothing")
            << QStringList{u"fail"_s, u"F1 a b"_s, u"repair"_s, u"F1 a b"_s}
            << QStringList{QString(), header, u"カレントa"_s, u"到達可能b"_s};
    }
    void memo() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        Settings settings;
        const QString path = m_dir->filePath(u"EWmemo.txt"_s);
        bool failing = false;
        for (const QString& step : steps) {
            if (step == u"delete"_s) {
                QVERIFY(QFile::remove(path));
                continue;
            }
            if (step == u"fail"_s || step == u"repair"_s) {
                failing = step == u"fail"_s;
                // FailSavesAt makes the file write step fail until repair resets it.
                FailSavesAt(failing ? SaveStep::Write : SaveStep::None);
                continue;
            }
            const QStringList parts = step.split(u' ');
            const MemoInput input{u"12.09.30"_s, 42, QDate(2026, 12, 13), parts[1], parts[2]};
            bool wrote = false;
            QString error;
            // AppendMemo reports success exactly when saves are not failing.
            QCOMPARE(AppendMemo(m_dir->path(), input, settings, &wrote, &error), !failing);
            if (failing) {
                QVERIFY(error.contains(u"EWmemo.txt"_s));
                // On failure Settings keeps no summary, so the press after repair treats both as
                // new.
                QCOMPARE(settings.Text(TextSlot::CurrentSummary), QString());
                QCOMPARE(settings.Text(TextSlot::ReachableSummary), QString());
            } else {
                QCOMPARE(settings.Text(TextSlot::CurrentSummary), parts[1]);
                QCOMPARE(settings.Text(TextSlot::ReachableSummary), parts[2]);
            }
        }
        // The file is in the ANSI code page and ends with CRLF.
        QCOMPARE(FromAnsi(ReadBytes(path)), lines.join(u"\r\n"_s) + u"\r\n"_s);
    }

private:
    // Recreated in init, so each test starts with an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

PICORANT_TEST_GUILESS(tst_WebRanking)
#include "tst_webranking.moc"
