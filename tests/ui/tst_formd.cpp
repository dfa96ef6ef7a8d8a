#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "ui/Fonts.h"
#include "ui/FormD.h"
#include "ui/MessageBox.h"
#include "ui/frmMain.h"
#include "ui/widgets/DetailGrid.h"
#include "ui/widgets/SpeedBars.h"
#include "ui/widgets/SpeedGraph.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Navy(0, 0, 128);
const QColor FastBack(0xC7, 0xE3, 0xFE);
const QColor HoverYellow(0xFF, 0xFF, 0xC0);

// 80 words of four letters, each followed by "_". Every key takes 100 ms except the first
// (400 ms), a fast stretch at 100-119 (50 ms) and a slow one at 300-319 (200 ms); misses at
// 10 and 250. Cumulative times: C[i] = 400 + 100 i up to 99, 11300 at 119, 29300 at 299,
// 33300 at 319, 41300 at 399. Laps 5.3, 5, 4, 5, 5, 5, 7, 5; total 41.3 s.
RunDetail Sample() {
    RunDetail run;
    for (int n = 0; n < 80; ++n) {
        const QString word = u"ab"_s + QChar(u'a' + n % 26) + QChar(u'a' + n / 26);
        run.Words[n] = word;
        for (int k = 0; k < 4; ++k) {
            run.Chars[5 * n + k] = word.mid(k, 1);
            run.WordSlots[5 * n + k] = n;
        }
        run.Chars[5 * n + 4] = u"_"_s;
        run.WordSlots[5 * n + 4] = 400;
    }
    run.KeyTimes.fill(100);
    run.KeyTimes[0] = 400;
    for (int i = 100; i < 120; ++i)
        run.KeyTimes[i] = 50;
    for (int i = 300; i < 320; ++i)
        run.KeyTimes[i] = 200;
    run.MissOffsets[10] = 30;
    run.MissOffsets[250] = 45;
    run.Laps = {5.3f, 5.0f, 4.0f, 5.0f, 5.0f, 5.0f, 7.0f, 5.0f};
    for (float lap : run.Laps)
        run.Total += lap;
    run.Misses = 2;
    run.RankOrDay = 0;
    return run;
}

// A file from another user holding only its best run, record 1.
QByteArray BestRunFile(const RunDetail& best) {
    RunDetails details;
    details[1] = best;
    return SerializeDetails(details);
}

// Keys of 150 ms, one of them 150.001 ms, laps of 7.5 s, and a total of 30 s that none of them adds up to.
RunDetail TotalAgainstTheKeys() {
    RunDetail run = Sample();
    run.KeyTimes.fill(150);
    run.KeyTimes[200] = 150.001f;
    run.Laps.fill(7.5f);
    run.Total = 30;
    return run;
}

// A sound record whose 20-key stretches differ by a thousandth of a millisecond: the speed range
// is so small that the last steps of the curves lie millions of twips off the graph.
RunDetail BarelyVaryingRun() {
    RunDetail run = Sample();
    run.KeyTimes.fill(150.5f);
    run.KeyTimes[200] = 150.501f;
    run.Laps.fill(7.525f);
    run.Total = 0;
    for (float lap : run.Laps)
        run.Total += lap;
    return run;
}

QString Text(const QWidget& form, const char* name) {
    const auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : u"<missing %1>"_s.arg(QString::fromLatin1(name));
}

QColor Ink(const QWidget& form, const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText);
}

QTimer* Timer(const QWidget& form, const char* name) {
    return form.findChild<QTimer*>(QString::fromLatin1(name));
}

void Tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

class tst_FormD : public WindowTest {
    Q_OBJECT

private slots:
    void init() {
        RunDetails details;
        details[0] = Sample();
        details[0].RankOrDay = 100;
        details[1] = Sample();
        QString error;
        QVERIFY(WriteDetailFile(DataDir(), 0, details, &error));
        m_settings = Settings{};
        m_clock.Set(1000);
        MessageBox::TakeLog();
    }

    void captions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("caption");
        QTest::newRow("last run, 1500")
            << 0 << 0 << false << u"前回の記録詳細 〔 基本英単語1500〕       [F2] : 単語帳表示"_s;
        QTest::newRow("last run, A-F")
            << 0 << 1 << false << u"前回の記録詳細 〔 拡張基本英単語A-F 〕   [F2] : 単語帳表示"_s;
        QTest::newRow("best, Q-Z") << 1 << 3 << false
                                   << u"最高記録詳細 〔 拡張基本英単語Q-Z 〕     [F2] : 単語帳表示"_s;
        QTest::newRow("just finished, 1500")
            << 2 << 0 << false << u"記録詳細 〔 基本英単語1500 〕           [F2] : 単語帳表示"_s;
        QTest::newRow("no miss, G-P")
            << 10 << 2 << false << u"ノーミス最高記録詳細 〔 拡張基本英単語G-P 〕        [F2] : 単語帳表示"_s;
        QTest::newRow("1-4 misses, 1500")
            << 11 << 0 << false << u"1-4ミス最高記録詳細 〔 基本英単語1500 〕        [F2] : 単語帳表示"_s;
        QTest::newRow("external") << 1 << 1 << true
                                  << u"最高記録詳細 〔 拡張基本英単語A-F 〕 - 外部リプレイファイル"_s;
    }

    void captions() {
        QFETCH(int, mode);
        QFETCH(int, set);
        QFETCH(bool, external);
        QTEST(FormD::Caption(mode, set, external), "caption");
    }

    void externalFileNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("set");
        QTest::newRow("upper case") << u"/home/u/DTLD1500.LOG"_s << 0;
        QTest::newRow("mixed case") << u"C:\\x\\DtldG-P.log"_s << 2;
        QTest::newRow("lower case") << u"/home/u/dtld1500.log"_s << -1;
        QTest::newRow("mixed forms") << u"/home/u/DtldQ-Z.LOG"_s << -1;
    }

    void externalFileNames() {
        QFETCH(QString, path);
        QTEST(FormD::ExternalFileSet(path), "set");
    }

    void layoutAtEachStep_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("ok");
        QTest::addColumn<QRect>("grid");
        QTest::addColumn<QRect>("graphFrame");
        // Step-4 twips times the step's factor, divided by 15, edges rounded one by one.
        QTest::newRow("1") << 1 << QSize(890, 491) << QRect(792, 442, 87, 36) << QRect(14, 9, 678, 174)
                           << QRect(5, 189, 684, 257);
        QTest::newRow("4") << 4 << QSize(656, 362) << QRect(584, 326, 64, 26) << QRect(10, 7, 500, 128)
                           << QRect(4, 139, 504, 190);
        QTest::newRow("5") << 5 << QSize(609, 336) << QRect(543, 303, 59, 24) << QRect(9, 7, 465, 118)
                           << QRect(4, 129, 468, 177);
    }

    void layoutAtEachStep() {
        QFETCH(int, step);
        FormD form(DataDir(), 0, 2, QString(), m_settings, m_clock, step);
        QVERIFY(!form.Failed());
        QTEST(form.size(), "client");
        QTEST(form.findChild<QPushButton*>(u"cmdOK"_s)->geometry(), "ok");
        QTEST(form.Grid().geometry(), "grid");
        QTEST(form.findChild<QFrame*>(u"fraGraph"_s)->geometry(), "graphFrame");
        QCOMPARE(form.windowTitle(), u"記録詳細 〔 基本英単語1500 〕           [F2] : 単語帳表示"_s);
        QCOMPARE(Text(form, "lblGraphCaption"), u"[F1] : 表示切替"_s);
        QCOMPARE(form.findChild<QPushButton*>(u"cmdReplay"_s)->text(), u"Replay"_s);
    }

    void contents() {
        FormD form(DataDir(), 0, 1, QString(), m_settings, m_clock, 4);
        QVERIFY(!form.Failed());
        QCOMPARE(Text(form, "lblTime"), u"41.300"_s);
        QCOMPARE(Text(form, "lblMisses"), u"ミス 2 回"_s);
        QCOMPARE(Text(form, "lblRank"), u"1 位"_s);
        QCOMPARE(Text(form, "lblLapTime0"), u"5.300"_s);
        QCOMPARE(Text(form, "lblLapTime6"), u"7.000"_s);
        QCOMPARE(Text(form, "lblTimeLoss"), u"0.075秒"_s);
        QCOMPARE(Text(form, "lblTopSpeed"), u"1200.0"_s);
        QCOMPARE(Text(form, "lblWorstSpeed"), u"300.0"_s);
        // Words 20-23 lie in the fast stretch; then the ties at 0.1 s, lowest number first.
        QCOMPARE(Text(form, "lblFastWord0"), u"abua"_s);
        QCOMPARE(Text(form, "lblFastTime0"), u"0.050 秒"_s);
        QCOMPARE(Text(form, "lblSlowWord0"), u"abic"_s);
        QCOMPARE(Text(form, "lblSlowTime0"), u"0.200 秒"_s);
        QCOMPARE(Text(form, "lblSlowLoss0"), u"-     "_s);
        QCOMPARE(Ink(form, "lblWhatIfTitle"), Navy);
        QCOMPARE(Text(form, "lblWhatIfTitle"), u"ミスなしの場合"_s);

        const DetailGrid& grid = form.Grid();
        QCOMPARE(grid.At(10).Text, u"a"_s);
        QCOMPARE(grid.At(10).Fore, Red);      // missed
        QCOMPARE(grid.At(10).Back, FastBack); // word 2 is a fast word
        QCOMPARE(grid.At(10).ToolTip, u"0.100(0.030)秒"_s);
        QCOMPARE(grid.At(4).Fore, QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(grid.At(300).Back, QColor(0xFE, 0xD8, 0xF0)); // word 60, a slow word
        QCOMPARE(grid.At(30).Fore, Navy);                      // the text colour of the set
    }

    void keys() {
        FormD form(DataDir(), 0, 1, QString(), m_settings, m_clock, 4);
        auto* ok = form.findChild<QPushButton*>(u"cmdOK"_s);
        auto* frame = form.findChild<QFrame*>(u"fraGraph"_s);
        auto* graph = form.findChild<SpeedGraph*>();
        auto* bars = form.findChild<SpeedBars*>();

        // F1: hidden, curve graph, speed bars, hidden; the setting follows.
        QVERIFY(frame->isHidden());
        const std::array<std::array<bool, 3>, 3> shown = {
            {{true, true, false}, {true, false, true}, {false, false, false}}};
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(ok, Qt::Key_F1);
            QCOMPARE(m_settings.NumberSlots[5], (press + 1) % 3);
            QCOMPARE(!frame->isHidden(), shown[press][0]);
            QCOMPARE(!graph->isHidden(), shown[press][1]);
            QCOMPARE(!bars->isHidden(), shown[press][2]);
        }

        // F3 and a click on the average switch the unit.
        QCOMPARE(Text(form, "lblAverage"), u"9.69"_s);
        QCOMPARE(Text(form, "lblAverageUnit"), u"打/秒 [F3]"_s);
        QTest::keyClick(ok, Qt::Key_F3);
        QCOMPARE(m_settings.NumberSlots[6], 1);
        QCOMPARE(Text(form, "lblAverage"), u"0.103"_s);
        QCOMPARE(Text(form, "lblAverageUnit"), u"秒/打 [F3]"_s);
        QTest::mouseClick(form.findChild<QLabel*>(u"lblAverageCaption"_s), Qt::LeftButton);
        QCOMPARE(m_settings.NumberSlots[6], 0);
        QCOMPARE(Text(form, "lblAverageUnit"), u"打/秒 [F3]"_s);

        // F4: the three stability percentages.
        auto* lapStability = form.findChild<QLabel*>(u"lblLapStability"_s);
        QVERIFY(lapStability->isHidden());
        QTest::keyClick(ok, Qt::Key_F4);
        QCOMPARE(m_settings.NumberSlots[101], 1);
        QVERIFY(!lapStability->isHidden());
        QCOMPARE(lapStability->toolTip(), u"ラップ安定度"_s);
        QTest::keyClick(ok, Qt::Key_F4);
        QCOMPARE(m_settings.NumberSlots[101], 0);
        QVERIFY(lapStability->isHidden());

        // F7: the what-if box and its pace line.
        struct View {
            const char* Title;
            QColor Colour;
            SpeedGraph::PaceLine Line;
        };
        const View views[] = {
            {"前半最速ペース維持", QColor(0x80, 0x80, 0xFF), SpeedGraph::PaceLine::FirstHalf},
            {"後半最速ペース維持", QColor(0xFF, 0, 0xFF), SpeedGraph::PaceLine::SecondHalf},
            {"ミスなしの場合", Navy, SpeedGraph::PaceLine::None},
        };
        for (const View& view : views) {
            QTest::keyClick(ok, Qt::Key_F7);
            QCOMPARE(Text(form, "lblWhatIfTitle"), QString::fromUtf8(view.Title));
            QCOMPARE(Ink(form, "lblWhatIfTitle"), view.Colour);
            QCOMPARE(Ink(form, "lblWhatIfLine"), view.Colour);
            QCOMPARE(graph->ShownPaceLine(), view.Line);
        }
    }

    void rankAmongLoggedRuns() {
        FormD form(DataDir(), 0, 0, QString(), m_settings, m_clock, 4);
        auto* ok = form.findChild<QPushButton*>(u"cmdOK"_s);
        auto* rank = form.findChild<QLabel*>(u"lblRank"_s);
        QCOMPARE(rank->text(), u"- 位"_s);
        // No history folder: nothing to count.
        QTest::keyClick(ok, Qt::Key_F5);
        QCOMPARE(rank->text(), u"OverFlow"_s);
        QCOMPARE(rank->toolTip(), u"順位取得不可"_s);
        QCOMPARE(Ink(form, "lblRank"), Navy);
        QCOMPARE(rank->x(), 8); // 120 twips: room for the longer text
        QVERIFY(ok->isEnabled());
        QVERIFY(form.findChild<QPushButton*>(u"cmdReplay"_s)->isEnabled());
    }

    void replayFollowsTheClock() {
        FormD form(DataDir(), 0, 1, QString(), m_settings, m_clock, 4);
        auto* ok = form.findChild<QPushButton*>(u"cmdOK"_s);
        auto* replay = form.findChild<QPushButton*>(u"cmdReplay"_s);
        QTimer* steps = Timer(form, "ReplayStepTimer");
        QTimer* clockTimer = Timer(form, "ReplayClockTimer");
        const DetailGrid& grid = form.Grid();
        const SpeedGraph& graph = form.Graph();
        QTest::keyClick(ok, Qt::Key_F7); // a pace line, gone during the replay

        QTest::keyClick(ok, Qt::Key_R);
        QVERIFY(form.ReplayRunning());
        QVERIFY(clockTimer->isActive());
        QCOMPARE(replay->text(), u"ｷｬﾝｾﾙ"_s);
        QCOMPARE(Text(form, "lblLapTime0"), QString());
        QCOMPARE(grid.At(10).Fore, Navy);
        QCOMPARE(grid.At(10).Back, form.palette().color(QPalette::Button));
        QCOMPARE(graph.CurvesEnd(), 19);
        QCOMPARE(graph.ShownPaceLine(), SpeedGraph::PaceLine::None);
        QCOMPARE(Text(form, "lblCounter"), u"0"_s);

        // The first key lies at 400 ms: not yet played when exactly 400 ms have passed.
        m_clock.Advance(400);
        Tick(steps);
        QCOMPARE(grid.At(0).Back, form.palette().color(QPalette::Button));
        m_clock.Advance(1);
        Tick(steps);
        QCOMPARE(grid.At(0).Back, White);
        QCOMPARE(grid.At(1).Back, form.palette().color(QPalette::Button));

        // A late tick plays every key due: keys 1 to 24 (C[24] = 2800).
        m_clock.Set(1000 + 2801);
        Tick(steps);
        Tick(clockTimer);
        QCOMPARE(Text(form, "lblTime"), u"2.801"_s);
        QCOMPARE(Text(form, "lblCounter"), u"24"_s);
        QCOMPARE(grid.At(24).Back, White);
        QCOMPARE(grid.At(10).Back, Red); // missed
        QCOMPARE(grid.At(25).Back, form.palette().color(QPalette::Button));
        QCOMPARE(graph.CurvesEnd(), 25);
        // 25 keys in 2.8 s; the last 20 in 2.0 s.
        QCOMPARE(Text(form, "lblBarAverage"), u"535.7"_s);
        QCOMPARE(Text(form, "lblBarInstant"), u"600.0"_s);
        QCOMPARE(Text(form, "lblLapTime0"), QString());
        m_clock.Set(1000 + 5301); // C[49] = 5300: lap 1 complete
        Tick(steps);
        QCOMPARE(Text(form, "lblLapTime0"), u"5.300"_s);
        QCOMPARE(Text(form, "lblLapTime1"), QString());

        // Stopped half-way: the window as it was before.
        replay->click();
        QVERIFY(!form.ReplayRunning());
        QVERIFY(!clockTimer->isActive());
        QCOMPARE(replay->text(), u"Replay"_s);
        QCOMPARE(Text(form, "lblTime"), u"41.300"_s);
        QCOMPARE(Text(form, "lblLapTime7"), u"5.000"_s);
        QCOMPARE(grid.At(10).Fore, Red);
        QCOMPARE(grid.At(10).Back, FastBack);
        QCOMPARE(grid.At(23).Back, FastBack);
        QCOMPARE(graph.CurvesEnd(), 399);
        QCOMPARE(graph.ShownPaceLine(), SpeedGraph::PaceLine::FirstHalf);

        // A whole replay in one late tick ends by itself.
        QTest::keyClick(ok, Qt::Key_R);
        QTest::keyClick(ok, Qt::Key_F7); // nothing while the replay runs
        QCOMPARE(form.WhatIfView(), 1);
        m_clock.Advance(41301);
        Tick(steps);
        QVERIFY(!form.ReplayRunning());
        QVERIFY(!clockTimer->isActive());
        QCOMPARE(Text(form, "lblCounter"), u"400"_s);
        QCOMPARE(Text(form, "lblBarAverage"), u"581.1"_s);
        QCOMPARE(replay->text(), u"Replay"_s);
        QCOMPARE(grid.At(45).Back, form.palette().color(QPalette::Button));
        QCOMPARE(graph.CurvesEnd(), 399);
        QCOMPARE(graph.ShownPaceLine(), SpeedGraph::PaceLine::FirstHalf);
    }

    void hover() {
        m_settings.NumberSlots[5] = 1;
        FormD form(DataDir(), 0, 1, QString(), m_settings, m_clock, 4);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const DetailGrid& grid = form.Grid();
        const SpeedGraph& graph = form.Graph();
        auto* box = form.findChild<QFrame*>(u"fraSpeedBox"_s);
        auto overCell = [&](int i) {
            QTest::mouseMove(&form, grid.geometry().topLeft() + grid.CellRect(i).center());
        };

        overCell(45);
        QCOMPARE(grid.At(45).Back, White);
        QCOMPARE(graph.CursorPosition(), 45);
        QCOMPARE(graph.CursorColour(), QColor(0xC0, 0xC0, 0xFF));
        QVERIFY(box->isVisible());
        overCell(250);
        QCOMPARE(grid.At(45).Back, form.palette().color(QPalette::Button));
        QCOMPARE(graph.CursorColour(), QColor(0xFF, 0xC0, 0xC0)); // a missed key
        overCell(5);
        QCOMPARE(graph.CursorPosition(), -1);
        QVERIFY(!box->isVisible());

        // On the graph: position 100 is column 104, at x = 15 * 104 + 270 twips; the band lies
        // 105 to 195 pixels above the window's bottom.
        auto* graphWidget = form.findChild<SpeedGraph*>();
        const int y = form.height() - 150;
        QTest::mouseMove(&form, QPoint(graphWidget->mapTo(&form, QPoint(122, 0)).x(), y));
        QCOMPARE(graph.CursorPosition(), 100);
        QCOMPARE(grid.At(100).Back, White);
        // 101 keys in 10.35 s; the last 20 in 1.95 s.
        QCOMPARE(Text(form, "lblBoxInstant"), u"615.4 st"_s);
        QCOMPARE(Text(form, "lblBoxAverage"), u"585.5 st"_s);
        // Outside the band the graph does not answer.
        QTest::mouseMove(&form, QPoint(graphWidget->mapTo(&form, QPoint(123, 0)).x(), form.height() - 200));
        QCOMPARE(graph.CursorPosition(), 100);
        // Column 50 is the first gap column.
        QTest::mouseMove(&form, QPoint(graphWidget->mapTo(&form, QPoint(68, 0)).x(), y));
        QCOMPARE(graph.CursorPosition(), -1);
        QVERIFY(!box->isVisible());

        // The top speed: the fastest 20 keys turn white and the box shows their speed.
        auto* top = form.findChild<QLabel*>(u"lblTopSpeed"_s);
        QTest::mouseMove(top, top->rect().center());
        QCOMPARE(grid.At(100).Back, White);
        QCOMPARE(grid.At(119).Back, White);
        QCOMPARE(grid.At(120).Back, form.palette().color(QPalette::Button));
        QCOMPARE(graph.CursorPosition(), 119);
        QCOMPARE(Text(form, "lblBoxInstant"), u"1200.0 st"_s);

        // A fast word hides the box and lights its own letters only.
        F1ToHideGraph(form);
        auto* fast = form.findChild<QLabel*>(u"lblFastWord0"_s);
        QTest::mouseMove(fast, fast->rect().center());
        QCOMPARE(grid.At(100).Back, HoverYellow);
        QCOMPARE(grid.At(103).Back, HoverYellow);
        QCOMPARE(grid.At(105).Back, FastBack);
        QCOMPARE(graph.CursorPosition(), -1);

        // Nothing answers the pointer during a replay.
        form.ToggleReplay();
        overCell(45);
        QCOMPARE(grid.At(45).Back, form.palette().color(QPalette::Button));
    }

    void graphGeometry_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QPoint>("dot");
        QTest::addColumn<QColor>("colour");
        // Worst 300, top 1200 keys a minute: y = 1500 - (v - 300) * 1.5 twips. Position 19 runs
        // from 521.7 (y 1167.4) up towards 600 (y 1050) in dots 30 twips apart.
        QTest::newRow("top line") << 4 << QPoint(28, 10) << QColor(0x80, 0x80, 0x80);
        QTest::newRow("bottom line") << 4 << QPoint(28, 100) << QColor(0, 0, 0);
        QTest::newRow("gap column") << 4 << QPoint(68, 10) << White;
        QTest::newRow("after the gap") << 4 << QPoint(70, 10) << QColor(0x80, 0x80, 0x80);
        QTest::newRow("first dot") << 4 << QPoint(37, 78) << Red;
        QTest::newRow("between dots") << 4 << QPoint(37, 77) << White;
        QTest::newRow("fourth dot") << 4 << QPoint(37, 72) << Red;
        QTest::newRow("before 19") << 4 << QPoint(36, 78) << White;
        // Step 1: column 20 lies at 773 twips, 8 past a pixel: its first dot is doubled.
        QTest::newRow("step 1, column 20") << 1 << QPoint(52, 95) << Red;
        QTest::newRow("step 1, doubled") << 1 << QPoint(51, 95) << Red;
        QTest::newRow("step 1, column 19") << 1 << QPoint(50, 106) << Red;
        QTest::newRow("step 1, not doubled") << 1 << QPoint(49, 106) << White;
    }

    void graphGeometry() {
        QFETCH(int, step);
        QFETCH(QPoint, dot);
        m_settings.NumberSlots[5] = 1;
        FormD form(DataDir(), 0, 1, QString(), m_settings, m_clock, step);
        const QImage image = form.findChild<SpeedGraph*>()->grab().toImage();
        QTEST(image.pixelColor(dot), "colour");
    }

    // On a screen with two device pixels to a logical one the curves sit at their exact heights,
    // antialiased, not on whole logical pixels: some red dots only partly cover a device pixel.
    void graphAtDoublePixelRatio() {
        m_settings.NumberSlots[5] = 1;
        FormD form(DataDir(), 0, 1, QString(), m_settings, m_clock, 4);
        SpeedGraph& graph = *form.findChild<SpeedGraph*>();
        auto partlyRed = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += c.red() == 255 && c.green() > 0 && c.green() < 255 && c.green() == c.blue();
                }
            }
            return count;
        };
        QImage fine(graph.size() * 2, QImage::Format_ARGB32_Premultiplied);
        fine.setDevicePixelRatio(2);
        fine.fill(Qt::white);
        graph.render(&fine);
        QCOMPARE(partlyRed(graph.grab().toImage()), 0);
        QVERIFY2(partlyRed(fine) > 100, qPrintable(QString::number(partlyRed(fine))));
    }

    void graphWorkIsBoundedByItsSize_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
        QTest::newRow("5") << 5;
    }

    void graphWorkIsBoundedByItsSize() {
        QFETCH(int, step);
        const QString path = DataFile(u"other/Dtld1500.log"_s);
        QVERIFY(QDir().mkpath(DataFile(u"other"_s)));
        WriteBytes(path, BestRunFile(BarelyVaryingRun()));
        m_settings.NumberSlots[5] = 1;
        FormD form(DataDir(), 0, 0, path, m_settings, m_clock, step);
        QVERIFY(!form.Failed());
        const SpeedGraph& graph = form.Graph();
        // No more than one dot for each pixel of the graph, whatever the speeds in the file.
        QVERIFY(graph.DotCount() > 0);
        QVERIFY2(graph.DotCount() <= std::size_t(graph.width()) * std::size_t(graph.height()),
                 qPrintable(QString::number(graph.DotCount())));
    }

    void externalFile() {
        const QString path = DataFile(u"DtldA-F.log"_s);
        QVERIFY(QFile::copy(DataFile(u"Dtld1500.log"_s), path));
        FormD form(DataDir(), 0, 0, path, m_settings, m_clock, 4);
        QVERIFY(!form.Failed());
        QCOMPARE(form.WordSet(), 1);
        QCOMPARE(form.windowTitle(), u"最高記録詳細 〔 拡張基本英単語A-F 〕 - 外部リプレイファイル"_s);
        QCOMPARE(Text(form, "lblRank"), u"1 位"_s); // record 1
        // Without a ranking: no rank for the time without misses.
        QCOMPARE(Text(form, "lblWhatIfLine"), u"41.225 秒 )"_s);
    }

    // F2 hands the words of the run shown to the word book; a file from another user's run and a
    // window without a word book do nothing.
    void wordBookKey_data() {
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("opener");
        QTest::addColumn<int>("opened");
        QTest::newRow("own run") << false << true << 1;
        QTest::newRow("external file") << true << true << 0;
        QTest::newRow("no word book") << false << false << 0;
    }
    void wordBookKey() {
        QFETCH(bool, external);
        QFETCH(bool, opener);
        QString path;
        if (external) {
            path = DataFile(u"Dtld1500.log"_s);
        }
        QList<QStringList> opened;
        QList<QWidget*> owners;
        FormD::WordBookOpener record;
        if (opener) {
            record = [&opened, &owners](QWidget& window, const QStringList& words) {
                owners << &window;
                opened << words;
            };
        }
        FormD form(DataDir(), 0, 1, path, m_settings, m_clock, 4, nullptr, record);
        QVERIFY(!form.Failed());
        QTest::keyClick(form.findChild<QPushButton*>(u"cmdOK"_s), Qt::Key_F2);
        QTEST(int(opened.size()), "opened");
        if (opened.isEmpty())
            return;
        QStringList words;
        for (int n = 0; n < 80; ++n)
            words << Sample().Words[n];
        QCOMPARE(opened[0], words);
        QCOMPARE(owners[0], &form);
    }

    void mainWindowOpensTheDetail() {
        // Only the best run is stored: only its menu item is enabled.
        RunDetails details;
        details[1] = Sample();
        QString error;
        QVERIFY(WriteDetailFile(DataDir(), 0, details, &error));
        FakeBeeper beeper;
        FakeInputMethod inputMethod;
        FakePointer pointer;
        FakeShell shell;
        frmMain window(DataDir(), m_clock, beeper, inputMethod, pointer, shell);
        window.show();
        QStringList enabled;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text().contains(u"記録詳細"_s) && action->isEnabled())
                enabled << action->text();
        }
        QCOMPARE(enabled, QStringList{u"最高記録詳細(&B)"_s});
        MessageBox::TakeLog();
        // F2 in the detail window opens the word book on the words of that run.
        MessageBox::SetWhileOpen([&window](const QString& what) {
            if (what != u"FormD"_s)
                return;
            auto* form = window.findChild<FormD*>();
            QVERIFY(form);
            QTest::keyClick(form->findChild<QPushButton*>(u"cmdOK"_s), Qt::Key_F2);
        });
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == u"最高記録詳細(&B)"_s)
                action->trigger();
        }
        MessageBox::SetWhileOpen(nullptr);
        QCOMPARE(MessageBox::TakeLog(), (QStringList{u"FormD"_s, u"frmList"_s}));
        QVERIFY(QFile::exists(DataFile(u"EW単語帳/Word1500.txt"_s)));
        QCoreApplication::processEvents();
        QVERIFY(window.isVisible());
    }

    void externalFileEndsTheProgram_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("readable") << QByteArray() << QStringList{u"FormD"_s};
        // Three bytes: no record, so no time to show.
        QTest::newRow("damaged") << QByteArray("\x01\x02\x03", 3)
                                 << QStringList{u"ファイルを読み込めませんでした。"_s};
        QTest::newRow("total against the key times")
            << BestRunFile(TotalAgainstTheKeys()) << QStringList{u"ファイルを読み込めませんでした。"_s};
    }

    void externalFileEndsTheProgram() {
        QFETCH(QByteArray, bytes);
        const QString path = DataFile(u"other/DTLD1500.LOG"_s);
        QVERIFY(QDir().mkpath(DataFile(u"other"_s)));
        if (bytes.isEmpty())
            QVERIFY(QFile::copy(DataFile(u"Dtld1500.log"_s), path));
        else
            WriteBytes(path, bytes);
        const QByteArray before = ReadBytes(path);
        FakeBeeper beeper;
        FakeInputMethod inputMethod;
        FakePointer pointer;
        FakeShell shell;
        frmMain window(DataDir(), m_clock, beeper, inputMethod, pointer, shell);
        window.show();
        MessageBox::TakeLog();
        window.OpenExternalDetail(path);
        QTEST(MessageBox::TakeLog(), "log");
        // The main window closes through its usual shutdown; the file given is never written.
        QVERIFY(window.isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!window.isVisible());
        QCOMPARE(ReadBytes(path), before);
    }

private:
    static void F1ToHideGraph(FormD& form) {
        auto* ok = form.findChild<QPushButton*>(u"cmdOK"_s);
        while (!form.findChild<QFrame*>(u"fraGraph"_s)->isHidden())
            QTest::keyClick(ok, Qt::Key_F1);
    }

    Settings m_settings;
    FakeClock m_clock;
};

PICORANT_TEST_GUI(tst_FormD)
#include "tst_formd.moc"
