/*
 * Checks which pairs SlowestPairs picks, and the tooltips it gives them, from letter-pair files
 * that ParsePairTimes reads. PairFile lays out 703 zeroed 80-byte records and writes each pair's
 * float samples at the start of its record. Each data row fixes the letters and tooltips of all
 * ten picks. When fewer pairs than picks exist, the remaining picks repeat the last pair listed,
 * and an empty source leaves every pick empty.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "analysis/SlowPairs.h"

#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int RecordBytes = 80;

// Record 26 × f + s of the pair f, s with a = 1.
int RecordOf(const char* pair) {
    // With a = 1, "aa" is record 27 and "zz" record 702, so records 0 to 26 never belong to a
    // pair; "th" is 26 × 20 + 8 = 528.
    return 26 * (pair[0] - 'a' + 1) + (pair[1] - 'a' + 1);
}

// A letter-pair file with the given samples (milliseconds, newest first) for some pairs.
QByteArray PairFile(const QList<std::pair<const char*, QList<float>>>& pairs) {
    // 703 records cover indexes 0 to 702, up to "zz"; every byte left unwritten stays zero.
    QByteArray file(703 * RecordBytes, '\0');
    for (const auto& [pair, samples] : pairs) {
        QByteArray record;
        for (const float sample : samples)
            record += Single(sample);
        // Replacing exactly record.size() bytes overwrites the samples from the record's start and
        // keeps the file's length.
        file.replace(RecordOf(pair) * RecordBytes, record.size(), record);
    }
    return file;
}

using Pairs = QList<std::pair<const char*, QList<float>>>;

} // namespace

class tst_SlowPairs : public QObject {
    Q_OBJECT
private slots:
    void picks_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("letters");
        // A tooltip is the mean in seconds to three places with the sample count in parentheses:
        // for "th", (300 + 0 + 100) / 3 ms is 0.133(3).
        QTest::addColumn<QStringList>("tips");
        // Empty samples before the last one count in the divisor.
        QTest::newRow("divisor to the last sample")
            << PairFile(Pairs{{"th", {300, 0, 100}}}) << QStringList(10, u"th"_s)
            << QStringList(10, u"0.133(3)"_s);
        // 100.5 rounds to 100 and 101.5 to 102.
        QTest::newRow("halves to even") << PairFile(Pairs{{"ab", {100, 101}}, {"cd", {100, 103}}})
                                        << (QStringList{u"cd"_s} + QStringList(9, u"ab"_s))
                                        << (QStringList{u"0.102(2)"_s} + QStringList(9, u"0.100(2)"_s));
        // Equal means: the lower record first; "az" is record 52 and "ba" 53.
        QTest::newRow("ties to the lower record")
            << PairFile(Pairs{{"ba", {250}}, {"az", {250}}, {"zz", {150, 150}}})
            << (QStringList{u"az"_s, u"ba"_s} + QStringList(8, u"zz"_s))
            << (QStringList{u"0.250(1)"_s, u"0.250(1)"_s} + QStringList(8, u"0.150(2)"_s));
        QTest::newRow("first and last pair") << PairFile(Pairs{{"aa", {1500}}, {"zz", {2000}}})
                                             << (QStringList{u"zz"_s} + QStringList(9, u"aa"_s))
                                             << (QStringList{u"2.000(1)"_s} + QStringList(9, u"1.500(1)"_s));
        QTest::newRow("no pair at all")
            << QByteArray() << QStringList(10, QString()) << QStringList(10, QString());
        // Records below "aa" are never pairs, whatever they hold.
        QByteArray stray(703 * RecordBytes, '\0');
        // Record 26 gets a 900 ms sample, which must still not show up as a pick.
        stray.replace(26 * RecordBytes, 4, Single(900));
        QTest::newRow("record 26 is no pair")
            << stray << QStringList(10, QString()) << QStringList(10, QString());
        // A short file reads as far as it goes.
        QTest::newRow("short file") << PairFile(Pairs{{"ba", {400}}}).left(54 * RecordBytes)
                                    << QStringList(10, u"ba"_s) << QStringList(10, u"0.400(1)"_s);
    }
    void picks() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, letters);
        QFETCH(QStringList, tips);
        // Every pick's letters and tooltip are gathered so one comparison covers order, repeats
        // and empties.
        const std::array<PairPick, SlowPairCount> picks = SlowestPairs(ParsePairTimes(file));
        QStringList gotLetters;
        QStringList gotTips;
        for (const PairPick& pick : picks) {
            gotLetters << pick.Letters;
            gotTips << pick.ToolTip;
        }
        QCOMPARE(gotLetters, letters);
        QCOMPARE(gotTips, tips);
    }

    // Eleven pairs from 300 down to 200 ms: only the ten slowest are kept, slowest first, so "th"
    // at 200 drops and the tenth, "st", shows 0.210(1).
    void tenDifferentPairs() {
        Pairs pairs;
        static const char* const names[] = {"qu", "ex", "ty", "on", "ly", "er", "in", "an", "re", "st", "th"};
        for (int i = 0; i < 11; ++i)
            pairs.append({names[i], {float(300 - 10 * i)}});
        const std::array<PairPick, SlowPairCount> picks = SlowestPairs(ParsePairTimes(PairFile(pairs)));
        for (int i = 0; i < SlowPairCount; ++i)
            QCOMPARE(picks[std::size_t(i)].Letters, QString::fromLatin1(names[i]));
        QCOMPARE(picks[9].ToolTip, u"0.210(1)"_s);
    }
};

PICORANT_TEST_APPLESS(tst_SlowPairs)
#include "tst_slowpairs.moc"
