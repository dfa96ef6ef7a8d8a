/*
 * Tests the key heat window frmKeyHeat. The window reads a set's detail file from the data folder
 * and colours each key by its miss rate or its mean key time. Most tests write one synthetic run
 * (SlowA) with SerializeDetails, then open the window on set 1 at step 4 with a fixed frame. They
 * compare key colours both as reported and as painted, and check the legend labels and tool tips.
 * They also check that the chosen view is kept in picorant.ini, and the note shown when the file
 * is missing, damaged or replaced by a folder.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/ExtraSettings.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmKeyHeat.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

// Lets HeatView be used as a QTest data column.
Q_DECLARE_METATYPE(HeatView)

namespace {

// Key indices in the window's key layout; KeyQ is never typed in SlowA and checks the no-figure
// colour.
constexpr int KeyA = 25;
constexpr int KeyS = 26;
constexpr int KeyQ = 13;
// Set 1, whose detail file the notes below name "DtldA-F.log".
constexpr int Set = 1;

// One run: "s" is typed fast and never missed, "a" slowly and missed every other time.
RunDetail SlowA() {
    // 400 keystrokes: even indices are "a" and odd ones "s", 200 of each. Each "a" takes 600 and
    // each "s" 100, shown as 0.600秒 and 0.100秒. Only an "a" at an index divisible by 4 is missed,
    // which is 100 of the 200 (50.0%); "s" is never missed.
    RunDetail run;
    for (int i = 0; i < 400; ++i) {
        const bool a = i % 2 == 0;
        run.Chars[std::size_t(i)] = a ? u"a"_s : u"s"_s;
        run.KeyTimes[std::size_t(i)] = a ? 600 : 100;
        run.MissOffsets[std::size_t(i)] = a && i % 4 == 0 ? 200 : 0;
    }
    run.Total = 70;
    return run;
}

void WriteDetails(const QString& dir, const RunDetail& run) {
    // Only slot 0 of the value-initialised RunDetails holds the run.
    RunDetails details{};
    details[0] = run;
    WriteBytes(QDir(dir).filePath(DetailFileName(Set)), SerializeDetails(details));
}

QString Text(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<QLabel*>(name);
    // A missing label yields a "<no name>" marker, so the comparison fails with a readable value
    // instead of a null dereference.
    return label ? label->text() : u"<no %1>"_s.arg(name);
}

QColor Painted(frmKeyHeat& window, int key) {
    const QImage image = window.Picture().grab().toImage();
    // Samples a point just inside the key's rectangle on a grab of the painted picture.
    return image.pixelColor(window.KeyRect(key).topLeft() + QPoint(2, 2));
}

constexpr FrameSize Frame{120, 810, 300};

} // namespace

class tst_frmKeyHeat : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() { MessageBox::TakeLog(); }

    // The slow, often missed key is painted hottest and the fast one coolest, in either view.
    void slowAndFastKeysDiffer_data() {
        QTest::addColumn<HeatView>("view");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        // Low and high legend ends: S's 0.0% and A's 50.0% by misses, S's 0.100 s and A's 0.600 s
        // by time.
        QTest::newRow("miss rate") << HeatView::MissRate << u"0.0%"_s << u"50.0%"_s;
        QTest::newRow("mean time") << HeatView::MeanTime << u"0.100秒"_s << u"0.600秒"_s;
    }
    void slowAndFastKeysDiffer() {
        QFETCH(HeatView, view);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteDetails(dir.path(), SlowA());
        frmKeyHeat window(dir.path(), Set, 4, Frame);
        window.SetView(view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // In both views A is hottest, S coolest, and Q, with no figures, gets the no-figure
        // colour.
        QCOMPARE(window.KeyColour(KeyA), frmKeyHeat::HeatColour(1));
        QCOMPARE(window.KeyColour(KeyS), frmKeyHeat::HeatColour(0));
        QCOMPARE(window.KeyColour(KeyQ), frmKeyHeat::NoFigureColour());
        // Ensures the two ends differ, so the comparisons above actually tell the keys apart.
        QVERIFY(frmKeyHeat::HeatColour(1) != frmKeyHeat::HeatColour(0));
        // The painted picture must match the colours the window reports.
        QCOMPARE(Painted(window, KeyA), frmKeyHeat::HeatColour(1));
        QCOMPARE(Painted(window, KeyS), frmKeyHeat::HeatColour(0));
        QCOMPARE(Painted(window, KeyQ), frmKeyHeat::NoFigureColour());
        QCOMPARE(Text(window, u"lblLow"_s), low);
        QCOMPARE(Text(window, u"lblHigh"_s), high);
    }

    void toolTipOnHover_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("tip");
        QTest::newRow("slow key") << KeyA
                                  << u"A キー\nミス率 50.0%（200打中 100打）\n平均 0.600秒（199打）"_s;
        QTest::newRow("fast key") << KeyS << u"S キー\nミス率 0.0%（200打中 0打）\n平均 0.100秒（200打）"_s;
        // A key never typed shows 記録なし for both figures.
        QTest::newRow("never typed") << KeyQ << u"Q キー\nミス率 記録なし\n平均 記録なし"_s;
    }
    void toolTipOnHover() {
        QFETCH(int, key);
        QFETCH(QString, tip);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteDetails(dir.path(), SlowA());
        frmKeyHeat window(dir.path(), Set, 4, Frame);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.KeyTip(key), tip);
        QWidget& picture = window.Picture();
        const QPoint at = window.KeyRect(key).center();
        QHelpEvent help(QEvent::ToolTip, at, picture.mapToGlobal(at));
        QApplication::sendEvent(&picture, &help);
        // QTRY_COMPARE retries, because the tool tip may appear after the event returns.
        QTRY_COMPARE(QToolTip::text(), tip);
        // Hides the tip so the next data row starts without one.
        QToolTip::hideText();
    }

    // The choice of view is kept in picorant.ini and the next window opens with it.
    void viewChoiceKept() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            frmKeyHeat window(dir.path(), Set, 4, Frame);
            // With no settings file the view starts on miss rate.
            QCOMPARE(window.View(), HeatView::MissRate);
            window.findChild<QRadioButton*>(u"optTime"_s)->click();
            QCOMPARE(window.View(), HeatView::MeanTime);
        }
        // The scope closed the first window; the time view must now be stored in the settings.
        QVERIFY(ExtraSettings::Load(dir.path()).KeyHeatByTime);
        frmKeyHeat window(dir.path(), Set, 4, Frame);
        QCOMPARE(window.View(), HeatView::MeanTime);
        QVERIFY(window.findChild<QRadioButton*>(u"optTime"_s)->isChecked());
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // Missing, empty and damaged files: every key without a colour, and a line saying why.
    void emptyPictureWithAReason_data() {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("note");
        // Nothing is written, so the set has no file at all.
        QTest::newRow("no file") << QByteArray() << false << u"この単語セットの記録はまだありません。"_s;
        // 3000 bytes of 0xff are read, but no record comes out of them.
        QTest::newRow("damaged file")
            << QByteArray(3000, '\xff') << false << u"「DtldA-F.log」に読み取れる記録がありません。"_s;
        // A folder with the file's name cannot be opened as a file.
        QTest::newRow("a folder in its place")
            << QByteArray() << true << u"「DtldA-F.log」を読み込めませんでした。"_s;
    }
    void emptyPictureWithAReason() {
        QFETCH(QByteArray, detail);
        QFETCH(bool, folder);
        QFETCH(QString, note);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (folder)
            QVERIFY(QDir(dir.path()).mkdir(DetailFileName(Set)));
        else if (!detail.isEmpty())
            WriteBytes(QDir(dir.path()).filePath(DetailFileName(Set)), detail);
        frmKeyHeat window(dir.path(), Set, 4, Frame);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Whatever the cause, every key gets the no-figure colour.
        for (int key = 0; key < KeyCount; ++key)
            QCOMPARE(window.KeyColour(key), frmKeyHeat::NoFigureColour());
        QCOMPARE(Text(window, u"lblNote"_s), note);
        QCOMPARE(Text(window, u"lblLow"_s), QString());
        // The reason is shown in the window only; no message box is raised.
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }
};

PICORANT_TEST_GUI(tst_frmKeyHeat)
#include "tst_frmkeyheat.moc"
