#include "TestMain.h"
#include "WindowTest.h"
#include "practice/KeyMap.h"
#include "practice/RunText.h"
#include "ui/Fonts.h"
#include "ui/KeyGuid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

using Keys = QList<int>;

namespace {

// A run text that starts with the given characters; "x" after them.
RunText TextOf(const QString& start) {
    RunText text;
    // Fills every one of the RunLength slots: for start "qqA" the text reads q, q, A, then x to
    // the end. Characters of start past RunLength are never read.
    for (int i = 0; i < RunLength; ++i)
        text.Chars[i] = i < start.size() ? start[i] : QLatin1Char('x');
    return text;
}

// Stands in for the main window: a window whose focused control takes the typing.
struct Owner {
    QWidget Window;
    QLineEdit* Typing;

    // The line edit is parented to Window, so Qt deletes it with the window. The raw pointer is
    // valid exactly as long as the owner is.
    Owner() : Typing(new QLineEdit(&Window)) {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Typing);
        Window.resize(300, 100);
    }
};

// A key's colour as painted, away from its caption and edge.
QColor PaintedColour(const QImage& image, const QRect& key) {
    return image.pixelColor(key.topLeft() + QPoint(2, 2));
}

} // namespace

class tst_KeyGuid : public WindowTest {
    Q_OBJECT

    std::unique_ptr<Owner> m_owner;
    // Parented to the owner's window in init and deleted along with it, so this pointer dangles
    // after cleanup until the next init sets it again.
    KeyGuid* m_guide = nullptr;

private slots:
    void init() {
        m_owner = std::make_unique<Owner>();
        m_owner->Window.show();
        m_owner->Window.activateWindow();
        // The owner must be active before the line edit takes focus. The guide is shown only after
        // this, so openingKeepsTheFocus can check that showing it took nothing away.
        QVERIFY(QTest::qWaitForWindowActive(&m_owner->Window));
        m_owner->Typing->setFocus();
        m_guide = new KeyGuid(&m_owner->Window);
        m_guide->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_guide));
    }
    void cleanup() { m_owner.reset(); }

    void nextKeyMarked_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<Keys>("marked");
        // Each row pairs a character with the key indices expected to be marked. Here the Shift
        // marked is on the other hand from the key (A with the right Shift, H and the apostrophe
        // on 7 with the left), and an unshifted character marks its key alone.
        QTest::newRow("A: key A and the right Shift") << "A" << Keys{25, RightShiftKey};
        QTest::newRow("H: key H and the left Shift") << "H" << Keys{30, LeftShiftKey};
        QTest::newRow("_: the space bar") << "_" << Keys{SpaceKey};
        QTest::newRow("a: no Shift") << "a" << Keys{25};
        QTest::newRow("apostrophe: 7 and the left Shift") << "'" << Keys{6, LeftShiftKey};
        QTest::newRow("full stop") << "." << Keys{45};
    }
    void nextKeyMarked() {
        QFETCH(QString, character);
        QFETCH(Keys, marked);
        const RunText text = TextOf(u"qq"_s + character);
        // Marking position 0 first proves that the call for position 2 replaces the earlier marks
        // rather than adding to them. With "qqA", the q key (13) must not stay marked.
        m_guide->ShowGuide(text, 0);
        m_guide->ShowGuide(text, 2);
        QCOMPARE(m_guide->MarkedKeys(), marked);

        // What is painted: the marked keys red, the others in their own colours.
        const QImage image = m_guide->grab().toImage();
        // Key 13 is unmarked after the second call, so it must be painted in its finger colour,
        // which fingerColours lists as 243, 240, 186.
        const QColor q = PaintedColour(image, m_guide->KeyRect(13));
        QCOMPARE(q, QColor(243, 240, 186));
        for (int key : marked)
            QCOMPARE(PaintedColour(image, m_guide->KeyRect(key)), QColor(Qt::red));
    }

    // After the last character nothing is left to mark.
    void lastCharacter() {
        QString chars(RunLength, QLatin1Char('x'));
        chars[RunLength - 1] = QLatin1Char('Q');
        const RunText text = TextOf(chars);
        // Position RunLength - 1 is the last character, the Q, marked with key 13 and the right
        // Shift. Position RunLength is one past the end and clears the marks.
        m_guide->ShowGuide(text, RunLength - 1);
        QCOMPARE(m_guide->MarkedKeys(), (Keys{13, RightShiftKey}));
        m_guide->ShowGuide(text, RunLength);
        QCOMPARE(m_guide->MarkedKeys(), Keys{});
    }

    void missedOnlyMode() {
        const RunText text = TextOf(u"Hi"_s);
        // In missed-only mode ShowGuide marks nothing. Only MarkMissedKey for the missed position
        // marks the key and its Shift, here H as 30 plus the left Shift.
        m_guide->SetMissedOnly(true);
        m_guide->ShowGuide(text, 0);
        QCOMPARE(m_guide->MarkedKeys(), Keys{});
        m_guide->MarkMissedKey(text, 0);
        QCOMPARE(m_guide->MarkedKeys(), (Keys{30, LeftShiftKey}));
        // The next correct key takes the marks away.
        m_guide->ShowGuide(text, 1);
        QCOMPARE(m_guide->MarkedKeys(), Keys{});
    }

    // A miss with BackSpace mode on, then the BackSpace press that answers it.
    void backSpaceMode_data() {
        QTest::addColumn<bool>("missedOnly");
        QTest::addColumn<Keys>("beforeMiss");
        QTest::addColumn<Keys>("afterMiss");
        QTest::addColumn<Keys>("afterBackSpace");
        QTest::newRow("every key guided")
            << false << Keys{28, RightShiftKey} << Keys{28, RightShiftKey, 51} << Keys{28, RightShiftKey};
        QTest::newRow("missed keys only") << true << Keys{} << Keys{28, RightShiftKey, 51} << Keys{};
    }
    void backSpaceMode() {
        QFETCH(bool, missedOnly);
        QFETCH(Keys, beforeMiss);
        QFETCH(Keys, afterMiss);
        QFETCH(Keys, afterBackSpace);
        const RunText text = TextOf(u"F"_s);
        m_guide->SetMissedOnly(missedOnly);
        m_guide->ShowGuide(text, 0);
        QCOMPARE(m_guide->MarkedKeys(), beforeMiss);
        // In missed-only mode nothing is marked before the miss, so the miss is marked first for
        // key 51 to join F's marks.
        if (missedOnly)
            m_guide->MarkMissedKey(text, 0);
        m_guide->MarkBackSpace();
        QCOMPARE(m_guide->MarkedKeys(), afterMiss);
        m_guide->ShowGuide(text, 0);
        QCOMPARE(m_guide->MarkedKeys(), afterBackSpace);
    }

    void restoreGuide() {
        const RunText text = TextOf(u"Z"_s);
        m_guide->ShowGuide(text, 0);
        m_guide->MarkBackSpace();
        // RestoreGuide clears every mark, the BackSpace one included, and returns each key to its
        // resting colour: Z (37) to the left little finger colour and BackSpace to white.
        m_guide->RestoreGuide();
        QCOMPARE(m_guide->MarkedKeys(), Keys{});
        QCOMPARE(m_guide->KeyColour(37), QColor(243, 240, 186));
        QCOMPARE(m_guide->KeyColour(BackSpaceKey), QColor(Qt::white));
    }

    // The yen key shows a yen sign in every font; the key still types what it types.
    void yenKeyCaption() {
        // CaptionAt is the guide's own caption and differs from KeyCaption for key 12: the guide
        // draws a yen sign where KeyCaption gives a backslash.
        QCOMPARE(KeyGuid::CaptionAt(12), u"\u00A5"_s);
        QCOMPARE(KeyCaption(12), u"\\"_s);
        QCOMPARE(KeyGuid::CaptionAt(11), u"^"_s);
    }

    void closedGuide() {
        QSignalSpy closed(m_guide, &KeyGuid::Closed);
        const RunText text = TextOf(u"A"_s);
        m_guide->ShowGuide(text, 0);
        // Closing emits Closed once. Calls made while the guide is hidden must leave no marks
        // behind, so showing it again shows nothing marked.
        m_guide->close();
        QCOMPARE(closed.count(), 1);
        m_guide->ShowGuide(text, 0);
        m_guide->MarkMissedKey(text, 0);
        m_guide->MarkBackSpace();
        m_guide->show();
        QCOMPARE(m_guide->MarkedKeys(), Keys{});
    }

    void fingerColours_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("left little: 1 Q A Z") << Keys{0, 13, 25, 37} << QColor(243, 240, 186);
        QTest::newRow("left ring: 2 W S X") << Keys{1, 14, 26, 38} << QColor(193, 241, 167);
        QTest::newRow("left middle: 3 E D C") << Keys{2, 15, 27, 39} << QColor(145, 225, 205);
        QTest::newRow("left index: 4 5 R T F G V B")
            << Keys{3, 4, 16, 17, 28, 29, 40, 41} << QColor(137, 186, 211);
        QTest::newRow("right index: 6 7 Y U H J N M")
            << Keys{5, 6, 18, 19, 30, 31, 42, 43} << QColor(222, 174, 244);
        QTest::newRow("right middle: 8 I K ,") << Keys{7, 20, 32, 44} << QColor(255, 192, 128);
        QTest::newRow("right ring: 9 O L .") << Keys{8, 21, 33, 45} << QColor(239, 182, 167);
        QTest::newRow("right little: 0 - ^ \\ P @ [ ; : ] / and key 47")
            << Keys{9, 10, 11, 12, 22, 23, 24, 34, 35, 36, 46, 47} << QColor(252, 173, 206);
        QTest::newRow("BackSpace") << Keys{BackSpaceKey} << QColor(Qt::white);
        // Shifts and the space bar have no finger colour and take the application palette's button
        // colour, so the expected value follows the platform style.
        QTest::newRow("Shifts and space bar: the button face")
            << Keys{LeftShiftKey, RightShiftKey, SpaceKey} << QApplication::palette().color(QPalette::Button);
    }
    void fingerColours() {
        QFETCH(Keys, keys);
        QFETCH(QColor, colour);
        for (int key : keys)
            QCOMPARE(m_guide->KeyColour(key), colour);
    }

    // The step-4 picture, in pixels of 15 twips.
    void step4Places_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QRect>("place");
        QTest::newRow("1") << 0 << QRect(16, 8, 17, 17);
        // At step 4 the pitch is 300 twips, or 20 pixels. Key 12 sits 12 pitches right of key 0
        // (16 + 12 × 20 = 256), and each row starts 20 pixels lower: 8, 28, 48, 68 and 88.
        QTest::newRow("backslash") << 12 << QRect(256, 8, 17, 17);
        QTest::newRow("BS") << BackSpaceKey << QRect(276, 8, 24, 17);
        QTest::newRow("Q") << 13 << QRect(24, 28, 17, 17);
        QTest::newRow("A") << 25 << QRect(32, 48, 17, 17);
        QTest::newRow("]") << 36 << QRect(252, 48, 17, 17);
        QTest::newRow("left Shift") << LeftShiftKey << QRect(8, 68, 29, 17);
        QTest::newRow("Z") << 37 << QRect(40, 68, 17, 17);
        QTest::newRow("key 47") << 47 << QRect(240, 68, 17, 17);
        QTest::newRow("right Shift") << RightShiftKey << QRect(260, 68, 29, 17);
        QTest::newRow("space bar") << SpaceKey << QRect(120, 88, 57, 17);
    }
    void step4Places() {
        QFETCH(int, key);
        QFETCH(QRect, place);
        QCOMPARE(m_guide->KeyRect(key), place);
        // 4635 by 1665 twips at 15 twips a pixel gives 309 by 111 pixels, the step-4 size.
        QCOMPARE(m_guide->size(), QSize(309, 111));
    }

    void sizeSteps_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("keySize");
        QTest::addColumn<double>("points");
        QTest::newRow("1") << 1 << 1.351 << 405.0 << 345.0 << 12.0;
        QTest::newRow("2") << 2 << 1.294 << 390.0 << 330.0 << 11.0;
        QTest::newRow("3") << 3 << 1.143 << 345.0 << 285.0 << 10.0;
        QTest::newRow("4") << 4 << 1.0 << 300.0 << 255.0 << 9.0;
        QTest::newRow("5") << 5 << 0.94 << 285.0 << 240.0 << 8.0;
    }
    void sizeSteps() {
        QFETCH(int, step);
        QFETCH(double, factor);
        QFETCH(double, pitch);
        QFETCH(double, keySize);
        QFETCH(double, points);
        m_guide->ApplySize(step);
        QCOMPARE(m_guide->SizeStep(), step);
        // The window size is the step-4 twip size scaled by factor. For example, step 1 is 4635 ×
        // 1.351 twips wide before ToPixels turns twips into pixels.
        QCOMPARE(m_guide->size(), QSize(ToPixels(4635 * factor), ToPixels(1665 * factor)));
        QCOMPARE(m_guide->CaptionFont().pixelSize(), FontPixels(points));

        const QRect client = m_guide->rect();
        for (int key = 0; key < KeyCount; ++key) {
            const QRect rect = m_guide->KeyRect(key);
            QVERIFY2(client.contains(rect), qPrintable(u"key %1 outside"_s.arg(key)));
            // The one-pixel tolerance allows for rounding twips to pixels. At step 4 a key is 255
            // / 15 = 17 pixels high.
            QVERIFY(qAbs(rect.height() - keySize / 15) <= 1);
            for (int other = key + 1; other < KeyCount; ++other)
                QVERIFY2(!rect.intersects(m_guide->KeyRect(other)),
                         qPrintable(u"keys %1 and %2 overlap"_s.arg(key).arg(other)));
        }
        // Neighbours one pitch apart, a plain key one key size wide.
        for (const auto& [left, right] : {std::pair{0, 1}, {13, 14}, {25, 26}, {37, 38}, {45, 46}}) {
            // The left edges of neighbours must differ by one pitch, 20 pixels at step 4, within a
            // pixel of rounding.
            QVERIFY(qAbs(m_guide->KeyRect(right).left() - m_guide->KeyRect(left).left() - pitch / 15) <= 1);
            QVERIFY(qAbs(m_guide->KeyRect(left).width() - keySize / 15) <= 1);
        }
        // Rows one pitch apart.
        QVERIFY(qAbs(m_guide->KeyRect(13).top() - m_guide->KeyRect(0).top() - pitch / 15) <= 1);
        QVERIFY(qAbs(m_guide->KeyRect(SpaceKey).top() - m_guide->KeyRect(37).top() - pitch / 15) <= 1);
    }

    void placedOverTheOwnersLowerEdge() {
        QCOMPARE(m_guide->windowType(), Qt::Tool);
        QCOMPARE(m_guide->parentWidget(), &m_owner->Window);
        QCOMPARE(m_guide->windowTitle(), u"キーのガイド"_s);
        // Frame 120 twips wide and 900 high (menu bar included), the bar's top 5040 twips down.
        m_guide->PlaceOver(QRect(100, 200, 700, 450), FrameSize{120, 900, 300}, 5040);
        // The guide keeps the given rect's left edge and moves down by the frame height plus the
        // bar offset: 200 + (900 + 5040) / 15 = 200 + 396 = 596.
        QCOMPARE(m_guide->pos(), QPoint(100, 200 + (900 + 5040) / 15));
    }

    // Opening the guide leaves the focus where the typing goes.
    void openingKeepsTheFocus() {
        QVERIFY(m_owner->Window.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), m_owner->Typing);
    }

    void clickGivesTheFocusBack() {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The click lands on key 30, the H. The guide must hand activation back to the owner even
        // though another window was active. QTRY_VERIFY waits because activation arrives later,
        // through the window system.
        QTest::mouseClick(m_guide, Qt::LeftButton, {}, m_guide->KeyRect(30).center());
        QTRY_VERIFY(m_owner->Window.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), m_owner->Typing);
    }

    void activationGoesBack() {
        // Activating the guide directly is turned back to the owner as well, and the typing focus
        // stays in the line edit.
        m_guide->activateWindow();
        QTRY_VERIFY(m_owner->Window.isActiveWindow());
        QVERIFY(!m_guide->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), m_owner->Typing);
    }

    // A key that reaches the guide all the same is typed in the main window.
    void keysGoOnToTheOwner() {
        // Keys sent straight to the guide are passed on to the owner's focused line edit, so "ab"
        // appears there.
        QTest::keyClicks(m_guide, u"ab"_s);
        QCOMPARE(m_owner->Typing->text(), u"ab"_s);
    }
};

PICORANT_TEST_GUI(tst_KeyGuid)
#include "tst_keyguid.moc"
