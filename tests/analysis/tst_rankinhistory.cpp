/*
 * Tests how a shown run time is ranked against the finished-run lines logged for one set in a
 * folder of day files, and the line reader underneath it. Each rank row writes its lines through
 * WriteHistory into a fresh temporary directory, calls RankInHistory with a set index and a time,
 * and compares the place text and the tooltip count. The rows cover ties, times to the
 * millisecond, other sets' tags, character positions after double-byte text, cut lines and an
 * empty history. entryLimit finds where counting gives way to overflow. linesAcrossPieces reads
 * one file through a HistoryFolder with a forced piece size, then ranks from that same folder.
 */
#include "TestMain.h"
#include "analysis/RankInHistory.h"

#include "TestFiles.h"
#include "records/HistoryReader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The set tags in code page 932: 基本単語 and 拡張ＡＦ.
const QByteArray Basic = QByteArray::fromHex("8aee967b92508cea");
const QByteArray ExtendedAF = QByteArray::fromHex("8a6792a382608265");

// A finished-run line: the tag at characters 22-25, the total right-aligned at 27-34.
QByteArray Line(const QByteArray& tag, const char* total, const QByteArray& date = "Sep.30.12") {
    // With the default nine-character date the prefix is 9 + 2 + 8 + 2 = 21 characters, which puts
    // the tag at 22; the ',' after the four-character tag is 26 and the eight-character total
    // fills 27-34.
    return date + ", 21:05:33, " + tag + ',' + total +
           ", SS,  7.500,  7.500,  7.500,  7.500,  7.500,  7.500,  7.500,  7.500,  0,  1,  100.000%";
}

// The lines go half to one day's file and half to another's; the decoys must not count.
void WriteHistory(const QString& dataDir, const QByteArrayList& lines) {
    const QDir folder(dataDir + u"/EW全履歴"_s);
    QVERIFY(QDir().mkpath(folder.path()));
    // Integer halving gives the first file the smaller share: with three lines it gets one and the
    // second file gets two; with none both files are empty.
    const QByteArrayList first = lines.mid(0, lines.size() / 2);
    const QByteArrayList second = lines.mid(lines.size() / 2);
    // The first file ends every line with CR LF, while the second is joined without a final line
    // end, so each history also ends on an unterminated line.
    WriteBytes(folder.filePath(u"121003t.txt"_s),
               first.isEmpty() ? QByteArray() : first.join("\r\n") + "\r\n");
    WriteBytes(folder.filePath(u"121004t.txt"_s), second.join("\r\n"));
    // This file differs from the day files only in the letter before the extension; its Basic line
    // would add one to the counts the set-0 rows expect, which equal the Basic lines passed in.
    WriteBytes(folder.filePath(u"121004e.txt"_s), Line(Basic, "  10.000") + "\r\n");
    // A further set-1 line in another day file: when the row ranks set 1 it is counted, giving
    // three entries, and its 10.000 is one of the two ahead of 20.5.
    WriteBytes(folder.filePath(u"121005t.txt"_s), Line(ExtendedAF, "  10.000") + "\r\n");
}

} // namespace

class tst_RankInHistory : public QObject {
    Q_OBJECT
private slots:
    void rank_data() {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<int>("set");
        QTest::addColumn<float>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        const QByteArrayList three{Line(Basic, "  35.123"), Line(Basic, "  40.000"), Line(Basic, "  38.000")};
        // The place counts the entries strictly faster than the shown time, plus one when an entry
        // equals it: 35.123 against 35.123, 40.000 and 38.000 gives 0 + 1 = 1, 45.0 gives 3, 30.0
        // gives 0 and 39.0 gives 2.
        QTest::newRow("own run is the fastest") << three << 0 << 35.123f << u"1 位"_s << u"打切り 3 回"_s;
        QTest::newRow("slower than every entry") << three << 0 << 45.0f << u"3 位"_s << u"打切り 3 回"_s;
        QTest::newRow("faster than every entry") << three << 0 << 30.0f << u"0 位"_s << u"打切り 3 回"_s;
        QTest::newRow("between entries") << three << 0 << 39.0f << u"2 位"_s << u"打切り 3 回"_s;
        QTest::newRow("equal entries: the first of them")
            << QByteArrayList{Line(Basic, "  35.123"), Line(Basic, "  30.000"), Line(Basic, "  35.123")} << 0
            << 35.123f << u"2 位"_s << u"打切り 3 回"_s;
        // The float just below 35.123 still shows as 35.123, so it ties the entry and places 1st
        // rather than 0th.
        QTest::newRow("compared as shown, to the millisecond")
            << three << 0 << std::nextafter(35.123f, 0.0f) << u"1 位"_s << u"打切り 3 回"_s;
        // 99.999 is faster and 100.000 ties, so the place is 1 + 1 = 2.
        QTest::newRow("99.999 before 100.000")
            << QByteArrayList{Line(Basic, " 100.000"), Line(Basic, "  99.999")} << 0 << 100.0f << u"2 位"_s
            << u"打切り 2 回"_s;
        // Ranking set 1 skips the set-0 line; 20.000 and the other day file's 10.000 are faster
        // than 20.5.
        QTest::newRow("another set's tag")
            << QByteArrayList{Line(ExtendedAF, "  20.000"), Line(Basic, "  40.000"),
                              Line(ExtendedAF, "  21.000")}
            << 1 << 20.5f << u"2 位"_s << u"打切り 3 回"_s;
        // With no entry for the set there is neither a place nor a count, and the overflow text
        // takes their place.
        QTest::newRow("nothing logged")
            << QByteArrayList{} << 0 << 35.0f << u"OverFlow"_s << u"順位取得不可"_s;
        QTest::newRow("only other sets") << QByteArrayList{Line(ExtendedAF, "  20.000")} << 0 << 35.0f
                                         << u"OverFlow"_s << u"順位取得不可"_s;
        // A full-width digit in the date shifts the bytes but not the characters.
        QTest::newRow("double-byte character before the tag") << QByteArrayList{Line(Basic, "  35.123",
                                                                                     "Sep.\x82\x52"
                                                                                     "0.12"),
                                                                                Line(Basic, "  40.000")}
                                                              << 0 << 36.0f << u"1 位"_s << u"打切り 2 回"_s;
        // Hand-edited fields sort as texts: "  9.000" before " 05.000".
        QTest::newRow("leading zero sorts as text")
            << QByteArrayList{Line(Basic, "   9.000"), Line(Basic, "  05.000")} << 0 << 7.0f << u"0 位"_s
            << u"打切り 2 回"_s;
        // The line cut right after the tag still counts as an entry and ranks ahead of 35.123,
        // while the empty line and "abc" are not counted: 2nd of 2.
        QTest::newRow("line cut after the tag")
            << QByteArrayList{"Sep.30.12, 21:05:33, " + Basic, Line(Basic, "  35.123"), "", "abc"} << 0
            << 35.123f << u"2 位"_s << u"打切り 2 回"_s;
    }
    // Each row runs in its own temporary directory, so no history carries over from one row to the
    // next.
    void rank() {
        QFETCH(QByteArrayList, lines);
        QFETCH(int, set);
        QFETCH(float, shown);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path(), lines);
        const HistoryRank rank = RankInHistory(dir.path(), set, shown);
        QCOMPARE(rank.Text, text);
        QCOMPARE(rank.ToolTip, tip);
    }

    // Without the history folder the result is flagged as overflow and shows the same text as an
    // empty history.
    void noHistoryFolder() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const HistoryRank rank = RankInHistory(dir.path(), 0, 35.0f);
        QVERIFY(rank.Overflow);
        QCOMPARE(rank.Text, u"OverFlow"_s);
    }

    void entryLimit_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        // 32767 equal entries, all faster than 99.0, give the 32767th place of 32767; this is the
        // largest signed 16-bit value.
        QTest::newRow("16-bit count") << 32767 << u"32767 位"_s << u"打切り 32767 回"_s;
        // One entry more gives the overflow text instead of a place and a count.
        QTest::newRow("one more") << 32768 << u"OverFlow"_s << u"順位取得不可"_s;
    }
    void entryLimit() {
        QFETCH(int, entries);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path(), QByteArrayList(entries, Line(Basic, "  35.123")));
        const HistoryRank rank = RankInHistory(dir.path(), 0, 99.0f);
        QCOMPARE(rank.Text, text);
        QCOMPARE(rank.ToolTip, tip);
    }

    // Files are read in pieces: a line cut between two of them reads as if whole.
    void linesAcrossPieces_data() {
        QTest::addColumn<int>("pieceBytes");
        // Byte length of the first line, used to place piece boundaries around its CR LF.
        const int first = int(Line(Basic, "  35.123").size());
        QTest::newRow("one byte") << 1;
        // Bytes 21-28 hold the eight-byte tag, so a 25-byte piece ends inside it.
        QTest::newRow("inside the tag") << 25;
        // The first piece ends on the CR and the next one starts with the LF.
        QTest::newRow("CR and LF apart") << first + 1;
        QTest::newRow("just after a line end") << first + 2;
        QTest::newRow("whole file") << (1 << 20);
    }
    void linesAcrossPieces() {
        QFETCH(int, pieceBytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A line longer than HistoryFolder::MaxLineBytes is handed on cut to its first
        // MaxLineBytes bytes, and it still counts as a Basic entry of 33.000 in the rank below.
        const QByteArray longLine = Line(Basic, "  33.000") + QByteArray(5000, 'x');
        const QByteArrayList lines{Line(Basic, "  35.123"), Line(ExtendedAF, "  20.000"), longLine, "",
                                   Line(Basic, "  38.000"), Line(Basic, "  40.000")};
        QVERIFY(QDir().mkpath(dir.filePath(u"EW全履歴"_s)));
        // CR LF, a lone LF, and a last line without a line end.
        WriteBytes(dir.filePath(u"EW全履歴/121003t.txt"_s), lines[0] + "\r\n" + lines[1] + "\n" + lines[2] +
                                                                "\r\n" + lines[3] + "\r\n" + lines[4] +
                                                                "\r\n" + lines[5]);
        HistoryFolder folder(dir.path());
        folder.SetPieceBytes(pieceBytes);

        QByteArrayList read;
        // The callback gets each line without its line end, the empty line included, and returns
        // true for every line.
        QVERIFY(folder.ReadLines(u"121003t.txt"_s, [&read](QByteArrayView line) {
            read << line.toByteArray();
            return true;
        }));
        QByteArrayList wanted = lines;
        wanted[2] = longLine.first(HistoryFolder::MaxLineBytes);
        QCOMPARE(read, wanted);

        // Ranking 38.0 in set 0 from the same folder: 35.123 and 33.000 are faster and 38.000
        // ties, so the place is 2 + 1 = 3rd of the four Basic lines; the set-1 line and the empty
        // line are not counted.
        const HistoryRank rank = RankInHistory(folder, 0, 38.0f);
        QCOMPARE(rank.Text, u"3 位"_s);
        QCOMPARE(rank.ToolTip, u"打切り 4 回"_s);
    }
};

PICORANT_TEST_GUILESS(tst_RankInHistory)
#include "tst_rankinhistory.moc"
