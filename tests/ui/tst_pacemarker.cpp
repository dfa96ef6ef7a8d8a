/*
 * Tests the layer that draws pace dots over the text grid, and the menus that pick the pace
 * target. init builds a fresh window for each test: a white Under widget stands for the grid, and
 * a PaceDots layer over the whole window has its paint events recorded by PaintLog. Most tests
 * move dots, read the pixels actually on screen through Screen and At, and check colours and the
 * size of the repainted rectangles. Settle empties both logs between steps. The later slots check
 * the dot positions computed by GridPaceDots and StripPaceDots, and the captions, enabling, check
 * marks and signals of TargetMenus.
 */
#include "TestMain.h"
#include "WindowTest.h"
#include "ui/TargetMenus.h"
#include "ui/widgets/PaceDots.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands for the text grid under the dots: plain white, and it counts what it repaints.
class Under final : public QWidget {
public:
    using QWidget::QWidget;
    // Each rectangle of each paint event's region, kept in order until Settle clears it; tests
    // bound every piece, not just the union.
    QList<QRect> Painted;

protected:
    // Records the region's separate rectangles before painting, so a test can tell two small
    // repaints from one large one.
    void paintEvent(QPaintEvent* event) override {
        for (const QRect& rect : event->region())
            Painted << rect;
        // A plain white ground gives the pixel checks a known colour wherever no dot or ghost is
        // drawn.
        QPainter(this).fillRect(event->rect(), Qt::white);
    }
};

// Every rectangle a widget is asked to repaint.
class PaintLog final : public QObject {
public:
    // Rectangles from every Paint event seen on the watched widget, in arrival order; cleared only
    // by Settle.
    QList<QRect> Rects;

protected:
    // Observes without consuming: it records the paint region's rectangles and then defers to the
    // base filter, so the layer still paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                Rects << rect;
        }
        // The base filter returns false, so the event goes on to the dots layer as usual.
        return QObject::eventFilter(watched, event);
    }
};

// All three dots are shown, in the order the colour checks expect: first blue, second yellow,
// third red. laterDotCoversEarlier relies on this order.
PaceDots::Dots ThreeDots(QPoint blue, QPoint yellow, QPoint red) {
    return PaceDots::Dots{{{blue, true}, {yellow, true}, {red, true}}};
}

// Linear search over the level codes; returns -1 when no code matches, so a mistyped code in a
// test gives an index no menu item has.
int Level(const QString& code) {
    for (int level = 0; level < LevelCount; ++level) {
        if (LevelCode(level) == code)
            return level;
    }
    return -1;
}

} // namespace

// Each test slot runs between init and cleanup, so every test starts with a new window, grid and
// dots layer.
class tst_PaceMarker : public WindowTest {
    Q_OBJECT

    QWidget* m_window = nullptr;
    // Child of m_window and deleted with it in cleanup; the pointer is replaced in the next init.
    Under* m_under = nullptr;
    // Also a child of m_window; created after m_under, so it lies above it and paints after it.
    PaceDots* m_dots = nullptr;
    // Outlives every window and is installed on each new dots layer in init; its list is emptied
    // only by Settle.
    PaintLog m_log;

    // What is on the screen now, not a fresh rendering of the widgets.
    QImage Screen() const {
        // Pending updates are flushed first, so the grab shows the composed result, including any
        // area a move failed to repaint.
        QApplication::processEvents();
        // The screen is grabbed rather than the widget rendered, so stale pixels left by a partial
        // repaint stay visible.
        return m_window->screen()->grabWindow(m_window->winId()).toImage();
    }
    // Points are given in the layer's coordinates and mapped to the window's, the grab's
    // coordinate space; while the layer fills the window the mapping adds nothing.
    QColor At(const QImage& image, QPoint point) const {
        return image.pixelColor(m_dots->mapTo(m_window, point));
    }
    // Lets every queued paint happen, then forgets it, so the logs afterwards hold only what the
    // next step causes.
    void Settle() {
        QApplication::processEvents();
        m_log.Rects.clear();
        m_under->Painted.clear();
    }

private slots:
    // The window is 660x360. The grid stands at (20,40) and is 600x280, so it ends at y 320.
    void init() {
        m_window = new QWidget;
        m_window->resize(660, 360);
        m_under = new Under(m_window);
        m_under->setGeometry(20, 40, 600, 280);
        // The layer covers more than the grid: the last row's dots lie below it.
        m_dots = new PaceDots(m_window);
        // The layer's rectangle is the window's, (0,0,660,360), so layer and window coordinates
        // coincide.
        m_dots->setGeometry(m_window->rect());
        // Only the layer's paints go to m_log; the grid records its own in Painted.
        m_dots->installEventFilter(&m_log);
        m_window->show();
        // Until the window is exposed, neither the grab nor the paint logs reflect the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Clears the paints caused by showing the window, so no test counts them.
        Settle();
    }
    // Deleting the window deletes the grid and the layer with it, and the layer's event filter
    // goes with the layer.
    void cleanup() {
        delete m_window;
        m_window = nullptr;
    }

    // childAt skips widgets that are transparent for mouse events, so at (100,100) it finds the
    // grid under the layer; without auto fill the layer leaves the grid visible around the dots.
    void layerLetsClicksThrough() {
        QVERIFY(m_dots->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!m_dots->autoFillBackground());
        QCOMPARE(m_window->childAt(100, 100), m_under);
    }

    // With a dot size of 5 the dot spans its centre ±2: at 100 it is lit from 98 to 102, so 102 is
    // blue and 104 is white.
    void dotsStandWhereGiven() {
        m_dots->SetDotSize(5);
        m_dots->Move(ThreeDots({100, 84}, {300, 108}, {500, 132}));
        const QImage image = Screen();
        QCOMPARE(At(image, {100, 84}), QColor(0, 0, 255));
        QCOMPARE(At(image, {300, 108}), QColor(255, 255, 0));
        QCOMPARE(At(image, {500, 132}), QColor(255, 0, 0));
        // A 5-pixel dot reaches two pixels out, not four.
        QCOMPARE(At(image, {102, 84}), QColor(0, 0, 255));
        QCOMPARE(At(image, {104, 84}), QColor(Qt::white));
        // Twenty-four pixels above the blue dot, far outside its reach.
        QCOMPARE(At(image, {100, 60}), QColor(Qt::white));
    }

    // All three dots stand at (200,100), and red, the last in the list, is what shows: the dots
    // are painted in list order.
    void laterDotCoversEarlier() {
        m_dots->Move(ThreeDots({200, 100}, {200, 100}, {200, 100}));
        QCOMPARE(At(Screen(), {200, 100}), QColor(255, 0, 0));
    }

    // Blue moves 1 pixel and yellow 2, so each old and new place may merge into one rectangle at
    // most two dots wide. Red jumps from (500,132) to (80,180) and needs two separate dot-sized
    // rectangles. Six dot areas is the most these repaints can cover in total.
    void tickRepaintsOnlyWhatTheDotsLeaveAndEnter() {
        m_dots->Move(ThreeDots({100, 84}, {300, 108}, {500, 132}));
        Settle();
        m_dots->Move(ThreeDots({101, 84}, {302, 108}, {80, 180}));
        const QImage image = Screen();

        // Without at least one recorded paint, the bounds below would pass on an empty log.
        QVERIFY(!m_log.Rects.isEmpty());
        // Only the rectangle's size is used, as the unit for every bound.
        const QRect dot = m_dots->DotRect({0, 0});
        int area = 0;
        // Each rectangle is at most two dots wide and one dot high; a failing rectangle's size
        // goes into the message.
        for (const QRect& rect : std::as_const(m_log.Rects)) {
            QVERIFY2(rect.width() <= 2 * dot.width() && rect.height() <= dot.height(),
                     qPrintable(u"%1x%2"_s.arg(rect.width()).arg(rect.height())));
            area += rect.width() * rect.height();
        }
        // The sum of all the areas, with any overlap counted twice, must stay within six dots.
        QVERIFY(area <= 6 * dot.width() * dot.height());
        // What lies under the dots is repainted in the same few pixels, never whole.
        for (const QRect& rect : std::as_const(m_under->Painted))
            QVERIFY(rect.width() <= 2 * dot.width() && rect.height() <= dot.height());

        // The old places are clean, the new ones show the dots.
        QCOMPARE(At(image, {500, 132}), QColor(Qt::white));
        // The red dot's new place is well below the grid, which ends at y 320 in the window.
        QCOMPARE(At(image, {80, 180}), QColor(255, 0, 0));
        QCOMPARE(At(image, {302, 108}), QColor(255, 255, 0));
    }

    // Moving to the same places twice must cause no paint event at all.
    void standingDotsCostNothing() {
        const PaceDots::Dots dots = ThreeDots({100, 84}, {300, 108}, {500, 132});
        m_dots->Move(dots);
        Settle();
        m_dots->Move(dots);
        // Only processEvents here, not Settle, so any paints the second Move caused are still in
        // the log.
        QApplication::processEvents();
        QVERIFY(m_log.Rects.isEmpty());
    }

    // repaint paints the grid immediately; the dots over it must still show in the grab
    // afterwards.
    void dotsSurviveARepaintUnderThem() {
        m_dots->Move(ThreeDots({100, 84}, {300, 108}, {500, 132}));
        Settle();
        m_under->repaint();
        const QImage image = Screen();
        // Proves the grid really repainted, so the colour checks test the dots surviving it.
        QVERIFY(!m_under->Painted.isEmpty());
        QCOMPARE(At(image, {100, 84}), QColor(0, 0, 255));
        QCOMPARE(At(image, {300, 108}), QColor(255, 255, 0));
        QCOMPARE(At(image, {500, 132}), QColor(255, 0, 0));
    }

    // Hiding the first dot through the Current list erases only that dot; the other dots keep
    // their colours.
    void finishedDotLeavesAndClearErases() {
        m_dots->Move(ThreeDots({100, 84}, {300, 108}, {500, 132}));
        PaceDots::Dots dots = m_dots->Current();
        dots[0].Shown = false;
        m_dots->Move(dots);
        QImage image = Screen();
        QCOMPARE(At(image, {100, 84}), QColor(Qt::white));
        QCOMPARE(At(image, {300, 108}), QColor(255, 255, 0));

        // Settle before Clear, so the width check below sees only what Clear repaints.
        Settle();
        m_dots->Clear();
        image = Screen();
        QCOMPARE(At(image, {300, 108}), QColor(Qt::white));
        QCOMPARE(At(image, {500, 132}), QColor(Qt::white));
        // The two remaining dots are 200 pixels apart, so Clear's repaints cannot merge them, and
        // each rectangle stays within one dot's width.
        for (const QRect& rect : std::as_const(m_log.Rects))
            QVERIFY(rect.width() <= m_dots->DotRect({0, 0}).width());
    }

    // The ghost: a hollow outline inside its cell, under the dots; a move repaints the two
    // outlines and not the cells' insides, and Clear takes it away.
    void ghostCellIsAHollowOutline() {
        // The cell spans x 100 to 111 and y 60 to 76.
        const QRect cell(100, 60, 12, 17);
        m_dots->MoveGhost(cell);
        // A dot at the cell's top-left corner, drawn over the ghost outline.
        m_dots->Move(PaceDots::Dots{{{cell.topLeft(), true}, {}, {}}});
        QImage image = Screen();
        // The cell's last pixel, (111,76), lies on the outline.
        QCOMPARE(At(image, cell.bottomRight()), PaceDots::GhostColour());
        // (101,68) lies one pixel inside the left edge and is still outline colour, so the outline
        // is at least 2 pixels thick there.
        QCOMPARE(At(image, cell.topLeft() + QPoint(1, 8)), PaceDots::GhostColour());
        // The centre, (106,68), is not drawn, so the grid's white shows through.
        QCOMPARE(At(image, cell.center()), QColor(Qt::white));
        // The dot wins over the outline at the shared corner: the ghost lies under the dots.
        QCOMPARE(At(image, cell.topLeft()), QColor(0, 0, 255));

        Settle();
        // The next cell starts at x 112, right beside the old one's right edge at 111.
        const QRect next = cell.translated(12, 0);
        m_dots->MoveGhost(next);
        image = Screen();
        QCOMPARE(At(image, next.bottomRight()), PaceDots::GhostColour());
        // The old cell's bottom-left pixel, (100,76), is white again once the outline leaves.
        QCOMPARE(At(image, cell.bottomLeft()), QColor(Qt::white));
        // The insides, inset 2 pixels: for the old cell, x 102 to 109 and y 62 to 74. No repaint
        // may touch them.
        const QRegion inside = QRegion(cell.adjusted(2, 2, -2, -2)) + QRegion(next.adjusted(2, 2, -2, -2));
        for (const QRect& rect : std::as_const(m_log.Rects))
            QVERIFY(!inside.intersects(rect));

        Settle();
        m_dots->Clear();
        image = Screen();
        QCOMPARE(At(image, next.bottomRight()), QColor(Qt::white));
        // After Clear no ghost cell is kept, besides nothing being drawn.
        QVERIFY(m_dots->GhostCell().isEmpty());
    }

    // Reach is the lit distance from the centre, (size - 1) / 2 for the sizes taken: 1 gives 0, 3
    // gives 1, 5 gives 2. The row named for it expects size 9 to behave like 3.
    void dotSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("reach"); // pixels lit on each side of the centre
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("out of range is 3") << 9 << 1;
    }
    // The dots are moved first and resized afterwards, so resizing must repaint dots already
    // shown.
    void dotSize() {
        QFETCH(int, size);
        QFETCH(int, reach);
        m_dots->Move(ThreeDots({100, 84}, {300, 108}, {500, 132}));
        m_dots->SetDotSize(size);
        const QImage image = Screen();
        // The first pixel beyond the reach on each axis must be white, so this checks the exact
        // extent and not just a lower bound.
        QCOMPARE(At(image, {100 + reach, 84}), QColor(0, 0, 255));
        QCOMPARE(At(image, {100, 84 - reach}), QColor(0, 0, 255));
        QCOMPARE(At(image, {100 + reach + 1, 84}), QColor(Qt::white));
        QCOMPARE(At(image, {100, 84 - reach - 1}), QColor(Qt::white));
    }

    // A tick's places in pixels of the two layers, ZC's paces at step 4.
    void tickPositions() {
        // Three pace values for ZC, given in the order of the three dots.
        const MarkerPaces zc{2.5f, 2.75f, 3.0f};
        PaceDots::Dots grid = GridPaceDots(1.25, zc, 4);
        // At 1.25 s the first dot stands at (332,84) and is shown.
        QCOMPARE(grid[0], (PaceDots::Dot{{332, 84}, true}));
        QCOMPARE(grid[1].At.y(), 84);
        // On the same row, the second dot is left of the first and the third is left of the
        // second.
        QVERIFY(grid[1].At.x() < grid[0].At.x() && grid[2].At.x() < grid[1].At.x());
        // At 20 s the first dot is no longer shown, and the other two are shown on a row at y 252.
        grid = GridPaceDots(20.0, zc, 4);
        QVERIFY(!grid[0].Shown);
        QCOMPARE(grid[1].At.y(), 252);
        QVERIFY(grid[1].Shown && grid[2].Shown);

        // The typist stands at cell 190; the strip's current cell starts 36 pixels in.
        PaceDots::Dots strip = StripPaceDots(10.0, zc, 4, 190, 26, 36, 12);
        // At 10 s with the typist at cell 190, only the first dot is shown, at (156,23).
        QCOMPARE(strip[0], (PaceDots::Dot{{156, 23}, true}));
        QVERIFY(!strip[1].Shown);
        QVERIFY(!strip[2].Shown);
        // The same time with the typist at cell 160: the first dot is hidden, and the second and
        // third show at x 298 and 116.
        strip = StripPaceDots(10.0, zc, 4, 160, 26, 36, 12);
        QVERIFY(!strip[0].Shown);
        QCOMPARE(strip[1], (PaceDots::Dot{{298, 23}, true}));
        QCOMPARE(strip[2], (PaceDots::Dot{{116, 23}, true}));
    }

    // Captions are compared character for character, padding included. The bar menu's None and
    // best items pad before the accelerator, while the popup's versions do not; the three minus
    // items read the same in both menus.
    void menuCaptions() {
        TargetMenus menus(m_window);
        QCOMPARE(menus.BarMenu()->title(), u"目標設定(&M)"_s);
        QCOMPARE(menus.PopupMenu()->title(), u"目標設定(&M)"_s);
        QCOMPARE(menus.DotSizeMenu()->title(), u"目標ドットサイズ設定(&M)"_s);
        QCOMPARE(menus.NoneAction(false)->text(), u"なし      　   (&N)"_s);
        QCOMPARE(menus.NoneAction(true)->text(), u"なし(&N)"_s);
        QCOMPARE(menus.BestAction(1, false)->text(), u"自己ベスト　　(&K)"_s);
        QCOMPARE(menus.BestAction(1, true)->text(), u"自己ベスト(&K)"_s);
        const QString minus[] = {u"ベスト(-)0.5秒(&1)"_s, u"ベスト(-)1.0秒(&2)"_s, u"ベスト(-)2.0秒(&3)"_s};
        // Best modes 2 to 4 map to minus[0] to minus[2].
        for (int mode = 2; mode <= 4; ++mode) {
            QCOMPARE(menus.BestAction(mode, false)->text(), minus[mode - 2]);
            QCOMPARE(menus.BestAction(mode, true)->text(), minus[mode - 2]);
        }
        // Single-letter level captions carry a different padding before the accelerator than
        // two-letter ones.
        QCOMPARE(menus.LevelAction(Level(u"ZS"_s))->text(), u"レベル - ZS   (&S)"_s);
        QCOMPARE(menus.LevelAction(Level(u"XX"_s))->text(), u"レベル - XX   (&X)"_s);
        QCOMPARE(menus.LevelAction(Level(u"A"_s))->text(), u"レベル - A 　(&A)"_s);
        QCOMPARE(menus.LevelAction(Level(u"J"_s))->text(), u"レベル - J 　(&J)"_s);
        QCOMPARE(menus.FamilyMenu(0)->title(), u"レベル - Z   　(&Z)"_s);
        QCOMPARE(menus.FamilyMenu(1)->title(), u"レベル - X   　(&X)"_s);
        QCOMPARE(menus.FamilyMenu(2)->title(), u"レベル - S 　(&S)"_s);
        // The pixel count fills both placeholders, in the caption and as the accelerator digit.
        for (int pixels = 1; pixels <= 5; ++pixels)
            QCOMPARE(menus.DotSizeAction(pixels)->text(), u"%1 ピクセル(&%1)"_s.arg(pixels));

        // Each family in its submenu, the single letters on the menu; no level in the popup.
        for (int level = 0; level < LevelCount; ++level) {
            // A family index below 0 means the level sits directly on the bar menu, not in a
            // submenu.
            const int family = FamilyOf(level);
            QMenu* expected = family >= 0 ? menus.FamilyMenu(family) : menus.BarMenu();
            QVERIFY(expected->actions().contains(menus.LevelAction(level)));
        }
        // The first family's submenu holds exactly 11 + 10 actions.
        QCOMPARE(menus.FamilyMenu(0)->actions().size(), 11 + 10);
        // The popup's five targets, then the ghost's line and two items, last in both menus.
        QCOMPARE(menus.PopupMenu()->actions().size(), 5 + 3);
        // In both menus the ghost block closes the list: separator, ghost action, ghost-laps
        // action.
        for (bool popup : {false, true}) {
            const QList<QAction*> items = (popup ? menus.PopupMenu() : menus.BarMenu())->actions();
            QCOMPARE(items.last(), menus.GhostLapsAction(popup));
            QCOMPARE(items.at(items.size() - 2), menus.GhostAction(popup));
            QVERIFY(items.at(items.size() - 3)->isSeparator());
            QCOMPARE(menus.GhostAction(popup)->text(), u"ベストのゴースト(&O)"_s);
            QCOMPARE(menus.GhostLapsAction(popup)->text(), u"ラップをゴーストとの差で表示(&L)"_s);
        }
    }

    // Columns: the best time offered, the fastest level code that stays reachable, the level with
    // a visible line above it (none if empty), and whether the best-based items are enabled.
    void offer_data() {
        QTest::addColumn<float>("best");
        QTest::addColumn<QString>("fastest");
        QTest::addColumn<QString>("lineAbove");
        QTest::addColumn<bool>("bestItems");
        // A best of 999.9 stands for an empty ranking: the best items are disabled, no line shows,
        // and levels from J on stay reachable.
        QTest::newRow("empty ranking") << 999.9f << "J" << QString() << false;
        QTest::newRow("16.000") << 16.0f << "ZA"
                                << "ZB" << true;
        QTest::newRow("35.999") << 35.999f << "ZJ"
                                << "XX" << true;
        QTest::newRow("59.999") << 59.999f << "XJ"
                                << "SS" << true;
        QTest::newRow("83.999") << 83.999f << "SJ"
                                << "A" << true;
    }
    // Each row checks which levels are reachable, the best items' enabling, and the single visible
    // separator.
    void offer() {
        QFETCH(float, best);
        QFETCH(QString, fastest);
        QFETCH(QString, lineAbove);
        QFETCH(bool, bestItems);

        TargetMenus menus(m_window);
        menus.Offer(OfferTargets(best));
        // Reachable: the item and the submenu it sits in are enabled.
        for (int level = 0; level < LevelCount; ++level) {
            const int family = FamilyOf(level);
            // A level counts as reachable only if its action is enabled and, for a family level,
            // the submenu's entry is enabled too; a disabled submenu hides enabled items.
            const bool reachable = menus.LevelAction(level)->isEnabled() &&
                                   (family < 0 || menus.FamilyMenu(family)->menuAction()->isEnabled());
            // Reachability must switch exactly at the fastest level's index: everything from it on
            // is reachable, everything before it is not.
            QVERIFY2(reachable == (level >= Level(fastest)), qPrintable(LevelCode(level)));
        }
        for (int mode = 1; mode <= 4; ++mode) {
            QCOMPARE(menus.BestAction(mode, false)->isEnabled(), bestItems);
            QCOMPARE(menus.BestAction(mode, true)->isEnabled(), bestItems);
        }
        // None stays enabled whatever the best is.
        QVERIFY(menus.NoneAction(false)->isEnabled());

        // One line at most, directly above the best's own level (or above its family's submenu);
        // the ghost's line below the levels is not one of them.
        int visible = 0;
        // The actions examined: the bar menu's and every family submenu's, minus the ghost block's
        // separator.
        QList<QAction*> all = menus.BarMenu()->actions();
        // Removes the item just above the ghost action, the ghost block's separator, so only the
        // level lines are counted.
        all.removeAt(all.indexOf(menus.GhostAction(false)) - 1);
        for (int family = 0; family < LevelFamilyCount; ++family)
            all += menus.FamilyMenu(family)->actions();
        for (QAction* action : std::as_const(all))
            visible += action->isSeparator() && action->isVisible();
        QCOMPARE(visible, lineAbove.isEmpty() ? 0 : 1);
        if (lineAbove.isEmpty())
            return;
        const int level = Level(lineAbove);
        const int family = FamilyOf(level);
        QAction* below = menus.LevelAction(level);
        QMenu* menu = family >= 0 ? menus.FamilyMenu(family) : menus.BarMenu();
        // When the line belongs to the first level of a family, it sits on the bar menu above the
        // submenu's entry, not inside the submenu.
        if (family >= 0 && level == FamilyFirstLevel[std::size_t(family)]) {
            below = menus.FamilyMenu(family)->menuAction();
            menu = menus.BarMenu();
        }
        const QList<QAction*> items = menu->actions();
        const auto at = items.indexOf(below);
        // An index above 0 both proves the item is there and leaves room for a line above it.
        QVERIFY(at > 0);
        QVERIFY(items[at - 1]->isSeparator());
        QVERIFY(items[at - 1]->isVisible());
    }

    // Each Show must leave exactly one checked item per menu, and the check lands on the action
    // matching the target.
    void checkMarks() {
        TargetMenus menus(m_window);
        // Collects the checked actions of a menu. For the bar menu, the family submenus are
        // included, because most levels live there.
        auto checked = [&](QMenu* menu) {
            QList<QAction*> all = menu->actions();
            if (menu == menus.BarMenu()) {
                for (int family = 0; family < LevelFamilyCount; ++family)
                    all += menus.FamilyMenu(family)->actions();
            }
            QList<QAction*> on;
            for (QAction* action : std::as_const(all)) {
                if (action->isChecked())
                    on << action;
            }
            return on;
        };

        // A level target checks only its level in the bar menu; the popup has no level items, so
        // nothing in it is checked.
        menus.Show(ShowTarget(SetLevelTarget(Level(u"ZC"_s)), 30.0f));
        QCOMPARE(checked(menus.BarMenu()), QList<QAction*>{menus.LevelAction(Level(u"ZC"_s))});
        QVERIFY(checked(menus.PopupMenu()).isEmpty());

        // A best target checks mode 3 in both menus.
        menus.Show(ShowTarget(SetBestTarget(3, 30.0f), 30.0f));
        QCOMPARE(checked(menus.BarMenu()), QList<QAction*>{menus.BestAction(3, false)});
        QCOMPARE(checked(menus.PopupMenu()), QList<QAction*>{menus.BestAction(3, true)});

        // With no target, None is checked in both menus.
        menus.Show(ShowTarget(ClearTarget(), 30.0f));
        QCOMPARE(checked(menus.BarMenu()), QList<QAction*>{menus.NoneAction(false)});
        QCOMPARE(checked(menus.PopupMenu()), QList<QAction*>{menus.NoneAction(true)});

        // Picking the checked item again keeps its mark.
        menus.NoneAction(false)->trigger();
        // A plain checkable action toggles off when triggered again; this checks that the menus
        // keep the mark.
        QVERIFY(menus.NoneAction(false)->isChecked());

        // The dot-size marks are exclusive: checking 5 clears 3.
        menus.ShowDotSize(3);
        QVERIFY(menus.DotSizeAction(3)->isChecked());
        menus.ShowDotSize(5);
        QVERIFY(menus.DotSizeAction(5)->isChecked());
        QVERIFY(!menus.DotSizeAction(3)->isChecked());
        // Size 0 matches no item, so no size stays checked.
        menus.ShowDotSize(0);
        for (int pixels = 1; pixels <= 5; ++pixels)
            QVERIFY(!menus.DotSizeAction(pixels)->isChecked());
    }

    // Each pick emits only its own signal, with its argument. Bar and popup best items both emit
    // BestPicked with their mode.
    void picks() {
        TargetMenus menus(m_window);
        QSignalSpy levels(&menus, &TargetMenus::LevelPicked);
        QSignalSpy bests(&menus, &TargetMenus::BestPicked);
        QSignalSpy nones(&menus, &TargetMenus::NonePicked);
        QSignalSpy sizes(&menus, &TargetMenus::DotSizePicked);

        menus.LevelAction(Level(u"XS"_s))->trigger();
        menus.LevelAction(Level(u"J"_s))->trigger();
        menus.BestAction(4, false)->trigger();
        menus.BestAction(2, true)->trigger();
        menus.NoneAction(true)->trigger();
        menus.DotSizeAction(5)->trigger();

        // Two level picks, in trigger order, carrying the index Level gives for each code.
        QCOMPARE(levels.size(), 2);
        QCOMPARE(levels[0][0].toInt(), Level(u"XS"_s));
        QCOMPARE(levels[1][0].toInt(), Level(u"J"_s));
        QCOMPARE(bests.size(), 2);
        QCOMPARE(bests[0][0].toInt(), 4);
        QCOMPARE(bests[1][0].toInt(), 2);
        QCOMPARE(nones.size(), 1);
        QCOMPARE(sizes.size(), 1);
        QCOMPARE(sizes[0][0].toInt(), 5);
    }
};

PICORANT_TEST_GUI(tst_PaceMarker)
#include "tst_pacemarker.moc"
