/*
 * Tests the reference table, which sets a last run beside records taken from the ranking table and
 * the run details, and the check that decides whether the table is offered at all. Ranking marks
 * every ranked slot as empty, writes the given times, misses and dates from slot 0, and lays four
 * ten-value lists across slot pairs through PutList. Details sets the last run, the no-miss record
 * and a three-miss record. The rows test reads each row of BuildReference's table as its seven
 * cells plus two flags. The other tests vary the miss count, the slots that compete for the place
 * row, and the inputs ReferenceOffered needs.
 */
#include "TestMain.h"
#include "analysis/Reference.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Floats = QList<float>;
using Ints = QList<int>;

// Spreads ten values over two consecutive slots, the first five into firstSlot's laps and the next
// five into the following slot's; values past the list's end are written as 0, so a short list
// also clears the rest.
void PutList(RankingTable& table, int firstSlot, const Floats& values) {
    for (int i = 0; i < 10; ++i)
        (i < 5 ? table[firstSlot].Laps[i] : table[firstSlot + 1].Laps[i - 5]) =
            i < values.size() ? values[i] : 0;
}

// Slots from 0 with time, misses and date; the 10th first key is 0.5 s.
RankingTable Ranking(const Floats& times, const Ints& misses, const QStringList& dates) {
    RankingTable table{};
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[slot].Time = EmptyRankTime;
    // Only as many slots as there are times are filled; misses and dates must hold at least as
    // many entries.
    for (int slot = 0; slot < times.size(); ++slot) {
        table[slot].Time = times[slot];
        table[slot].Misses = misses[slot];
        table[slot].DateText = dates[slot];
    }
    // The ten first keys; the tenth, 0.5, becomes the table's Fst10 and the constant in the adjust
    // formula.
    PutList(table, RankingSlot::FirstKey,
            {0.3f, 0.32f, 0.34f, 0.36f, 0.38f, 0.4f, 0.42f, 0.44f, 0.46f, 0.5f});
    PutList(table, RankingSlot::BestLaps, {7.0f, 7.1f, 7.2f, 7.3f, 7.4f, 7.5f, 7.6f, 7.7f, 7.8f, 7.9f});
    // Two entries only: the other eight are written as 0.
    PutList(table, RankingSlot::TopSpeed, {600, 590});
    PutList(table, RankingSlot::WorstSpeed, {240, 230});
    return table;
}

RankingTable FullRanking() {
    // Slot 0 loses on its misses; slots 1 and 2 tie; slot 4 would win but follows an undated slot.
    return Ranking({56, 57, 57, 58, 30}, {10, 0, 0, 0, 0},
                   {u"12.09.30"_s, u"12.09.29"_s, u"12.09.28"_s, QString(), u"12.09.27"_s});
}

// Index 0 is the last run, 2 the no-miss record and 3 a record fixed at three misses; a zero total
// leaves that record empty.
RunDetails Details(float last, int lastMisses, float noMiss, float fewMisses) {
    RunDetails details{};
    details[0].Total = last;
    details[0].Misses = lastMisses;
    details[2].Total = noMiss;
    details[3].Total = fewMisses;
    details[3].Misses = 3;
    return details;
}

// Cells in table order, so a whole row compares as one list.
QStringList Cells(const ReferenceRow& row) {
    return {row.Title, row.Time, row.Speed, row.Level, row.Misses, row.Points, row.Adjust};
}

} // namespace

class tst_Reference : public QObject {
    Q_OBJECT
private slots:
    void rows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("derived");
        QTest::addColumn<bool>("underlined");
        const auto add = [](const char* name, int row, const QStringList& cells, bool derived = false,
                            bool underlined = false) {
            QTest::newRow(name) << row << cells << derived << underlined;
        };
        // 60 s for the 400 keys is 400 keys a minute; the adjust is (0.5 - 60 / 400) x 14 = 4.9.
        add("LastTime", 0,
            {u"LastTime"_s, u"60.000s"_s, u"400.0s/m"_s, u"SA"_s, u"0"_s, u"369.8pt"_s, u"( 4.9s)"_s});
        // The best is ranking slot 0, 56 s with 10 misses: 400 x 60 / 56 = 428.6, and (0.5 - 0.14)
        // x 14 = 5.04, shown as 5.0.
        add("Best", 1,
            {u"Best"_s, u"56.000s"_s, u"428.6s/m"_s, u"XJ"_s, u"10"_s, u"364.4pt"_s, u"( 5.0s)"_s});
        // The three-miss record has a total of 0 here, so every cell shows a dash.
        add("Miss 4-1 empty", 2, {u"Miss 4-1"_s, u"-   "_s, u"-   "_s, u"-"_s, u"-"_s, u"-   "_s, u"-   "_s});
        add("No Miss", 3,
            {u"No Miss"_s, u"58.000s"_s, u"413.8s/m"_s, u"SS"_s, u"0"_s, u"381.1pt"_s, u"( 5.0s)"_s});
        // Laps 1-8 only: 7.0 + ... + 7.7.
        add("Possible", 4,
            {u"Possible"_s, u"58.800s"_s, u"408.2s/m"_s, u"SS"_s, QString(), u"376.5pt"_s, u"( 4.9s)"_s},
            true);
        // The fastest of the ten best laps; like Possible and the two speed rows, it is derived.
        add("Best Lap", 5,
            {u"Best Lap"_s, u"7.000s"_s, u"428.6s/m"_s, u"XJ"_s, QString(), u"393.2pt"_s, u"( 0.6s)"_s},
            true);
        // Only the time cell is filled, from the first of the ten first keys.
        add("FstSpeed", 6,
            {u"FstSpeed"_s, u"0.300s"_s, QString(), QString(), QString(), QString(), QString()});
        add("TopSpeed", 7,
            {u"TopSpeed"_s, QString(), u"600.0s/m"_s, u"XB"_s, QString(), u"526.3pt"_s, QString()}, true);
        add("WstSpeed", 8,
            {u"WstSpeed"_s, QString(), u"240.0s/m"_s, u"D"_s, QString(), u"231.9pt"_s, QString()}, true);
        // Slot 0 loses to the tied slots 1 and 2 on its 10 misses (364.4 against 387.1 points),
        // the higher slot of the tie is taken, and slot 4 lies past the undated slot 3; only this
        // row is underlined.
        add("Place", 9,
            {u"Place 2"_s, u"57.000s"_s, u"421.1s/m"_s, u"XJ"_s, u"0"_s, u"387.1pt"_s, u"( 5.0s)"_s}, false,
            true);
    }
    void rows() {
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        QFETCH(bool, derived);
        QFETCH(bool, underlined);
        // A last run of 60 s without misses, a no-miss record of 58 s and no three-miss record.
        const ReferenceTable table = BuildReference(FullRanking(), Details(60, 0, 58, 0));
        QCOMPARE(Cells(table.Rows[row]), cells);
        QCOMPARE(table.Rows[row].Derived, derived);
        QCOMPARE(table.Rows[row].Underlined, underlined);
    }

    void formula() {
        const ReferenceTable table = BuildReference(FullRanking(), Details(60, 0, 58, 0));
        QCOMPARE(table.Fst10, 0.5f);
        // The formula text shows Fst10 to three places.
        QCOMPARE(table.FormulaText, u"Adjust : (0.500s - Time / 400) * 14"_s);
    }

    void convertedScore_data() {
        QTest::addColumn<int>("misses");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("adjust");
        QTest::addColumn<QString>("shownMisses");
        QTest::newRow("60 s without a miss") << 0 << u"369.8pt"_s << u"( 4.9s)"_s << u"0"_s;
        // Four misses take 11.0 points off the 60 s score but leave the adjust alone, since the
        // formula uses time only.
        QTest::newRow("60 s with 4 misses") << 4 << u"358.8pt"_s << u"( 4.9s)"_s << u"4"_s;
        // Only a damaged file holds a negative count: no run to compare.
        QTest::newRow("misses at the lowest count")
            << std::numeric_limits<qint32>::min() << u"-   "_s << u"-   "_s << u"-"_s;
    }
    void convertedScore() {
        QFETCH(int, misses);
        // Row 0 is the last run, whose miss count is the one varied here.
        const ReferenceRow row = BuildReference(FullRanking(), Details(60, misses, 0, 0)).Rows[0];
        QTEST(row.Points, "points");
        QTEST(row.Adjust, "adjust");
        QTEST(row.Misses, "shownMisses");
    }

    void place_data() {
        QTest::addColumn<Floats>("times");
        QTest::addColumn<Ints>("misses");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("title");
        // When slot 0 has no date, Place falls back to the 1st, even though slot 1 is faster.
        QTest::newRow("no dated run: the 1st")
            << Floats{56, 50} << Ints{0, 0} << QStringList{QString(), u"x"_s} << u"Place 1"_s;
        QTest::newRow("equal points: the higher place")
            << Floats{57, 57} << Ints{0, 0} << QStringList{u"x"_s, u"x"_s} << u"Place 1"_s;
        // Only slot 2's 57 s without misses outscores the faster runs with 10 and 8 misses.
        QTest::newRow("fewer misses beat a faster time")
            << Floats{56, 56.5f, 57} << Ints{10, 8, 0} << QStringList{u"x"_s, u"x"_s, u"x"_s} << u"Place 3"_s;
        // Slot 1 is faster, but its lowest possible miss count keeps it from the place.
        QTest::newRow("a damaged miss count never wins")
            << Floats{57, 56} << Ints{0, std::numeric_limits<qint32>::min()} << QStringList{u"x"_s, u"x"_s}
            << u"Place 1"_s;
    }
    void place() {
        QFETCH(Floats, times);
        QFETCH(Ints, misses);
        QFETCH(QStringList, dates);
        QFETCH(QString, title);
        // Rows[9] is the place row.
        QCOMPARE(BuildReference(Ranking(times, misses, dates), Details(60, 0, 0, 0)).Rows[9].Title, title);
    }

    void offered_data() {
        QTest::addColumn<float>("tenthFirstKey");
        QTest::addColumn<float>("lastTotal");
        QTest::addColumn<bool>("offered");
        // Offered only when the tenth first key holds a real time and there is a last run; 0
        // (never written), 999 (empty) or a last total of 0 each withhold it.
        QTest::newRow("ten first keys and a last run") << 0.5f << 60.0f << true;
        QTest::newRow("list never written") << 0.0f << 60.0f << false;
        QTest::newRow("tenth entry empty") << 999.0f << 60.0f << false;
        QTest::newRow("no last run") << 0.5f << 0.0f << false;
    }
    void offered() {
        QFETCH(float, tenthFirstKey);
        QFETCH(float, lastTotal);
        QFETCH(bool, offered);
        RankingTable ranking = FullRanking();
        // The tenth first key sits in Laps[4] of slot FirstKey + 1, where PutList wrote it.
        ranking[RankingSlot::FirstKey + 1].Laps[4] = tenthFirstKey;
        QCOMPARE(ReferenceOffered(ranking, Details(lastTotal, 0, 0, 0)), offered);
    }
};

PICORANT_TEST_GUILESS(tst_Reference)
#include "tst_reference.moc"
