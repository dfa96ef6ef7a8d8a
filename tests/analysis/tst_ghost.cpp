/*
 * Checks how a ghost built from a run's recorded key times reports progress: how many keys it has
 * passed at a given elapsed time, how long each lap took and where it ended, and how a time
 * difference is written. Each data table feeds one test slot. Damaged times are built into the
 * records to pin down what counts as zero.
 */
#include "TestMain.h"
#include "analysis/Ghost.h"
#include "records/DetailFile.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Used as damaged key times, totals and elapsed times.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Every key 100 ms after the one before, the first ones as given.
RunDetail Record(const QList<float>& first, float total = 40) {
    RunDetail record;
    // 400 keys at 100 ms each end at 40000 ms, matching the default total of 40 s.
    record.KeyTimes.fill(100);
    for (int i = 0; i < first.size(); ++i)
        record.KeyTimes[std::size_t(i)] = first[i];
    record.Total = total;
    return record;
}

} // namespace

class tst_Ghost : public QObject {
    Q_OBJECT
private slots:
    void position_data() {
        QTest::addColumn<QList<float>>("first");
        QTest::addColumn<float>("total");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<int>("expected");
        QTest::newRow("at GO") << QList<float>{} << 40.f << 0.0 << 0;
        QTest::newRow("before the first key") << QList<float>{} << 40.f << 99.9 << 0;
        QTest::newRow("at the first key") << QList<float>{} << 40.f << 100.0 << 1;
        QTest::newRow("between keys") << QList<float>{} << 40.f << 250.0 << 2;
        QTest::newRow("at the third key") << QList<float>{} << 40.f << 300.0 << 3;
        QTest::newRow("just before the last") << QList<float>{} << 40.f << 39999.9 << 399;
        QTest::newRow("at the last key") << QList<float>{} << 40.f << 40000.0 << 400;
        QTest::newRow("long after") << QList<float>{} << 40.f << 1e12 << 400;
        QTest::newRow("negative elapsed") << QList<float>{} << 40.f << -5.0 << 0;
        QTest::newRow("NaN elapsed") << QList<float>{} << 40.f << double(NaN) << 0;
        // Cumulative key times are 250, 280 and 1480 ms, so at 1479 ms only two keys have passed.
        QTest::newRow("uneven keys") << QList<float>{250, 30, 1200} << 40.f << 1479.0 << 2;
        QTest::newRow("empty record") << QList<float>{} << 0.f << 1e9 << 0;
        QTest::newRow("NaN total") << QList<float>{} << NaN << 1e9 << 0;
        QTest::newRow("negative total") << QList<float>{} << -3.f << 1e9 << 0;
        // Damaged times count as 0 ms: the first three keys all stand at GO.
        QTest::newRow("zero, negative, NaN at GO") << QList<float>{NaN, 0, -50} << 40.f << 0.0 << 3;
        QTest::newRow("zero, negative, NaN later") << QList<float>{NaN, 0, -50} << 40.f << 100.0 << 4;
        // The expected 2 means the infinite time counts as 0 ms and the second key lands at 100
        // ms.
        QTest::newRow("infinite time skipped") << QList<float>{Inf, 100} << 40.f << 100.0 << 2;
        // 3e38 is finite and is kept as it is, so even 1e12 ms never reaches the first key.
        QTest::newRow("huge time") << QList<float>{3e38f} << 40.f << 1e12 << 0;
    }
    void position() {
        QFETCH(QList<float>, first);
        QFETCH(float, total);
        QFETCH(double, elapsed);
        QFETCH(int, expected);
        const Ghost ghost(Record(first, total));
        // NaN fails the comparison, so a NaN total is not available, just like zero or a negative
        // total.
        QCOMPARE(ghost.Available(), total > 0);
        QCOMPARE(ghost.Position(elapsed), expected);
        // Never a step back, never outside the text.
        int last = 0;
        // Steps of 37 ms run past the 40 s record, so the check also covers positions beyond the
        // last key.
        for (double ms = 0; ms <= 60000; ms += 37) {
            const int position = ghost.Position(ms);
            QVERIFY(position >= last && position <= 400);
            last = position;
        }
    }

    void noRecordNoGhost() {
        // A default-constructed ghost has no record, so every query falls back to zero.
        const Ghost ghost;
        QVERIFY(!ghost.Available());
        QCOMPARE(ghost.Position(1000), 0);
        QCOMPARE(ghost.LapSeconds(3), 0.0);
    }

    // Lap L's keys take (L + 1) × 10 ms each: lap L lasts 0.5 × (L + 1) s.
    void laps_data() {
        QTest::addColumn<int>("lap");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("end");
        QTest::newRow("first") << 0 << 0.5 << 0.5;
        QTest::newRow("second") << 1 << 1.0 << 1.5;
        QTest::newRow("last") << 7 << 4.0 << 18.0;
        QTest::newRow("before the first") << -1 << 0.0 << 0.0;
        QTest::newRow("after the last") << 8 << 0.0 << 0.0;
    }
    void laps() {
        QFETCH(int, lap);
        QFETCH(double, seconds);
        QFETCH(double, end);
        RunDetail record;
        for (int i = 0; i < 400; ++i)
            record.KeyTimes[std::size_t(i)] = float((i / 50 + 1) * 10);
        record.Total = 18;
        const Ghost ghost(record);
        QCOMPARE(ghost.LapSeconds(lap), seconds);
        QCOMPARE(ghost.LapEndSeconds(lap), end);
    }

    void difference_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("ghost");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slower") << 12.345 << 11.925 << u"+0.42"_s;
        // The minus is U+2212, not an ASCII hyphen.
        QTest::newRow("faster") << 11.8 << 11.93 << u"−0.13"_s;
        QTest::newRow("even") << 10.0 << 10.0 << u"±0.00"_s;
        QTest::newRow("rounds to even") << 10.004 << 10.0 << u"±0.00"_s;
        // −0.006 s rounds away from zero, to −0.01.
        QTest::newRow("one hundredth faster") << 10.0 << 10.006 << u"−0.01"_s;
        QTest::newRow("no ghost lap") << 99.9 << 0.0 << u"+99.90"_s;
        // A NaN time yields an empty string rather than a signed number.
        QTest::newRow("NaN") << double(NaN) << 1.0 << QString();
    }
    void difference() {
        QFETCH(double, seconds);
        QFETCH(double, ghost);
        QFETCH(QString, expected);
        QCOMPARE(Ghost::Difference(seconds, ghost), expected);
    }
};

// The class is registered under this file's base name and has no application object.
PICORANT_TEST_APPLESS(tst_Ghost)
#include "tst_ghost.moc"
