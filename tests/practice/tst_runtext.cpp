#include "practice/RunText.h"

#include <QStringList>
#include <QTest>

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

QStringList Words(const QStringList& first) {
    QStringList words = first;
    while (words.size() < 1500)
        words << QStringLiteral("w");
    return words;
}

QString Joined(const RunText& text) {
    QString s;
    for (const QChar c : text.Chars)
        s += c;
    return s;
}

} // namespace

class tst_RunText : public QObject {
    Q_OBJECT
private slots:
    void fillsExactly400WithSlots() {
        const QStringList words = Words({QStringLiteral("ice_cream"), QStringLiteral("abcdefghijkl")});
        ScriptedRandom random({0, 1}, 1499);
        RunText text;
        BuildRunText(text, words, random, 0);
        const QString all = Joined(text);
        QCOMPARE(all.size(), 400);
        QVERIFY(all.startsWith(QStringLiteral("ice_cream_abcdefghijkl_ice_cream")));
        // The join inside a multi-word entry carries its entry's slot, the separator 400.
        QCOMPARE(text.WordSlots[3], 0);
        QCOMPARE(text.WordSlots[9], SeparatorSlot);
        QCOMPARE(text.WordSlots[10], 1);
        QCOMPARE(text.Words[0], QStringLiteral("ice_cream"));
        QCOMPARE(text.WordIndex[1], 1);
        // The last entry is cut by the end of the text but kept whole in Words.
        const int lastSlot = text.WordSlots[399] == SeparatorSlot ? text.WordSlots[398] : text.WordSlots[399];
        QVERIFY(text.Words[lastSlot] == QStringLiteral("ice_cream") ||
                text.Words[lastSlot] == QStringLiteral("abcdefghijkl"));
    }

    void entryEndingOn398LeavesSeparatorAt399() {
        // Seven letters and a separator, 50 times: the last entry ends on 398.
        const QStringList words = Words({QStringLiteral("abcdefg")});
        ScriptedRandom random({0}, 1499);
        RunText text;
        BuildRunText(text, words, random, 0);
        QCOMPARE(text.Chars[398], QLatin1Char('g'));
        QCOMPARE(text.Chars[399], QLatin1Char('_'));
        QCOMPARE(text.WordSlots[399], SeparatorSlot);
    }

    void oneLetterEntriesUseAllSlots() {
        const QStringList words = Words({QStringLiteral("a")});
        ScriptedRandom random({0}, 1499);
        RunText text;
        BuildRunText(text, words, random, 0);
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
            BuildRunText(text, words, random, run * 50.0);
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

QTEST_APPLESS_MAIN(tst_RunText)
#include "tst_runtext.moc"
