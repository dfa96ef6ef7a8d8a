/*
 * Checks the overall results window frmSougou. The window reads the four ranking files from a
 * folder, and the run detail files for two of its views, then shows each set's time, level and
 * points, a total, and either a level ladder or a notice. WriteRankings produces the ranking files
 * that the window reads when it is constructed, so each test writes its files before building the
 * window. The lookup helpers find widgets by object name and use isVisibleTo, so most checks work
 * on windows that are never shown. Further slots check F2 cycling through three views, damaged or
 * unreadable files, placement, and size at each step.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "records/DetailFile.h"
#include "records/RankingFile.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmSougou.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Times = QList<float>;

// Each set's ranking with its best run at the given time (0: no run) on the given day.
void WriteRankings(const QString& dir, const Times& times, const QStringList& dates = {}) {
    for (int set = 0; set < 4; ++set) {
        // Every slot starts empty with EmptyRankTime. Only slot 0, the best run, gets a name, time
        // and date, and only when the set's time is positive.
        RankingTable table{};
        for (int slot = 0; slot < RankedSlots; ++slot)
            table[slot].Time = EmptyRankTime;
        if (times[set] > 0) {
            table[0].Name = u"ピコ"_s;
            table[0].Time = times[set];
            // Without explicit dates, the text is "12.09.3" followed by the set number.
            table[0].DateText = dates.isEmpty() ? u"12.09.3%1"_s.arg(set) : dates[set];
        }
        // Each set's file name comes from RankingFileName, in the format SerializeRanking writes.
        WriteBytes(QDir(dir).filePath(RankingFileName(set)), SerializeRanking(table));
    }
}

QString Text(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<QLabel*>(name);
    // A missing label yields "<no name>", so a failing comparison names the widget instead of
    // crashing.
    return label ? label->text() : u"<no %1>"_s.arg(name);
}

bool Shown(const QWidget& window, const QString& name) {
    const auto* widget = window.findChild<QWidget*>(name);
    // isVisibleTo judges visibility relative to the window, so it works while the window itself is
    // hidden.
    return widget && widget->isVisibleTo(&window);
}

QStringList Row(const QWidget& window, const char* prefix) {
    QStringList texts;
    for (int set = 0; set < 4; ++set)
        texts << Text(window, QString::fromLatin1(prefix) + QString::number(set));
    return texts;
}

// Joins the enabled title labels in the order Machine, Genius, Professional, Amateur. One enabled
// title gives just its text; none gives an empty string.
QString EnabledTitle(const QWidget& window) {
    QStringList enabled;
    for (const char* title : {"Machine", "Genius", "Professional", "Amateur"}) {
        const auto* label = window.findChild<QLabel*>(u"lbl"_s + QString::fromLatin1(title));
        if (label && label->isEnabled())
            enabled << label->text();
    }
    return enabled.join(u',');
}

const QString AllModes = u"総合レベルを表示するには、すべてのモードで記録を出す必要があります。"_s;
const QString Top = u"レベルＺＳに到達しました！あなたは人間ではありません。"_s;

} // namespace

class tst_frmSougou : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() { MessageBox::TakeLog(); }

    // What the window shows for the best runs of the four rankings.
    void allRuns_data() {
        QTest::addColumn<Times>("times");
        QTest::addColumn<QStringList>("shownTimes");
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("notice"); // empty: hidden, the ladder shown
        QTest::addColumn<QString>("title");

        // The expected points fit 260000 minus 1000 per second for sets 1 to 3, doubled for set 0.
        // At 60 s that gives 200000 and 400000, for a total of 1000000 and the Professional title.
        QTest::newRow("all at 60 s") << Times{60, 60, 60, 60}
                                     << QStringList{u"60.000"_s, u"60.000"_s, u"60.000"_s, u"60.000"_s}
                                     << QStringList{u"SA"_s, u"SA"_s, u"SA"_s, u"SA"_s}
                                     << QStringList{u"400000"_s, u"200000"_s, u"200000"_s, u"200000"_s}
                                     << u"1000000"_s << QString() << u"Professional"_s;
        // At 260 s the formula reaches 0, so set 0 shows "- " with a trailing space and the total
        // is 3 × 230000. A set without points brings the notice instead of the ladder.
        QTest::newRow("260.000 s shows its time but scores nothing")
            << Times{260, 30, 30, 30} << QStringList{u"260.000"_s, u"30.000"_s, u"30.000"_s, u"30.000"_s}
            << QStringList{u"-"_s, u"ZI"_s, u"ZI"_s, u"ZI"_s}
            << QStringList{u"- "_s, u"230000"_s, u"230000"_s, u"230000"_s} << u"690000"_s << AllModes
            << QString();
        // Set 2 has no run, so the total is 460000 + 214500 + 160000 = 834500.
        QTest::newRow("one set without a run: the sum of three")
            << Times{30, 45.5f, 0, 100} << QStringList{u"30.000"_s, u"45.500"_s, u"- "_s, u"100.000"_s}
            << QStringList{u"ZI"_s, u"XD"_s, u"-"_s, u"D"_s}
            << QStringList{u"460000"_s, u"214500"_s, u"- "_s, u"160000"_s} << u"834500"_s << AllModes
            << QString();
        // 13 s in every set gives 494000 + 3 × 247000 = 1235000, which is level ZS, with its own
        // notice and the Machine title.
        QTest::newRow("overall level ZS")
            << Times{13, 13, 13, 13} << QStringList{u"13.000"_s, u"13.000"_s, u"13.000"_s, u"13.000"_s}
            << QStringList{u"ZS"_s, u"ZS"_s, u"ZS"_s, u"ZS"_s}
            << QStringList{u"494000"_s, u"247000"_s, u"247000"_s, u"247000"_s} << u"1235000"_s << Top
            << u"Machine"_s;
    }

    void allRuns() {
        QFETCH(Times, times);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        WriteRankings(dir.path(), times);
        frmSougou window(dir.path(), 4, FrameSize{});
        // A newly built window opens on the all-runs view.
        QCOMPARE(window.View(), ResultsView::AllRuns);
        QTEST(Row(window, "lblTime"), "shownTimes");
        QTEST(Row(window, "lblLevel"), "levels");
        QTEST(Row(window, "txtPoints"), "points");
        QTEST(Text(window, u"txtTotal"_s), "total");
        QCOMPARE(Shown(window, u"lblNotice"_s), !notice.isEmpty());
        if (!notice.isEmpty())
            QCOMPARE(Text(window, u"lblNotice"_s), notice);
        // Whenever a notice is shown, every part of the ladder must be hidden.
        for (const char* part :
             {"txtLevelLeft", "txtLevelRight", "lblAbove", "lblBelow", "linBar", "linAbove", "linBelow",
              "lblMarker", "lblNeededCaption", "txtNeeded", "lblNeededUnit"}) {
            if (!notice.isEmpty())
                QVERIFY2(!Shown(window, QString::fromLatin1(part)), part);
        }
        QTEST(EnabledTitle(window), "title");
        // Well-formed files leave no problems recorded.
        QVERIFY(window.TakeProblems().isEmpty());
    }

    // The ladder: which level box shows the level, where the marker stands, what is still needed.
    void ladder_data() {
        QTest::addColumn<float>("time"); // of every set
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("needed");
        QTest::addColumn<bool>("onRight");
        QTest::addColumn<double>("markerTwips"); // < 0: hidden
        QTest::addColumn<int>("step");
        // The rows put the marker at 2430 twips plus 3180 × (needed − 1) / span, with a span of
        // 10000 points for SA and 30000 for B. The result is then multiplied by the step's scale.
        // At 60 s the total is 1000000 and 1 point is needed, so the marker sits on the tick.
        QTest::newRow("at the above tick")
            << 60.0f << u"SA"_s << u"SS"_s << u"SB"_s << u"1"_s << true << 2430.0 << 4;
        // 61 s gives 995000 points, 5001 short of SS. That is half way, and the level box stays on
        // the right.
        QTest::newRow("half way: right box")
            << 61.0f << u"SA"_s << u"SS"_s << u"SB"_s << u"5001"_s << true << 2430.0 + 1590 << 4;
        // At 61.5 s the total is 7501 short, three quarters across, and the level box is on the
        // left.
        QTest::newRow("three quarters: left box, largest size")
            << 61.5f << u"SA"_s << u"SS"_s << u"SB"_s << u"7501"_s << false << (2430.0 + 2385) * 1.355 << 1;
        QTest::newRow("one-letter level, smallest size")
            << 85.0f << u"B"_s << u"A"_s << u"C"_s << u"5001"_s << true
            << (2430.0 + 3180 * 5000 / 30000.0) * 0.925 << 5;
        // 250 s gives 50000 points, below level J, so the level reads "-", no marker is shown, and
        // 200001 points are needed.
        QTest::newRow("below J: no marker")
            << 250.0f << u"-"_s << u"J"_s << u"-"_s << u"200001"_s << true << -1.0 << 3;
    }

    void ladder() {
        QFETCH(float, time);
        QFETCH(QString, level);
        QFETCH(bool, onRight);
        QFETCH(double, markerTwips);
        QFETCH(int, step);
        QTemporaryDir dir;
        WriteRankings(dir.path(), {time, time, time, time});
        frmSougou window(dir.path(), step, FrameSize{});
        QVERIFY(!Shown(window, u"lblNotice"_s));
        QTEST(Text(window, u"lblAbove"_s), "above");
        QTEST(Text(window, u"lblBelow"_s), "below");
        QTEST(Text(window, u"txtNeeded"_s), "needed");
        QCOMPARE(Shown(window, u"txtLevelRight"_s), onRight);
        QCOMPARE(Shown(window, u"txtLevelLeft"_s), !onRight);
        QCOMPARE(Text(window, onRight ? u"txtLevelRight"_s : u"txtLevelLeft"_s), level);
        QCOMPARE(Shown(window, u"lblMarker"_s), markerTwips >= 0);
        if (markerTwips >= 0)
            QCOMPARE(window.findChild<QLabel*>(u"lblMarker"_s)->x(), ToPixels(markerTwips));
        // Two-letter codes in the fixed-pitch face.
        QCOMPARE(window.findChild<QLabel*>(u"lblAbove"_s)->font().family(),
                 Fonts::Named(level.size() == 2 ? Fonts::Gothic : Fonts::PGothic, 9).family());
    }

    void f2CyclesTheViews_data() {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("opened") << 0 << u"ピコラント英単語　　総合成績"_s << u"各モードの成績"_s
                                << u"総合成績"_s;
        QTest::newRow("once") << 1 << u"ピコラント英単語　　ミス１％以内総合成績"_s
                              << u"各モードのミス１％以内成績"_s << u"ミス１％以内総合成績"_s;
        QTest::newRow("twice") << 2 << u"ピコラント英単語　　ノーミス総合成績"_s
                               << u"各モードのノーミス成績"_s << u"ノーミス総合成績"_s;
        QTest::newRow("three times") << 3 << u"ピコラント英単語　　総合成績"_s << u"各モードの成績"_s
                                     << u"総合成績"_s;
    }

    void f2CyclesTheViews() {
        QFETCH(int, presses);
        QTemporaryDir dir;
        frmSougou window(dir.path(), 4, FrameSize{});
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(window.findChild<QWidget*>(u"cmdOK"_s), Qt::Key_F2);
        QTEST(window.windowTitle(), "caption");
        QTEST(window.findChild<QGroupBox*>(u"fraUpper"_s)->title(), "upper");
        QTEST(window.findChild<QGroupBox*>(u"fraLower"_s)->title(), "lower");
        QCOMPARE(int(window.View()), presses % 3);
    }

    // The views take their runs from the run detail files: the 1 % view the faster of the two
    // (a tie to the run without a miss), the no-miss view only the run without a miss.
    void detailViews() {
        QTemporaryDir dir;
        WriteRankings(dir.path(), {13, 13, 13, 13});
        for (int set = 0; set < 4; ++set) {
            RunDetails details{};
            // Entry 2 is the run without a miss, on day 41182 (shown as 12.09.30). Entry 3 has 2
            // misses: 55 s in set 1 and 60 s elsewhere, on day 41180 + set.
            details[2].Total = 60;
            details[2].RankOrDay = 41182; // 12.09.30
            details[3].Total = set == 1 ? 55.0f : 60.0f;
            details[3].Misses = 2;
            // Day numbers step one day each: in the expected dates, 41181 reads 12.09.29 and 41183
            // reads 12.10.01.
            details[3].RankOrDay = 41180 + set;
            if (set == 3)
                details[2] = RunDetail{}; // no run without a miss
            WriteBytes(dir.filePath(DetailFileName(set)), SerializeDetails(details));
        }
        frmSougou window(dir.path(), 4, FrameSize{});
        // At 13 s in every set, the opening view reaches ZS.
        QCOMPARE(Text(window, u"lblNotice"_s), Top);
        // The 1 % view.
        window.NextView();
        // Set 1 takes the faster 55 s run. Sets 0 and 2 tie at 60 s and take the no-miss run. Set
        // 3 has only the run with misses.
        QCOMPARE(Row(window, "lblTime"), (QStringList{u"60.000"_s, u"55.000"_s, u"60.000"_s, u"60.000"_s}));
        QCOMPARE(Row(window, "lblDate"),
                 (QStringList{u"12.09.30"_s, u"12.09.29"_s, u"12.09.30"_s, u"12.10.01"_s}));
        // The total's date is the latest of the four set dates.
        QCOMPARE(Text(window, u"lblTotalDate"_s), u"12.10.01"_s);
        QVERIFY(!Shown(window, u"lblNotice"_s));
        // The no-miss view: set 3 has no run at all.
        window.NextView();
        QCOMPARE(Row(window, "lblTime"), (QStringList{u"60.000"_s, u"60.000"_s, u"60.000"_s, u"- "_s}));
        QCOMPARE(Row(window, "txtPoints"), (QStringList{u"400000"_s, u"200000"_s, u"200000"_s, u"- "_s}));
        // 400000 + 2 × 200000.
        QCOMPARE(Text(window, u"txtTotal"_s), u"800000"_s);
        // After the view that reached ZS, a set without a run asks for all modes again.
        QCOMPARE(Text(window, u"lblNotice"_s), AllModes);
        QVERIFY(Shown(window, u"lblNotice"_s));
        QCOMPARE(EnabledTitle(window), QString());
    }

    // A ranking that could not be read scores nothing, and the user is told which file it was.
    void unreadableRankingScoresNothing() {
        QTemporaryDir dir;
        WriteRankings(dir.path(), {30, 30, 30, 30});
        // A folder under the file's name makes reading that ranking fail.
        QFile::remove(dir.filePath(u"TimeG-P.log"_s));
        QVERIFY(QDir(dir.path()).mkdir(u"TimeG-P.log"_s));
        FakeClock clock;
        Program program(dir.path(), clock);
        QWidget mainWindow;
        QStringList points;
        QString total;
        // The callback fires for both message boxes; only the one naming the window reads its
        // values.
        MessageBox::SetWhileOpen([&](const QString& what) {
            if (auto* window = mainWindow.findChild<frmSougou*>(); window && what == u"frmSougou"_s) {
                points = Row(*window, "txtPoints");
                total = Text(*window, u"txtTotal"_s);
            }
        });
        frmSougou::Show(mainWindow, program, 4, FrameSize{}, false);
        MessageBox::SetWhileOpen({});
        const QStringList log = MessageBox::TakeLog();
        // First the error naming the file, then the window itself.
        QCOMPARE(log.size(), 2);
        QVERIFY2(log[0].contains(u"TimeG-P.log"_s), qPrintable(log[0]));
        QCOMPARE(log[1], u"frmSougou"_s);
        // Set 2 scores nothing, so the total is 460000 + 2 × 230000 = 920000.
        QCOMPARE(points, (QStringList{u"460000"_s, u"230000"_s, u"- "_s, u"230000"_s}));
        QCOMPARE(total, u"920000"_s);
        // Nothing was written in the folder's place.
        QVERIFY(QFileInfo(dir.filePath(u"TimeG-P.log"_s)).isDir());
    }

    // Damaged rankings: short, binary or absurd times never give points they do not hold.
    void damagedRankings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << QByteArray("\x04\x00", 2);
        QTest::newRow("binary") << QByteArray(5000, '\xff');
    }

    void damagedRankings() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        WriteRankings(dir.path(), {30, 30, 30, 30});
        // Each row replaces set 0's file. The other three sets at 30 s still sum to 690000, and
        // the damaged bytes are left as they were.
        WriteBytes(dir.filePath(u"Time1500.log"_s), bytes);
        frmSougou window(dir.path(), 4, FrameSize{});
        QCOMPARE(Text(window, u"txtPoints0"_s), u"- "_s);
        QCOMPARE(Text(window, u"txtTotal"_s), u"690000"_s);
        QCOMPARE(ReadBytes(dir.filePath(u"Time1500.log"_s)), bytes);
    }

    void placement_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QPoint>("at");
        // Centred: x = 100 + (800 − 554) / 2 = 223 and y = 80 + (500 − 296) / 2 = 182.
        QTest::newRow("centred over the main window")
            << QRect(100, 80, 800, 500) << false << false << QPoint(223, 182);
        QTest::newRow("compact: at its corner")
            << QRect(100, 80, 800, 40) << true << false << QPoint(100, 80);
        // Kept 33 pixels (495 twips) clear of the bottom of a 1024 x 768 screen.
        QTest::newRow("compact, low, kept on screen")
            << QRect(600, 700, 800, 40) << true << true << QPoint(1024 - 554, 768 - 33 - 296);
        // Without keep, the compact corner position holds even when it runs off the screen.
        QTest::newRow("low, not kept") << QRect(600, 700, 800, 40) << true << false << QPoint(600, 700);
    }

    void placement() {
        QFETCH(QRect, owner);
        QFETCH(bool, compact);
        QFETCH(bool, keep);
        QTEST(frmSougou::PlaceAt(owner, QSize(554, 296), compact, keep, QRect(0, 0, 1024, 768)), "at");
    }

    // The window grows with the size step by its own factors.
    void sizes_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("1") << 1 << QSize(ToPixels(8310 * 1.355), ToPixels(4440 * 1.355));
        // At step 4 the factor is 1: 8310 × 4440 twips become 554 × 296 pixels, at 15 twips to the
        // pixel.
        QTest::newRow("4") << 4 << QSize(554, 296);
        QTest::newRow("5") << 5 << QSize(ToPixels(8310 * 0.925), ToPixels(4440 * 0.925));
    }

    void sizes() {
        QFETCH(int, step);
        QTemporaryDir dir;
        const frmSougou window(dir.path(), step, FrameSize{});
        QTEST(window.OuterSize(), "outer");
        // The window is already resized to its outer size without being shown.
        QCOMPARE(window.size(), window.OuterSize());
    }
};

PICORANT_TEST_GUI(tst_frmSougou)
#include "tst_frmsougou.moc"
