/*
 * Tests FormT, the ranking window, by opening it on a fixed sample ranking and checking the text,
 * tooltip, colour, font, alignment, underline and rectangle of its row cells and lower list cells,
 * plus its labels and buttons. Helpers in the anonymous namespace build the table through Run and
 * SetList, open the form with row 6 marked as the newest entry, and gather a column or the list as
 * strings. Tests drive the form by key clicks, button clicks, direct calls and timeouts fired by
 * hand on its sweep timer. The last tests go through a ranking file in a temporary directory,
 * Program, MessageBox hooks and frmMain to check how the window is opened and closed.
 */
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "records/RankingFile.h"
#include "scores/Points.h"
#include "ui/Fonts.h"
#include "ui/FormT.h"
#include "ui/MessageBox.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

using Column = FormT::Column;

namespace {

const QColor Navy(0, 0, 128); // the colour of the set "1500"
// Red marks the cells of the run just entered; White is what the sweep timer paints over them, as
// newEntryAfterRun traces.
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// The date text is kept as given, so a trailing " *" reaches the Date cell unchanged.
TopRecord Run(const char* name, float time, std::array<float, 8> laps, int misses, const char* date) {
    TopRecord record;
    record.Name = QString::fromUtf8(name);
    record.Time = time;
    record.Laps = laps;
    record.Misses = misses;
    record.DateText = QString::fromUtf8(date);
    return record;
}

// The ten values fill Laps[0..4] of firstSlot and then Laps[0..4] of the next slot. lastPlace goes
// into Laps[7] of the first slot, except for the best-lap list. The tests expect TopSpeed's 2 to
// show as red list cell 2, and WorstSpeed's 100 to show no red cell.
void SetList(RankingTable& table, int firstSlot, const std::array<float, 10>& values, float lastPlace) {
    for (int i = 0; i < 5; ++i) {
        table[firstSlot].Laps[i] = values[i];
        table[firstSlot + 1].Laps[i] = values[i + 5];
    }
    if (firstSlot != RankingSlot::BestLaps)
        table[firstSlot].Laps[7] = lastPlace;
}

// Six named runs with a three-way tie, the run just finished at place 7, an empty name
// that ends the table before a named slot, and the four ten-entry lists.
RankingTable Sample() {
    RankingTable table;
    // Every ranked slot starts as an empty time, so the slots that Run does not overwrite read as
    // empty places.
    for (int i = 0; i < RankedSlots; ++i)
        table[i].Time = EmptyRankTime;
    const std::array<float, 8> plain{4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f};
    table[0] = Run("Aoki", 30.0f, {3.6f, 3.9f, 3.7f, 3.8f, 3.7f, 3.6f, 3.7f, 3.8f}, 0, "12.09.01");
    table[1] = Run("Baba", 32.45f, plain, 2, "12.09.02 *");
    table[2] = Run("Chiba", 33.0f, plain, 0, "12.09.03");
    table[3] = Run("Doi", 33.0f, plain, 1, "12.09.04");
    table[4] = Run("Endo", 33.0f, plain, 0, "12.09.05");
    table[5] = Run("Fuji", 34.0f, plain, 12, "12.09.06");
    // Laps 2 and 5 are both 4.100, like two entries of the best-lap list.
    table[6] = Run("Goto", 35.0f, {4.3f, 4.1f, 4.4f, 4.5f, 4.1f, 4.6f, 4.7f, 4.8f}, 0, "12.09.30");
    // Slot 7 keeps an empty name, so the table ends after Goto and this run never appears (rows 7
    // onward are blank in rowsAsOpenedFromTheMenu).
    table[8] = Run("Hidden", 36.0f, plain, 0, "12.09.08");
    // The two 99.999 entries are the unfilled places; they show as "-    " in the list and as "-"
    // in the level view.
    SetList(table, RankingSlot::BestLaps, {3.6f, 3.7f, 3.7f, 3.8f, 4.1f, 4.1f, 4.2f, 4.3f, 99.999f, 99.999f},
            0);
    SetList(table, RankingSlot::TopSpeed, {900.5f, 850.0f, 800.0f, 800.0f, 0, 0, 0, 0, 0, 0}, 2);
    SetList(table, RankingSlot::WorstSpeed, {500.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100);
    SetList(table, RankingSlot::FirstKey, {0.25f, 0.3f, 999, 999, 999, 999, 999, 999, 999, 999}, 1);
    return table;
}

// Set 0, with InsertPos 6 marking Goto's row as the one just entered. fromMenu false opens the
// form as after a run, which turns on the red cells, the sweep and the detail window. sizeStep
// selects the layout step, and layout_data shows step 4 as the twips/15 scale.
std::unique_ptr<FormT> Open(bool fromMenu, int sizeStep = 4) {
    InsertResult insert;
    insert.InsertPos = 6;
    return std::make_unique<FormT>(0, Sample(), insert, fromMenu, true, sizeStep);
}

// Reads all FormT::Rows rows, so rows past the end of the table give empty strings, the trailing
// "||||" of each Split.
QStringList ColumnTexts(const FormT& form, Column column) {
    QStringList texts;
    for (int row = 0; row < FormT::Rows; ++row)
        texts << form.RowCell(row, column).Text;
    return texts;
}

QStringList ListTexts(const FormT& form) {
    QStringList texts;
    for (int i = 0; i < FormT::ListCells; ++i)
        texts << form.ListCell(i).Text;
    return texts;
}

QStringList PlaceTexts(const FormT& form) {
    QStringList texts;
    for (int i = 0; i < FormT::ListCells; ++i)
        texts << form.PlaceNumber(i).Text;
    return texts;
}

// Collects the indexes of red cells and adds -1 for any cell that is neither red nor navy, so a
// stray colour fails the comparison.
QList<int> RedListCells(const FormT& form) {
    QList<int> red;
    for (int i = 0; i < FormT::ListCells; ++i) {
        if (form.ListCell(i).Colour == Red)
            red << i;
        else if (form.ListCell(i).Colour != Navy)
            red << -1;
    }
    return red;
}

QString Text(const FormT& form, const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QStringList Split(const char* texts) {
    return QString::fromUtf8(texts).split(u'|');
}

// Compares every Cell field the tests read except Points; speedModeAndBack uses it to check that
// F1 pressed twice restores each cell.
bool SameCell(const FormT::Cell& a, const FormT::Cell& b) {
    return a.Rect == b.Rect && a.Text == b.Text && a.ToolTip == b.ToolTip && a.Colour == b.Colour &&
           a.Family == b.Family && a.Alignment == b.Alignment && a.Underline == b.Underline;
}

} // namespace

using namespace Qt::StringLiterals;

class tst_FormT : public WindowTest {
    Q_OBJECT

private slots:
    void rowsAsOpenedFromTheMenu() {
        auto form = Open(true);
        const FormT& f = *form;
        // Equal times share the first one's rank; the first empty name ends the table.
        QCOMPARE(ColumnTexts(f, Column::Rank), Split("1|2|3|3|3|6|7||||||||"));
        QCOMPARE(ColumnTexts(f, Column::Name), Split("Aoki|Baba|Chiba|Doi|Endo|Fuji|Goto||||||||"));
        // Times show one decimal (32.45 shows as 32.5), and the tooltip keeps three.
        QCOMPARE(ColumnTexts(f, Column::Time), Split("30.0|32.5|33.0|33.0|33.0|34.0|35.0||||||||"));
        QCOMPARE(f.RowCell(1, Column::Time).ToolTip, u"32.450"_s);
        QCOMPARE(ColumnTexts(f, Column::Level), Split("ZI|ZJ|ZJ|ZJ|ZJ|XX|XX||||||||"));
        QCOMPARE(f.RowCell(0, Column::Level).Family, Fonts::Gothic);
        QCOMPARE(ColumnTexts(f, Column::Misses), Split("0|2|0|1|0|12|0||||||||"));
        QCOMPARE(f.RowCell(1, Column::Date).Text, u"12.09.02 *"_s);

        // Column Lap1 + 1 on row 6 is Goto's second lap, 4.1, which equals two best-lap list
        // entries.
        const FormT::Cell& lap = f.RowCell(6, Column(Column::Lap1 + 1));
        QCOMPARE(lap.Text, u"4.1"_s);
        QCOMPARE(lap.ToolTip, u"4.100"_s);
        QCOMPARE(lap.Alignment, Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(lap.Family, Fonts::PGothic);
        QCOMPARE(f.RowCell(0, Column::Name).Family, Fonts::Gothic);

        // Laps equal to a best-lap entry are underlined.
        QVERIFY(f.RowCell(0, Column::Lap1).Underline);
        QVERIFY(!f.RowCell(0, Column(Column::Lap1 + 1)).Underline);
        QVERIFY(lap.Underline);
        QVERIFY(!f.RowCell(6, Column(Column::Lap1 + 2)).Underline);

        // Viewing only: nothing red, no sweep.
        for (int column : {Column::Rank, Column::Name, Column::Lap1, Column::Date})
            QCOMPARE(f.RowCell(6, Column(column)).Colour, Navy);
        // On a menu view the Time column is black, while the other columns of the same row are
        // navy.
        QCOMPARE(f.RowCell(6, Column::Time).Colour, QColor(Qt::black));
        QCOMPARE(RedListCells(f), QList<int>());
        QVERIFY(!f.findChild<QTimer*>(u"SweepTimer"_s)->isActive());
        QVERIFY(!f.OpensDetail());
    }

    void captionsAndLowerPanel() {
        auto form = Open(true);
        const FormT& f = *form;
        QCOMPARE(f.windowTitle(), u"ピコラント英単語"_s);
        QCOMPARE(Text(f, "lblTitle"), u"TOP 15  RANKING"_s);
        QCOMPARE(Text(f, "lblUpperSet"), u"基本英単語1500"_s);
        QCOMPARE(Text(f, "lblLowerSet"), u"基本英単語1500"_s);
        QStringList captions;
        for (int column = 0; column < FormT::ColumnCount; ++column)
            captions << Text(f, qPrintable(u"lblCaption%1"_s.arg(column)));
        QCOMPARE(captions, Split("Rk|Name etc.|Time|Lv|1|2|3|4|5|6|7|8|Ms|Date"));
        QCOMPARE(Text(f, "lblF1"), u"[F1]"_s);
        for (const char* button : {"cmdF1", "cmdF2", "cmdF3"})
            QCOMPARE(f.findChild<QPushButton*>(QString::fromLatin1(button))->toolTip(), u"表示切替"_s);

        QCOMPARE(Text(f, "lblListCaption"), u"TOP Lap 10"_s);
        QCOMPARE(ListTexts(f), Split("3.600|3.700|3.700|3.800|4.100|4.100|4.200|4.300|-    |-    "));
        // Equal values share a place and the next place skips ahead (3.700 twice gives 2, 2, then
        // 4); the empty entries still number 9 and 10.
        QCOMPARE(PlaceTexts(f), Split("1|2|2|4|5|5|7|8|9|10"));
        QCOMPARE(Text(f, "lblPossibleCaption"), u"Possible"_s);
        // 31.500 is the sum of the list's first eight entries: 3.6 + 3.7 + 3.7 + 3.8 + 4.1 + 4.1 +
        // 4.2 + 4.3.
        QCOMPARE(Text(f, "lblPossible"), u"31.500"_s);
        QCOMPARE(Text(f, "lblPossibleLevel"), u"ZI"_s);
        // 30.000 s in the basic set, which counts double: 2 × (260000 − 30000).
        QCOMPARE(Text(f, "lblPoints"), u"460000"_s);
        QCOMPARE(f.findChild<QLabel*>(u"lblPoints"_s)->toolTip(), u"ポイント"_s);
    }

    void setPoints_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<float>("seconds");
        QTest::addColumn<int>("points");
        // Points are 260000 less the time in milliseconds, doubled for set 0. For example, 32.45 s
        // in set 2 gives 260000 − 32450 = 227550. Times of 260 s and above, zero, infinite or NaN
        // all give 0.
        QTest::newRow("1500 counts double") << 0 << 30.0f << 460000;
        QTest::newRow("A-F") << 1 << 30.0f << 230000;
        QTest::newRow("milliseconds rounded") << 2 << 32.45f << 227550;
        QTest::newRow("just under 260 s") << 3 << 259.999f << 1;
        QTest::newRow("260 s") << 1 << 260.0f << 0;
        QTest::newRow("empty place") << 0 << 999.9f << 0;
        QTest::newRow("no record") << 0 << 0.0f << 0;
        QTest::newRow("absurd time") << 0 << 1e20f << 0;
        QTest::newRow("infinite time") << 1 << std::numeric_limits<float>::infinity() << 0;
        QTest::newRow("not a number") << 0 << std::numeric_limits<float>::quiet_NaN() << 0;
    }

    void setPoints() {
        QFETCH(int, set);
        QFETCH(float, seconds);
        // QTEST compares the result with the row's "points" column.
        QTEST(SetPoints(set, seconds), "points");
    }

    void newEntryAfterRun() {
        auto form = Open(false);
        const FormT& f = *form;
        QVERIFY(f.OpensDetail());
        for (int column = 0; column < FormT::ColumnCount; ++column)
            QCOMPARE(f.RowCell(6, Column(column)).Colour, Red);
        QCOMPARE(f.RowCell(5, Column::Rank).Colour, Navy);
        // Laps 1, 2 and 5 (4.3, 4.1, 4.1) each take the first list cell not yet taken.
        QCOMPARE(RedListCells(f), (QList<int>{4, 5, 7}));

        // The timeouts below are fired by hand, so the 100 ms interval is only checked and never
        // waited on.
        QTimer* sweep = f.findChild<QTimer*>(u"SweepTimer"_s);
        QVERIFY(sweep->isActive());
        QCOMPARE(sweep->interval(), 100);
        // Tick 1 turns the Rank column white while Name stays red. After 14 ticks all 14 columns
        // are white. Ticks 15 to 28 turn them red again in the same order, and then the timer
        // stops.
        QMetaObject::invokeMethod(sweep, "timeout");
        QCOMPARE(f.RowCell(6, Column::Rank).Colour, White);
        QCOMPARE(f.RowCell(6, Column::Name).Colour, Red);
        for (int tick = 1; tick < 14; ++tick)
            QMetaObject::invokeMethod(sweep, "timeout");
        for (int column = 0; column < FormT::ColumnCount; ++column)
            QCOMPARE(f.RowCell(6, Column(column)).Colour, White);
        QMetaObject::invokeMethod(sweep, "timeout");
        QCOMPARE(f.RowCell(6, Column::Rank).Colour, Red);
        QCOMPARE(f.RowCell(6, Column::Name).Colour, White);
        for (int tick = 15; tick < 28; ++tick) {
            QVERIFY(sweep->isActive());
            QMetaObject::invokeMethod(sweep, "timeout");
        }
        QVERIFY(!sweep->isActive());
        for (int column = 0; column < FormT::ColumnCount; ++column)
            QCOMPARE(f.RowCell(6, Column(column)).Colour, Red);
    }

    void speedModeAndBack() {
        auto form = Open(false);
        FormT& f = *form;
        // One tick first, so the snapshot holds the sweep's white Rank cell and can show that the
        // F1 toggles neither advance nor reset the sweep.
        QMetaObject::invokeMethod(f.findChild<QTimer*>(u"SweepTimer"_s), "timeout");
        std::vector<FormT::Cell> loaded;
        for (int row = 0; row < FormT::Rows; ++row) {
            for (int column = 0; column < FormT::ColumnCount; ++column)
                loaded.push_back(f.RowCell(row, Column(column)));
        }

        // The key reaches the window whichever control has the focus.
        auto* ok = f.findChild<QPushButton*>(u"cmdOK"_s);
        // The key is sent to the OK button, not to the form.
        QTest::keyClick(ok, Qt::Key_F1);
        QVERIFY(f.SpeedMode());
        QCOMPARE(Text(f, "lblCaption2"), u"Speed"_s);
        // Speed is 24000 divided by the time: 24000 / 30 = 800.0 and 24000 / 32.45 = 739.6.
        QCOMPARE(ColumnTexts(f, Column::Time), Split("800.0|739.6|727.3|727.3|727.3|705.9|685.7||||||||"));
        QCOMPARE(f.RowCell(1, Column::Time).ToolTip, u"32.450"_s);
        // A lap of 4.1 s is a run of 32.8 s: ZJ.
        const FormT::Cell& lap = f.RowCell(6, Column(Column::Lap1 + 1));
        QCOMPARE(lap.Text, u"ZJ"_s);
        QCOMPARE(lap.Alignment, Qt::AlignCenter);
        QCOMPARE(lap.Family, Fonts::Gothic);
        QCOMPARE(f.RowCell(6, Column::Rank).Colour, White);
        // Empty rows stay blank in speed mode too.
        QCOMPARE(f.RowCell(7, Column::Lap1).Text, QString());

        QTest::keyClick(ok, Qt::Key_F1);
        QVERIFY(!f.SpeedMode());
        QCOMPARE(Text(f, "lblCaption2"), u"Time"_s);
        for (int row = 0, i = 0; row < FormT::Rows; ++row) {
            for (int column = 0; column < FormT::ColumnCount; ++column, ++i)
                QVERIFY2(SameCell(f.RowCell(row, Column(column)), loaded[i]),
                         qPrintable(u"row %1 column %2"_s.arg(row).arg(column)));
        }
    }

    void listViews() {
        auto form = Open(false);
        FormT& f = *form;
        auto* f3Button = f.findChild<QPushButton*>(u"cmdF3"_s);
        auto* f3Caption = f.findChild<QLabel*>(u"lblF3"_s);

        // The level view grades each list entry: 3.6 and 3.7 give ZH, 3.8 (30.4 s over eight laps)
        // gives ZI, 4.1 and 4.2 give ZJ, and 4.3 (34.4 s) gives XX. The red cells stay on the same
        // indexes.
        f.ToggleLevelView();
        QCOMPARE(ListTexts(f), Split("ZH|ZH|ZH|ZI|ZJ|ZJ|ZJ|XX|-|-"));
        QCOMPARE(RedListCells(f), (QList<int>{4, 5, 7}));
        QCOMPARE(f.ListCell(0).Alignment, Qt::AlignCenter);

        // F2 turns the level view off and shows the next list.
        f.findChild<QPushButton*>(u"cmdF2"_s)->click();
        QCOMPARE(f.ShownList(), FormT::TopSpeed);
        QVERIFY(!f.LevelView());
        QCOMPARE(Text(f, "lblListCaption"), u"Top Speed 10"_s);
        QCOMPARE(ListTexts(f), Split("900.5|850.0|800.0|800.0|-    |-    |-    |-    |-    |-    "));
        // 800.0 appears twice, so both take place 3 and the next cell is 5.
        QCOMPARE(PlaceTexts(f), Split("1|2|3|3|5|6|7|8|9|10"));
        QCOMPARE(RedListCells(f), QList<int>{2});
        QCOMPARE(f.ListCell(0).Alignment, Qt::AlignRight | Qt::AlignVCenter);
        f.ToggleLevelView();
        // Speeds are graded too: 800.0, a 30 s run, gives ZI, the same level as Aoki's 30.0.
        QCOMPARE(ListTexts(f), Split("ZG|ZH|ZI|ZI|-|-|-|-|-|-"));
        QCOMPARE(RedListCells(f), QList<int>{2});
        f.ToggleLevelView();
        QCOMPARE(ListTexts(f).first(), u"900.5"_s);
        QCOMPARE(RedListCells(f), QList<int>{2});

        f.NextList();
        QCOMPARE(Text(f, "lblListCaption"), u"Worst Speed 10"_s);
        QCOMPARE(ListTexts(f).mid(0, 2), Split("500.0|-    "));
        QCOMPARE(RedListCells(f), QList<int>()); // the run did not enter this list

        f.NextList();
        QCOMPARE(Text(f, "lblListCaption"), u"First Speed 10"_s);
        QCOMPARE(ListTexts(f).mid(0, 3), Split("0.250|0.300|-    "));
        QCOMPARE(PlaceTexts(f).mid(0, 4), Split("1|2|3|4"));
        // The F3 button and caption are hidden on this list, and toggling the level view leaves it
        // off.
        QVERIFY(f3Button->isHidden());
        QVERIFY(f3Caption->isHidden());
        f.ToggleLevelView();
        QVERIFY(!f.LevelView());
        QCOMPARE(ListTexts(f).first(), u"0.250"_s);

        // After the fourth list, NextList returns to the best-lap list, which has its red cells
        // again.
        f.NextList();
        QCOMPARE(Text(f, "lblListCaption"), u"TOP Lap 10"_s);
        QVERIFY(!f3Button->isHidden());
        QCOMPARE(ListTexts(f).first(), u"3.600"_s);
        QCOMPARE(RedListCells(f), (QList<int>{4, 5, 7}));
    }

    void layout_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("ok");
        QTest::addColumn<QRect>("firstRank");
        QTest::addColumn<QRect>("lastDate");
        QTest::addColumn<QRect>("tenthCell");
        // Step 4: twips / 15. Row pitch 225 twips; rows from 690.
        QTest::newRow("step 4") << 4 << QSize(656, 362) << QRect(566, 330, 82, 25) << QRect(8, 46, 24, 15)
                                << QRect(572, 256, 76, 15) << QRect(438, 298, 40, 15);
        // Step 1: the step-4 places × 1.357, rows 300 twips apart.
        QTest::newRow("step 1") << 1 << QSize(890, 491) << QRect(768, 448, 111, 34) << QRect(11, 62, 32, 20)
                                << QRect(776, 342, 103, 20) << QRect(594, 404, 55, 21);
    }

    void layout() {
        QFETCH(int, step);
        auto form = Open(true, step);
        QTEST(form->size(), "client");
        QTEST(form->findChild<QPushButton*>(u"cmdOK"_s)->geometry(), "ok");
        QTEST(form->RowCell(0, Column::Rank).Rect, "firstRank");
        QTEST(form->RowCell(14, Column::Date).Rect, "lastDate");
        QTEST(form->ListCell(9).Rect, "tenthCell");
    }

    void everyStep_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSizeF>("clientTwips");
        // The main window's client area of each step.
        QTest::newRow("1") << 1 << QSizeF(13352.88, 7368.51);
        QTest::newRow("2") << 2 << QSizeF(12654.24, 6982.98);
        QTest::newRow("3") << 3 << QSizeF(11247.12, 6206.49 + 60);
        QTest::newRow("4") << 4 << QSizeF(9840, 5430);
        QTest::newRow("5") << 5 << QSizeF(9161.04, 5044.47);
    }

    void everyStep() {
        QFETCH(int, step);
        QFETCH(QSizeF, clientTwips);
        auto form = Open(true, step);
        const QSize client = form->size();
        // Each size may differ from twips / 15 by one pixel for rounding.
        QVERIFY(qAbs(client.width() - clientTwips.width() / 15) <= 1);
        QVERIFY(qAbs(client.height() - clientTwips.height() / 15) <= 1);
        // Everything lies inside the window, and the last row stays above the lists.
        const QRect inside(QPoint(0, 0), client);
        QVERIFY(inside.contains(form->findChild<QPushButton*>(u"cmdOK"_s)->geometry()));
        QVERIFY(inside.contains(form->ListCell(9).Rect));
        QVERIFY(form->RowCell(14, Column::Date).Rect.bottom() < form->ListCell(0).Rect.top());
    }

    // A best lap's underline shows inside its cell, whatever the installed fonts' line height:
    // CTest runs this under the IPA fonts and again under the Noto CJK fonts alone.
    void bestLapUnderlineShows_data() {
        QTest::addColumn<int>("step");
        for (int step : {1, 4, 5})
            QTest::addRow("step %d", step) << step;
    }

    void bestLapUnderlineShows() {
        QFETCH(int, step);
        auto form = Open(true, step);
        // The form must be shown and active for grab to paint the real cells.
        QVERIFY(ShowActive(*form));
        const QImage image = form->grab().toImage();
        // The longest row of the cell's own colour inside the cell, against the text's width.
        auto longestLine = [&image](const FormT::Cell& cell) {
            int longest = 0;
            for (int y = cell.Rect.top(); y <= cell.Rect.bottom(); ++y) {
                int run = 0;
                for (int x = cell.Rect.left(); x <= cell.Rect.right(); ++x) {
                    // Counts the longest horizontal run of pixels in exactly the cell's colour. An
                    // underline makes a run about as wide as the text, while glyph strokes alone
                    // stay short.
                    run = image.pixelColor(x, y) == cell.Colour ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
            }
            return longest;
        };
        const FormT::Cell& underlined = form->RowCell(0, Column::Lap1);
        const FormT::Cell& plain = form->RowCell(0, Column(Column::Lap1 + 1));
        QVERIFY(underlined.Underline && !plain.Underline);
        const int width = QFontMetrics(Fonts::Named(underlined.Family, underlined.Points))
                              .horizontalAdvance(underlined.Text);
        // The run is compared with the cell width when the text is wider than its cell.
        QVERIFY2(longestLine(underlined) >= std::min(width, underlined.Rect.width()),
                 qPrintable(u"%1 of %2"_s.arg(longestLine(underlined)).arg(width)));
        QVERIFY(longestLine(plain) < width / 2);
    }

    // OK and Esc after a run open the detail window over this one, at its corner, before it closes.
    void detailOpensOverTheWindow_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("hideDetail");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("detail");
        QTest::newRow("OK after a run") << false << false << u"OK"_s << true;
        QTest::newRow("Esc after a run") << false << false << u"Esc"_s << true;
        QTest::newRow("closed after a run") << false << false << u"close"_s << false;
        QTest::newRow("detail option off") << false << true << u"OK"_s << false;
        QTest::newRow("from the menu") << true << false << u"OK"_s << false;
    }

    void detailOpensOverTheWindow() {
        QFETCH(bool, fromMenu);
        QFETCH(bool, hideDetail);
        QFETCH(QString, how);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        // The ranking file for set 0 lets Program load the sample table that FormT::Show displays.
        QVERIFY(WriteRankingFile(dir.path(), 0, Sample(), &error));
        FakeClock clock;
        Program program(dir.path(), clock);
        program.Options().HideDetailAfterRun = hideDetail;
        program.LatestInsert().InsertPos = 6;
        QWidget mainWindow;
        // Moved to (40, 30), the position the detail callback is expected to receive.
        mainWindow.move(40, 30);
        MessageBox::TakeLog();
        bool finished = false;
        QList<QPoint> openedAt;
        // Runs while the form is open. It finds the FormT under mainWindow and closes it by the
        // row's chosen way, and finished records when the dialog ends.
        MessageBox::SetWhileOpen([&](const QString&) {
            auto* form = mainWindow.findChild<FormT*>();
            QVERIFY(form);
            connect(form, &QDialog::finished, form, [&] { finished = true; });
            if (how == u"OK"_s)
                form->findChild<QPushButton*>(u"cmdOK"_s)->click();
            else if (how == u"Esc"_s)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                form->reject();
        });
        // The callback runs only when the detail window opens; it checks that the form has not
        // finished yet and records where the window opened.
        const bool opened = FormT::Show(mainWindow, program, 4, fromMenu, false, [&](QPoint at) {
            QVERIFY(!finished); // still open under the detail window
            openedAt << at;
        });
        MessageBox::SetWhileOpen({});
        QTEST(opened, "detail");
        // The detail callback is expected exactly once, at the main window's corner, and only when
        // Show returns true.
        QCOMPARE(openedAt, opened ? QList<QPoint>{QPoint(40, 30)} : QList<QPoint>{});
        // The log was cleared before Show, so it holds the one "FormT" entry from this opening.
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"FormT"_s});
    }

    void mainWindowMenuItem() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FakeClock clock;
        FakeBeeper beeper;
        FakeInputMethod inputMethod;
        FakePointer pointer;
        FakeShell shell;
        // Finds the menu action by its exact text and returns null if no action has it.
        auto top15 = [](frmMain& window) {
            for (QAction* action : window.findChildren<QAction*>()) {
                if (action->text() == u"基本英単語1500トップ15(&T)"_s)
                    return action;
            }
            return static_cast<QAction*>(nullptr);
        };
        {
            // With no ranking file the item exists, has F5 as its shortcut and is disabled; this
            // window is destroyed before the file is written.
            frmMain window(dir.path(), clock, beeper, inputMethod, pointer, shell);
            QVERIFY(top15(window));
            QCOMPARE(top15(window)->shortcut(), QKeySequence(Qt::Key_F5));
            QVERIFY(!top15(window)->isEnabled()); // an empty ranking
        }
        QString error;
        QVERIFY(WriteRankingFile(dir.path(), 0, Sample(), &error));
        frmMain window(dir.path(), clock, beeper, inputMethod, pointer, shell);
        MessageBox::TakeLog();
        QVERIFY(top15(window)->isEnabled());
        // Triggering the enabled item opens the form, which the MessageBox log records once.
        top15(window)->trigger();
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"FormT"_s});
    }
};

PICORANT_TEST_GUI(tst_FormT)
#include "tst_formt.moc"
