#include "TestMain.h"
#include "analysis/HeavyTable.h"
#include "analysis/HeavyUser.h"

#include "TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace Qt::StringLiterals;
using namespace HeavyColumn;

namespace {

using Columns = std::array<QStringList, 10>;

constexpr int Days = 40;
constexpr int LinesPerDay = 400;
const QDate FirstDay(2012, 9, 1);
const QDate Today = FirstDay.addDays(Days - 1); // 2012-10-10, whose file is the newest

// The set tags in code page 932.
const QByteArray Basic = QByteArray::fromHex("208aee967b92508cea");      // " 基本単語"
const QByteArray ExtendedAF = QByteArray::fromHex("208a6792a382608265"); // " 拡張ＡＦ"

QString DayName(QDate day) {
    return day.toString(u"yyMMdd"_s) + u"t.txt"_s;
}

// A finished-run line laid out by hand: date, time, tag, total in 8, level, eight laps in 7,
// misses, rank, stability.
QByteArray Line(const QByteArray& tag, double total, const std::array<double, 8>& laps,
                const QByteArray& date = "Sep.30.12") {
    char field[32];
    QByteArray line = date + ", 21:05:33," + tag + ',';
    std::snprintf(field, sizeof field, "%8.3f", total);
    line += QByteArray(field) + ", SS";
    for (double lap : laps) {
        std::snprintf(field, sizeof field, "%7.3f", lap);
        line += ',' + QByteArray(field);
    }
    return line + ",  0,  -, 100.000%";
}

// Forty days of 400 runs, three in four of the basic set: more than 9999 values in every list,
// ties among them, a few totals of 100 s or more, and some lines edited by hand.
void WriteHistory(const QString& dataDir) {
    QDir folder(dataDir);
    QVERIFY(folder.mkpath(u"EW全履歴"_s) && folder.cd(u"EW全履歴"_s));
    std::mt19937 random(7);
    for (int day = 0; day < Days; ++day) {
        QByteArray bytes;
        for (int i = 0; i < LinesPerDay; ++i) {
            std::array<double, 8> laps{};
            double total = 0;
            for (double& lap : laps) {
                lap = 2.0 + double(random() % 11000) / 1000;
                total += lap;
            }
            if (random() % 100 == 0)
                total += 100;
            bytes += Line(random() % 4 == 0 ? ExtendedAF : Basic, total, laps) + "\r\n";
        }
        if (day == 5) {
            // A full-width digit in the date moves every byte after it; the characters stay.
            bytes += Line(Basic, 1.5, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
                          "Sep.\x82\x52"
                          "0.12") +
                     "\r\n";
            bytes += Line(Basic, 1.75, {}).left(40) + "\r\n"; // cut after the total
            bytes += "\r\n";
            bytes += Line(Basic, 0, {9.5, 0, 0, 0, 0, 0, 0, 0}) + "\n"; // times of nothing
        }
        WriteBytes(folder.filePath(DayName(FirstDay.addDays(day))), bytes);
    }
}

double LeadingNumber(QString text) {
    text.remove(u' ');
    static const QRegularExpression number(u"^[+-]?\\d*\\.?\\d*"_s);
    return number.match(text).captured(0).toDouble();
}

// The lists by brute force: every line of the files decoded, fields cut by character, every
// field that holds a time sorted, the first 9999 kept.
Columns BruteForce(const QString& dataDir, const QStringList& names) {
    Columns columns;
    QStringDecoder decoder("Shift_JIS");
    for (const QString& name : names) {
        const QString text = decoder.decode(ReadBytes(dataDir + u"/EW全履歴/"_s + name));
        for (QString line : text.split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.mid(21, 4) != u"基本単語"_s)
                continue;
            QStringList fields{line.mid(27, 7)};
            for (int k = 0; k < 8; ++k)
                fields << line.mid(40 + 8 * k, 6);
            for (int c = 0; c < 9; ++c) {
                if (LeadingNumber(fields[c]) <= 0)
                    continue;
                columns[std::size_t(c)] << fields[c];
                if (c > 0)
                    columns[9] << fields[c];
            }
        }
    }
    for (QStringList& column : columns) {
        column.sort();
        column = column.mid(0, 9999);
    }
    return columns;
}

QStringList DaysFrom(int firstDay, int lastDay) {
    QStringList names;
    for (int day = firstDay; day <= lastDay; ++day)
        names << DayName(FirstDay.addDays(day));
    return names;
}

Columns TextsOf(const HeavyLists& lists) {
    Columns columns;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (const HistoryField& field : lists.Columns[c])
            columns[c] << field.Text();
    }
    return columns;
}

// A cache laid out by hand: 10001 records of ten fields, each a 2-byte length and the text.
QByteArray CacheBytes(const Columns& columns) {
    QByteArray bytes;
    for (int record = 0; record < 10001; ++record) {
        for (const QStringList& column : columns) {
            const QByteArray text = record < column.size() ? column[record].toLatin1() : QByteArray();
            bytes += char(text.size() & 0xFF);
            bytes += char(text.size() >> 8);
            bytes += text;
        }
    }
    return bytes;
}

// A cache read back by its layout; false when the bytes are not exactly 10001 records whose
// columns end at their first empty field.
bool ReadCache(const QByteArray& bytes, Columns* columns) {
    qsizetype at = 0;
    std::array<bool, 10> ended{};
    for (int record = 0; record < 10001; ++record) {
        for (std::size_t c = 0; c < 10; ++c) {
            if (at + 2 > bytes.size())
                return false;
            const int length = quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
            const QByteArray text = bytes.mid(at + 2, length);
            at += 2 + length;
            if (length == 0)
                ended[c] = true;
            else if (ended[c])
                return false;
            else
                (*columns)[c] << QString::fromLatin1(text);
        }
    }
    return at == bytes.size();
}

// Notes every file the fetch opens.
class CountingFolder final : public HistoryFolder {
public:
    using HistoryFolder::HistoryFolder;
    bool Read(const QString& name, QByteArray* bytes) const override {
        m_opened << name;
        return HistoryFolder::Read(name, bytes);
    }
    QStringList DaysOpened() const {
        QStringList days = m_opened.filter(QRegularExpression(u"t\\.txt$"_s));
        days.sort();
        return days;
    }

private:
    mutable QStringList m_opened;
};

HeavyLists ListsOf(const Columns& columns) {
    HeavyLists lists;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (const QString& text : columns[c])
            lists.Columns[c].push_back(HistoryField(text));
    }
    return lists;
}

// A run of 40 s whose laps, fastest first, are 7, 2, 4, 1 and 6, 5, 3, 8.
HeavyRecord Record() {
    return {40.0f, {5.0f, 4.8f, 5.2f, 4.9f, 5.1f, 5.0f, 4.7f, 5.3f}};
}

// Three logged totals; each lap position with its best and one more; ten laps of any position.
HeavyLists SmallLists() {
    Columns columns;
    columns[0] = QStringList{u" 38.000"_s, u" 40.000"_s, u" 41.000"_s};
    columns[1] = QStringList{u" 4.500"_s, u" 5.000"_s};
    columns[2] = QStringList{u" 4.400"_s, u" 4.800"_s};
    for (std::size_t k = 3; k <= 8; ++k)
        columns[k] = QStringList{u" 4.600"_s, u" 5.200"_s};
    columns[9] = QStringList{u" 4.400"_s, u" 4.500"_s, u" 4.600"_s, u" 4.700"_s, u" 4.800"_s,
                             u" 4.900"_s, u" 5.000"_s, u" 5.100"_s, u" 5.200"_s, u" 5.300"_s};
    return ListsOf(columns);
}

QStringList Texts(const HeavyRow& row, std::initializer_list<Column> columns) {
    QStringList texts;
    for (Column column : columns)
        texts << row.Cells[column].Text;
    return texts;
}

} // namespace

class tst_HeavyUser : public QObject {
    Q_OBJECT

private slots:
    // The generated history is the same in every test: its lists are worked out once.
    void initTestCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path());
        m_everything = BruteForce(dir.path(), DaysFrom(0, Days - 1));
        m_completedDays = BruteForce(dir.path(), DaysFrom(0, Days - 2));
    }

    // Without a cache every day is read: the lists are the 9999 fastest values of all lines,
    // and the cache holds those of every day but today.
    void firstFetchEqualsBruteForce() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path());
        CountingFolder folder(dir.path());
        const HeavyFetchResult result = FetchHeavyLists(folder, 0, Today);
        QVERIFY(!result.CacheUsed);
        QCOMPARE(folder.DaysOpened(), DaysFrom(0, Days - 1));
        QCOMPARE(m_everything[0].size(), 9999);
        QCOMPARE(m_everything[9].size(), 9999);
        QVERIFY(m_everything[0].contains(u"  1.500"_s));
        QCOMPARE(TextsOf(result.Lists), m_everything);

        QCOMPARE(result.CacheWritten, u"1210100.pql"_s);
        Columns cached;
        QVERIFY(ReadCache(ReadBytes(dir.path() + u"/EW全履歴/1210100.pql"_s), &cached));
        QCOMPARE(cached, m_completedDays);
    }

    // The same day again: the cache and today's file only, and the same values.
    void secondFetchSameDayReadsNoCompletedDay() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path());
        const HeavyFetchResult first = FetchHeavyLists(HistoryFolder(dir.path()), 0, Today);
        const QByteArray cache = ReadBytes(dir.path() + u"/EW全履歴/1210100.pql"_s);

        CountingFolder folder(dir.path());
        const HeavyFetchResult second = FetchHeavyLists(folder, 0, Today);
        QVERIFY(second.CacheUsed);
        QCOMPARE(folder.DaysOpened(), QStringList{DayName(Today)});
        QCOMPARE(TextsOf(second.Lists), TextsOf(first.Lists));
        QCOMPARE(ReadBytes(dir.path() + u"/EW全履歴/1210100.pql"_s), cache);
    }

    // Two days later: the day that was today, the day after, and the new today are read; a
    // change to a day before the cache's date is never seen; the old cache gives way to the new.
    void laterFetchReadsOnlyTheDaysSince() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path());
        FetchHeavyLists(HistoryFolder(dir.path()), 0, Today);
        const QString folderPath = dir.path() + u"/EW全履歴/"_s;
        const std::array<double, 8> fast{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
        QFile old(folderPath + DayName(FirstDay.addDays(3)));
        QVERIFY(old.open(QIODevice::Append));
        old.write(Line(Basic, 0.8, fast) + "\r\n");
        old.close();
        const QByteArray untouched = ReadBytes(folderPath + DayName(FirstDay.addDays(3)));
        for (int day = Days; day < Days + 2; ++day)
            WriteBytes(folderPath + DayName(FirstDay.addDays(day)),
                       Line(Basic, 12.345 + (day - Days) / 1000.0, {3, 3, 3, 3, 3, 3, 3, 3}) + "\r\n");

        CountingFolder folder(dir.path());
        const HeavyFetchResult result = FetchHeavyLists(folder, 0, Today.addDays(2));
        QVERIFY(result.CacheUsed);
        QCOMPARE(folder.DaysOpened(), DaysFrom(Days - 1, Days + 1));
        QVERIFY(!TextsOf(result.Lists)[0].contains(u"  0.800"_s));
        QVERIFY(TextsOf(result.Lists)[0].contains(u" 12.346"_s)); // today's run
        QVERIFY(!QFile::exists(folderPath + u"1210100.pql"_s));
        Columns cached;
        QVERIFY(ReadCache(ReadBytes(folderPath + u"1210120.pql"_s), &cached));
        QVERIFY(cached[0].contains(u" 12.345"_s));
        QVERIFY(!cached[0].contains(u" 12.346"_s));
        QCOMPARE(ReadBytes(folderPath + DayName(FirstDay.addDays(3))), untouched);
    }

    // Another set's cache, and a file that only looks like a cache, stay as they are.
    void otherFilesAreLeftAlone() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path());
        const QString folderPath = dir.path() + u"/EW全履歴/"_s;
        Columns otherSet;
        otherSet[0] = QStringList{u"  9.000"_s};
        const QByteArray otherCache = CacheBytes(otherSet);
        WriteBytes(folderPath + u"1210011.pql"_s, otherCache);
        WriteBytes(folderPath + u"notes0.pql"_s, "not a cache");

        CountingFolder folder(dir.path());
        const HeavyFetchResult result = FetchHeavyLists(folder, 0, Today);
        QVERIFY(!result.CacheUsed);
        QVERIFY(!TextsOf(result.Lists)[0].contains(u"  9.000"_s));
        QCOMPARE(ReadBytes(folderPath + u"1210011.pql"_s), otherCache);
        QCOMPARE(ReadBytes(folderPath + u"notes0.pql"_s), QByteArray("not a cache"));
        QVERIFY(QFile::exists(folderPath + u"1210100.pql"_s));
    }

    // A cache dated five days back holds one run of 1 s. Sound, it stands for the days before
    // its date; damaged in any way, it is not trusted: every day is read again and it is replaced.
    void damagedCacheMeansNoCache_data() {
        QTest::addColumn<QByteArray>("cache");
        QTest::addColumn<bool>("trusted");
        Columns sound;
        sound[0] = QStringList{u"  1.000"_s};
        for (std::size_t k = 1; k <= 9; ++k)
            sound[k] = QStringList{u" 0.125"_s};
        const QByteArray bytes = CacheBytes(sound);
        QTest::newRow("sound") << bytes << true;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("cut in the middle") << bytes.left(bytes.size() / 2) << false;
        QTest::newRow("last byte missing") << bytes.chopped(1) << false;
        Columns unsorted = sound;
        unsorted[0] = QStringList{u" 50.000"_s, u"  1.000"_s};
        QTest::newRow("column out of order") << CacheBytes(unsorted) << false;
        Columns afterEnd = sound;
        afterEnd[0] = QStringList{u"  1.000"_s, QString(), u" 50.000"_s};
        QTest::newRow("value after the column's end") << CacheBytes(afterEnd) << false;
        Columns letters = sound;
        letters[3] = QStringList{u" abcde"_s};
        QTest::newRow("a field that is no time") << CacheBytes(letters) << false;
        Columns tooLong = sound;
        tooLong[0] = QStringList{u"   1.00000"_s};
        QTest::newRow("a field too long") << CacheBytes(tooLong) << false;
    }
    void damagedCacheMeansNoCache() {
        QFETCH(QByteArray, cache);
        QFETCH(bool, trusted);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path());
        const QString cachePath = dir.path() + u"/EW全履歴/1210050.pql"_s;
        WriteBytes(cachePath, cache);

        CountingFolder folder(dir.path());
        const HeavyFetchResult result = FetchHeavyLists(folder, 0, Today);
        QCOMPARE(result.CacheUsed, trusted);
        QCOMPARE(TextsOf(result.Lists)[0].contains(u"  1.000"_s), trusted);
        if (trusted) {
            QCOMPARE(folder.DaysOpened(), DaysFrom(34, Days - 1));
        } else {
            QCOMPARE(folder.DaysOpened(), DaysFrom(0, Days - 1));
            QCOMPARE(TextsOf(result.Lists), m_everything);
        }
        QVERIFY(!QFile::exists(cachePath));
        QVERIFY(QFile::exists(dir.path() + u"/EW全履歴/1210100.pql"_s));
    }

    void tableBeforeFetch() {
        const HeavyTable table = HeavyTableOf(Record());
        QCOMPARE(Texts(table.Rows[0], {Time, Speed, BestTime, RankA}),
                 (QStringList{u"40.000"_s, u"600.00"_s, QString(), QString()}));
        QCOMPARE(Texts(table.Rows[2], {Time, Speed}), (QStringList{u"4.800"_s, u"625.00"_s}));
        // Without lap 8: 34.7 s × 8 / 7; without laps 3 and 8: 29.5 s × 8 / 6.
        QCOMPARE(Texts(table.Rows[9], {Mark, Time, Speed}),
                 (QStringList{u"w/o 8"_s, u"39.657"_s, u"605.19"_s}));
        QCOMPARE(Texts(table.Rows[10], {Mark, Time}), (QStringList{u"w/o 3 8"_s, u"39.333"_s}));
        QCOMPARE(table.BestHeading, u"Best Record"_s);
        QVERIFY(table.Kept.isEmpty());
    }

    void tableAfterFetch() {
        const HeavyTable table = HeavyTableOf(Record(), SmallLists(), HeavyFetchedView);
        QCOMPARE(table.Kept, u"3"_s);
        const HeavyRow& whole = table.Rows[0];
        QCOMPARE(Texts(whole, {PercentA, RankA, BestTime, BestSpeed, BestRank}),
                 (QStringList{u"95.00"_s, u"2"_s, u"38.000"_s, u"631.58"_s, u"1"_s}));
        QCOMPARE(whole.Cells[PercentA].Colour, HeavyColour::Blue);
        // Lap 2 holds the best lap of all: its Best cells are red.
        const HeavyRow& lap2 = table.Rows[2];
        QCOMPARE(Texts(lap2, {PercentA, RankA, PercentB, RankB, BestTime, BestRank}),
                 (QStringList{u"91.67"_s, u"2"_s, u"91.67"_s, u"5"_s, u"4.400"_s, u"1"_s}));
        QCOMPARE(lap2.Cells[BestTime].Colour, HeavyColour::Red);
        QCOMPARE(lap2.Cells[BestRank].Colour, HeavyColour::Red);
        QCOMPARE(table.Rows[1].Cells[BestRank].Text, u"2"_s);
        QCOMPARE(table.Rows[1].Cells[BestTime].Colour, HeavyColour::Normal);
        // Lap 7 is faster than the best total's average lap; it is not among its position's values.
        const HeavyRow& lap7 = table.Rows[7];
        QCOMPARE(Texts(lap7, {Mark, PercentA, RankA, RankB}),
                 (QStringList{u"+"_s, u"97.87"_s, u"-- "_s, u"4"_s}));
        QCOMPARE(lap7.Cells[PercentA].Colour, HeavyColour::Red);
        QCOMPARE(table.Rows[2].Cells[Mark].Text, QString());
        // The projections rank among the totals; their bests add up the position bests and the
        // eight best laps.
        QCOMPARE(Texts(table.Rows[9], {PercentA, RankA, BestTime}),
                 (QStringList{u"95.82"_s, u"2"_s, u"36.500"_s}));
        QCOMPARE(Texts(table.Rows[10], {PercentA, RankA, BestTime}),
                 (QStringList{u"96.61"_s, u"2"_s, u"38.000"_s}));
    }

    void rankColours_data() {
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("place");
        QTest::addColumn<HeavyColour>("colour");
        // 1 % and 5 % of N, the limits included.
        QTest::newRow("1 % of 200") << 200 << 2 << HeavyColour::Red;
        QTest::newRow("just past 1 %") << 200 << 3 << HeavyColour::Blue;
        QTest::newRow("5 % of 200") << 200 << 10 << HeavyColour::Blue;
        QTest::newRow("just past 5 %") << 200 << 11 << HeavyColour::Normal;
    }
    void rankColours() {
        QFETCH(int, kept);
        QFETCH(int, place);
        QFETCH(HeavyColour, colour);
        HeavyLists lists;
        for (int i = 0; i < kept; ++i) {
            const QString total = QString::asprintf("%7.3f", 30.0 + i);
            lists.Columns[0].push_back(HistoryField(total));
        }
        HeavyRecord record = Record();
        record.Total = 29.0f + float(place);
        const HeavyTable table = HeavyTableOf(record, lists, HeavyFetchedView);
        QCOMPARE(table.Rows[0].Cells[RankA].Text, QString::number(place));
        QCOMPARE(table.Rows[0].Cells[RankA].Colour, colour);
    }

    // The number keys: the n-th best values, or the mean of the 99 best.
    void numberKeys_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("totalRow"); // BestTime, BestRank, PercentA
        QTest::addColumn<QStringList>("lapTimes");
        QTest::addColumn<QStringList>("lapRanks");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<int>("redRow");
        QTest::addColumn<QString>("projected");
        QTest::newRow("2") << 2 << u"2nd Record"_s << QStringList{u"40.000"_s, u"2"_s, u"100.00"_s}
                           << QStringList{u"5.000"_s, u"4.800"_s, u"5.200"_s, u"5.200"_s,
                                          u"5.200"_s, u"5.200"_s, u"5.200"_s, u"5.200"_s}
                           << QStringList{u"7"_s, u"5"_s, u"9"_s, u"9"_s, u"9"_s, u"9"_s, u"9"_s, u"9"_s}
                           << QStringList{QString(), u"+"_s,    QString(), u"+"_s,
                                          QString(), QString(), u"+"_s,    QString()}
                           << 2 << u"41.000"_s;
        QTest::newRow("3: past the end of the lap lists")
            << 3 << u"3rd Record"_s << QStringList{u"41.000"_s, u"3"_s, u"102.50"_s}
            << QStringList(8, QString()) << QStringList(8, QString())
            << QStringList{u"+"_s, u"+"_s, QString(), u"+"_s, u"+"_s, u"+"_s, u"+"_s, QString()} << -1
            << QString();
        QTest::newRow("0: average of the best 99")
            << 0 << u"Average 99"_s << QStringList{u"39.667"_s, u"- "_s, u"99.17"_s}
            << QStringList{u"4.750"_s, u"4.600"_s, u"4.900"_s, u"4.900"_s,
                           u"4.900"_s, u"4.900"_s, u"4.900"_s, u"4.900"_s}
            << QStringList{u" ②"_s, u" ☆"_s, u" ③"_s, u" ④"_s, u" ⑤"_s, u" ⑥"_s, u" ⑦"_s, u" ●"_s}
            << QStringList{QString(), u"+"_s, QString(), u"+"_s, QString(), QString(), u"+"_s, QString()} << 2
            << u"38.750"_s;
    }
    void numberKeys() {
        QFETCH(int, view);
        QFETCH(QString, heading);
        QFETCH(QStringList, totalRow);
        QFETCH(QStringList, lapTimes);
        QFETCH(QStringList, lapRanks);
        QFETCH(QStringList, marks);
        QFETCH(int, redRow);
        QFETCH(QString, projected);
        const HeavyTable table = HeavyTableOf(Record(), SmallLists(), view);
        QCOMPARE(table.BestHeading, heading);
        QCOMPARE(Texts(table.Rows[0], {BestTime, BestRank, PercentA}), totalRow);
        QStringList times;
        QStringList ranks;
        QStringList shownMarks;
        for (int k = 1; k <= 8; ++k) {
            const HeavyRow& row = table.Rows[std::size_t(k)];
            times << row.Cells[BestTime].Text;
            ranks << row.Cells[BestRank].Text;
            shownMarks << row.Cells[Mark].Text;
            QCOMPARE(row.Cells[BestTime].Colour, k == redRow ? HeavyColour::Red : HeavyColour::Normal);
        }
        QCOMPARE(times, lapTimes);
        QCOMPARE(ranks, lapRanks);
        QCOMPARE(shownMarks, marks);
        QCOMPARE(table.Rows[9].Cells[BestTime].Text, projected);
    }

private:
    Columns m_everything;    // the lists of every day
    Columns m_completedDays; // without today's
};

PICORANT_TEST_GUILESS(tst_HeavyUser)
#include "tst_heavyuser.moc"
