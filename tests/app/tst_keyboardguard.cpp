/*
 * Exercises the typing guard through its public calls. GuardReady and GuardNoticeText decide at
 * READY whether the countdown starts and what the notice says. WrongCaseWatch follows the keys of
 * a run after Start and reports when the notice should show and when it should go. ExtraSettings
 * loads and saves the guard's on/off key in picorant.ini. The watch keeps its state between Key
 * calls, so each row feeds its keys in order to one watch, and every settings test works in its
 * own temporary folder.
 */
#include "TestMain.h"
#include "app/ExtraSettings.h"
#include "app/KeyboardGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a full RunLength array from start, padding with 'x' past its end and cutting anything
// longer, so a short row like "about" still gives a whole text.
std::array<QChar, RunLength> TextOf(const QString& start) {
    std::array<QChar, RunLength> text{};
    text.fill(u'x');
    for (qsizetype i = 0; i < start.size() && i < RunLength; ++i)
        text[std::size_t(i)] = start[i];
    return text;
}

} // namespace

class tst_KeyboardGuard : public QObject {
    Q_OBJECT

private slots:
    // Rows trace the READY rule: with the guard off the countdown always starts; with it on, Caps
    // Lock or composing input stops the first READY, and once the notice is showing a second READY
    // counts down anyway. The notice text depends on the keyboard alone, whatever guardOn is.
    void ready_data() {
        QTest::addColumn<bool>("guardOn");
        QTest::addColumn<bool>("capsLock");
        QTest::addColumn<bool>("composing");
        QTest::addColumn<bool>("noticeShowing");
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<QString>("notice");
        const QString caps = u"CapsLock がオンです"_s;
        const QString ime = u"日本語入力がオンです"_s;
        const QString both = u"CapsLock と日本語入力がオンです"_s;
        QTest::newRow("off, keyboard right") << false << false << false << false << true << QString();
        QTest::newRow("off, Caps Lock") << false << true << false << false << true << caps;
        QTest::newRow("off, both") << false << true << true << false << true << both;
        QTest::newRow("on, keyboard right") << true << false << false << false << true << QString();
        QTest::newRow("on, Caps Lock") << true << true << false << false << false << caps;
        QTest::newRow("on, composing") << true << false << true << false << false << ime;
        QTest::newRow("on, both") << true << true << true << false << false << both;
        QTest::newRow("on, Caps Lock, again") << true << true << false << true << true << caps;
        QTest::newRow("on, composing, again") << true << false << true << true << true << ime;
        QTest::newRow("on, both, again") << true << true << true << true << true << both;
        QTest::newRow("on, put right, again") << true << false << false << true << true << QString();
    }
    void ready() {
        QFETCH(bool, guardOn);
        QFETCH(bool, capsLock);
        QFETCH(bool, composing);
        QFETCH(bool, noticeShowing);
        const KeyboardReading keyboard{capsLock, composing};
        QFETCH(bool, countdown);
        // Only whether the step is Countdown is checked; other ReadyStep values are not told apart
        // here.
        QCOMPARE(GuardReady(guardOn, keyboard, noticeShowing) == ReadyStep::Countdown, countdown);
        QTEST(GuardNoticeText(keyboard), "notice");
    }

    // keys: "\b" is BackSpace; misses: one mark per key, 'x' for a key the run counted a miss.
    void firstKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("misses");
        QTest::addColumn<int>("noticeAt"); // the key after which the notice shows, -1 never
        QTest::addColumn<int>("goneAt");   // the key after which it goes, -1 never
        // Each key is the due letter in the other case, with a space or "_" where "_" is due; the
        // tenth such miss, at index 9, brings the notice.
        QTest::newRow("ten in capitals, one word")
            << u"abilities_"_s << u"ABILITIES "_s << u"xxxxxxxxxx"_s << 9 << -1;
        QTest::newRow("over a word break")
            << u"about_them"_s << u"ABOUT THEM"_s << u"xxxxxxxxxx"_s << 9 << -1;
        QTest::newRow("\"_\" typed as itself")
            << u"about_them"_s << u"ABOUT_THEM"_s << u"xxxxxxxxxx"_s << 9 << -1;
        // One key short of ten, so no notice.
        QTest::newRow("nine keys") << u"about_them"_s << u"ABOUT THE"_s << u"xxxxxxxxx"_s << -1 << -1;
        // The notice comes once at index 9; the eleventh key brings no second step.
        QTest::newRow("eleventh key changes nothing")
            << u"about_them"_s << u"ABOUT THEMX"_s << u"xxxxxxxxxxx"_s << 9 << -1;
        // A right first key ends the watch (see startsAgainAtGo), so the ten wrong-case keys after
        // it show nothing.
        QTest::newRow("first key right")
            << u"about_them_"_s << u"aBOUT THEM "_s << u".xxxxxxxxxx"_s << -1 << -1;
        QTest::newRow("tenth key right") << u"abilities_"_s << u"ABILITIESa"_s << u"xxxxxxxxx."_s << -1 << -1;
        // Every key must be the due letter in the other case; one other letter spoils the run even
        // though it is a miss.
        QTest::newRow("a wrong letter") << u"about_them"_s << u"ABOUT THEX"_s << u"xxxxxxxxxx"_s << -1 << -1;
        // Misses in the text's own case are ordinary mistakes, not a sign of Caps Lock.
        QTest::newRow("right case, still misses")
            << u"about_them"_s << u"about them"_s << u"xxxxxxxxxx"_s << -1 << -1;
        // A letter where "_" is due breaks the run, as does a space where a letter is due on the
        // next row.
        QTest::newRow("a letter where \"_\" is due")
            << u"about_them"_s << u"ABOUTTTHEM"_s << u"xxxxxxxxxx"_s << -1 << -1;
        QTest::newRow("a space where a letter is due")
            << u"about_them"_s << u"ABO T THEM"_s << u"xxxxxxxxxx"_s << -1 << -1;
        // The swap works both ways: a small letter typed where a capital is due counts too.
        QTest::newRow("capital due, typed small")
            << u"I_am_a_boy"_s << u"i AM A BOY"_s << u"xxxxxxxxxx"_s << 9 << -1;
        QTest::newRow("apostrophe kept") << u"don't_stop"_s << u"DON'T STOP"_s << u"xxxxxxxxxx"_s << 9 << -1;
        // Only "_" and space stand in for each other; "_" typed where the text has a hyphen breaks
        // the run.
        QTest::newRow("hyphen changed") << u"x-ray_rays"_s << u"X_RAY RAYS"_s << u"xxxxxxxxxx"_s << -1 << -1;
        // BackSpace mode: each miss answered before the same letter is tried again.
        QTest::newRow("BackSpace after each miss")
            << u"about"_s << u"A\bA\bA\bA\bA\bA\bA\bA\bA\bA"_s << u"x.x.x.x.x.x.x.x.x.x"_s << 18 << -1;
        // The BackSpace at index 4 is not counted as a miss and does not break the run, so the
        // tenth miss falls at index 10.
        QTest::newRow("BackSpace in the middle")
            << u"about_them_"_s << u"ABOU\bUT THE"_s << u"xxxx.xxxxxx"_s << 10 << -1;
        // Two BackSpaces before any letter are not counted, moving the tenth miss to index 11.
        QTest::newRow("BackSpace at the start")
            << u"about_them"_s << u"\b\bABOUT THEM"_s << u"..xxxxxxxxxx"_s << 11 << -1;
        // After the notice, the right key at index 11 makes it go.
        QTest::newRow("put right after the notice")
            << u"about_them"_s << u"ABOUT THEMAa"_s << u"xxxxxxxxxxx."_s << 9 << 11;
        // A BackSpace after the notice leaves it showing; the right key after it makes it go.
        QTest::newRow("BackSpace after the notice")
            << u"about_them"_s << u"ABOUT THEM\ba"_s << u"xxxxxxxxxx.."_s << 9 << 11;
    }
    void firstKeys() {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QString, misses);
        // The two strings must line up key for key, or the row itself is malformed.
        QCOMPARE(misses.size(), keys.size());
        const auto chars = TextOf(text);
        WrongCaseWatch watch;
        // Before Start, Key answers Nothing even to a key that would count.
        QCOMPARE(watch.Key(u'A', true, chars), CaseWatchStep::Nothing); // not started: nothing
        watch.Start();
        int noticeAt = -1;
        int goneAt = -1;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // The caller tells the watch whether the run counted this key a miss, taken from the
            // row's mark.
            const CaseWatchStep step = watch.Key(keys[i].unicode(), misses[i] == u'x', chars);
            if (step == CaseWatchStep::Notice) {
                // Each step may come at most once per row; a second Notice or NoticeGone fails it.
                QCOMPARE(noticeAt, -1);
                noticeAt = int(i);
            } else if (step == CaseWatchStep::NoticeGone) {
                QCOMPARE(goneAt, -1);
                goneAt = int(i);
            }
        }
        QTEST(noticeAt, "noticeAt");
        QTEST(goneAt, "goneAt");
    }

    // A watch that ended, or was stopped, waits for the next GO.
    void startsAgainAtGo() {
        const auto chars = TextOf(u"about_them"_s);
        WrongCaseWatch watch;
        watch.Start();
        // A right first key ends the watch, so Active turns false after one key.
        watch.Key(u'a', false, chars);
        QVERIFY(!watch.Active());
        watch.Start();
        for (const QChar key : u"ABOUT THE"_s)
            watch.Key(key.unicode(), true, chars);
        // Stopped after nine counting keys: the tenth, which would complete the run, gets Nothing.
        watch.Stop();
        QCOMPARE(watch.Key(u'M', true, chars), CaseWatchStep::Nothing);
        // A new Start counts from zero, so ten fresh keys give Notice on the last.
        watch.Start();
        CaseWatchStep last = CaseWatchStep::Nothing;
        for (const QChar key : u"ABOUT THEM"_s)
            last = watch.Key(key.unicode(), true, chars);
        QCOMPARE(last, CaseWatchStep::Notice);
    }

    // The guard's key in picorant.ini: on unless it plainly says off.
    void setting_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<bool>("on");
        // No file, an empty file or no [Keyboard] section all leave the guard on.
        QTest::newRow("no file") << QByteArray() << true;
        QTest::newRow("empty file") << QByteArray("") << true;
        QTest::newRow("other sections only") << QByteArray("[Entry]\nMailAddress=a@example.jp\n") << true;
        QTest::newRow("on") << QByteArray("[Keyboard]\nGuard=true\n") << true;
        QTest::newRow("off") << QByteArray("[Keyboard]\nGuard=false\n") << false;
        // Blanks around "=" and the value, CRLF endings and capitals still read as off.
        QTest::newRow("off, by hand") << QByteArray("[Keyboard]\r\nGuard = FALSE \r\n") << false;
        QTest::newRow("0") << QByteArray("[Keyboard]\nGuard=0\n") << false;
        // A value not read as false, or an empty one, leaves the guard on.
        QTest::newRow("a word that means nothing") << QByteArray("[Keyboard]\nGuard=no thanks\n") << true;
        QTest::newRow("empty value") << QByteArray("[Keyboard]\nGuard=\n") << true;
        QTest::newRow("other section") << QByteArray("[Entry]\nGuard=false\n") << true;
        // Twenty-one bytes with NULs and high bytes; unreadable content still loads with the guard
        // on.
        QTest::newRow("binary") << QByteArray("\x00\xff[Keyboard\x00]\nGuard=\xfe", 21) << true;
    }
    void setting() {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        // A null QByteArray marks the no-file row, while the empty row still writes a zero-length
        // file.
        if (!file.isNull()) {
            QFile out(QDir(dir.path()).filePath(ExtraSettings::FileName()));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QTEST(ExtraSettings::Load(dir.path()).KeyboardGuard, "on");
    }

    void settingSavedAndLoaded() {
        // Both values go through Save and Load; comparing whole objects also checks that the mail
        // address comes back.
        for (const bool on : {true, false}) {
            QTemporaryDir dir;
            ExtraSettings extra;
            extra.KeyboardGuard = on;
            extra.EntryMailAddress = u"entry@example.jp"_s;
            QString error;
            QVERIFY(extra.Save(dir.path(), &error));
            QCOMPARE(ExtraSettings::Load(dir.path()), extra);
        }
    }

    // A menu's check mark writes its own key and leaves what the user wrote by hand.
    void checkMarkWritesItsKeyAlone() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(ExtraSettings::FileName());
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // A hand-written section the switches don't know; it must survive every SaveSwitch
            // below.
            out.write("[CheckNumber]\nMultiplier=12\n");
        }
        using S = ExtraSettings::Switch;
        // Reloads from disk on each call, so every check sees what SaveSwitch wrote.
        auto flags = [&] {
            const ExtraSettings extra = ExtraSettings::Load(dir.path());
            return QList<bool>{extra.KeyboardGuard, extra.Ghost, extra.GhostLapDifference};
        };
        QString error;
        QVERIFY(ExtraSettings::SaveSwitch(dir.path(), S::KeyboardGuard, true, &error));
        // Only the named switch changes; Ghost and GhostLapDifference still read false.
        QCOMPARE(flags(), (QList<bool>{true, false, false}));
        QVERIFY(ExtraSettings::SaveSwitch(dir.path(), S::GhostLapDifference, true, &error));
        QCOMPARE(flags(), (QList<bool>{true, false, true}));
        QVERIFY(ExtraSettings::SaveSwitch(dir.path(), S::Ghost, true, &error));
        // Turning the guard off after both ghost switches leaves those two on.
        QVERIFY(ExtraSettings::SaveSwitch(dir.path(), S::KeyboardGuard, false, &error));
        QCOMPARE(flags(), (QList<bool>{false, true, true}));
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // The untouched hand-written line is still in the file after four saves.
        QVERIFY(in.readAll().contains("Multiplier=12"));
    }
};

PICORANT_TEST_APPLESS(tst_KeyboardGuard)
#include "tst_keyboardguard.moc"
