/*
 * Tests the per-key heat figures: detail files and letter-pair files are built byte by byte,
 * parsed with ParseDetails and ParsePairTimes, and combined by ComputeKeyHeat into one KeyFigures
 * per key index. The figures then feed Range, Value and HeatLevel for the colour scale, KeyHeatTip
 * for a key's tooltip and KeyHeatNote for the status line, with HeatSource telling each file's
 * state. ReadKeyHeat is checked against a real folder for reading without creating or changing
 * anything, and ExtraSettings for the stored view choice.
 */
#include "TestMain.h"
#include "analysis/KeyHeat.h"
#include "app/ExtraSettings.h"
#include "records/DetailFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

// These declarations let QTest data columns and QFETCH hold these types; without them addColumn
// does not compile.
Q_DECLARE_METATYPE(KeyFigures)
Q_DECLARE_METATYPE(HeatView)
Q_DECLARE_METATYPE(HeatSource)

namespace {

using Times = QList<float>;
using KeyList = QList<int>;
using FigureList = QList<KeyFigures>;

// Indices into KeyHeat::Keys for the keys the names give; the expected figures hold only while
// they match the numbering ComputeKeyHeat uses.
constexpr int KeyA = 25;
constexpr int KeyB = 41;
constexpr int KeyC = 39;
constexpr int KeyQ = 13;
constexpr int KeyX = 38;
constexpr int KeyP = 22;
// Fed in as a key time and a pair sample to check that values which are no number are rejected.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

QByteArray FloatBytes(float value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4); // the build machines are little-endian, as the files are
    return QByteArray(bytes, 4);
}

// A length-prefixed text: two bytes of length, low byte first, then the bytes; "ab" becomes 02 00
// 61 62. The quint16 cast keeps only the low 16 bits of a longer size.
QByteArray Text(const QByteArray& bytes) {
    const auto size = quint16(bytes.size());
    return QByteArray(1, char(size & 0xFF)) + char(size >> 8) + bytes;
}

// Exactly count floats: missing values are filled with 0 and values past count are dropped, so
// every block keeps its fixed size of count × 4 bytes.
QByteArray Singles(const Times& values, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += FloatBytes(i < values.size() ? values[i] : 0.0f);
    return bytes;
}

// One run detail record from its layout: a character per position (a QByteArrayList entry may
// hold any bytes), key times and miss offsets from position 0, the rest empty.
QByteArray Record(const QByteArrayList& chars, const Times& keyTimes, const Times& missOffsets,
                  float total = 30) {
    // The byte order here is the record layout the parser reads. A total of 0 is what marks a
    // record as holding no run, as the empty-record row shows.
    QByteArray record;
    for (int i = 0; i < 400; ++i)
        record += Text(i < chars.size() ? chars[i] : QByteArray());
    record += Singles(keyTimes, 400);
    record += QByteArray(400 * 4, '\0'); // word slots
    record += Singles(missOffsets, 400);
    record += FloatBytes(total);
    record += QByteArray(8 * 4 + 4, '\0'); // laps, misses
    for (int i = 0; i < 201; ++i)
        record += Text(QByteArray());
    record += QByteArray(4, '\0'); // rank or day
    return record;
}

// One byte per slot, so only single-byte characters fit; records that need two bytes in a slot
// build their list by hand.
QByteArrayList Chars(const char* text) {
    QByteArrayList chars;
    for (const char* c = text; *c; ++c)
        chars << QByteArray(1, *c);
    return chars;
}

QByteArray EmptyRecord() {
    return Record({}, {}, {}, 0);
}

// A detail file of up to four records; the others empty.
QByteArray DetailFile(const QByteArrayList& records) {
    // Always four records, padded with empty ones; any record past the fourth is left out.
    QByteArray file;
    for (int i = 0; i < 4; ++i)
        file += i < records.size() ? records[i] : EmptyRecord();
    return file;
}

// A letter-pair file with samples (newest first) for some pairs.
QByteArray PairFile(const QList<std::pair<const char*, Times>>& pairs) {
    // 703 records of 80 bytes, 20 floats each. A pair's record is 26 × (first letter + 1) +
    // (second letter + 1): "ab" is 26 + 2 = 28 and "zz" is 676 + 26 = 702, the last. Pairs must be
    // two lowercase letters, and at most 20 samples fit one record before they run into the next.
    QByteArray file(703 * 80, '\0');
    for (const auto& [pair, samples] : pairs) {
        const int record = 26 * (pair[0] - 'a' + 1) + (pair[1] - 'a' + 1);
        const QByteArray bytes = Singles(samples, int(samples.size()));
        file.replace(record * 80, bytes.size(), bytes);
    }
    return file;
}

// Argument order: typed, missed, time samples, mean in milliseconds.
KeyFigures Figures(int typed, int missed, int samples, double meanMs) {
    return KeyFigures{typed, missed, samples, meanMs};
}

// Either input may be empty; the letter-pair file can stand alone, as one row shows.
KeyHeat HeatOf(const QByteArray& details, const QByteArray& pairs) {
    return ComputeKeyHeat(ParseDetails(details), ParsePairTimes(pairs));
}

} // namespace

class tst_KeyHeat : public QObject {
    Q_OBJECT
private slots:
    // Each row names keys and the figures expected for them in the same order; a default
    // KeyFigures means a key with no figure at all.
    void figures_data() {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QByteArray>("pairs");
        QTest::addColumn<KeyList>("keys");
        QTest::addColumn<FigureList>("expected");

        // The first key counts from GO: its time is left out, its miss rate is not.
        QTest::newRow("keys never typed have no figure")
            << DetailFile({Record(Chars("ab"), {500, 200}, {})}) << QByteArray()
            << KeyList{KeyQ, BackSpaceKey, 47, KeyA, KeyB}
            << FigureList{{}, {}, {}, Figures(1, 0, 0, 0), Figures(1, 0, 1, 200)};
        // "aba_a" puts A at positions 0, 2 and 4 and B at 1. A misses at 2 (150) and 4 (20), while
        // B's offset of -3 is no miss. A's times are 300 and 500, mean 400, since position 0's is
        // left out; '_' is the space key with 100.
        QTest::newRow("a key with misses")
            << DetailFile({Record(Chars("aba_a"), {500, 200, 300, 100, 500}, {0, -3, 150, 0, 20})})
            << QByteArray() << KeyList{KeyA, KeyB, SpaceKey}
            << FigureList{Figures(3, 2, 2, 400), Figures(1, 0, 1, 200), Figures(1, 0, 1, 100)};
        // Letter keys take the letter-pair file's samples of the pairs they end.
        QTest::newRow("letter times from the letter-pair file")
            << DetailFile({Record(Chars("ab_c"), {500, 900, 100, 700}, {})})
            << PairFile({{"ab", {100, 300}}, {"cb", {200}}, {"ba", {0, 0, 50}}}) << KeyList{KeyB, KeyA, KeyC}
            << FigureList{Figures(1, 0, 3, 200), Figures(1, 0, 1, 50), Figures(1, 0, 1, 700)};
        // X takes 120, 80 and 100 from "zx" and "ax", mean 100; A ends no pair and is never typed,
        // so it has no figure.
        QTest::newRow("letter-pair file alone")
            << QByteArray() << PairFile({{"zx", {120, 80}}, {"ax", {100}}}) << KeyList{KeyX, KeyA}
            << FigureList{Figures(0, 0, 3, 100), {}};
        // The capital A is typed with the right Shift and the capital P with the left one, so each
        // Shift gets the same figures as its letter. The miss of 90 on A counts for the right
        // Shift too.
        QTest::newRow("a capital counts for its Shift")
            << DetailFile({Record(Chars("xAP"), {400, 600, 300}, {0, 90, 0})}) << QByteArray()
            << KeyList{KeyA, RightShiftKey, LeftShiftKey, KeyP}
            << FigureList{Figures(1, 1, 1, 600), Figures(1, 1, 1, 600), Figures(1, 0, 1, 300),
                          Figures(1, 0, 1, 300)};
        const QByteArray run = Record(Chars("ab"), {300, 200}, {0, 50});
        QTest::newRow("the last run that is also the best counts once")
            << DetailFile({run, run}) << QByteArray() << KeyList{KeyB} << FigureList{Figures(1, 1, 1, 200)};
        // B from "ab" (200, one miss) and from "cb" (400) gives 2 typed, 1 missed and a mean of
        // 300; the empty record between them adds nothing.
        QTest::newRow("different runs add up")
            << DetailFile({run, EmptyRecord(), Record(Chars("cb"), {300, 400}, {})}) << QByteArray()
            << KeyList{KeyB} << FigureList{Figures(2, 1, 2, 300)};
        QTest::newRow("an empty record is no run")
            << DetailFile({Record(Chars("ab"), {300, 200}, {0, 50}, 0)}) << QByteArray() << KeyList{KeyB}
            << FigureList{{}};
        // All five B are counted as typed, but not one of the times 0, -5, NaN or 100000, in the
        // detail file or the pair file, is kept as a sample.
        QTest::newRow("times that are no real time")
            << DetailFile({Record(Chars("bbbbb"), {100, 0, -5, NaN, 100000}, {})})
            << PairFile({{"ab", {0, -20, NaN, 100000}}}) << KeyList{KeyB} << FigureList{Figures(5, 0, 0, 0)};
        // Two bytes in one slot, a character no key types.
        QTest::newRow("damaged characters are skipped")
            << DetailFile({Record({"ab", "\x82\xa0", "b"}, {100, 200, 300}, {10, 10, 10})}) << QByteArray()
            << KeyList{KeyA, KeyB} << FigureList{{}, Figures(1, 1, 1, 300)};
        // Bytes that fit neither layout must give no figures and must not fail.
        QTest::newRow("files of garbage")
            << QByteArray(5000, '\xff') << QByteArray(100, '\x7f') << KeyList{KeyA} << FigureList{{}};
    }
    // Fields are compared one by one, with a tolerance on the mean. The message shows what was
    // computed: missed/typed, then samples x mean.
    void figures() {
        QFETCH(QByteArray, details);
        QFETCH(QByteArray, pairs);
        QFETCH(KeyList, keys);
        QFETCH(FigureList, expected);
        const KeyHeat heat = HeatOf(details, pairs);
        for (int i = 0; i < keys.size(); ++i) {
            const KeyFigures& got = heat.Keys[std::size_t(keys[i])];
            QVERIFY2(got.Typed == expected[i].Typed && got.Missed == expected[i].Missed &&
                         got.TimeSamples == expected[i].TimeSamples &&
                         std::abs(got.MeanMs - expected[i].MeanMs) < 1e-9,
                     qPrintable(u"key %1: %2/%3, %4 x %5"_s.arg(keys[i])
                                    .arg(got.Missed)
                                    .arg(got.Typed)
                                    .arg(got.TimeSamples)
                                    .arg(got.MeanMs)));
        }
    }

    void levels_data() {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QByteArray>("pairs");
        QTest::addColumn<HeatView>("view");
        QTest::addColumn<KeyList>("keys");
        QTest::addColumn<QList<double>>("levels");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");

        // Only the first A misses: A has 1 miss in 2, which is 50 %, and B has none, so the scale
        // runs from 0 % to 50 % with A at level 1.
        const QByteArray misses = DetailFile({Record(Chars("abab"), {100, 100, 100, 100}, {5, 0, 0, 0})});
        QTest::newRow("miss rates start at 0")
            << misses << QByteArray() << HeatView::MissRate << KeyList{KeyA, KeyB} << QList<double>{1, 0}
            << u"0.0%"_s << u"50.0%"_s;
        QTest::newRow("no miss at all")
            << DetailFile({Record(Chars("ab"), {100, 100}, {})}) << QByteArray() << HeatView::MissRate
            << KeyList{KeyA, KeyB} << QList<double>{0, 0} << u"0.0%"_s << u"0.0%"_s;
        // Means are B 400, C 400, A 200 and X 300, so the range is 200 to 400 ms and X sits at
        // (300 − 200) / (400 − 200) = 0.5.
        const QByteArray pairs = PairFile({{"ab", {400}}, {"bc", {400}}, {"ca", {200}}, {"cx", {300}}});
        QTest::newRow("two slowest keys tie")
            << QByteArray() << pairs << HeatView::MeanTime << KeyList{KeyB, KeyC, KeyA, KeyX}
            << QList<double>{1, 1, 0, 0.5} << u"0.200秒"_s << u"0.400秒"_s;
        // When every value is the same the range has no width, and every level is 0.
        QTest::newRow("all keys equal")
            << QByteArray() << PairFile({{"ab", {250}}, {"ba", {250}}}) << HeatView::MeanTime
            << KeyList{KeyA, KeyB} << QList<double>{0, 0} << u"0.250秒"_s << u"0.250秒"_s;
    }
    void levels() {
        QFETCH(QByteArray, details);
        QFETCH(QByteArray, pairs);
        QFETCH(HeatView, view);
        QFETCH(KeyList, keys);
        QFETCH(QList<double>, levels);
        QFETCH(QString, low);
        QFETCH(QString, high);
        const KeyHeat heat = HeatOf(details, pairs);
        // With the rows here there is always a range; a level is the key's place between its ends.
        const auto range = heat.Range(view);
        QVERIFY(range.has_value());
        QCOMPARE(HeatValueText(range->first, view), low);
        QCOMPARE(HeatValueText(range->second, view), high);
        for (int i = 0; i < keys.size(); ++i) {
            const std::optional<double> value = heat.Value(keys[i], view);
            QVERIFY(value.has_value());
            QCOMPARE(HeatLevel(*value, range->first, range->second), levels[i]);
        }
        // Q is never typed, so it has no value in either view.
        QVERIFY(!heat.Value(KeyQ, view).has_value());
    }

    void tip_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<KeyFigures>("figures");
        QTest::addColumn<QString>("tip");
        // 5 misses in 156 gives 3.2 %, and a mean of 183.4 ms is shown as 0.183 s.
        QTest::newRow("both figures") << KeyA << Figures(156, 5, 120, 183.4)
                                      << u"A キー\nミス率 3.2%（156打中 5打）\n平均 0.183秒（120打）"_s;
        QTest::newRow("never typed") << BackSpaceKey << KeyFigures{}
                                     << u"BackSpace キー\nミス率 記録なし\n平均 記録なし"_s;
        // Key 12, right of "^": the yen key.
        QTest::newRow("yen key") << 12 << KeyFigures{} << u"\u00A5 キー\nミス率 記録なし\n平均 記録なし"_s;
        QTest::newRow("space bar, no time") << SpaceKey << Figures(1, 1, 0, 0)
                                            << u"スペース キー\nミス率 100.0%（1打中 1打）\n平均 記録なし"_s;
    }
    void tip() {
        QFETCH(int, key);
        QFETCH(KeyFigures, figures);
        QFETCH(QString, tip);
        QCOMPARE(KeyHeatTip(key, figures), tip);
    }

    void note_data() {
        QTest::addColumn<bool>("figures");
        QTest::addColumn<HeatView>("view");
        QTest::addColumn<HeatSource>("details");
        QTest::addColumn<HeatSource>("pairs");
        QTest::addColumn<QString>("note");
        using S = HeatSource;
        // The text expected whenever neither file gives anything to show.
        const QString none = u"この単語セットの記録はまだありません。"_s;
        QTest::newRow("nothing yet") << false << HeatView::MissRate << S::Missing << S::Missing << none;
        QTest::newRow("nothing yet, times")
            << false << HeatView::MeanTime << S::Missing << S::Missing << none;
        QTest::newRow("detail file unreadable") << false << HeatView::MissRate << S::Unreadable << S::Read
                                                << u"「Dtld1500.log」を読み込めませんでした。"_s;
        QTest::newRow("letter-pair file unreadable")
            << false << HeatView::MeanTime << S::Missing << S::Unreadable
            << u"「Bptn1500.log」を読み込めませんでした。"_s;
        // The miss view does not need the letter-pair file.
        QTest::newRow("misses, letter-pair file unreadable")
            << false << HeatView::MissRate << S::Missing << S::Unreadable << none;
        QTest::newRow("detail file without a record") << false << HeatView::MissRate << S::Read << S::Missing
                                                      << u"「Dtld1500.log」に読み取れる記録がありません。"_s;
        QTest::newRow("letter-pair file without a sample")
            << false << HeatView::MeanTime << S::Missing << S::Read
            << u"「Bptn1500.log」に読み取れる記録がありません。"_s;
        QTest::newRow("misses shown")
            << true << HeatView::MissRate << S::Read << S::Read << u"記録 1回分から集計"_s;
        QTest::newRow("times shown") << true << HeatView::MeanTime << S::Read << S::Read
                                     << u"連字 2打と記録 1回分から集計"_s;
    }
    void note() {
        QFETCH(bool, figures);
        QFETCH(HeatView, view);
        QFETCH(HeatSource, details);
        QFETCH(HeatSource, pairs);
        QFETCH(QString, note);
        // The heat with figures holds one run and two pair samples, the counts the two last notes
        // show.
        const KeyHeat heat = figures ? HeatOf(DetailFile({Record(Chars("ab"), {100, 100}, {})}),
                                              PairFile({{"ab", {100, 200}}}))
                                     : KeyHeat{};
        QCOMPARE(KeyHeatNote(heat, view, details, pairs, u"Dtld1500.log"_s, u"Bptn1500.log"_s), note);
    }

    // The window only reads: nothing is created, and each file's state is told apart.
    void readFromFolder_data() {
        QTest::addColumn<QString>("detailName");
        QTest::addColumn<QByteArray>("detailBytes");
        QTest::addColumn<bool>("detailIsFolder");
        QTest::addColumn<HeatSource>("details");
        QTest::addColumn<HeatSource>("pairs");
        QTest::addColumn<int>("typedB");
        using S = HeatSource;
        const QByteArray file = DetailFile({Record(Chars("ab"), {100, 100}, {})});
        QTest::newRow("missing") << QString() << QByteArray() << false << S::Missing << S::Missing << 0;
        QTest::newRow("empty") << u"DtldG-P.log"_s << QByteArray() << false << S::Missing << S::Missing << 0;
        QTest::newRow("a record") << u"DtldG-P.log"_s << file << false << S::Read << S::Missing << 1;
        QTest::newRow("another set's file")
            << u"Dtld1500.log"_s << file << false << S::Missing << S::Missing << 0;
        QTest::newRow("a folder in its place")
            << u"DtldG-P.log"_s << QByteArray() << true << S::Unreadable << S::Missing << 0;
    }
    void readFromFolder() {
        QFETCH(QString, detailName);
        QFETCH(QByteArray, detailBytes);
        QFETCH(bool, detailIsFolder);
        QFETCH(HeatSource, details);
        QFETCH(HeatSource, pairs);
        QFETCH(int, typedB);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (detailIsFolder)
            QVERIFY(QDir(dir.path()).mkdir(detailName));
        else if (!detailName.isEmpty())
            WriteBytes(dir.filePath(detailName), detailBytes);
        // The folder's entries before the read, compared afterwards to prove that nothing was
        // created.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Both start as Read so that the checks show ReadKeyHeat setting each state itself.
        HeatSource gotDetails = HeatSource::Read;
        HeatSource gotPairs = HeatSource::Read;
        // With no detail file B stays at 0 typed; the one record makes it 1.
        const KeyHeat heat = ReadKeyHeat(dir.path(), 2, &gotDetails, &gotPairs);
        QCOMPARE(gotDetails, details);
        QCOMPARE(gotPairs, pairs);
        QCOMPARE(heat.Keys[KeyB].Typed, typedB);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        if (!detailName.isEmpty() && !detailIsFolder)
            QCOMPARE(ReadBytes(dir.filePath(detailName)), detailBytes);
    }

    // The value word is read without regard to case or surrounding blanks, with LF or CRLF line
    // ends. Any other word, another section, or unreadable bytes leave the view at miss rate.
    void viewSetting_data() {
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("byTime");
        QTest::newRow("no file") << false << QByteArray() << false;
        QTest::newRow("empty file") << true << QByteArray() << false;
        QTest::newRow("mean time") << true << QByteArray("[KeyHeat]\r\nView=MeanTime\r\n") << true;
        QTest::newRow("edited by hand") << true << QByteArray("[KeyHeat]\nView = meantime \n") << true;
        QTest::newRow("miss rate") << true << QByteArray("[KeyHeat]\nView=MissRate\n") << false;
        QTest::newRow("unknown word") << true << QByteArray("[KeyHeat]\nView=1\n") << false;
        QTest::newRow("other section") << true << QByteArray("[Entry]\nView=MeanTime\n") << false;
        QTest::newRow("garbage") << true << QByteArray("\xff\xfe[KeyHeat\n=\n\x01") << false;
    }
    void viewSetting() {
        QFETCH(bool, written);
        QFETCH(QByteArray, file);
        QFETCH(bool, byTime);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (written)
            WriteBytes(dir.filePath(ExtraSettings::FileName()), file);
        QCOMPARE(ExtraSettings::Load(dir.path()).KeyHeatByTime, byTime);
    }

    // Another field is set so that the comparison shows saving the view keeps the rest of the
    // settings. Each value is saved over the previous one and must load back equal.
    void viewSettingRoundTrip() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ExtraSettings extra;
        extra.EntryMailAddress = u"entry@example.com"_s;
        for (const bool byTime : {true, false}) {
            extra.KeyHeatByTime = byTime;
            QVERIFY(extra.Save(dir.path(), nullptr));
            QCOMPARE(ExtraSettings::Load(dir.path()), extra);
        }
    }
};

PICORANT_TEST_GUILESS(tst_KeyHeat)
#include "tst_keyheat.moc"
