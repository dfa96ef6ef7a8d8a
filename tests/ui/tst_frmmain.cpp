/*
 * Drives the main practice window end to end through a fake clock, beeper, input method, pointer
 * and shell. Each case builds a fresh window on the data directory, presses keys and menu items,
 * then checks labels, timers, grid pixels, the windows and messages recorded by
 * MessageBox::TakeLog, and the files left on disk. Time moves only when a case advances m_clock,
 * and timers fire only when Tick invokes their timeout, so every duration below is exact. The
 * private helpers at the end find controls by object name or caption, type the character the
 * engine itself expects, and classify a cell from its pixels. Several cases destroy and rebuild
 * m_window on the same directory to stand for a restart.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/RecordCheck.h"
#include "platform/CodePage.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "practice/KeyMap.h"
#include "practice/Settings.h"
#include "storage/RecordFile.h"
#include "ui/DesktopOpen.h"
#include "ui/Fonts.h"
#include "ui/KeyGuid.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/SendToDialog.h"
#include "ui/TargetMenus.h"
#include "ui/TestHook.h"
#include "ui/frmKeikaTime.h"
#include "ui/frmKeikoku.h"
#include "ui/frmMain.h"
#include "ui/frmMiss.h"
#include "ui/frmOwnList.h"
#include "ui/widgets/PaceDots.h"
#include "ui/widgets/TextGrid.h"
#include "ui/widgets/TextStrip.h"

#include "app/ExtraSettings.h"
#include "app/OwnLists.h"
#include "practice/Format.h"
#include "records/DetailFile.h"
#include "records/DrillLog.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Remembers the rectangle of every paint the grid receives.
class PaintSpy final : public QObject {
public:
    // Unions the exposed region of every paint event, so a case can see everything repainted since
    // it last cleared Painted; returning false lets the grid still handle the paint itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    // In the grid's own coordinates, which is why wholeRun compares it with CellRect directly; the
    // case clears it just before the step it measures.
    QRegion Painted;
};

// Reads every regular file under dir, subdirectories included, into a map keyed by full path, so
// two snapshots of the data directory can be compared byte for byte. A file that cannot be opened
// is stored with empty contents, because readAll on an unopened QFile returns nothing.
QMap<QString, QByteArray> FilesIn(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(file.fileName(), file.readAll());
    }
    return files;
}

// What InkOf reads back from one cell: Band is a single solid colour, Empty is the window face (or
// a cell with neither red nor navy in it), SetColour a letter in one of the sets' dark blues, Red
// a letter drawn in red.
enum class Ink { Band, Empty, SetColour, Red };

} // namespace

// Each private slot is one Qt Test case; init and cleanup run around every one, so each case
// starts from a new, active window with the clock at 1000, no beeps counted and no pending
// messages.
class tst_frmMain : public WindowTest {
    Q_OBJECT

private slots:
    void init() {
        // The fake clock starts at 1000 in the same units as Advance, so times the window records
        // are offset by it: testHookLines sees its first key at 1000 + 3050 + 100 = 4150.
        m_clock.Set(1000);
        m_beeper.Count = 0;
        // Beeps, pointer moves, input-method changes and shell opens all go to the fakes held by
        // this class, which is what lets cases count and inspect them.
        m_window = std::make_unique<frmMain>(DataDir(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        QVERIFY(ShowActive(*m_window));
        // Start-up on the data directory must show nothing; a message left here would also spoil
        // the first TakeLog comparison of the case.
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    // The window is destroyed first, so anything its shutdown shows is logged and then dropped by
    // the TakeLog below instead of leaking into the next case.
    void cleanup() {
        m_window.reset();
        // A hook left set by a failing case would otherwise run inside every message box of the
        // cases after it.
        MessageBox::SetWhileOpen({});
        MessageBox::TakeLog();
        // Cases that make the shell fail restore it here even when they stop early on a failed
        // check.
        m_shell.Fails = false;
    }

    // Expected pixel geometry at the default size step 4, each value being a layout twip value
    // divided by 15: READY's 120, 22, 113, 26 come from 1800, 330, 1695, 390 twips.
    void controlsAtStep4_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        // Twips of the layout table divided by 15.
        QTest::newRow("READY") << "Start" << QRect(120, 22, 113, 26);
        QTest::newRow("countdown") << "lblCountdown" << QRect(40, 22, 49, 26);
        QTest::newRow("elapsed") << "lblElapsed" << QRect(546, 22, 77, 26);
        QTest::newRow("row 8") << "lblRow7" << QRect(16, 235, 12, 12);
        QTest::newRow("lap 4") << "LapTime3" << QRect(208, 276, 41, 20);
        QTest::newRow("miss count") << "lblMiss" << QRect(600, 276, 28, 20);
        QTest::newRow("set label") << "lblSet" << QRect(32, 311, 161, 13);
        QTest::newRow("version") << "lblVersion" << QRect(500, 344, 140, 13);
        QTest::newRow("lower bar") << "BottomBar" << QRect(0, 336, 667, 3);
    }

    void controlsAtStep4() {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        // Controls are looked up by objectName, so renaming one in the window fails here at
        // QVERIFY before any geometry is compared.
        auto* widget = m_window->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), pixels);
    }

    // Idle state straight after start-up at step 4: a 656 x 362 client, and a 400-cell grid whose
    // cell 0 sits at (32, 64) and cell 399 at (620, 232), each 12 x 17 px.
    void idleWindow() {
        QCOMPARE(m_window->centralWidget()->size(), QSize(656, 362));
        TextGrid* grid = Grid();
        QCOMPARE(grid->CellRect(0).translated(grid->pos()), QRect(32, 64, 12, 17));
        QCOMPARE(grid->CellRect(399).translated(grid->pos()), QRect(620, 232, 12, 17));
        // The top-left pixel of cell 0 is navy (0, 0, 128), the colour of the idle band for the
        // starting set.
        QCOMPARE(grid->grab(grid->CellRect(0)).toImage().pixelColor(0, 0), QColor(0, 0, 128));
        QCOMPARE(m_window->windowTitle(), u"ピコラント英単語　（基本英単語1500）"_s);
        QCOMPARE(Text("lblSet"), u"< 基本英単語1500 >"_s);
        QCOMPARE(Text("lblElapsed"), u" 0.0 "_s);
        QCOMPARE(Text("lblVersion"), u"ver2.2.0 Sep.30.2012"_s);
        QVERIFY(!m_window->findChild<QLabel*>(u"lblTarget"_s)->isVisible());
        // READY holds the focus, so Return or Space starts a run without a click; Target() relies
        // on this.
        QCOMPARE(QApplication::focusWidget(), Ready());
        // A solid band in the set colour, no letters, no continuation marks.
        for (int position : {0, 49, 215, 399})
            QCOMPARE(InkOf(position), Ink::Band);
        // No row shows its continuation mark while idle.
        for (int row = 0; row < TextGrid::MarkCount; ++row)
            QVERIFY(!grid->MarkVisible(row));
    }

    // One complete run at exactly 100 ms per key: 400 keys make 40.0 s and, at 50 keys to a lap
    // (5.0 s / 0.1 s), eight laps of 5.0 s; the first result on an empty ranking then takes the
    // window back to idle.
    void wholeRun() {
        // A pointer over the text goes straight up to the top of the client area.
        const QPoint overText = Grid()->mapToGlobal(Grid()->CellRect(120).center());
        // The fake pointer starts over cell 120, so its move at the start of the run is visible in
        // m_pointer.At.
        m_pointer.At = overText;
        QTest::keyClick(Ready(), Qt::Key_Return);
        // Only y changes: x stays where it was and y becomes the client area's top edge in screen
        // coordinates.
        QCOMPARE(m_pointer.At, QPoint(overText.x(), m_window->centralWidget()->mapToGlobal(QPoint()).y()));
        QVERIFY(!Ready()->isEnabled());
        // For the whole run the first menu is disabled while the practice-mode menu stays enabled.
        QVERIFY(!Menu(u"オプション(&O)"_s)->menuAction()->isEnabled());
        QVERIFY(Menu(u"練習モード(&T)"_s)->menuAction()->isEnabled());
        // RunClock does not start at READY, only at GO.
        QVERIFY(!Timer("RunClock")->isActive());

        // 3 s countdown: " 3", "   2", "     1", then GO with the text showing.
        QCOMPARE(InkOf(0), Ink::Band);
        for (const char* caption : {" 3", "   2", "     1"}) {
            // The first tick comes 50 after READY and each later one 1000 after the one before, so
            // GO falls at 3050; StartRun advances the same 3050 in one step, which shows the
            // captions follow the clock, not the number of ticks.
            m_clock.Advance(caption[1] == '3' ? 50 : 1000);
            Tick("CountdownTimer");
            QCOMPARE(Text("lblCountdown"), QString::fromLatin1(caption));
        }
        m_clock.Advance(1000);
        Tick("CountdownTimer");
        QCOMPARE(Text("lblCountdown"), u" GO!"_s);
        // Setting the SHOT environment variable saves a picture of the GO state; nothing below
        // depends on it.
        if (qEnvironmentVariableIsSet("SHOT"))
            m_window->grab().save(u"/tmp/ui-go.png"_s);
        QVERIFY(!Timer("CountdownTimer")->isActive());
        QVERIFY(Timer("RunClock")->isActive());
        // At GO the band gives way to the text: cell 0 now shows a letter in the set colour.
        QCOMPARE(InkOf(0), Ink::SetColour);

        // A correct key repaints its own cell and nothing else of the grid.
        PaintSpy spy;
        // processEvents flushes the paints left from GO before Painted is cleared, so only the
        // repaint caused by the one key is measured.
        Grid()->installEventFilter(&spy);
        QCoreApplication::processEvents();
        spy.Painted = QRegion();
        m_clock.Advance(100);
        TypeCorrect(0);
        QCoreApplication::processEvents();
        Grid()->removeEventFilter(&spy);
        // A bounding rectangle equal to cell 0 means the key repainted no other cell of the grid.
        QCOMPARE(spy.Painted.boundingRect(), Grid()->CellRect(0));
        // A typed cell is drawn as empty face.
        QCOMPARE(InkOf(0), Ink::Empty);
        // 100 after GO the elapsed label reads 0.1 at the next RunClock tick.
        Tick("RunClock");
        QCOMPARE(Text("lblElapsed"), u" 0.1"_s);

        // Every key 100 ms after the one before: eight laps of 5.0 s.
        for (int position = 1; position < 399; ++position) {
            // Positions 1 to 398, each 100 later than the one before, leave the run at 39.9 s with
            // the last key still to come.
            m_clock.Advance(100);
            TypeCorrect(position);
        }
        // With 399 keys typed, laps 0 to 6 (350 keys) are complete; LapTime7 is only filled by the
        // final key, and the reset after the run clears it again.
        for (int lap = 0; lap < 7; ++lap)
            QCOMPARE(Text(u"LapTime%1"_s.arg(lap)), u" 5.0"_s);
        // No miss was typed, so the fake beeper was never called.
        QCOMPARE(m_beeper.Count, 0);
        m_clock.Advance(100);
        // The 400th key ends the run at 400 × 100 = 40000, that is 40.0 s.
        TypeCorrect(399);

        // The first run of an empty ranking is a new No. 1: the rank-in dialog, then idle again.
        // An even run (every key alike) is analysed like any other.
        QCOMPARE(MessageBox::TakeLog(), (QStringList{u"新記録樹立！"_s, u"FormT"_s, u"FormD"_s}));
        // Idle again: the elapsed label is back to its idle text, the last lap label is empty,
        // READY and the first menu are enabled.
        QCOMPARE(Text("lblElapsed"), u" 0.0 "_s);
        QCOMPARE(Text("LapTime7"), QString());
        QVERIFY(Ready()->isEnabled());
        QVERIFY(Menu(u"オプション(&O)"_s)->menuAction()->isEnabled());
        QVERIFY(!Timer("RunClock")->isActive());
        RankingTable ranking;
        QString error;
        // Set 0's ranking now has the run in slot 0, with lap 7 at 5.0 s, while slot 1 still holds
        // 999.9.
        QVERIFY(ReadRankingFile(DataDir(), 0, &ranking, &error));
        QCOMPARE(ranking[0].Time, 40.0f);
        QCOMPARE(ranking[0].Laps[7], 5.0f);
        // Accepted with an empty box: the time of day is the name.
        QCOMPARE(ranking[0].Name, m_clock.TimeOfDay().toString(u"HH:mm:ss"_s));
        QCOMPARE(ranking[1].Time, 999.9f);

        // A key after the run does nothing; READY starts the next one.
        Type('x');
        // The elapsed label is unchanged: the stray key started nothing and counted nothing.
        QCOMPARE(Text("lblElapsed"), u" 0.0 "_s);
        // Space on READY starts the countdown just as Return does.
        QTest::keyClick(Ready(), Qt::Key_Space);
        QVERIFY(Timer("CountdownTimer")->isActive());
    }

    // Run 2 keeps 110 per position despite its misses: at positions 10 and 300 a wrong key comes
    // 30 in and the right one 80 after it, so 400 × 110 = 44000, that is 44.0 s, with two misses.
    void twoRunsWriteEveryFile() {
        // Run 1: 40.0 s without a miss, a new No. 1. Run 2: 44.0 s with two misses, 2nd place.
        for (const double stepMs : {100.0, 110.0}) {
            StartRun();
            for (int position = 0; position < 400; ++position) {
                double wait = stepMs;
                // Positions 10 and 300 carry the two misses of the slower run only.
                if (stepMs == 110.0 && (position == 10 || position == 300)) {
                    m_clock.Advance(30);
                    Type('#');
                    wait -= 30;
                }
                m_clock.Advance(wait);
                TypeCorrect(position);
            }
        }
        // Each run logs its rank-in message and then the two result windows, in that order.
        QCOMPARE(MessageBox::TakeLog(), (QStringList{u"新記録樹立！"_s, u"FormT"_s, u"FormD"_s,
                                                     u"2位にランクイン！"_s, u"FormT"_s, u"FormD"_s}));
        const QString dir = DataDir();
        RankingTable ranking;
        QString error;
        QVERIFY(ReadRankingFile(dir, 0, &ranking, &error));
        QCOMPARE(ranking[0].Time, 40.0f);
        QCOMPARE(ranking[1].Time, 44.0f);
        QCOMPARE(ranking[1].Misses, 2);
        QCOMPARE(ranking[1].DateText, u"12.09.30"_s);
        QCOMPARE(ranking[2].Time, 999.9f);
        // The countdown and best-laps slots take the 40.0 s run, the better of the two; its first
        // lap is 5.0 s.
        QCOMPARE(ranking[RankingSlot::Countdown].Time, 40.0f);
        QCOMPARE(ranking[RankingSlot::BestLaps].Laps[0], 5.0f);

        // Detail slot 0 holds the latest run, the 44.0 s one; its miss offsets are positive at
        // position 10, where a miss happened, and not at 11.
        RunDetails details;
        QVERIFY(ReadDetailFile(dir, 0, &details, &error));
        QCOMPARE(details[0].Total, 44.0f);
        QCOMPARE(details[0].RankOrDay, 1);
        QVERIFY(details[0].MissOffsets[10] > 0);
        QVERIFY(details[0].MissOffsets[11] <= 0);
        QCOMPARE(details[1].Total, 40.0f);
        QCOMPARE(details[2].Total, 40.0f);
        QCOMPARE(details[3].Total, 44.0f);

        // QFileInfo::size gives 0 for a missing file, so an absent file fails these comparisons
        // instead of stopping the case.
        auto size = [&](const QString& name) { return QFileInfo(QDir(dir).filePath(name)).size(); };
        QCOMPARE(size(u"Bptn1500.log"_s), 56240);
        QCOMPARE(size(u"Poor1500.log"_s), 120000);
        // More than 10 bytes per position of the 400.
        QVERIFY(size(u"Detail.txt"_s) > 400 * 10);
        // The day's history file is taken from the snapshot by full path; a missing entry gives an
        // empty array.
        const QList<QByteArray> history =
            FilesIn(dir).value(QDir(dir).filePath(u"EW全履歴/120930t.txt"_s)).split('\n');
        // Two run lines, each ending in a newline, split into three pieces, the last one empty.
        QCOMPARE(history.size(), 3);
        // History lines are in the platform code page, so they are decoded with FromAnsi before
        // comparing text that is not ASCII.
        QVERIFY(FromAnsi(history.at(0)).startsWith(u"Sep.30.12, "_s));
        QVERIFY(FromAnsi(history.at(0)).contains(u" 基本単語,  40.000, XB,  5.000,"_s));
        QCOMPARE(FromAnsi(history.at(0)).size(), 121); // 120 characters and CR
        QVERIFY(history.at(1).contains(" 44.000"));

        // The practice log's first day counts both runs of set 0, keeps 40.0 s as its best and
        // marks a new top time.
        PracticeLog log;
        QVERIFY(LoadPracticeLog(dir, &log, &error));
        QCOMPARE(log[0].DateText, u"12.09.30"_s);
        QCOMPARE(log[0].Count[0], 2);
        QCOMPARE(log[0].Best[0], 40.0f);
        QVERIFY(log[0].NewTop[0]);

        // Closing writes the start-up log line and removes the text dump.
        m_window->close();
        // After close the detail text dump is gone, while the day's boot log has been written.
        QVERIFY(!QFile::exists(QDir(dir).filePath(u"Detail.txt"_s)));
        const QByteArray boot = FilesIn(dir).value(QDir(dir).filePath(u"EW起動ログ/1209Boot.txt"_s));
        // QVERIFY2 prints the whole boot line when its ending does not match.
        QCOMPARE(boot.size(), 76);
        QVERIFY2(boot.endsWith(",    2,     0,    -\r\n"), boot.constData());
    }

    void shutdownDuringTheRankInDialogKeepsTheRun() {
        // The desktop session ends while the rank-in dialog is open: the run is still
        // ranked and logged, no further window opens, and the window then closes.
        MessageBox::SetWhileOpen([this](const QString&) { m_window->ShutDownNow(); });
        // The hook set just above runs inside the first message box of the finished run, so the
        // shutdown happens while the window is still handling the end of that run.
        StartRun();
        for (int position = 0; position < 400; ++position) {
            m_clock.Advance(100);
            TypeCorrect(position);
        }
        // The hook is cleared before anything else can open a box.
        MessageBox::SetWhileOpen(nullptr);
        // Only the rank-in message was logged: the result windows that normally follow never
        // opened.
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"新記録樹立！"_s});
        QVERIFY(!m_window->isVisible());
        RankingTable ranking;
        QString error;
        QVERIFY(ReadRankingFile(DataDir(), 0, &ranking, &error));
        QCOMPARE(ranking[0].Time, 40.0f);
        QVERIFY(QFile::exists(DataFile(u"EW全履歴/120930t.txt"_s)));
        QVERIFY(QFile::exists(DataFile(u"EW起動ログ/1209Boot.txt"_s)));
        QVERIFY(!QFile::exists(DataFile(u"Detail.txt"_s)));
    }

    // With BackSpace mode on, a miss leaves a debt that only Backspace pays off.
    void missesAndBackSpace() {
        m_window->Data().Options().BackSpaceMode = true;
        StartRun();
        // '#' serves as the wrong key throughout these cases.
        Type('#');
        QCOMPARE(InkOf(0), Ink::Red);
        QCOMPARE(Text("lblMiss"), u"1"_s);
        // Each miss beeps once through the fake beeper.
        QCOMPARE(m_beeper.Count, 1);

        // While BackSpace is owed, even the right key is one more miss and moves nothing.
        TypeCorrect(0);
        // The right key while the debt stands still counts as a miss and beeps, and the position
        // stays at 0.
        QCOMPARE(Text("lblMiss"), u"2"_s);
        QCOMPARE(m_beeper.Count, 2);
        QCOMPARE(m_window->Engine().State().Position, 0);

        // Backspace clears the debt and cell 0 shows its letter in the set colour again.
        QTest::keyClick(Target(), Qt::Key_Backspace);
        QCOMPARE(InkOf(0), Ink::SetColour);
        TypeCorrect(0);
        QCOMPARE(m_window->Engine().State().Position, 1);
        // The correct key after Backspace is no miss: the count stays at 2 and the position moves
        // to 1.
        QCOMPARE(Text("lblMiss"), u"2"_s);
    }

    // Escape after two correct keys and one miss stops the clock, zeroes the misses, clears the
    // countdown label and brings the band back over both typed and untyped cells, without any
    // message.
    void escapeDuringRunResets() {
        StartRun();
        TypeCorrect(0);
        TypeCorrect(1);
        Type('#');
        QTest::keyClick(Target(), Qt::Key_Escape);
        QVERIFY(!Timer("RunClock")->isActive());
        QVERIFY(Ready()->isEnabled());
        QCOMPARE(Text("lblMiss"), u"0"_s);
        QCOMPARE(Text("lblCountdown"), QString());
        QCOMPARE(InkOf(0), Ink::Band);
        QCOMPARE(InkOf(2), Ink::Band);
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    // A limit of 3 allows three misses; the fourth exceeds it, shows the warning once and resets
    // the run as Escape does.
    void missLimitWarns() {
        m_window->Data().Options().Number(NumberSlot::MissLimit) = 3;
        StartRun();
        for (int miss = 0; miss < 3; ++miss)
            Type('#');
        // At exactly the limit nothing is shown yet.
        QCOMPARE(MessageBox::TakeLog(), QStringList());
        Type('#');
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"ミスの上限回数　3回を超えました。"_s});
        QVERIFY(Ready()->isEnabled());
        QCOMPARE(Text("lblMiss"), u"0"_s);
        QCOMPARE(InkOf(0), Ink::Band);
    }

    void setChangeDuringCountdownWritesNothing() {
        // The snapshot is taken before READY, so anything written by the countdown or the set
        // change would show up below.
        const QMap<QString, QByteArray> before = FilesIn(DataDir());
        QTest::keyClick(Ready(), Qt::Key_Space);
        m_clock.Advance(50);
        Tick("CountdownTimer");
        // Ctrl+F2 during the countdown switches to set 1, stops the countdown and leaves the
        // window idle with the new set's title and label.
        QTest::keyClick(Target(), Qt::Key_F2, Qt::ControlModifier);

        QCOMPARE(m_window->windowTitle(), u"ピコラント英単語　（拡張基本英単語 A-F）"_s);
        QCOMPARE(Text("lblSet"), u"< 拡張基本英単語 A-F >"_s);
        QVERIFY(!Timer("CountdownTimer")->isActive());
        QVERIFY(Ready()->isEnabled());
        QCOMPARE(Text("lblCountdown"), QString());
        QCOMPARE(m_window->Data().CurrentSet(), 1);
        QCOMPARE(InkOf(0), Ink::Band);
        // Reading the new set may create its files empty; nothing else is written.
        const QMap<QString, QByteArray> after = FilesIn(DataDir());
        // Each file now present is compared with before.value, which is empty for a file that did
        // not exist, so a new file passes only if it is empty.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QCOMPARE(it.value(), before.value(it.key()));
    }

    // A hidden display keeps its place but is drawn in the window colour; the miss label, not
    // hidden, keeps a distinct text colour.
    void hiddenDisplaysTakeTheFaceColour() {
        m_window->Data().Options().Number(NumberSlot::HideElapsed) = 1;
        // ResetPractice applies the changed option to the labels without a restart.
        m_window->ResetPractice();
        auto* elapsed = m_window->findChild<QLabel*>(u"lblElapsed"_s);
        auto* misses = m_window->findChild<QLabel*>(u"lblMiss"_s);
        QCOMPARE(elapsed->palette().color(QPalette::WindowText), elapsed->palette().color(QPalette::Window));
        QVERIFY(misses->palette().color(QPalette::WindowText) != misses->palette().color(QPalette::Window));
    }

    // Shutting down during a run still saves the window position, in twips, and stops the run
    // clock.
    void closingSavesThePosition() {
        StartRun();
        m_window->move(150, 90);
        m_window->ShutDownNow();
        QVERIFY(!m_window->isVisible());
        const SettingsLoad saved = LoadSettings(DataDir());
        // pos() is in pixels and the settings hold 15 twips per pixel, so an x of 150 is saved as
        // 2250.
        QCOMPARE(saved.Values.WindowLeft, m_window->pos().x() * 15);
        QCOMPARE(saved.Values.WindowTop, m_window->pos().y() * 15);
        QVERIFY(!Timer("RunClock")->isActive());
    }

    // The place saved is the frame's corner and comes back as the frame's corner: two restarts,
    // no creeping. (Under a real window manager, tests/e2e/placement.sh.)
    void placeRoundTrip_data() {
        QTest::addColumn<QMargins>("margins");
        QTest::newRow("no frame") << QMargins(0, 0, 0, 0);
        QTest::newRow("title bar") << QMargins(1, 20, 1, 1);
    }
    // Each data row runs the close-and-restart cycle twice and expects the same corner both times.
    void placeRoundTrip() {
        QFETCH(QMargins, margins);
        // The client's offset from the frame corner: (0, 0) without a frame, (1, 20) with a title
        // bar.
        const QPoint inside(margins.left(), margins.top());
        m_window->UseFrameMargins(margins);
        // setGeometry places the client, so adding inside puts the frame corner at (300, 200).
        m_window->setGeometry(QRect(QPoint(300, 200) + inside, m_window->geometry().size()));
        // The menu bar counts as decoration, so its height goes into Frame().Height below.
        const int menu = m_window->menuBar()->sizeHint().height();
        for (int start = 0; start < 2; ++start) {
            // Frame reports the decoration in twips: with the title-bar row, width (1 + 1) × 15 =
            // 30 and height (20 + 1 + menu) × 15.
            QCOMPARE(m_window->Frame().Width, (margins.left() + margins.right()) * 15.0);
            QCOMPARE(m_window->Frame().Height, (margins.top() + margins.bottom() + menu) * 15.0);
            m_window->ShutDownNow();
            const SettingsLoad saved = LoadSettings(DataDir());
            // The frame corner is saved as 300 × 15 = 4500 and 200 × 15 = 3000 twips on both
            // rounds, so nothing drifts.
            QCOMPARE(saved.Values.WindowLeft, 300 * 15);
            QCOMPARE(saved.Values.WindowTop, 200 * 15);
            // The old window is destroyed before the new one reads the same settings file.
            m_window.reset();
            m_window =
                std::make_unique<frmMain>(DataDir(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
            m_window->UseFrameMargins(margins);
            QVERIFY(ShowActive(*m_window));
            // Restored as a frame corner, the client lands at the frame corner plus the same
            // offset.
            QCOMPARE(m_window->geometry().topLeft(), QPoint(300, 200) + inside);
        }
    }

    // The popups' captions as the program has always spelled them, spaces included.
    void popupCaptions_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mode, normal") << false << u"コンパクトモード(&C)        F2"_s;
        QTest::newRow("mode, compact") << true << u"通常モード(&N)              F2"_s;
        QTest::newRow("start over") << true << u"やり直し                     Esc"_s;
        QTest::newRow("set") << true << u"基本英単語1500(&1)           Ctrl+F1"_s;
        QTest::newRow("top 15") << true << u"トップ15(&T)...                       F5"_s;
        QTest::newRow("top 99") << true << u"トップ99(&Q)                        Ctrl+F5"_s;
        QTest::newRow("practice results") << true << u"練習実績(&R)                      F7"_s;
    }
    // F2 on READY switches to compact mode before the popup opens; the caption is matched whole,
    // padding included, against every item of the popup and its submenus.
    void popupCaptions() {
        QFETCH(bool, compact);
        QFETCH(QString, caption);
        if (compact)
            QTest::keyClick(Ready(), Qt::Key_F2);
        QVERIFY(m_window->CompactMode() == compact);
        const Popup seen = OpenPopup(QContextMenuEvent::Mouse, Ready()->mapToGlobal(QPoint(2, 2)));
        // On failure every caption seen is printed, joined by " | ".
        QVERIFY2(seen.Captions.contains(caption), qPrintable(seen.Captions.join(u" | "_s)));
    }

    // The application key reaches a window as a keyboard context-menu event: the popups open
    // at their corners (the first text cell, or the strip's corner), the mouse's at the pointer.
    void popupPlaces_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("key");
        QTest::newRow("normal, key") << false << true;
        QTest::newRow("normal, mouse") << false << false;
        QTest::newRow("compact, key") << true << true;
    }
    void popupPlaces() {
        QFETCH(bool, compact);
        QFETCH(bool, key);
        if (compact)
            QTest::keyClick(Ready(), Qt::Key_F2);
        QCoreApplication::processEvents(); // the window takes the mode's size
        const QPoint pointer = Ready()->mapToGlobal(QPoint(3, 4));
        const auto* grid = m_window->findChild<TextGrid*>();
        const auto* strip = m_window->findChild<TextStrip*>();
        // With the key, the popup belongs at the top-left of cell 0 in normal mode or of the strip
        // in compact mode, both in screen coordinates.
        const QPoint corner =
            compact ? strip->mapToGlobal(QPoint(0, 0)) : grid->mapToGlobal(grid->CellRect(0).topLeft());
        // The same pointer position is passed either way; only the event's reason differs.
        const Popup seen = OpenPopup(key ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, pointer);
        const QPoint expected = key ? corner : pointer;
        // A popup that would run off the screen's bottom is moved up just enough, by Qt.
        const int screenBottom = m_window->screen()->geometry().bottom();
        // If the popup was pushed up to stay on screen, its last row sits on the screen's bottom
        // row (bottom() is inclusive, hence the - 1), and only x is compared.
        if (seen.At.y() != expected.y() && seen.At.y() + seen.Height - 1 == screenBottom)
            QCOMPARE(seen.At.x(), expected.x());
        else
            QCOMPARE(seen.At, expected);
    }

    // Every save at shutdown fails at the write step, and all the failures are gathered into one
    // message that names each of the four files.
    void failedSavesAtShutdownShowOneMessage() {
        FailSavesAt(SaveStep::Write);
        m_window->ShutDownNow();
        // Saves work again before TakeLog, so nothing later in the case is affected.
        FailSavesAt(SaveStep::None);
        const QStringList shown = MessageBox::TakeLog();
        QCOMPARE(shown.size(), 1);
        for (const char* name : {"Time1500.log", "Dtld1500.log", "ComEW.pql", "Boot.txt"})
            QVERIFY2(shown[0].contains(QString::fromLatin1(name)), qPrintable(shown[0]));
    }

    // The disk fills during a finished run's saves and at shutdown: every file keeps its old bytes,
    // each one that could not be written is named, no temporary file is left, and the next start
    // reads everything.
    void fullDiskKeepsEveryFile_data() {
        QTest::addColumn<SaveStep>("step");
        QTest::newRow("open") << SaveStep::Open;
        QTest::newRow("write") << SaveStep::Write;
        QTest::newRow("sync") << SaveStep::Flush;
        QTest::newRow("rename") << SaveStep::Rename;
    }

    // The first run's files are the reference; the second run and the shutdown then fail their
    // saves at the chosen step, and the restart must still read everything.
    void fullDiskKeepsEveryFile() {
        QFETCH(SaveStep, step);
        const QString dir = DataDir();
        // Types a full run at stepMs per key: 100 gives 40.0 s, 110 gives 44.0 s.
        auto typeRun = [this](double stepMs) {
            StartRun();
            for (int position = 0; position < 400; ++position) {
                m_clock.Advance(stepMs);
                TypeCorrect(position);
            }
        };
        // The first run saves normally; its messages are dropped and the snapshot taken afterwards
        // is what every later state must match.
        typeRun(100);
        MessageBox::TakeLog();
        const auto before = FilesIn(dir);
        // Appends are one write and have no rename: at that step they go through.
        const bool appendsFail = step != SaveStep::Rename;
        const QString history = QDir(dir).filePath(u"EW全履歴/120930t.txt"_s);
        const QString boot = QDir(dir).filePath(u"EW起動ログ/1209Boot.txt"_s);
        // Checks every file present now: none may end with the temporary suffix; at the Rename
        // step the history and boot files may only have grown from their old bytes; every other
        // file must equal its old bytes, except a Detail.txt that did not exist in the snapshot.
        auto verifyKept = [&](const char* when) {
            const auto after = FilesIn(dir);
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                QVERIFY2(!it.key().endsWith(QString::fromUtf16(TemporarySuffix)), qPrintable(it.key()));
                if (!appendsFail && (it.key() == history || it.key() == boot))
                    QVERIFY2(it.value().startsWith(before.value(it.key())), qPrintable(it.key()));
                else if (it.key() != QDir(dir).filePath(u"Detail.txt"_s) || before.contains(it.key()))
                    QVERIFY2(it.value() == before.value(it.key()),
                             qPrintable(QString::fromLatin1(when) + u' ' + it.key()));
            }
        };
        // Joins all the shown messages and requires each expected file name somewhere in them,
        // printing the whole text when one is missing.
        auto verifyNamed = [](const QStringList& shown, const QStringList& names) {
            const QString all = shown.join(u'\n');
            for (const QString& name : names)
                QVERIFY2(all.contains(name), qPrintable(name + u": "_s + all));
        };

        // From here saves fail at the chosen step while the slower 44.0 s run finishes, so it
        // would otherwise have ranked second.
        FailSavesAt(step);
        typeRun(110);
        // Every record file the finished run writes, each of which must be named as not written.
        QStringList names{u"Bptn1500.log"_s, u"Poor1500.log"_s, u"Time1500.log"_s, u"Dtld1500.log"_s,
                          u"ComEW.pql"_s,    u"Detail.txt"_s,   u"PastE.log"_s};
        // At the Rename step the day's history append succeeds, so its name is expected only at
        // the other steps.
        if (appendsFail)
            names << u"120930t.txt"_s;
        verifyNamed(MessageBox::TakeLog(), names);
        verifyKept("after the run:");

        // Shutdown saves fail too: the ranking, detail and settings files, plus the boot log when
        // appends fail.
        m_window->close();
        names = QStringList{u"Time1500.log"_s, u"Dtld1500.log"_s, u"ComEW.pql"_s};
        if (appendsFail)
            names << u"Boot.txt"_s;
        verifyNamed(MessageBox::TakeLog(), names);
        verifyKept("after the shutdown:");
        // Saves work again before the restart, so only reading is checked from here.
        FailSavesAt(SaveStep::None);

        // The restarted window must start without any message and still see the first run's 40.0 s
        // at the top.
        m_window.reset();
        m_window = std::make_unique<frmMain>(DataDir(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        QCOMPARE(MessageBox::TakeLog(), QStringList());
        QCOMPARE(m_window->Data().Ranking()[0].Time, 40.0f);
        // Every problem CheckRecords finds fails the case with its file and description.
        const RecordCheck check = CheckRecords(dir);
        for (const RecordProblem& problem : check.Problems)
            QFAIL(qPrintable(problem.File + u": "_s + problem.What));
    }

    // F2 on READY: the strip frame, no menu bar, READY as "ready"; F2 again brings the grid back.
    void compactModeBothWays() {
        QTest::keyClick(Ready(), Qt::Key_F2);
        QVERIFY(m_window->CompactMode());
        QVERIFY(!m_window->menuBar()->isVisible());
        QVERIFY(!Grid()->isVisible());
        auto* strip = m_window->findChild<QWidget*>(u"TextStrip"_s);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->geometry(), QRect(6, 6, 348, 31)); // (90, 90) 5220 x 465 twips
        // The window is 5220 + 270 twips wide, frame included.
        QCOMPARE(m_window->centralWidget()->width(), ToPixels(5490 - m_window->Frame().Width));
        QCOMPARE(Ready()->text(), u"ready"_s);
        QVERIFY(!Ready()->font().bold());
        // The mode is stored in the options at once, not only at shutdown.
        QCOMPARE(m_window->Data().Options().Number(NumberSlot::CompactMode), 1);

        // A compact run: READY hides at GO, the strip moves one cell per correct key.
        StartRun();
        // READY hides at GO in compact mode, so keys go to whatever Target() finds.
        QVERIFY(!Ready()->isVisible());
        TypeCorrect(0);
        TypeCorrect(1);
        // Two correct keys move the strip's first visible cell from 0 to 2.
        QCOMPARE(static_cast<TextStrip*>(strip)->First(), 2);
        QTest::keyClick(Target(), Qt::Key_Escape);
        QVERIFY(Ready()->isVisible());
        // Escape shows READY again and scrolls the strip back to cell 0.
        QCOMPARE(static_cast<TextStrip*>(strip)->First(), 0);

        // F2 again restores the menu bar, the grid, the 656 x 362 client and READY's bold caption.
        QTest::keyClick(Ready(), Qt::Key_F2);
        QVERIFY(!m_window->CompactMode());
        QVERIFY(m_window->menuBar()->isVisible());
        QVERIFY(Grid()->isVisible());
        QVERIFY(!strip->isVisible());
        QCOMPARE(m_window->centralWidget()->size(), QSize(656, 362));
        QCOMPARE(Ready()->text(), u"READY"_s);
        QVERIFY(Ready()->font().bold());
    }

    // Compact mode has no menu bar: READY's keys do the work, Ctrl+F5 even on an empty ranking.
    void compactReadyKeys() {
        QTest::keyClick(Ready(), Qt::Key_F2);
        // In compact mode Ctrl+F2 on READY selects set 1, as the menu would.
        QTest::keyClick(Ready(), Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(m_window->Data().CurrentSet(), 1);
        // Ctrl+F5 hands exactly one path to the shell, and that path contains EWTOP99.
        QTest::keyClick(Ready(), Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(m_shell.Opened.size(), 1);
        QVERIFY(m_shell.Opened[0].contains(u"EWTOP99"_s));
        // An empty ranking has no Top 15 and no detail to show.
        QTest::keyClick(Ready(), Qt::Key_F5);
        QTest::keyClick(Ready(), Qt::Key_S, Qt::ControlModifier);
        // Neither F5 nor Ctrl+S showed a window or a message on the empty ranking.
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    // Finds the smallest-size item by caption; triggering it sets step 5, checks the item, resizes
    // the client to the step-5 layout converted from twips, and is kept in the settings file at
    // shutdown.
    void sizeMenuAppliesAndKeepsTheStep() {
        QAction* smallest = nullptr;
        for (QAction* action : Menu(u"文字・画面サイズ設定(&S)"_s)->actions()) {
            if (action->text() == u"最小(&M)"_s)
                smallest = action;
        }
        QVERIFY(smallest && smallest->isEnabled());
        smallest->trigger();
        QCOMPARE(m_window->SizeStep(), 5);
        QVERIFY(smallest->isChecked());
        QCOMPARE(m_window->centralWidget()->size(), QSize(ToPixels(MainLayout::ForStep(5).ClientWidth),
                                                          ToPixels(MainLayout::ForStep(5).ClientHeight)));
        m_window->ShutDownNow();
        QCOMPARE(LoadSettings(DataDir()).Values.Number(NumberSlot::SizeStep), 5);
    }

    // A level target: its label, three dots walking under the rows during the run, gone at the reset.
    void levelTargetAndPaceDots() {
        auto* targets = m_window->findChild<TargetMenus*>();
        QVERIFY(targets);
        // Level index 0, which is checked below to be unavailable in one way or the other.
        const int zs = 0;
        targets->LevelAction(LevelCount - 1)->trigger(); // J: always offered
        QLabel* label = m_window->findChild<QLabel*>(u"lblTarget"_s);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), u"目標 -- J"_s);
        QVERIFY(m_window->Data().TargetPerLap() > 0);
        // Either level 0's own action is disabled or the menu of its family is.
        QVERIFY(!targets->LevelAction(zs)->isEnabled() || !targets->FamilyMenu(FamilyOf(zs))->isEnabled());

        StartRun();
        // The pace timer starts with the run; it is fired by hand with the clock 2000 past GO.
        QTimer* pace = Timer("PaceTimer");
        QVERIFY(pace->isActive());
        m_clock.Advance(2000);
        QMetaObject::invokeMethod(pace, "timeout");
        auto* dots = m_window->findChild<PaceDots*>(u"GridPaceDots"_s);
        for (const PaceDots::Dot& dot : dots->Current())
            QVERIFY(dot.Shown);
        // Escape stops the pace timer and hides every dot.
        QTest::keyClick(Target(), Qt::Key_Escape);
        QVERIFY(!pace->isActive());
        for (const PaceDots::Dot& dot : dots->Current())
            QVERIFY(!dot.Shown);
        // Kept in the ranking file for the next start.
        m_window->ShutDownNow();
        RankingTable table;
        QString error;
        QVERIFY(ReadRankingFile(DataDir(), 0, &table, &error));
        // The ranking file's target slot keeps the per-lap target as its first lap.
        QCOMPARE(table[RankingSlot::Target].Laps[0], m_window->Data().TargetPerLap());
    }

    // The ghost of the best run: offered once the set has one, kept in picorant.ini, a hollow
    // cell where the best run stood on the grid and on the strip, and laps against its laps.
    void ghostOfTheBestRun() {
        auto* targets = m_window->findChild<TargetMenus*>();
        // With no best run on disk both ghost actions are disabled.
        QVERIFY(!targets->GhostAction(false)->isEnabled());
        QVERIFY(!targets->GhostAction(true)->isEnabled());

        // A best run of 100 ms a key: laps of 5.0 s.
        RunDetails details{};
        // Only slot 1 is filled: 400 key times of 100 and laps of 5 s, for a total of 40.
        details[1].Total = 40;
        details[1].KeyTimes.fill(100);
        details[1].Laps.fill(5);
        // The window is shut down and destroyed first, so its shutdown saves cannot overwrite the
        // detail file written next.
        m_window->ShutDownNow();
        m_window.reset();
        QString error;
        QVERIFY(WriteDetailFile(DataDir(), 0, details, &error));
        m_window = std::make_unique<frmMain>(DataDir(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        m_window->show();
        targets = m_window->findChild<TargetMenus*>();
        // The restarted window offers the ghost, but the laps item stays disabled until the ghost
        // is turned on.
        QVERIFY(targets->GhostAction(false)->isEnabled());
        QVERIFY(!targets->GhostLapsAction(false)->isEnabled());
        targets->GhostAction(true)->trigger();
        QVERIFY(targets->GhostAction(false)->isChecked());
        QVERIFY(targets->GhostLapsAction(false)->isEnabled());
        targets->GhostLapsAction(false)->trigger();
        QVERIFY(targets->GhostLapsAction(true)->isChecked());
        // Both choices are already in picorant.ini, read back without a shutdown.
        QVERIFY(ExtraSettings::Load(DataDir()).Ghost);
        QVERIFY(ExtraSettings::Load(DataDir()).GhostLapDifference);

        StartRun();
        // 250 into the run the ghost has passed two 100-long keys, so it stands on cell 2; the
        // PaceTimer tick moves it there.
        m_clock.Advance(250);
        Tick("PaceTimer");
        auto* layer = m_window->findChild<PaceDots*>(u"GridPaceDots"_s);
        // GhostCell is in the central widget's coordinates, hence the grid's position added.
        const QRect cell = Grid()->CellRect(2).translated(Grid()->pos());
        QCOMPARE(layer->GhostCell(), cell);
        const QImage image = m_window->centralWidget()->grab().toImage();
        // Hollow: both corners of the cell are in the ghost colour and its centre is not.
        QCOMPARE(image.pixelColor(cell.topLeft()), PaceDots::GhostColour());
        QCOMPARE(image.pixelColor(cell.bottomRight()), PaceDots::GhostColour());
        QVERIFY(image.pixelColor(cell.center()) != PaceDots::GhostColour());
        // 50 keys at 90 ms, the first 250 ms in: 4.66 s against the ghost's 5.00 s.
        for (int position = 0; position < 50; ++position) {
            // Position 0 is typed at the 250 already on the clock, then 49 keys at 90 each: 250 +
            // 49 × 90 = 4660, so lap 0 takes 4.66 s.
            m_clock.Advance(position == 0 ? 0 : 90);
            TypeCorrect(position);
        }
        // The lap label shows the difference from the ghost's lap, 4.66 − 5.00 = −0.34, written
        // with a typographic minus sign, not a hyphen.
        QCOMPARE(Text("LapTime0"), u" −0.34"_s);
        QTest::keyClick(Target(), Qt::Key_Escape);
        // Escape clears the ghost cell.
        QVERIFY(layer->GhostCell().isEmpty());

        // On the strip: the cell in view, none once the ghost has passed the strip's end.
        QTest::keyClick(Ready(), Qt::Key_F2);
        auto* strip = m_window->findChild<TextStrip*>();
        auto* stripLayer = m_window->findChild<PaceDots*>(u"StripPaceDots"_s);
        StartRun();
        // 550 in, the ghost is on cell 5, drawn over the strip's own cell 5.
        m_clock.Advance(550);
        Tick("PaceTimer");
        QCOMPARE(stripLayer->GhostCell(), strip->CellRect(5));
        // 3550 in, the ghost is at cell 35, beyond what the strip shows, so no ghost cell is
        // drawn.
        m_clock.Advance(3000);
        Tick("PaceTimer");
        QVERIFY(stripLayer->GhostCell().isEmpty());
        QTest::keyClick(Target(), Qt::Key_Escape);
    }

    // The letter-pair drill from its item: READY says why there is nothing to drill on an empty
    // letter-pair file; after a normal run a drill run is typed like any run, its result shown
    // in a message and its line in the drill log, and no record file of the set changes.
    void pairDrillFromTheMenu() {
        QAction* item = nullptr;
        for (QAction* action : m_window->findChildren<QAction*>()) {
            if (action->text() == u"連字ドリル(&R)"_s)
                item = action;
        }
        QVERIFY(item && item->isCheckable());
        // Turning the item on adds the drill's name to the end of the title.
        item->trigger();
        QVERIFY(m_window->windowTitle().endsWith(u"連字ドリル"_s));
        // With an empty letter-pair file READY shows only one message and no countdown starts.
        QTest::mouseClick(Ready(), Qt::LeftButton);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"連字ドリル：データが不足しています。"_s});
        QVERIFY(!Timer("CountdownTimer")->isActive());

        // The item off again, one normal run at 100 per key supplies the letter-pair data the
        // drill needs.
        item->trigger();
        QVERIFY(!m_window->windowTitle().contains(u"連字ドリル"_s));
        StartRun();
        for (int position = 0; position < 400; ++position) {
            m_clock.Advance(100);
            TypeCorrect(position);
        }
        MessageBox::TakeLog();
        // Shutdown and destroy so the snapshot taken next holds every file as saved.
        m_window->ShutDownNow(); // everything on disk, to compare with
        m_window.reset();
        QMap<QString, QByteArray> before = FilesIn(DataDir());
        m_window = std::make_unique<frmMain>(DataDir(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        QVERIFY(ShowActive(*m_window));

        // Compact mode's READY key turns it on as the item does.
        QTest::keyClick(Ready(), Qt::Key_F2);
        // In compact mode Ctrl+R on READY turns the drill on as the item does; F2 then returns to
        // normal mode for the run.
        QTest::keyClick(Ready(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(m_window->windowTitle().endsWith(u"連字ドリル"_s));
        QTest::keyClick(Ready(), Qt::Key_F2);
        StartRun();
        // 400 keys at 90 each make 36000, shown as 36.000 seconds in the result message.
        for (int position = 0; position < 400; ++position) {
            m_clock.Advance(90);
            TypeCorrect(position);
        }
        // A drill run ends with exactly one message: no rank-in message, no result windows.
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].startsWith(u"連字ドリルの結果"_s) && log[0].contains(u"36.000 秒"_s),
                 qPrintable(log[0]));
        QVERIFY(Ready()->isEnabled());
        m_window->ShutDownNow();
        QMap<QString, QByteArray> after = FilesIn(DataDir());
        const QString drillLog = QDir(DataDir()).filePath(DrillLogFileName());
        // The drill log starts with today's date in yy.mm.dd, written in the code page; take also
        // removes it from the map, so the remaining files can be compared.
        QVERIFY(after.take(drillLog).startsWith(ToAnsi(Format(m_clock.Today(), u"yy.mm.dd"_s))));
        // The start-up log, the settings and the day's backup change with any start and shutdown.
        for (auto* files : {&before, &after}) {
            for (const QString& name : files->keys()) {
                if (name.endsWith(u"Boot.txt"_s) || name.endsWith(u"ComEW.pql"_s) ||
                    name.contains(u"/バックアップ/"_s))
                    files->remove(name);
            }
        }
        // Comparing the keys first gives a clearer failure when a file appears or vanishes.
        QCOMPARE(after.keys(), before.keys());
        QCOMPARE(after, before);
    }

    // An own list from its item: picked in the list window, it takes the set's place in the title,
    // the label and the menu, a run on it goes to its own ranking, and Ctrl+F1 goes back.
    void ownListFromTheMenu() {
        // The own-list folder must exist before a list file is written into it.
        QDir(DataDir()).mkpath(OwnListFolderName());
        QByteArray entries;
        // Forty entries, "list" plus the letter for i % 26 and then the letter for i / 26: listaa,
        // listba, ..., listza, listab, up to listnb.
        for (int i = 0; i < 40; ++i)
            entries += "list" + QByteArray(1, char('a' + i % 26)) + QByteArray(1, char('a' + i / 26)) + "\n";
        WriteBytes(OwnListPath(DataDir(), u"試験 単語"_s), entries);
        // When the list window opens, the hook presses its practise button while it is still open.
        MessageBox::SetWhileOpen([this](const QString& what) {
            if (what != u"frmOwnList"_s)
                return;
            auto* window = m_window->findChild<frmOwnList*>();
            QVERIFY(window);
            window->findChild<QPushButton*>(u"cmdPractise"_s)->click();
        });
        QAction* item = nullptr;
        for (QAction* action : m_window->findChildren<QAction*>()) {
            if (action->text() == u"自分の単語リスト(&U)..."_s)
                item = action;
        }
        QVERIFY(item);
        item->trigger();
        // The hook is cleared before any later message box can run it.
        MessageBox::SetWhileOpen(nullptr);
        QVERIFY(item->isChecked());
        QCOMPARE(m_window->windowTitle(), u"ピコラント英単語　（試験 単語）"_s);
        QCOMPARE(Text("lblSet"), u"< 試験 単語 >"_s);
        // The list takes the place of a set: OwnListSet, with its name in the title and the set
        // label.
        QCOMPARE(m_window->Data().CurrentSet(), OwnListSet);

        StartRun();
        for (int position = 0; position < 400; ++position) {
            m_clock.Advance(100);
            TypeCorrect(position);
        }
        // The list window is logged first, then the run's rank-in message and its two result
        // windows.
        QCOMPARE(MessageBox::TakeLog(),
                 (QStringList{u"frmOwnList"_s, u"新記録樹立！"_s, u"FormT"_s, u"FormD"_s}));
        RankingTable ranking;
        QString error;
        QVERIFY(ReadRankingFile(DataDir(), OwnListSet, &ranking, &error));
        QCOMPARE(ranking[0].Time, 40.0f);
        // The ranking file's name is built from the list's file part, not from a set number.
        QVERIFY(QFile::exists(DataPath(DataDir(), u"Time"_s + OwnListFilePart(u"試験 単語"_s) + u".log"_s)));
        // Word books are the built-in sets': none is opened for a list.
        for (QAction* action : m_window->findChildren<QAction*>()) {
            // Opening the word book during an own list shows only the message below.
            if (action->text() == u"単語帳（単語一覧）(&L)..."_s)
                action->trigger();
        }
        QCOMPARE(
            MessageBox::TakeLog(),
            QStringList{
                u"単語帳は組み込みの単語セットごとにあります。\n自分の単語リストの練習中は開けません。"_s});

        // Ctrl+F1 on READY returns to set 0 and unchecks the list item.
        QTest::keyClick(Ready(), Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(m_window->Data().CurrentSet(), 0);
        QCOMPARE(Text("lblSet"), WordSetInfoOf(0).Label);
        QVERIFY(!item->isChecked());
        // Set 0's ranking file may not exist; when it does, it is read into ranking.
        QVERIFY(!QFile::exists(DataPath(DataDir(), RankingFileName(0))) ||
                ReadRankingFile(DataDir(), 0, &ranking, &error));
        QCOMPARE(ranking[0].Time, 0.0f); // set 0 never saw the run
    }

    // The key guide: opened from its item, it marks the next key during a run.
    void keyGuideFollowsTheRun() {
        QAction* item = nullptr;
        for (QAction* action : m_window->findChildren<QAction*>()) {
            if (action->text() == u"キーのガイドを表示(&G)"_s)
                item = action;
        }
        QVERIFY(item && item->isEnabled());
        // The item toggles: once the guide is open its caption changes to the closing form.
        item->trigger();
        auto* guide = m_window->findChild<KeyGuid*>();
        QVERIFY(guide->isVisible());
        QCOMPARE(item->text(), u"キーのガイドを閉じる(&G)"_s);
        StartRun();
        TypeCorrect(0);
        // After key 0, the character at position 1 is the one expected next, and KeyOf gives its
        // key.
        const KeyStroke next = KeyOf(Char(1));
        QVERIFY(guide->MarkedKeys().contains(next.Key));
        QTest::keyClick(Target(), Qt::Key_Escape);
        // Escape clears every mark.
        QVERIFY(guide->MarkedKeys().isEmpty());
        guide->close();
        // Closing the guide by itself puts the item's opening caption back.
        QCOMPARE(item->text(), u"キーのガイドを表示(&G)"_s);
    }

    // Where windows cannot be placed (Wayland) the guide is a part of the main window: under the
    // text at every size, in both modes, and never where the keys go.
    void embeddedKeyGuide_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("compact");
        QTest::newRow("largest") << 1 << false;
        QTest::newRow("smallest") << 5 << false;
        QTest::newRow("compact, largest") << 1 << true;
        QTest::newRow("compact, step 4") << 4 << true;
    }

    void embeddedKeyGuide() {
        QFETCH(int, step);
        QFETCH(bool, compact);
        // The window is destroyed so the settings written next are read by a new one at start-up.
        m_window.reset();
        Settings settings = LoadSettings(DataDir()).Values;
        settings.Number(NumberSlot::SizeStep) = step;
        settings.Number(NumberSlot::CompactMode) = compact ? 1 : 0;
        QVERIFY(WriteSettingsFile(DataDir(), settings, nullptr));
        m_window = std::make_unique<frmMain>(DataDir(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        // Embedding is requested before the window is shown.
        m_window->EmbedGuide();
        QVERIFY(ShowActive(*m_window));
        QCOMPARE(m_window->SizeStep(), step);
        QCOMPARE(m_window->CompactMode(), compact);

        auto* guide = m_window->findChild<KeyGuid*>();
        // The embedded guide starts hidden until its item is used.
        QVERIFY(guide->Embedded() && !guide->isVisible());
        // The menu item; compact mode hides the menu bar, not what its items do.
        for (QAction* action : m_window->findChildren<QAction*>()) {
            if (action->text() == u"キーのガイドを表示(&G)"_s)
                action->trigger();
        }
        QVERIFY(guide->isVisible());
        QCOMPARE(guide->window(), m_window.get());
        // Its size is the guide's client size at this step.
        QCOMPARE(guide->size(), KeyGuid::ClientSizeAt(step));
        // Maps a widget's rectangle into window coordinates, so rectangles of widgets with
        // different parents can be compared.
        const auto inWindow = [this](const QWidget& widget) {
            return QRect(widget.mapTo(m_window.get(), QPoint(0, 0)), widget.size());
        };
        const QWidget* text = compact ? m_window->findChild<QWidget*>(u"TextStrip"_s) : Grid();
        QVERIFY(text->isVisible());
        // The guide overlaps neither the text nor READY and lies wholly inside the window.
        QVERIFY(!inWindow(*guide).intersects(inWindow(*text)));
        QVERIFY(!inWindow(*guide).intersects(inWindow(*Ready())));
        QVERIFY(m_window->rect().contains(inWindow(*guide)));

        // The keys stay with READY: a click on the guide gives nothing the focus, Enter starts.
        QTest::mouseClick(guide, Qt::LeftButton, {}, guide->KeyRect(20).center());
        QCOMPARE(QApplication::focusWidget(), Ready());
        guide->close();
        QVERIFY(!guide->isVisible());
        // Target() is still READY here, so Return starts the countdown.
        QTest::keyClick(Target(), Qt::Key_Return);
        QVERIFY(Timer("CountdownTimer")->isActive());
    }

    // Step 1 is the largest and step 5 the smallest, in both modes, and every control stays inside.
    void sizeStepsShrinkInOrder() {
        for (const bool compact : {false, true}) {
            if (compact)
                QTest::keyClick(Ready(), Qt::Key_F2);
            QSize previous;
            for (int step = 1; step <= SizeStepCount; ++step) {
                // Only an item in a group of exactly SizeStepCount actions is used, because the
                // same caption may appear in another menu.
                for (QAction* action : m_window->findChildren<QAction*>()) {
                    if (action->text() == frmMain::SizeCaption(step) && action->actionGroup() &&
                        action->actionGroup()->actions().size() == SizeStepCount)
                        action->trigger();
                }
                QCOMPARE(m_window->SizeStep(), step);
                const QSize size = m_window->centralWidget()->size();
                // Each step must be strictly smaller than the step before it in both width and
                // height.
                if (previous.isValid())
                    QVERIFY2(size.width() < previous.width() && size.height() < previous.height(),
                             qPrintable(u"step %1 compact %2"_s.arg(step).arg(compact)));
                previous = size;
                const QRect inside = m_window->centralWidget()->rect();
                // Only direct children of the client area are checked, and hidden ones are
                // skipped.
                for (QWidget* child :
                     m_window->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    // The thin bars run past the right edge by design, as lines do.
                    const bool bar = child->objectName().endsWith(u"Bar"_s);
                    if (child->isVisibleTo(m_window.get()) && !bar)
                        QVERIFY2(inside.contains(child->geometry()), qPrintable(child->objectName()));
                }
            }
        }
    }

    // Each font item stores its pair, takes the check mark and reaches the cells.
    void fontItems_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("bold");
        QTest::newRow("0") << u"ゴシック標準(&G)"_s << u"ＭＳ ゴシック"_s << u"False"_s;
        QTest::newRow("1") << u"ゴシック太字(&H)"_s << u"ＭＳ ゴシック"_s << u"True"_s;
        QTest::newRow("2") << u"明朝標準(&M)"_s << u"ＭＳ 明朝"_s << u"False"_s;
        QTest::newRow("3") << u"明朝太字(&N)"_s << u"ＭＳ 明朝"_s << u"True"_s;
        QTest::newRow("4") << u"UI Gothic標準(&U)"_s << u"MS UI Gothic"_s << u"False"_s;
        QTest::newRow("5") << u"UI Gothic太字(&R)"_s << u"MS UI Gothic"_s << u"True"_s;
    }
    // Triggers the font item with the row's caption and checks what it stores, its check mark and
    // the grid's cell font.
    void fontItems() {
        QFETCH(QString, caption);
        QFETCH(QString, family);
        QFETCH(QString, bold);
        QAction* item = nullptr;
        for (QAction* action : Menu(u"フォント設定(&F)"_s)->actions()) {
            if (action->text() == caption)
                item = action;
        }
        QVERIFY(item);
        item->trigger();
        const Settings& options = m_window->Data().Options();
        // Name and boldness are stored as text, the boldness as "True" or "False".
        QCOMPARE(options.Text(TextSlot::FontName), family);
        QCOMPARE(options.Text(TextSlot::FontBold), bold);
        QVERIFY(item->isChecked());
        // The grid's cell font carries the chosen family and boldness.
        QCOMPARE(Grid()->CellFont().family(), family);
        QCOMPARE(Grid()->CellFont().bold(), bold == u"True"_s);
    }

    // Out-of-range values of a hand-edited settings file start with their defaults, no crash.
    void damagedDisplaySettings() {
        // A private directory keeps the damaged file away from the shared data directory.
        QTemporaryDir dir;
        Settings settings;
        settings.Initialised = true;
        settings.Number(NumberSlot::SizeStep) = 9;
        settings.Number(NumberSlot::CompactMode) = 7;
        settings.DotSize = 200;
        settings.Text(TextSlot::FontName) = u"Comic Sans"_s;
        settings.Text(TextSlot::FontBold) = u"maybe"_s;
        QString error;
        QVERIFY(WriteSettingsFile(dir.path(), settings, &error));
        // The window is built without being shown, which is enough to read its settings.
        frmMain window(dir.path(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        // Step 9 starts as 4, CompactMode 7 as normal mode and DotSize 200 as 3.
        QCOMPARE(window.SizeStep(), 4);
        QVERIFY(!window.CompactMode());
        QCOMPARE(int(window.Data().Options().DotSize), 3);
        // A pair outside the table is applied as it stands, with no font item checked.
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            // No item in the font menu is checked for the unlisted pair.
            if (menu->title() == u"フォント設定(&F)"_s) {
                for (QAction* action : menu->actions())
                    QVERIFY(!action->isChecked());
            }
        }
    }

    // The history windows open from their items; two of them are not offered at step 5.
    void historyWindowsFromTheResultMenu() {
        QMenu* results = Menu(u"結果表示(&K)"_s);
        // Returns the results menu's action with that caption, or null; the static_cast gives both
        // returns the same type, which the lambda's return type deduction needs.
        auto item = [results](const QString& caption) {
            for (QAction* action : results->actions()) {
                if (action->text() == caption)
                    return action;
            }
            return static_cast<QAction*>(nullptr);
        };
        // Each item's caption and the name its window logs when it opens.
        const struct {
            const char* Caption;
            const char* Window;
        } windows[] = {{"練習実績(&R)", "frmRireki"},
                       {"日別練習履歴(&D)", "frmAllRireki"},
                       {"月別起動履歴(&M)", "frmKidou"}};
        for (const auto& window : windows) {
            QAction* action = item(QString::fromUtf8(window.Caption));
            QVERIFY(action && action->isEnabled());
            action->trigger();
            // Each trigger logs exactly its own window's name.
            QCOMPARE(MessageBox::TakeLog(), QStringList{QString::fromLatin1(window.Window)});
        }
        // At step 5 the day-history and monthly start-up items are disabled while practice results
        // stays available.
        for (QAction* action : Menu(u"文字・画面サイズ設定(&S)"_s)->actions()) {
            if (action->text() == u"最小(&M)"_s)
                action->trigger();
        }
        QVERIFY(!item(u"日別練習履歴(&D)"_s)->isEnabled());
        QVERIFY(!item(u"月別起動履歴(&M)"_s)->isEnabled());
        QVERIFY(item(u"練習実績(&R)"_s)->isEnabled());
        // Moving back to the next larger step re-enables the day history.
        for (QAction* action : Menu(u"文字・画面サイズ設定(&S)"_s)->actions()) {
            if (action->text() == u"小(&S)"_s)
                action->trigger();
        }
        QVERIFY(item(u"日別練習履歴(&D)"_s)->isEnabled());
    }

    // The weak-word practice, its threshold dialog and the word book open from their items;
    // Ctrl+N first drops a run in progress.
    void weakWordAndWordBookItems() {
        StartRun();
        // Ctrl+N during a run drops the run, back to Idle with READY enabled, and opens the
        // weak-word window.
        QTest::keyClick(Target(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmNigate"_s});
        QCOMPARE(m_window->Engine().Phase(), RunPhase::Idle);
        QVERIFY(!Timer("RunClock")->isActive());
        QVERIFY(Ready()->isEnabled());

        // Both items are triggered in this order and log their windows in the same order.
        for (const char* caption : {"苦手英単語設定(&N)...", "単語帳（単語一覧）(&L)..."}) {
            for (QAction* action : Menu(u"オプション(&O)"_s)->actions()) {
                if (action->text() == QString::fromUtf8(caption)) {
                    QVERIFY(action->isEnabled());
                    action->trigger();
                }
            }
        }
        QCOMPARE(MessageBox::TakeLog(), (QStringList{u"苦手単語設定"_s, u"frmList"_s}));
        // Opening the word book writes set 0's word list file.
        QVERIFY(QFile::exists(DataFile(u"EW単語帳/Word1500.txt"_s)));
    }

    // The ReadMe a desktop cannot open is named in a message, not only on standard error.
    void readMeTheDesktopCannotOpen() {
        // An empty ReadMe.txt is created so the item has a file to pass to the shell.
        QFile readMe(DataFile(u"ReadMe.txt"_s));
        QVERIFY(readMe.open(QIODevice::WriteOnly));
        readMe.close();
        m_shell.Opened.clear();
        // The fake shell now reports every open as failed, while still recording the path it was
        // given.
        m_shell.Fails = true;
        for (QAction* action : Menu(u"ヘルプ(&H)"_s)->actions()) {
            if (action->text() == u"ReadMe(&R)"_s)
                action->trigger();
        }
        QCOMPARE(m_shell.Opened.size(), 1);
        // Compared through QFileInfo, so two spellings of the same path still match.
        QCOMPARE(QFileInfo(m_shell.Opened[0]), QFileInfo(readMe));
        QCOMPARE(MessageBox::TakeLog(), QStringList{CannotOpenMessage(m_shell.Opened[0])});
        // So is a Top 99 export written but not opened (Ctrl+F5 on READY in compact mode works
        // even on an empty ranking).
        m_shell.Opened.clear();
        // Ctrl+F5 writes the export, the shell fails to open it, and the same message names that
        // path.
        QTest::keyClick(Ready(), Qt::Key_F2);
        QTest::keyClick(Ready(), Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(m_shell.Opened.size(), 1);
        QCOMPARE(MessageBox::TakeLog(), QStringList{CannotOpenMessage(m_shell.Opened[0])});
    }

    // The send-to settings sit with F8 and F9; what is set there, F8 opens.
    void sendToItem() {
        QAction* site = nullptr;
        QAction* sendTo = nullptr;
        for (QAction* action : Menu(u"ランキング(&W)"_s)->actions()) {
            if (action->text() == u"ネットランキングに接続(&H)..."_s)
                site = action;
            if (action->text() == SendToDialog::Caption())
                sendTo = action;
        }
        QVERIFY(site && sendTo);
        // While the send-to dialog is open, the hook fills its site box and presses OK.
        MessageBox::SetWhileOpen([this](const QString& what) {
            if (what != u"SendToDialog"_s)
                return;
            auto* dialog = m_window->findChild<SendToDialog*>();
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(u"txtSite"_s)->setText(u"https://ranking.example.org/"_s);
            dialog->findChild<QPushButton*>(u"cmdOK"_s)->click();
        });
        // The dialog is logged once; the hook is cleared right after.
        sendTo->trigger();
        MessageBox::SetWhileOpen({});
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"SendToDialog"_s});
        m_shell.Opened.clear();
        // The site item opens the address just stored, and no message is shown.
        site->trigger();
        QCOMPARE(m_shell.Opened, QStringList{u"https://ranking.example.org/"_s});
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    // The score windows open from their items and keys: F6 also from READY in compact mode,
    // F8 only with a configured address, Ctrl+Z only when a ranking table existed at start-up.
    void scoreItems() {
        for (QAction* action : Menu(u"結果表示(&K)"_s)->actions()) {
            if (action->text() == u"総合成績(&G)"_s)
                action->trigger();
        }
        QAction* site = nullptr;
        QAction* entry = nullptr;
        for (QAction* action : Menu(u"ランキング(&W)"_s)->actions()) {
            if (action->text() == u"ネットランキングに接続(&H)..."_s)
                site = action;
            if (action->text() == u"記録を送付してエントリーする(&E)..."_s)
                entry = action;
        }
        // The score window and the entry window open from their items and log in that order.
        entry->trigger();
        QCOMPARE(MessageBox::TakeLog(), (QStringList{u"frmSougou"_s, u"FormSoufu"_s}));

        m_shell.Opened.clear();
        site->trigger();
        // With no address configured, one message is shown and nothing is opened.
        QCOMPARE(MessageBox::TakeLog().size(), 1); // no address configured
        QVERIFY(m_shell.Opened.isEmpty());
        // picorant.ini is written while the window runs, and the next trigger opens the address
        // from it, so the site item reads the file when triggered.
        QFile ini(DataFile(u"picorant.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Ranking]\nSiteAddress=https://ranking.example.org/\n");
        ini.close();
        site->trigger();
        QCOMPARE(m_shell.Opened, QStringList{u"https://ranking.example.org/"_s});

        QTest::keyClick(Ready(), Qt::Key_F2);
        QVERIFY(m_window->CompactMode());
        QTest::keyClick(Ready(), Qt::Key_F6);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmSougou"_s});

        QAction* web = nullptr;
        for (QAction* action : Menu(u"結果表示(&K)"_s)->actions()) {
            if (action->text() == u"全国ランキング(&Z)"_s)
                web = action;
        }
        // This window started without a ranking table, so the item is hidden.
        QVERIFY(!web->isVisible());
        // A second window on a fresh directory holding EWlkg.csv at start-up offers the item,
        // visible and enabled.
        QTemporaryDir dir;
        QFile table(QDir(dir.path()).filePath(u"EWlkg.csv"_s));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("2012/09/30,1\r\n1,100000,name\r\n");
        table.close();
        frmMain window(dir.path(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == u"全国ランキング(&Z)"_s) {
                QVERIFY(action->isVisible() && action->isEnabled());
                action->trigger();
            }
        }
        // Only requires the web ranking window's name among the logged entries.
        QVERIFY(MessageBox::TakeLog().contains(u"frmWebrkg"_s));
    }

    // The progress chart opens from its item and with Ctrl+G on READY, in both modes.
    void progressChartFromItemAndKey() {
        for (QAction* action : Menu(u"結果表示(&K)"_s)->actions()) {
            if (action->text() == u"上達グラフ(&J)..."_s) {
                QVERIFY(action->isEnabled());
                // The item's own shortcut is Ctrl+G.
                QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
                action->trigger();
            }
        }
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmJoutatsu"_s});
        // Ctrl+G also works from READY, in normal and then compact mode.
        QTest::keyClick(Ready(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmJoutatsu"_s});
        QTest::keyClick(Ready(), Qt::Key_F2);
        QVERIFY(m_window->CompactMode());
        QTest::keyClick(Ready(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmJoutatsu"_s});
        // Opening it writes nothing.
        QVERIFY(!QFile::exists(DataFile(u"picorant.ini"_s)));
    }

    // The key heat map opens from its item, and with Ctrl+H from READY in compact mode.
    void keyHeatFromItemAndKey() {
        for (QAction* action : Menu(u"結果表示(&K)"_s)->actions()) {
            if (action->text() == u"キー別ヒートマップ(&H)"_s) {
                QVERIFY(action->isEnabled());
                QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
                action->trigger();
            }
        }
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmKeyHeat"_s});
        // In compact mode Ctrl+H from READY opens the same window.
        QTest::keyClick(Ready(), Qt::Key_F2);
        QVERIFY(m_window->CompactMode());
        QTest::keyClick(Ready(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmKeyHeat"_s});
        // Nothing is written by looking.
        QVERIFY(!QFile::exists(DataFile(u"picorant.ini"_s)));
    }

    // now and startup are seconds of the day; the caption shows the hours and minutes between
    // them.
    void timePopupCaption_data() {
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("startup");
        QTest::addColumn<QString>("caption");
        // 40000 − 36100 = 3900 s, which is 65 minutes: 1 h 05 min.
        QTest::newRow("1 h 5 min") << 40000.0 << 36100.0 << u"01時間 05分 経過(&J)"_s;
        // 41400 − 36000 = 5400 s, 90 minutes: 1 h 30 min.
        QTest::newRow("90 min") << 41400.0 << 36000.0 << u"01時間 30分 経過(&J)"_s;
        // Across midnight the day wraps at 86400: (86400 − 84600) + 3600 = 5400 s, again 1 h 30
        // min.
        QTest::newRow("90 min across midnight") << 3600.0 << 84600.0 << u"01時間 30分 経過(&J)"_s;
        // 39600 − 36000 = 3600 s; two times of day cannot tell 25 hours from one, so the caption
        // reads one hour.
        QTest::newRow("25 hours") << 39600.0 << 36000.0 << u"01時間 00分 経過(&J)"_s;
    }
    void timePopupCaption() {
        QFETCH(double, now);
        QFETCH(double, startup);
        // QTEST compares the result with the row's caption column.
        QTEST(frmMain::TimePopupCaption(now, startup), "caption");
    }

    void missDialog() {
        Settings settings;
        settings.Number(NumberSlot::MissLimit) = 12;
        frmMiss dialog(settings, 4, m_window.get());
        // 312 x 192 px, that is 4680 x 2880 twips at 15 twips per pixel.
        QCOMPARE(dialog.size(), QSize(312, 192));
        auto* box = dialog.findChild<QLineEdit*>(u"txtLimit"_s);
        auto* info = dialog.findChild<QLabel*>(u"lblInfo"_s);
        QCOMPARE(box->text(), u"12"_s);
        // The current limit is shown selected, so typing replaces it.
        QCOMPARE(box->selectedText(), u"12"_s);
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(0, 0, 128));

        // 100 is outside 0 to 99: the info label turns red with the range, the box is cleared, the
        // dialog is not accepted and the settings keep 12.
        box->setText(u"100"_s);
        Click(dialog, "cmdOK");
        QCOMPARE(info->text(), u"0回 ～ 99回の間で設定してください。"_s);
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(box->text(), QString());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(settings.Number(NumberSlot::MissLimit), 12);

        // Text that is not a number gets a different message.
        box->setText(u"ab"_s);
        Click(dialog, "cmdOK");
        QCOMPARE(info->text(), u"数値を入れてください。"_s);

        // "5." is accepted as 5, and the check box turns BackSpaceMode on; only an accepted OK
        // writes the settings.
        box->setText(u"5."_s);
        dialog.findChild<QCheckBox*>(u"chkBackSpace"_s)->setChecked(true);
        Click(dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(settings.Number(NumberSlot::MissLimit), 5);
        QVERIFY(settings.BackSpaceMode);
    }

    void displayDialog() {
        Settings settings;
        settings.Number(NumberSlot::HideLaps) = 1;
        frmKeikaTime dialog(settings, 4, m_window.get());
        QVERIFY(dialog.findChild<QRadioButton*>(u"optShow0"_s)->isChecked());
        QVERIFY(dialog.findChild<QRadioButton*>(u"optHide1"_s)->isChecked());
        // Group 0 switched to hide sets HideElapsed to 1, group 1 switched to show sets HideLaps
        // to 0, and the untouched third value stays 0.
        dialog.findChild<QRadioButton*>(u"optHide0"_s)->setChecked(true);
        dialog.findChild<QRadioButton*>(u"optShow1"_s)->setChecked(true);
        Click(dialog, "cmdOK");
        QCOMPARE(settings.Number(NumberSlot::HideElapsed), 1);
        QCOMPARE(settings.Number(NumberSlot::HideLaps), 0);
        QCOMPARE(settings.Number(NumberSlot::HideMisses), 0);
    }

    void testHookLines() {
        const QString path = DataFile(u"hook.txt"_s);
        // Every line the window writes to the hook goes to hook.txt until the hook is switched off
        // below.
        TestHook::Enable(path);
        StartRun();
        m_clock.Advance(100);
        TypeCorrect(0);
        m_clock.Advance(100);
        TypeCorrect(1);
        QTest::keyClick(Target(), Qt::Key_Escape);
        // An empty path switches the hook off before the file is read.
        TestHook::Enable(QString());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Five lines: "text " plus the 400 characters, one line per key, the end line and idle.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].size(), 5 + 400);
        QVERIFY(lines[0].startsWith(u"text "_s));
        // Each key line holds its position and clock time: 1000 + 3050 + 100 = 4150, then 4250 for
        // key 1.
        QVERIFY(lines[1].startsWith(u"key 0 4150 "_s));
        QVERIFY(lines[2].startsWith(u"key 1 4250 "_s));
        // Escape after two keys ends the run as aborted with 0.000.
        QCOMPARE(lines[3], u"end aborted 0.000"_s);
        QCOMPARE(lines[4], u"idle"_s);
    }

    void startUpSaysEachProblemOnce() {
        // A ranking that cannot be read: start-up and the first reset both meet it.
        QTemporaryDir dir;
        // A directory with the ranking file's name cannot be read as a file.
        QVERIFY(QDir(dir.path()).mkdir(u"Time1500.log"_s));
        frmMain window(dir.path(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        const QStringList shown = MessageBox::TakeLog();
        // The problem reaches start-up and the first reset, yet is shown only once, and READY
        // stays enabled.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(u"Time1500.log"_s), qPrintable(shown[0]));
        QVERIFY(window.findChild<QPushButton*>(u"Start"_s)->isEnabled());
    }

    // Needs the substitute family installed; the message says how to install it.
    void cellFontIsSubstituted() {
        QVERIFY2(QFontDatabase::families().contains(u"IPAGothic"_s),
                 "IPAGothic is not installed (bash scripts/setup.sh)");
        QCOMPARE(QFontInfo(Grid()->CellFont()).family(), u"IPAGothic"_s);
    }

    void warningSize() {
        // 4395 / 15 = 293 px wide; 975 / 15 = 65 px high, plus 300 twips (20 px) from the given
        // frame size, makes 85.
        frmKeikoku warning(u"遅過ぎます。始めからやり直してください。"_s, 4, FrameSize{0, 300, 300});
        // 4395 twips wide; 975 twips high plus the menu bar it does not have.
        QCOMPARE(warning.size(), QSize(293, 85));
        QCOMPARE(warning.windowTitle(), u"ピコラント英単語"_s);
    }

private:
    // READY is the push button named "Start".
    QPushButton* Ready() { return m_window->findChild<QPushButton*>(u"Start"_s); }

    // A popup opened by a context-menu event on READY: where it opened and every caption in it
    // and its submenus, read while it is open; then it is closed.
    struct Popup {
        // Top-left corner of the popup in screen coordinates.
        QPoint At;
        int Height = 0;
        QStringList Captions;
    };
    // Sends a context-menu event to READY at the given screen point and returns what the popup
    // showed; with no popup, At stays (0, 0), Height 0 and Captions empty.
    Popup OpenPopup(QContextMenuEvent::Reason reason, const QPoint& pointer) {
        Popup seen;
        // The zero-delay timer is queued before the event is sent, so it fires inside the popup's
        // own event loop while the menu is open.
        QTimer::singleShot(0, m_window.get(), [&seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen.At = menu->pos();
            seen.Height = menu->height();
            // A std::function so the lambda can call itself for each submenu.
            const std::function<void(const QMenu&)> collect = [&](const QMenu& from) {
                for (const QAction* action : from.actions()) {
                    seen.Captions << action->text();
                    if (action->menu())
                        collect(*action->menu());
                }
            };
            collect(*menu);
            // Closing the popup ends its loop, which lets sendEvent return.
            menu->close();
        });
        // The event carries the point both relative to READY and in screen coordinates.
        QContextMenuEvent event(reason, Ready()->mapFromGlobal(pointer), pointer);
        QApplication::sendEvent(Ready(), &event);
        // seen is captured by reference and filled before sendEvent returns, so it is complete
        // here.
        return seen;
    }
    // The window has only one TextGrid, found by type.
    TextGrid* Grid() { return m_window->findChild<TextGrid*>(); }
    // Timers are found by objectName, such as "RunClock" or "CountdownTimer".
    QTimer* Timer(const char* name) { return m_window->findChild<QTimer*>(QString::fromLatin1(name)); }
    QString Text(const QString& name) { return m_window->findChild<QLabel*>(name)->text(); }
    QString Text(const char* name) { return Text(QString::fromLatin1(name)); }
    // The character the engine expects at position, read from its current text.
    QChar Char(int position) { return m_window->Engine().State().Text.Chars[position]; }
    // Finds a menu by its exact title, mnemonic included; null when none matches.
    QMenu* Menu(const QString& title) {
        for (QMenu* menu : m_window->findChildren<QMenu*>()) {
            if (menu->title() == title)
                return menu;
        }
        return nullptr;
    }
    // Keys go where the window sends them: to the focus widget.
    QWidget* Target() { return QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(); }

    // Fires a timer's timeout directly, independent of real time, after checking that it is
    // running; a stopped timer fails the case rather than ticking.
    void Tick(const char* timer) {
        QVERIFY(Timer(timer)->isActive());
        QMetaObject::invokeMethod(Timer(timer), "timeout");
    }

    // Clicks READY and advances 3050 in one step, past the whole countdown, so a single tick
    // reaches GO and starts RunClock.
    void StartRun() {
        QTest::mouseClick(Ready(), Qt::LeftButton);
        // The same 3050 that wholeRun spreads over four ticks.
        m_clock.Advance(3050);
        Tick("CountdownTimer");
        QVERIFY(Timer("RunClock")->isActive());
    }

    // Sends a printable key to whatever holds the focus, falling back to the window.
    void Type(char key) { QTest::keyClick(Target(), key); }

    // The space bar answers "_".
    void TypeCorrect(int position) {
        // Because the expected character comes from the engine, the case never needs to know the
        // word text.
        const QChar expected = Char(position);
        if (expected == u'_')
            QTest::keyClick(Target(), Qt::Key_Space);
        else
            Type(expected.toLatin1());
    }

    void Click(QDialog& dialog, const char* name) {
        dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    // What a cell shows, read back from the screen image of the grid. The sets' colours are all
    // dark blues, which the "navy" test accepts.
    Ink InkOf(int position) {
        // The cell's rectangle is taken in the grid's own coordinates, which is what grab expects.
        const QRect cell = Grid()->CellRect(position);
        const QImage image = Grid()->grab(cell).toImage();
        // The window's face colour, which an empty cell shows everywhere.
        const QColor face = m_window->palette().color(QPalette::Window);
        const QColor first = image.pixelColor(0, 0);
        // One pass over every pixel fills all four flags: solid and allFace need every pixel, red
        // and navy need only one.
        bool solid = true, allFace = true, red = false, navy = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                solid = solid && c == first;
                allFace = allFace && c == face;
                // Red is bright red with little green or blue; navy is blue with little red or
                // green, which every set colour meets.
                red = red || (c.red() > 180 && c.green() < 90 && c.blue() < 90);
                navy = navy || (c.blue() > 90 && c.red() < 70 && c.green() < 70);
            }
        }
        // Order matters: an all-face cell is Empty although it is also solid, a solid cell of any
        // other colour is the Band, and otherwise red wins over navy.
        if (allFace)
            return Ink::Empty;
        if (solid)
            return Ink::Band;
        if (red)
            return Ink::Red;
        return navy ? Ink::SetColour : Ink::Empty;
    }

    // Shared by the window and the cases; only Set and Advance move it.
    FakeClock m_clock;
    FakeBeeper m_beeper;
    FakeInputMethod m_inputMethod;
    FakePointer m_pointer;
    FakeShell m_shell;
    // Rebuilt in init for each case; several cases reset and rebuild it on the same data directory
    // to stand for a restart.
    std::unique_ptr<frmMain> m_window;
};

PICORANT_TEST_GUI(tst_frmMain)
#include "tst_frmmain.moc"
