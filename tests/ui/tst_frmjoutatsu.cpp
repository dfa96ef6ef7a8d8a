/*
 * Tests the progress-chart window frmJoutatsu against one in-memory source set: a log of three
 * practice days for set 2 with its No. 1 time. Some tests also write files into a temporary data
 * folder: a history file of runs, a drill log, or picorant.ini. Each test builds the window from
 * Sources(dir), the kept ChartChoices, the main window's set (2) and a size step. It then checks
 * captions, the choices shown, why an empty chart is empty, point tool tips, the drill overlay,
 * how choices are saved and reloaded, and sizing.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "analysis/ProgressChart.h"
#include "app/ExtraSettings.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmJoutatsu.h"
#include "ui/widgets/ProgressGraph.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Fixed date handed in as Sources::Today, so periods are counted from 2012-10-05 and not from the
// clock. A 30-day range then reaches back to 2012-09-05: it keeps the 12.09.20 day but drops a
// 12.08.01 day.
const QDate Today(2012, 10, 5);

// " 拡張ＧＰ" in code page 932.
const QByteArray ExtendedGP = QByteArray::fromHex("208a6792a38266826f");

// Builds one CRLF-ended history line as bytes: date, the given time, the set name, the total,
// "XA", eight lap fields and a fixed tail. The date part is always Oct.05.12, matching Today.
QByteArray Line(const QByteArray& total, const QByteArray& time) {
    // rightJustified pads the total on the left to eight columns, so "39.500" becomes "  39.500".
    QByteArray line = "Oct.05.12, " + time + ',' + ExtendedGP + ',' + total.rightJustified(8, ' ') + ", XA";
    for (int lap = 0; lap < 8; ++lap)
        line += ",  5.000";
    return line + ",  0,  -, 100.000%\r\n";
}

// Set 2 practised on three days; its No. 1 set on the first of them.
frmJoutatsu::Sources Sources(const QString& dataDir) {
    frmJoutatsu::Sources sources;
    sources.DataDir = dataDir;
    sources.Today = Today;
    // Days are listed newest first and day i goes to Log[i], so Log[0] is 12.10.05. Only index 2
    // of Best, Count and NewTop is filled; the other sets keep their defaults.
    const struct {
        const char* Date;
        float Best;
        int Count;
        bool NewTop;
    } days[] = {{"12.10.05", 39.5f, 4, false}, {"12.10.01", 41.25f, 2, false}, {"12.09.20", 38.75f, 1, true}};
    for (std::size_t i = 0; i < std::size(days); ++i) {
        DayRecord& day = sources.Log[i];
        day.DateText = QString::fromLatin1(days[i].Date);
        day.Best[2] = days[i].Best;
        day.Count[2] = days[i].Count;
        day.NewTop[2] = days[i].NewTop;
    }
    // Set 2's No. 1 time and date match the 12.09.20 day flagged NewTop; the captions test reads
    // them back in the status line.
    sources.No1Times = {0, 0, 38.75f, 999.9f};
    sources.No1Dates = {QString(), QString(), u"12.09.20"_s, QString()};
    return sources;
}

} // namespace

class tst_frmJoutatsu : public WindowTest {
    Q_OBJECT

private slots:
    // Runs after every test function and takes the MessageBox log, so messages from one test are
    // not seen by the next.
    void cleanup() { MessageBox::TakeLog(); }

    void captions() {
        QTemporaryDir dir;
        // No kept choices ({}), main window on set 2, size step 4.
        const frmJoutatsu window(Sources(dir.path()), {}, 2, 4);
        QCOMPARE(window.windowTitle(), u"ピコラント英単語　　上達グラフ"_s);
        QStringList sets;
        for (int set = 0; set < 4; ++set)
            sets << Child<QPushButton>(window, u"cmdSet%1"_s.arg(set))->text();
        QCOMPARE(sets, (QStringList{u"基本英単語1500"_s, u"拡張基本英単語A-F"_s, u"拡張基本英単語G-P"_s,
                                    u"拡張基本英単語Q-Z"_s}));
        QStringList ranges;
        for (int range = 0; range < ChartRangeCount; ++range)
            ranges << Child<QRadioButton>(window, u"optRange%1"_s.arg(range))->text();
        QCOMPARE(ranges, (QStringList{u"30日(&3)"_s, u"90日(&9)"_s, u"全期間(&A)"_s}));
        QCOMPARE(Child<QCheckBox>(window, u"chkHistory"_s)->text(), u"全履歴も表示(&H)"_s);
        QCOMPARE(Child<QLabel>(window, u"lblStatus"_s)->text(), u"◆No.1 38.750 秒 (12.09.20)"_s);
    }

    // The window opens on the kept choices; a set not chosen there follows the main window's.
    void opensOnTheKeptChoices_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("history");
        QTest::addColumn<int>("shownSet");
        // -1 means no set was kept, so the shown set falls back to 2, the main window's set given
        // to the constructor; range and history are shown as kept.
        QTest::newRow("defaults") << -1 << 1 << false << 2;
        QTest::newRow("set 3, 30 days, history") << 3 << 0 << true << 3;
        QTest::newRow("set 0, every day") << 0 << 2 << false << 0;
    }

    void opensOnTheKeptChoices() {
        QFETCH(int, set);
        QFETCH(int, range);
        QFETCH(bool, history);
        QFETCH(int, shownSet);
        QTemporaryDir dir;
        const frmJoutatsu window(Sources(dir.path()), ChartChoices{set, range, history}, 2, 4);
        QCOMPARE(window.Set(), shownSet);
        QCOMPARE(int(window.Range()), range);
        QCOMPARE(window.HistoryShown(), history);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Child<QPushButton>(window, u"cmdSet%1"_s.arg(i))->isChecked(), i == shownSet);
        QVERIFY(Child<QRadioButton>(window, u"optRange%1"_s.arg(range))->isChecked());
        QCOMPARE(Child<QCheckBox>(window, u"chkHistory"_s)->isChecked(), history);
        // Choices() returns the kept values as given, -1 included: for the defaults row it is {-1,
        // 1, false} while Set() is 2.
        QCOMPARE(window.Choices(), (ChartChoices{set, range, history}));
    }

    // Nothing to draw: an empty chart with a line saying why, and no status.
    void emptyChartSaysWhy_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("why");
        // Set 0 has no Best on any day, so even the whole period is empty.
        QTest::newRow("a set never practised") << 0 << 2 << u"まだ練習の記録がありません。"_s;
        // Set 3's only day is 12.08.01, older than the 30 days before Today.
        QTest::newRow("nothing in the last 30 days") << 3 << 0 << u"この期間には練習の記録がありません。"_s;
        // Set 2 has all three days inside 30 days: a drawn chart and a hidden reason line.
        QTest::newRow("drawn") << 2 << 0 << QString();
        // Set 1's only day has the date text "12.1O.O1", which cannot be read as a date.
        QTest::newRow("damaged log") << 1 << 2 << u"練習の記録を読み取れませんでした。"_s;
    }

    void emptyChartSaysWhy() {
        QFETCH(int, set);
        QFETCH(int, range);
        QFETCH(QString, why);
        QTemporaryDir dir;
        frmJoutatsu::Sources sources = Sources(dir.path());
        sources.Log[3].DateText = u"12.1O.O1"_s; // letters O for zeros
        sources.Log[3].Best[1] = 40.0f;
        sources.Log[4].DateText = u"12.08.01"_s;
        sources.Log[4].Best[3] = 50.0f;
        frmJoutatsu window(std::move(sources), ChartChoices{set, range, false}, 2, 4);
        // Shown first because a child's isVisible stays false while its window is hidden.
        window.show();
        const QLabel& empty = window.Graph().EmptyLine();
        QCOMPARE(empty.isVisible(), !why.isEmpty());
        if (!why.isEmpty()) {
            QCOMPARE(empty.text(), why);
            QVERIFY(window.Graph().Chart().Days.empty());
        } else {
            QCOMPARE(window.Graph().Chart().Days.size(), std::size_t(3));
        }
    }

    // The tool tip of a day's point and of a run's dot.
    void toolTipOfAPoint() {
        QTemporaryDir dir;
        // The history file is named after Today (121005) and holds three runs of that day, at
        // 06:00, 12:00 and 18:00.
        QDir(dir.path()).mkpath(u"EW全履歴"_s);
        WriteBytes(QDir(dir.path()).filePath(u"EW全履歴/121005t.txt"_s),
                   Line("45.000", "06:00:00") + Line("39.500", "12:00:00") + Line("47.125", "18:00:00"));
        frmJoutatsu window(Sources(dir.path()), ChartChoices{-1, 2, false}, 2, 4);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ProgressGraph& graph = window.Graph();
        QCOMPARE(graph.Chart().Days.size(), std::size_t(3));
        // Runs stay out of the chart until the history check box is ticked.
        QVERIFY(graph.Chart().Dots.empty());

        const QPoint first = graph.DayPoint(0);
        // Days run oldest first, so point 0 is 12.09.20. A spot two pixels right and one down
        // still hits it, and the NewTop flag adds "No.1 更新".
        QCOMPARE(graph.TipAt(first + QPoint(2, 1)), u"12.09.20　最高 38.750 秒　XA　1 回　No.1 更新"_s);
        // A real ToolTip event checks the event path too; QToolTip::text() then holds the tip
        // shown for the newest day.
        QHelpEvent help(QEvent::ToolTip, graph.DayPoint(2), graph.mapToGlobal(graph.DayPoint(2)));
        QApplication::sendEvent(const_cast<ProgressGraph*>(&graph), &help);
        QCOMPARE(QToolTip::text(), u"12.10.05　最高 39.500 秒　XA　4 回"_s);

        // The history's runs: the last of the day lies in the evening, to the right of the day's point.
        Child<QCheckBox>(window, u"chkHistory"_s)->click();
        // Ticking history loads the three runs of the day's file as dots.
        QCOMPARE(graph.Chart().Dots.size(), std::size_t(3));
        const QPoint evening = graph.DotPoint(2);
        QVERIFY(evening.x() > graph.DayPoint(2).x());
        QCOMPARE(graph.TipAt(evening), u"12.10.05 18:00:00　47.125 秒　XE　3 回目 / 3 回"_s);
        QCOMPARE(graph.TipAt(QPoint(0, 0)), QString());
    }

    // The drill log's runs of the set as orange points with their own tip, a damaged line
    // counted in the status line, the choice kept.
    void drillRunsOnRequest() {
        QTemporaryDir dir;
        // Three lines: a G-P run, a 1500 run, and a line that cannot be parsed.
        WriteBytes(
            QDir(dir.path()).filePath(u"PairDrill.log"_s),
            "12.10.03,20:00:00,G-P,37.500,1,th er\r\n12.10.03,20:05:00,1500,30.000,0,th\r\nbroken\r\n");
        frmJoutatsu window(Sources(dir.path()), ChartChoices{-1, 0, false}, 2, 4);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ProgressGraph& graph = window.Graph();
        // Drill runs are drawn only after chkDrill is ticked.
        QVERIFY(graph.Chart().DrillDots.empty());
        Child<QCheckBox>(window, u"chkDrill"_s)->click();
        QVERIFY(window.DrillShown());
        // Only the G-P line belongs to set 2 (the third button's set), so one dot; the 1500 run is
        // left out.
        QCOMPARE(graph.Chart().DrillDots.size(), std::size_t(1));
        const QPoint drill = graph.DrillPoint(0);
        QCOMPARE(graph.TipAt(drill), u"連字ドリル　12.10.03 20:00:00　37.500 秒　XS　1 回目 / 1 回"_s);
        // The pixel at the dot's centre must be painted in DrillColour.
        QCOMPARE(const_cast<ProgressGraph&>(graph).grab().toImage().pixelColor(drill),
                 ProgressGraph::DrillColour());
        // The broken line is counted once in the status text.
        QVERIFY2(window.Status().contains(u"読めない記録 1件"_s), qPrintable(window.Status()));
        // The drill choice is already in the settings while the window is still open.
        QVERIFY(ExtraSettings::Load(dir.path()).Chart.Drill);
    }

    // Every choice is written to picorant.ini at once, and the next window opens on it.
    void choicesAreKept() {
        QTemporaryDir dir;
        {
            // The first window starts from whatever ExtraSettings::Load gives for an empty folder.
            frmJoutatsu window(Sources(dir.path()), ExtraSettings::Load(dir.path()).Chart, 2, 4);
            Child<QPushButton>(window, u"cmdSet1"_s)->click();
            Child<QRadioButton>(window, u"optRange2"_s)->click();
            Child<QCheckBox>(window, u"chkHistory"_s)->click();
            QCOMPARE(window.Set(), 1);
        }
        const ChartChoices kept = ExtraSettings::Load(dir.path()).Chart;
        QCOMPARE(kept, (ChartChoices{1, 2, true}));
        // The set is stored in the file by its name ("A-F" for set 1), not by its index.
        QVERIFY(ReadBytes(QDir(dir.path()).filePath(u"picorant.ini"_s)).contains("Set=A-F"));
        frmJoutatsu window(Sources(dir.path()), kept, 2, 4);
        QCOMPARE(window.Set(), 1);
        // Ctrl+F4 chooses set 3. The settings are reloaded while this window is still open, which
        // shows the choice is saved at once.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
        QApplication::sendEvent(&window, &key);
        QCOMPARE(window.Set(), 3);
        QCOMPARE(ExtraSettings::Load(dir.path()).Chart.Set, 3);
        // Neither saving nor reloading raised a message box.
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // The chart keeps its steps with the main window: a larger step, a larger window.
    void followsTheSizeStep() {
        QTemporaryDir dir;
        // Step 1 must give a wider graph and window than step 5.
        const frmJoutatsu large(Sources(dir.path()), {}, 2, 1);
        const frmJoutatsu small(Sources(dir.path()), {}, 2, 5);
        QVERIFY(large.Graph().width() > small.Graph().width());
        QVERIFY(large.width() > small.width());
    }
};

PICORANT_TEST_GUI(tst_frmJoutatsu)
#include "tst_frmjoutatsu.moc"
