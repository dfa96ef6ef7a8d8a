/*
 * Checks the ranking rules on a RankingTable. It covers where a run is inserted among the 100
 * ranked slots and how ties are counted, naming of new entries, the new-best marker, the ten best
 * laps, the three speed lists with their stored last places, and the difference text. Ranked slots
 * are 0 to RankedSlots - 1; Target, Countdown, BestLaps, TopSpeed, WorstSpeed and FirstKey lie
 * outside that range. A ten-value list is kept in the Laps of two neighbouring slots, five each;
 * PutList writes it and ListOf reads it back through TenListOf.
 */
#include "TestMain.h"
#include "records/RankingRules.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Floats = QList<float>;

// Slots 0-99 empty as the reset leaves them, then the given times from slot 0.
RankingTable TableWith(const Floats& times) {
    // Value-initialised, so every slot outside the ranked range stays default. Ranked slots past
    // the given times get EmptyRankTime, which every run in these rows beats.
    RankingTable table{};
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[slot].Time = slot < times.size() ? times[slot] : EmptyRankTime;
    return table;
}

// A full ranking: 20.0, 20.25, ... 44.75.
Floats FullTimes() {
    Floats times;
    for (int slot = 0; slot < RankedSlots; ++slot)
        times << 20.0f + 0.25f * float(slot);
    return times;
}

TopRecord Run(float time) {
    TopRecord run;
    run.Time = time;
    // Seven 4-second laps plus time - 28 make the laps sum to the run time; 30.0 gives a last lap
    // of 2.0.
    run.Laps = {4, 4, 4, 4, 4, 4, 4, time - 28};
    run.Misses = 3;
    run.DateText = u"12.09.30"_s;
    return run;
}

// Values 0-4 go to Laps[0..4] of firstSlot and values 5-9 to Laps[0..4] of firstSlot + 1. Missing
// values are written as 0, and Laps[5..7] are left as they are.
void PutList(RankingTable& table, int firstSlot, const Floats& values) {
    for (int i = 0; i < 10; ++i)
        (i < 5 ? table[firstSlot].Laps[i] : table[firstSlot + 1].Laps[i - 5]) =
            i < values.size() ? values[i] : 0;
}

// Copies TenListOf's ten values into a QList so QTEST can compare them with a data column.
Floats ListOf(const RankingTable& table, int firstSlot) {
    const auto list = TenListOf(table, firstSlot);
    return Floats(list.begin(), list.end());
}

} // namespace

class tst_RankingRules : public QObject {
    Q_OBJECT
private slots:
    void insertRun_data() {
        QTest::addColumn<Floats>("times");
        QTest::addColumn<float>("run");
        QTest::addColumn<int>("insertPos");
        QTest::addColumn<int>("tiedAbove");
        QTest::addColumn<bool>("isTie");
        QTest::addColumn<int>("shownIndex");

        // InsertPos is where the run goes and TiedAbove how many equal times lie just above it.
        // ShownRankIndex is the rank shown, InsertPos - TiedAbove in every row here.
        QTest::newRow("empty table: new No. 1") << Floats{} << 30.0f << 0 << 0 << false << 0;
        // An equal time goes below all its equals. After 29.5, 30.0, 30.0 it lands at 3 and is
        // shown at rank index 3 - 2 = 1, with the two it ties.
        QTest::newRow("below a tie of two")
            << Floats{29.5f, 30.0f, 30.0f, 31.0f} << 30.0f << 3 << 2 << true << 1;
        QTest::newRow("below a tie of three") << Floats{30.0f, 30.0f, 30.0f} << 30.0f << 3 << 3 << true << 0;
        QTest::newRow("equal to No. 1") << Floats{30.0f, 31.0f} << 30.0f << 1 << 1 << true << 0;
        QTest::newRow("between two") << Floats{29.0f, 31.0f} << 30.0f << 1 << 0 << false << 1;
        // Equal to the 100th time does not enter. InsertPos 100 means not ranked, no tie is
        // reported and the table stays unchanged.
        QTest::newRow("equal to slot 99") << FullTimes() << 44.75f << 100 << 0 << false << 100;
        // 44.749 is faster than slot 99's 20.0 + 0.25 * 99 = 44.75, so it takes slot 99 and pushes
        // the old one out.
        QTest::newRow("0.001 faster than slot 99") << FullTimes() << 44.749f << 99 << 0 << false << 99;
        QTest::newRow("slower than slot 99") << FullTimes() << 50.0f << 100 << 0 << false << 100;
    }

    void insertRun() {
        QFETCH(Floats, times);
        QFETCH(float, run);
        QFETCH(int, insertPos);

        RankingTable table = TableWith(times);
        const RankingTable before = table;
        const InsertResult result = InsertRun(table, Run(run), false);
        QCOMPARE(result.InsertPos, insertPos);
        QTEST(result.TiedAbove, "tiedAbove");
        QTEST(result.IsTie, "isTie");
        QTEST(ShownRankIndex(result), "shownIndex");

        // Position 100 is the not-ranked result, and the whole table, special slots included, must
        // then be unchanged.
        if (insertPos == 100) {
            QCOMPARE(table, before);
            return;
        }
        // The new entry has no name yet but has the run's time, laps and misses. Its date has no "
        // *" suffix because the third argument is false.
        QCOMPARE(table[insertPos], (TopRecord{QString(), run, Run(run).Laps, 3, u"12.09.30"_s}));
        for (int slot = 0; slot < insertPos; ++slot)
            QCOMPARE(table[slot], before[slot]);
        // Everything below moved down one; the old 100th is gone.
        for (int slot = insertPos + 1; slot < RankedSlots; ++slot)
            QCOMPARE(table[slot], before[slot - 1]);
        // Only the ranked slots shift; the Target slot outside them must keep its value.
        QCOMPARE(table[RankingSlot::Target], before[RankingSlot::Target]);
    }

    void insertedEntriesKeepTheirNames() {
        RankingTable table = TableWith({});
        for (int slot = 0; slot < 15; ++slot) {
            table[slot].Time = 30.0f + float(slot);
            table[slot].Name = u"n%1"_s.arg(slot);
        }
        // 29.0 goes to slot 0, so each named entry shifts down one and the old n14 reaches slot
        // 15.
        InsertRun(table, Run(29.0f), false);
        QCOMPARE(table[15].Name, u"n14"_s); // pushed out of the top 15, still named

        // 60.0 follows the 16 filled slots at 16. With the third argument true the date gets " *"
        // appended, and the name is left empty.
        const InsertResult result = InsertRun(table, Run(60.0f), true);
        QCOMPARE(result.InsertPos, 16);
        QCOMPARE(table[16].Name, QString());
        QCOMPARE(table[16].DateText, u"12.09.30 *"_s);
        QCOMPARE(table[16].Misses, 3);
    }

    void nameTopEntry_data() {
        QTest::addColumn<int>("insertPos");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lastName");

        // Only positions 0-14 are named. A typed name is stored and remembered in lastName. An
        // empty one stores the time of day as hh:mm:ss and clears lastName. Position 15 gets no
        // name and lastName is untouched.
        QTest::newRow("typed name") << 3 << u"ken"_s << u"ken"_s << u"ken"_s;
        QTest::newRow("empty: time of day") << 0 << QString() << u"21:05:33"_s << QString();
        QTest::newRow("15th") << 14 << u"memo"_s << u"memo"_s << u"memo"_s;
        QTest::newRow("16th is never named") << 15 << u"memo"_s << QString() << u"old"_s;
    }

    void nameTopEntry() {
        QFETCH(int, insertPos);
        QFETCH(QString, accepted);
        RankingTable table = TableWith({});
        QString lastName = u"old"_s;
        // InsertResult is built by hand with no tie, so only InsertPos decides whether a name is
        // written.
        NameTopEntry(table, InsertResult{insertPos, 0, false}, accepted, QTime(21, 5, 33), lastName);
        QTEST(table[insertPos].Name, "name");
        QTEST(lastName, "lastName");
    }

    void markNewBestKeepsTheCountdown() {
        RankingTable table = TableWith({});
        // A countdown value in Laps[0] must survive the marker being written over the same slot.
        table[RankingSlot::Countdown].Laps[0] = 2;
        // Two calls in a row: the second time replaces the first, while Misses and DateText take
        // the marker values.
        MarkNewBest(table, 31.25f);
        MarkNewBest(table, 30.5f);
        const TopRecord& marker = table[RankingSlot::Countdown];
        QCOMPARE(marker.Time, 30.5f);
        QCOMPARE(marker.Misses, NewBestMarkerValue);
        QCOMPARE(marker.DateText, u"EWS"_s);
        QCOMPARE(marker.Laps[0], 2.0f);
    }

    void updateBestLaps_data() {
        QTest::addColumn<Floats>("before");
        QTest::addColumn<Floats>("laps");
        QTest::addColumn<Floats>("after");

        // EmptyBestLap fills unused places, so a fresh list takes all eight laps in ascending
        // order with two empty places after them.
        const Floats fresh(10, EmptyBestLap);
        QTest::newRow("fresh list") << fresh << Floats{4.1f, 3.9f, 4.0f, 4.0f, 4.2f, 4.3f, 4.0f, 4.5f}
                                    << Floats{3.9f, 4.0f, 4.0f, 4.0f,         4.1f,
                                              4.2f, 4.3f, 4.5f, EmptyBestLap, EmptyBestLap};
        const Floats full{3, 3, 3, 3, 3, 3, 3, 3, 3, 3.5f};
        // Nine 3s and a 3.5: of the run's laps only 3.25 is below the last place, so it replaces
        // the 3.5.
        QTest::newRow("beats only the last")
            << full << Floats{3.5f, 4, 4, 4, 4, 4, 3.25f, 4} << Floats{3, 3, 3, 3, 3, 3, 3, 3, 3, 3.25f};
    }

    void updateBestLaps() {
        QFETCH(Floats, before);
        QFETCH(Floats, laps);
        RankingTable table = TableWith({});
        PutList(table, RankingSlot::BestLaps, before);
        std::array<float, 8> runLaps{};
        // Copies the laps into the fixed array UpdateBestLaps takes; any place the row leaves out
        // stays 0.
        std::copy(laps.begin(), laps.end(), runLaps.begin());
        UpdateBestLaps(table, runLaps);
        QTEST(ListOf(table, RankingSlot::BestLaps), "after");
    }

    void updateSpeedLists_data() {
        QTest::addColumn<float>("firstKey");
        QTest::addColumn<Floats>("top");
        QTest::addColumn<Floats>("worst");
        QTest::addColumn<Floats>("first");
        QTest::addColumn<Floats>("topAfter");
        QTest::addColumn<Floats>("worstAfter");
        QTest::addColumn<Floats>("firstAfter");
        QTest::addColumn<QList<int>>("places");

        // The run: 150 ms keys, one stretch of 20 at 100 ms (600 keys/min), one at 200 ms (300).
        const Floats nines(10, 999.0f);
        Floats firstAfter = nines;
        firstAfter[0] = 0.15f;
        // On lists of zeros the top speed 600 and the worst speed 300 take place 0. The first-key
        // list is refilled with 999 after the first key, which is stored in seconds: 150 ms
        // becomes 0.15.
        QTest::newRow("new file") << 150.0f << Floats(10, 0) << Floats(10, 0) << Floats(10, 0)
                                  << (Floats{600} + Floats(9, 0)) << (Floats{300} + Floats(9, 0))
                                  << firstAfter << QList<int>{0, 0, 0};
        // 600 goes below the equal 600 at place 2, and 300 goes below 400 at place 1. A first key
        // of 0 ms is stored as 0.001 s, between 0.0005 and 0.002.
        QTest::newRow("in the middle, below an equal speed")
            << 0.0f << (Floats{700, 600, 500} + Floats(7, 0)) << (Floats{400} + Floats(9, 0))
            << (Floats{0.0005f, 0.002f} + Floats(8, 999)) << (Floats{700, 600, 600, 500} + Floats(6, 0))
            << (Floats{400, 300} + Floats(8, 0)) << (Floats{0.0005f, 0.001f, 0.002f} + Floats(7, 999))
            << QList<int>{2, 1, 1};
        const Floats fast(10, 900);
        const Floats early(10, 0.1f);
        // Lists already full take nothing from this run. 600 and 300 do not enter among 900s, 0.15
        // s does not enter among 0.1 s, and every stored place reads 100.
        QTest::newRow("full lists") << 150.0f << fast << fast << early << fast << fast << early
                                    << QList<int>{100, 100, 100};
    }

    void updateSpeedLists() {
        QFETCH(float, firstKey);
        QFETCH(QList<int>, places);
        RankingTable table = TableWith({});
        QFETCH(Floats, top);
        QFETCH(Floats, worst);
        QFETCH(Floats, first);
        PutList(table, RankingSlot::TopSpeed, top);
        PutList(table, RankingSlot::WorstSpeed, worst);
        PutList(table, RankingSlot::FirstKey, first);

        RunDetail run;
        // Every key takes 150 ms, 60000 / 150 = 400 keys per minute. The exceptions are keys
        // 100-119 at 100 ms (600) and keys 300-319 at 200 ms (300).
        run.KeyTimes.fill(150);
        std::fill(run.KeyTimes.begin() + 100, run.KeyTimes.begin() + 120, 100.0f);
        std::fill(run.KeyTimes.begin() + 300, run.KeyTimes.begin() + 320, 200.0f);
        run.KeyTimes[0] = firstKey;
        UpdateSpeedLists(table, run);

        QTEST(ListOf(table, RankingSlot::TopSpeed), "topAfter");
        QTEST(ListOf(table, RankingSlot::WorstSpeed), "worstAfter");
        QTEST(ListOf(table, RankingSlot::FirstKey), "firstAfter");
        // LastPlaceOf reads back the place each list stored for this run, or 100 when the run did
        // not enter.
        QCOMPARE((QList<int>{LastPlaceOf(table, RankingSlot::TopSpeed),
                             LastPlaceOf(table, RankingSlot::WorstSpeed),
                             LastPlaceOf(table, RankingSlot::FirstKey)}),
                 places);
    }

    void lastPlaceOf_data() {
        QTest::addColumn<float>("stored");
        QTest::addColumn<int>("place");
        QTest::newRow("first entry") << 0.0f << 0;
        QTest::newRow("tenth entry") << 9.0f << 9;
        QTest::newRow("not entered") << 100.0f << 100;
        QTest::newRow("absurd") << 1e20f << 100;
        QTest::newRow("below zero") << -1.0f << 100;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 100;
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 100;
    }
    void lastPlaceOf() {
        QFETCH(float, stored);
        RankingTable table = TableWith({});
        // The stored place is a float in Laps[7] of the list's first slot. Values 0-99 read as
        // that place; negative, very large, infinite or NaN values read as 100.
        table[RankingSlot::WorstSpeed].Laps[7] = stored;
        QTEST(LastPlaceOf(table, RankingSlot::WorstSpeed), "place");
    }

    void differenceText_data() {
        QTest::addColumn<float>("run");
        QTest::addColumn<float>("other");
        QTest::addColumn<QString>("text");
        // DifferenceText prints run minus other with three decimals and the 秒 suffix: 31.5 - 30.0
        // gives "1.500 秒".
        QTest::newRow("slower") << 31.5f << 30.0f << u"1.500 秒"_s;
        QTest::newRow("under a second") << 30.25f << 30.0f << u"0.250 秒"_s;
        // Against an empty place the expected -969.900 is 30.0 minus EmptyRankTime.
        QTest::newRow("faster than an empty place") << 30.0f << EmptyRankTime << u"-969.900 秒"_s;
    }

    void differenceText() {
        QFETCH(float, run);
        QFETCH(float, other);
        QTEST(DifferenceText(run, other), "text");
    }
};

PICORANT_TEST_APPLESS(tst_RankingRules)
#include "tst_rankingrules.moc"
