/*
 * Qt Test cases for the weak-word threshold dialog frmNigaSettei. They check its initial text and
 * selection, how typed values are accepted or refused on Return, that Esc and Cancel leave the
 * settings untouched, and what the static Show returns and where it places the dialog. Tests that
 * go through Show cannot reach the modal dialog directly, so they install a
 * MessageBox::SetWhileOpen hook that finds the dialog as a child of the main window, acts on it
 * and closes it; cleanup removes that hook after every test.
 */
#include "TestMain.h"
#include "WindowTest.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/frmNigaSettei.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Message expected after a refused number. It differs from the initial info text checked in
// opensWithTheThresholdSelected, which has spaces around the tilde.
const QString RangeText = u"0.01秒～0.50秒（小数点第２位まで）の間で設定してください。"_s;

// Looks the widgets up by object name, so renaming them in the dialog breaks these helpers, which
// then return null.
QLineEdit* Input(const QWidget& dialog) {
    return dialog.findChild<QLineEdit*>(u"txtMargin"_s);
}

QLabel* Info(const QWidget& dialog) {
    return dialog.findChild<QLabel*>(u"lblInfo"_s);
}

} // namespace

class tst_frmNigaSettei : public WindowTest {
    Q_OBJECT

private slots:
    // Clears the hook and takes the message log after every test, so neither a hook nor leftover
    // entries carry into the next test.
    void cleanup() {
        MessageBox::SetWhileOpen(nullptr);
        MessageBox::TakeLog();
    }

    void opensWithTheThresholdSelected() {
        Settings settings;
        settings.WeakMargin = 0.15f;
        frmNigaSettei dialog(settings, 4);
        QCOMPARE(dialog.windowTitle(), u"苦手単語設定"_s);
        QCOMPARE(Input(dialog)->text(), u"0.15"_s);
        // The whole value must be selected on opening, so typing replaces it instead of appending.
        QCOMPARE(Input(dialog)->selectedText(), u"0.15"_s);
        QCOMPARE(Info(dialog)->text(), u"0.01秒 ～ 0.50秒（小数点第２位まで）の間で設定してください。"_s);
        QCOMPARE(Info(dialog)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }

    void input_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value"); // 0: refused
        QTest::addColumn<QString>("message");
        // Values with five or more characters are refused even when the number is in range: 0.155
        // and 0.5000 both give the range message. A leading dot, as in .15, is accepted.
        QTest::newRow("0.155: five characters") << u"0.155"_s << 0.0 << RangeText;
        QTest::newRow("0.5000: six characters") << u"0.5000"_s << 0.0 << RangeText;
        QTest::newRow(".15") << u".15"_s << 0.15 << QString();
        QTest::newRow("0.01") << u"0.01"_s << 0.01 << QString();
        QTest::newRow("0.5") << u"0.5"_s << 0.5 << QString();
        // Zero and 0.6 lie outside the accepted range from 0.01 to 0.50.
        QTest::newRow("0") << u"0"_s << 0.0 << RangeText;
        QTest::newRow("0.6") << u"0.6"_s << 0.0 << RangeText;
        QTest::newRow("abc") << u"abc"_s << 0.0 << u"数値を入れてください。"_s;
        QTest::newRow("empty") << QString() << 0.0 << u"数値を入れてください。"_s;
    }

    void input() {
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, message);
        Settings settings;
        settings.WeakMargin = 0.15f;
        frmNigaSettei dialog(settings, 4);
        // The dialog is shown and exposed first because the refused branch checks visibility and
        // keyboard focus, which need a real window.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Input(dialog)->setText(typed);
        QTest::keyClick(Input(dialog), Qt::Key_Return);
        if (value > 0) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
            QCOMPARE(settings.WeakMargin, float(value));
        } else {
            QVERIFY(dialog.isVisible());
            QCOMPARE(settings.WeakMargin, 0.15f);
            QCOMPARE(Info(dialog)->text(), message);
            QCOMPARE(Info(dialog)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            QVERIFY(Input(dialog)->text().isEmpty());
            QVERIFY(Input(dialog)->hasFocus());
        }
    }

    void escapeChangesNothing_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("Esc") << false;
        QTest::newRow("ｷｬﾝｾﾙ") << true;
    }

    void escapeChangesNothing() {
        QFETCH(bool, button);
        Settings settings;
        settings.WeakMargin = 0.2f;
        frmNigaSettei dialog(settings, 4);
        // 0.3 is typed but never confirmed, so the stored 0.2 must survive both the Esc key and
        // the Cancel button.
        Input(dialog)->setText(u"0.3"_s);
        if (button)
            dialog.findChild<QPushButton*>(u"cmdCancel"_s)->click();
        else
            QTest::keyClick(Input(dialog), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(settings.WeakMargin, 0.2f);
    }

    // The caller saves the settings only when the threshold changed.
    void showTellsAChange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("changed");
        QTest::newRow("new value") << u"0.3"_s << true << true;
        QTest::newRow("same value") << u"0.15"_s << true << false;
        QTest::newRow("cancelled") << u"0.3"_s << false << false;
    }

    void showTellsAChange() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(bool, changed);
        QWidget mainWindow;
        mainWindow.setGeometry(200, 100, 600, 400);
        Settings settings;
        settings.WeakMargin = 0.15f;
        const FrameSize frame{120, 810, 300};
        QPoint at;
        // The hook records where Show placed the dialog, then types the value and clicks OK or
        // Cancel.
        MessageBox::SetWhileOpen([&](const QString&) {
            auto* dialog = mainWindow.findChild<frmNigaSettei*>();
            at = dialog->pos();
            Input(*dialog)->setText(typed);
            dialog->findChild<QPushButton*>(ok ? u"cmdOK"_s : u"cmdCancel"_s)->click();
        });
        // Show returns true only when OK stored a different value; "same value" accepts 0.15 over
        // 0.15 and still returns false.
        QCOMPARE(frmNigaSettei::Show(mainWindow, settings, 4, frame), changed);
        QCOMPARE(at, OptionDialogPosition(mainWindow.frameGeometry(), frame,
                                          MainLayout::ForStep(4).TopBarHeight()));
        QCOMPARE(settings.WeakMargin, ok ? typed.toFloat() : 0.15f);
    }

    // Opened from the compact popup or READY's keys, the dialog is moved back inside the screen.
    void keptOnScreen() {
        QWidget mainWindow;
        const QRect screen = mainWindow.screen()->geometry();
        // Putting the main window 50 pixels from the screen's bottom-right corner would push a
        // dialog placed relative to it off screen.
        mainWindow.setGeometry(screen.right() - 50, screen.bottom() - 50, 600, 400);
        Settings settings;
        const FrameSize frame{120, 810, 300};
        QRect outer;
        MessageBox::SetWhileOpen([&](const QString&) {
            auto* dialog = mainWindow.findChild<frmNigaSettei*>();
            // The measured rectangle adds the frame width and the frame height minus its menu bar,
            // converted with ToPixels, to the dialog's own size.
            outer = QRect(dialog->pos(), dialog->size() + QSize(ToPixels(frame.Width),
                                                                ToPixels(frame.Height - frame.MenuBar)));
            dialog->reject();
        });
        // The trailing true asks Show to keep the dialog inside the screen; rejecting it makes
        // Show return false.
        QVERIFY(!frmNigaSettei::Show(mainWindow, settings, 1, frame, true));
        QVERIFY2(screen.contains(outer),
                 qPrintable(
                     u"%1,%2 %3x%4"_s.arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
        QCOMPARE(outer.bottom() + 1, screen.height() - ToPixels(495));
    }
};

PICORANT_TEST_GUI(tst_frmNigaSettei)
#include "tst_frmnigasettei.moc"
