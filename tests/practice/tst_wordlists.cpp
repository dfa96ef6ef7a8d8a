/*
 * Checks the built-in word sets through WordList, WordSetInfoOf, ValidWordSet and WordSetCount.
 * For each set it checks the list's size and its first and last five entries. It also checks the
 * entries joined by underscores, the counts of entries with capitals or marks, and the longest
 * entries. It then checks the characters every entry may use, each set's captions and colour, and
 * that set numbers out of range fall back to set 0. Each `_data` slot adds rows, and its partner
 * slot fetches the columns of each row by name.
 */
#include "TestMain.h"
#include "practice/WordSet.h"

#include <QMap>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt test object: each private slot runs as a test, and a slot named X_data supplies the rows that
// X runs once each.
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

// Splits a Latin-1 literal at single spaces, so "a an able" gives three entries; a doubled space
// would yield an empty entry.
QStringList Words(const char* spaced) {
    return QString::fromLatin1(spaced).split(QLatin1Char(' '));
}

// True when any character is an ASCII capital A–Z; full-width or accented capitals are not
// counted.
bool HasCapital(const QString& entry) {
    for (QChar c : entry)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return true;
    return false;
}

// True when the entry holds an apostrophe, hyphen or full stop; the underscore that joins
// multi-word entries is not a mark here, so those entries are only collected by position in
// listFacts.
bool HasMark(const QString& entry) {
    return entry.contains(QLatin1Char('\'')) || entry.contains(QLatin1Char('-')) ||
           entry.contains(QLatin1Char('.'));
}

} // namespace

// One row per set 0–3: multiWord maps list positions to underscore-joined entries, withCapital and
// withMark are entry counts (not character counts), and longest is the greatest entry length in
// QChars.
void tst_wordlists::listFacts_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("last");
    QTest::addColumn<IndexedEntries>("multiWord");
    QTest::addColumn<int>("withCapital");
    QTest::addColumn<int>("withMark");
    QTest::addColumn<int>("longest");
    QTest::addColumn<QStringList>("longestEntries"); // empty: not bound

    // Set 0 binds its tied longest entries: "international" and "United_States" both have 13
    // characters and appear in list order.
    QTest::newRow("基本英単語1500") << 0 << Words("a an able about above")
                                    << Words("damage declare defend determine diamond")
                                    << IndexedEntries{{309, u"dining_room"_s},   {506, u"good_morning"_s},
                                                      {507, u"good_night"_s},    {706, u"living_room"_s},
                                                      {815, u"New_York"_s},      {937, u"post_office"_s},
                                                      {1038, u"Santa_Claus"_s},  {1111, u"sitting_room"_s},
                                                      {1320, u"United_States"_s}}
                                    << 63 << 46 << 13 << Words("international United_States");
    // Sets 1 to 3 leave longestEntries empty, so only the length 14 is compared, not which entries
    // reach it.
    QTest::newRow("A-F") << 1 << Words("abandon abbey abbreviate abide ability")
                         << Words("demon Denmark dialect dice diplomatic")
                         << IndexedEntries{{666, u"common_sense"_s},
                                           {1273, u"fairy_tale"_s},
                                           {1323, u"fire_engine"_s},
                                           {1389, u"fountain_pen"_s}}
                         << 27 << 6 << 14 << QStringList();
    QTest::newRow("G-P") << 2 << Words("gale gallant gallery gallop gamble")
                         << Words("proficient prolog protein proportional protective")
                         << IndexedEntries{{48, u"good_afternoon"_s}, {49, u"good_day"_s},
                                           {51, u"good_luck"_s},      {81, u"Great_Britain"_s},
                                           {189, u"high_school"_s},   {211, u"home_run"_s},
                                           {265, u"ice_cream"_s},     {444, u"jet_plane"_s},
                                           {832, u"New_England"_s},   {833, u"New_World"_s},
                                           {834, u"New_Year"_s},      {848, u"North_America"_s},
                                           {906, u"open_air"_s},      {968, u"Pacific_Ocean"_s},
                                           {1047, u"pen_pal"_s},      {1216, u"prime_minister"_s},
                                           {1427, u"New_Zealand"_s}}
                         << 47 << 10 << 14 << QStringList();
    QTest::newRow("Q-Z") << 3 << Words("quaint qualify quality quantity quarrel")
                         << Words("trend triangle trigger trimming trustworthy")
                         << IndexedEntries{{74, u"Red_Cross"_s},       {250, u"San_Francisco"_s},
                                           {499, u"South_America"_s},  {507, u"space_station"_s},
                                           {508, u"space_travel"_s},   {976, u"United_Kingdom"_s},
                                           {977, u"United_Nations"_s}, {1208, u"zip_code"_s}}
                         << 26 << 13 << 14 << QStringList();
}

// Walks the list once, gathering underscore entries by index, the capital and mark counts, and the
// entries tied at the greatest length, then compares each result with the row.
void tst_wordlists::listFacts() {
    QFETCH(int, set);
    QFETCH(QStringList, first);
    QFETCH(QStringList, last);
    QFETCH(IndexedEntries, multiWord);
    QFETCH(int, withCapital);
    QFETCH(int, withMark);
    QFETCH(int, longest);
    QFETCH(QStringList, longestEntries);

    const QStringList& words = WordList(set);
    // Every set must hold exactly 1500 entries, which is why mid(1495) yields the last five.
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
        if (entry.contains(QLatin1Char('_')))
            joined.insert(i, entry);
        // The bool results add as 0 or 1.
        capitals += HasCapital(entry);
        marks += HasMark(entry);
        // A longer entry clears the tie list, and the equality test below then appends it, so
        // atMax holds exactly the entries of the current maximum in list order; lengths 3, 5, 5
        // leave both 5-character entries.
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
    // An empty longestEntries column means the row does not bind the tied entries.
    if (!longestEntries.isEmpty())
        QCOMPARE(atMax, longestEntries);
}

void tst_wordlists::entriesAreWellFormed_data() {
    QTest::addColumn<int>("set");
    // Rows run from 0 to WordSetCount - 1, so a set added to the count is checked without a new
    // row.
    for (int set = 0; set < WordSetCount; ++set)
        QTest::addRow("set %d", set) << set;
}

// Every entry must have 1–14 characters, contain only ASCII letters or the marks ' - . _, and
// appear once in its set; each failure message is the entry itself.
void tst_wordlists::entriesAreWellFormed() {
    QFETCH(int, set);
    QSet<QString> seen;
    for (const QString& entry : WordList(set)) {
        QVERIFY2(entry.size() >= 1 && entry.size() <= 14, qPrintable(entry));
        for (QChar c : entry) {
            const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
            QVERIFY2(letter || u"'-._"_s.contains(c), qPrintable(entry));
        }
        // An underscore may sit only between words, never at either end.
        QVERIFY2(!entry.startsWith(QLatin1Char('_')) && !entry.endsWith(QLatin1Char('_')), qPrintable(entry));
        // Duplicates are looked for within one set only, since seen is local to each row.
        QVERIFY2(!seen.contains(entry), qPrintable(entry));
        seen.insert(entry);
    }
}

void tst_wordlists::setInfo_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("top15");
    QTest::addColumn<QString>("top99");

    QTest::newRow("基本英単語1500") << 0 << u"基本英単語1500"_s << u"基本英単語1500(&1)"_s << u"1500"_s
                                    << u"< 基本英単語1500 >"_s
                                    << u"ピコラント英単語\u3000（基本英単語1500）"_s
                                    << u"基本英単語1500トップ15(&T)"_s << u"基本英単語1500トップ99出力(&Q)"_s;
    QTest::newRow("G-P") << 2 << u"拡張基本英単語G-P"_s << u"拡張基本英単語G-P(&3)"_s << u"G-P"_s
                         << u"< 拡張基本英単語 G-P >"_s << u"ピコラント英単語\u3000（拡張基本英単語 G-P）"_s
                         << u"拡張基本英単語G-Pトップ15(&T)"_s << u"拡張基本英単語G-Pトップ99出力(&Q)"_s;
}

void tst_wordlists::setInfo() {
    QFETCH(int, set);
    const WordSetInfo& info = WordSetInfoOf(set);
    // QTEST compares each field with the column of that name in the current row.
    QTEST(info.Name, "name");
    QTEST(info.MenuText, "menuText");
    QTEST(info.Suffix, "suffix");
    QTEST(info.Label, "label");
    QTEST(info.Title, "title");
    QTEST(info.Top15Caption, "top15");
    QTEST(info.Top99Caption, "top99");
}

void tst_wordlists::setColour_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<quint32>("colour");
    // (R, G, B) written with red in the low byte.
    QTest::newRow("0, 0, 128") << 0 << quint32(0x800000);
    QTest::newRow("10, 55, 97") << 1 << quint32(0x61370A);
    QTest::newRow("0, 64, 74") << 2 << quint32(0x4A4000);
    QTest::newRow("34, 1, 88") << 3 << quint32(0x580122);
}

void tst_wordlists::setColour() {
    QFETCH(int, set);
    QTEST(WordSetInfoOf(set).Colour, "colour");
}

// Valid set numbers are 0–3: 4 and -1 both map to 0. WordSetInfoOf(255) and WordList(4) also
// answer with set 0, as the suffix "1500" and the first word "a" show.
void tst_wordlists::outOfRangeSetIsSetZero() {
    QCOMPARE(ValidWordSet(3), 3);
    QCOMPARE(ValidWordSet(4), 0);
    QCOMPARE(ValidWordSet(-1), 0);
    QCOMPARE(WordSetInfoOf(255).Suffix, u"1500"_s);
    QCOMPARE(WordList(4).first(), u"a"_s);
}

PICORANT_TEST_APPLESS(tst_wordlists)

#include "tst_wordlists.moc"
