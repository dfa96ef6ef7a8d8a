/*
 * Tests the rank-in dialog that asks for a player's name after a run, and the compact result
 * dialog. Each test builds a dialog against the shared Settings with "Sato" as the prepared name,
 * then finds its controls by object name and checks text, colour, visibility, focus and geometry.
 * The blink and firework timers are never waited on: Tick fires their timeout directly, so an
 * animation advances one known step at a time. Each data-driven test has a _data function whose
 * rows QFETCH reads back by column name.
 */
#include "TestMain.h"
#include "WindowTest.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmDialog.h"
#include "ui/frmDialog2.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads the WindowText role of the widget's palette, which holds the colour a label's text is set
// to, not a colour sampled from its pixels.
QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// Renders the widget off-screen and counts pixels exactly equal to the colour; an antialiased
// shade near it does not count.
int PixelsOf(QWidget& widget, const QColor& colour) {
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

} // namespace

// Every test but rankInSize and the compact ones runs the rank-in dialog at step 4, through Open.
class tst_Dialogs : public WindowTest {
    Q_OBJECT

private slots:
    // insertPos is the zero-based slot in the ranking and tiedAbove the count of equal times above
    // it; the rank shown is insertPos - tiedAbove + 1, e.g. 3 - 2 + 1 = 2 and 41 - 2 + 1 = 40.
    void rankInCases_data() {
        QTest::addColumn<int>("insertPos");
        QTest::addColumn<int>("tiedAbove");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("number"); // empty: hidden
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("top15");  // box enabled and instruction shown, differences hidden
        QTest::addColumn<int>("blinkMs"); // 0: no blinking
        QTest::addColumn<bool>("stars");

        const QString hello = u"おめでとうございます"_s;
        const QString keepGoing = u"がんばってください"_s;
        // Slot 0 is a new record: no number, the firework timer runs and the blink is faster (200
        // ms) than for the other top-15 rows.
        QTest::newRow("new No. 1") << 0 << 0 << hello << QString() << u"新記録樹立！"_s << true << 200
                                   << true;
        QTest::newRow("2nd") << 1 << 0 << hello << "2" << u"位にランクイン！"_s << true << 250 << true;
        // 29.5, 30.0, 30.0, 31.0 and a run of 30.0: slot 3, two equal times above it.
        QTest::newRow("tied, shown 2nd") << 3 << 2 << hello << "2" << u"位タイ！！"_s << true << 250 << true;
        // Slots 14 and 15 are the boundary: 15th still takes a name, 16th shows only the
        // differences.
        QTest::newRow("15th") << 14 << 0 << hello << "15" << u"位にランクイン！"_s << true << 250 << true;
        QTest::newRow("16th") << 15 << 0 << keepGoing << "16" << u"位でした。"_s << false << 0 << true;
        QTest::newRow("tied, shown 40th")
            << 41 << 2 << keepGoing << "40" << u"位タイでした。"_s << false << 0 << true;
        QTest::newRow("100th") << 99 << 0 << keepGoing << "100" << u"位でした。"_s << false << 0 << true;
        // Slot 100 falls outside the ranking: the number shows the limit, and the stars are
        // hidden.
        QTest::newRow("unranked") << 100 << 0 << u"残念でした。"_s << "100" << u"位以内に入らず"_s << false
                                  << 0 << false;
    }

    void rankInCases() {
        QFETCH(int, insertPos);
        QFETCH(int, tiedAbove);
        QFETCH(QString, headline);
        QFETCH(QString, number);
        QFETCH(QString, text);
        QFETCH(bool, top15);
        QFETCH(int, blinkMs);
        QFETCH(bool, stars);

        // Seeded so the next check proves that opening the dialog empties this slot.
        m_settings.Text(TextSlot::RankInScratch) = u"left over"_s;
        auto dialog = Open(insertPos, tiedAbove);
        QVERIFY(m_settings.Text(TextSlot::RankInScratch).isEmpty());
        QCOMPARE(Label(*dialog, "lblHeadline")->text(), headline);
        QCOMPARE(Label(*dialog, "lblNumber")->isHidden(), number.isEmpty());
        if (!number.isEmpty())
            QCOMPARE(Label(*dialog, "lblNumber")->text(), number);
        QCOMPARE(Label(*dialog, "lblRankText")->text(), text);
        QCOMPARE(Label(*dialog, "lblStarLeft")->isHidden(), !stars);
        QCOMPARE(Label(*dialog, "lblStarRight")->isHidden(), !stars);

        QLineEdit* box = Box(*dialog);
        QCOMPARE(box->text(), u"Sato"_s);
        QCOMPARE(box->isEnabled(), top15);
        QCOMPARE(Label(*dialog, "lblInstruction")->isHidden(), !top15);
        // The differences frame takes the place of the name prompt outside the top 15, showing the
        // two texts passed in Open.
        auto* differences = dialog->findChild<QFrame*>(u"fraDifference"_s);
        QCOMPARE(differences->isHidden(), top15);
        // In the top 15 the prepared name is focused and fully selected, so the first key typed
        // replaces it; otherwise the box is disabled and OK holds the focus.
        if (top15) {
            QCOMPARE(box->selectedText(), box->text());
            QCOMPARE(QApplication::focusWidget(), box);
        } else {
            QCOMPARE(Label(*dialog, "lblDiffFirst")->text(), u"2.500 秒"_s);
            QCOMPARE(Label(*dialog, "lblDiffFifteenth")->text(), u"0.125 秒"_s);
            QCOMPARE(QApplication::focusWidget(), Ok(*dialog));
        }

        QTimer* blink = dialog->findChild<QTimer*>(u"BlinkTimer"_s);
        QCOMPARE(blink->isActive(), blinkMs != 0);
        if (blinkMs != 0)
            QCOMPARE(blink->interval(), blinkMs);
        // Only a new record (slot 0) starts the fireworks.
        QCOMPARE(dialog->findChild<QTimer*>(u"FireworkTimer"_s)->isActive(), insertPos == 0);
    }

    void newRecordAnimation() {
        auto dialog = Open(0);
        QLabel* text = Label(*dialog, "lblRankText");
        QCOMPARE(TextColour(text), QColor(0, 0, 128));
        QVERIFY(text->font().bold());

        // Both stars start white and swap with blue on every tick.
        QCOMPARE(TextColour(Label(*dialog, "lblStarLeft")), QColor(255, 255, 255));
        Tick(*dialog, "BlinkTimer");
        QCOMPARE(TextColour(Label(*dialog, "lblStarLeft")), QColor(0, 0, 128));
        QCOMPARE(TextColour(Label(*dialog, "lblStarRight")), QColor(0, 0, 128));
        Tick(*dialog, "BlinkTimer");
        QCOMPARE(TextColour(Label(*dialog, "lblStarRight")), QColor(255, 255, 255));

        // The first burst of seven ticks is black; the eighth tick starts one in light cyan.
        const QColor cyan(0, 255, 255);
        // The exact counts, 0 then 2, tie the test to the burst's colour sequence: a change in how
        // many pixels a spark covers shows up here.
        for (int i = 0; i < 7; ++i)
            Tick(*dialog, "FireworkTimer");
        QCOMPARE(PixelsOf(*dialog, cyan), 0);
        Tick(*dialog, "FireworkTimer");
        QCOMPARE(PixelsOf(*dialog, cyan), 2);

        // Closing stops both timers, so no tick reaches a hidden dialog.
        dialog->close();
        QVERIFY(!dialog->findChild<QTimer*>(u"BlinkTimer"_s)->isActive());
        QVERIFY(!dialog->findChild<QTimer*>(u"FireworkTimer"_s)->isActive());
    }

    // Length is counted in bytes of code page 932: a full-width character takes 2 and a half-width
    // kana 1, so 7 full-width make 14 and are refused while 6 make exactly 12.
    void nameLength_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning"); // empty: accepted
        const QString tooLong = u"半角12文字以内で入力してください。"_s;
        const auto notKept = [](const QString& character) {
            return u"「%1」は使えない文字です。ほかの文字で入力してください。"_s.arg(character);
        };
        QTest::newRow("twelve letters") << u"abcdefghijkl"_s << QString();
        QTest::newRow("thirteen letters") << u"abcdefghijklm"_s << tooLong;
        QTest::newRow("seven full-width (14 bytes)") << u"あいうえおかき"_s << tooLong;
        QTest::newRow("six full-width (12 bytes)") << u"あいうえおか"_s << QString();
        QTest::newRow("twelve half-width kana") << u"ｱｲｳｴｵｶｷｸｹｺｻｼ"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        // The record files hold code page 932 only: such a name would be stored as "?".
        QTest::newRow("accented letter") << u"Café"_s << notKept(u"é"_s);
        QTest::newRow("minus sign") << u"A\u2212B"_s << notKept(u"\u2212"_s);
        // The emoji is two UTF-16 units; the warning quotes it whole rather than half a surrogate
        // pair.
        QTest::newRow("emoji, named whole") << u"ok😀"_s << notKept(u"😀"_s);
        QTest::newRow("replacement character") << u"x\uFFFD"_s << notKept(u"\uFFFD"_s);
        // Fifteen characters, yet the unstorable é is reported rather than the length, and only
        // the first of the two such characters is named.
        QTest::newRow("the first of two, before the length") << u"abcdefghijklmé−"_s << notKept(u"é"_s);
        QTest::newRow("NEC and IBM characters are kept") << u"①№髙"_s << QString();
    }

    // Each row runs twice on a fresh dialog, once pressing Enter in the box and once clicking OK,
    // since both paths must apply the same checks.
    void nameLength() {
        QFETCH(QString, name);
        QFETCH(QString, warning);
        for (bool byEnter : {false, true}) {
            auto dialog = Open(2);
            Box(*dialog)->setText(name);
            if (byEnter)
                QTest::keyClick(Box(*dialog), Qt::Key_Return);
            else
                QTest::mouseClick(Ok(*dialog), Qt::LeftButton);
            // A refused name leaves the dialog open with the warning in red in place of the
            // instruction.
            QCOMPARE(dialog->isVisible(), !warning.isEmpty());
            QLabel* instruction = Label(*dialog, "lblInstruction");
            if (warning.isEmpty()) {
                QCOMPARE(dialog->result(), int(QDialog::Accepted));
                QCOMPARE(dialog->AcceptedText(), name);
            } else {
                QCOMPARE(instruction->text(), warning);
                QCOMPARE(TextColour(instruction), QColor(192, 0, 0));
            }
        }
    }

    // The warning comes as soon as the character is typed, though the character still enters the
    // box; Enter is refused until it is removed.
    void characterOutsideTheCodePageIsNamedAsItGoesIn() {
        auto dialog = Open(3);
        QLineEdit* box = Box(*dialog);
        QLabel* instruction = Label(*dialog, "lblInstruction");
        QTest::keyClick(box, Qt::Key_End);
        // Key_unknown with text carries a character that no key code stands for, as input from an
        // input method would.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"é"_s);
        QApplication::sendEvent(box, &typed);
        QCOMPARE(box->text(), u"Satoé"_s);
        QCOMPARE(instruction->text(), u"「é」は使えない文字です。ほかの文字で入力してください。"_s);
        QCOMPARE(TextColour(instruction), QColor(192, 0, 0));

        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->AcceptedText(), u"Sato"_s);
    }

    // The warning is judged on the text as it stood before each key, so it lags one key behind the
    // box.
    void typingWarnsOnTheTextBeforeTheKey() {
        auto dialog = Open(5);
        QLineEdit* box = Box(*dialog);
        QLabel* instruction = Label(*dialog, "lblInstruction");
        const QString prompt = instruction->text();

        // Typing replaces the selected prepared text; the 13th letter goes in unwarned.
        QTest::keyClicks(box, u"abcdefghijklm"_s);
        QCOMPARE(box->text(), u"abcdefghijklm"_s);
        QCOMPARE(instruction->text(), prompt);

        // The next key sees 13 bytes: it warns and still goes through.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), u"abcdefghijkl"_s);
        QCOMPARE(instruction->text(), u"半角12文字以内で入力してください。"_s);
        QVERIFY(dialog->isVisible());

        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->AcceptedText(), u"abcdefghijkl"_s);
    }

    // Slot 30 is outside the top 15, so OK has the focus: Space on it does nothing, Return closes.
    void spaceOnOkDoesNotClose() {
        auto dialog = Open(30);
        QCOMPARE(QApplication::focusWidget(), Ok(*dialog));
        QTest::keyClick(Ok(*dialog), Qt::Key_Space);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(Ok(*dialog), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    }

    // Closing by the close box returns the prepared name, not what was typed.
    void closeBoxKeepsThePreparedText() {
        auto dialog = Open(4);
        QTest::keyClicks(Box(*dialog), u"Suzuki"_s);
        QVERIFY(dialog->close());
        QCOMPARE(dialog->AcceptedText(), u"Sato"_s);
    }

    // AskName runs the dialog to its end in the test mode of MessageBox; the log holds the rank
    // text the dialog showed, matching the tied row of rankInCases.
    void askNameLogsTheRank() {
        QWidget owner;
        owner.setGeometry(100, 100, 656, 362);
        m_settings.Text(TextSlot::RankInScratch) = u"x"_s;
        const QString text = frmDialog::AskName(owner, 4, InsertResult{3, 2, true}, u"Sato"_s, QString(),
                                                QString(), m_settings);
        QCOMPARE(text, u"Sato"_s);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"2位タイ！！"_s});
        QVERIFY(m_settings.Text(TextSlot::RankInScratch).isEmpty());
    }

    // At step 4 the size is the twips divided by 15: 6000 / 15 = 400 and 1845 / 15 = 123.
    void rankInSize_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("client");
        // 6000 x 1845 twips times the step's factor, / 15.
        QTest::newRow("step 1") << 1 << QSize(542, 167);
        QTest::newRow("step 4") << 4 << QSize(400, 123);
        QTest::newRow("step 5") << 5 << QSize(370, 114);
    }

    // Equal minimum and maximum sizes make the window fixed, and it has neither minimize nor
    // maximize button.
    void rankInSize() {
        QFETCH(int, step);
        QFETCH(QSize, client);
        frmDialog dialog(step, InsertResult{}, QString(), QString(), QString(), m_settings);
        QCOMPARE(dialog.size(), client);
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.windowTitle(), u"ピコラント英単語"_s);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // The number is right-aligned in a field of five, as "    2 位" and "  100 位"; a tie shows the
    // rank of the first equal time.
    void compactRank_data() {
        QTest::addColumn<int>("insertPos");
        QTest::addColumn<int>("tiedAbove");
        QTest::addColumn<QString>("rank");
        QTest::newRow("new No. 1") << 0 << 0 << u"新記録！"_s;
        QTest::newRow("2nd") << 1 << 0 << u"    2 位"_s;
        QTest::newRow("tied, shown 2nd") << 3 << 2 << u"    2 位"_s;
        QTest::newRow("100th") << 99 << 0 << u"  100 位"_s;
        QTest::newRow("unranked") << 100 << 0 << u"100 位外"_s;
    }

    void compactRank() {
        QFETCH(int, insertPos);
        QFETCH(int, tiedAbove);
        QFETCH(QString, rank);
        QWidget owner;
        CompactResult result = Compact();
        result.Insert = InsertResult{insertPos, tiedAbove, tiedAbove > 0};
        frmDialog2 dialog(result, 4, CompactFrame, 90, 465, owner);
        QLabel* label = dialog.findChild<QLabel*>(u"lbl1"_s);
        QCOMPARE(label->text(), rank);
        QCOMPARE(TextColour(label), QColor(0, 0, 192));
        QVERIFY(label->font().bold());
    }

    void compactLayoutAtStep4() {
        QWidget owner;
        owner.setGeometry(100, 50, 366, 60); // 5490 twips wide
        // Outside height: 600 - 300 + 90 + 465 = 855 twips; less the 300-twip decoration (no menu
        // bar here) gives 555, and 555 / 15 = 37 pixels. The width 366 is the owner's 5490 twips /
        // 15.
        frmDialog2 dialog(Compact(), 4, CompactFrame, 90, 465, owner);
        QCOMPARE(dialog.windowTitle(), u"拡張基本英単語G-P　成績"_s);
        QCOMPARE(dialog.pos(), QPoint(100, 50));
        // 600 - 300 + 90 + 465 twips high outside, less the frame without its menu bar.
        QCOMPARE(dialog.size(), QSize(366, 37));

        auto geometry = [&dialog](const char* name) {
            return dialog.findChild<QWidget*>(QString::fromLatin1(name))->geometry();
        };
        QCOMPARE(dialog.findChild<QLabel*>(u"lbl2"_s)->text(), u"Time: 41.250s"_s);
        QCOMPARE(dialog.findChild<QLabel*>(u"lbl3"_s)->text(), u"XB"_s);
        QCOMPARE(dialog.findChild<QLabel*>(u"lbl4"_s)->text(), u"Ms: 3"_s);
        QCOMPARE(TextColour(dialog.findChild<QLabel*>(u"lbl4"_s)), QColor(255, 0, 0));

        // A gap of 240 twips before each label; the level box 300 x 225, 15 twips above centre.
        QCOMPARE(geometry("lbl1").left(), 16);
        QCOMPARE(geometry("lbl2").left(), geometry("lbl1").right() + 1 + 16);
        QCOMPARE(geometry("lbl3"), QRect(geometry("lbl2").right() + 1 + 16, 10, 20, 15));
        QCOMPARE(geometry("lbl4").left(), geometry("lbl3").right() + 1 + 16);
        // OK 810 x 330, its right edge 240 twips in from the window's.
        QCOMPARE(geometry("Command1"), QRect(296, 8, 54, 22));
    }

    // labelPixels and okPixels are font pixel sizes; gap is the margin both before lbl1 and after
    // OK.
    void compactSizes_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("labelPixels");
        QTest::addColumn<QSize>("level");
        QTest::addColumn<int>("okPixels");
        QTest::addColumn<QSize>("ok");
        QTest::addColumn<int>("gap");
        QTest::newRow("step 1") << 1 << 19 << QSize(28, 21) << 16 << QSize(73, 30) << 20;
        QTest::newRow("step 2") << 2 << 16 << QSize(24, 18) << 15 << QSize(69, 28) << 26;
    }

    void compactSizes() {
        QFETCH(int, step);
        QFETCH(int, labelPixels);
        QFETCH(QSize, level);
        QFETCH(int, okPixels);
        QFETCH(QSize, ok);
        QFETCH(int, gap);
        QWidget owner;
        owner.setGeometry(0, 0, 480, 60);
        frmDialog2 dialog(Compact(), step, CompactFrame, 90, 585, owner);
        auto* lbl1 = dialog.findChild<QLabel*>(u"lbl1"_s);
        QCOMPARE(lbl1->font().pixelSize(), labelPixels);
        QCOMPARE(lbl1->x(), gap);
        QCOMPARE(dialog.findChild<QLabel*>(u"lbl3"_s)->size(), level);
        auto* button = dialog.findChild<QPushButton*>(u"Command1"_s);
        QCOMPARE(button->font().pixelSize(), okPixels);
        QCOMPARE(button->size(), ok);
        // OK's right edge lies gap pixels in from the owner's 480-pixel width, the same margin
        // lbl1 keeps on the left.
        QCOMPARE(button->geometry().right() + 1, 480 - gap);
    }

    // The dialog is only shown here, not activated; Space on OK must leave it open while a click
    // closes it.
    void compactSpaceDoesNothing() {
        QWidget owner;
        owner.setGeometry(100, 50, 366, 60);
        frmDialog2 dialog(Compact(), 4, CompactFrame, 90, 465, owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* button = dialog.findChild<QPushButton*>(u"Command1"_s);
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

private:
    // Decoration 300 twips high over a 300-twip menu bar; no side borders.
    static constexpr FrameSize CompactFrame{0, 600, 300};

    // Opens at step 4 with differences "2.500 秒" and "0.125 秒", which rankInCases expects. A
    // window that never becomes active only warns, so the test's own checks report what differs.
    std::unique_ptr<frmDialog> Open(int insertPos, int tiedAbove = 0) {
        auto dialog = std::make_unique<frmDialog>(4, InsertResult{insertPos, tiedAbove, tiedAbove > 0},
                                                  u"Sato"_s, u"2.500 秒"_s, u"0.125 秒"_s, m_settings);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("rank-in dialog not active");
        return dialog;
    }

    // A fixed result whose texts compactLayoutAtStep4 checks; word set 2 gives the title ending in
    // G-P.
    static CompactResult Compact() {
        CompactResult result;
        result.WordSet = 2;
        result.Insert = InsertResult{4, 0, false};
        result.TimeText = u"Time: 41.250s"_s;
        result.Level = u"XB"_s;
        result.Misses = 3;
        return result;
    }

    // These return null when no control has the name; the tests use the result without checking
    // it.
    static QLabel* Label(const QDialog& dialog, const char* name) {
        return dialog.findChild<QLabel*>(QString::fromLatin1(name));
    }
    static QLineEdit* Box(const QDialog& dialog) { return dialog.findChild<QLineEdit*>(u"txtName"_s); }
    static QPushButton* Ok(const QDialog& dialog) { return dialog.findChild<QPushButton*>(u"cmdOK"_s); }
    // QVERIFY here returns only from this helper, so a stopped timer fails the test while the
    // caller goes on. invokeMethod emits timeout at once, so one call is one animation step.
    static void Tick(const QDialog& dialog, const char* timer) {
        QTimer* found = dialog.findChild<QTimer*>(QString::fromLatin1(timer));
        QVERIFY(found->isActive());
        QMetaObject::invokeMethod(found, "timeout");
    }

    // One Settings for the whole test object, so a value a test writes stays for the tests after
    // it.
    Settings m_settings;
};

PICORANT_TEST_GUI(tst_Dialogs)
#include "tst_dialogs.moc"
