/*
 * Tests AnalyseRun, which turns one recorded 400-key run into cumulative times C, speeds and
 * levels, stability figures, fast and slow word and key-pair picks, rank texts, lap marks and
 * what-if lines. It also tests the replay and graph helpers that read AnalyseRun's result. Runs
 * are built here: RunWithSeparators numbers the words and gives every key 150 ms, WordsRun makes
 * 80 four-letter words, SetKeys retimes stretches, and Finish derives the eight laps and the total
 * as a finished run holds them. Finish must therefore follow every key change, or the laps
 * disagree with the keys. Ranking and PutList fill the ranking table that the comparing tests pass
 * in. unreadable and timesWithinRounding mark which inconsistencies AnalyseRun refuses and which
 * it lets through.
 */
#include "TestMain.h"
#include "analysis/Replay.h"
#include "analysis/RunAnalysis.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Floats = QList<float>;
using Ints = QList<int>;

// Word slot that marks a separator key instead of a word number.
constexpr qint32 Separator = 400;

// Word numbers go up after each separator; every key takes 150 ms.
RunDetail RunWithSeparators(const Ints& separators) {
    RunDetail run;
    int word = 0;
    for (int p = 0; p < 400; ++p) {
        const bool separator = separators.contains(p);
        // Each key reads 'a' + p % 5, so position 77 is 'c' and 78 is 'd'.
        run.Chars[p] = separator ? u"_"_s : QString(QChar(u'a' + (p % 5)));
        run.WordSlots[p] = separator ? Separator : word;
        run.KeyTimes[p] = 150;
        // -1 means no miss, unlike 0, which the cell tips show as a miss offset of 0.000.
        run.MissOffsets[p] = -1;
        // The word number moves on only after a separator, so all keys before it share one number.
        word += separator ? 1 : 0;
    }
    return run;
}

// Laps and total from the key times, as a finished run has them.
void Finish(RunDetail& run) {
    run.Total = 0;
    // Lap k is the 50 keys from position 50k, summed in ms and stored in seconds; the total is the
    // sum of the laps, 60.0 for 400 keys of 150 ms.
    for (int k = 0; k < 8; ++k) {
        float lap = 0;
        for (int p = 50 * k; p < 50 * k + 50; ++p)
            lap += run.KeyTimes[p];
        run.Laps[k] = lap / 1000;
        run.Total += run.Laps[k];
    }
}

// Words "abcd" at 5n to 5n+3 and a separator after each: words 0 to 79.
RunDetail WordsRun() {
    Ints separators;
    // Separators at 4, 9, ..., 399: 80 of them, so the last key closes word 79.
    for (int p = 4; p < 400; p += 5)
        separators << p;
    RunDetail run = RunWithSeparators(separators);
    for (int n = 0; n < 80; ++n)
        run.Words[n] = u"abcd"_s;
    return run;
}

// Both from and to are included.
void SetKeys(RunDetail& run, int from, int to, float ms) {
    for (int p = from; p <= to; ++p)
        run.KeyTimes[p] = ms;
}

// 60 s: two fast stretches of 100 ms keys (100-119, 200-219) and a slow one of 250 ms (300-319).
// Laps 7.5 7.5 6.5 7.5 6.5 7.5 9.5 7.5; C[i] = 150 (i + 1) up to position 99.
RunDetail SpeedRun() {
    // Positions 100-149 take 20 x 100 + 30 x 150 = 6500 ms, and positions 300-349 take 20 x 250 +
    // 30 x 150 = 9500 ms.
    RunDetail run = WordsRun();
    SetKeys(run, 100, 119, 100);
    SetKeys(run, 200, 219, 100);
    SetKeys(run, 300, 319, 250);
    Finish(run);
    return run;
}

// Slots 0-99 with the given times from slot 0, the rest empty (999.9).
RankingTable Ranking(const Floats& times) {
    // Later slots read as empty, so a short list leaves the rest of the table unranked.
    RankingTable table{};
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[slot].Time = slot < times.size() ? times[slot] : EmptyRankTime;
    return table;
}

void PutList(RankingTable& table, int firstSlot, const Floats& values) {
    for (int i = 0; i < 10; ++i)
        (i < 5 ? table[firstSlot].Laps[i] : table[firstSlot + 1].Laps[i - 5]) =
            i < values.size() ? values[i] : 0;
}

// Logs the failure text so that a failing row shows why; the result is returned either way, for
// the caller to check Ok.
RunAnalysis Analysed(const RunDetail& run, int recordIndex = 0, const RankingTable* ranking = nullptr) {
    const RunAnalysis analysis = AnalyseRun(run, recordIndex, ranking);
    if (!analysis.Ok)
        qWarning("analysis failed: %s", qPrintable(analysis.Failure));
    return analysis;
}

Ints WordsOf(const std::vector<WordPick>& picks) {
    Ints words;
    for (const WordPick& pick : picks)
        words << pick.Word;
    return words;
}

// Maps the expected mark text to its kind: empty is none, "+" faster, "*" fastest, anything else a
// place number.
LapMarkKind KindOf(const QString& mark) {
    if (mark.isEmpty())
        return LapMarkKind::None;
    if (mark == u"+")
        return LapMarkKind::Faster;
    if (mark == u"*")
        return LapMarkKind::Fastest;
    return LapMarkKind::Place;
}

} // namespace

// Lets ReadyText serve as a QTest data column in replaySteps.
Q_DECLARE_METATYPE(ReadyText)

class tst_RunAnalysis : public QObject {
    Q_OBJECT
private slots:
    void cumulativeTimesRoundHalfToEven() {
        RunDetail run = SpeedRun();
        // The first five keys sum to 152 ms instead of 750, so C[5] is 152 + 150 = 302 and C[398]
        // is 59850 - 598 = 59252.
        const float keys[] = {0.5f, 1.0f, 0.5f, 0.5f, 149.5f};
        for (int p = 0; p < 5; ++p)
            run.KeyTimes[p] = keys[p];
        // The total replaces the last sum; lap 1 also holds the time the text took to show.
        run.Laps[0] += 1.2346f;
        // C[399] comes from the total, 61234.6 ms rounded to 61235, not from 59252 + 150.
        run.Total = 61.2346f;
        const RunAnalysis a = Analysed(run);
        QVERIFY(a.Ok);
        const Ints c{a.C[0], a.C[1], a.C[2], a.C[3], a.C[4], a.C[5], a.C[398], a.C[399]};
        QCOMPARE(c, (Ints{0, 1, 2, 2, 152, 302, 59252, 61235}));
    }

    void speedFigures() {
        const RunAnalysis a = Analysed(SpeedRun());
        QVERIFY(a.Ok);
        QCOMPARE(a.Total, 60.0f);
        // 400 keys in 60 s is 400 a minute.
        QCOMPARE(a.AvgSpeed, 400.0f);
        QCOMPARE(a.Level, u"SA"_s);
        QCOMPARE(a.LapLevels[2], u"XH"_s); // 8 x 6.5 = 52
        QCOMPARE(a.LapLevels[6], u"SI"_s); // 76
        // Top and worst speeds come from 20-key stretches: 20 keys at 100 ms take 2 s, 600 a
        // minute; at 250 ms they take 5 s, 240 a minute; the range is 600 - 240 = 360.
        QCOMPARE(a.TopSpeed, 600.0f);
        QCOMPARE(a.WorstSpeed, 240.0f);
        QCOMPARE(a.SpeedRange, 360.0f);
        QCOMPARE(a.TopStart, 100); // the later equal stretch at 200 does not win
        QCOMPARE(a.WorstStart, 300);
        QCOMPARE(a.LapStability, u"73.3%"_s);
        QCOMPARE(a.HighSideStability, u"50.0%"_s);
        QCOMPARE(a.LowSideStability, u"60.0%"_s);
        // No miss offsets are set, so no time is lost.
        QCOMPARE(a.TimeLoss, 0.0f);
    }

    void lapStability_data() {
        QTest::addColumn<Floats>("laps");
        QTest::addColumn<QString>("text");
        QTest::newRow("equal laps") << Floats{7.5, 7.5, 7.5, 7.5, 7.5, 7.5, 7.5, 7.5} << u"100.0%"_s;
        // The average lap is (7 x 7 + 17) / 8 = 8.25, and 17 exceeds twice that, 16.5: stability
        // 0.0%.
        QTest::newRow("one lap over twice the average") << Floats{7, 7, 7, 7, 7, 7, 7, 17} << u"0.0%"_s;
        QTest::newRow("one lap slower") << Floats{7.5, 7.5, 7.5, 7.5, 7.5, 7.5, 7.5, 9.5} << u"77.4%"_s;
    }
    void lapStability() {
        QFETCH(Floats, laps);
        QFETCH(QString, text);
        RunDetail run = WordsRun();
        for (int k = 0; k < 8; ++k)
            SetKeys(run, 50 * k, 50 * k + 49, laps[k] * 20);
        Finish(run);
        QCOMPARE(run.Laps[7], laps[7]);
        QCOMPARE(Analysed(run).LapStability, text);
    }

    void cellTips_data() {
        QTest::addColumn<float>("time");
        QTest::addColumn<float>("missOffset");
        QTest::addColumn<QString>("tip");
        // The key time in ms is shown as seconds; an offset of -1 adds nothing, while 0 or more is
        // added in parentheses, so 50 ms with 56 ms gives 0.050(0.056).
        QTest::newRow("no miss") << 1234.0f << -1.0f << u"1.234秒"_s;
        QTest::newRow("offset 0") << 1234.0f << 0.0f << u"1.234(0.000)秒"_s;
        QTest::newRow("missed") << 50.0f << 56.0f << u"0.050(0.056)秒"_s;
    }
    void cellTips() {
        QFETCH(float, time);
        QFETCH(float, missOffset);
        QFETCH(QString, tip);
        RunDetail run = SpeedRun();
        run.KeyTimes[30] = time;
        run.MissOffsets[30] = missOffset;
        Finish(run);
        QCOMPARE(Analysed(run).CellTips[30], tip);
    }

    void wordRange_data() {
        QTest::addColumn<Ints>("separators");
        QTest::addColumn<int>("lastWord");
        QTest::addColumn<Ints>("fast");
        QTest::addColumn<Ints>("slow");
        Ints everySeventh;
        // Separators at 6, 13, ..., 398 give six-letter words; position 399 alone starts word 57.
        for (int p = 6; p < 400; p += 7)
            everySeventh << p;
        // Word 57 is cut after its first letter at 399, typed fastest of all.
        QTest::newRow("last word cut at 399")
            << everySeventh << 56 << Ints{0, 1, 2, 3, 4, 5, 6, 7} << Ints{8, 9, 10, 11, 12, 13, 14, 15};
        // Word 0 runs to 99 and word 1 from 101 to 198, and the keys from 200 on have no closing
        // separator; only words 0 and 1 are counted and no slow word is picked.
        QTest::newRow("last separator at 199") << Ints{100, 199} << 1 << Ints{0, 1} << Ints{};
        // Moving the last separator to 198 leaves only word 0 counted, although word 1 is closed.
        QTest::newRow("last separator before 199") << Ints{100, 198} << 0 << Ints{0} << Ints{};
    }
    void wordRange() {
        QFETCH(Ints, separators);
        QFETCH(int, lastWord);
        QFETCH(Ints, fast);
        QFETCH(Ints, slow);
        RunDetail run = RunWithSeparators(separators);
        SetKeys(run, 0, 19, 100);
        // Position 399 is the fastest key of all, but it belongs to no counted word, so it stays
        // unhighlighted.
        run.KeyTimes[399] = 10;
        Finish(run);
        const RunAnalysis a = Analysed(run);
        QVERIFY(a.Ok);
        QCOMPARE(a.LastWord, lastWord);
        // One pace for each counted word, 0 through LastWord.
        QCOMPARE(int(a.Paces.size()), lastWord + 1);
        QCOMPARE(WordsOf(a.FastWords), fast);
        QCOMPARE(WordsOf(a.SlowWords), slow);
        QCOMPARE(a.Highlights[399], WordHighlight::None);
    }

    void picks() {
        RunDetail run = WordsRun();
        SetKeys(run, 50, 53, 100);   // word 10
        SetKeys(run, 100, 103, 100); // word 20, as fast as word 10
        SetKeys(run, 150, 153, 90);  // word 30
        SetKeys(run, 200, 203, 300); // word 40
        SetKeys(run, 250, 253, 300); // word 50, as slow as word 40
        SetKeys(run, 300, 303, 400); // word 60
        run.KeyTimes[77] = 99999;    // word 15: a pause is no slow pair
        run.KeyTimes[78] = 99998;
        run.MissOffsets[201] = 120; // word 40 lost 120 ms
        run.MissOffsets[251] = 0;   // word 50: no loss
        run.Words[10] = u"abcdefghi"_s;
        run.Words[20] = u"abcdefgh"_s;
        run.Words[30] = u"abcdefghijklm"_s;
        run.Words[60] = u"nopqrstuvwxyz"_s;
        Finish(run);
        const RunAnalysis a = Analysed(run);
        QVERIFY(a.Ok);

        // Word 30 at 90 ms a key comes first, then words 10 and 20, tied at 100 ms, in word order,
        // then words 0-4 at the common 150 ms.
        QCOMPARE(WordsOf(a.FastWords), (Ints{30, 10, 20, 0, 1, 2, 3, 4}));
        // Words longer than ten letters show their first ten and an ellipsis.
        QCOMPARE(a.FastWords[0].Text, u"abcdefghij…"_s);
        QCOMPARE(a.FastWords[0].ToolTip, u"abcdefghijklm"_s);
        // TimeText is the word's mean key time: 360 ms over 4 keys.
        QCOMPARE(a.FastWords[0].TimeText, u"0.090 秒"_s);
        QCOMPARE(a.FastWords[1].Text, u"abcdefghi"_s);
        QCOMPARE(a.FastWords[1].ToolTip, u"abcdefghi"_s);
        QCOMPARE(a.FastWords[2].ToolTip, QString());
        QCOMPARE(a.FastWords[3].TimeText, u"0.150 秒"_s);

        // The fast words are out of the running; word 15's pause makes it the slowest.
        QCOMPARE(WordsOf(a.SlowWords), (Ints{15, 60, 40, 50, 5, 6, 7, 8}));
        // Word 15 spans positions 75-78: (150 + 150 + 99999 + 99998) / 4 = 50074.25 ms.
        QCOMPARE(a.SlowWords[0].TimeText, u"50.074 秒"_s);
        QCOMPARE(a.SlowWords[1].Text, u"nopqrstuvw…"_s);
        QCOMPARE(a.SlowWords[1].ToolTip, QString());
        // Word 40's 120 ms loss over its 4 keys is 30 ms a key.
        QCOMPARE(a.SlowWords[2].LossText, u"0.030 秒"_s);
        // A loss of 0 shows as a dash.
        QCOMPARE(a.SlowWords[3].LossText, u"-     "_s);

        Ints pairs;
        for (const SlowPair& pair : a.SlowPairs)
            pairs << pair.Position;
        // Each pair's Position is its second key: pair 78 is keys 77 and 78, read as 'c' and 'd'.
        QCOMPARE(pairs, (Ints{78, 301, 302, 303, 201, 202, 203, 251}));
        QCOMPARE(a.SlowPairs[0].First, u"c"_s);
        QCOMPARE(a.SlowPairs[0].Second, u"d"_s);
        // The tips are the two key times, 99999 and 99998 ms.
        QCOMPARE(a.SlowPairs[0].FirstTip, u"99.999 秒"_s);
        QCOMPARE(a.SlowPairs[0].SecondTip, u"99.998 秒"_s);
        QCOMPARE(a.SlowPairs[2].FirstTip, u"0.400 秒"_s); // its first letter was picked before

        // Highlights cover the keys of picked words; 154 is the separator after word 30, and 45
        // lies in word 9, which is picked neither way.
        QCOMPARE(a.Highlights[150], WordHighlight::Fast);
        QCOMPARE(a.Highlights[0], WordHighlight::Fast);
        QCOMPARE(a.Highlights[75], WordHighlight::Slow);
        QCOMPARE(a.Highlights[303], WordHighlight::Slow);
        QCOMPARE(a.Highlights[154], WordHighlight::None);
        QCOMPARE(a.Highlights[45], WordHighlight::None);
    }

    void rankText_data() {
        QTest::addColumn<int>("recordKind");
        QTest::addColumn<int>("rankOrDay");
        QTest::addColumn<bool>("withRanking");
        QTest::addColumn<QString>("text");
        // A last or best run holds its zero-based place, shown one higher; 100 reads as unranked
        // and 99 as the 100th place.
        QTest::newRow("last run ranked") << 0 << 4 << true << u"5 位"_s;
        QTest::newRow("best run unranked") << 1 << 100 << true << u"- 位"_s;
        QTest::newRow("last run at the last place") << 0 << 99 << true << u"100 位"_s;
        QTest::newRow("run just finished: the last run") << 2 << 4 << true << u"5 位"_s;
        // The no-miss and 1-4-miss records hold a day number: their time is looked up (60.0 is in slot 6).
        QTest::newRow("no-miss run in the ranking") << 10 << 41000 << true << u"7 位"_s;
        // Without a ranking to look the time up in, even a record that holds a day number is read
        // as a place: 4 gives the 5th.
        QTest::newRow("without a ranking: read as a best run") << 11 << 4 << false << u"5 位"_s;
    }
    void rankText() {
        QFETCH(int, recordKind);
        QFETCH(int, rankOrDay);
        QFETCH(bool, withRanking);
        QFETCH(QString, text);
        RunDetail run = SpeedRun();
        run.RankOrDay = rankOrDay;
        const RankingTable ranking = Ranking({50, 51, 52, 53, 54, 55, 60, 61});
        // DetailRecordIndex turns each kind into the record index AnalyseRun takes.
        QCOMPARE(Analysed(run, DetailRecordIndex(recordKind), withRanking ? &ranking : nullptr).RankText,
                 text);
    }

    void rankTextLooksUpExactTime() {
        // Neither 59.999 nor 60.001 equals the run's 60.000, so no place is found although 60.000
        // falls between them.
        const RankingTable ranking = Ranking({59.999f, 60.001f});
        QCOMPARE(Analysed(SpeedRun(), 3, &ranking).RankText, u"- 位"_s);
    }

    void lapMarks_data() {
        QTest::addColumn<Floats>("bestLaps");
        QTest::addColumn<float>("firstPlace");
        QTest::addColumn<QStringList>("marks");
        // Laps of SpeedRun: 7.5 7.5 6.5 7.5 6.5 7.5 9.5 7.5.
        QTest::newRow("places and faster than the No. 1's laps")
            << Floats{6.0f, 6.5f, 6.8f, 7.0f, 7.1f, 7.2f, 7.3f, 7.4f, 7.6f, 7.7f} << 70.0f
            << QStringList{u"+"_s, u"+"_s, u"2"_s, u"+"_s, u"2"_s, u"+"_s, QString(), u"+"_s};
        QTest::newRow("a lap in both halves takes the higher place")
            << Floats{6.0f, 6.1f, 6.2f, 7.5f, 7.5f, 7.5f, 7.5f, 7.5f, 7.5f, 8.0f} << 50.0f
            << QStringList{u"4"_s, u"4"_s, QString(), u"4"_s, QString(), u"4"_s, QString(), u"4"_s};
        // The No. 1's average lap is its total over 8 laps, 60 / 8 = 7.5 here, so laps of 7.5 get
        // no mark and 6.5 gets "+"; in the first row 70 / 8 = 8.75 leaves only 9.5 unmarked.
        QTest::newRow("a lap equal to the No. 1's average lap: no mark")
            << Floats{1, 2, 3, 4, 5, 6, 6.1f, 6.2f, 6.3f, 6.4f} << 60.0f
            << QStringList{QString(), QString(), u"+"_s, QString(), u"+"_s, QString(), QString(), QString()};
        // Both 6.5 laps are the run's fastest, and only the first of them gets "*".
        QTest::newRow("no mark: the first of two equal fastest laps")
            << Floats{5, 5, 5, 5, 5, 5, 5, 5, 5, 5} << 40.0f
            << QStringList{QString(), QString(), u"*"_s,    QString(),
                           QString(), QString(), QString(), QString()};
    }
    void lapMarks() {
        QFETCH(Floats, bestLaps);
        QFETCH(float, firstPlace);
        QFETCH(QStringList, marks);
        // The first-place time sets the No. 1's average lap; the ten best laps go into two slots
        // from BestLaps.
        RankingTable ranking = Ranking({firstPlace});
        PutList(ranking, RankingSlot::BestLaps, bestLaps);
        const RunAnalysis a = Analysed(SpeedRun(), 0, &ranking);
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(a.LapMarks[k].Text, marks[k]);
            QCOMPARE(a.LapMarks[k].Kind, KindOf(marks[k]));
        }
    }

    void withoutRankingNothingIsCompared() {
        RunDetail run = SpeedRun();
        // A 1.5 s miss loss at position 10 gives the no-miss line a time, 60 - 1.5 = 58.5, but
        // nothing to compare it with.
        run.MissOffsets[10] = 1500;
        const RunAnalysis a = Analysed(run, 2, nullptr);
        for (const LapMark& mark : a.LapMarks)
            QCOMPARE(mark.Kind, LapMarkKind::None);
        QCOMPARE(a.TopSpeedPlace, QString());
        QCOMPARE(a.FirstKeyPlace, QString());
        QCOMPARE(a.NoMissLine, u"58.500 秒 )"_s);
        // 56.667 is the best first-half pace stretched to 400 keys: C[119] = 17000 ms over 120
        // keys, times 400, is 56666.7 ms.
        QCOMPARE(a.FirstHalfLine, u"56.667秒 XJ  -"_s);
    }

    void topTenPlaces() {
        RankingTable ranking = Ranking({50});
        PutList(ranking, RankingSlot::TopSpeed, {900, 800, 700, 650, 640, 630, 600, 500, 450, 420});
        PutList(ranking, RankingSlot::WorstSpeed, {240, 230, 220, 210, 200, 240, 190, 180, 170, 160});
        PutList(ranking, RankingSlot::FirstKey,
                {0.1f, 0.11f, 0.12f, 0.13f, 0.14f, 0.141f, 0.142f, 0.143f, 0.144f, 0.15f});
        const RunAnalysis a = Analysed(SpeedRun(), 0, &ranking);
        // The run's 600 ties the 7th entry and takes its place.
        QCOMPARE(a.TopSpeedPlace, u"7"_s);
        // 240 equals the first entry, so it places 1st.
        QCOMPARE(a.WorstSpeedPlace, u"1"_s);
        // The first key took 150 ms, equal to the tenth entry, 0.15.
        QCOMPARE(a.FirstKeyPlace, u"10"_s);

        // Now 600.01 is 7th and entries 8-10 are written as 0, so 600 earns no place.
        PutList(ranking, RankingSlot::TopSpeed, {900, 800, 700, 650, 640, 630, 600.01f});
        QCOMPARE(Analysed(SpeedRun(), 0, &ranking).TopSpeedPlace, QString());
    }

    void whatIf_data() {
        QTest::addColumn<Floats>("times");
        QTest::addColumn<QString>("noMiss");
        QTest::addColumn<QString>("firstHalf");
        // No misses: 60.000 - 1.500; best paces at 119 (17000 ms) and 219 (31000 ms).
        QTest::newRow("equal time") << Floats{58.0f, 58.5f} << u"58.500秒 SS  2"_s << u"56.667秒 XJ  1"_s;
        // 58.49995 is within 0.0001 of 58.5, so it counts as a tie and 58.5 still places 2nd.
        QTest::newRow("within 0.0001 slower")
            << Floats{58.0f, 58.49995f} << u"58.500秒 SS  2"_s << u"56.667秒 XJ  1"_s;
        // 58.4998 is faster by more than 0.0001, so it counts ahead: 3rd.
        QTest::newRow("beyond 0.0001")
            << Floats{58.0f, 58.4998f} << u"58.500秒 SS  3"_s << u"56.667秒 XJ  1"_s;
        Floats full(100, 50.0f);
        full[99] = 56.7f;
        // 100 entries of 50 s leave 58.5 unplaced, while 56.667 beats only slot 99's 56.7 and
        // takes its place, the 100th.
        QTest::newRow("full ranking") << full << u"58.500秒 SS  -"_s << u"56.667秒 XJ100"_s;
        // An all-zero table, as when no ranking file was read, gives no places.
        QTest::newRow("missing ranking file")
            << Floats(100, 0.0f) << u"58.500秒 SS  -"_s << u"56.667秒 XJ  -"_s;
    }
    void whatIf() {
        QFETCH(Floats, times);
        QFETCH(QString, noMiss);
        QFETCH(QString, firstHalf);
        RunDetail run = SpeedRun();
        run.MissOffsets[10] = 1500;
        const RankingTable ranking = Ranking(times);
        const RunAnalysis a = Analysed(run, 0, &ranking);
        QCOMPARE(a.TimeLoss, 1.5f);
        QCOMPARE(a.NoMissLine, noMiss);
        QCOMPARE(a.FirstHalfAt, 119);
        QCOMPARE(a.FirstHalfLine, firstHalf);
        QCOMPARE(a.SecondHalfAt, 219);
        // C[219] = 31000 ms over 220 keys is 56363.6 ms for 400 keys.
        QVERIFY2(a.SecondHalfLine.startsWith(u"56.364秒 XJ"), qPrintable(a.SecondHalfLine));
    }

    // C[i] / i equal over a stretch of a half: the earliest position of it is the best pace.
    void bestPaceTies_data() {
        QTest::addColumn<Ints>("stretches"); // first, last, ms of each stretch of keys; 150 ms elsewhere
        QTest::addColumn<int>("firstHalfAt");
        QTest::addColumn<int>("secondHalfAt");
        // C[151] = 15000 + 52 x 60 = 120 x 151; then 120 ms keys keep C[i] / i at 120 up to 170.
        QTest::newRow("first half") << Ints{100, 151, 60, 152, 170, 120} << 151 << 200;
        // C[306] = 30000 + 107 x 120 = 140 x 306; then 140 ms keys keep C[i] / i at 140 up to 330.
        QTest::newRow("second half") << Ints{200, 306, 120, 307, 330, 140} << 199 << 306;
    }
    void bestPaceTies() {
        QFETCH(Ints, stretches);
        RunDetail run = WordsRun();
        // Reads the stretches as triples of first position, last position and key time in ms.
        for (int s = 0; s + 2 < stretches.size(); s += 3)
            SetKeys(run, stretches[s], stretches[s + 1], float(stretches[s + 2]));
        Finish(run);
        const RunAnalysis a = Analysed(run);
        QVERIFY(a.Ok);
        QTEST(a.FirstHalfAt, "firstHalfAt");
        QTEST(a.SecondHalfAt, "secondHalfAt");
    }

    void curves_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("instant");
        QTest::addColumn<QString>("instantLevel");
        QTest::addColumn<double>("average");
        QTest::addColumn<QString>("averageLevel");
        QTest::newRow("first") << 19 << 400.0 << u"SA"_s << 400.0 << u"SA"_s;
        // At 119 the last 20 keys took 100 ms each, 600 a minute; the average is 120 keys in 17000
        // ms.
        QTest::newRow("end of a fast stretch") << 119 << 600.0 << u"XB"_s << 120 * 60000.0 / 17000 << u"XJ"_s;
        QTest::newRow("last") << 399 << 400.0 << u"SA"_s << 400.0 << u"SA"_s;
    }
    void curves() {
        QFETCH(int, i);
        QFETCH(double, instant);
        QFETCH(QString, instantLevel);
        QFETCH(double, average);
        QFETCH(QString, averageLevel);
        const RunAnalysis a = Analysed(SpeedRun());
        QCOMPARE(InstantSpeed(a, i), instant);
        QCOMPARE(InstantLevel(a, i), instantLevel);
        QCOMPARE(AverageSpeedAt(a, i), average);
        QCOMPARE(AverageLevelAt(a, i), averageLevel);
    }

    void unreadable_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("no total") << 0;
        QTest::newRow("a lap of zero") << 1;
        QTest::newRow("first 20 keys in no time") << 2;
        QTest::newRow("20 keys in no time later on") << 3;
        QTest::newRow("key time beyond 32 bits") << 5;
        QTest::newRow("key time not a number") << 6;
        QTest::newRow("two separators at the end") << 7;
        QTest::newRow("a word without letters") << 8;
        QTest::newRow("total not the sum of the laps") << 9;
        QTest::newRow("a lap shorter than its keys") << 10;
        QTest::newRow("lap 1 shorter than its keys") << 11;
    }
    void unreadable() {
        QFETCH(int, damage);
        RunDetail run = SpeedRun();
        switch (damage) {
        case 0:
            run.Total = 0;
            break;
        case 1:
            run.Laps[3] = 0;
            break;
        case 2:
            SetKeys(run, 0, 19, 0);
            break;
        case 3:
            SetKeys(run, 120, 139, 0);
            break;
        case 5:
            run.KeyTimes[5] = 3e9f;
            break;
        case 6:
            run.KeyTimes[5] = std::numeric_limits<float>::quiet_NaN();
            break;
        case 7:
            // Position 399 is already a separator, so 398 and 399 both close words.
            run.Chars[398] = u"_"_s;
            run.WordSlots[398] = Separator;
            break;
        case 8:
            // Positions 15-18 of word 3 are given to word 4, leaving word 3 with only its
            // separator.
            std::fill(run.WordSlots.begin() + 15, run.WordSlots.begin() + 19, 4);
            break;
        case 9:
            // Keys of 150 ms, one of them not whole: the speeds barely differ.
            run = WordsRun();
            // The laps still sum to 60, but the total says 30.
            run.KeyTimes[200] = 150.001f;
            run.Laps.fill(7.5f);
            run.Total = 30;
            break;
        case 10:
            // Moving 0.3 s from lap 4 to lap 5 makes lap 4 shorter than its keys;
            // timesWithinRounding shows that 0.25 s is let through.
            run.Laps[3] -= 0.3f;
            run.Laps[4] += 0.3f;
            break;
        case 11:
            run.Laps[0] -= 0.3f;
            run.Laps[1] += 0.3f;
            break;
        }
        // AnalyseRun is called directly so that the expected failure logs no warning.
        const RunAnalysis a = AnalyseRun(run, 0, nullptr);
        QVERIFY(!a.Ok);
        QVERIFY(!a.Failure.isEmpty());
    }

    // Laps come from exact clock readings, key times from readings that other copies keep as
    // singles, and lap 1 also holds the time the text took to show at GO.
    void timesWithinRounding_data() {
        QTest::addColumn<int>("lap");
        QTest::addColumn<float>("longer"); // seconds the lap is longer than its keys
        QTest::addColumn<int>("shorterLap");
        // Lap 1 and the total grow by 2.5 s, which lap 1 may hold for the text shown at GO.
        QTest::newRow("text shown late at GO") << 0 << 2.5f << -1;
        // Moving 0.25 s from lap 5 to lap 4 leaves the total and the keys alone.
        QTest::newRow("readings kept as singles") << 3 << 0.25f << 4;
        // Lap 1 is 0.25 s shorter than its keys and lap 2 that much longer.
        QTest::newRow("lap 1 a little short") << 0 << -0.25f << 1;
    }
    void timesWithinRounding() {
        QFETCH(int, lap);
        QFETCH(float, longer);
        QFETCH(int, shorterLap);
        RunDetail run = SpeedRun();
        run.Laps[lap] += longer;
        if (shorterLap >= 0)
            run.Laps[shorterLap] -= longer;
        else
            run.Total += longer;
        const RunAnalysis a = AnalyseRun(run, 0, nullptr);
        QVERIFY2(a.Ok, qPrintable(a.Failure));
        // C[399] follows the total in every case, rounded to whole ms.
        QCOMPARE(a.C[399], qint32(std::lround(run.Total * 1000)));
    }

    void evenRunIsAnalysed() {
        // Every key alike: no range of speeds, still a sound run.
        RunDetail run = WordsRun();
        Finish(run);
        const RunAnalysis a = AnalyseRun(run, 0, nullptr);
        QVERIFY(a.Ok);
        // With every key at 150 ms, the top and worst speeds are equal.
        QCOMPARE(a.SpeedRange, 0.0f);
    }

    void replaySteps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<Ints>("played"); // first and last position, or empty
        QTest::addColumn<ReadyText>("ready");
        QTest::addColumn<bool>("finished");
        // C[i] = 150 (i + 1) up to 99; C[399] = 60000.
        // "Ready" blinks from the start, while a long first keystroke is still due.
        QTest::newRow("due exactly now: next tick, Ready blinks")
            << 0 << qint64(150) << Ints{} << ReadyText::Shown << false;
        // C[19] = 3000 is not yet due at 2900 ms.
        QTest::newRow("nothing due before the first speed: second half")
            << 19 << qint64(2900) << Ints{} << ReadyText::Hidden << false;
        // C[25] = 3900 is still ahead at 3800 ms; with nothing due after the first speed, Ready is
        // left as it is.
        QTest::newRow("nothing due after the first speed")
            << 25 << qint64(3800) << Ints{} << ReadyText::Unchanged << false;
        // A step is due once the elapsed time exceeds its C: 151 ms plays position 0 (C[0] = 150),
        // while exactly 150 ms waits for the next tick.
        QTest::newRow("first key, first half second")
            << 0 << qint64(151) << Ints{0, 0} << ReadyText::Shown << false;
        // At 700 ms positions 1-3 (C = 300, 450, 600) are due, but not 4 at 750.
        QTest::newRow("second half second") << 1 << qint64(700) << Ints{1, 3} << ReadyText::Hidden << false;
        QTest::newRow("up to the first speed")
            << 4 << qint64(3001) << Ints{4, 19} << ReadyText::Hidden << false;
        // C[49] = 7500, so a single tick catches up through position 49.
        QTest::newRow("late tick plays all due")
            << 20 << qint64(7600) << Ints{20, 49} << ReadyText::Hidden << false;
        // Past C[399] = 60000 the last steps play and the replay is finished.
        QTest::newRow("the end") << 390 << qint64(60001) << Ints{390, 399} << ReadyText::Hidden << true;
    }
    void replaySteps() {
        QFETCH(int, from);
        QFETCH(qint64, elapsed);
        QFETCH(Ints, played);
        QFETCH(ReadyText, ready);
        QFETCH(bool, finished);
        const RunAnalysis a = Analysed(SpeedRun());
        const ReplayTick tick = ReplayStepsDue(a, from, elapsed);
        Ints range;
        if (!tick.Steps.empty())
            range = {tick.Steps.front().Position, tick.Steps.back().Position};
        QCOMPARE(range, played);
        QCOMPARE(int(tick.Steps.size()), played.isEmpty() ? 0 : played[1] - played[0] + 1);
        // NextPosition is the first step not played, or from itself when nothing was due.
        QCOMPARE(tick.NextPosition, played.isEmpty() ? from : played[1] + 1);
        QCOMPARE(tick.Ready, ready);
        QCOMPARE(tick.Finished, finished);
    }

    void replayStepValues() {
        const RunAnalysis a = Analysed(SpeedRun());
        // 61000 ms is past the end, so all 400 steps come in one tick.
        const ReplayTick tick = ReplayStepsDue(a, 0, 61000);
        QCOMPARE(int(tick.Steps.size()), 400);
        const ReplayStep& before = tick.Steps[18];
        QVERIFY(!before.HasSpeeds);
        QVERIFY(!before.DrawsCurve);
        // Speeds start at position 19, the first with 20 keys behind it.
        const ReplayStep& first = tick.Steps[19];
        QVERIFY(first.HasSpeeds);
        QVERIFY(first.DrawsCurve);
        QCOMPARE(first.InstantSpeed, 400.0);
        QCOMPARE(first.AverageLevel, u"SA"_s);
        QCOMPARE(tick.Steps[119].InstantSpeed, 600.0);
        QCOMPARE(tick.Steps[119].InstantLevel, u"XB"_s);
        // LapShown is the last completed lap, -1 until position 49 closes lap 0.
        QCOMPARE(tick.Steps[48].LapShown, -1);
        QCOMPARE(tick.Steps[49].LapShown, 0);
        QCOMPARE(tick.Steps[398].LapShown, 6);
        QCOMPARE(tick.Steps[399].LapShown, 7);
        // The last step, 399, draws no curve.
        QVERIFY(!tick.Steps[399].DrawsCurve);
        // ReplayClockText shows ms as seconds with three places.
        QCOMPARE(ReplayClockText(61000), u"61.000"_s);
        QCOMPARE(ReplayClockText(5), u"0.005"_s);
    }

    // Each lap after the first is moved two columns right: position 50 in lap 1 goes to 52, and
    // 399 in lap 7 to 399 + 7 x 2 = 413.
    void graphColumns() {
        QCOMPARE((Ints{GraphColumn(0), GraphColumn(49), GraphColumn(50), GraphColumn(399)}),
                 (Ints{0, 49, 52, 413}));
    }
};

PICORANT_TEST_GUILESS(tst_RunAnalysis)
#include "tst_runanalysis.moc"
