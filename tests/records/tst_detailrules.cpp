/*
 * Tests the rules that keep a run's key-by-key detail, where slot 0 holds the current run, slot 1
 * the best, slot 2 the best run without misses and slot 3 the best run with a few misses.
 * CopyBestDetail copies the current run into a target slot and UpdateBestDetails then decides
 * whether it also replaces slot 2 or 3, stamping the day into RankOrDay. UpdatePairTimes stores
 * two-letter pair times into a per-set binary file of fixed records. DetailText renders the whole
 * detail as CRLF text, and WriteDetailText and DeleteDetailText manage that text as Detail.txt.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "records/DetailRules.h"
#include "storage/RecordFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Floats = QList<float>;
using PairMap = QMap<QString, Floats>;

const QDate Today(2012, 9, 30); // day number 41182

// Sets Chars[0] and KeyTimes[0] as well as the totals, so a whole-record comparison notices when a
// copy leaves the per-key arrays behind.
RunDetail Detail(float total, qint32 misses, qint32 rankOrDay) {
    RunDetail detail;
    detail.Total = total;
    detail.Misses = misses;
    detail.RankOrDay = rankOrDay;
    detail.Chars[0] = u"x"_s;
    detail.KeyTimes[0] = total;
    return detail;
}

// The run's characters from position 0 and KeyTimes[i] = i + 1 ms.
RunDetail TypedText(const QString& text) {
    RunDetail run;
    // Every one of the 400 slots gets a distinct time, so a stored pair value tells which slot its
    // second letter sat in: the pair at slots 0 and 1 stores 2.
    for (int i = 0; i < 400; ++i)
        run.KeyTimes[i] = float(i + 1);
    for (int i = 0; i < text.size(); ++i)
        run.Chars[i] = text.mid(i, 1);
    return run;
}

} // namespace

class tst_DetailRules : public QObject {
    Q_OBJECT
private slots:
    // Slot 0 is the run being copied; copying into slot 1 keeps the target's old RankOrDay (7, not
    // the run's 4), while slots 2 and 3 take Today's day number.
    void copyBestDetail_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<qint32>("rankOrDay");
        QTest::newRow("best keeps its rank") << 1 << 7;
        QTest::newRow("no miss gets the day") << 2 << 41182;
        QTest::newRow("few misses gets the day") << 3 << 41182;
    }

    void copyBestDetail() {
        QFETCH(int, target);
        RunDetails details;
        details[0] = Detail(30.5f, 2, 4);
        details[target] = Detail(31.0f, 0, 7);
        CopyBestDetail(details, target, Today);
        // Apart from RankOrDay, the target must equal the source run after the copy.
        RunDetail expected = details[0];
        QTEST(details[target].RankOrDay, "rankOrDay");
        expected.RankOrDay = details[target].RankOrDay;
        QCOMPARE(details[target], expected);
    }

    // Slot 2 only takes runs without misses and slot 3 only runs with some misses but fewer than
    // 5; a Total of 0 counts as an empty record, and only a strictly lower time wins, so a tie
    // keeps the old record.
    void updateBestDetails_data() {
        QTest::addColumn<qint32>("misses");
        QTest::addColumn<float>("time");
        QTest::addColumn<float>("record2");
        QTest::addColumn<float>("record3");
        QTest::addColumn<bool>("replaces2");
        QTest::addColumn<bool>("replaces3");

        QTest::newRow("no miss, empty record") << 0 << 30.0f << 0.0f << 0.0f << true << false;
        QTest::newRow("no miss, equal time") << 0 << 30.0f << 30.0f << 0.0f << false << false;
        QTest::newRow("no miss, 0.001 faster") << 0 << 29.999f << 30.0f << 0.0f << true << false;
        QTest::newRow("no miss, slower") << 0 << 30.5f << 30.0f << 0.0f << false << false;
        QTest::newRow("4 misses, faster") << 4 << 30.0f << 40.0f << 31.0f << false << true;
        QTest::newRow("1 miss, equal time") << 1 << 30.0f << 0.0f << 30.0f << false << false;
        QTest::newRow("5 misses") << 5 << 30.0f << 0.0f << 0.0f << false << false;
    }

    void updateBestDetails() {
        QFETCH(qint32, misses);
        QFETCH(float, time);
        QFETCH(float, record2);
        QFETCH(float, record3);
        QFETCH(bool, replaces2);
        QFETCH(bool, replaces3);

        RunDetails details;
        details[0] = Detail(time, misses, 100);
        details[2] = Detail(record2, 0, 41000);
        details[3] = Detail(record3, 2, 41000);
        const RunDetails before = details;
        UpdateBestDetails(details, Today);
        QCOMPARE(details[2].Total, replaces2 ? time : record2);
        QCOMPARE(details[3].Total, replaces3 ? time : record3);
        QCOMPARE(details[2].RankOrDay, replaces2 ? 41182 : 41000);
        QCOMPARE(details[3].RankOrDay, replaces3 ? 41182 : 41000);
        // Slot 1 is not touched by UpdateBestDetails.
        QCOMPARE(details[1], before[1]);
    }

    // A 2-miss run copied into slot 1 as the new best still replaces only slot 3 (33.0 becomes
    // 29.0); slot 2 keeps its 30.0 no-miss record even though the run is faster.
    void newBestWithTwoMisses() {
        RunDetails details;
        details[0] = Detail(29.0f, 2, 0);
        details[1] = Detail(30.0f, 0, 0);
        details[2] = Detail(30.0f, 0, 41000);
        details[3] = Detail(33.0f, 3, 41000);
        const RunDetails before = details;
        CopyBestDetail(details, 1, Today);
        UpdateBestDetails(details, Today);
        QCOMPARE(details[1].Total, 29.0f);
        QCOMPARE(details[1].Misses, 2);
        QCOMPARE(details[2], before[2]);
        QCOMPARE(details[3].Total, 29.0f);
    }

    // Set 1 writes BptnA-F.log. In "ab_ab" the two "ab" pairs end at slots 1 and 4, so they store
    // KeyTimes[1] and KeyTimes[4]; the pairs touching the underscore store nothing.
    void pairTimesFixture() {
        QTemporaryDir dir;
        RunDetail run = TypedText(u"ab_ab"_s);
        run.KeyTimes[1] = 111;
        run.KeyTimes[4] = 444;
        QString error;
        QVERIFY2(UpdatePairTimes(dir.path(), 1, run, &error), qPrintable(error));

        // Record 26 * 1 + 2 = 28 at byte 2240: 444.0, 111.0, then zeros; nothing else.
        QByteArray expected(56240, '\0');
        expected.replace(2240, 8, QByteArray::fromHex("0000de430000de42"));
        QCOMPARE(ReadBytes(dir.filePath(u"BptnA-F.log"_s)), expected);
    }

    void pairTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<PairMap>("samples");
        // Sample lists are newest first: the second "ab" (ending at slot 4, time 5) comes before
        // the first (time 2).
        QTest::newRow("separator") << u"ab_ab"_s << PairMap{{u"ab"_s, {5, 2}}};
        // Pairs with a capital letter are skipped, so "Un" and "St" are absent, while "te" gets 12
        // and 5 from its two places.
        QTest::newRow("capital and joined words")
            << u"United_States"_s
            << PairMap{{u"ni"_s, {3}},  {u"it"_s, {4}},  {u"te"_s, {12, 5}}, {u"ed"_s, {6}},
                       {u"ta"_s, {10}}, {u"at"_s, {11}}, {u"es"_s, {13}}};
        // Pairs touching the apostrophe, hyphen, full stop or underscore are skipped, leaving
        // "it", "ma", "ai", "il" and "mr".
        QTest::newRow("apostrophe, hyphen, full stop")
            << u"it's_e-mail_mr.x"_s
            << PairMap{{u"it"_s, {2}}, {u"ma"_s, {9}}, {u"ai"_s, {10}}, {u"il"_s, {11}}, {u"mr"_s, {14}}};
    }

    void pairTimes() {
        QFETCH(QString, text);
        QFETCH(PairMap, samples);
        QTemporaryDir dir;
        QString error;
        QVERIFY2(UpdatePairTimes(dir.path(), 0, TypedText(text), &error), qPrintable(error));

        // Set 0 writes Bptn1500.log. It is read as PairRecords records of PairSamples floats each,
        // and AtEnd then shows the file holds nothing more.
        RecordReader reader(ReadBytes(dir.filePath(u"Bptn1500.log"_s)));
        for (int record = 0; record < PairRecords; ++record) {
            Floats stored;
            for (int i = 0; i < PairSamples; ++i)
                stored << reader.Single();
            Floats wanted(PairSamples, 0);
            for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
                // PairRecord maps a pair's two letters to its record index. The expected samples
                // fill the front of that record and the rest stays 0.
                if (PairRecord(it.key().left(1), it.key().mid(1)) == record)
                    std::copy(it->begin(), it->end(), wanted.begin());
            }
            QVERIFY2(stored == wanted, qPrintable(u"record %1"_s.arg(record)));
        }
        QVERIFY(reader.AtEnd());
    }

    // Record 28 starts at byte 2240, so records are 80 bytes apart. The fixture fills it with 20
    // floats and adds bytes after the record area to check they survive.
    void fullPairRecordDropsItsOldest() {
        QTemporaryDir dir;
        // Record 28 ("ab") holds 1.0 ... 20.0, newest first; 8 bytes of an older content follow.
        QByteArray bytes(56240, '\0');
        for (int i = 0; i < 20; ++i) {
            const float value = float(i + 1);
            bytes.replace(2240 + 4 * i, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
        }
        bytes += "trailing";
        QFile file(dir.filePath(u"Bptn1500.log"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        // The new time 99 goes to the front, the 19 newer samples move back 4 bytes, the oldest
        // 20.0 falls off, and the file keeps its length and its tail.
        RunDetail run = TypedText(u"ab"_s);
        run.KeyTimes[1] = 99;
        QString error;
        QVERIFY2(UpdatePairTimes(dir.path(), 0, run, &error), qPrintable(error));

        const QByteArray after = ReadBytes(file.fileName());
        QCOMPARE(after.size(), bytes.size());
        QCOMPARE(after.mid(2240, 4), QByteArray::fromHex("0000c642")); // 99.0
        QCOMPARE(after.mid(2244, 76), bytes.mid(2240, 76));            // 1.0 ... 19.0; 20.0 is gone
        QVERIFY(after.endsWith("trailing"));
    }

    // Slot 1's loss of 30 shows in the Loss column and slot 3's negative offset shows as 0. A word
    // appears only on the line where its WordSlots value first appears, so "cd" sits on slot 3,
    // slot value 400 shows no word, and Words[2] is never printed.
    void detailText() {
        RunDetail run;
        const QString chars = u"ab_cd"_s;
        const qint32 wordSlots[] = {0, 0, 400, 1, 1};
        const float times[] = {250, 120.5f, 100, 1234567, 90};
        for (int i = 0; i < 5; ++i) {
            run.Chars[i] = chars.mid(i, 1);
            run.WordSlots[i] = wordSlots[i];
            run.KeyTimes[i] = times[i];
        }
        run.MissOffsets[1] = 30; // missed
        run.MissOffsets[3] = -5; // an earlier run's miss: no loss
        run.Words[0] = u"ab"_s;
        run.Words[1] = u"cd"_s;
        run.Words[2] = u"never shown"_s;
        run.Laps = {5, 5.25f, 5.5f, 5.0005f, 5, 5, 5, 12.3456f};
        run.Total = 48.0961f;
        run.Misses = 2;

        // The underscore prints as a blank character column and times print without trailing
        // zeros. The total line sums all 400 times (1235127.5) and the non-negative losses (30).
        // Laps and Total print with three decimals, so 5.0005 prints as 5.001.
        QStringList lines{u"拡張基本英単語G-P"_s, u"    Time  Loss Word"_s, u"a    250     0 ab"_s,
                          u"b  120.5    30 "_s,   u"     100     0 "_s,     u"c1234567     0 cd"_s,
                          u"d     90     0 "_s};
        // Slots 5 to 399 have no character and print a zero time and loss.
        for (int i = 5; i < 400; ++i)
            lines << u"      0     0 "_s;
        lines << u" 1235127.5    30"_s << QString();
        lines << u"Lap 1    5.000"_s << u"Lap 2    5.250"_s << u"Lap 3    5.500"_s << u"Lap 4    5.001"_s
              << u"Lap 5    5.000"_s << u"Lap 6    5.000"_s << u"Lap 7    5.000"_s << u"Lap 8   12.346"_s;
        lines << u"Total   48.096"_s << u"MsNo.        2"_s << QString();
        QCOMPARE(DetailText(2, run), lines.join(u"\r\n"_s) + u"\r\n"_s);
    }

    // The losses add up as a whole number, the nearest one, halves to the even neighbour.
    void detailTextLossTotal_data() {
        QTest::addColumn<Floats>("losses");
        QTest::addColumn<QString>("total");
        QTest::newRow("30.7 rounds up") << Floats{10.5f, 20.2f} << u"    31"_s;
        QTest::newRow("30.5 rounds down to even") << Floats{10.25f, 20.25f} << u"    30"_s;
        QTest::newRow("31.5 rounds up to even") << Floats{10.75f, 20.75f} << u"    32"_s;
        QTest::newRow("30.4 rounds down") << Floats{10.2f, -3, 20.2f} << u"    30"_s;
        // Sums too large for qint32, finite or not, print as 2147483647.
        QTest::newRow("damaged offsets stop at the limit") << Floats{3e38f, 3e38f} << u"2147483647"_s;
        QTest::newRow("an infinite offset too")
            << Floats{10.5f, std::numeric_limits<float>::infinity()} << u"2147483647"_s;
    }
    void detailTextLossTotal() {
        QFETCH(Floats, losses);
        RunDetail run;
        for (int i = 0; i < losses.size(); ++i)
            run.MissOffsets[10 * i] = losses[i];
        const QStringList lines = DetailText(0, run).split(u"\r\n"_s);
        QFETCH(QString, total);
        QCOMPARE(lines[402], u"       0"_s + total);
    }

    // Detail.txt holds the detail text as encoded bytes. The 8-digit miss count fills its column
    // after a single space, and DeleteDetailText still reports success once the file is already
    // gone.
    void detailTextFile() {
        QTemporaryDir dir;
        RunDetail run;
        run.Misses = 12345678;
        QString error;
        QVERIFY2(WriteDetailText(dir.path(), 0, run, &error), qPrintable(error));
        const QByteArray bytes = ReadBytes(dir.filePath(u"Detail.txt"_s));
        QVERIFY(bytes.startsWith(
            QByteArray(QByteArray::fromHex("8aee967b897092508cea") + "1500\r\n    Time  Loss Word\r\n")));
        QVERIFY(bytes.endsWith("\r\nMsNo. 12345678\r\n\r\n"));

        QVERIFY(DeleteDetailText(dir.path()));
        QVERIFY(!QFile::exists(dir.filePath(u"Detail.txt"_s)));
        QVERIFY(DeleteDetailText(dir.path()));
    }
};

PICORANT_TEST_APPLESS(tst_DetailRules)
#include "tst_detailrules.moc"
