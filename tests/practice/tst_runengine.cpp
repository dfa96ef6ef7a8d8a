/*
 * Drives RunEngine through whole practice runs with a fake clock, a random source that always
 * draws the first entry, and a view that records every call it receives. Harness wires these
 * together with a 1500-entry list whose first entry is aBc, so the text begins with a known
 * pattern. StartRun goes through READY and the 50 ms countdown ticks so that GO lands at 10 s, and
 * Play turns a short script into timed keys. The tests then check the countdown display, key and
 * miss stamps, lap and run time limits, miss limits, BackSpace mode, aborts and resets, and that a
 * new run carries no trace of the last.
 */
#include "TestMain.h"
#include "platform/FakeClock.h"
#include "practice/RunEngine.h"
#include "practice/RunKeys.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Records each view call so tests can compare what was shown; only ShowText acts back on the
// test's world, by moving the fake clock when ClockToAdvance is set.
class RecordingView final : public RunView {
public:
    void PhaseChanged(RunPhase phase) override { Phases << phase; }
    void ShowCountdown(int left) override { Countdown << left; }
    void ShowText(const RunText&) override {
        ++TextShown;
        // Advancing the clock inside ShowText makes the text appear later than the GO tick, which
        // textShownLateAtGo uses to tell the two times apart.
        if (ClockToAdvance)
            ClockToAdvance->Advance(TextDrawMs);
    }
    void ShowGo() override { ++GoShown; }
    void ShowTyped(int position) override { Typed << position; }
    void ShowMiss(int position) override { Missed << position; }
    void ShowMissAnswered(int position) override { Answered << position; }
    void ShowMissCount(int misses) override { MissCount = misses; }
    void ShowElapsed(float seconds) override { Elapsed = seconds; }
    void ShowLap(int lap, float seconds) override { Laps[lap] = seconds; }
    void HideContinuationMark(int row) override { MarksHidden << row; }
    void Beep() override { ++Beeps; }
    void CloseInputMethod() override { ++InputMethodClosed; }
    void RunEnded(RunEnd end) override { Ends << end; }

    QList<RunPhase> Phases;
    QList<int> Countdown;
    int TextShown = 0;
    int GoShown = 0;
    QList<int> Typed, Missed, Answered, MarksHidden;
    int MissCount = 0;
    float Elapsed = 0;
    // Eight lap slots indexed by lap number; a 400-character run gives one lap per 50 characters.
    std::array<float, 8> Laps{};
    int Beeps = 0;
    int InputMethodClosed = 0;
    QList<RunEnd> Ends;
    // Drawing the text at GO takes this long on the clock.
    FakeClock* ClockToAdvance = nullptr;
    double TextDrawMs = 0;
};

// Always draws the entry at index 0: the text is "abc_abc_…", predictable for scripts.
class FirstEntry final : public RandomSource {
public:
    double Next(double) override { return 0; }
};

struct Harness {
    // The engine is built from clock, random and view in the initializer, so those members must
    // stay declared before engine.
    Harness(RunOptions options = {}) : engine(clock, random, view) {
        // aBc sits at index 0, then zz fills the list up to 1500 entries; with FirstEntry every
        // draw yields aBc, so the text repeats a, B, c, _.
        words << u"aBc"_s;
        while (words.size() < 1500)
            words << u"zz"_s;
        engine.SetWords(&words, LastEntry::NeverDrawn);
        engine.SetOptions(options);
    }

    // READY, then 50 ms ticks until GO; the GO tick lands at 10 s of the clock.
    void StartRun() {
        // The countdown ends on tick (CountdownBase - 1) * 20 + 1, so starting that many 50 ms
        // ticks early puts GO at 10000: with a CountdownBase of 4, 6950 + 61 * 50 = 10000.
        clock.Set(10000 - (engine.Options().CountdownBase - 1) * 1000.0 - 50);
        engine.Ready();
        while (engine.Phase() == RunPhase::Countdown) {
            clock.Advance(50);
            engine.CountdownTick();
        }
    }

    QChar Expected() const { return engine.State().Text.Chars[engine.State().Position]; }

    // c: the expected key, s: space, w: a wrong key, b: BackSpace; each 100 ms after the last.
    void Play(const QString& script, double stepMs = 100) {
        for (const QChar op : script) {
            clock.Advance(stepMs);
            char16_t code = 0;
            switch (op.unicode()) {
            case 'c':
                code = Expected().unicode();
                break;
            case 's':
                code = ' ';
                break;
            case 'w':
                // Sends y where z is due and z everywhere else, so this key is always a miss
                // whatever the text holds.
                code = Expected() == QLatin1Char('z') ? u'y' : u'z';
                break;
            case 'b':
                // Code 8 is BackSpace, the code RunKeyCode gives for it; any letter other than c,
                // s, w and b sends 0.
                code = 8;
                break;
            }
            engine.KeyTyped(code);
        }
    }

    void TypeCorrectly(int count, double stepMs = 100) { Play(QString(count, QLatin1Char('c')), stepMs); }

    FakeClock clock;
    FirstEntry random;
    RecordingView view;
    QStringList words;
    RunEngine engine;
};

RunOptions Options(int missLimit, bool backSpace = false) {
    RunOptions options;
    options.MissLimit = missLimit;
    options.BackSpaceMode = backSpace;
    return options;
}

} // namespace

// Lets RunEnd be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(RunEnd)

class tst_RunEngine : public QObject {
    Q_OBJECT
private slots:
    // Which key events take part in a run: only what types a printable character, BackSpace and
    // Space. Escape is handled before this, by the window.
    void runKeyCode_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("letter") << int(Qt::Key_A) << u"a"_s << int(u'a');
        QTest::newRow("shift+letter") << int(Qt::Key_A) << u"A"_s << int(u'A');
        QTest::newRow("keypad digit") << int(Qt::Key_7) << u"7"_s << int(u'7');
        QTest::newRow("hyphen") << int(Qt::Key_Minus) << u"-"_s << int(u'-');
        QTest::newRow("space") << int(Qt::Key_Space) << u" "_s << 32;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << u"\b"_s << 8;
        // From here on every row expects 0: control characters other than BackSpace, and keys with
        // no text at all, such as dead keys and cursor keys.
        QTest::newRow("delete") << int(Qt::Key_Delete) << u"\x7f"_s << 0;
        QTest::newRow("tab") << int(Qt::Key_Tab) << u"\t"_s << 0;
        QTest::newRow("return") << int(Qt::Key_Return) << u"\r"_s << 0;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << u"\r"_s << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << u"\x1b"_s << 0;
        QTest::newRow("dead key") << int(Qt::Key_Dead_Acute) << QString() << 0;
        QTest::newRow("cursor key") << int(Qt::Key_Left) << QString() << 0;
        QTest::newRow("C1 control") << int(Qt::Key_unknown) << u"\u0085"_s << 0;
    }
    void runKeyCode() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QTEST(int(RunKeyCode(key, text)), "code");
    }

    void countdown_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<int>("ticksToGo");
        // Three seconds of 50 ms ticks is 60 ticks, and the 61st reaches GO; each number is shown
        // over many ticks, so the test collapses repeats before comparing.
        QTest::newRow("3 s") << 3 << QList<int>{3, 2, 1} << 61;
        QTest::newRow("2 s") << 2 << QList<int>{2, 1} << 41;
        QTest::newRow("immediate: the first tick is GO") << 0 << QList<int>{} << 1;
    }
    void countdown() {
        QFETCH(int, seconds);
        QFETCH(QList<int>, shown);
        QFETCH(int, ticksToGo);
        RunOptions options;
        // CountdownBase is one more than the seconds shown: a base of 1 shows no numbers and
        // reaches GO on the first tick.
        options.CountdownBase = seconds + 1;
        Harness h(options);
        h.engine.Ready();
        QCOMPARE(h.engine.Phase(), RunPhase::Countdown);
        int ticks = 0;
        // The 1000-tick bound keeps a countdown that never ends from hanging the test.
        while (h.engine.Phase() == RunPhase::Countdown && ticks < 1000) {
            h.clock.Advance(50);
            h.engine.CountdownTick();
            ++ticks;
        }
        QCOMPARE(ticks, ticksToGo);
        QCOMPARE(h.engine.Phase(), RunPhase::Running);
        QList<int> distinct;
        for (int v : h.view.Countdown)
            if (distinct.isEmpty() || distinct.last() != v)
                distinct << v;
        QCOMPARE(distinct, shown);
        QCOMPARE(h.view.TextShown, 1);
        QCOMPARE(h.view.GoShown, 1);
        QVERIFY(h.view.InputMethodClosed >= 1);
    }

    void lateCountdownTickStillReachesGo() {
        Harness h;
        h.engine.Ready();
        // One tick arriving 5 s late still reaches GO, so the countdown follows the clock rather
        // than the number of ticks.
        h.clock.Advance(5000);
        h.engine.CountdownTick();
        QCOMPARE(h.engine.Phase(), RunPhase::Running);
    }

    void wholeRunLapsAndStamps() {
        Harness h;
        h.StartRun();
        // GO tick at 10000; the first stamp comes after the text is drawn.
        QCOMPARE(h.engine.State().TickStamp, 10000.0);
        h.clock.Advance(7);
        h.engine.KeyTyped(h.Expected().unicode());
        // KeyStamps[1] holds the time of the first correct key.
        QCOMPARE(h.engine.State().KeyStamps[1], 10007.0);
        // With this key, 400 correct keys fill the text, so the run ends Finished and stays in
        // Finishing rather than Idle.
        h.TypeCorrectly(399, 100);
        QCOMPARE(h.view.Ends, QList<RunEnd>{RunEnd::Finished});
        QCOMPARE(h.engine.Phase(), RunPhase::Finishing);
        const auto& laps = h.engine.State().CurrentRecord.Laps;
        QCOMPARE(laps[0], 4.907f); // 7 ms + 49 keys of 100 ms from the GO tick
        for (int lap = 1; lap < 8; ++lap)
            QCOMPARE(laps[lap], 5.0f);
        QCOMPARE(h.view.Laps, laps);
        // Rows 0 to 6 are hidden, one per lap boundary; the end of the eighth lap hides none.
        QCOMPARE(h.view.MarksHidden, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(h.engine.State().Position, 400);
    }

    void missesAndCase() {
        Harness h;
        h.StartRun();
        h.Play(u"c"_s);
        // "B" is expected: "b" is a miss, then the right key goes on.
        h.clock.Advance(100);
        h.engine.KeyTyped(u'b');
        QCOMPARE(h.view.Missed, QList<int>{1});
        // The miss is stamped at the moment of the wrong key, in the slot of the position it
        // missed.
        QCOMPARE(h.engine.State().MissStamps[1], h.clock.Milliseconds());
        h.Play(u"cc"_s);
        // Position 3 is "_": the space bar and "_" both answer it.
        h.clock.Advance(100);
        h.engine.KeyTyped(u' ');
        h.Play(u"ccc"_s);
        h.clock.Advance(100);
        h.engine.KeyTyped(u'_');
        // a, B, c, space, a, B, c and _ are eight correct keys, so position 8 is reached with one
        // miss along the way.
        QCOMPARE(h.engine.State().Position, 8);
        // BackSpace outside BackSpace mode: nothing at all.
        h.Play(u"b"_s);
        QCOMPARE(h.engine.State().Position, 8);
        QCOMPARE(h.view.MissCount, 1);
        QCOMPARE(h.view.Beeps, 1);
    }

    void missSoundOff() {
        RunOptions options;
        options.MissSoundOff = true;
        Harness h(options);
        h.StartRun();
        h.Play(u"w"_s);
        QCOMPARE(h.view.MissCount, 1);
        QCOMPARE(h.view.Beeps, 0);
    }

    void backSpaceMode() {
        Harness h(Options(99, true));
        h.StartRun();
        h.Play(u"cw"_s);
        // The miss at position 1 is stamped here, and the engine now waits for BackSpace.
        const double missAt = h.clock.Milliseconds();
        // While the miss waits for BackSpace, every other key is one more miss, no stamp.
        h.Play(u"cw"_s);
        QCOMPARE(h.engine.State().Position, 1);
        QCOMPARE(h.view.MissCount, 3);
        QCOMPARE(h.view.Beeps, 3);
        QCOMPARE(h.engine.State().MissStamps[1], missAt);
        QVERIFY(h.engine.State().BackSpacePending);
        h.Play(u"b"_s);
        // BackSpace restamps position 1's miss with the time it was answered and marks it
        // answered; only then does a correct key move on to position 2.
        QCOMPARE(h.engine.State().MissStamps[1], h.clock.Milliseconds());
        QCOMPARE(h.view.Answered, QList<int>{1});
        h.Play(u"c"_s);
        QCOMPARE(h.engine.State().Position, 2);
    }

    void missLimit_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("backSpace");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("endsAfter"); // keys of the script typed when the run ends; -1: it goes on
        QTest::addColumn<QString>("message");
        // Each row counts keys up to the miss that ends the run: limit 3 with misses at keys 1, 3,
        // 5 and 7 ends on key 7.
        QTest::newRow("0: the first miss")
            << 0 << false << "ccw" << 3 << "無念！ミスです。全神経を集中してください。";
        QTest::newRow("3: the fourth miss")
            << 3 << false << "wcwcwcwc" << 7 << "ミスの上限回数　3回を超えました。";
        QTest::newRow("99: the hundredth") << 99 << false << QString(100, QLatin1Char('w')) << 100
                                           << "ミスが多過ぎます。始めからやり直してください。";
        // In BackSpace mode the c after the first miss is itself a miss, so misses fall on keys 2,
        // 3 and 4, and the third, over the limit of 2, ends the run at key 4.
        QTest::newRow("pending misses count")
            << 2 << true << "cwwcw" << 4 << "ミスの上限回数　2回を超えました。";
        // The largest int limit cannot be passed by a few keys, and the message still prints the
        // full number.
        QTest::newRow("largest limit, from a damaged file")
            << std::numeric_limits<int>::max() << true << "wwcw" << -1
            << "ミスの上限回数　2147483647回を超えました。";
    }
    void missLimit() {
        QFETCH(int, limit);
        QFETCH(bool, backSpace);
        QFETCH(QString, script);
        QFETCH(int, endsAfter);
        QFETCH(QString, message);
        Harness h(Options(limit, backSpace));
        h.StartRun();
        int typed = 0;
        for (const QChar op : script) {
            // Feeding keys stops once the run has ended, so typed counts the keys up to and
            // including the one that ended it.
            if (h.engine.Phase() != RunPhase::Running)
                break;
            h.Play(QString(op));
            ++typed;
        }
        if (endsAfter < 0) {
            QCOMPARE(typed, script.size());
            QVERIFY(h.view.Ends.isEmpty());
            QCOMPARE(h.engine.Phase(), RunPhase::Running);
        } else {
            QCOMPARE(typed, endsAfter);
            QCOMPARE(h.view.Ends, QList<RunEnd>{RunEnd::MissLimit});
            QCOMPARE(h.engine.Phase(), RunPhase::Idle);
        }
        // Limits 0 and 99 have messages of their own; other limits share one message with the
        // number filled in.
        QCOMPARE(RunEngine::MissLimitMessage(limit), message);
    }

    void lapTimeLimit_data() {
        QTest::addColumn<double>("lastKeyMs");
        QTest::addColumn<bool>("tooSlow");
        QTest::newRow("99.9 s goes on") << 99900.0 << false;
        QTest::newRow("99.95 s resets") << 99950.0 << true;
    }
    void lapTimeLimit() {
        QFETCH(double, lastKeyMs);
        QFETCH(bool, tooSlow);
        Harness h;
        h.StartRun();
        // 49 keys at 10 ms leave the 50th key, which closes lap 1, to be placed at an exact time
        // after the GO tick at 10000.
        h.TypeCorrectly(49, 10);
        h.clock.Set(10000 + lastKeyMs);
        h.engine.KeyTyped(h.Expected().unicode());
        if (tooSlow) {
            QCOMPARE(h.view.Ends, QList<RunEnd>{RunEnd::LapTooSlow});
            QCOMPARE(h.engine.Phase(), RunPhase::Idle);
            // A lap that ends the run for slowness is not recorded: the shown lap stays 0.
            QCOMPARE(h.view.Laps[0], 0.0f);
        } else {
            QVERIFY(h.view.Ends.isEmpty());
            QCOMPARE(h.view.Laps[0], 99.9f);
        }
    }

    void runTimeLimit() {
        Harness h;
        h.StartRun();
        // Exactly 400 s after GO the run still goes on and shows 400.0; the next tick, 50 ms
        // later, ends it TooSlow.
        h.clock.Set(10000 + 400000);
        h.engine.RunClockTick();
        QVERIFY(h.view.Ends.isEmpty());
        QCOMPARE(h.view.Elapsed, 400.0f);
        h.clock.Advance(50);
        h.engine.RunClockTick();
        QCOMPARE(h.view.Ends, QList<RunEnd>{RunEnd::TooSlow});
        QCOMPARE(h.engine.Phase(), RunPhase::Idle);
    }

    void abort_data() {
        QTest::addColumn<bool>("inRun");
        QTest::addColumn<RunEnd>("end");
        QTest::newRow("countdown") << false << RunEnd::AbortedCountdown;
        QTest::newRow("run") << true << RunEnd::AbortedRun;
    }
    void abort() {
        QFETCH(bool, inRun);
        QFETCH(RunEnd, end);
        Harness h;
        if (inRun) {
            h.StartRun();
            h.Play(u"ccw"_s);
        } else {
            h.engine.Ready();
        }
        h.engine.Abort();
        QCOMPARE(h.view.Ends, QList<RunEnd>{end});
        QCOMPARE(h.engine.Phase(), RunPhase::Idle);
        // Esc in idle does nothing.
        h.engine.Abort();
        QCOMPARE(h.view.Ends.size(), 1);
    }

    void resetDuringRunDropsItSilently() {
        // A word set change mid-run: back to idle, no report, no trace of the run's laps or misses.
        Harness h;
        h.StartRun();
        h.Play(u"cwwc"_s);
        // Lap 1 ends on the 50th correct key: a at 100 ms, two misses at 200 and 300 ms, B at 400
        // ms, then 48 more keys in 100 ms steps reach 5200 ms, so misses still add their time.
        h.TypeCorrectly(58);
        QCOMPARE(h.engine.State().MissCount, 2);
        QCOMPARE(h.engine.State().CurrentRecord.Laps[0], 5.2f);
        h.engine.Reset();
        QCOMPARE(h.engine.Phase(), RunPhase::Idle);
        QVERIFY(h.view.Ends.isEmpty());
        QCOMPARE(h.engine.State().CurrentRecord.Laps[0], 0.0f);
        QCOMPARE(h.engine.State().MissCount, 0);
        // A key and a clock tick after Reset, while idle, report no end.
        h.engine.KeyTyped(u'a');
        h.engine.RunClockTick();
        QVERIFY(h.view.Ends.isEmpty());
    }

    void textShownLateAtGo() {
        // Lap 1 and the elapsed time count from the GO tick; the first key interval from the shown text.
        Harness h;
        h.view.ClockToAdvance = &h.clock;
        h.view.TextDrawMs = 300;
        h.StartRun();
        QCOMPARE(h.engine.State().TickStamp, 10000.0);
        // The 300 ms the view spends drawing the text moves the first key's reference to 10300,
        // while the GO tick stays at 10000.
        QCOMPARE(h.engine.State().KeyStamps[0], 10300.0);
        h.engine.RunClockTick();
        QCOMPARE(h.view.Elapsed, 0.3f);
        h.TypeCorrectly(50);
        QCOMPARE(h.engine.State().KeyStamps[1], 10400.0);
        // The 50th key lands at 10300 + 50 * 100 = 15300, and lap 1 counts from the GO tick,
        // giving 5.3 s.
        QCOMPARE(h.view.Laps[0], 5.3f);
        QCOMPARE(h.engine.State().CurrentRecord.Laps[0], 5.3f);
        h.engine.RunClockTick();
        QCOMPARE(h.view.Elapsed, 5.3f);
    }

    // Whatever the last run left, the next one starts at 0 misses and its first correct key moves on.
    void nextRunStartsClean_data() {
        QTest::addColumn<bool>("backSpace");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("abort");
        QTest::newRow("ended by the miss limit") << false << "cwcwcwcw" << false;
        QTest::newRow("aborted after misses") << false << "cwwc" << true;
        // ccw leaves a miss at position 2 waiting for BackSpace when the abort comes.
        QTest::newRow("aborted with a BackSpace miss pending") << true << "ccw" << true;
        // cwccc: the pending miss plus three more keys counted as misses make four, past the limit
        // of 3.
        QTest::newRow("miss limit with a BackSpace miss pending") << true << "cwccc" << false;
    }
    void nextRunStartsClean() {
        QFETCH(bool, backSpace);
        QFETCH(QString, script);
        QFETCH(bool, abort);
        Harness h(Options(3, backSpace));
        h.StartRun();
        h.Play(script);
        QVERIFY(h.engine.State().MissCount > 0);
        if (abort)
            h.engine.Abort();
        QCOMPARE(h.engine.Phase(), RunPhase::Idle);
        // The window's reset after every end of a run.
        h.engine.Reset();
        // Moving the clock a minute on keeps the new run's stamps clearly later than anything left
        // from the last run.
        h.clock.Advance(60000);
        h.engine.Ready();
        while (h.engine.Phase() == RunPhase::Countdown) {
            h.clock.Advance(50);
            h.engine.CountdownTick();
        }
        QCOMPARE(h.engine.State().MissCount, 0);
        QVERIFY(!h.engine.State().BackSpacePending);
        h.Play(u"c"_s);
        QCOMPARE(h.engine.State().Position, 1);
        QCOMPARE(h.engine.State().MissCount, 0);
        // w, b, w gives two misses in both modes: without BackSpace mode b does nothing, and with
        // it b answers the first miss before the second.
        h.Play(u"wbw"_s);
        QCOMPARE(h.engine.State().MissCount, 2);
        QCOMPARE(h.engine.Phase(), RunPhase::Running);
    }

    void missStampsStayEarlierThanTheNextRun() {
        Harness h;
        h.StartRun();
        h.Play(u"cw"_s);
        const double oldMiss = h.engine.State().MissStamps[1];
        h.engine.Abort();
        h.engine.Reset();
        h.clock.Advance(60000);
        h.engine.Ready();
        while (h.engine.Phase() == RunPhase::Countdown) {
            h.clock.Advance(50);
            h.engine.CountdownTick();
        }
        h.TypeCorrectly(3);
        // Reset leaves MissStamps as they were; the check relies on the clock only moving forward,
        // so old stamps stay earlier than the new run's keys.
        QCOMPARE(h.engine.State().MissStamps[1], oldMiss);
        QVERIFY(h.engine.State().MissStamps[1] < h.engine.State().KeyStamps[1]);
    }

    void stampsKeepWholeMillisecondsAfterADay() {
        // A single-precision stamp would move in 8 ms steps after a day of uptime.
        Harness h;
        // 90,000,000 ms lies between 2^26 and 2^27, where a float can only step by 8, so an exact
        // 1 ms difference shows the stamps keep more precision than a float.
        h.clock.Set(90000000);
        h.engine.Ready();
        // A single tick 3050 ms after READY reaches GO, as any late tick does.
        h.clock.Advance(3050);
        h.engine.CountdownTick();
        h.clock.Advance(123);
        h.engine.KeyTyped(h.Expected().unicode());
        h.clock.Advance(1);
        h.engine.KeyTyped(h.Expected().unicode());
        QCOMPARE(h.engine.State().KeyStamps[2] - h.engine.State().KeyStamps[1], 1.0);
    }

    // The first draw takes the first of the entries given.
    void drawsAmongEntries_data() {
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QString>("start");
        QTest::newRow("whole list") << false << QList<int>{} << u"aBc_aBc_"_s;
        QTest::newRow("two entries") << true << QList<int>{3, 1} << u"quiz_quiz_"_s;
        QTest::newRow("none") << true << QList<int>{} << QString();
    }
    void drawsAmongEntries() {
        QFETCH(bool, restricted);
        QFETCH(QList<int>, entries);
        QFETCH(QString, start);
        Harness h;
        h.words[3] = u"quiz"_s;
        // A null pointer draws from the whole list; a list of indices limits draws to those
        // entries, and FirstEntry's draw of 0 takes the first of them, index 3, quiz.
        h.engine.SetEntries(restricted ? &entries : nullptr);
        h.engine.Ready();
        // An empty restricted list leaves nothing to draw, so Ready keeps the engine idle.
        QCOMPARE(h.engine.Phase(), start.isEmpty() ? RunPhase::Idle : RunPhase::Countdown);
        QString text;
        for (const QChar c : h.engine.State().Text.Chars)
            text += c;
        if (!start.isEmpty())
            QVERIFY2(text.startsWith(start), qPrintable(text.left(20)));
    }
};

PICORANT_TEST_APPLESS(tst_RunEngine)
#include "tst_runengine.moc"
