/*
 * Checks the target pace logic over a scale of 44 levels, ordered fastest first from ZS to J. It
 * covers which levels can be chosen for a given best time, and how a level target or a best-based
 * target becomes a per-lap time. It also covers how a stored pair of values is cleaned up, and
 * where pace dots land on the text grid and on the strip. A target is a per-lap time plus a mode:
 * 0 for a level, and 1 to 4 for the best less 0, 0.5, 1.0 or 2.0 seconds. Each per-lap time is one
 * eighth of the total, as the worked rows show.
 */
#include "TestMain.h"
#include "practice/Targets.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Level index by code, from a table of its own so a slip in the scale shows here.
int Level(const char* code) {
    // Index 0 is the fastest level: the Z, X and S families of eleven codes each, then A to J, so
    // ZS is 0 and J is 43.
    static const char* const codes[] = {"ZS", "ZA", "ZB", "ZC", "ZD", "ZE", "ZF", "ZG", "ZH", "ZI", "ZJ",
                                        "XX", "XS", "XA", "XB", "XC", "XD", "XE", "XF", "XG", "XH", "XI",
                                        "XJ", "SS", "SA", "SB", "SC", "SD", "SE", "SF", "SG", "SH", "SI",
                                        "SJ", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J"};
    for (int i = 0; i < int(std::size(codes)); ++i) {
        if (qstrcmp(codes[i], code) == 0)
            return i;
    }
    // The tables also use -1 for "no separator" and "nothing checked".
    return -1;
}

} // namespace

class tst_Targets : public QObject {
    Q_OBJECT
private slots:
    // The fastest level that can be chosen (every slower one can too), where the separator
    // stands and whether the best-based items are offered.
    void offerTargets_data() {
        QTest::addColumn<float>("best");
        QTest::addColumn<int>("fastest");
        QTest::addColumn<int>("separatorAbove");
        QTest::addColumn<bool>("bestItems");
        QTest::addColumn<QList<bool>>("families"); // Z, X, S submenus

        // The fastest open level is one faster than the level the best falls in, and the separator
        // sits above the best's own level: 16.0 falls in ZB, so ZA is the fastest open level. A
        // family's submenu stays open only while that fastest level lies inside it.
        const QList<bool> all{true, true, true};
        const QList<bool> noZ{false, true, true};
        const QList<bool> noZX{false, false, true};
        const QList<bool> none{false, false, false};
        QTest::newRow("empty ranking") << 999.9f << Level("J") << -1 << false << none;
        QTest::newRow("unset best counts as 300") << 0.0f << Level("J") << -1 << true << none;
        QTest::newRow("13.999, faster than the scale") << 13.999f << Level("ZS") << -1 << true << all;
        QTest::newRow("14.0 is ZA") << 14.0f << Level("ZS") << Level("ZA") << true << all;
        QTest::newRow("15.999 ZA, ZS still open") << 15.999f << Level("ZS") << Level("ZA") << true << all;
        QTest::newRow("16.000 ZB, ZS closed") << 16.0f << Level("ZA") << Level("ZB") << true << all;
        QTest::newRow("35.999 XX, ZJ with its submenu")
            << 35.999f << Level("ZJ") << Level("XX") << true << all;
        QTest::newRow("36.0 XS, Z submenu closed") << 36.0f << Level("XX") << Level("XS") << true << noZ;
        QTest::newRow("59.999 SS") << 59.999f << Level("XJ") << Level("SS") << true << noZ;
        QTest::newRow("60 SA, X submenu closed") << 60.0f << Level("SS") << Level("SA") << true << noZX;
        QTest::newRow("83.999 A") << 83.999f << Level("SJ") << Level("A") << true << noZX;
        QTest::newRow("84 B, S submenu closed") << 84.0f << Level("A") << Level("B") << true << none;
        QTest::newRow("209.999 J") << 209.999f << Level("I") << Level("J") << true << none;
        QTest::newRow("210 beyond the scale") << 210.0f << Level("J") << -1 << true << none;
        QTest::newRow("999.0 still a best") << 999.0f << Level("J") << -1 << true << none;
    }
    void offerTargets() {
        QFETCH(float, best);
        QFETCH(int, fastest);
        QFETCH(int, separatorAbove);
        QFETCH(bool, bestItems);
        QFETCH(QList<bool>, families);

        // Selectable is checked for every level, so each row pins the whole boundary and not just
        // one level.
        const TargetOffer offer = OfferTargets(best);
        for (int level = 0; level < LevelCount; ++level)
            QVERIFY2(offer.Selectable(level) == (level >= fastest), qPrintable(LevelCode(level)));
        QCOMPARE(offer.SeparatorAbove, separatorAbove);
        QCOMPARE(offer.BestEnabled, bestItems);
        for (int family = 0; family < LevelFamilyCount; ++family)
            QCOMPARE(offer.FamilyEnabled[std::size_t(family)], families[family]);
        // A family's last item stands or falls with its submenu; J is always open.
        for (int family = 0; family < LevelFamilyCount; ++family)
            QVERIFY(offer.LevelEnabled[std::size_t(FamilyLastLevel[std::size_t(family)])]);
        // J stays enabled whatever the best, even for an empty ranking.
        QVERIFY(offer.LevelEnabled[std::size_t(Level("J"))]);
    }

    // A marker holds three per-lap paces: the target, then two slower steps. For a level these are
    // the next two levels (ZS 1.75, then ZA 2.0 and ZB 2.25), and past J the steps continue
    // (26.25, 29.25, 32.5). For a best-based target each step adds 0.5 s a lap.
    void startPaceMarker_data() {
        QTest::addColumn<float>("perLap");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<float>>("paces");

        QTest::newRow("ZS") << 1.75f << 0 << QList<float>{1.75f, 2.0f, 2.25f};
        QTest::newRow("ZC") << 2.5f << 0 << QList<float>{2.5f, 2.75f, 3.0f};
        QTest::newRow("SJ into the wider steps") << 10.0f << 0 << QList<float>{10.0f, 10.5f, 11.25f};
        QTest::newRow("I runs past J") << 23.5f << 0 << QList<float>{23.5f, 26.25f, 29.25f};
        QTest::newRow("J") << 26.25f << 0 << QList<float>{26.25f, 29.25f, 32.5f};
        QTest::newRow("own best 30") << 3.75f << 1 << QList<float>{3.75f, 4.25f, 4.75f};
        QTest::newRow("best 20 less 2.0 s") << 2.25f << 4 << QList<float>{2.25f, 2.75f, 3.25f};
        QTest::newRow("best-based off the scale") << 3.3f << 2 << QList<float>{3.3f, 3.8f, 4.3f};
        QTest::newRow("no target") << 0.0f << 0 << QList<float>{};
        QTest::newRow("no target in a best mode") << 0.0f << 3 << QList<float>{};
    }
    void startPaceMarker() {
        QFETCH(float, perLap);
        QFETCH(int, mode);
        QFETCH(QList<float>, paces);

        // A zero per-lap time means no target and no marker, whatever the mode.
        const std::optional<MarkerPaces> marker = StartPaceMarker(Target{perLap, mode});
        QCOMPARE(marker.has_value(), !paces.isEmpty());
        if (!marker)
            return;
        for (int dot = 0; dot < 3; ++dot)
            QCOMPARE((*marker)[std::size_t(dot)], paces[dot]);
    }

    // A level target is its total over eight (ZC: 20 s gives 2.5); a best target first takes the
    // mode's amount off the best, so mode 3 with 25.0 gives (25 - 1) / 8 = 3.0.
    void targetOperations() {
        QCOMPARE(SetLevelTarget(Level("ZC")), (Target{2.5f, 0}));
        QCOMPARE(SetLevelTarget(Level("J")), (Target{26.25f, 0}));
        QCOMPARE(SetBestTarget(1, 30.0f), (Target{3.75f, 1}));
        QCOMPARE(SetBestTarget(2, 30.5f), (Target{3.75f, 2}));
        QCOMPARE(SetBestTarget(3, 25.0f), (Target{3.0f, 3}));
        QCOMPARE(SetBestTarget(4, 20.0f), (Target{2.25f, 4}));
        QCOMPARE(ClearTarget(), (Target{0, 0}));

        // A new No. 1 moves a best-based target and leaves a level target alone.
        QCOMPARE(FollowBest(Target{3.75f, 1}, 28.0f), (Target{3.5f, 1}));
        // Mode 4 with a new best of 24.0 gives (24 - 2) / 8 = 2.75; the tip shows the total to
        // beat, 22 less 0.001.
        QCOMPARE(FollowBest(Target{2.5f, 4}, 24.0f), (Target{2.75f, 4}));
        QCOMPARE(FollowBest(Target{2.5f, 0}, 16.0f), (Target{2.5f, 0}));
        QCOMPARE(FollowBest(Target{}, 16.0f), (Target{}));
        QCOMPARE(BestTargetTip(4, 24.0f), u" 21.999秒 "_s);
    }

    // A best-based target's shown pace is recomputed from the best passed in, not from the stored
    // value: mode 1 with a best of 30.5 shows 30.5 / 8 = 3.8125. A level target checks its level,
    // and a best mode checks its mode item, with the other index set to -1.
    void showTarget_data() {
        QTest::addColumn<float>("perLap");
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("best");
        QTest::addColumn<float>("shownPerLap");
        QTest::addColumn<int>("checkedLevel");
        QTest::addColumn<int>("checkedMode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tip");

        // With no per-lap time the mode is ignored: no level is checked, the mode reads 0, and the
        // label and tip are empty.
        QTest::newRow("none") << 0.0f << 0 << 30.0f << 0.0f << -1 << 0 << QString() << QString();
        QTest::newRow("none wins over a best mode")
            << 0.0f << 2 << 30.0f << 0.0f << -1 << 0 << QString() << QString();
        QTest::newRow("ZS") << 1.75f << 0 << 30.0f << 1.75f << Level("ZS") << -1 << u"目標 -- ZS"_s
                            << u" 14.0秒未満 "_s;
        QTest::newRow("J") << 26.25f << 0 << 30.0f << 26.25f << Level("J") << -1 << u"目標 -- J"_s
                           << u" 210.0秒未満 "_s;
        QTest::newRow("own best 30.5")
            << 3.0f << 1 << 30.5f << 3.8125f << -1 << 1 << u"目標 - 自己ベスト"_s << u" 30.499秒 "_s;
        QTest::newRow("best less 0.5 follows the best")
            << 9.0f << 2 << 40.5f << 5.0f << -1 << 2 << u"目標 - ベスト(-) 0.5秒"_s << u" 39.999秒 "_s;
        QTest::newRow("best less 1.0")
            << 2.0f << 3 << 17.0f << 2.0f << -1 << 3 << u"目標 - ベスト(-) 1.0秒"_s << u" 15.999秒 "_s;
        QTest::newRow("best 20 less 2.0")
            << 2.25f << 4 << 20.0f << 2.25f << -1 << 4 << u"目標 - ベスト(-) 2.0秒"_s << u" 17.999秒 "_s;
    }
    void showTarget() {
        QFETCH(float, perLap);
        QFETCH(int, mode);
        QFETCH(float, best);
        QFETCH(float, shownPerLap);
        QFETCH(int, checkedLevel);
        QFETCH(int, checkedMode);
        QFETCH(QString, label);
        QFETCH(QString, tip);

        const TargetView view = ShowTarget(Target{perLap, mode}, best);
        QCOMPARE(view.Shown.PerLap, shownPerLap);
        QCOMPARE(view.CheckedLevel, checkedLevel);
        QCOMPARE(view.CheckedMode, checkedMode);
        QCOMPARE(view.Label, label);
        QCOMPARE(view.ToolTip, tip);
    }

    // What slot 100 may hold after a crash, a hand edit or an old version.
    void storedTarget_data() {
        // In these rows, a time that is negative, not finite or above 999 clears the target. A
        // best mode is kept for whole kinds such as 1 and 4 when a time is present; otherwise the
        // time must match a level, so 3.0 survives as a level and 3.1 does not.
        QTest::addColumn<float>("perLap");
        QTest::addColumn<float>("kind");
        QTest::addColumn<float>("expectedPerLap");
        QTest::addColumn<int>("expectedMode");

        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float infinity = std::numeric_limits<float>::infinity();
        QTest::newRow("no target") << 0.0f << 0.0f << 0.0f << 0;
        QTest::newRow("level ZC") << 2.5f << 0.0f << 2.5f << 0;
        QTest::newRow("level J") << 26.25f << 0.0f << 26.25f << 0;
        QTest::newRow("own best") << 3.8125f << 1.0f << 3.8125f << 1;
        QTest::newRow("best less 2.0") << 2.25f << 4.0f << 2.25f << 4;
        // 124.9875 is 999.9 / 8, an own-best target taken from an empty ranking, and it is kept.
        QTest::newRow("best of an empty ranking") << 124.9875f << 1.0f << 124.9875f << 1;
        QTest::newRow("best mode with no time") << 0.0f << 3.0f << 0.0f << 0;
        QTest::newRow("negative") << -2.5f << 0.0f << 0.0f << 0;
        QTest::newRow("negative best mode") << -0.25f << 4.0f << 0.0f << 0;
        QTest::newRow("NaN") << nan << 1.0f << 0.0f << 0;
        QTest::newRow("infinite") << infinity << 0.0f << 0.0f << 0;
        QTest::newRow("999 s a lap is the most") << 999.0f << 1.0f << 999.0f << 1;
        QTest::newRow("absurd") << 999.5f << 1.0f << 0.0f << 0;
        QTest::newRow("off the scale without a mode") << 3.1f << 0.0f << 0.0f << 0;
        QTest::newRow("unknown kind on a level") << 3.0f << 7.0f << 3.0f << 0;
        QTest::newRow("NaN kind on a level") << 3.0f << nan << 3.0f << 0;
        QTest::newRow("half a kind off the scale") << 3.3f << 2.5f << 0.0f << 0;
        QTest::newRow("negative kind") << 4.5f << -1.0f << 4.5f << 0;
    }
    void storedTarget() {
        QFETCH(float, perLap);
        QFETCH(float, kind);
        QFETCH(float, expectedPerLap);
        QFETCH(int, expectedMode);

        const Target target = StoredTarget(perLap, kind);
        QCOMPARE(target.PerLap, expectedPerLap);
        QCOMPARE(target.Mode, expectedMode);
        // A marker appears exactly when a time survives the cleanup, tying StoredTarget to
        // StartPaceMarker.
        QCOMPARE(StartPaceMarker(target).has_value(), expectedPerLap != 0);
    }

    // Each lap takes one row. For step 4 a row starts at x 480, half a lap adds 4500, and rows are
    // 360 apart from 1260. Eight rows fill the grid, so at ZC's 2.5 s a lap the dot leaves after
    // 20 s, and the last row is at 1260 + 7 * 360 = 3780.
    void gridDot_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<float>("pace");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");

        QTest::newRow("GO, step 4") << 4 << 2.5f << 0.0 << true << 480 << 1260;
        QTest::newRow("half a lap") << 4 << 2.5f << 1.25 << true << 4980 << 1260;
        QTest::newRow("second row starts") << 4 << 2.5f << 2.5 << true << 480 << 1620;
        QTest::newRow("last row near its end") << 4 << 2.5f << 19.99 << true << 9444 << 3780;
        // A dot that has left is hidden at y -10000, and its x is not checked.
        QTest::newRow("ZC after 20 s has left the text") << 4 << 2.5f << 20.0 << false << 0 << -10000;
        QTest::newRow("step 1 half a lap") << 1 << 2.5f << 1.25 << true << 6758 << 1725;
        QTest::newRow("step 1 last row") << 1 << 2.5f << 17.5 << true << 651 << 1725 + 7 * 495;
        // Row pitches implied by these rows: 495 for step 1, 465 for step 2, 405 for step 3, 360
        // for step 4 and 330 for step 5.
        QTest::newRow("step 2") << 2 << 4.0f << 5.0 << true << 3511 << 1605 + 465;
        QTest::newRow("step 3") << 3 << 10.0f << 32.5 << true << 3123 << 1440 + 3 * 405;
        QTest::newRow("step 5 third row") << 5 << 2.5f << 5.0 << true << 446 << 1170 + 2 * 330;
        QTest::newRow("beyond J") << 4 << 32.5f << 259.99 << true << 9477 << 3780;
        // A step outside 1 to 5 uses step 4's layout.
        QTest::newRow("bad step is step 4") << 9 << 2.5f << 1.25 << true << 4980 << 1260;
        QTest::newRow("no pace") << 4 << 0.0f << 1.0 << false << 0 << -10000;
    }
    void gridDot() {
        QFETCH(int, step);
        QFETCH(float, pace);
        QFETCH(double, elapsed);
        QFETCH(bool, shown);
        QFETCH(int, x);
        QFETCH(int, y);

        const GridDot dot = GridDotAt(elapsed, pace, step);
        QCOMPARE(dot.Shown, shown);
        QCOMPARE(dot.Y, y);
        if (shown)
            QCOMPARE(dot.X, x);
    }

    // Cell origin and width per step: step 4 starts at 540 with 180 per cell, step 1 at 720 with
    // 240, and step 5 at 495 with 165. StripDotCells gives (x - origin) / width - firstCell, for
    // example (36540 - 540) / 180 - 190 = 10.
    void stripDot_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<float>("pace");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("stripX");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<bool>("inView");
        QTest::addColumn<double>("cells");

        // Step 4: the band's first cell starts at 540, the last one ends at 72540.
        QTest::newRow("GO, first cell") << 4 << 2.5f << 0.0 << 540.0 << 0 << false << 0.0;
        QTest::newRow("one cell in") << 4 << 2.5f << 0.05 << 720.0 << 0 << true << 1.0;
        QTest::newRow("halfway, typist behind") << 4 << 2.5f << 10.0 << 36540.0 << 190 << true << 10.0;
        // With 26 cells in view, 0 and 26 cells both count as out of view, as does anything
        // outside that range.
        QTest::newRow("halfway on the left end") << 4 << 2.5f << 10.0 << 36540.0 << 200 << false << 0.0;
        QTest::newRow("halfway on the right end") << 4 << 2.5f << 10.0 << 36540.0 << 174 << false << 26.0;
        QTest::newRow("halfway, typist far ahead") << 4 << 2.5f << 10.0 << 36540.0 << 250 << false << -50.0;
        // A finished dot sits at x -1000, which gives (-1000 - 540) / 180 = -1000 / 180 - 3.
        QTest::newRow("finished") << 4 << 2.5f << 20.0 << -1000.0 << 0 << false << -1000.0 / 180 - 3;
        // Step 1 at 2.0 s a lap after 4 s reaches x 720 + 240 * 100; with the view starting at
        // cell 90, that is 10 cells in.
        QTest::newRow("step 1 cells") << 1 << 2.0f << 4.0 << 720.0 + 240 * 100 << 90 << true << 10.0;
        QTest::newRow("step 5 cells") << 5 << 2.0f << 1.0 << 495.0 + 165 * 25 << 20 << true << 5.0;
    }
    void stripDot() {
        QFETCH(int, step);
        QFETCH(float, pace);
        QFETCH(double, elapsed);
        QFETCH(double, stripX);
        QFETCH(int, firstCell);
        QFETCH(bool, inView);
        QFETCH(double, cells);

        const double x = StripDotX(elapsed, pace, step);
        QCOMPARE(x, stripX);
        QCOMPARE(StripDotInView(x, step, firstCell, 26), inView);
        QCOMPARE(StripDotCells(x, step, firstCell), cells);
    }

    // RowBase and StripDotY are checked per step, and step 0 gets step 4's row base. ValidDotSize
    // keeps 1 to 5 and turns anything else, 0 and negatives included, into 3.
    void layoutPerStep() {
        const int rowBase[] = {1725, 1605, 1440, 1260, 1170};
        const int stripY[] = {465, 420, 390, 345, 315};
        for (int step = 1; step <= 5; ++step) {
            QCOMPARE(PaceLayoutFor(step).RowBase, rowBase[step - 1]);
            QCOMPARE(PaceLayoutFor(step).StripDotY, stripY[step - 1]);
        }
        QCOMPARE(PaceLayoutFor(0).RowBase, 1260);
        QCOMPARE(ValidDotSize(0), 3);
        QCOMPARE(ValidDotSize(1), 1);
        QCOMPARE(ValidDotSize(5), 5);
        QCOMPARE(ValidDotSize(6), 3);
        QCOMPARE(ValidDotSize(-1), 3);
    }
};

PICORANT_TEST_APPLESS(tst_Targets)
#include "tst_targets.moc"
