#include "TestMain.h"
#include "WindowTest.h"
#include "app/ExtraSettings.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/FakeKeyboardState.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString GuardItem = u"CapsLock・日本語入力を確認する(&J)"_s;

} // namespace

class tst_GuardNotice : public WindowTest {
    Q_OBJECT

private slots:
    void init() {
        m_keyboard = FakeKeyboardState();
        m_clock.Set(1000);
        Open();
    }

    void cleanup() {
        m_window.reset();
        MessageBox::TakeLog();
    }

    // On by default; turned off, READY starts the countdown whatever the keyboard, which is not
    // even read.
    void offWhenTurnedOff_data() { Modes(); }
    void offWhenTurnedOff() {
        QFETCH(bool, compact);
        SetCompact(compact);
        QVERIFY(GuardAction()->isChecked());
        GuardAction()->trigger();
        m_keyboard.CapsLock = true;
        m_keyboard.ImeComposing = true;
        QTest::keyClick(Ready(), Qt::Key_Return);
        QVERIFY(Timer("CountdownTimer")->isActive());
        QVERIFY(Notice()->isHidden());
        QCOMPARE(m_keyboard.Reads, 0);
    }

    void ready_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("capsLock");
        QTest::addColumn<bool>("composing");
        QTest::addColumn<QString>("notice"); // empty: the countdown starts at once
        for (const bool compact : {false, true}) {
            const char* mode = compact ? "compact" : "normal";
            QTest::addRow("%s, keyboard right", mode) << compact << false << false << QString();
            QTest::addRow("%s, Caps Lock", mode) << compact << true << false << u"CapsLock がオンです"_s;
            QTest::addRow("%s, composing", mode) << compact << false << true << u"日本語入力がオンです"_s;
            QTest::addRow("%s, both", mode)
                << compact << true << true << u"CapsLock と日本語入力がオンです"_s;
        }
    }
    // A notice and no countdown; READY again goes on anyway and takes the notice down.
    void ready() {
        QFETCH(bool, compact);
        QFETCH(bool, capsLock);
        QFETCH(bool, composing);
        QFETCH(QString, notice);
        SetCompact(compact);
        m_keyboard.CapsLock = capsLock;
        m_keyboard.ImeComposing = composing;
        QTest::keyClick(Ready(), Qt::Key_Return);
        if (notice.isEmpty()) {
            QVERIFY(Timer("CountdownTimer")->isActive());
            QVERIFY(Notice()->isHidden());
            return;
        }
        QVERIFY(!Timer("CountdownTimer")->isActive());
        QVERIFY(Ready()->isEnabled());
        QVERIFY(Notice()->isVisible());
        QCOMPARE(Notice()->text(), notice);
        QCOMPARE(QApplication::focusWidget(), Ready());
        QTest::keyClick(Ready(), Qt::Key_Return);
        QVERIFY(Timer("CountdownTimer")->isActive());
        QVERIFY(Notice()->isHidden());
        QCOMPARE(m_keyboard.Reads, 1);
    }

    // Turning Caps Lock off while the notice waits starts the countdown; an input method
    // still on changes the notice instead. X turns the light off when the key is released, so
    // the press still reads it on.
    void capsLockKeyPutsRight_data() {
        QTest::addColumn<bool>("composing");
        QTest::addColumn<QString>("notice");
        QTest::newRow("all right") << false << QString();
        QTest::newRow("input method still on") << true << u"日本語入力がオンです"_s;
    }
    void capsLockKeyPutsRight() {
        QFETCH(bool, composing);
        QFETCH(QString, notice);
        m_keyboard.CapsLock = true;
        m_keyboard.ImeComposing = composing;
        QTest::keyClick(Ready(), Qt::Key_Return);
        QVERIFY(Notice()->isVisible());
        QTest::keyPress(Ready(), Qt::Key_CapsLock);
        QVERIFY(!Timer("CountdownTimer")->isActive());
        m_keyboard.CapsLock = false;
        QTest::keyRelease(Ready(), Qt::Key_CapsLock);
        QCOMPARE(Timer("CountdownTimer")->isActive(), notice.isEmpty());
        QCOMPARE(Notice()->isVisible(), !notice.isEmpty());
        if (!notice.isEmpty())
            QCOMPARE(Notice()->text(), notice);
    }

    // A key that is no keyboard switch leaves a waiting notice alone; without a notice, the
    // Caps Lock key does nothing.
    void otherKeysLeaveTheNotice() {
        QTest::keyClick(Ready(), Qt::Key_CapsLock);
        QVERIFY(!Timer("CountdownTimer")->isActive());
        m_keyboard.CapsLock = true;
        QTest::keyClick(Ready(), Qt::Key_Return);
        m_keyboard.CapsLock = false;
        QTest::keyClick(Ready(), Qt::Key_A);
        QVERIFY(Notice()->isVisible());
        QVERIFY(!Timer("CountdownTimer")->isActive());
    }

    // The first ten keys in the wrong case: the notice shows and the run goes on; the next
    // correct key takes it down. The keyboard is read at READY and never during the run.
    void firstKeysInTheWrongCase_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("guardOn");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("notice");
        for (const bool compact : {false, true}) {
            const char* mode = compact ? "compact" : "normal";
            QTest::addRow("%s, ten keys", mode) << compact << true << 10 << true;
            QTest::addRow("%s, nine keys", mode) << compact << true << 9 << false;
            QTest::addRow("%s, guard off", mode) << compact << false << 10 << false;
        }
    }
    void firstKeysInTheWrongCase() {
        QFETCH(bool, compact);
        QFETCH(bool, guardOn);
        QFETCH(int, keys);
        QFETCH(bool, notice);
        SetCompact(compact);
        if (!guardOn)
            GuardAction()->trigger();
        StartWrongCaseRun();
        const auto& text = m_window->Engine().State().Text.Chars;
        for (int i = 0; i < keys; ++i) {
            m_clock.Advance(100);
            TypeKey(WrongCase(text[std::size_t(i)]));
        }
        QCOMPARE(m_window->Engine().State().MissCount, keys);
        QCOMPARE(Notice()->isVisible(), notice);
        if (notice)
            QCOMPARE(Notice()->text(), u"CapsLock がオンです"_s);
        QVERIFY(Timer("RunClock")->isActive());
        m_clock.Advance(100);
        TypeKey(text[0]);
        QCOMPARE(m_window->Engine().State().Position, 1);
        QVERIFY(Notice()->isHidden());
        QCOMPARE(m_keyboard.Reads, guardOn ? 1 : 0);
    }

    // Esc ends the run and the notice with it.
    void abortTakesTheNoticeDown() {
        StartWrongCaseRun();
        const auto& text = m_window->Engine().State().Text.Chars;
        for (int i = 0; i < 10; ++i)
            TypeKey(WrongCase(text[std::size_t(i)]));
        QVERIFY(Notice()->isVisible());
        QTest::keyClick(Target(), Qt::Key_Escape);
        QVERIFY(!Timer("RunClock")->isActive());
        QVERIFY(Notice()->isHidden());
    }

    // The check mark is kept in picorant.ini and read at the next start.
    void optionKept() {
        QVERIFY(GuardAction()->isChecked());
        m_keyboard.CapsLock = true;
        QTest::keyClick(Ready(), Qt::Key_Return);
        QVERIFY(Notice()->isVisible());
        GuardAction()->trigger();
        QVERIFY(Notice()->isHidden());
        QVERIFY(!ExtraSettings::Load(DataDir()).KeyboardGuard);
        m_window.reset();
        Open();
        QVERIFY(!GuardAction()->isChecked());
        GuardAction()->trigger();
        QVERIFY(ExtraSettings::Load(DataDir()).KeyboardGuard);
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

private:
    void Open() {
        m_window = std::make_unique<frmMain>(DataDir(), m_clock, m_beeper, m_inputMethod, m_pointer, m_shell);
        m_window->UseKeyboardState(m_keyboard);
        QVERIFY(ShowActive(*m_window));
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    static void Modes() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("normal") << false;
        QTest::newRow("compact") << true;
    }

    void SetCompact(bool compact) {
        if (compact != m_window->CompactMode())
            QTest::keyClick(Ready(), Qt::Key_F2);
        QCOMPARE(m_window->CompactMode(), compact);
    }

    QPushButton* Ready() { return m_window->findChild<QPushButton*>(u"Start"_s); }
    QLabel* Notice() { return m_window->findChild<QLabel*>(u"lblGuardNotice"_s); }
    QTimer* Timer(const char* name) { return m_window->findChild<QTimer*>(QString::fromLatin1(name)); }
    QWidget* Target() { return QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(); }
    QAction* GuardAction() {
        for (QAction* action : m_window->findChildren<QAction*>()) {
            if (action->text() == GuardItem)
                return action;
        }
        return nullptr;
    }

    void StartRun() {
        QTest::keyClick(Ready(), Qt::Key_Return);
        QVERIFY(Timer("CountdownTimer")->isActive());
        m_clock.Advance(3050);
        QMetaObject::invokeMethod(Timer("CountdownTimer"), "timeout");
        QVERIFY(Timer("RunClock")->isActive());
    }

    // What Caps Lock types for a character: a letter in the other case.
    static QChar WrongCase(QChar due) {
        if (due == u'_')
            return u' ';
        return due.isLower() ? due.toUpper() : due.toLower();
    }

    // A run whose first ten characters typed in the wrong case are ten misses: a text where one
    // of them would answer the first character (an apostrophe, "m" of "Mr" after "m…") is
    // dropped for another.
    void StartWrongCaseRun() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            // Each READY reads the keyboard once: only the last attempt's read counts.
            m_keyboard.Reads = 0;
            StartRun();
            const auto& text = m_window->Engine().State().Text.Chars;
            bool allMiss = true;
            for (std::size_t i = 0; i < 10; ++i)
                allMiss = allMiss && WrongCase(text[i]) != text[0];
            if (allMiss)
                return;
            QTest::keyClick(Target(), Qt::Key_Escape);
        }
        QFAIL("no run text to type in the wrong case");
    }

    void TypeKey(QChar c) {
        if (c == u' ')
            QTest::keyClick(Target(), Qt::Key_Space);
        else
            QTest::keyClick(Target(), c.toLatin1());
    }

    FakeClock m_clock;
    FakeBeeper m_beeper;
    FakeInputMethod m_inputMethod;
    FakePointer m_pointer;
    FakeShell m_shell;
    FakeKeyboardState m_keyboard;
    std::unique_ptr<frmMain> m_window;
};

PICORANT_TEST_GUI(tst_GuardNotice)
#include "tst_guardnotice.moc"
