/*
 * Tests the reference window, which shows the last run, the best runs and the ranking lists as a
 * grid of labels. It checks the cell texts and colours derived from a ranking table and run
 * details, the sizes and positions at two layout steps, where the window is placed relative to its
 * owner and the screen, and opening it with F12 from the main window's ready state. Ranking and
 * Details build fixed inputs, and RowTexts reads one grid row with hidden cells marked.
 */
#include "TestMain.h"
#include "WindowTest.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmMain.h"
#include "ui/frmReference.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Column = frmReference::Column;

namespace {

// Writes ten values across two consecutive slots, five laps each: values 0 to 4 into firstSlot and
// 5 to 9 into the slot after it.
void PutList(RankingTable& table, int firstSlot, const std::array<float, 10>& values) {
    for (int i = 0; i < 5; ++i) {
        table[firstSlot].Laps[i] = values[i];
        table[firstSlot + 1].Laps[i] = values[i + 5];
    }
}

// Ten first keys, the tenth 0.500 s; one dated ranked run.
RankingTable Ranking() {
    // Every slot starts with EmptyRankTime, so only slot 0, at 58 s, counts as ranked.
    RankingTable table{};
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[slot].Time = EmptyRankTime;
    table[0].Time = 58;
    table[0].DateText = u"12.09.30"_s;
    PutList(table, RankingSlot::FirstKey,
            {0.3f, 0.32f, 0.34f, 0.36f, 0.38f, 0.4f, 0.42f, 0.44f, 0.46f, 0.5f});
    PutList(table, RankingSlot::BestLaps, {7.0f, 7.1f, 7.2f, 7.3f, 7.4f, 7.5f, 7.6f, 7.7f, 7.8f, 7.9f});
    PutList(table, RankingSlot::TopSpeed, {600, 590, 0, 0, 0, 0, 0, 0, 0, 0});
    PutList(table, RankingSlot::WorstSpeed, {240, 230, 0, 0, 0, 0, 0, 0, 0, 0});
    return table;
}

// The last run: 60 s without a miss; the best run with misses: 60 s with 4.
RunDetails Details() {
    // Only entries 0 and 3 are filled; the rest stay zero-initialised.
    RunDetails details{};
    details[0].Total = 60;
    details[3].Total = 60;
    details[3].Misses = 4;
    return details;
}

QStringList RowTexts(const frmReference& window, int row) {
    QStringList texts;
    for (int column = 0; column < frmReference::ColumnCount; ++column) {
        const QLabel& cell = window.Cell(row, Column(column));
        // Hidden cells read as <hidden>, so a comparison also checks visibility.
        texts << (cell.isVisibleTo(&window) ? cell.text() : u"<hidden>"_s);
    }
    return texts;
}

} // namespace

class tst_frmReference : public WindowTest {
    Q_OBJECT

private slots:
    void cells() {
        const frmReference window(1, Ranking(), Details(), 4, FrameSize{});
        QCOMPARE(window.windowTitle(), u"Reference （拡張基本英単語 A-F）"_s);
        // 60 s at a 10th first key of 0.5 s: adjust 4.9 s, 24000 / 64.9 points; four misses
        // scale that by (396 / 400)³.
        QCOMPARE(RowTexts(window, 0), (QStringList{u"LastTime"_s, u"60.000s"_s, u"400.0s/m"_s, u"SA"_s,
                                                   u"0"_s, u"369.8pt"_s, u"( 4.9s)"_s}));
        QCOMPARE(RowTexts(window, 2), (QStringList{u"Miss 4-1"_s, u"60.000s"_s, u"400.0s/m"_s, u"SA"_s,
                                                   u"4"_s, u"358.8pt"_s, u"( 4.9s)"_s}));
        // No run stands behind row 3, so every column shows a dash.
        QCOMPARE(RowTexts(window, 3),
                 (QStringList{u"No Miss"_s, u"-   "_s, u"-   "_s, u"-"_s, u"-"_s, u"-   "_s, u"-   "_s}));
        // The first-key row shows only its time, 0.300, the first value written to that list.
        QCOMPARE(RowTexts(window, 6), (QStringList{u"FstSpeed"_s, u"0.300s"_s, u"<hidden>"_s, u"<hidden>"_s,
                                                   u"<hidden>"_s, u"<hidden>"_s, u"<hidden>"_s}));

        const QColor grey(0x80, 0x80, 0x80);
        QCOMPARE(window.Cell(4, Column::Convert).palette().color(QPalette::WindowText), grey);
        QCOMPARE(window.Cell(5, Column::Adjust).palette().color(QPalette::WindowText), grey);
        QVERIFY(window.Cell(0, Column::Convert).palette().color(QPalette::WindowText) != grey);
        // Row 9 shows the ranking's first place; only its Convert cell is underlined.
        QCOMPARE(window.Cell(9, Column::Item).text(), u"Place 1"_s);
        QVERIFY(window.Cell(9, Column::Convert).font().underline());
        QVERIFY(!window.Cell(9, Column::Time).font().underline());

        const auto* formula = window.findChild<QLabel*>(u"lblFormula"_s);
        // The 0.500s in the formula is the tenth first key from Ranking.
        QCOMPARE(formula->text(), u"Adjust : (0.500s - Time / 400) * 14"_s);
        QCOMPARE(formula->toolTip(), u"予想されるタイムロスの調整（便宜上初速第10位のタイムを利用）"_s);
    }

    void places_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("ok");
        QTest::addColumn<QRect>("firstTime");
        // Twips × the step's factor ÷ 15; without a frame the client is the whole window.
        QTest::newRow("step 4") << 4 << QSize(415, 275) << QRect(326, 190, 58, 25) << QRect(74, 25, 60, 15);
        QTest::newRow("step 1") << 1 << QSize(562, 373) << QRect(442, 257, 78, 34) << QRect(100, 34, 82, 20);
    }
    void places() {
        QFETCH(int, step);
        QFETCH(QSize, client);
        QFETCH(QRect, ok);
        QFETCH(QRect, firstTime);
        const frmReference window(0, Ranking(), Details(), step, FrameSize{});
        QCOMPARE(window.size(), client);
        QCOMPARE(window.findChild<QPushButton*>(u"cmdOK"_s)->geometry(), ok);
        QCOMPARE(window.Cell(0, Column::Time).geometry(), firstTime);
    }

    // Centred over the main window; opened by F12 in compact mode, kept on the screen (its bottom
    // no lower than 495 twips above the screen's, its right edge on it, nothing negative).
    void placement_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QPoint>("at");
        // Centred: x = 100 + (700 − 420) / 2 = 240 and y = 80 + (420 − 340) / 2 = 120.
        QTest::newRow("centred") << QRect(100, 80, 700, 420) << false << QPoint(240, 120);
        // Without keep the window may hang past the screen's bottom: y = 700 + (60 − 340) / 2 =
        // 560, so its bottom is at 900.
        QTest::newRow("centred, low") << QRect(100, 700, 700, 60) << false << QPoint(240, 560);
        // 495 twips at 15 per pixel is 33 pixels, so the bottom stops at 768 − 33 and the top at
        // 395.
        QTest::newRow("kept, low") << QRect(100, 700, 700, 60) << true << QPoint(240, 768 - 33 - 340);
        // Centred x would be 890 and its right edge 1310, so x becomes 1024 − 420; the centred y
        // of −60 is raised to 0.
        QTest::newRow("kept, right") << QRect(900, 80, 400, 60) << true << QPoint(1024 - 420, 0);
    }
    void placement() {
        QFETCH(QRect, owner);
        QFETCH(bool, keep);
        // PlaceOver is static, so placement is checked without building a window.
        QTEST(frmReference::PlaceOver(owner, QSize(420, 340), keep, QRect(0, 0, 1024, 768)), "at");
    }

    void f12OnReady() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FakeClock clock;
        clock.Set(1000);
        FakeBeeper beeper;
        FakeInputMethod inputMethod;
        FakePointer pointer;
        FakeShell shell;
        frmMain window(dir.path(), clock, beeper, inputMethod, pointer, shell);
        QVERIFY(ShowActive(window));
        // Drops messages from startup so that only the effect of F12 is compared.
        MessageBox::TakeLog();
        auto* ready = window.findChild<QPushButton*>(u"Start"_s);

        // A new data folder: no first-key list yet.
        QTest::keyClick(ready, Qt::Key_F12);
        // With no first-key list, F12 opens nothing and shows no message.
        QCOMPARE(MessageBox::TakeLog(), QStringList());

        // Filling the data in place makes the next F12 open the reference window, which is logged
        // by its name.
        window.Data().Ranking() = Ranking();
        window.Data().Details() = Details();
        QTest::keyClick(ready, Qt::Key_F12);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmReference"_s});
    }
};

PICORANT_TEST_GUI(tst_frmReference)
#include "tst_frmreference.moc"
