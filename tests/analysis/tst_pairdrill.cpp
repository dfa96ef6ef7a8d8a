/*
 * Tests BuildPairDrill, which takes a word list, up to SlowPairCount letter-pair picks built by
 * PicksOf, a LastEntry choice, a seeded StirredRandom and a fifth number, and returns a PairDrill.
 * A good build is Ready, lists its pairs and the indexes of the entries that hold one, and fills a
 * RunText whose characters, slot numbers and separators follow the normal run layout. A failed
 * build is not Ready, carries a reason and leaves the text full of null characters. Fixed seeds
 * make every run repeat.
 */
#include "RunTextFixture.h"
#include "TestMain.h"
#include "analysis/PairDrill.h"
#include "practice/WordSet.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Registers LastEntry as a metatype so it can serve as a QTest data column in
// drawsOnlyWordsWithPairs_data.
Q_DECLARE_METATYPE(LastEntry)

namespace {

using Picks = std::array<PairPick, SlowPairCount>;

// The given picks, the last one repeated as a short letter-pair file gives them.
Picks PicksOf(const QStringList& letters) {
    Picks picks;
    for (int i = 0; i < SlowPairCount; ++i) {
        // The guard is needed because last() needs a non-empty list. With no letters, every pick
        // keeps its default Letters, and noText uses that case as the empty letter-pair file.
        if (!letters.isEmpty())
            picks[std::size_t(i)].Letters = letters.value(i, letters.last());
    }
    return picks;
}

} // namespace

class tst_PairDrill : public QObject {
    Q_OBJECT
private slots:
    // entries holds the indexes into words that the drill must list in Entries, in ascending
    // order.
    void drawsOnlyWordsWithPairs_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<LastEntry>("last");
        // "the" at 0 and "other" at 2 hold "th", and "cat" at 1 does not, so entries is {0, 2}.
        QTest::newRow("one pair") << Words({u"the"_s, u"cat"_s, u"other"_s}) << QStringList{u"th"_s}
                                  << QList<int>{0, 2} << LastEntry::NeverDrawn;
        // Pairs are lowercase letters only, as the letter-pair file counts them.
        QTest::newRow("capital") << Words({u"United"_s, u"fun"_s}) << QStringList{u"un"_s} << QList<int>{1}
                                 << LastEntry::NeverDrawn;
        // "ice_cream" has "e" and "c" only with "_" between them, so "ec" does not match across
        // the join. Only "neck" at 1 is drawn.
        QTest::newRow("across the join") << Words({u"ice_cream"_s, u"neck"_s}) << QStringList{u"ec"_s}
                                         << QList<int>{1} << LastEntry::NeverDrawn;
        // "quiz" at 0 holds "qu" and "box" at 2 holds "ox", while "ax" and "zoo" hold neither
        // pair.
        QTest::newRow("several pairs")
            << Words({u"quiz"_s, u"ax"_s, u"box"_s, u"zoo"_s}) << QStringList{u"qu"_s, u"ox"_s}
            << QList<int>{0, 2} << LastEntry::NeverDrawn;
        // A long entry is still drawn when it holds a pair.
        QTest::newRow("long entry") << Words({u"international"_s}) << QStringList{u"at"_s} << QList<int>{0}
                                    << LastEntry::NeverDrawn;
        // An own list draws its last entry, in a drill too.
        QStringList own = Words({u"the"_s}).mid(0, 40);
        // The 40-entry list ends in "other", and with LastEntry::Drawn that last index 39 joins
        // index 0.
        own[39] = u"other"_s;
        QTest::newRow("an own list's last entry")
            << own << QStringList{u"th"_s} << QList<int>{0, 39} << LastEntry::Drawn;
    }
    void drawsOnlyWordsWithPairs() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, pairs);
        QFETCH(QList<int>, entries);
        QFETCH(LastEntry, last);
        // The fixed seed makes the drawn text the same on every run.
        StirredRandom random(7);
        const PairDrill drill = BuildPairDrill(words, PicksOf(pairs), last, random, 1000);
        QVERIFY(drill.Ready());
        QCOMPARE(drill.Pairs, pairs);
        QCOMPARE(drill.Entries, entries);
        // WordSlots maps each character position to a slot, and WordIndex maps a slot to an index
        // in words. Every position that is not a separator must lead to a listed entry.
        for (int i = 0; i < RunLength; ++i) {
            const int slot = drill.Text.WordSlots[std::size_t(i)];
            if (slot != SeparatorSlot)
                QVERIFY(entries.contains(drill.Text.WordIndex[std::size_t(slot)]));
        }
    }

    // The rules of a normal run: 400 characters, each slot's entry whole in Words, its
    // characters in order with the slot's number, a separator "_" with 400 after each.
    void keepsTheRunTextRules_data() {
        // set picks a built-in list through WordList. A drawn entry needs only one of the row's
        // pairs.
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("基本英単語1500") << 0 << QStringList{u"th"_s, u"qu"_s};
        QTest::newRow("A-F") << 1 << QStringList{u"ea"_s};
        QTest::newRow("G-P") << 2 << QStringList{u"xy"_s, u"am"_s, u"ck"_s};
        QTest::newRow("Q-Z") << 3 << QStringList{u"zz"_s, u"qu"_s};
    }
    void keepsTheRunTextRules() {
        QFETCH(int, set);
        QFETCH(QStringList, pairs);
        const QStringList& words = WordList(set);
        // One generator, seeded from the set, serves all 50 builds. Each build draws a new text,
        // and the whole loop still repeats.
        StirredRandom random(quint64(set) + 99);
        for (int run = 0; run < 50; ++run) {
            const PairDrill drill =
                BuildPairDrill(words, PicksOf(pairs), LastEntry::NeverDrawn, random, run * 20.0);
            QVERIFY(drill.Ready());
            const RunText& text = drill.Text;
            QString expected;
            // Rebuilds the expected text slot by slot: an entry's characters each carry its slot
            // number, then a separator follows, until RunLength characters are reached. The limit
            // may cut the final entry or drop its separator.
            for (int slot = 0; expected.size() < RunLength; ++slot) {
                const int k = text.WordIndex[std::size_t(slot)];
                // The bound rejects index 1499, which noText's "only the last entry" row shows is
                // never drawn under NeverDrawn.
                QVERIFY(k >= 0 && k < 1499);
                QCOMPARE(text.Words[std::size_t(slot)], words.at(k));
                QVERIFY(std::any_of(pairs.cbegin(), pairs.cend(),
                                    [&](const QString& pair) { return words.at(k).contains(pair); }));
                for (int c = 0; c < words.at(k).size() && expected.size() < RunLength; ++c) {
                    QCOMPARE(text.WordSlots[std::size_t(expected.size())], slot);
                    expected += words.at(k)[c];
                }
                if (expected.size() < RunLength) {
                    QCOMPARE(text.WordSlots[std::size_t(expected.size())], SeparatorSlot);
                    expected += u'_';
                }
            }
            // Joined must equal the rebuilt string, so the characters agree with the slot maps.
            QCOMPARE(Joined(text), expected);
        }
    }

    // noData is the reason when no pick is a usable pair. noWord is the reason when the pairs are
    // usable but no drawable entry holds one.
    void noText_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("reason");
        const QString noData = u"データが不足しています。"_s;
        const QString noWord = u"注意すべき文字の並びを含む単語がありません。"_s;
        QTest::newRow("empty letter-pair file") << Words({u"the"_s}) << QStringList{} << noData;
        // Each pick is rejected: "Th" has a capital, "t_" holds the separator and "t" is one
        // letter.
        QTest::newRow("not a pair") << Words({u"the"_s}) << QStringList{u"Th"_s, u"t_"_s, u"t"_s} << noData;
        QTest::newRow("no word holds one") << Words({u"the"_s}) << QStringList{u"zq"_s} << noWord;
        // The last entry of a list is never drawn, so it cannot make a drill either.
        QStringList last = Words({});
        // The only entry with "th" sits at the last index, which NeverDrawn excludes.
        last[1499] = u"the"_s;
        QTest::newRow("only the last entry") << last << QStringList{u"th"_s} << noWord;
        QTest::newRow("empty list") << QStringList{} << QStringList{u"th"_s} << noWord;
    }
    void noText() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, pairs);
        QFETCH(QString, reason);
        StirredRandom random(3);
        const PairDrill drill = BuildPairDrill(words, PicksOf(pairs), LastEntry::NeverDrawn, random, 0);
        QVERIFY(!drill.Ready());
        QCOMPARE(drill.Reason, reason);
        // A failed drill still has a text of RunLength characters, each a null QChar.
        QCOMPARE(Joined(drill.Text), QString(RunLength, QChar()));
    }
};

PICORANT_TEST_APPLESS(tst_PairDrill)
#include "tst_pairdrill.moc"
