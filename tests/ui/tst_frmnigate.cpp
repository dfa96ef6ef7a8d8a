/*
 * Drives the weak-word practice window through its Qt widgets with a fake clock, beeper, input
 * method and speaker, checking labels, list contents, buttons and the bytes written back to the
 * data files. Each test calls Open, which writes a weak-word file with three listable words, a
 * ranking whose first place is 60 s and a two-entry dictionary, then builds and shows a fresh
 * window. init resets the fakes, and cleanup drops the window, drains the message-box log and
 * turns save failures off. Key, Type and Click send input to whichever widget has the focus, so
 * the tests rely on the window moving the focus itself.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/ExtraSettings.h"
#include "app/Meanings.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/FakeSpeech.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "storage/RecordFile.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmNigate.h"
#include "ui/widgets/DrillGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Size of one record in the weak-word and letter-pair files; WeakFile puts the time sample at
// offset 0 and the loss sample at offset 40.
constexpr int RecordBytes = 80;

// Weak-word records with one time sample and one loss sample each.
QByteArray WeakFile(const QList<std::pair<int, float>>& words) {
    // 1500 zeroed records, one per word of the set; an all-zero record is what a removed word is
    // expected to leave behind, as typingTheWholeDrill checks.
    QByteArray file(1500 * RecordBytes, '\0');
    for (const auto& [index, time] : words) {
        // Writes the 4-byte value from Single over the record's first field; the fixed 0.0625 loss
        // is shown rounded as 0.063 in choosingAWord.
        file.replace(index * RecordBytes, 4, Single(time));
        file.replace(index * RecordBytes + 40, 4, Single(0.0625f));
    }
    return file;
}

// Filler word list in which only indices 3, 7 and 9 have their own text, matching the records
// ThreeWeakWords sets; index 20 keeps "x".
QStringList Words() {
    QStringList words(1500, u"x"_s);
    words[3] = u"abcd"_s;
    words[7] = u"ice_cream"_s;
    words[9] = u"go"_s;
    return words;
}

// 1st place 60 s: target 0.150, weak above 0.300. Listed: abcd, ice_cream, go.
const QList<std::pair<int, float>> ThreeWeakWords = {{9, 0.4f}, {3, 0.5f}, {7, 0.45f}, {20, 0.3f}};

// Returns "(none)" when no label has that object name, so a missing label shows up as a failed
// comparison rather than a crash.
QString Text(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : u"(none)"_s;
}

QPushButton* Button(const QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

QListWidget* List(const QWidget& window) {
    return window.findChild<QListWidget*>(u"lstWords"_s);
}

} // namespace

class tst_frmNigate : public WindowTest {
    Q_OBJECT

private slots:
    // The fakes live as members across all tests, so their counters and the clock are put back to
    // zero before each one.
    void init() {
        m_speaker.Spoken.clear();
        m_speaker.Stopped = 0;
        m_speaker.Unavailable = false;
        m_beeper.Count = 0;
        m_clock.Set(0);
    }

    void cleanup() {
        // Drops the window, discards messages left in the MessageBox log and turns off any save
        // failure a test injected, so nothing carries into the next test.
        m_window.reset();
        MessageBox::TakeLog();
        FailSavesAt(SaveStep::None);
    }

    // The set index is Open's first argument and picks both which Poor file is written and which
    // caption is expected.
    void captions_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1500") << 0 << u"ピコラント英単語 （基本英単語1500） 苦手練習"_s;
        QTest::newRow("A-F") << 1 << u"ピコラント英単語 （拡張基本英単語A-F） 苦手練習"_s;
        QTest::newRow("G-P") << 2 << u"ピコラント英単語 （拡張基本英単語G-P） 苦手練習"_s;
        QTest::newRow("Q-Z") << 3 << u"ピコラント英単語 （拡張基本英単語Q-Z） 苦手練習"_s;
    }
    void captions() {
        QFETCH(int, set);
        QFETCH(QString, caption);
        frmNigate& window = Open(set);
        QCOMPARE(window.windowTitle(), caption);
    }

    // As a user meets it: shown, with the list given the focus, no word is chosen yet.
    void controlsBeforeAChoice() {
        frmNigate& window = Open();
        // Focus arrives by tab reason, as when a user tabs in, and the list must still report no
        // current row.
        List(window)->setFocus(Qt::TabFocusReason);
        QCOMPARE(List(window)->currentRow(), -1);
        QStringList frames;
        for (const char* name : {"fraList", "fraDrill", "fraComment", "fraPairs"})
            frames << window.findChild<QGroupBox*>(QString::fromLatin1(name))->title();
        QCOMPARE(frames, (QStringList{u"苦手単語リスト"_s, u"苦手単語練習"_s, u"コメント"_s,
                                      u"注意すべき文字の並び"_s}));
        QCOMPARE(window.findChild<QGroupBox*>(u"fraList"_s)->toolTip(),
                 u"[Esc]でやり直し、[F1]でひとつ上を選択、[F2]でひとつ下を選択できます。"_s);
        QCOMPARE(Text(window, "lblListHeading"), u"< 苦手順 (最大100個) >"_s);
        QCOMPARE(Text(window, "lblPrompt"), u"リストから練習する単語を選択してください。"_s);
        QCOMPARE(Text(window, "lblComment"), u"単語選択後スペースでスタート"_s);
        // The target 0.150 follows from the 60 s first place in Time1500.log; the four statistics
        // labels show "- " until a word is chosen.
        QCOMPARE(Text(window, "lblTarget"), u"0.150"_s);
        for (const char* name : {"lblMeanTime", "lblMeanLoss", "lblSamples", "lblTimeLimit"})
            QCOMPARE(Text(window, name), u"- "_s);
        // Three, not four: word 20 at 0.3 is not above the 0.300 threshold.
        QCOMPARE(Text(window, "lblCount"), u"3"_s);
        QCOMPARE(Text(window, "lblTargetUnit"), u"秒/打"_s);
        QCOMPARE(Text(window, "lblTimeLimitUnit"), u"秒"_s);
        QCOMPARE(Text(window, "lblNote"),
                 u"選択した苦手単語10個を制限時間内に打ち終わると、その単語は苦手リストから削除されます。"_s);
        QStringList items;
        for (int i = 0; i < List(window)->count(); ++i)
            items << List(window)->item(i)->text();
        QCOMPARE(items, (QStringList{u"abcd"_s, u"ice_cream"_s, u"go"_s}));
        QCOMPARE(Button(window, "Start")->text(), u"スタート"_s);
        QCOMPARE(Button(window, "cmdRetry")->text(), u"リトライ"_s);
        QCOMPARE(Button(window, "cmdCancel")->text(), u"ｷｬﾝｾﾙ"_s);
        QVERIFY(!Button(window, "Start")->isEnabled());
        QVERIFY(!Button(window, "cmdRetry")->isEnabled());
        // Space with no chosen word must neither start the drill nor change the comment.
        Key(window, Qt::Key_Space);
        QVERIFY(window.Drill().CurrentPhase() != WeakDrill::Phase::Running);
        QCOMPARE(Text(window, "lblComment"), u"単語選択後スペースでスタート"_s);
    }

    void choosingAWord() {
        frmNigate& window = Open();
        // Row 0 is abcd, the slowest at 0.5; choosing it fills the statistics and moves the focus
        // to Start, so that Space starts the drill.
        Click(window, 0);
        QCOMPARE(Text(window, "lblMeanTime"), u"0.500"_s);
        QCOMPARE(Text(window, "lblMeanLoss"), u"0.063"_s);
        QCOMPARE(Text(window, "lblSamples"), u"1"_s);
        QCOMPARE(Text(window, "lblTimeLimit"), u"7.500"_s);
        QCOMPARE(Text(window, "lblComment"), u"スペースでスタート"_s);
        QVERIFY(Button(window, "Start")->isEnabled());
        QCOMPARE(window.focusWidget(), Button(window, "Start"));
    }

    void typingTheWholeDrill() {
        frmNigate& window = Open();
        Click(window, 0);
        Key(window, Qt::Key_Space); // "スタート" has the focus
        QCOMPARE(window.Drill().CurrentPhase(), WeakDrill::Phase::Running);
        QVERIFY(!Button(window, "Start")->isEnabled());
        // Each of the ten rounds types the word and its space, then advances the fake clock by
        // half a second and ticks the pacer by hand, since no real timer drives it here.
        for (int r = 0; r < 10; ++r) {
            Type(window, u"abcd"_s);
            Key(window, Qt::Key_Space);
            m_clock.Advance(500);
            window.PacerTick();
        }
        QCOMPARE(Text(window, "lblComment"), u"克服！リストから削除しました。"_s);
        QCOMPARE(window.findChild<QLabel*>(u"lblComment"_s)->palette().color(QPalette::WindowText),
                 QColor(255, 0, 0));
        QCOMPARE(List(window)->count(), 2);
        QCOMPARE(List(window)->item(0)->text(), u"ice_cream"_s);
        QCOMPARE(Text(window, "lblCount"), u"2"_s);
        // A drill finished without a miss must not beep.
        QCOMPARE(m_beeper.Count, 0);
        QByteArray expected = WeakFile(ThreeWeakWords);
        // The saved file should differ from what Open wrote only in record 3 (abcd), which is
        // zeroed.
        expected.replace(3 * RecordBytes, RecordBytes, QByteArray(RecordBytes, '\0'));
        QCOMPARE(ReadBytes(DataFile(u"Poor1500.log"_s)), expected);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    void missesBeepAndTurnRed() {
        // Back-space mode is on, so a miss blocks further typing until it is erased.
        frmNigate& window = Open(0, true);
        Click(window, 1);
        Key(window, Qt::Key_Space);
        Type(window, u"ice_"_s); // the underscore key where "_" is expected
        QCOMPARE(m_beeper.Count, 1);
        // Cell (0, 3) is the fourth character of the word, where the wrong key was pressed.
        QCOMPARE(window.Drill().At(0, 3).Look, WeakDrill::CellLook::Missed);
        Type(window, u"x"_s); // blocked: only a beep
        QCOMPARE(m_beeper.Count, 2);
        // Backspace removes the miss; Space is then accepted at the position of the "_", leaving
        // the cursor at 4.
        Key(window, Qt::Key_Backspace);
        Key(window, Qt::Key_Space);
        QCOMPARE(window.Drill().Position(), 4);
    }

    void outOfTime() {
        frmNigate& window = Open();
        Click(window, 0);
        Key(window, Qt::Key_Space);
        // Seven rounds are fewer than the ten needed, so the drill can only end by running out of
        // time.
        for (int r = 0; r < 7; ++r) {
            Type(window, u"abcd"_s);
            Key(window, Qt::Key_Space);
        }
        // The 10 s cap keeps the loop finite if the phase never leaves Running.
        while (window.Drill().CurrentPhase() == WeakDrill::Phase::Running && m_clock.Milliseconds() < 10000) {
            m_clock.Advance(50);
            window.PacerTick();
        }
        QCOMPARE(Text(window, "lblComment"), u"練習が足りません"_s);
        QVERIFY(Button(window, "cmdRetry")->isEnabled());
        QCOMPARE(window.focusWidget(), Button(window, "cmdRetry"));
        // Space on "リトライ" does nothing; the button itself does.
        QTest::keyClick(Button(window, "cmdRetry"), Qt::Key_Space);
        // A key click on the focused Retry button must leave the phase at OutOfTime; only the
        // mouse click below returns it to Chosen.
        QCOMPARE(window.Drill().CurrentPhase(), WeakDrill::Phase::OutOfTime);
        QTest::mouseClick(Button(window, "cmdRetry"), Qt::LeftButton);
        QCOMPARE(window.Drill().CurrentPhase(), WeakDrill::Phase::Chosen);
        QCOMPARE(Text(window, "lblComment"), u"スペースでスタート"_s);
        QVERIFY(window.isVisible());
    }

    void windowKeys() {
        frmNigate& window = Open();
        Click(window, 1);
        // From row 1, F1 moves up to row 0 and a second F1 stays there; the three F2 presses then
        // stop at the last row, 2.
        Key(window, Qt::Key_F1);
        QCOMPARE(List(window)->currentRow(), 0);
        Key(window, Qt::Key_F1);
        QCOMPARE(List(window)->currentRow(), 0);
        Key(window, Qt::Key_F2);
        Key(window, Qt::Key_F2);
        Key(window, Qt::Key_F2);
        QCOMPARE(List(window)->currentRow(), 2);
        // Moving the selection with F1 and F2 also changes the drill's word.
        QCOMPARE(window.Drill().Word().Text, u"go"_s);
        Key(window, Qt::Key_Space);
        Type(window, u"g"_s);
        Key(window, Qt::Key_Escape); // restarts the word, never closes the window
        QVERIFY(window.isVisible());
        QCOMPARE(window.Drill().CurrentPhase(), WeakDrill::Phase::Chosen);
        QCOMPARE(window.Drill().Word().Text, u"go"_s);
    }

    void emptyList() {
        // Only word 20 is recorded, at 0.3, which is not above 0.300, so no word qualifies for the
        // list.
        WriteBytes(DataFile(u"Poor1500.log"_s), WeakFile({{20, 0.3f}}));
        // writeWeakFile is false so that Open keeps the file written just above.
        frmNigate& window = Open(0, false, false);
        QCOMPARE(Text(window, "lblPrompt"), u"データが不足しています。"_s);
        QCOMPARE(List(window)->count(), 0);
        QCOMPARE(Text(window, "lblCount"), u"0"_s);
        // Escape and F2 on an empty list must leave the drill in NoWord with Start disabled.
        Key(window, Qt::Key_Escape);
        Key(window, Qt::Key_F2);
        QVERIFY(!Button(window, "Start")->isEnabled());
        QCOMPARE(window.Drill().CurrentPhase(), WeakDrill::Phase::NoWord);
    }

    void lastWordRemoved() {
        // go is the only listed word, so mastering it empties the list.
        WriteBytes(DataFile(u"Poor1500.log"_s), WeakFile({{9, 0.4f}}));
        frmNigate& window = Open(0, false, false);
        Click(window, 0);
        Key(window, Qt::Key_Space);
        // The clock is never advanced, so all ten rounds finish within the limit.
        for (int r = 0; r < 10; ++r) {
            Type(window, u"go"_s);
            Key(window, Qt::Key_Space);
        }
        QCOMPARE(Text(window, "lblPrompt"), u"データが不足しています。"_s);
        QCOMPARE(List(window)->count(), 0);
    }

    void saveThatFailsKeepsTheWord() {
        frmNigate& window = Open();
        Click(window, 2);
        Key(window, Qt::Key_Space);
        // From here on, saving fails at the flush step, so the mastered word must stay on the list
        // and the file must keep its old bytes.
        FailSavesAt(SaveStep::Flush);
        for (int r = 0; r < 10; ++r) {
            Type(window, u"go"_s);
            Key(window, Qt::Key_Space);
        }
        FailSavesAt(SaveStep::None);
        const QStringList shown = MessageBox::TakeLog();
        QCOMPARE(shown.size(), 1);
        // The single message must name the file that could not be saved.
        QVERIFY2(shown[0].contains(u"Poor1500.log"_s), qPrintable(shown[0]));
        QCOMPARE(List(window)->count(), 3);
        QCOMPARE(ReadBytes(DataFile(u"Poor1500.log"_s)), WeakFile(ThreeWeakWords));
        QVERIFY(Button(window, "cmdRetry")->isEnabled());
    }

    void unreadableFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("weak words") << u"Poor1500.log"_s;
        QTest::newRow("ranking") << u"Time1500.log"_s;
    }
    void unreadableFiles() {
        QFETCH(QString, name);
        // A directory with the file's name makes reading it fail while the name stays present in
        // the data folder.
        QFile::remove(DataFile(name));
        QVERIFY(QDir(DataDir()).mkdir(name));
        // For Poor1500.log, writeWeakFile is false so Open does not write over the directory;
        // Time1500.log is skipped by Open's own isDir check.
        frmNigate& window = Open(0, false, name != u"Poor1500.log"_s);
        QCOMPARE(window.Problems().size(), 1);
        QVERIFY2(window.Problems()[0].contains(name), qPrintable(window.Problems()[0]));
        // The window reports exactly one problem naming the file and leaves the directory in
        // place.
        QVERIFY(QFileInfo(DataFile(name)).isDir());
    }

    // From the main window: at its top-left corner and of its size, the current set's words and
    // the settings' threshold; a file that could not be read is named first.
    // The chosen word's meaning shows once the dictionary is read; the word is said when it is
    // chosen and when it is mastered, never while the pacer runs, and not again for a retry.
    void meaningAndVoice() {
        frmNigate& window = Open();
        Click(window, 1);
        // Right after the click the dictionary is still being read; Wait blocks until it is done.
        QCOMPARE(Text(window, "lblMeaning"), QString()); // still reading
        m_meanings->Wait();
        QCOMPARE(Text(window, "lblMeaning"), u"アイスクリーム"_s);
        // The underscore of ice_cream is spoken as a space.
        QCOMPARE(m_speaker.Spoken, QStringList{u"ice cream"_s});
        Key(window, Qt::Key_Escape); // the same word again
        QCOMPARE(m_speaker.Spoken.size(), 1);
        Click(window, 0);
        QCOMPARE(Text(window, "lblMeaning"), QString()); // no entry for "abcd"
        QCOMPARE(m_speaker.Spoken, (QStringList{u"ice cream"_s, u"abcd"_s}));
        Key(window, Qt::Key_Space);
        // Starting the drill stops the speech in progress.
        QCOMPARE(m_speaker.Stopped, 1);
        for (int r = 0; r < 10; ++r) {
            Type(window, u"abcd"_s);
            Key(window, Qt::Key_Space);
            // No new speech during the first nine rounds; the tenth, which masters the word,
            // speaks it once more.
            if (r < 9)
                QCOMPARE(m_speaker.Spoken.size(), 2);
        }
        QCOMPARE(window.Drill().CurrentPhase(), WeakDrill::Phase::Succeeded);
        QCOMPARE(m_speaker.Spoken, (QStringList{u"ice cream"_s, u"abcd"_s, u"abcd"_s}));
    }

    // The check item: kept in picorant.ini; without an English voice it is off, disabled, and
    // its tool tip says what to install.
    void voiceSwitch_data() {
        // spoken is what choosing row 0 should say: the word when the voice is on, nothing when it
        // is turned off or unavailable.
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<QStringList>("spoken");
        QTest::newRow("on") << false << false << QStringList{u"abcd"_s};
        QTest::newRow("turned off") << false << true << QStringList();
        QTest::newRow("no voice") << true << false << QStringList();
    }
    void voiceSwitch() {
        QFETCH(bool, unavailable);
        QFETCH(bool, turnOff);
        QFETCH(QStringList, spoken);
        m_speaker.Unavailable = unavailable;
        frmNigate& window = Open();
        auto* box = window.findChild<QCheckBox*>(u"chkSpeak"_s);
        QCOMPARE(box->isEnabled(), !unavailable);
        QCOMPARE(box->isChecked(), !unavailable);
        QCOMPARE(box->toolTip().contains(u"sudo apt install"_s), unavailable);
        if (turnOff) {
            // Clicks 4 pixels from the left edge, on the indicator, so the click toggles the box.
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
            QVERIFY(!box->isChecked());
            // The choice is saved at once to the extra settings in the data folder.
            QCOMPARE(ExtraSettings::Load(DataDir()).SpeakPractice, false);
            // A new window must read the saved choice back.
            m_window.reset();
            frmNigate& again = Open();
            QVERIFY(!again.findChild<QCheckBox*>(u"chkSpeak"_s)->isChecked());
        }
        // m_window is whichever window Open made last, the reopened one when turnOff is set.
        Click(*m_window, 0);
        QCOMPARE(m_speaker.Spoken, spoken);
    }

    void shownOverTheMainWindow() {
        // Set 1 data: words 3 (0.5) and 4 (0.2), and an unreadable ranking made a directory.
        WriteBytes(DataFile(u"PoorA-F.log"_s), WeakFile({{3, 0.5f}, {4, 0.2f}}));
        QVERIFY(QDir(DataDir()).mkdir(u"TimeA-F.log"_s));
        Program program(DataDir(), m_clock);
        program.StartUp();
        program.SelectWordSet(1);
        program.ResetData();
        // No ranking to read: the target is 0 and words are weak above the threshold alone.
        program.Options().WeakMargin = 0.25f;
        QWidget main;
        main.setGeometry(40, 50, 656, 382);
        QRect shownAt;
        QStringList shownWords;
        // The hook runs while the modal window is open and records its position and listed words,
        // which are gone once Show returns.
        MessageBox::SetWhileOpen([&](const QString& what) {
            if (what != u"frmNigate"_s)
                return;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<frmNigate*>(widget)) {
                    shownAt = QRect(window->pos(), window->size());
                    for (const WeakWordEntry& entry : window->Drill().List().Entries)
                        shownWords << entry.Text;
                }
            }
        });
        MessageBox::TakeLog();
        MeaningBook meanings(DataFile(u"edict"_s));
        frmNigate::Show(main, program, m_clock, m_beeper, m_inputMethod, meanings, m_speaker, 4, false);
        MessageBox::SetWhileOpen({});
        const QStringList log = MessageBox::TakeLog();
        // Two entries: the ranking problem is logged before the window itself opens.
        QCOMPARE(log.size(), 2);
        QVERIFY2(log[0].contains(u"TimeA-F.log"_s), qPrintable(log[0]));
        QCOMPARE(log[1], u"frmNigate"_s);
        QCOMPARE(shownAt, QRect(main.frameGeometry().topLeft(), main.size()));
        // With a threshold of 0.25 only word 3 at 0.5 qualifies; word 4 at 0.2 does not.
        QCOMPARE(shownWords, QStringList{WordList(1)[3]});
    }

    void letterPairs() {
        // 703 letter-pair records; a pair's record index is 26 × first + second with letters
        // counted from 1, so "th" is 26 × 20 + 8.
        QByteArray pairs(703 * RecordBytes, '\0');
        // Two samples, 300 and 200, give the tool tip 0.250(2): their mean in seconds and the
        // sample count.
        pairs.replace((26 * 20 + 8) * RecordBytes, 8, QByteArray(Single(300) + Single(200))); // "th"
        pairs.replace((26 * 17 + 5) * RecordBytes, 4, Single(180));                           // "qe"
        WriteBytes(DataFile(u"Bptn1500.log"_s), pairs);
        frmNigate& window = Open();
        QCOMPARE(Text(window, "lblPair0"), u"th"_s);
        QCOMPARE(window.findChild<QLabel*>(u"lblPair0"_s)->toolTip(), u"0.250(2)"_s);
        QCOMPARE(Text(window, "lblPair1"), u"qe"_s);
        // With only two pairs recorded, the tenth slot is still expected to show qe.
        QCOMPARE(Text(window, "lblPair9"), u"qe"_s);
        QCOMPARE(window.findChild<QLabel*>(u"lblPair9"_s)->toolTip(), u"0.180(1)"_s);
    }

private:
    // Builds and shows a fresh window for a set: its Poor file unless writeWeakFile is false,
    // always Time1500.log, settings with a margin of 0.15, and a two-entry edict. The old window
    // is reset before m_meanings is replaced, because the window holds a reference to the meaning
    // book.
    frmNigate& Open(int set = 0, bool backSpaceMode = false, bool writeWeakFile = true) {
        m_window.reset();
        if (writeWeakFile)
            WriteBytes(
                DataFile(u"Poor%1.log"_s.arg(QStringList{u"1500"_s, u"A-F"_s, u"G-P"_s, u"Q-Z"_s}[set])),
                WeakFile(ThreeWeakWords));
        // Leaves a Time1500.log directory in place for unreadableFiles.
        if (!QFileInfo(DataFile(u"Time1500.log"_s)).isDir())
            WriteBytes(DataFile(u"Time1500.log"_s), RankingWithFirstPlace(60.0f));
        Settings settings;
        settings.WeakMargin = 0.15f;
        settings.BackSpaceMode = backSpaceMode;
        WriteEdict(DataFile(u"edict"_s),
                   {u"アイスクリーム /(n) ice cream/(P)/"_s, u"行く [いく] /(v5k-s,vi) (1) to go/(P)/"_s});
        m_meanings = std::make_unique<MeaningBook>(DataFile(u"edict"_s));
        m_window = std::make_unique<frmNigate>(DataDir(), set, m_words, settings, m_clock, m_beeper,
                                               m_inputMethod, *m_meanings, m_speaker, 4);
        // A test goes on even if the window does not become active; only a warning is printed.
        if (!ShowActive(*m_window))
            qWarning("weak-word practice not active");
        return *m_window;
    }

    // Keys go to the focused child, or to the window itself when nothing has the focus, as real
    // typing would.
    static QWidget* Target(QWidget& window) { return window.focusWidget() ? window.focusWidget() : &window; }

    static void Key(QWidget& window, Qt::Key key) { QTest::keyClick(Target(window), key); }

    // Sends one key click per character through toLatin1, so only Latin-1 text can be typed this
    // way.
    static void Type(QWidget& window, const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(Target(window), c.toLatin1());
    }

    // Clicks the centre of the row's visual rectangle on the viewport, so the row is selected as a
    // mouse would select it, not by setting the current row.
    static void Click(frmNigate& window, int row) {
        QListWidget* list = List(window);
        const QRect item = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    }

    // The fakes are members so that tests can inspect them after the window has used them.
    QStringList m_words = Words();
    FakeClock m_clock;
    FakeBeeper m_beeper;
    FakeInputMethod m_inputMethod;
    FakeSpeaker m_speaker;
    // Declared before m_window, so the window is destroyed first when the test object goes away.
    std::unique_ptr<MeaningBook> m_meanings;
    std::unique_ptr<frmNigate> m_window;
};

PICORANT_TEST_GUI(tst_frmNigate)
#include "tst_frmnigate.moc"
