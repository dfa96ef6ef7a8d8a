/*
 * Checks sets 0 to 3, both the word lists that WordList returns and the texts and colours that
 * WordSetInfoOf gives for each set. Every list must hold 1500 entries, and each set's row fixes
 * its first and last five entries. The row also fixes which entries join words with "_" and at
 * which index, how many entries have capitals or marks, and the longest length. Entries must keep
 * to ASCII letters and a few marks, be 1 to 14 characters long and appear once each. Out-of-range
 * set numbers fall back to set 0 through ValidWordSet, WordSetInfoOf and WordList.
 */
#include "practice/WordSet.h"

#include <QMap>
#include <QSet>
#include <QTest>

// The slots are declared here and defined out of line below.
class tst_wordlists : public QObject {
    Q_OBJECT

private slots:
    void listFacts_data();
    void listFacts();
    void entriesAreWellFormed_data();
    void entriesAreWellFormed();
    void setInfo_data();
    void setInfo();
    void setColour_data();
    void setColour();
    void outOfRangeSetIsSetZero();
};

namespace {

using IndexedEntries = QMap<int, QString>;

// Splits on single spaces, so "a an able" gives three entries; a doubled space would add an empty
// entry.
QStringList Words(const char* spaced)
{
    return QString::fromLatin1(spaced).split(QLatin1Char(' '));
}

// Counts only ASCII capitals.
bool HasCapital(const QString& entry)
{
    for (QChar c : entry)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return true;
    return false;
}

// An apostrophe, hyphen or dot counts, and an entry with several counts once.
bool HasMark(const QString& entry)
{
    return entry.contains(QLatin1Char('\'')) || entry.contains(QLatin1Char('-')) || entry.contains(QLatin1Char('.'));
}

} // namespace

void tst_wordlists::listFacts_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("last");
    QTest::addColumn<IndexedEntries>("multiWord");
    QTest::addColumn<int>("withCapital");
    QTest::addColumn<int>("withMark");
    QTest::addColumn<int>("longest");
    QTest::addColumn<QStringList>("longestEntries"); // empty: not bound

    // In set 0 the longest length is 13, shared by "international" and "United_States", so both
    // are bound in list order.
    QTest::newRow("基本英単語1500")
        << 0 << Words("a an able about above") << Words("damage declare defend determine diamond")
        << IndexedEntries{{309, QStringLiteral("dining_room")},   {506, QStringLiteral("good_morning")},
                              {507, QStringLiteral("good_night")},    {706, QStringLiteral("living_room")},
                              {815, QStringLiteral("New_York")},      {937, QStringLiteral("post_office")},
                              {1038, QStringLiteral("Santa_Claus")},  {1111, QStringLiteral("sitting_room")},
                              {1320, QStringLiteral("United_States")}}
        << 63 << 46 << 13 << Words("international United_States");
    QTest::newRow("A-F") << 1 << Words("abandon abbey abbreviate abide ability")
                         << Words("demon Denmark dialect dice diplomatic")
                         << IndexedEntries{{666, QStringLiteral("common_sense")},
                                               {1273, QStringLiteral("fairy_tale")},
                                               {1323, QStringLiteral("fire_engine")},
                                               {1389, QStringLiteral("fountain_pen")}}
                         << 27 << 6 << 14 << QStringList();
    QTest::newRow("G-P") << 2 << Words("gale gallant gallery gallop gamble")
                         << Words("proficient prolog protein proportional protective")
                         << IndexedEntries{{48, QStringLiteral("good_afternoon")},
                                               {49, QStringLiteral("good_day")},
                                               {51, QStringLiteral("good_luck")},
                                               {81, QStringLiteral("Great_Britain")},
                                               {189, QStringLiteral("high_school")},
                                               {211, QStringLiteral("home_run")},
                                               {265, QStringLiteral("ice_cream")},
                                               {444, QStringLiteral("jet_plane")},
                                               {832, QStringLiteral("New_England")},
                                               {833, QStringLiteral("New_World")},
                                               {834, QStringLiteral("New_Year")},
                                               {848, QStringLiteral("North_America")},
                                               {906, QStringLiteral("open_air")},
                                               {968, QStringLiteral("Pacific_Ocean")},
                                               {1047, QStringLiteral("pen_pal")},
                                               {1216, QStringLiteral("prime_minister")},
                                               {1427, QStringLiteral("New_Zealand")}}
                         << 47 << 10 << 14 << QStringList();
    QTest::newRow("Q-Z") << 3 << Words("quaint qualify quality quantity quarrel")
                         << Words("trend triangle trigger trimming trustworthy")
                         << IndexedEntries{{74, QStringLiteral("Red_Cross")},
                                               {250, QStringLiteral("San_Francisco")},
                                               {499, QStringLiteral("South_America")},
                                               {507, QStringLiteral("space_station")},
                                               {508, QStringLiteral("space_travel")},
                                               {976, QStringLiteral("United_Kingdom")},
                                               {977, QStringLiteral("United_Nations")},
                                               {1208, QStringLiteral("zip_code")}}
                         << 26 << 13 << 14 << QStringList();
}

void tst_wordlists::listFacts()
{
    QFETCH(int, set);
    QFETCH(QStringList, first);
    QFETCH(QStringList, last);
    QFETCH(IndexedEntries, multiWord);
    QFETCH(int, withCapital);
    QFETCH(int, withMark);
    QFETCH(int, longest);
    QFETCH(QStringList, longestEntries);

    // mid(1495) takes the last five of the 1500 entries.
    const QStringList& words = WordList(set);
    QCOMPARE(words.size(), 1500);
    QCOMPARE(words.mid(0, 5), first);
    QCOMPARE(words.mid(1495), last);

    IndexedEntries joined;
    int capitals = 0;
    int marks = 0;
    qsizetype maxLength = 0;
    QStringList atMax;
    for (int i = 0; i < words.size(); ++i) {
        const QString& entry = words[i];
        // The map is keyed by position, so a joined entry that moved would fail the comparison
        // even if the set of entries stayed the same.
        if (entry.contains(QLatin1Char('_')))
            joined.insert(i, entry);
        capitals += HasCapital(entry);
        marks += HasMark(entry);
        // A new maximum clears the list before the append below, so atMax ends with every entry of
        // the greatest length, in list order.
        if (entry.size() > maxLength) {
            maxLength = entry.size();
            atMax.clear();
        }
        if (entry.size() == maxLength)
            atMax.append(entry);
    }
    QCOMPARE(joined, multiWord);
    QCOMPARE(capitals, withCapital);
    QCOMPARE(marks, withMark);
    QCOMPARE(maxLength, qsizetype(longest));
    // Sets whose longestEntries column is empty check only the length.
    if (!longestEntries.isEmpty())
        QCOMPARE(atMax, longestEntries);
}

void tst_wordlists::entriesAreWellFormed_data()
{
    QTest::addColumn<int>("set");
    // One row for each set below WordSetCount.
    for (int set = 0; set < WordSetCount; ++set)
        QTest::addRow("set %d", set) << set;
}

void tst_wordlists::entriesAreWellFormed()
{
    QFETCH(int, set);
    QSet<QString> seen;
    for (const QString& entry : WordList(set)) {
        // The 14-character bound matches the longest length recorded for sets 1 to 3 in
        // listFacts_data.
        QVERIFY2(entry.size() >= 1 && entry.size() <= 14, qPrintable(entry));
        for (QChar c : entry) {
            const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
            QVERIFY2(letter || QStringLiteral("'-._").contains(c), qPrintable(entry));
        }
        // An underscore joins two words, so it may not lead or trail.
        QVERIFY2(!entry.startsWith(QLatin1Char('_')) && !entry.endsWith(QLatin1Char('_')), qPrintable(entry));
        // QSet compares with case, so entries that differ only in case, such as "May" and "may",
        // are both allowed.
        QVERIFY2(!seen.contains(entry), qPrintable(entry));
        seen.insert(entry);
    }
}

void tst_wordlists::setInfo_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("top15");
    QTest::addColumn<QString>("top99");

    // The menu mnemonic is the set number plus one, &1 for set 0 and &3 for set 2. The title uses
    // an ideographic space (U+3000), and set 2's label and title add a space before "G-P" that its
    // name lacks.
    QTest::newRow("基本英単語1500")
        << 0 << QStringLiteral("基本英単語1500") << QStringLiteral("基本英単語1500(&1)") << QStringLiteral("1500")
        << QStringLiteral("< 基本英単語1500 >") << QStringLiteral("ピコラント英単語\u3000（基本英単語1500）")
        << QStringLiteral("基本英単語1500トップ15(&T)") << QStringLiteral("基本英単語1500トップ99出力(&Q)");
    QTest::newRow("G-P") << 2 << QStringLiteral("拡張基本英単語G-P") << QStringLiteral("拡張基本英単語G-P(&3)")
                         << QStringLiteral("G-P") << QStringLiteral("< 拡張基本英単語 G-P >")
                         << QStringLiteral("ピコラント英単語\u3000（拡張基本英単語 G-P）")
                         << QStringLiteral("拡張基本英単語G-Pトップ15(&T)")
                         << QStringLiteral("拡張基本英単語G-Pトップ99出力(&Q)");
}

void tst_wordlists::setInfo()
{
    QFETCH(int, set);
    const WordSetInfo& info = WordSetInfoOf(set);
    QTEST(info.Name, "name");
    QTEST(info.MenuText, "menuText");
    QTEST(info.Suffix, "suffix");
    QTEST(info.Label, "label");
    QTEST(info.Title, "title");
    QTEST(info.Top15Caption, "top15");
    QTEST(info.Top99Caption, "top99");
}

void tst_wordlists::setColour_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<quint32>("colour");
    // (R, G, B) written with red in the low byte.
    QTest::newRow("0, 0, 128") << 0 << quint32(0x800000);
    // Red 10 is the low byte 0x0A, green 55 is 0x37, and blue 97 is the high byte 0x61.
    QTest::newRow("10, 55, 97") << 1 << quint32(0x61370A);
    QTest::newRow("0, 64, 74") << 2 << quint32(0x4A4000);
    QTest::newRow("34, 1, 88") << 3 << quint32(0x580122);
}

void tst_wordlists::setColour()
{
    QFETCH(int, set);
    QTEST(WordSetInfoOf(set).Colour, "colour");
}

void tst_wordlists::outOfRangeSetIsSetZero()
{
    // 3 is the last valid set, while 4 and -1 map to 0.
    QCOMPARE(ValidWordSet(3), 3);
    QCOMPARE(ValidWordSet(4), 0);
    QCOMPARE(ValidWordSet(-1), 0);
    // WordSetInfoOf and WordList also fall back to set 0 for numbers outside the range, giving its
    // suffix "1500" and its first entry "a".
    QCOMPARE(WordSetInfoOf(255).Suffix, QStringLiteral("1500"));
    QCOMPARE(WordList(4).first(), QStringLiteral("a"));
}

// No application object is created, because these tests use no event loop.
QTEST_APPLESS_MAIN(tst_wordlists)

#include "tst_wordlists.moc"
