/*
 * Exercises the weak-word store, whose set files hold 1500 records of 80 bytes: float times
 * followed by float losses, newest sample first. ParseWeakWords and SerializeWeakWords convert
 * such a file to and from a WeakWordTable. RunOfWords builds a 400-position run of equal words
 * split by separator slots, which drives LastCompleteWord, WordPaces and UpdateWeakWords. An index
 * array maps each word slot of the run to a word of the set. Further cases cover file names,
 * per-word statistics, ranking against a target pace, and ClearWord, whose failed reads or saves
 * must leave the file as it was.
 */
#include "TestMain.h"
#include "analysis/WeakWords.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype RecordBytes = 80;
// Separator positions are told apart by this slot value, not by the "_" character, as
// joinInsideAnEntryIsNoSeparator shows.
constexpr qint32 Separator = 400;

constexpr qsizetype WeakWordFileBytes() {
    return 1500 * RecordBytes;
}

// fromHex skips the spaces, so each group of eight hex digits is one little-endian float.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A run of words of `letters` letters each, separated by "_", cut at 400 characters; every key
// of word slot n takes 100 + n ms.
RunDetail RunOfWords(int letters) {
    RunDetail run;
    int slot = 0;
    int inWord = 0;
    for (int p = 0; p < 400; ++p) {
        // With 5 letters, word n fills 6n to 6n + 4 and its separator is 6n + 5, so the last
        // separator is 395 and word 66 gets only 396 to 399.
        if (inWord == letters) {
            run.Chars[p] = u"_"_s;
            run.WordSlots[p] = Separator;
            // The 999 ms on separators never enters a word's pace: word 0 in wordPaces still
            // averages 100 ms.
            run.KeyTimes[p] = 999;
            ++slot;
            inWord = 0;
            continue;
        }
        run.Chars[p] = u"a"_s;
        run.WordSlots[p] = slot;
        run.KeyTimes[p] = float(100 + slot);
        ++inWord;
    }
    return run;
}

// Every slot maps to its own word 1000 + slot, so a test overrides only the slots it wants to
// repeat or aim.
std::array<qint32, 201> DistinctIndexes() {
    std::array<qint32, 201> index{};
    for (int slot = 0; slot < 201; ++slot)
        index[slot] = 1000 + slot;
    return index;
}

// On a failed read the error is only logged and an empty table is returned, which then fails the
// comparison.
WeakWordTable ReadTable(const QString& dir) {
    WeakWordTable table;
    QString error;
    if (!ReadWeakWordFile(dir, 0, &table, &error))
        qWarning("%s", qPrintable(error));
    return table;
}

} // namespace

class tst_WeakWords : public QObject {
    Q_OBJECT
private slots:
    void recordBytes() {
        // Word 0: times 0.25 and 0.5, loss 0.125 on the newest; word 1499: time sample 9 is 1.0.
        const QByteArray first =
            Hex("0000803e 0000003f") + QByteArray(8 * 4, '\0') + Hex("0000003e") + QByteArray(9 * 4, '\0');
        const QByteArray last = QByteArray(9 * 4, '\0') + Hex("0000803f") + QByteArray(10 * 4, '\0');
        // Both hand-built records must be exactly one record long, or every later offset in the
        // file shifts.
        QCOMPARE(first.size(), RecordBytes);
        QCOMPARE(last.size(), RecordBytes);
        const QByteArray file = first + QByteArray(1498 * RecordBytes, '\0') + last;

        WeakWordTable table;
        table[0].Times[0] = 0.25f;
        table[0].Times[1] = 0.5f;
        table[0].Losses[0] = 0.125f;
        table[1499].Times[9] = 1.0f;
        // Checking both directions shows parsing and serializing agree byte for byte on the same
        // file.
        QCOMPARE(ParseWeakWords(file), table);
        QCOMPARE(SerializeWeakWords(table), file);
    }

    void fileNames_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("name");
        QTest::newRow("1500") << 0 << u"Poor1500.log"_s;
        QTest::newRow("Q-Z") << 3 << u"PoorQ-Z.log"_s;
    }
    void fileNames() {
        QFETCH(int, set);
        QFETCH(QString, name);
        QCOMPARE(WeakWordFileName(set), name);
    }

    void lastCompleteWord_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<QList<int>>("joined"); // separators turned into letters of the word before
        QTest::addColumn<int>("expected");
        // 5 letters and a separator: separator at 395, word 66 cut after 4 letters.
        QTest::newRow("last word cut") << 5 << QList<int>{} << 65;
        // 4 letters and a separator fill 400 exactly: the last position is a separator.
        QTest::newRow("separator at 399") << 4 << QList<int>{} << 79;
        // 99 letters: separators at 99, 199, 299 and 399.
        QTest::newRow("last separator at 199") << 99 << QList<int>{299, 399} << 1;
        QTest::newRow("last separator at 99") << 99 << QList<int>{199, 299, 399} << 0;
        // Without any separator LastCompleteWord still returns 0.
        QTest::newRow("no separator") << 400 << QList<int>{} << 0;
    }
    void lastCompleteWord() {
        QFETCH(int, letters);
        QFETCH(QList<int>, joined);
        QFETCH(int, expected);
        RunDetail run = RunOfWords(letters);
        // Each joined position takes the slot of the position before it, so that word runs on
        // through it and the last real separator moves earlier.
        for (const int p : joined) {
            run.Chars[p] = u"a"_s;
            run.WordSlots[p] = run.WordSlots[p - 1];
        }
        QCOMPARE(LastCompleteWord(run), expected);
    }

    void joinInsideAnEntryIsNoSeparator() {
        // Word 79 is "aaa_" with its own slot on the "_" at 399: only 394 separates words.
        RunDetail run = RunOfWords(4);
        // Position 399 keeps its "_" but carries word 79's slot instead of Separator, so the last
        // separator is 394, after word 78.
        run.Chars[399] = u"_"_s;
        run.WordSlots[399] = 79;
        QCOMPARE(LastCompleteWord(run), 78);
    }

    void wordPaces() {
        RunDetail run = RunOfWords(5);
        // Only positive offsets count as misses: word 1 loses 150 + 50 = 200 ms spread over its
        // six keys.
        run.MissOffsets[6] = 150; // word 1, letter 1
        run.MissOffsets[7] = -20; // no miss
        run.MissOffsets[8] = 50;  // word 1, letter 3
        run.Chars[11] = u"_"_s;   // a join inside word 1 counts as one of its letters
        run.WordSlots[11] = 1;
        run.KeyTimes[11] = 51;
        // The second argument is the last word included, so 2 yields words 0, 1 and 2; word 0
        // averages five 100 ms keys to 0.1 s.
        const std::vector<WordPace> paces = WordPaces(run, 2);
        QCOMPARE(paces.size(), std::size_t(3));
        QCOMPARE(paces[0].TimePerKey, 0.1f);
        QCOMPARE(paces[0].LossPerKey, 0.0f);
        QCOMPARE(paces[1].TimePerKey, (5 * 101 + 51.0f) / 6 / 1000);
        QCOMPARE(paces[1].LossPerKey, 200 / 6.0f / 1000);
        // Word 2 still starts at 12 after position 11 joined word 1, so its keys take 102 ms.
        QCOMPARE(paces[2].TimePerKey, 0.102f);
    }

    void updateShiftsAllBeforeStoring() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Word 7 has a history of two; it is typed in slots 0 and 2.
        const QByteArray old = QByteArray(7 * RecordBytes, '\0') + Hex("6666663f cdcc4c3f") +
                               QByteArray(8 * 4, '\0') + Hex("0000003e") + QByteArray(9 * 4, '\0');
        // The old record gives word 7 two time samples and one loss, stored at record 7 of set 0's
        // file.
        QFile file(dir.filePath(u"Poor1500.log"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();

        // With 6 letters word n fills 7n to 7n + 5, so slot 2 is 14 to 19 and word 57 starts at
        // 399.
        RunDetail run = RunOfWords(6); // 57 whole words; word 57 is cut at position 399
        for (int p = 14; p < 20; ++p)  // slot 2
            run.KeyTimes[p] = 300;
        // A 120 ms miss over slot 2's six keys gives a loss of 0.02.
        run.MissOffsets[15] = 120;
        std::array<qint32, 201> index = DistinctIndexes();
        index[0] = 7;
        index[2] = 7;
        // Slot 57 is the cut word, so word 9 must stay untouched.
        index[57] = 9;
        QString error;
        QVERIFY2(UpdateWeakWords(dir.path(), 0, run, index, &error), qPrintable(error));

        const WeakWordTable table = ReadTable(dir.path());
        WeakWordRecord word7;
        // Both occurrences of word 7 shift its history before either stores a sample: the old
        // newest time shows twice, the oldest moves to sample 3, and slot 2's 0.3 and 0.02 end in
        // sample 0 over slot 0's values.
        word7.Times = {0.3f, 0.9f, 0.9f, 0.8f};
        word7.Losses = {0.02f, 0.125f, 0.125f};
        QCOMPARE(table[7], word7);
        QCOMPARE(table[9], WeakWordRecord{});
        // Slots 1 and 56 reach words 1001 and 1056 at 101 and 156 ms per key.
        QCOMPARE(table[1001].Times[0], 0.101f);
        QCOMPARE(table[1056].Times[0], 0.156f);
        // The update rewrites the file at its full 1500 records.
        QCOMPARE(QFileInfo(file).size(), 1500 * RecordBytes);
    }

    void elevenRunsKeepTen() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::array<qint32, 201> index = DistinctIndexes();
        index[0] = 0;
        // The directory starts empty, so the first update must also create the file.
        for (int r = 1; r <= 11; ++r) {
            RunDetail run = RunOfWords(4);
            for (int p = 0; p < 4; ++p)
                run.KeyTimes[p] = float(10 * r);
            QString error;
            QVERIFY2(UpdateWeakWords(dir.path(), 0, run, index, &error), qPrintable(error));
        }
        WeakWordRecord expected;
        // After eleven runs word 0 holds runs 11 down to 2, newest first; run 1's 10 ms has fallen
        // off.
        for (int s = 0; s < WeakWordSamples; ++s)
            expected.Times[s] = float(10 * (11 - s)) / 1000;
        QCOMPARE(ReadTable(dir.path())[0], expected);
    }

    void wordStats_data() {
        QTest::addColumn<QList<float>>("times");
        QTest::addColumn<QList<float>>("losses");
        QTest::addColumn<int>("samples");
        QTest::addColumn<float>("meanTime");
        QTest::addColumn<float>("meanLoss");
        // Samples counts the times from sample 0 up to the first zero, and both means divide by
        // that count: a loss of 0.02 alone over two samples gives 0.01.
        QTest::newRow("two then empty")
            << QList<float>{0.40f, 0.38f} << QList<float>{0.02f} << 2 << (0.40f + 0.38f) / 2 << 0.01f;
        // The loss of 0.3 after the gap is dropped along with its time.
        QTest::newRow("a gap ends the history")
            << QList<float>{0.5f, 0, 0.9f} << QList<float>{0, 0, 0.3f} << 1 << 0.5f << 0.0f;
        // The negative loss counts as zero: (0 + 0.2) / 2 = 0.1.
        QTest::newRow("negative losses are no loss")
            << QList<float>{0.2f, 0.4f} << QList<float>{-0.1f, 0.2f} << 2 << 0.3f << 0.1f;
        QTest::newRow("never typed") << QList<float>{} << QList<float>{} << 0 << 0.0f << 0.0f;
        QTest::newRow("ten") << QList<float>(10, 0.25f) << QList<float>(10, 0.05f) << 10 << 0.25f << 0.05f;
    }
    void wordStats() {
        QFETCH(QList<float>, times);
        QFETCH(QList<float>, losses);
        QFETCH(int, samples);
        QFETCH(float, meanTime);
        QFETCH(float, meanLoss);
        WeakWordRecord record;
        for (int s = 0; s < times.size(); ++s)
            record.Times[s] = times[s];
        for (int s = 0; s < losses.size(); ++s)
            record.Losses[s] = losses[s];
        const WeakWordStat stat = WeakWordStats(record);
        QCOMPARE(stat.Samples, samples);
        QCOMPARE(stat.MeanTime, meanTime);
        QCOMPARE(stat.MeanLoss, meanLoss);
    }

    // 1st place 60.000 s: target 0.150, threshold 0.15, weak above 0.300.
    void evaluate_data() {
        QTest::addColumn<QList<float>>("means"); // one sample each, word r gets means[r]
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("listed");
        // A mean equal to the 0.3 limit is not weak, while 0.301 is.
        QTest::newRow("exactly the limit") << QList<float>{0.3f} << 0 << QList<int>{};
        QTest::newRow("just above") << QList<float>{0.301f} << 1 << QList<int>{0};
        // Word 2 at 0.2 stays out; words 1 and 3 tie at 0.5 and the lower index comes first.
        QTest::newRow("slowest first, ties by index")
            << QList<float>{0.31f, 0.5f, 0.2f, 0.5f, 0.4f} << 4 << QList<int>{1, 3, 4, 0};
        QTest::newRow("never typed") << QList<float>{0, 0.35f} << 1 << QList<int>{1};
    }
    void evaluate() {
        QFETCH(QList<float>, means);
        QFETCH(int, count);
        QFETCH(QList<int>, listed);
        WeakWordTable table;
        for (int r = 0; r < means.size(); ++r)
            table[r].Times[0] = means[r];
        QStringList words;
        for (int r = 0; r < WordsPerSet; ++r)
            words << u"w%1"_s.arg(r);
        const float target = WeakTargetPace(60.0f);
        QCOMPARE(target, 0.15f);
        const WeakWordList list = EvaluateWeakWords(table, words, target, 0.15f);
        QCOMPARE(list.Count, count);
        QList<int> indexes;
        for (const WeakWordEntry& entry : list.Entries) {
            indexes << entry.Index;
            // Each entry's text is the word at its index in the list that was passed in.
            QCOMPARE(entry.Text, words[entry.Index]);
        }
        QCOMPARE(indexes, listed);
    }

    void manyWeakWordsListTheSlowest100() {
        WeakWordTable table;
        // Words 0 to 249 weak, slower with the index; word 1000 is not weak.
        for (int r = 0; r < 250; ++r)
            table[r].Times[0] = 0.31f + 0.001f * float(r);
        table[1000].Times[0] = 0.29f;
        const WeakWordList list = EvaluateWeakWords(table, WordList(0), 0.15f, 0.15f);
        // Count covers all 250 weak words, while Entries keeps only the 100 slowest, 249 down to
        // 150; word 1000 at 0.29 is under the limit.
        QCOMPARE(list.Count, 250);
        QCOMPARE(list.Entries.size(), std::size_t(100));
        QCOMPARE(list.Entries.front().Index, 249);
        QCOMPARE(list.Entries.back().Index, 150);
        QCOMPARE(list.Entries.front().Text, WordList(0)[249]);
    }

    void clearWordZeroesOnlyThatWord() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Words 2 and 3 with one sample each, and 40 bytes past the 1500 records.
        const QByteArray sample =
            Hex("0000803e") + QByteArray(9 * 4, '\0') + Hex("0000003e") + QByteArray(9 * 4, '\0');
        // Bytes past the 1500 records must survive a clear unchanged.
        const QByteArray tail(40, 'x');
        const QByteArray before =
            QByteArray(2 * RecordBytes, '\0') + sample + sample + QByteArray(1496 * RecordBytes, '\0') + tail;
        const QString path = dir.filePath(u"PoorG-P.log"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();

        QString error;
        // Set 2 is the file "PoorG-P.log"; clearing word 3 must leave word 2's identical record
        // and the tail in place.
        QVERIFY2(ClearWord(dir.path(), 2, 3, &error), qPrintable(error));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        QCOMPARE(after,
                 QByteArray(2 * RecordBytes, '\0') + sample + QByteArray(1497 * RecordBytes, '\0') + tail);
    }

    void clearWordNeverWritesWhatItCouldNotRead() {
        QTemporaryDir dir;
        // A directory at the file's path makes the read fail.
        QVERIFY(QDir(dir.path()).mkdir(u"Poor1500.log"_s));
        QString error;
        QVERIFY(!ClearWord(dir.path(), 0, 5, &error));
        QVERIFY2(error.contains(u"Poor1500.log"_s), qPrintable(error));
        // The directory still stands, so nothing was written in its place.
        QVERIFY(QFileInfo(dir.filePath(u"Poor1500.log"_s)).isDir());
    }

    void clearWordThatCannotBeSavedKeepsTheFile() {
        QTemporaryDir dir;
        const QByteArray before = Hex("0000803e") + QByteArray(WeakWordFileBytes() - 4, '\0');
        const QString path = dir.filePath(u"Poor1500.log"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        // Saves now fail at the write step, so ClearWord reads the file but cannot store it.
        FailSavesAt(SaveStep::Write);
        QString error;
        const bool cleared = ClearWord(dir.path(), 0, 0, &error);
        // Reset comes before any check, since a failing QVERIFY returns from the test and would
        // leave later saves failing.
        FailSavesAt(SaveStep::None);
        QVERIFY(!cleared);
        QVERIFY2(error.contains(u"Poor1500.log"_s), qPrintable(error));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must match its old bytes exactly after the failed save.
        QCOMPARE(file.readAll(), before);
    }
};

PICORANT_TEST_GUILESS(tst_WeakWords)
#include "tst_weakwords.moc"
