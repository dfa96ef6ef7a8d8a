/*
 * Checks the national ranking window frmWebrkg, built from a CSV ranking table and the user's own
 * values, and the loading window frmLoad. Open writes the table into the data folder, loads it
 * with LoadWebRanking, computes user values from an in-memory ranking that has runs only in set 0,
 * and shows a window that the fixture owns. init resets the fake shell, settings and clock before
 * each test, and cleanup destroys the window and clears message hooks and save failures
 * afterwards. The tests read the list lines, the five-block panel and the histograms, drive keys
 * and clicks, and check the memo written on F1 and the handling of damaged or missing files.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Program.h"
#include "platform/CodePage.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "practice/Settings.h"
#include "scores/WebRanking.h"
#include "storage/RecordFile.h"
#include "ui/DesktopOpen.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmLoad.h"
#include "ui/frmWebrkg.h"
#include "ui/widgets/LevelHistogram.h"
#include "ui/widgets/SegmentBar.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A ranking file: every slot with an empty name, its time, its laps, no misses and no date.
// Slot 0 holds the best run; slots 108 and 109 hold the ten best laps.
QByteArray RankingFile(float best, float lap) {
    // Each slot is written in order: a two-byte empty name, the time, eight lap values (the first
    // five set only from BestLaps on), then four and two zero bytes.
    QByteArray bytes;
    for (int slot = 0; slot < RankingSlots; ++slot) {
        bytes += QByteArray(2, '\0') + Single(slot == 0 ? best : 0.0f);
        for (int i = 0; i < 8; ++i)
            bytes += Single(slot >= RankingSlot::BestLaps && i < 5 ? lap : 0.0f);
        bytes += QByteArray(4, '\0') + QByteArray(2, '\0');
    }
    return bytes;
}

// Overall: Alpha, [reachable 408000], Bravo and Charlie tied, [current 400000], Delta.
// 1500: Alpha, [reachable 56], Bravo, [current 60], Delta without a record.
const QStringList Table = {
    u"12.09.30 更新"_s,
    u"Alpha,1100500,XB"_s,
    u"Bravo,408000,E"_s,
    u"Charlie,408000,E"_s,
    u"Delta,300000,ZE"_s,
    u"----"_s,
    u"Alpha,30.000,ZI"_s,
    u"Bravo,56.000,XJ"_s,
    u"Delta,999,-"_s,
    u"----"_s,
    u"Charlie,41.5,XC"_s,
    u"----"_s,
    u"----"_s,
    u"Bravo,70,SE"_s,
};

// Joins the lines with CRLF, ends them with one, and converts the text with ToAnsi.
QByteArray Crlf(const QStringList& lines) {
    return ToAnsi(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

QString Text(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<QLabel*>(name);
    return label ? label->text() : u"(none)"_s;
}

// The panel as "value level rank" per block.
QStringList Panel(const QWidget& window) {
    QStringList blocks;
    for (int block = 0; block < 5; ++block)
        blocks << Text(window, u"lblPanelValue%1"_s.arg(block)) + u' ' +
                      Text(window, u"lblPanelLevel%1"_s.arg(block)) + u' ' +
                      Text(window, u"lblPanelRank%1"_s.arg(block));
    return blocks;
}

} // namespace

class tst_frmWebrkg : public WindowTest {
    Q_OBJECT

private slots:
    // The shell records the paths it is asked to open and fails when Fails is set; the clock's
    // date feeds the output date of the memo header.
    void init() {
        m_shell.Opened.clear();
        m_shell.Fails = false;
        m_settings = Settings{};
        m_clock.SetDate(QDate(2026, 12, 13));
    }

    void cleanup() {
        // Destroys the window before the next test builds its own.
        m_window.reset();
        MessageBox::TakeLog();
        MessageBox::SetWhileOpen({});
        // Removes any save failure a test injected, so later saves succeed.
        FailSavesAt(SaveStep::None);
    }

    void listsAndPanel() {
        frmWebrkg& window = Open();
        // Four participants in the table; the date comes from its first line.
        QCOMPARE(window.windowTitle(),
                 u"全国ランキング　12.09.30現在　参加者4名  [F1]：成績メモ  [F2]：タイム⇔偏差値切替"_s);
        // Tied rows share a rank: Bravo and Charlie are both 2, and Delta follows at 4. The
        // current 400000 ranks behind the ties at 4, while the reachable 408000 ties them at 2 and
        // is listed before them.
        QCOMPARE(Lines(*List(window, "lstOverall")), (QStringList{
                                                         u"   1 1100500 XB Alpha"_s,
                                                         u"*** 到達可位置（ 408000点  -    2位）***"_s,
                                                         u"   2  408000  E Bravo"_s,
                                                         u"   2  408000  E Charlie"_s,
                                                         u"*** 現在の位置（ 400000点  -    4位）***"_s,
                                                         u"   4  300000 ZE Delta"_s,
                                                     }));
        // Delta's 999 shows as "-" with level "-" and ranks 3, after the current 60 s line.
        QCOMPARE(Lines(*List(window, "lstSet")), (QStringList{
                                                     u"   1  30.000 ZI Alpha"_s,
                                                     u"*** 到達可位置（ 56.000秒 XJ    2位）***"_s,
                                                     u"   2  56.000 XJ Bravo"_s,
                                                     u"*** 現在の位置（ 60.000秒 SA    3位）***"_s,
                                                     u"   3    -     - Delta"_s,
                                                 }));
        QCOMPARE(Text(window, u"lblSetHeading"_s), u"（基本1500）"_s);
        QCOMPARE(window.CurrentMode(), frmWebrkg::Mode::Current);
        QVERIFY(window.findChild<QRadioButton*>(u"optCurrent"_s)->isChecked());
        QVERIFY(window.findChild<QRadioButton*>(u"optSet1"_s)->isChecked());
        // Current mode selects the current-position line: row 4 in the overall list and row 3 in
        // the set list.
        QCOMPARE(List(window, "lstOverall")->currentRow(), 4);
        QCOMPARE(List(window, "lstSet")->currentRow(), 3);
        // Sets without a user time show "-" with the rank the user would take: A-F behind Charlie
        // at 2, G-P with nobody at 1, and Q-Z behind Bravo at 2.
        QCOMPARE(Panel(window), (QStringList{u"400000 - 4位"_s, u"60.000秒 SA 3位"_s, u"-   秒 - 2位"_s,
                                             u"-   秒 - 1位"_s, u"-   秒 - 2位"_s}));
        QCOMPARE(window.CurrentSummary(),
                 u" ( 400000点  -    4位) ( 60.000秒 SA    3位)(   -   秒  -    2位)(   -   秒  -    1位)"
                 "(   -   秒  -    2位)"_s);
        // A clean table keeps the skipped-lines label hidden.
        QVERIFY(window.findChild<QLabel*>(u"lblSkipped"_s)->isHidden());
    }

    void histograms() {
        frmWebrkg& window = Open();
        const LevelHistogram& overall = window.OverallHistogram();
        // Delta's ZE is counted in bin 38, the column whose tip reads ZF+.
        QCOMPARE(overall.Distribution().Counts[*LevelBin(u"XB"_s)], 1);
        QCOMPARE(overall.Distribution().Counts[*LevelBin(u"E"_s)], 2);
        QCOMPARE(overall.Distribution().Counts[38], 1);
        QVERIFY(overall.Distribution().BeyondZf);
        // The current overall level " -" stands in bin 0.
        QCOMPARE(overall.MarkerBin(), 0);
        QCOMPARE(window.SetHistogram().MarkerBin(), *LevelBin(u"SA"_s));
        // Bin E (2) is the tallest: full height; the others half of it.
        QCOMPARE(overall.BarRect(*LevelBin(u"E"_s)).height(), 31);
        QCOMPARE(overall.BarRect(38).height(), 15);
        // Bin 0 holds nobody, so its bar is empty even though it carries the marker.
        QVERIFY(overall.BarRect(0).isEmpty());
        // HoverAt is not const, so the const reference is cast to drive hovering directly.
        LevelHistogram& hovered = const_cast<LevelHistogram&>(overall);
        hovered.HoverAt(overall.ColumnRect(38).center());
        QCOMPARE(overall.TipText(), u"ZF+ 1名"_s);
        // The centre of a group's rect is not a column, so no tip is shown.
        hovered.HoverAt(overall.GroupRect(2).center());
        QVERIFY(!overall.TipShown());
        hovered.HoverAt(overall.ColumnRect(0).center());
        QCOMPARE(overall.TipText(), u"- 0名"_s);
        // A mouse move that reaches the window itself hides the histogram's tip.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(window.mapToGlobal(QPoint(5, 5))),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QVERIFY(!overall.TipShown());
    }

    void binZeroTallerThanTheRest() {
        // Five "-" entries against one A: bin 0 is cut to the height of bin 10 instead of being
        // drawn five times taller.
        LevelHistogram histogram;
        LevelDistribution distribution;
        for (int i = 0; i < 5; ++i)
            distribution.Add(u"-"_s);
        distribution.Add(u"A"_s);
        histogram.SetDistribution(distribution);
        QVERIFY(histogram.BinZeroCut());
        QCOMPARE(histogram.BarRect(0).height(), histogram.BarRect(10).height());
        // With only dashes the cut still applies, and bin 0 keeps a visible bar.
        LevelDistribution onlyDashes;
        onlyDashes.Add(u"-"_s);
        histogram.SetDistribution(onlyDashes);
        QVERIFY(histogram.BinZeroCut());
        QVERIFY(!histogram.BarRect(0).isEmpty());
        histogram.SetMarker(u"ZS"_s); // no bin: the mark stays
        QCOMPARE(histogram.MarkerBin(), -1);
    }

    void keys_data() {
        QTest::addColumn<QList<int>>("keys"); // Qt key codes; Alt is added to digits
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("deviation");
        QTest::newRow("P") << QList<int>{Qt::Key_P} << int(frmWebrkg::Mode::Reachable) << 0 << false;
        QTest::newRow("P then C") << QList<int>{Qt::Key_P, Qt::Key_C} << int(frmWebrkg::Mode::Current) << 0
                                  << false;
        // Alt plus digit n shows set n − 1, and the radio button optSet n follows.
        QTest::newRow("Alt+2") << QList<int>{Qt::Key_2} << int(frmWebrkg::Mode::Current) << 1 << false;
        QTest::newRow("Alt+4 then Alt+1")
            << QList<int>{Qt::Key_4, Qt::Key_1} << int(frmWebrkg::Mode::Current) << 0 << false;
        // The keypad digit behaves like the top-row digit.
        QTest::newRow("Alt+keypad 3")
            << QList<int>{-Qt::Key_3} << int(frmWebrkg::Mode::Current) << 2 << false;
        QTest::newRow("F2") << QList<int>{Qt::Key_F2} << int(frmWebrkg::Mode::Current) << 0 << true;
        // F2 toggles between times and deviations, so two presses return to times.
        QTest::newRow("F2 twice") << QList<int>{Qt::Key_F2, Qt::Key_F2} << int(frmWebrkg::Mode::Current) << 0
                                  << false;
    }
    void keys() {
        QFETCH(QList<int>, keys);
        QFETCH(int, mode);
        QFETCH(int, set);
        QFETCH(bool, deviation);
        frmWebrkg& window = Open();
        // A negative code: the digit of the numeric keypad.
        for (const int key : keys) {
            const int code = std::abs(key);
            const bool digit = code >= Qt::Key_1 && code <= Qt::Key_4;
            const Qt::KeyboardModifiers keypad = key < 0 ? Qt::KeypadModifier : Qt::NoModifier;
            // Keys go to the set list, so the shortcuts work while a list has focus. Alt is added
            // only to digits; the keypad flag is kept for all keys.
            QTest::keyClick(List(window, "lstSet"), Qt::Key(code), digit ? Qt::AltModifier | keypad : keypad);
        }
        QCOMPARE(int(window.CurrentMode()), mode);
        QCOMPARE(window.ShownSet(), set);
        QCOMPARE(window.DeviationShown(), deviation);
        // None of these keys closes the window.
        QVERIFY(window.isVisible());
        QVERIFY(window.findChild<QRadioButton*>(u"optSet%1"_s.arg(set + 1))->isChecked());
    }

    void closingKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void closingKeys() {
        QFETCH(int, key);
        frmWebrkg& window = Open();
        // The key goes to a radio button; Space, Return and keypad Enter all accept the dialog
        // from there.
        QTest::keyClick(window.findChild<QRadioButton*>(u"optCurrent"_s), Qt::Key(key));
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void reachableAndDeviation() {
        frmWebrkg& window = Open();
        window.SelectMode(frmWebrkg::Mode::Reachable);
        // Reachable mode selects the reachable line in both lists, row 1.
        QCOMPARE(List(window, "lstOverall")->currentRow(), 1);
        QCOMPARE(List(window, "lstSet")->currentRow(), 1);
        QCOMPARE(Panel(window)[0], u"408000 - 2位"_s);
        QCOMPARE(Panel(window)[1], u"56.000秒 XJ 2位"_s);
        // Timed in 1500: 30 s and 56 s, speeds 800 and 428.57; 56 s is one deviation below.
        window.ToggleDeviation();
        // With two timed values, each lies exactly one standard deviation from their mean, so on
        // the usual deviation scale 56 s reads 50 − 10 = 40.00.
        QCOMPARE(Panel(window)[1], u"40.00偏 XJ 2位"_s);
        // A set without the user's time shows no deviation.
        QCOMPARE(Panel(window)[2], u"-   偏 - 2位"_s);
        // A-F holds one timed participant: no deviation at all.
        List(window, "lstOverall")->setCurrentRow(3);
        QCOMPARE(Panel(window)[2], u"-   偏 XC 1位"_s);
    }

    void colours() {
        frmWebrkg& window = Open();
        const auto colour = [&](const QString& name) {
            return window.findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
        };
        // Alpha: above 1100000 points, 30 s in 1500: red; Charlie 41.5 s in A-F: blue.
        List(window, "lstOverall")->setCurrentRow(0);
        // Panel colours follow the values of the selected participant.
        QCOMPARE(colour(u"lblPanelValue0"_s), QColor(255, 0, 0));
        QCOMPARE(colour(u"lblPanelLevel1"_s), QColor(255, 0, 0));
        List(window, "lstOverall")->setCurrentRow(3);
        QCOMPARE(colour(u"lblPanelValue2"_s), QColor(0, 0, 255));
        // Below the thresholds, the label keeps the window's own text colour.
        QCOMPARE(colour(u"lblPanelValue0"_s), window.palette().color(QPalette::WindowText));
    }

    void clickingParticipants() {
        frmWebrkg& window = Open();
        // Bravo in the set list: the overall list follows, both position options clear.
        List(window, "lstSet")->setCurrentRow(2);
        QCOMPARE(window.CurrentMode(), frmWebrkg::Mode::Participant);
        QCOMPARE(List(window, "lstOverall")->currentRow(), 2);
        QVERIFY(!window.findChild<QRadioButton*>(u"optCurrent"_s)->isChecked());
        QVERIFY(!window.findChild<QRadioButton*>(u"optReachable"_s)->isChecked());
        // Bravo has no A-F or G-P record, so those ranks read "-".
        QCOMPARE(Panel(window), (QStringList{u"408000 E    2位"_s, u"56.000秒 XJ 2位"_s, u"-   秒 - -位"_s,
                                             u"-   秒 - -位"_s, u"70.000秒 SE 1位"_s}));
        QCOMPARE(window.OverallHistogram().MarkerBin(), *LevelBin(u"E"_s));
        // Another set: Bravo's row there is chosen again.
        window.SelectSet(3);
        QCOMPARE(List(window, "lstSet")->currentRow(), 0);
        QCOMPARE(window.SetHistogram().MarkerBin(), *LevelBin(u"SE"_s));
        // Delta has no record in 1500.
        window.SelectSet(0);
        // Delta is overall row 5; the set list moves to Delta's row, 4.
        List(window, "lstOverall")->setCurrentRow(5);
        QCOMPARE(Panel(window)[1], u"-   秒 - 3位"_s);
        QCOMPARE(List(window, "lstSet")->currentRow(), 4);
        // A position line chooses its mode.
        List(window, "lstSet")->setCurrentRow(1);
        QCOMPARE(window.CurrentMode(), frmWebrkg::Mode::Reachable);
        QVERIFY(window.findChild<QRadioButton*>(u"optReachable"_s)->isChecked());
        QCOMPARE(List(window, "lstOverall")->currentRow(), 1);
    }

    // A click on a row away from the middle of a long list: the clicked participant is the
    // one selected, current and shown, though the list is then centred on them.
    void clickingALowerRow_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("overall") << u"lstOverall"_s;
        QTest::newRow("set") << u"lstSet"_s;
    }
    void clickingALowerRow() {
        QFETCH(QString, list);
        QStringList table{u"12.09.30 更新"_s};
        // 100 participants, all above 400000 points and all between 20.000 and 29.900 s, well
        // under 60 s, so both position lines come after them.
        for (int i = 0; i < 100; ++i)
            table << u"P%1,%2,XB"_s.arg(i, 3, 10, QChar(u'0')).arg(1000000 - i * 1000);
        table << u"----"_s;
        for (int i = 0; i < 100; ++i)
            table << u"P%1,%2,XB"_s.arg(i, 3, 10, QChar(u'0')).arg(20.0 + i * 0.1, 0, 'f', 3);
        // The three remaining set sections are empty.
        table << u"----"_s << u"----"_s << u"----"_s;
        frmWebrkg& window = Open(Crlf(table));
        QVERIFY(ShowActive(window));
        QListWidget* view = window.findChild<QListWidget*>(list);
        // The list opens on the user's own position, below all 100: click the top row shown.
        const QModelIndex top = view->indexAt(QPoint(4, 4));
        QVERIFY(top.isValid());
        // A participant line ends with the name, its last space-separated word.
        const QString name = view->item(top.row())->text().section(u' ', -1);
        QVERIFY2(name.startsWith(u'P'), qPrintable(name));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(top).center());
        // Lets pending events run, since the list recentres after the click.
        QCoreApplication::processEvents();
        QVERIFY(view->currentItem());
        QCOMPARE(view->currentItem()->text().section(u' ', -1), name);
        QCOMPARE(view->selectedItems().size(), 1);
        QCOMPARE(view->selectedItems()[0]->text().section(u' ', -1), name);
        const int number = name.mid(1).toInt();
        // The panel's first value is that participant's points, 1000000 − 1000 × their number.
        QCOMPARE(Panel(window)[0].section(u' ', 0, 0), QString::number(1000000 - number * 1000));
        // And centred once the click is over.
        QVERIFY(view->visualItemRect(view->currentItem()).top() > view->viewport()->height() / 4);
    }

    void memo() {
        frmWebrkg& window = Open();
        // Two presses open the memo twice but leave a single block in the file.
        QTest::keyClick(&window, Qt::Key_F1);
        QTest::keyClick(&window, Qt::Key_F1);
        const QString path = DataFile(u"EWmemo.txt"_s);
        QCOMPARE(m_shell.Opened, (QStringList{path, path}));
        // The output date in the header comes from the fake clock set in init.
        const QString header = u"-------- ランキング更新日：12.09.30、参加者：   4名、出力日：26.12.13 "
                               "---------------------------------------------"_s;
        const QString block = u"\r\n"_s + header + u"\r\nカレント"_s + window.CurrentSummary() +
                              u"\r\n到達可能"_s + window.ReachableSummary() + u"\r\n"_s;
        QCOMPARE(FromAnsi(ReadBytes(path)), block);
        // The summaries are also stored in the settings.
        QCOMPARE(m_settings.Text(TextSlot::CurrentSummary), window.CurrentSummary());
        QCOMPARE(m_settings.Text(TextSlot::ReachableSummary), window.ReachableSummary());
        // After the file is deleted, F1 writes it anew.
        QVERIFY(QFile::remove(path));
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(FromAnsi(ReadBytes(path)), block);
    }

    // The memo is written even when no editor opens it; the message names the file to open by hand.
    void memoTheDesktopCannotOpen() {
        frmWebrkg& window = Open();
        m_shell.Fails = true;
        // Empties the log so that only the F1 message is compared.
        MessageBox::TakeLog();
        QTest::keyClick(&window, Qt::Key_F1);
        const QString path = DataFile(u"EWmemo.txt"_s);
        QCOMPARE(MessageBox::TakeLog(), QStringList{CannotOpenMessage(path)});
        // The message shows the path in its native form.
        QVERIFY(CannotOpenMessage(path).contains(QDir::toNativeSeparators(path)));
        QVERIFY(FromAnsi(ReadBytes(path)).contains(window.CurrentSummary()));
    }

    void memoThatCannotBeWritten() {
        frmWebrkg& window = Open();
        // With saving failing at the write step, F1 gives one error naming EWmemo.txt, stores
        // nothing in the settings and opens nothing.
        FailSavesAt(SaveStep::Write);
        MessageBox::TakeLog();
        QTest::keyClick(&window, Qt::Key_F1);
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].contains(u"EWmemo.txt"_s), qPrintable(log[0]));
        QCOMPARE(m_settings.Text(TextSlot::CurrentSummary), QString());
        QVERIFY(m_shell.Opened.isEmpty());
        // Once saves work again, the same key succeeds.
        FailSavesAt(SaveStep::None);
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(m_settings.Text(TextSlot::CurrentSummary), window.CurrentSummary());
    }

    void damagedTables_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("overallRows");
        QTest::addColumn<QString>("skipped");
        // Of the lines after the header, x, y,z and A,abc,J are skipped and reported. A,1,J is
        // kept, making 3 overall rows with the two position lines.
        QTest::newRow("garbage lines")
            << Crlf({u"12.09.30"_s, u"x"_s, u"A,1,J"_s, u"y,z"_s, u"--"_s, u"A,abc,J"_s}) << 3
            << u"EWlkg.csv の読めない 3 行を飛ばしました。"_s;
        // An empty file leaves just the two position lines and no skipped notice.
        QTest::newRow("empty") << QByteArray() << 2 << QString();
        QTest::newRow("binary") << QByteArray("\x00\xFF\x81,\x00\n\x1A,,\r\r\n", 12) << 2
                                << u"EWlkg.csv の読めない 1 行を飛ばしました。"_s;
    }
    void damagedTables() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, overallRows);
        QFETCH(QString, skipped);
        frmWebrkg& window = Open(bytes);
        QCOMPARE(List(window, "lstOverall")->count(), overallRows);
        QCOMPARE(List(window, "lstSet")->count(), 2);
        auto* label = window.findChild<QLabel*>(u"lblSkipped"_s);
        QCOMPARE(label->isVisibleTo(&window), !skipped.isEmpty());
        if (!skipped.isEmpty())
            QCOMPARE(label->text(), skipped);
        // F2 and Alt+2 still work on a damaged table: A-F holds nobody, so there is no deviation
        // and the rank is 1.
        QTest::keyClick(&window, Qt::Key_F2);
        QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(Panel(window)[2], u"-   偏 - 1位"_s);
    }

    // From the main window: centred over it; an unreadable ranking file is named and its set
    // has no record; the table is never written.
    void shownFromTheMainWindow() {
        WriteBytes(DataFile(u"EWlkg.csv"_s), Crlf(Table));
        WriteBytes(DataFile(u"Time1500.log"_s), RankingFile(60.0f, 7.0f));
        // A folder under the A-F ranking file's name makes that file unreadable.
        QVERIFY(QDir(DataDir()).mkdir(u"TimeA-F.log"_s));
        Program program(DataDir(), m_clock);
        // StartUp runs before Show, as the main window would run it.
        program.StartUp();
        QWidget main;
        main.setGeometry(40, 50, 656, 382);
        QRect shownAt;
        QStringList summaries;
        // Only the box naming the window is inspected, not the error box; the window is found
        // among the top-level widgets.
        MessageBox::SetWhileOpen([&](const QString& what) {
            if (what != u"frmWebrkg"_s)
                return;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<frmWebrkg*>(widget)) {
                    shownAt = window->frameGeometry();
                    summaries << window->CurrentSummary();
                }
            }
        });
        MessageBox::TakeLog();
        frmWebrkg::Show(main, program, m_clock, m_shell, false);
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 2);
        QVERIFY2(log[0].contains(u"TimeA-F.log"_s), qPrintable(log[0]));
        QCOMPARE(log[1], u"frmWebrkg"_s);
        // Centred on the main window to within 2 pixels.
        QVERIFY((shownAt.center() - main.frameGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(summaries.size(), 1);
        // Set 0, read from Time1500.log, gives the current 60 s at rank 3, while the unreadable
        // A-F has no time.
        QVERIFY2(summaries[0].startsWith(u" ( 400000点  -    4位) ( 60.000秒 SA    3位)(   -   秒"_s),
                 qPrintable(summaries[0]));
        // The table file is byte for byte unchanged.
        QCOMPARE(ReadBytes(DataFile(u"EWlkg.csv"_s)), Crlf(Table));
    }

    void tableGoneAfterStartUp() {
        Program program(DataDir(), m_clock);
        program.StartUp();
        QWidget main;
        MessageBox::TakeLog();
        frmWebrkg::Show(main, program, m_clock, m_shell, false);
        const QStringList log = MessageBox::TakeLog();
        // With no table in the data folder, Show reports one error naming EWlkg.csv and creates no
        // file.
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].contains(u"EWlkg.csv"_s), qPrintable(log[0]));
        QVERIFY(!QFile::exists(DataFile(u"EWlkg.csv"_s)));
    }

    void loadingWindow() {
        QWidget main;
        main.setGeometry(40, 50, 656, 382);
        frmLoad later(main, QColor(0, 0, 128));
        // Built with a third argument of 0, this window stays hidden until its first Step.
        frmLoad at(main, QColor(10, 55, 97), 0);
        QVERIFY(!at.isVisible());
        at.Step(0.5);
        QVERIFY(at.isVisible());
        // Half progress lights 10 segments in the colour given.
        QCOMPARE(at.Bar().Lit(), 10);
        QCOMPARE(at.Bar().Colour(), QColor(10, 55, 97));
        QVERIFY((at.frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <= 2);
        at.Step(1);
        // Full progress lights every segment.
        QCOMPARE(at.Bar().Lit(), SegmentBar::Segments);
        QCOMPARE(Text(at, u"lblLoading"_s), u"Now Loading ...."_s);
    }

private:
    frmWebrkg& Open(const QByteArray& table = Crlf(Table)) {
        WriteBytes(DataFile(u"EWlkg.csv"_s), table);
        WebRanking ranking;
        QString error;
        // Every test depends on this table, so a load failure stops the run.
        if (!LoadWebRanking(DataDir(), &ranking, &error))
            qFatal("the fixture could not be read");
        // The user's set 0 gets a best run of 60 s and two best-lap slots of five 7 s laps each;
        // sets 1 to 3 have no runs.
        RankingTable first{};
        first[0].Time = 60.0f;
        for (int i = 0; i < 5; ++i) {
            first[RankingSlot::BestLaps].Laps[i] = 7.0f;
            first[RankingSlot::BestLaps + 1].Laps[i] = 7.0f;
        }
        const WebUserValues user = ComputeUserValues({first, RankingTable{}, RankingTable{}, RankingTable{}});
        // The window starts on set index 0 and uses the fixture's settings, clock and shell.
        m_window = std::make_unique<frmWebrkg>(ranking, user, 0, DataDir(), m_settings, m_clock, m_shell);
        m_window->show();
        return *m_window;
    }

    static QListWidget* List(const QWidget& window, const char* name) {
        return window.findChild<QListWidget*>(QString::fromLatin1(name));
    }

    // Owns the window until cleanup or the next Open replaces it.
    std::unique_ptr<frmWebrkg> m_window;
    // Receives the summaries the memo saves.
    Settings m_settings;
    // Supplies the memo's output date.
    FakeClock m_clock;
    // Records the paths the window asks to open; when Fails is set, opening fails.
    FakeShell m_shell;
};

PICORANT_TEST_GUI(tst_frmWebrkg)
#include "tst_frmwebrkg.moc"
