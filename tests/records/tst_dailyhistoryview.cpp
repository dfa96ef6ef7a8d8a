/*
 * Tests the daily practice history: cutting stored lines into fixed-position text fields, reading
 * history bytes into lines and entries, and listing entries by filter and sort. It also covers
 * averaging listed entries, parsing field numbers, naming and captioning history files, and
 * mapping stored filter and sort codes. The last tests list the history folder on disk. The sample
 * lines copy the stored layout, and fixturesHaveTheirLength pins their lengths because other tests
 * cut them at fixed positions. Folder tests work in a QTemporaryDir under its EW全履歴 subfolder.
 * ownListFilter switches the global own list on and clears it again before it ends.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/CodePage.h"
#include "practice/OwnWordList.h"
#include "records/DailyHistoryView.h"
#include "records/History.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers the filter and sort enums so they can be columns of data-driven rows.
Q_DECLARE_METATYPE(HistoryFilter)
Q_DECLARE_METATYPE(HistorySort)

namespace {

// Written out by hand from the layout: a run of set 1, 35.123 s, level SA, 3 misses, rank 12,
// finished at 21:05:33 on 30 September 2012 (120 characters).
const QString FinishedLine = u"Sep.30.12, 21:05:33, 拡張ＡＦ,  35.123, SA,  4.390,  4.391,  4.392,  4.393,"
                             u"  4.394,  4.395,  4.396, 10.382,  3, 12,  97.012%"_s;
// A run of set 0 aborted in lap 3 after 12.345 s (102 characters).
const QString AbortedLine = u"Sep.30.12, 21:10:00, 基本単語,  12.345,  -,  4.390,  4.391,    -  ,    -  ,"
                            u"    -  ,    -  ,    -  ,    -  "_s;
// The same finished run with its commas removed by hand.
const QString EditedLine = u"Sep.30.12 21:05:33 拡張ＡＦ 35.123 SA 4.390"_s;

// A finished-run line of the given set tag and total text (seven characters) with rank 100.
QString LineOf(const QString& tag, const QString& total) {
    // Builds a finished line with eight 5.000 laps, 0 misses and rank 100, which rankField shows
    // is read back as the unranked " -"; with a four-character tag and seven-character total it is
    // 120 characters long.
    return u"Oct.03.12, 09:00:00,"_s + tag + u", "_s + total + u", SA,"_s +
           QString(u"  5.000,"_s).repeated(8) + u"  0,100, 100.000%"_s;
}

// Cuts each line with its zero-based position, which CutHistoryLine shows one-based: cutLine
// passes 7 and reads back "   8".
std::vector<HistoryEntry> Entries(const QStringList& lines) {
    std::vector<HistoryEntry> entries;
    for (const QString& line : lines)
        entries.push_back(CutHistoryLine(line, int(entries.size())));
    return entries;
}

} // namespace

// Test object for the history view functions; each slot with a _data partner runs once per row.
class tst_DailyHistoryView : public QObject {
    Q_OBJECT

private slots:
    // Guards the fixtures: rankField and the other tests cut at fixed character positions, so a
    // change in length would shift every field they expect.
    void fixturesHaveTheirLength() {
        QCOMPARE(FinishedLine.size(), 120);
        QCOMPARE(AbortedLine.size(), 102);
        QCOMPARE(LineOf(SetTag(0), u" 35.123"_s).size(), 120);
    }

    // Fields are taken at fixed character positions, not by commas, so the expected texts keep
    // their padding spaces, and a field past the line's end is a null QString.
    void cutLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields"); // no, date, time, set, total, level, misses, rank, stability
        QTest::addColumn<QStringList>("laps");
        QTest::newRow("finished") << FinishedLine
                                  << QStringList{u"   8"_s,      u"Sep.30.12"_s, u"21:05:33"_s,
                                                 u" 拡張ＡＦ"_s, u" 35.123"_s,   u"SA"_s,
                                                 u" 3"_s,        u"12"_s,        u" 97.012%"_s}
                                  << QStringList{u" 4.390"_s, u" 4.391"_s, u" 4.392"_s, u" 4.393"_s,
                                                 u" 4.394"_s, u" 4.395"_s, u" 4.396"_s, u"10.382"_s};
        // No misses, rank or stability; laps not run read "   -  ".
        QTest::newRow("aborted") << AbortedLine << QStringList{u"   8"_s,      u"Sep.30.12"_s, u"21:10:00"_s,
                                                               u" 基本単語"_s, u" 12.345"_s,   u" -"_s,
                                                               QString(),      QString(),      QString()}
                                 << QStringList{u" 4.390"_s, u" 4.391"_s, u"   -  "_s, u"   -  "_s,
                                                u"   -  "_s, u"   -  "_s, u"   -  "_s, u"   -  "_s};
        // Fields shift: each still takes its characters, the line's end leaves the rest empty.
        QTest::newRow("edited by hand")
            << EditedLine << QStringList{u"   8"_s, u"Sep.30.12"_s, u"1:05:33 "_s, u" ＡＦ 3"_s, u"123 SA "_s,
                                         u"39"_s,   QString(),      QString(),     QString()}
            << QStringList(8, QString());
        // Even an empty line yields its number, and its set field reads a single space while every
        // other field stays null.
        QTest::newRow("empty") << QString()
                               << QStringList{u"   8"_s, QString(), QString(), u" "_s,   QString(),
                                              QString(), QString(), QString(), QString()}
                               << QStringList(8, QString());
        // Fields are taken by character: a tag in half-width letters moves nothing.
        QTest::newRow("half-width tag")
            << QString(FinishedLine).replace(u"拡張ＡＦ"_s, u"ABCD"_s)
            << QStringList{u"   8"_s, u"Sep.30.12"_s, u"21:05:33"_s, u" ABCD"_s,   u" 35.123"_s,
                           u"SA"_s,   u" 3"_s,        u"12"_s,       u" 97.012%"_s}
            << QStringList{u" 4.390"_s, u" 4.391"_s, u" 4.392"_s, u" 4.393"_s,
                           u" 4.394"_s, u" 4.395"_s, u" 4.396"_s, u"10.382"_s};
        // Characters past the stored layout are ignored.
        QTest::newRow("longer") << FinishedLine + u",extra,fields"_s
                                << QStringList{u"   8"_s,      u"Sep.30.12"_s, u"21:05:33"_s,
                                               u" 拡張ＡＦ"_s, u" 35.123"_s,   u"SA"_s,
                                               u" 3"_s,        u"12"_s,        u" 97.012%"_s}
                                << QStringList{u" 4.390"_s, u" 4.391"_s, u" 4.392"_s, u" 4.393"_s,
                                               u" 4.394"_s, u" 4.395"_s, u" 4.396"_s, u"10.382"_s};
    }
    void cutLine() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, laps);
        // 7 is the zero-based position; the number field shows it one-based, right-aligned in four
        // characters.
        const HistoryEntry entry = CutHistoryLine(line, 7);
        QCOMPARE((QStringList{entry.No, entry.Date, entry.Time, entry.Set, entry.Total, entry.Level,
                              entry.Misses, entry.Rank, entry.Stability}),
                 fields);
        // Copies the eight lap texts into a list so they compare in one step.
        QCOMPARE(QStringList(entry.Laps.begin(), entry.Laps.end()), laps);
    }

    // The rank is written in three characters and shown in two; rank 100 and a written dash both
    // show " -".
    void rankField_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::newRow("rank 1") << u"  1"_s << u" 1"_s;
        QTest::newRow("rank 99") << u" 99"_s << u"99"_s;
        QTest::newRow("rank 100") << u"100"_s << u" -"_s;
        QTest::newRow("not ranked") << u"  -"_s << u" -"_s;
    }
    void rankField() {
        QFETCH(QString, written);
        QFETCH(QString, shown);
        // Characters 107–109 hold the rank in FinishedLine: left(107) keeps everything before it
        // and mid(110) the comma, spaces and stability after it.
        const QString line = FinishedLine.left(107) + written + FinishedLine.mid(110);
        QCOMPARE(CutHistoryLine(line, 0).Rank, shown);
    }

    // The writer's lines read back field by field.
    void writtenLinesReadBack() {
        // Writes a line with FinishedRunLine and cuts it again, so writer and reader must agree on
        // every position; the InsertResult's 11 comes back as rank "12".
        TopRecord run;
        run.Time = 35.123f;
        run.Laps = {4.39f, 4.391f, 4.392f, 4.393f, 4.394f, 4.395f, 4.396f, 4.382f};
        run.Misses = 3;
        const QString line =
            FinishedRunLine(QDate(2012, 9, 30), QTime(21, 5, 33), 1, run, InsertResult{11, 0, false});
        const HistoryEntry entry = CutHistoryLine(line, 0);
        QCOMPARE(entry.Set, SetTag(1));
        QCOMPARE(entry.Total, u" 35.123"_s);
        QCOMPARE(entry.Laps[7], u" 4.382"_s);
        QCOMPARE(entry.Misses, u" 3"_s);
        QCOMPARE(entry.Rank, u"12"_s);

        // Laps given as 0 after the second read back as dashes, and an aborted line carries no
        // misses field at all, so Misses is null.
        const QString aborted = AbortedRunLine(QDate(2012, 9, 30), QTime(21, 5, 33), 2, 12.345f,
                                               {4.39f, 4.391f, 0, 0, 0, 0, 0, 0});
        const HistoryEntry abortedEntry = CutHistoryLine(aborted, 0);
        QCOMPARE(abortedEntry.Total, u" 12.345"_s);
        QCOMPARE(abortedEntry.Laps[2], u"   -  "_s);
        QCOMPARE(abortedEntry.Misses, QString());
    }

    // Lines split at LF with or without a preceding CR; an empty line between others is kept, a
    // final line end adds no extra line, and the bytes are decoded as code page 932.
    void fileLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("no last line end") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty line kept")
            << QByteArray("a\r\n\r\nb\r\n") << QStringList{u"a"_s, QString(), u"b"_s};
        // A lone line end gives one empty line, while an empty file gives none.
        QTest::newRow("one line end") << QByteArray("\r\n") << QStringList{QString()};
        // "基本単語" in code page 932.
        QTest::newRow("code page 932")
            << QByteArray::fromHex("8aee967b92508cea0d0a") << QStringList{u"基本単語"_s};
    }
    void fileLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(HistoryFileLines(bytes), lines);
    }

    // Whatever the bytes, every line becomes a record and nothing fails.
    void badBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("records");
        // All 256 byte values in ascending order, so control bytes, CR and lead bytes without
        // trail bytes all appear.
        QByteArray binary;
        for (int i = 0; i < 256; ++i)
            binary += char(i);
        QTest::newRow("every byte") << binary << 2; // byte 10 ends the first line
        QTest::newRow("UTF-8") << FinishedLine.toUtf8() + "\r\n" << 1;
        QTest::newRow("lead byte at the end") << QByteArray("Sep.30.12, 21:05:33, \x8a") << 1;
        // 100000 bytes without any line end still make one record.
        QTest::newRow("no line end in a long line") << QByteArray(100000, 'x') << 1;
    }
    void badBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, records);
        const std::vector<HistoryEntry> entries = CutHistoryFile(bytes);
        QCOMPARE(int(entries.size()), records);
        // Listing, list lines and averages must all cope with garbled records, and each listed
        // line must stay within 100 characters.
        for (const HistoryFilter filter : {HistoryFilter::AllSets, HistoryFilter::Set1}) {
            const std::vector<int> listed = ListedEntries(entries, filter, HistorySort::Total);
            for (const int i : listed)
                QVERIFY(HistoryListLine(entries[std::size_t(i)]).size() <= 100);
            // The result is discarded; the call only has to complete.
            AveragesOf(entries, listed, false);
        }
        // A line in another encoding is none of the sets.
        QVERIFY(ListedEntries(entries, HistoryFilter::Set1, HistorySort::Total).empty());
    }

    // Past the limit only whole lines are shown, and the caller learns that the file goes on;
    // a file that ends at the limit is shown whole, its unfinished last line too.
    void oversizedFile_data() {
        // The two rows sit on either side of MaxHistoryFileBytes so only the boundary changes
        // between them.
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("cut");
        QTest::newRow("ends at the limit") << MaxHistoryFileBytes << false;
        QTest::newRow("one byte past the limit") << MaxHistoryFileBytes + 1 << true;
    }
    void oversizedFile() {
        QFETCH(qsizetype, size);
        QFETCH(bool, cut);
        // The line is encoded with ToAnsi, so its byte length, not its 120 characters, decides
        // where the limit falls.
        const QByteArray line = ToAnsi(FinishedLine) + "\r\n";
        // Repeating the line once more than fits and then taking left(size) gives exactly size
        // bytes, ending partway through a line.
        const QByteArray bytes = line.repeated(size / line.size() + 1).left(size);
        const qsizetype whole = MaxHistoryFileBytes / line.size();
        // The limit must fall inside a line; otherwise both rows would end on a whole line and
        // their entry counts could not differ.
        QVERIFY(MaxHistoryFileBytes % line.size() != 0);
        // wasCut starts at the opposite of the expected value, so the test fails unless
        // CutHistoryFile sets it.
        bool wasCut = !cut;
        const std::vector<HistoryEntry> entries = CutHistoryFile(bytes, &wasCut);
        QCOMPARE(wasCut, cut);
        // At the limit the partial last line is still read, giving whole + 1 entries; one byte
        // past it, the partial line is dropped.
        QCOMPARE(qsizetype(entries.size()), cut ? whole : whole + 1);
        if (cut)
            QCOMPARE(entries.back().Stability, u" 97.012%"_s);
    }

    void listLine() {
        const HistoryEntry entry = CutHistoryLine(FinishedLine, 11);
        // The number is shown one-based (11 becomes "  12"), the date, time and stability are left
        // out, and the other fields are re-spaced into list columns.
        QCOMPARE(HistoryListLine(entry),
                 u"  12 拡張ＡＦ   35.123  SA   4.390   4.391   4.392   4.393   4.394   4.395"
                 u"   4.396  10.382   3  12"_s);
        QCOMPARE(HistoryListLine(CutHistoryLine(AbortedLine, 0)),
                 u"   1 基本単語   12.345   -   4.390   4.391     -       -       -       -       -       -  "
                 u"    "_s); // empty misses and rank after their gaps
    }

    // Where the window places captions and averages: the cells the fields of a line start at,
    // counting a full-width character as two.
    void listCells() {
        const QString line = HistoryListLine(CutHistoryLine(FinishedLine, 11));
        // Counts display cells before index, two for any character at U+3000 or above, so the tag
        // "拡張ＡＦ" takes eight cells.
        auto cellOf = [&line](qsizetype index) {
            int cells = 0;
            for (qsizetype i = 0; i < index; ++i)
                cells += line[i].unicode() >= 0x3000 ? 2 : 1;
            return cells;
        };
        // The set, total and lap cells begin at the space before their text, hence the - 1; the
        // level cell begins at "SA" itself.
        QCOMPARE(cellOf(line.indexOf(u"拡張"_s) - 1), HistoryListCells::Set);
        QCOMPARE(cellOf(line.indexOf(u"35.123"_s) - 1), HistoryListCells::Total);
        QCOMPARE(cellOf(line.indexOf(u"SA"_s)), HistoryListCells::Level);
        QCOMPARE(cellOf(line.indexOf(u"4.390"_s) - 1), HistoryListCells::FirstLap);
        QCOMPARE(cellOf(line.indexOf(u"4.391"_s) - 1),
                 HistoryListCells::FirstLap + HistoryListCells::LapPitch);
        // Misses and rank are counted back from the end: " 3" starts six characters before it and
        // "12" two.
        QCOMPARE(cellOf(line.size() - 6), HistoryListCells::Misses);
        QCOMPARE(cellOf(line.size() - 2), HistoryListCells::Rank);
        // Width is the cell count of the whole line.
        QCOMPARE(cellOf(line.size()), HistoryListCells::Width);
    }

    void orders_data() {
        QTest::addColumn<HistoryFilter>("filter");
        QTest::addColumn<HistorySort>("sort");
        QTest::addColumn<QList<int>>("listed");
        using F = HistoryFilter;
        using S = HistorySort;
        // The five LineOf entries share one date and time, and ascending order gives file order
        // 0–5 with the edited line last.
        QTest::newRow("all, time ascending")
            << F::AllSets << S::TimeAscending << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("all, time descending")
            << F::AllSets << S::TimeDescending << QList<int>{5, 4, 3, 2, 1, 0};
        // 99.999 before 100.000; the two 35.123 in file order.
        QTest::newRow("all, by total") << F::AllSets << S::Total << QList<int>{4, 0, 3, 2, 1, 5};
        QTest::newRow("set 0, time ascending") << F::Set0 << S::TimeAscending << QList<int>{0, 2, 3};
        QTest::newRow("set 0, time descending") << F::Set0 << S::TimeDescending << QList<int>{3, 2, 0};
        // Within set 0 the two 35.123 runs keep file order before 99.999.
        QTest::newRow("set 0, by total") << F::Set0 << S::Total << QList<int>{0, 3, 2};
        QTest::newRow("set 1, by total") << F::Set1 << S::Total << QList<int>{1};
        // No line carries set 3's tag, so nothing is listed.
        QTest::newRow("set 3, none") << F::Set3 << S::TimeDescending << QList<int>{};
    }
    void orders() {
        QFETCH(HistoryFilter, filter);
        QFETCH(HistorySort, sort);
        QFETCH(QList<int>, listed);
        // Indexes 0–4 are the LineOf lines in order: sets 0, 1, 0, 0, 2 with totals 35.123,
        // 100.000, 99.999, 35.123 and 9.000.
        const std::vector<HistoryEntry> entries = Entries({
            LineOf(SetTag(0), u" 35.123"_s), LineOf(SetTag(1), u"100.000"_s), LineOf(SetTag(0), u" 99.999"_s),
            LineOf(SetTag(0), u" 35.123"_s), LineOf(SetTag(2), u"  9.000"_s),
            EditedLine, // its total reads "123 SA ": after every right-aligned total
        });
        const std::vector<int> order = ListedEntries(entries, filter, sort);
        QCOMPARE(QList<int>(order.begin(), order.end()), listed);
    }

    // Every entry built by averages has all laps at 4.000, so each lap cell must read 4.000
    // whenever there is an average.
    void averages_data() {
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("misses");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<QStringList>("cells"); // total, level, lap 1, misses
        // A single run averages to itself.
        QTest::newRow("one run") << QStringList{u" 35.123"_s} << QStringList{u" 3"_s} << false
                                 << QStringList{u"35.123"_s, u"XX"_s, u"4.000"_s, u"3"_s};
        // 30.5005 rounds half away from zero; 3.5 misses to 4.
        QTest::newRow("halves round up")
            << QStringList{u" 30.000"_s, u" 31.001"_s} << QStringList{u" 3"_s, u" 4"_s} << false
            << QStringList{u"30.501"_s, u"ZI"_s, u"4.000"_s, u"4"_s};
        // (299.999 + 300.000) / 2 = 299.9995 rounds to 300.000, and misses (99 + 98) / 2 = 98.5
        // round to 99.
        QTest::newRow("slow runs") << QStringList{u"299.999"_s, u"300.000"_s} << QStringList{u"99"_s, u"98"_s}
                                   << false << QStringList{u"300.000"_s, u"-"_s, u"4.000"_s, u"99"_s};
        // Texts that are no numbers count as 0; spaces inside a number are skipped.
        QTest::newRow("garbled") << QStringList{u" 1 0.5x"_s, u"abc"_s} << QStringList{u"-"_s, u"1 1"_s}
                                 << false << QStringList{u"5.250"_s, u"ZS"_s, u"4.000"_s, u"6"_s};
        // With the aborted flag set, every cell is NoAverage even though an entry is listed.
        QTest::newRow("aborted-run file") << QStringList{u" 35.123"_s} << QStringList{QString()} << true
                                          << QStringList{NoAverage, NoAverage, NoAverage, NoAverage};
        // With nothing listed, every cell is NoAverage.
        QTest::newRow("empty list") << QStringList() << QStringList() << false
                                    << QStringList{NoAverage, NoAverage, NoAverage, NoAverage};
    }
    void averages() {
        QFETCH(QStringList, totals);
        QFETCH(QStringList, misses);
        QFETCH(bool, aborted);
        QFETCH(QStringList, cells);
        std::vector<HistoryEntry> entries;
        std::vector<int> listed;
        for (qsizetype i = 0; i < totals.size(); ++i) {
            HistoryEntry entry;
            entry.Total = totals[i];
            entry.Laps.fill(u" 4.000"_s);
            entry.Misses = misses[i];
            entries.push_back(entry);
            listed.push_back(int(i));
        }
        // An entry the list does not show counts for nothing.
        HistoryEntry hidden;
        hidden.Total = u" 10.000"_s;
        hidden.Misses = u"50"_s;
        // The hidden entry's index is never in listed; its total of 10.000 and 50 misses would
        // shift every row's averages if it were counted.
        entries.push_back(hidden);

        const HistoryAverages averages = AveragesOf(entries, listed, aborted);
        QCOMPARE((QStringList{averages.Total, averages.Level, averages.Laps[0], averages.Misses}), cells);
        // Each of the eight lap cells is checked, not just the first.
        for (const QString& lap : averages.Laps)
            QCOMPARE(lap, cells[2]);
    }

    void noAverageText() { QCOMPARE(NoAverage, u"   -  "_s); }

    // Leading and inner spaces are skipped, and reading stops at a letter, a second point or a
    // sign after digits. Only ASCII digits count, and text with no number gives 0. QCOMPARE on
    // doubles is fuzzy, so the last two rows pin the value only to about twelve significant
    // digits.
    void fieldValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("right-aligned") << u" 35.123"_s << 35.123;
        QTest::newRow("spaces inside") << u" 1 2.5"_s << 12.5;
        QTest::newRow("stops at a letter") << u"12a3"_s << 12.0;
        QTest::newRow("dash") << u"   -  "_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("sign") << u"-1.5"_s << -1.5;
        QTest::newRow("full-width digits") << u"３５"_s << 0.0;
        QTest::newRow("plus") << u"+7"_s << 7.0;
        QTest::newRow("second point") << u"1.2.3"_s << 1.2;
        QTest::newRow("sign inside") << u"1-2"_s << 1.0;
        QTest::newRow("seventeen digits") << u"12345678901234567"_s << 12345678901234567.0;
        QTest::newRow("many decimals") << u"0.1234567890123456789"_s << 0.123456789012345;
    }
    void fieldValue() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(HistoryFieldValue(text), value);
    }

    void files_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stem");
        // The item and stem keep the first six characters, then add Record or Escape and (Escape)
        // depending on whether the seventh character is e or E.
        QTest::newRow("finished") << u"121003t.txt"_s << false << u"121003Record"_s << u"121003"_s;
        QTest::newRow("aborted") << u"121003e.txt"_s << true << u"121003Escape"_s << u"121003(Escape)"_s;
        QTest::newRow("capital E") << u"121003E.TXT"_s << true << u"121003Escape"_s << u"121003(Escape)"_s;
        // A name shorter than six characters is kept whole.
        QTest::newRow("short name") << u"a.txt"_s << false << u"a.txtRecord"_s << u"a.txt"_s;
        // The seventh character of "notes.txt" is 't', so the file counts as finished and keeps
        // "notes.".
        QTest::newRow("other name") << u"notes.txt"_s << false << u"notes.Record"_s << u"notes."_s;
        // Only the seventh character tells.
        QTest::newRow("other name, e")
            << u"notes-e.txt"_s << true << u"notes-Escape"_s << u"notes-(Escape)"_s;
    }
    void files() {
        QFETCH(QString, name);
        QFETCH(bool, aborted);
        QFETCH(QString, item);
        QFETCH(QString, stem);
        QCOMPARE(IsAbortedRunFile(name), aborted);
        QCOMPARE(HistoryFileItem(name), item);
        QCOMPARE(HistoryFileStem(name), stem);
    }

    // Each caption is a fixed prefix, the file stem, the set part (全種目 for all sets, otherwise the
    // set's Name as in the word-set info) and the wording of the sort.
    void caption_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<HistoryFilter>("filter");
        QTest::addColumn<HistorySort>("sort");
        QTest::addColumn<QString>("caption");
        QTest::newRow("all, descending")
            << u"121003t.txt"_s << HistoryFilter::AllSets << HistorySort::TimeDescending
            << u"日別練習履歴 - 121003全種目時刻降順リスト"_s;
        QTest::newRow("set 0, ascending")
            << u"121003t.txt"_s << HistoryFilter::Set0 << HistorySort::TimeAscending
            << u"日別練習履歴 - 121003基本英単語1500時刻昇順リスト"_s;
        QTest::newRow("aborted, set 2, by total")
            << u"121003e.txt"_s << HistoryFilter::Set2 << HistorySort::Total
            << u"日別練習履歴 - 121003(Escape)拡張基本英単語G-Pタイム順リスト"_s;
        QTest::newRow("aborted, set 3")
            << u"121003E.txt"_s << HistoryFilter::Set3 << HistorySort::TimeAscending
            << u"日別練習履歴 - 121003(Escape)拡張基本英単語Q-Z時刻昇順リスト"_s;
        QTest::newRow("set 1") << u"121003t.txt"_s << HistoryFilter::Set1 << HistorySort::TimeDescending
                               << u"日別練習履歴 - 121003拡張基本英単語A-F時刻降順リスト"_s;
    }
    void caption() {
        QFETCH(QString, file);
        QFETCH(HistoryFilter, filter);
        QFETCH(HistorySort, sort);
        QFETCH(QString, caption);
        QCOMPARE(HistoryCaption(HistoryFileStem(file), filter, sort), caption);
    }

    void slotCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<HistorySort>("sort");
        QTest::addColumn<int>("stored");
        // Codes 0–2 map to the three sorts and back; any other stored code, such as a hand-edited
        // setting, falls back to TimeDescending and is stored again as 0.
        QTest::newRow("0") << 0 << HistorySort::TimeDescending << 0;
        QTest::newRow("1") << 1 << HistorySort::TimeAscending << 1;
        QTest::newRow("2") << 2 << HistorySort::Total << 2;
        QTest::newRow("hand-edited 7") << 7 << HistorySort::TimeDescending << 0;
        QTest::newRow("hand-edited -1") << -1 << HistorySort::TimeDescending << 0;
    }
    void slotCodes() {
        QFETCH(int, code);
        QFETCH(HistorySort, sort);
        QFETCH(int, stored);
        QCOMPARE(SortOfCode(code), sort);
        QCOMPARE(SortCode(sort), stored);
    }

    void filterCodes() {
        // FilterOfCode takes a stored code and the current set: code 0 means all sets and any
        // other code the current set's filter, so (5, 0) gives Set0; a current set above 3 gives
        // Set3 while no own list is in use.
        QCOMPARE(FilterOfCode(0, 2), HistoryFilter::AllSets);
        QCOMPARE(FilterOfCode(1, 2), HistoryFilter::Set2);
        QCOMPARE(FilterOfCode(5, 0), HistoryFilter::Set0);
        QCOMPARE(FilterOfCode(1, 9), HistoryFilter::Set3);
        QCOMPARE(FilterCode(HistoryFilter::AllSets), 0);
        QCOMPARE(FilterCode(HistoryFilter::Set3), 1);
    }

    // An own list in use: the current set is its filter, which lists its lines by its tag.
    void ownListFilter() {
        // Installs a global own list; UseOwnList({}, {}) at the end clears it so that later tests
        // see only the built-in sets.
        UseOwnList(OwnListInfo(u"exam"_s, 1, 0), {u"one"_s, u"two"_s});
        QCOMPARE(FilterOfCode(1, OwnListSet), HistoryFilter::OwnList);
        QCOMPARE(FilterCode(HistoryFilter::OwnList), 1);
        QString own = FinishedLine;
        // Replaces the tag text after its first character, keeping the leading space, so that only
        // the tag words of the second line change to the own list's tag.
        own.replace(SetTag(1).mid(1), SetTag(OwnListSet).mid(1));
        const std::vector<HistoryEntry> entries =
            CutHistoryFile(ToAnsi(FinishedLine + u"\r\n"_s + own + u"\r\n"_s));
        // The original set-1 line is index 0 and the own-list line index 1, and each filter lists
        // only its own line.
        QCOMPARE(ListedEntries(entries, HistoryFilter::OwnList, HistorySort::Total), std::vector<int>{1});
        QCOMPARE(ListedEntries(entries, HistoryFilter::Set1, HistorySort::Total), std::vector<int>{0});
        // The caption names the own list by the name passed to OwnListInfo.
        QVERIFY(HistoryCaption(u"121003"_s, HistoryFilter::OwnList, HistorySort::Total).contains(u"exam"_s));
        UseOwnList({}, {});
        QCOMPARE(FilterOfCode(1, OwnListSet), HistoryFilter::Set3);
    }

    void recordNumber() {
        // The label and the numbers are separated by a full-width space, and zero counts are shown
        // as they are.
        QCOMPARE(HistoryRecordNumber(3, 12), u"個別記録　Record No. 3 / 12"_s);
        QCOMPARE(HistoryRecordNumber(0, 0), u"個別記録　Record No. 0 / 0"_s);
    }

    // With no EW全履歴 folder, ListHistoryFiles creates it, creates an empty file named after the
    // given day as yymmdd followed by t.txt, and lists that file.
    void missingFolderIsCreated() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList names;
        QString error;
        QVERIFY(ListHistoryFiles(dir.path(), QDate(2012, 10, 3), &names, &error));
        QCOMPARE(names, QStringList{u"121003t.txt"_s});
        QVERIFY(QFileInfo(dir.filePath(u"EW全履歴/121003t.txt"_s)).isFile());
        QCOMPARE(QFileInfo(dir.filePath(u"EW全履歴/121003t.txt"_s)).size(), 0);
    }

    void filesNewestFirst() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder named like a history file is made so the listing has to skip it.
        QVERIFY(QDir(dir.path()).mkpath(u"EW全履歴/121001.txt"_s)); // a folder is no file
        const QByteArray line = ToAnsi(FinishedLine) + "\r\n";
        for (const char* name : {"121001t.txt", "121002e.txt", "121002t.txt", "121003t.txt", "readme.csv"})
            WriteBytes(dir.filePath(u"EW全履歴/"_s + QString::fromLatin1(name)), line);
        QStringList names;
        QString error;
        QVERIFY(ListHistoryFiles(dir.path(), QDate(2012, 10, 3), &names, &error));
        // Newest day first, and within one day the t file comes before the e file; the folder and
        // readme.csv are not listed.
        QCOMPARE(names,
                 (QStringList{u"121003t.txt"_s, u"121002t.txt"_s, u"121002e.txt"_s, u"121001t.txt"_s}));
        // Today's file was there: left as it was.
        QCOMPARE(ReadBytes(dir.filePath(u"EW全履歴/121003t.txt"_s)), line);
    }

    // A file where the folder should be: it can be neither made nor read.
    void unreadableFolderIsNamed() {
        // A plain file takes the folder's name, so the folder can be neither created nor read.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteBytes(dir.filePath(u"EW全履歴"_s), "not a folder");
        QStringList names{u"stale"_s};
        QString error;
        // On failure the names list is cleared, dropping its stale entry, and the error text names
        // the folder with native separators.
        QVERIFY(!ListHistoryFiles(dir.path(), QDate(2012, 10, 3), &names, &error));
        QVERIFY(names.isEmpty());
        QVERIFY2(error.contains(QDir::toNativeSeparators(dir.filePath(u"EW全履歴"_s))), qPrintable(error));
    }
};

PICORANT_TEST_APPLESS(tst_DailyHistoryView)
#include "tst_dailyhistoryview.moc"
