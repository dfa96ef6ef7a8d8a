/*
 * Checks the record file layer. It covers RecordReader and RecordWriter field encoding, ranking
 * and run-detail files parsed and serialised against byte fixtures written out by hand, damaged or
 * short input, file names per set, and the save rules of every writer in Writers(). Integers and
 * singles are little-endian, booleans take 16 bits, and each text carries a 16-bit length before
 * its bytes. Record writes keep any bytes past the new records, so such a file never shrinks,
 * while ReplaceFile replaces all of it. A save failed through FailSavesAt, a read-only file or
 * RLIMIT_FSIZE must leave the old bytes and no temporary file.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "analysis/WeakWords.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <bit>
#include <csignal>
#include <functional>
#include <map>
#include <vector>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

QByteArray Zeros(qsizetype count) {
    return QByteArray(count, '\0');
}

// One ranking slot with empty texts: name length 2, time 4, eight laps 32, misses 4 and date
// length 2, 44 bytes in all.
constexpr qsizetype EmptyTopRecordBytes = 2 + 4 + 32 + 4 + 2;
// One detail record with empty texts takes 6046 bytes. That is 400 character length prefixes,
// three arrays of 400 four-byte values, total 4, eight laps 32, misses 4, 201 word length prefixes
// and RankOrDay 4.
constexpr qsizetype EmptyDetailBytes = 400 * 2 + 400 * 4 * 3 + 4 + 32 + 4 + 201 * 2 + 4;

// Slot 0 and slot 1 of a ranking file, written out by hand from the layout.
QByteArray RankingFixture() {
    return Hex("0200 8740"                                                               // Name "①"
               "0000ec41"                                                                // Time 29.5
               "00006040 00008840 00000000 00000000 00000000 00000000 00000000 000080bf" // laps
               "02000000"                                                                // Misses 2
               "0a00 31322e30392e3330202a") // DateText "12.09.30 *"
           + Hex("0400 826c8272"            // Name "ＭＳ"
                 "9af97944")                // Time 999.9
           + Zeros(32)                      // laps
           + Hex("ffffffff"                 // Misses -1
                 "0000");                   // DateText ""
}

RankingTable RankingFixtureTable() {
    RankingTable table;
    // Must match RankingFixture field for field. The slots after 1 stay default, which serialise
    // as the 108 empty slots of rankingBytes.
    table[0] = {u"①"_s, 29.5f, {3.5f, 4.25f, 0, 0, 0, 0, 0, -1.0f}, 2, u"12.09.30 *"_s};
    table[1] = {u"ＭＳ"_s, 999.9f, {}, -1, QString()};
    return table;
}

// Record 0 of a run detail file with a few fields set, record 3 with only RankOrDay.
QByteArray DetailFixture() {
    QByteArray record0 = Hex("0100 61"    // Chars[0] "a"
                             "0100 5f"    // Chars[1] "_"
                             "0200 8160") // Chars[2] "～"
                         + Zeros(397 * 2);
    record0 += Hex("00007a43") + Zeros(398 * 4) + Hex("0000003f");            // KeyTimes[0] 250, [399] 0.5
    record0 += Zeros(4) + Hex("90010000") + Zeros(397 * 4) + Hex("c8000000"); // WordSlots[1] 400, [399] 200
    record0 += Hex("000048c1") + Zeros(399 * 4);                              // MissOffsets[0] -12.5
    record0 += Hex("f47d0c42");                                               // Total 35.123
    record0 += Hex("00009040") + Zeros(7 * 4);                                // Laps[0] 4.5
    record0 += Hex("03000000");                                               // Misses 3
    record0 += Hex("0200 6162") + Zeros(199 * 2) + Hex("0200 8740");          // Words[0] "ab", [200] "①"
    record0 += Hex("dea00000");                                               // RankOrDay 41182
    // Records 1 and 2 are all zero bytes, and record 3 differs only in its last four bytes,
    // RankOrDay -1.
    const QByteArray record3 = Zeros(EmptyDetailBytes - 4) + Hex("ffffffff");
    return record0 + Zeros(2 * EmptyDetailBytes) + record3;
}

RunDetails DetailFixtureDetails() {
    RunDetails details;
    RunDetail& last = details[0];
    last.Chars[0] = u"a"_s;
    last.Chars[1] = u"_"_s;
    last.Chars[2] = u"～"_s;
    last.KeyTimes[0] = 250.0f;
    last.KeyTimes[399] = 0.5f;
    last.WordSlots[1] = 400;
    last.WordSlots[399] = 200;
    last.MissOffsets[0] = -12.5f;
    last.Total = 35.123f;
    last.Laps[0] = 4.5f;
    last.Misses = 3;
    last.Words[0] = u"ab"_s;
    last.Words[200] = u"①"_s;
    last.RankOrDay = 41182;
    // Details 1 and 2 stay default, matching the zero records of DetailFixture.
    details[3].RankOrDay = -1;
    return details;
}

// One program writer: Name labels the data row, File is the path under the data folder it writes,
// and Write runs it, returning false with a message in *error on failure.
struct Writer {
    QString Name;
    QString File; // relative to the data folder
    std::function<bool(const QString& dataDir, QString* error)> Write;
};

// Each writer of the program with content of more than 1000 bytes.
const std::vector<Writer>& Writers() {
    // Built once and kept for the whole run. The lambdas capture their inputs by value, so each
    // call writes the same content.
    static const std::vector<Writer> writers = [] {
        RunDetail run;
        run.Chars.fill(u"a"_s);
        run.KeyTimes.fill(120);
        run.Words.fill(u"word"_s);
        run.Total = 48;
        run.Laps.fill(6);
        std::array<qint32, 201> wordIndex{};
        Settings settings;
        settings.TextSlots[1] = u"ＭＳ ゴシック"_s;
        PracticeLog log;
        log[0].DateText = u"12.09.30"_s;
        return std::vector<Writer>{
            {u"ranking"_s, u"Time1500.log"_s,
             [](const QString& d, QString* e) { return WriteRankingFile(d, 0, RankingFixtureTable(), e); }},
            {u"details"_s, u"Dtld1500.log"_s,
             [](const QString& d, QString* e) { return WriteDetailFile(d, 0, DetailFixtureDetails(), e); }},
            {u"settings"_s, u"ComEW.pql"_s,
             [settings](const QString& d, QString* e) { return WriteSettingsFile(d, settings, e); }},
            {u"practice log"_s, u"PastE.log"_s,
             [log](const QString& d, QString* e) { return WritePracticeLog(d, log, e); }},
            {u"letter pairs"_s, u"Bptn1500.log"_s,
             [run](const QString& d, QString* e) { return UpdatePairTimes(d, 0, run, e); }},
            {u"weak words"_s, u"Poor1500.log"_s,
             [run, wordIndex](const QString& d, QString* e) {
                 return UpdateWeakWords(d, 0, run, wordIndex, e);
             }},
            {u"detail text"_s, u"Detail.txt"_s,
             [run](const QString& d, QString* e) { return WriteDetailText(d, 0, run, e); }},
            {u"whole file"_s, u"Detail.txt"_s,
             [](const QString& d, QString* e) {
                 // Writes 2000 bytes in one go, more than the 1000-byte size limit used in
                 // failedWriteKeepsTheOldFile.
                 return ReplaceFile(DataPath(d, u"Detail.txt"_s), QByteArray(2000, 'n'), e);
             }},
            {u"history line"_s, u"EW全履歴/120930t.txt"_s,
             [](const QString& d, QString* e) {
                 // Appends a line to a file inside the EW全履歴 folder; both slots that run it create
                 // that folder first.
                 return AppendTextLine(DataPath(d, u"EW全履歴/120930t.txt"_s), u"12.09.30 line"_s, e);
             }},
        };
    }();
    return writers;
}

} // namespace

class tst_RecordFile : public QObject {
    Q_OBJECT
private slots:
    void fieldReads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("expected");
        // Boolean reads any non-zero 16-bit value as true, so both -1 and 1 give 1.
        QTest::newRow("boolean -1") << Hex("ffff") << u"boolean"_s << qint64(1);
        QTest::newRow("boolean 1 reads true") << Hex("0100") << u"boolean"_s << qint64(1);
        QTest::newRow("boolean 0") << Hex("0000") << u"boolean"_s << qint64(0);
        QTest::newRow("int16 negative") << Hex("feff") << u"int16"_s << qint64(-2);
        // A field cut short reads the bytes present and zeroes for the rest: a lone 0xff gives
        // 255.
        QTest::newRow("int16 cut after one byte") << Hex("ff") << u"int16"_s << qint64(255);
        QTest::newRow("int32 negative") << Hex("feffffff") << u"int32"_s << qint64(-2);
        QTest::newRow("int32 little-endian") << Hex("04030201") << u"int32"_s << qint64(0x01020304);
        // Reading past the end gives 0, not a failure.
        QTest::newRow("int32 past the end") << QByteArray() << u"int32"_s << qint64(0);
    }
    void fieldReads() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        QFETCH(qint64, expected);
        RecordReader reader(bytes);
        if (kind == u"boolean")
            QCOMPARE(qint64(reader.Boolean()), expected);
        else if (kind == u"int16")
            QCOMPARE(qint64(reader.Int16()), expected);
        else
            QCOMPARE(qint64(reader.Int32()), expected);
    }

    // A file cut short: the fields past its end read as zero, and texts as empty, without asking
    // the device again.
    void deviceEndIsRemembered() {
        // Counts the calls the reader makes on the device, so the cost of reading past the end can
        // be measured.
        class CountingBuffer : public QBuffer {
        public:
            int Reads = 0;
            int Seeks = 0;
            int Sizes = 0;
            bool seek(qint64 pos) override {
                ++Seeks;
                return QBuffer::seek(pos);
            }
            qint64 size() const override {
                // size() is const, so the counter is raised through a const_cast.
                ++const_cast<CountingBuffer*>(this)->Sizes;
                return QBuffer::size();
            }

        protected:
            qint64 readData(char* data, qint64 maxSize) override {
                ++Reads;
                return QBuffer::readData(data, maxSize);
            }
        };
        CountingBuffer device;
        device.setData(Hex("04030201 0500"));
        // Unbuffered makes each read of the reader reach readData, so Reads counts real device
        // reads.
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        RecordReader reader(&device);
        QCOMPARE(reader.Int32(), 0x01020304);
        // Only two bytes remain; the missing high bytes read as zero, giving 5.
        QCOMPARE(reader.Int32(), 5);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(reader.Int32(), 0);
        // The counts are taken once the end is reached, and the Text reads below must not seek or
        // ask the size again.
        const int seeks = device.Seeks;
        const int sizes = device.Sizes;
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(reader.Text(), QString());
        QVERIFY2(device.Reads <= 3, qPrintable(QString::number(device.Reads)));
        QCOMPARE(device.Seeks, seeks);
        QCOMPARE(device.Sizes, sizes);
        // Position still advances by each field's size past the end, 4 + 4 + 4000 + 2000 = 6008
        // bytes, though the device holds 6.
        QCOMPARE(reader.Position(), 4 + 4 + 1000 * 4 + 1000 * 2);
        QVERIFY(reader.AtEnd());
        // Running out of bytes is not a failure.
        QVERIFY(!reader.Failed());
    }

    void fieldWrites() {
        RecordWriter writer;
        writer.Boolean(true);
        writer.Boolean(false);
        writer.Int16(-2);
        writer.Int32(-2);
        writer.Single(0.15f);
        // Stored as the 16-bit length 0x0d, 13 bytes for these seven characters, followed by the
        // bytes themselves.
        writer.Text(u"ＭＳ ゴシック"_s);
        QCOMPARE(writer.Bytes(),
                 Hex("ffff 0000 feff feffffff 9a99193e 0d00 826c8272 20 8353 8356 8362 834e"));
    }

    void longTextIsCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("storedBytes");
        // The length field holds at most 65535, so 70000 single-byte characters are cut to 65535
        // bytes.
        QTest::newRow("single-byte") << QString(70000, u'a') << 65535;
        // 65535 would split the last double-byte character.
        QTest::newRow("double-byte") << QString(40000, u'ア') << 65534;
    }
    void longTextIsCut() {
        QFETCH(QString, text);
        QFETCH(int, storedBytes);
        RecordWriter writer;
        writer.Text(text);
        writer.Int32(7);
        // Length, kept bytes, then the Int32 written after the text. Reading 7 back shows the
        // reader skips exactly the stored length.
        QCOMPARE(writer.Bytes().size(), 2 + storedBytes + 4);
        RecordReader reader(writer.Bytes());
        const QString read = reader.Text();
        QVERIFY(text.startsWith(read));
        QCOMPARE(reader.Int32(), 7);
    }

    void rankingBytes() {
        // Two fixture slots plus 108 empty ones make the 110 slots of a full ranking file, and
        // both parse and serialise must match it.
        const QByteArray file = RankingFixture() + Zeros(108 * EmptyTopRecordBytes);
        QCOMPARE(ParseRanking(file), RankingFixtureTable());
        QCOMPARE(SerializeRanking(RankingFixtureTable()), file);
    }

    void damagedRanking_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("timeBits");
        QTest::addColumn<qint32>("misses");
        QTest::addColumn<QString>("date");
        const QByteArray upToMisses = Hex("0100 61 0000ec41") + Zeros(32);
        QTest::newRow("empty") << QByteArray() << QString() << 0u << 0 << QString();
        // A length cut to one byte reads 2, but no text bytes follow, so the name stays empty.
        QTest::newRow("cut inside a text length") << Hex("02") << QString() << 0u << 0 << QString();
        QTest::newRow("cut inside text bytes") << Hex("0300 6162") << u"ab"_s << 0u << 0 << QString();
        // Three of the time's four bytes are present. The missing top byte is zero, so the bits
        // read 0x00ec0000.
        QTest::newRow("cut inside a single")
            << Hex("0100 61 0000ec") << u"a"_s << 0x00ec0000u << 0 << QString();
        // The two misses bytes ffff read as 65535, not -1, because the high bytes are zero.
        QTest::newRow("cut inside the misses")
            << upToMisses + Hex("ffff") << u"a"_s << 0x41ec0000u << 0xffff << QString();
        QTest::newRow("cut inside the date length")
            << upToMisses + Hex("02000000 0a") << u"a"_s << 0x41ec0000u << 2 << QString();
        // A date length of 10 with three bytes left keeps those three, "12.".
        QTest::newRow("date length past the end")
            << upToMisses + Hex("02000000 0a00 31322e") << u"a"_s << 0x41ec0000u << 2 << u"12."_s;
        // A length of 65535 keeps the four bytes there are as the name, and nothing is left for
        // the other fields.
        QTest::newRow("huge length") << Hex("ffff 61626364") << u"abcd"_s << 0u << 0 << QString();
    }
    void damagedRanking() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(quint32, timeBits);
        QFETCH(qint32, misses);
        QFETCH(QString, date);
        const RankingTable table = ParseRanking(bytes);
        QCOMPARE(table[0].Name, name);
        QCOMPARE(std::bit_cast<quint32>(table[0].Time), timeBits);
        QCOMPARE(table[0].Misses, misses);
        QCOMPARE(table[0].DateText, date);
        // A short file fills slot 0 with whatever fields are present and leaves every other slot
        // default.
        for (int slot = 1; slot < RankingSlots; ++slot)
            QCOMPARE(table[slot], TopRecord{});
    }

    void detailBytes() {
        const QByteArray file = DetailFixture();
        // Four 6046-byte records plus 8 text bytes in record 0: 1 + 1 + 2 for the characters and 2
        // + 2 for the words.
        QCOMPARE(file.size(), 4 * EmptyDetailBytes + 8); // four one- or two-byte texts
        QCOMPARE(ParseDetails(file), DetailFixtureDetails());
        QCOMPARE(SerializeDetails(DetailFixtureDetails()), file);
    }

    void shortDetailFile() {
        // Cut inside the length of record 0's Words[200], at byte 6046 + 1.
        const QByteArray file = DetailFixture().left(6047);
        const RunDetails details = ParseDetails(file);
        QCOMPARE(details[0].Chars, DetailFixtureDetails()[0].Chars);
        QCOMPARE(details[0].Total, 35.123f);
        QCOMPARE(details[0].Misses, 3);
        QCOMPARE(details[0].Words[0], u"ab"_s);
        // With its length cut, Words[200] reads empty and the RankOrDay after it reads 0, while
        // the fields before stay intact.
        QCOMPARE(details[0].Words[200], QString());
        QCOMPARE(details[0].RankOrDay, 0);
        QCOMPARE(details[3], RunDetail{});
    }

    void fileNames_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<QString>("detail");
        QTest::newRow("1500") << 0 << u"Time1500.log"_s << u"Dtld1500.log"_s;
        QTest::newRow("A-F") << 1 << u"TimeA-F.log"_s << u"DtldA-F.log"_s;
        QTest::newRow("G-P") << 2 << u"TimeG-P.log"_s << u"DtldG-P.log"_s;
        QTest::newRow("Q-Z") << 3 << u"TimeQ-Z.log"_s << u"DtldQ-Z.log"_s;
        QTest::newRow("a set out of range counts as the first")
            << 7 << u"Time1500.log"_s << u"Dtld1500.log"_s;
    }
    void fileNames() {
        QFETCH(int, set);
        QFETCH(QString, ranking);
        QFETCH(QString, detail);
        QCOMPARE(RankingFileName(set), ranking);
        QCOMPARE(DetailFileName(set), detail);
    }

    void missingFilesAreCreatedEmpty() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RankingTable table = RankingFixtureTable();
        RunDetails details = DetailFixtureDetails();
        QString error;
        // Set 2 has no files yet. Both reads succeed, reset the pre-filled outputs to default and
        // create the two files empty.
        QVERIFY(ReadRankingFile(dir.path(), 2, &table, &error));
        QVERIFY(ReadDetailFile(dir.path(), 2, &details, &error));
        QCOMPARE(table, RankingTable{});
        QCOMPARE(details, RunDetails{});
        QCOMPARE(QFileInfo(dir.filePath(u"TimeG-P.log"_s)).size(), 0);
        QCOMPARE(QFileInfo(dir.filePath(u"DtldG-P.log"_s)).size(), 0);
        QVERIFY(error.isEmpty());
    }

    void readFilesFromDisk() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteBytes(dir.filePath(u"TimeA-F.log"_s), RankingFixture());
        WriteBytes(dir.filePath(u"DtldA-F.log"_s), DetailFixture());
        RankingTable table;
        RunDetails details;
        QString error;
        // The ranking fixture holds only two slots; the other 108 read as default, as
        // RankingFixtureTable expects.
        QVERIFY(ReadRankingFile(dir.path(), 1, &table, &error));
        QVERIFY(ReadDetailFile(dir.path(), 1, &details, &error));
        QCOMPARE(table, RankingFixtureTable());
        QCOMPARE(details, DetailFixtureDetails());
    }

    void detailFileByPath() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString received = dir.filePath(u"Dtld1500.log"_s);
        WriteBytes(received, DetailFixture());
        // Read-only permission: reading by path must not need write access.
        QVERIFY(QFile::setPermissions(received, QFile::ReadOwner));
        RunDetails details;
        QString error;
        QVERIFY(ReadDetailFileAt(received, &details, &error));
        QCOMPARE(details, DetailFixtureDetails());

        const QString missing = dir.filePath(u"other/DtldQ-Z.log"_s);
        QVERIFY(QDir(dir.path()).mkdir(u"other"_s));
        // Unlike ReadDetailFile, reading by path fails on a missing file. It names the file in the
        // error, clears the output and creates nothing.
        QVERIFY(!ReadDetailFileAt(missing, &details, &error));
        QVERIFY(error.contains(u"DtldQ-Z.log"_s));
        QCOMPARE(details, RunDetails{});
        QVERIFY(!QFile::exists(missing));
    }

    // Texts far longer than any the program writes are kept only to a cap, and a save carries
    // everything after the new records over unchanged.
    void overLongTextsAndTail_data() {
        QTest::addColumn<int>("slot"); // 0-399 a character, 400-600 a word
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("kept");
        // Characters are kept to 16 and words to 255 bytes; a text at or below the cap is kept
        // whole.
        QTest::newRow("character of 65535 bytes") << 1 << QByteArray(65535, 'x') << QString(16, u'x');
        QTest::newRow("character at the cap") << 1 << QByteArray(16, 'y') << QString(16, u'y');
        QTest::newRow("longest word of a list") << 400 << QByteArray("administration") << u"administration"_s;
        QTest::newRow("word of 300 bytes") << 600 << QByteArray(300, 'w') << QString(255, u'w');
        // 255 would split the 128th double-byte character.
        QTest::newRow("double-byte word") << 400 << Hex("8341").repeated(150) << QString(127, u'ア');
    }
    void overLongTextsAndTail() {
        QFETCH(int, slot);
        QFETCH(QByteArray, text);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Record 0 of the fixture with the one text replaced, then records 1 to 3.
        RunDetails wanted = DetailFixtureDetails();
        QByteArray record0;
        for (int i = 0; i < 400; ++i) {
            const QString shown = wanted[0].Chars[std::size_t(i)];
            // Character 2 uses its fixture bytes directly, as toLatin1 cannot give them; the other
            // characters are plain ASCII.
            const QByteArray bytes = i == slot ? text : (i == 2 ? Hex("8160") : shown.toLatin1());
            // Length as two bytes, low byte first, then the bytes.
            record0 += char(bytes.size() & 0xFF) + QByteArray(1, char(bytes.size() >> 8)) + bytes;
        }
        const qsizetype numbersAt =
            3 + 3 + 4 + 397 * 2; // the fixture's characters "a", "_", "～", then empty ones
        // The numeric block runs from the three 400-value arrays through Total, the eight laps and
        // Misses. It is copied unchanged from the fixture.
        const qsizetype wordsAt = numbersAt + 3 * 400 * 4 + 4 + 8 * 4 + 4;
        record0 += DetailFixture().mid(numbersAt, wordsAt - numbersAt);
        for (int i = 0; i < 201; ++i) {
            const QByteArray bytes = 400 + i == slot ? text
                                     : i == 0        ? QByteArray("ab")
                                     : i == 200      ? Hex("8740")
                                                     : QByteArray();
            record0 += char(bytes.size() & 0xFF) + QByteArray(1, char(bytes.size() >> 8)) + bytes;
        }
        record0 += Hex("dea00000");
        QByteArray tail;
        // 5000 bytes past record 3 that belong to no record; a save must carry them over.
        for (int i = 0; i < 5000; ++i)
            tail += char(i * 7);
        const QByteArray file =
            record0 + Zeros(2 * EmptyDetailBytes) + Zeros(EmptyDetailBytes - 4) + Hex("ffffffff") + tail;
        const QString path = dir.filePath(u"Dtld1500.log"_s);
        WriteBytes(path, file);
        if (slot < 400)
            wanted[0].Chars[std::size_t(slot)] = kept;
        else
            wanted[0].Words[std::size_t(slot - 400)] = kept;

        RunDetails read;
        QString error;
        // Reading by set, reading by path and parsing the bytes must all give the same capped
        // texts.
        QVERIFY2(ReadDetailFile(dir.path(), 0, &read, &error), qPrintable(error));
        QCOMPARE(read, wanted);
        QVERIFY(ReadDetailFileAt(path, &read, &error));
        QCOMPARE(read, wanted);
        QCOMPARE(ParseDetails(file), wanted);

        // The cut texts go back cut; the file keeps its size and ends in the same bytes.
        QVERIFY2(WriteDetailFile(dir.path(), 0, read, &error), qPrintable(error));
        const QByteArray saved = ReadBytes(path);
        // The capped records are shorter than the old ones, yet the size stays, because the bytes
        // after the new records come from the old file.
        QCOMPARE(saved.size(), file.size());
        QCOMPARE(saved.last(tail.size()), tail);
        QCOMPARE(saved.first(SerializeDetails(wanted).size()), SerializeDetails(wanted));
        QVERIFY(ReadDetailFile(dir.path(), 0, &read, &error));
        QCOMPARE(read, wanted);
        // The save goes through a temporary file, which must not be left beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Dtld1500.log"_s});
    }

    void writeNeverShortensTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // 110 records with ten-letter names, then bytes that belong to no record.
        const QByteArray longRecord = Hex("0a00 6162636465666768696a") + Zeros(40) + Hex("0000");
        QByteArray old;
        for (int slot = 0; slot < RankingSlots; ++slot)
            old += longRecord;
        old += "TRAIL";
        const QString path = dir.filePath(u"TimeQ-Z.log"_s);
        WriteBytes(path, old);

        RankingTable read;
        QString error;
        QVERIFY(ReadRankingFile(dir.path(), 3, &read, &error));
        // All 110 longer records parse, the last name included.
        QCOMPARE(read[109].Name, u"abcdefghij"_s);

        QVERIFY2(WriteRankingFile(dir.path(), 3, RankingFixtureTable(), &error), qPrintable(error));
        const QByteArray records = RankingFixture() + Zeros(108 * EmptyTopRecordBytes);
        // The new records take 56 + 48 + 108 * 44 = 4856 bytes. Old bytes 4856 to 5944, ending in
        // TRAIL, stay, so the size stays 5945.
        QCOMPARE(ReadBytes(path), records + old.mid(records.size()));
        QCOMPARE(ReadBytes(path).size(), old.size());

        QVERIFY(ReadRankingFile(dir.path(), 3, &read, &error));
        QCOMPARE(read, RankingFixtureTable());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"TimeQ-Z.log"_s});
    }

    void wholeReplaceShortensTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"ComEW.pql"_s);
        WriteBytes(path, "a longer old content");
        QString error;
        // ReplaceFile writes the whole content, so the longer old bytes are gone.
        QVERIFY(ReplaceFile(path, "new", &error));
        QCOMPARE(ReadBytes(path), QByteArray("new"));
    }

    // Every writer, failing at every step of a save: the old file stays byte for byte, no
    // temporary file is left, and the message names the file and the reason.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("writer");
        // Six faults for each of the nine writers, less the two skipped history rows, plus the
        // long-name row: 53 rows.
        const QStringList faults{u"read-only file"_s, u"open"_s,   u"write"_s,
                                 u"flush"_s,          u"rename"_s, u"file-size limit"_s};
        for (const QString& fault : faults) {
            for (const Writer& writer : Writers()) {
                // An append makes a read-only file writable first, as the history files need,
                // and has no rename.
                if (writer.Name == u"history line"_s &&
                    (fault == u"read-only file"_s || fault == u"rename"_s))
                    continue;
                QTest::newRow(qPrintable(fault + u", "_s + writer.Name)) << fault << writer.Name;
            }
        }
        // A name at the length limit leaves no room to name the temporary file.
        QTest::newRow("no temporary file") << u"long name"_s << u"whole file"_s;
    }
    void failedWriteKeepsTheOldFile() {
        QFETCH(QString, fault);
        QFETCH(QString, writer);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Writer chosen = *std::find_if(Writers().begin(), Writers().end(),
                                      [&](const Writer& w) { return w.Name == writer; });
        if (fault == u"long name"_s)
            chosen.File = QString(255, u'd');
        // The history writer's folder has to exist before its old file can be placed there.
        QVERIFY(QDir(dir.path()).mkpath(u"EW全履歴"_s));
        const QString path = dir.filePath(chosen.File);
        // Longer than the file-size limit, so that an append goes past it too.
        const QByteArray old = QByteArray(1500, 'o') + "\r\n";
        WriteBytes(path, old);
        if (fault == u"read-only file"_s)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));

        QString error;
        bool written = false;
        if (fault == u"file-size limit"_s) {
            // Every byte past the limit is refused, as on a full disk; the signal would end us.
            rlimit saved = {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            // With SIGXFSZ ignored, a write past the limit fails with an error the writer must
            // report.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = saved;
            limited.rlim_cur = 1000;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
            written = chosen.Write(dir.path(), &error);
            ::setrlimit(RLIMIT_FSIZE, &saved);
            // The handler, like the size limit just above, is put back before any check, so a
            // failed check cannot leave later rows limited.
            std::signal(SIGXFSZ, oldHandler);
        } else if (fault == u"long name"_s) {
            // Only ReplaceFile runs here, straight on the over-long path.
            written = ReplaceFile(path, "new", &error);
        } else {
            const std::map<QString, SaveStep> steps{{u"open"_s, SaveStep::Open},
                                                    {u"write"_s, SaveStep::Write},
                                                    {u"flush"_s, SaveStep::Flush},
                                                    {u"rename"_s, SaveStep::Rename}};
            // Faults not in the map, "read-only file" here, inject nothing, so the permission
            // alone must make the save fail.
            FailSavesAt(steps.contains(fault) ? steps.at(fault) : SaveStep::None);
            written = chosen.Write(dir.path(), &error);
            // Injection is turned off again so later rows and slots save normally.
            FailSavesAt(SaveStep::None);
        }
        // Write permission is given back for every fault before the checks read the file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        QVERIFY(!written);
        QVERIFY2(error.contains(QFileInfo(path).fileName()), qPrintable(error));
        // The message must carry a real reason, not Qt's fallback text "Unknown error".
        QVERIFY2(!error.contains(u"Unknown error"_s), qPrintable(error));
        QCOMPARE(ReadBytes(path), old);
        const QDir folder = QFileInfo(path).dir();
        // Hidden is included so a dot-named temporary file would also be found; only the old file
        // may remain.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    }

    void savesThatWorkLeaveNoTemporaryFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(u"EW全履歴"_s));
        for (const Writer& writer : Writers()) {
            QString error;
            // Each writer runs once on a fresh folder and must succeed.
            QVERIFY2(writer.Write(dir.path(), &error), qPrintable(writer.Name + u": "_s + error));
        }
        // Only the data folder itself is searched for names ending in TemporarySuffix.
        const QStringList left =
            QDir(dir.path())
                .entryList({u"*"_s + QString::fromUtf16(TemporarySuffix)}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u", "_s)));
    }
};

PICORANT_TEST_GUILESS(tst_RecordFile)
#include "tst_recordfile.moc"
