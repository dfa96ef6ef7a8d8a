/*
 * Checks the practice history window frmRireki against logs built in memory or written to a
 * temporary folder. LogOf makes the logs, and the helpers find labels and the four page buttons by
 * object name, so the tests depend on those names. Pages are numbered from the newest: page 1
 * shows the newest 15 days. F1 or button 0 jumps to the oldest page, F2 moves one page older, F3
 * one page newer, and F4 returns to page 1; the button states follow the page. Other slots cover
 * captions, cell colours, closing keys, the window's size at each size step and its placement on
 * screen.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "records/PracticeLog.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/frmRireki.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reference colours for Cell::Colour: black for ordinary times, with blue and red as the colours
// test expects for flagged days.
const QColor Black(0, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// `days` practice days with dates "12.mm.dd"; set 1 ran twice a day at 40.5 s.
PracticeLog LogOf(int days, const QString& folded = QString()) {
    PracticeLog log;
    for (int record = 0; record < days; ++record) {
        // Record r gets month 12 - r / 31 and day 31 - r % 31, so record 0 reads 12.12.31, record
        // 15 reads 12.12.16 and record 31 reads 12.11.31; newer days sit at lower indices.
        DayRecord& day = log[std::size_t(record)];
        day.DateText =
            u"12.%1.%2"_s.arg(12 - record / 31, 2, 10, QChar(u'0')).arg(31 - record % 31, 2, 10, QChar(u'0'));
        day.Best[1] = 40.5f;
        day.Count[1] = 2;
    }
    // The folded record's date text is added to the day total and its counts to sets 0 and 1; an
    // empty text leaves all its counts at zero.
    log[FoldedDaysRecord].DateText = folded;
    if (!folded.isEmpty())
        log[FoldedDaysRecord].Count = {3, 4, 0, 0};
    return log;
}

// Returns the text of the label with this object name.
QString Text(const frmRireki& window, const char* name) {
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Page buttons are cmdPage0 to cmdPage3, in the order oldest, previous, next and newest given by
// their tooltips.
QPushButton* Button(const frmRireki& window, int i) {
    return window.findChild<QPushButton*>(u"cmdPage%1"_s.arg(i));
}

// Enabled state of the four page buttons, in button order.
QList<bool> Enabled(const frmRireki& window) {
    QList<bool> enabled;
    for (int i = 0; i < 4; ++i)
        enabled << Button(window, i)->isEnabled();
    return enabled;
}

} // namespace

class tst_frmRireki : public WindowTest {
    Q_OBJECT

private slots:
    // Takes the message log after each test, so a later test's comparison sees only its own
    // entries.
    void cleanup() { MessageBox::TakeLog(); }

    void captions() {
        const frmRireki window(LogOf(3), 4);
        QCOMPARE(window.windowTitle(), u"ピコラント英単語　　練習実績"_s);
        QCOMPARE(Text(window, "lblDateCaption"), u"日付"_s);
        const QStringList names = {u"基本英単語1500"_s, u"拡張基本英単語A-F"_s, u"拡張基本英単語G-P"_s,
                                   u"拡張基本英単語Q-Z"_s};
        for (int set = 0; set < 4; ++set) {
            QCOMPARE(window.findChild<QLabel*>(u"lblSetName%1"_s.arg(set))->text(), names[set]);
            QCOMPARE(window.findChild<QLabel*>(u"lblCountCaption%1"_s.arg(set))->text(), u"通算回数"_s);
            QStringList subs;
            for (int sub = 0; sub < 3; ++sub)
                subs << window.findChild<QLabel*>(u"lblSub%1_%2"_s.arg(set).arg(sub))->text();
            QCOMPARE(subs, (QStringList{u"Time"_s, u"Lv"_s, u"No"_s}));
        }
        QCOMPARE(Text(window, "lblDaysCaption"), u"日数"_s);
        QCOMPARE(Text(window, "lblAllCaption"), u"総通算回数"_s);
        const QStringList tips = {u"一番古い実績へ [F1]"_s, u"ひとつ前の実績へ [F2]"_s, u"次の実績へ [F3]"_s,
                                  u"一番新しい実績へ [F4]"_s};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Button(window, i)->toolTip(), tips[i]);
        QCOMPARE(window.findChild<QPushButton*>(u"cmdOK"_s)->text(), u"OK"_s);
    }

    // A missing log: one page of "-", zero totals, pages 1 / 0, and F1 stays there.
    void emptyLog() {
        // An empty log still fills every row with "-", and the page label shows page 1 of 0 pages.
        frmRireki window(PracticeLog{}, 4);
        for (int row = 0; row < frmRireki::Rows; ++row) {
            QCOMPARE(window.DayCell(row, frmRireki::Date).Text, u"-"_s);
            for (int set = 0; set < 4; ++set) {
                const frmRireki::Cell& time = window.DayCell(row, frmRireki::TimeColumn(set));
                QCOMPARE(time.Text, u"-"_s);
                QCOMPARE(time.Colour, Black);
                QCOMPARE(time.Alignment, Qt::Alignment(Qt::AlignCenter));
                QCOMPARE(window.DayCell(row, frmRireki::LevelColumn(set)).Text, u"-"_s);
                QCOMPARE(window.DayCell(row, frmRireki::LevelColumn(set)).Family, Fonts::PGothic);
                // Count cells stay empty instead of showing "-" or 0.
                QVERIFY(window.DayCell(row, frmRireki::CountColumn(set)).Text.isEmpty());
            }
        }
        QCOMPARE(Text(window, "lblDays"), u"0"_s);
        QCOMPARE(Text(window, "lblCount2"), u"0"_s);
        QCOMPARE(Text(window, "lblAllCount"), u"0"_s);
        QCOMPARE(Text(window, "lblPage"), u"1 / 0"_s);
        QCOMPARE(Enabled(window), (QList<bool>{false, false, false, false}));
        // With no pages, F1 keeps page 1 instead of jumping.
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(Text(window, "lblPage"), u"1 / 0"_s);
        QCOMPARE(window.DayCell(0, frmRireki::Date).Text, u"-"_s);
    }

    // 360 days and 2 folded ones: 24 pages, walked by keys and buttons at every size step.
    void pagesAtEverySize_data() {
        QTest::addColumn<int>("step");
        // One row per size step, from 1 to SizeStepCount.
        for (int step = 1; step <= SizeStepCount; ++step)
            QTest::addRow("step %d", step) << step;
    }
    void pagesAtEverySize() {
        QFETCH(int, step);
        frmRireki window(LogOf(360, u"2"_s), step);
        // Shown and exposed, so that size and cell geometry are final before they are checked.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 360 days plus the folded "2" make 362; set 0 has only the folded 3 runs, set 1 has 360 ×
        // 2 + 4 = 724, and the total is 727.
        QCOMPARE(Text(window, "lblDays"), u"362"_s);
        QCOMPARE(Text(window, "lblCount0"), u"3"_s);
        QCOMPARE(Text(window, "lblCount1"), u"724"_s);
        QCOMPARE(Text(window, "lblAllCount"), u"727"_s);
        QCOMPARE(Text(window, "lblPage"), u"1 / 24"_s);
        // On page 1 only the buttons toward older pages (oldest and previous) are enabled.
        QCOMPARE(Enabled(window), (QList<bool>{true, true, false, false}));

        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(Text(window, "lblPage"), u"2 / 24"_s);
        // Page 2 starts at record 15 because each page holds 15 rows.
        QCOMPARE(window.DayCell(0, frmRireki::Date).Text, LogOf(360)[15].DateText);
        QCOMPARE(Enabled(window), (QList<bool>{true, true, true, true}));

        // Button 0 goes to the oldest page, 24 of 24. Its last row is record 359 because 360 days
        // fill 24 pages of 15 exactly.
        QTest::mouseClick(Button(window, 0), Qt::LeftButton);
        QCOMPARE(Text(window, "lblPage"), u"24 / 24"_s);
        QCOMPARE(window.DayCell(14, frmRireki::Date).Text, LogOf(360)[359].DateText);
        QCOMPARE(Enabled(window), (QList<bool>{false, false, true, true}));
        // After a button the OK button has the focus, so Enter and Space close the window.
        QCOMPARE(QApplication::focusWidget(), window.findChild<QPushButton*>(u"cmdOK"_s));

        // From the oldest page, F3 moves one page newer, to 23.
        QTest::keyClick(&window, Qt::Key_F3);
        QCOMPARE(Text(window, "lblPage"), u"23 / 24"_s);
        QTest::mouseClick(Button(window, 3), Qt::LeftButton);
        QCOMPARE(Text(window, "lblPage"), u"1 / 24"_s);
        // F1 from page 1 goes to the oldest page, and F4 from there returns to page 1.
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(Text(window, "lblPage"), u"24 / 24"_s);
        QTest::keyClick(&window, Qt::Key_F4);
        QCOMPARE(Text(window, "lblPage"), u"1 / 24"_s);
        QCOMPARE(window.DayCell(0, frmRireki::Date).Text, u"12.12.31"_s);

        // The window covers the main window's client area of the step.
        const MainLayout::Step& layout = MainLayout::ForStep(step);
        QCOMPARE(window.size(), QSize(ToPixels(layout.ClientWidth), ToPixels(layout.ClientHeight)));
        const QRect inside = window.rect();
        // Every cell of the last row must lie inside the window at each step.
        for (int column = 0; column < frmRireki::ColumnCount; ++column)
            QVERIFY(inside.contains(window.DayCell(14, column).Rect));
        // Times show three decimals: 40.5 is shown as 40.500.
        QCOMPARE(window.DayCell(0, frmRireki::TimeColumn(1)).Text, u"40.500"_s);
        // Date cells use 9 points multiplied by the step's scale.
        QVERIFY(qAbs(window.DayCell(0, frmRireki::Date).Points - 9 * layout.Scale) < 1e-9);
    }

    void pagesOfFewDays_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("oldestLabel");
        QTest::addColumn<QString>("oldestFirstDate");
        // 15 days fill one page exactly. A 16th day makes a second, oldest page whose first row is
        // record 15.
        QTest::newRow("15 days") << 15 << u"1 / 1"_s << u"1 / 1"_s << u"12.12.31"_s;
        QTest::newRow("16 days") << 16 << u"1 / 2"_s << u"2 / 2"_s << u"12.12.16"_s;
    }
    void pagesOfFewDays() {
        QFETCH(int, days);
        frmRireki window(LogOf(days), 4);
        QTEST(Text(window, "lblPage"), "label");
        QTest::keyClick(&window, Qt::Key_F1);
        QTEST(Text(window, "lblPage"), "oldestLabel");
        QTEST(window.DayCell(0, frmRireki::Date).Text, "oldestFirstDate");
        // Rows past the last day read "-".
        QCOMPARE(window.DayCell(14, frmRireki::Date).Text, days == 15 ? u"12.12.17"_s : u"-"_s);
    }

    // New No. 1 days of set 2 in blue, the day of the current No. 1 in red, others black.
    void colours() {
        PracticeLog log = LogOf(20);
        // Row 2 has the fastest set 2 time, 35.25 s, so it is red even though it is also flagged
        // NewTop. Row 9 is a NewTop at 37 s and is blue. Row 4, at 38 s with no flag, stays black.
        log[2].Best[2] = 35.25f;
        log[2].NewTop[2] = true;
        log[2].Count[2] = 1;
        log[9].Best[2] = 37.0f;
        log[9].NewTop[2] = true;
        log[9].Count[2] = 4;
        log[4].Best[2] = 38.0f;
        log[4].Count[2] = 1;
        frmRireki window(log, 4);
        auto time = [&window](int row) { return window.DayCell(row, frmRireki::TimeColumn(2)); };
        QCOMPARE(time(2).Text, u"35.250"_s);
        QCOMPARE(time(2).Colour, Red);
        QCOMPARE(time(9).Colour, Blue);
        QCOMPARE(time(4).Colour, Black);
        // Real times are right aligned; only the "-" placeholder is centred.
        QCOMPARE(time(4).Alignment, Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(window.DayCell(9, frmRireki::CountColumn(2)).Text, u"4"_s);
        QCOMPARE(window.DayCell(9, frmRireki::LevelColumn(2)).Text, u"XS"_s);
        // A two-letter level uses the Gothic face, while "-" uses PGothic, as emptyLog checks.
        QCOMPARE(window.DayCell(9, frmRireki::LevelColumn(2)).Family, Fonts::Gothic);
        QCOMPARE(window.DayCell(1, frmRireki::TimeColumn(2)).Text, u"-"_s);
        // A day whose count is 0 for the set shows "-" as its time and an empty count.
        QVERIFY(window.DayCell(1, frmRireki::CountColumn(2)).Text.isEmpty());
    }

    void closingKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void closingKeys() {
        QFETCH(int, key);
        frmRireki window(LogOf(20), 4);
        QVERIFY(ShowActive(window));
        QTest::keyClick(&window, Qt::Key_F2); // a page key keeps it open
        QVERIFY(window.isVisible());
        // The key goes to whichever widget has focus, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(!window.isVisible());
    }

    // The window reads the file when it opens, not the main window's copy.
    void showReadsTheLog() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        // The log goes to disk, so Show must read it through Program rather than take it in
        // memory.
        QVERIFY(WritePracticeLog(dir.path(), LogOf(16), &error));
        FakeClock clock;
        Program program(dir.path(), clock);
        QWidget mainWindow;
        mainWindow.move(40, 30);
        QStringList firstDates;
        QPoint openedAt;
        // The callback runs while the window is open, so it sees the live window. The message log
        // then holds one entry, the window's name.
        MessageBox::SetWhileOpen([&](const QString&) {
            auto* window = mainWindow.findChild<frmRireki*>();
            QVERIFY(window);
            firstDates << window->DayCell(0, frmRireki::Date).Text;
            openedAt = window->pos();
        });
        frmRireki::Show(mainWindow, program, 4, FrameSize{});
        // Cleared so that later message boxes do not call a callback that captures this test's
        // locals.
        MessageBox::SetWhileOpen({});
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmRireki"_s});
        QCOMPARE(firstDates, QStringList{u"12.12.31"_s});
        // The window opens at the main window's position, 40, 30.
        QCOMPARE(openedAt, QPoint(40, 30));
    }

    void placement_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QPoint>("at");
        // Without keep, the window goes to the owner's top-left corner, even when the window then
        // reaches below the 768-pixel screen.
        QTest::newRow("menu") << QRect(100, 80, 680, 420) << false << QPoint(100, 80);
        QTest::newRow("menu, low") << QRect(100, 600, 680, 420) << false << QPoint(100, 600);
        // Kept 33 pixels (495 twips) clear of the bottom and inside the right edge.
        QTest::newRow("popup, low") << QRect(100, 600, 680, 420) << true << QPoint(100, 768 - 33 - 400);
        // Keeping pulls a window that would pass the right edge back to x = 1024 - 680 = 344.
        QTest::newRow("popup, right") << QRect(700, 50, 680, 420) << true << QPoint(1024 - 680, 50);
        // Negative coordinates are clamped to the screen's origin.
        QTest::newRow("popup, off the top left") << QRect(-50, -20, 680, 420) << true << QPoint(0, 0);
    }
    void placement() {
        QFETCH(QRect, owner);
        QFETCH(bool, keep);
        QTEST(frmRireki::PlaceAt(owner, QSize(680, 400), keep, QRect(0, 0, 1024, 768)), "at");
    }
};

PICORANT_TEST_GUI(tst_frmRireki)
#include "tst_frmrireki.moc"
