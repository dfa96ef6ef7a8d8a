#include "RunTextFixture.h"
#include "TestMain.h"
#include "practice/RunText.h"
#include "practice/WordSet.h"

#include <QStringList>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Draws a fixed sequence of list indices.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom(QList<int> indices, int drawable) : m_indices(std::move(indices)), m_drawable(drawable) {}
    double Next(double) override {
        const int k = m_indices.at(m_next++ % m_indices.size());
        return (k + 0.5) / m_drawable;
    }

private:
    QList<int> m_indices;
    int m_drawable;
    int m_next = 0;
};

// The largest draw below 1.
class HighestDraw final : public RandomSource {
public:
    double Next(double) override { return std::nextafter(1.0, 0.0); }
};

} // namespace

class tst_RunText : public QObject {
    Q_OBJECT
private slots:
    void fillsExactly400WithSlots() {
        const QStringList words = Words({u"ice_cream"_s, u"abcdefghijkl"_s});
        // Slots of 10, 13 and 13 characters: eleven rounds fill 396, slot 33 is cut after "ice_".
        ScriptedRandom random({0, 1, 1}, 1499);
        RunText text;
        BuildRunText(text, words, random, 0, LastEntry::NeverDrawn);
        const QString all = Joined(text);
        QCOMPARE(all.size(), 400);
        QVERIFY(all.startsWith(u"ice_cream_abcdefghijkl_abcdefghijkl_ice_cream"_s));
        // The join inside a multi-word entry carries its entry's slot, the separator 400.
        QCOMPARE(text.WordSlots[3], 0);
        QCOMPARE(text.WordSlots[9], SeparatorSlot);
        QCOMPARE(text.WordSlots[10], 1);
        QCOMPARE(text.Words[0], u"ice_cream"_s);
        QCOMPARE(text.WordIndex[1], 1);
        // The last entry is cut by the end of the text but kept whole in Words; the join it ends on
        // keeps the entry's slot.
        QCOMPARE(all.right(5), u"_ice_"_s);
        QCOMPARE(text.WordSlots[399], 33);
        QCOMPARE(text.WordSlots[396], 33);
        QCOMPARE(text.WordSlots[395], SeparatorSlot);
        QCOMPARE(text.WordIndex[33], 0);
        QCOMPARE(text.Words[33], u"ice_cream"_s);
    }

    // The highest draw takes entry 1498 of each real list, the last one that can be drawn.
    void lastDrawableEntry_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("entry");
        QTest::newRow("基本英単語1500") << 0 << u"determine"_s;
        QTest::newRow("A-F") << 1 << u"dice"_s;
        QTest::newRow("G-P") << 2 << u"proportional"_s;
        QTest::newRow("Q-Z") << 3 << u"trimming"_s;
    }
    void lastDrawableEntry() {
        QFETCH(int, set);
        QFETCH(QString, entry);
        ScriptedRandom middle({1498}, 1499);
        HighestDraw highest;
        for (RandomSource* random :
             {static_cast<RandomSource*>(&middle), static_cast<RandomSource*>(&highest)}) {
            RunText text;
            BuildRunText(text, WordList(set), *random, 0, LastEntry::NeverDrawn);
            QCOMPARE(text.WordIndex[0], 1498);
            QCOMPARE(text.Words[0], entry);
            QCOMPARE(Joined(text).left(entry.size() + 1), entry + u'_');
        }
    }

    void entryEndingOn398LeavesSeparatorAt399() {
        // Seven letters and a separator, 50 times: the last entry ends on 398.
        const QStringList words = Words({u"abcdefg"_s});
        ScriptedRandom random({0}, 1499);
        RunText text;
        BuildRunText(text, words, random, 0, LastEntry::NeverDrawn);
        QCOMPARE(text.Chars[398], QLatin1Char('g'));
        QCOMPARE(text.Chars[399], QLatin1Char('_'));
        QCOMPARE(text.WordSlots[399], SeparatorSlot);
    }

    void oneLetterEntriesUseAllSlots() {
        const QStringList words = Words({u"a"_s});
        ScriptedRandom random({0}, 1499);
        RunText text;
        BuildRunText(text, words, random, 0, LastEntry::NeverDrawn);
        QCOMPARE(text.WordSlots[398], 199);
        QCOMPARE(text.Chars[399], QLatin1Char('_'));
    }

    void lastEntryIsNeverDrawn() {
        QStringList words;
        for (int i = 0; i < 1500; ++i)
            words << QString::number(i);
        StirredRandom random(12345);
        for (int run = 0; run < 2000; ++run) {
            RunText text;
            BuildRunText(text, words, random, run * 50.0, LastEntry::NeverDrawn);
            for (int i = 0; i < 400; ++i) {
                if (text.WordSlots[i] != SeparatorSlot)
                    QVERIFY(text.WordIndex[text.WordSlots[i]] < 1499);
            }
        }
    }

    void drawsWithinOneTickDiffer() {
        StirredRandom random(1);
        const double a = random.Next(1000);
        const double b = random.Next(1000);
        QVERIFY(a != b);
        QVERIFY(a >= 0 && a < 1 && b >= 0 && b < 1);
    }
};

PICORANT_TEST_APPLESS(tst_RunText)
#include "tst_runtext.moc"
