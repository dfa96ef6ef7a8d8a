/*
 * Exercises WeakDrill: it reads weak-word samples from Poor1500.log and a first-place time from
 * Time1500.log, lists the words slowest first, lays out ten rows of the chosen word, and runs a
 * pacer and keystroke checks against a fake clock, beeper and input method. Fixture writes both
 * files and calls Load for each test. Play turns a short script into calls of Start, KeyTyped,
 * Tick, Reselect and the selection methods, so each test is a sequence of steps followed by checks
 * of phase, position, beeps, cell looks and comments.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "app/WeakDrill.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Size of one weak-word record; a word's sample time is the first 4 bytes of its record, at index
// * 80.
constexpr int RecordBytes = 80;

// Weak-word records with one time sample each.
QByteArray WeakFile(const QList<std::pair<int, float>>& words) {
    // 1500 records; every record not set here stays all zeros, the same state a word's record is
    // left in when the word is removed, as successAtTheLastSeparator checks.
    QByteArray file(1500 * RecordBytes, '\0');
    for (const auto& [index, time] : words)
        file.replace(index * RecordBytes, 4, Single(time));
    return file;
}

QStringList Words() {
    // 1500 words to match the 1500 records; only indices 3, 7 and 9 carry real words, the rest are
    // "x".
    QStringList words(1500, u"x"_s);
    words[3] = u"abcd"_s;
    words[7] = u"ice_cream"_s;
    words[9] = u"go"_s;
    return words;
}

// The list, slowest first: abcd, ice_cream, go. 1st place 60 s: target 0.150, limit 0.300.
const QList<std::pair<int, float>> ThreeWeakWords = {{9, 0.4f}, {3, 0.5f}, {7, 0.45f}, {20, 0.3f}};

struct Fixture {
    // Index 20 in ThreeWeakWords has 0.3 s, on the 0.300 limit, and is not listed, so the list
    // holds three entries ordered by time (0.5, 0.45, 0.4), not by index.
    Fixture(bool backSpaceMode = false, bool soundOff = false) {
        WriteBytes(dir.filePath(u"Poor1500.log"_s), WeakFile(ThreeWeakWords));
        WriteBytes(dir.filePath(u"Time1500.log"_s), RankingWithFirstPlace(60.0f));
        WeakDrill::Options options;
        options.BackSpaceMode = backSpaceMode;
        options.SoundOff = soundOff;
        drill = std::make_unique<WeakDrill>(dir.path(), 0, words, options, clock, beeper, inputMethod);
        problems = drill->Load();
    }
    QTemporaryDir dir;
    QStringList words = Words();
    FakeClock clock;
    FakeBeeper beeper;
    FakeInputMethod inputMethod;
    // Declared after clock, beeper, inputMethod and words, so it is destroyed before the objects
    // passed to its constructor.
    std::unique_ptr<WeakDrill> drill;
    QStringList problems;
};

// Steps of a script, separated by "|": "s" start, "k<text>" types the text ("~" for BackSpace),
// "t<ms>" sets the clock and ticks, "T<ms>" ticks every 50 ms up to that time, "esc", "retry",
// "f1", "f2", "pick<n>" a click on list entry n.
void Play(WeakDrill& drill, FakeClock& clock, const QString& script) {
    // Steps are split on "|", so typed text cannot contain one; empty steps are skipped, and "k "
    // types a single space.
    for (const QString& step : script.split(u'|', Qt::SkipEmptyParts)) {
        if (step == u"s"_s) {
            drill.Start();
        } else if (step.startsWith(u'k')) {
            for (const QChar c : step.mid(1))
                drill.KeyTyped(c == u'~' ? WeakDrill::BackSpace : c.unicode());
        } else if (step.startsWith(u't')) {
            // Sets an absolute time in milliseconds, then gives one tick.
            clock.Set(step.mid(1).toDouble());
            drill.Tick();
        } else if (step.startsWith(u'T')) {
            const double end = step.mid(1).toDouble();
            // Advances in 50 ms steps with a tick after each and stops at the first time not below
            // end, so T7500 from 0 ends exactly at 7500.
            while (clock.Milliseconds() < end) {
                clock.Advance(50);
                drill.Tick();
            }
        } else if (step == u"esc"_s) {
            // Esc and retry both call Reselect; the tests tell them apart only by the phase they
            // are used in.
            drill.Reselect();
        } else if (step == u"retry"_s) {
            drill.Reselect();
        } else if (step == u"f1"_s) {
            drill.SelectPrevious();
        } else if (step == u"f2"_s) {
            drill.SelectNext();
        } else if (step.startsWith(u"pick"_s)) {
            drill.Select(step.mid(4).toInt());
        } else {
            // An unknown step fails the test, so a mistyped script cannot pass without notice.
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
    }
}

QString Repeat(const QString& text, int times) {
    QString all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

} // namespace

class tst_WeakDrill : public QObject {
    Q_OBJECT
private slots:
    void opening() {
        Fixture f;
        QVERIFY2(f.problems.isEmpty(), qPrintable(f.problems.join(u'\n')));
        WeakDrill& drill = *f.drill;
        QCOMPARE(drill.List().Count, 3);
        QCOMPARE(drill.List().Entries.size(), std::size_t(3));
        QCOMPARE(drill.List().Entries[0].Text, u"abcd"_s);
        QCOMPARE(drill.List().Entries[1].Text, u"ice_cream"_s);
        QCOMPARE(drill.TargetText(), u"0.150"_s);
        QCOMPARE(drill.TimeLimitText(), u"- "_s);
        QCOMPARE(drill.MeanTimeText(), u"- "_s);
        QCOMPARE(drill.SamplesText(), u"- "_s);
        QCOMPARE(drill.Comment(), u"単語選択後スペースでスタート"_s);
        QVERIFY(!drill.StartEnabled());
        QCOMPARE(drill.At(0, 0).Look, WeakDrill::CellLook::Band);
    }

    void fourLetterWord() {
        Fixture f;
        WeakDrill& drill = *f.drill;
        drill.Select(0);
        // Ten repeats of word and separator, 5 × 10 = 50 characters, then the word's first letter
        // once more.
        QCOMPARE(drill.DrillText().size(), 50 + 1);
        QCOMPARE(drill.DrillText(), Repeat(u"abcd_"_s, 10) + u"a"_s);
        // 7.500 = 10 rows × 0.75 s, and the row time 0.75 = 5 characters × the 0.150 target.
        QCOMPARE(drill.TimeLimitText(), u"7.500"_s);
        QCOMPARE(drill.RowSeconds(), 0.75);
        // The single sample is abcd's 0.5 s record, hence a mean of 0.500 and a sample count of 1.
        QCOMPARE(drill.MeanTimeText(), u"0.500"_s);
        QCOMPARE(drill.MeanLossText(), u"0.000"_s);
        QCOMPARE(drill.SamplesText(), u"1"_s);
        QCOMPARE(drill.Comment(), u"スペースでスタート"_s);
        QVERIFY(drill.StartEnabled());
        // In every row, column 0 is the word's first letter, column 3 its last, column 4 the
        // separator, and column 5 lies past the word in the band.
        for (int row = 0; row < WeakDrill::Rows; ++row) {
            QCOMPARE(drill.At(row, 0).Char, u'a');
            QCOMPARE(drill.At(row, 3).Look, WeakDrill::CellLook::Letter);
            QCOMPARE(drill.At(row, 4).Look, WeakDrill::CellLook::Separator);
            QCOMPARE(drill.At(row, 5).Look, WeakDrill::CellLook::Band);
        }
    }

    void keystrokes_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("backSpaceMode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("blocked");
        // Phases go into int columns and are compared as ints in keystrokes.
        const int running = int(WeakDrill::Phase::Running);
        const int chosen = int(WeakDrill::Phase::Chosen);
        // Keys before Start are ignored: still Chosen, position 0, no beep.
        QTest::newRow("keys before the start") << 0 << false << u"kab"_s << chosen << 0 << 0 << false;
        // Space is the key for the separator, so "abcd " reaches position 5.
        QTest::newRow("first row") << 0 << false << u"s|kabcd "_s << running << 5 << 0 << false;
        // The separator is shown as "_" but typing "_" there is a miss: one beep, and the position
        // stays 4.
        QTest::newRow("underscore key for the separator")
            << 0 << false << u"s|kabcd_"_s << running << 4 << 1 << false;
        // The "_" inside ice_cream is also typed as a space, so "ice cream " reaches 10.
        QTest::newRow("space for the join")
            << 1 << false << u"s|kice cream "_s << running << 10 << 0 << false;
        // Typing "_" for the join is a miss, so "ice" leaves the position at 3 with one beep.
        QTest::newRow("underscore key for the join")
            << 1 << false << u"s|kice_"_s << running << 3 << 1 << false;
        QTest::newRow("letter for the separator")
            << 0 << false << u"s|kabcda"_s << running << 4 << 1 << false;
        // Without BackSpace mode a miss beeps but does not stop the drill: after "x" the expected
        // letter is still b, so "bc" reach 3.
        QTest::newRow("a miss, then on") << 0 << false << u"s|kaxbc"_s << running << 3 << 1 << false;
        // Outside BackSpace mode BackSpace is ignored and does not move back.
        QTest::newRow("BackSpace does nothing") << 0 << false << u"s|kab~~c"_s << running << 3 << 0 << false;
        // In BackSpace mode a miss blocks: "x" beeps, "c" is refused with a second beep, and the
        // position stays 2.
        QTest::newRow("blocked after a miss") << 0 << true << u"s|kabxc"_s << running << 2 << 2 << true;
        // BackSpace lifts the block and typing goes on: a single beep, position 5.
        QTest::newRow("BackSpace unblocks") << 0 << true << u"s|kabx~cd "_s << running << 5 << 1 << false;
        // After Esc the phase is Chosen while Position still reads 3; the next Start begins again
        // from 0, as the next row shows.
        QTest::newRow("Esc restarts the word") << 0 << false << u"s|kabc|esc"_s << chosen << 3 << 0 << false;
        QTest::newRow("Esc clears a block") << 0 << true << u"s|kax|esc|s|ka"_s << running << 1 << 1 << false;
        // One tick at 7600 ms only moves the pacer past the last row; the end is reported on a
        // later tick, so these keys still count.
        QTest::newRow("late key still counts")
            << 0 << false << u"s|t7600|kabcd "_s << running << 5 << 0 << false;
    }
    void keystrokes() {
        QFETCH(int, entry);
        QFETCH(bool, backSpaceMode);
        QFETCH(QString, script);
        QFETCH(int, phase);
        QFETCH(int, position);
        QFETCH(int, beeps);
        QFETCH(bool, blocked);
        Fixture f(backSpaceMode);
        f.drill->Select(entry);
        Play(*f.drill, f.clock, script);
        QCOMPARE(int(f.drill->CurrentPhase()), phase);
        QCOMPARE(f.drill->Position(), position);
        QCOMPARE(f.beeper.Count, beeps);
        QCOMPARE(f.drill->Blocked(), blocked);
    }

    // In BackSpace mode a miss at the separator marks cell (0,4) Missed, BackSpace restores its
    // Separator look, then space and "a" mark it Typed and move on to row 1, column 1.
    void missedCellAndItsColourBack() {
        Fixture f(true);
        WeakDrill& drill = *f.drill;
        drill.Select(0);
        Play(drill, f.clock, u"s|kabcdx"_s);
        QCOMPARE(drill.At(0, 4).Look, WeakDrill::CellLook::Missed);
        Play(drill, f.clock, u"k~"_s);
        QCOMPARE(drill.At(0, 4).Look, WeakDrill::CellLook::Separator);
        Play(drill, f.clock, u"k a"_s);
        QCOMPARE(drill.At(0, 4).Look, WeakDrill::CellLook::Typed);
        QCOMPARE(drill.At(1, 0).Look, WeakDrill::CellLook::Typed);
        QCOMPARE(drill.Column(), 1);
    }

    // With sound off a miss still blocks, but the beeper is never called.
    void soundOff() {
        Fixture f(true, true);
        f.drill->Select(0);
        Play(*f.drill, f.clock, u"s|kxyz"_s);
        QCOMPARE(f.beeper.Count, 0);
        QVERIFY(f.drill->Blocked());
    }

    void successAtTheLastSeparator() {
        Fixture f;
        WeakDrill& drill = *f.drill;
        drill.Select(0);
        // Nine full rows plus "abcd" leave position 49; the space at 49 completes the 50
        // characters and ends in success.
        Play(drill, f.clock, u"s|k"_s + Repeat(u"abcd "_s, 9) + u"abcd"_s);
        QCOMPARE(drill.CurrentPhase(), WeakDrill::Phase::Running);
        QCOMPARE(drill.Position(), 49);
        Play(drill, f.clock, u"k "_s);
        QCOMPARE(drill.CurrentPhase(), WeakDrill::Phase::Succeeded);
        QCOMPARE(drill.Comment(), u"克服！リストから削除しました。"_s);
        QVERIFY(drill.CommentRed());
        QCOMPARE(drill.List().Count, 2);
        QCOMPARE(drill.List().Entries[0].Text, u"ice_cream"_s);
        QCOMPARE(drill.SelectedIndex(), 0);
        QVERIFY(!drill.HasWord());
        QVERIFY(!drill.StartEnabled());
        // On disk the word's record is all zeros; the others are as they were.
        QByteArray expected = WeakFile(ThreeWeakWords);
        // Only the removed word's first 4 bytes change, to zero.
        expected.replace(3 * RecordBytes, 4, QByteArray(4, '\0'));
        QCOMPARE(ReadBytes(f.dir.filePath(u"Poor1500.log"_s)), expected);
        // An empty string means the save succeeded.
        QCOMPARE(drill.TakeSaveProblem(), QString());
    }

    void removingTheLastWordEmptiesTheList() {
        Fixture f;
        // Replaces the file the fixture already loaded and loads it again, now with "go" alone.
        WriteBytes(f.dir.filePath(u"Poor1500.log"_s), WeakFile({{9, 0.4f}}));
        f.drill->Load();
        QCOMPARE(f.drill->List().Count, 1);
        f.drill->Select(0);
        // "go" plus its space is 3 characters, so ten repeats complete the 30.
        Play(*f.drill, f.clock, u"s|k"_s + Repeat(u"go "_s, 10));
        QCOMPARE(f.drill->List().Count, 0);
        QVERIFY(f.drill->List().Entries.empty());
        // With no entries left, Esc, F1, F2 and Start change nothing, and the phase stays
        // Succeeded.
        Play(*f.drill, f.clock, u"esc|f1|f2|s"_s);
        QCOMPARE(f.drill->CurrentPhase(), WeakDrill::Phase::Succeeded);
    }

    void successThatCannotBeSaved() {
        Fixture f;
        WeakDrill& drill = *f.drill;
        drill.Select(0);
        // Saves fail at the rename until reset; the reset comes straight after the play, before
        // any check could end the test early and leave saves failing for later tests.
        FailSavesAt(SaveStep::Rename);
        Play(drill, f.clock, u"s|k"_s + Repeat(u"abcd "_s, 10));
        FailSavesAt(SaveStep::None);
        // The save problem names the file; on disk the file keeps the bytes the fixture wrote.
        QVERIFY(drill.TakeSaveProblem().contains(u"Poor1500.log"_s));
        QCOMPARE(ReadBytes(f.dir.filePath(u"Poor1500.log"_s)), WeakFile(ThreeWeakWords));
        // The word stays, ready to be drilled again.
        QCOMPARE(drill.List().Count, 3);
        QVERIFY(drill.RetryEnabled());
        Play(drill, f.clock, u"retry|s|k"_s + Repeat(u"abcd "_s, 10));
        QCOMPARE(drill.CurrentPhase(), WeakDrill::Phase::Succeeded);
        QCOMPARE(drill.List().Count, 2);
    }

    // Row time 0.750 s for "abcd"; rows done when the pacer runs out.
    void outOfTime_data() {
        QTest::addColumn<int>("rowsDone");
        QTest::addColumn<QString>("comment");
        // Up to 6 finished rows share the first comment, 7, 8 and 9 rows each get their own, and a
        // letter typed into row 10 does not change the 9-row result.
        QTest::newRow("none") << 0 << u"話になりません"_s;
        QTest::newRow("6 rows") << 6 << u"話になりません"_s;
        QTest::newRow("7 rows") << 7 << u"練習が足りません"_s;
        QTest::newRow("8 rows") << 8 << u"この調子で練習してください"_s;
        QTest::newRow("9 rows") << 9 << u"もう少しで克服です"_s;
        QTest::newRow("9 rows and a letter") << 9 << u"もう少しで克服です"_s;
    }
    void outOfTime() {
        QFETCH(int, rowsDone);
        QFETCH(QString, comment);
        Fixture f;
        WeakDrill& drill = *f.drill;
        drill.Select(0);
        // No data column carries the extra letter, so the row tag selects it.
        const QString extra =
            QString::fromLatin1(QTest::currentDataTag()).endsWith(u"letter"_s) ? u"a"_s : QString();
        Play(drill, f.clock, u"s|k"_s + Repeat(u"abcd "_s, rowsDone) + extra);
        // The pacer leaves row 9 once 7.5 s are over and reports the end on the next tick.
        Play(drill, f.clock, u"T7500"_s);
        QCOMPARE(drill.PacerRow(), 9);
        QCOMPARE(drill.MarkedRow(), 9);
        // One millisecond later the pacer is past the last row, yet the phase is still Running.
        Play(drill, f.clock, u"t7501"_s);
        QCOMPARE(drill.PacerRow(), 10);
        QCOMPARE(drill.CurrentPhase(), WeakDrill::Phase::Running);
        Play(drill, f.clock, u"t7550"_s);
        QCOMPARE(drill.CurrentPhase(), WeakDrill::Phase::OutOfTime);
        QCOMPARE(drill.Comment(), comment);
        QVERIFY(drill.CommentRed());
        QVERIFY(drill.RetryEnabled());
        QVERIFY(!drill.StartEnabled());
        // No row is marked once the drill has ended.
        QCOMPARE(drill.MarkedRow(), -1);
        // Keys after the end are not typing.
        Play(drill, f.clock, u"kabcd"_s);
        QCOMPARE(f.beeper.Count, 0);
    }

    void pacerMovesRowByRow() {
        Fixture f;
        WeakDrill& drill = *f.drill;
        drill.Select(0);
        // The clock starts at 1000 ms, so the row times count from Start, not from zero.
        f.clock.Set(1000);
        Play(drill, f.clock, u"s|t1000"_s);
        QCOMPARE(drill.MarkedRow(), 0);
        Play(drill, f.clock, u"t1750"_s); // exactly one row time: not past it
        QCOMPARE(drill.PacerRow(), 0);
        Play(drill, f.clock, u"t1751"_s);
        QCOMPARE(drill.PacerRow(), 1);
        // MarkedRow lags behind: -1 on the tick where the pacer changes row, the new row on the
        // following tick.
        QCOMPARE(drill.MarkedRow(), -1);
        Play(drill, f.clock, u"t1800"_s);
        QCOMPARE(drill.MarkedRow(), 1);
    }

    void retryAfterTimeOut() {
        Fixture f;
        WeakDrill& drill = *f.drill;
        drill.Select(1);
        // ice_cream is 9 letters plus a separator, so a row is 10 × 0.150 = 1.5 s and the limit is
        // 15 s; T20000 runs past it before retry.
        Play(drill, f.clock, u"s|kice cream |T20000|retry"_s);
        QCOMPARE(drill.CurrentPhase(), WeakDrill::Phase::Chosen);
        QCOMPARE(drill.Word().Text, u"ice_cream"_s);
        // After retry the grid is reset: cell (0,0) shows Letter again instead of Typed.
        QCOMPARE(drill.At(0, 0).Look, WeakDrill::CellLook::Letter);
        QCOMPARE(drill.Comment(), u"スペースでスタート"_s);
        QVERIFY(!drill.CommentRed());
        Play(drill, f.clock, u"s|ki"_s);
        QCOMPARE(drill.Position(), 1);
    }

    void selection_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("word");
        // Esc before any choice lands on entry 0 in the Chosen phase.
        QTest::newRow("Esc before any choice") << u"esc"_s << 0 << u"abcd"_s;
        QTest::newRow("F1 at the top") << u"pick0|f1"_s << 0 << u"abcd"_s;
        QTest::newRow("F1") << u"pick2|f1"_s << 1 << u"ice_cream"_s;
        QTest::newRow("F2") << u"pick0|f2"_s << 1 << u"ice_cream"_s;
        QTest::newRow("F2 at the bottom") << u"pick2|f2"_s << 2 << u"go"_s;
        // F2 during a drill moves to the next word and puts the drill back in Chosen.
        QTest::newRow("F2 during a drill") << u"pick0|s|kab|f2"_s << 1 << u"ice_cream"_s;
        QTest::newRow("Esc keeps the word") << u"pick1|s|kic|esc"_s << 1 << u"ice_cream"_s;
    }
    void selection() {
        QFETCH(QString, script);
        QFETCH(int, selected);
        QFETCH(QString, word);
        Fixture f;
        Play(*f.drill, f.clock, script);
        QCOMPARE(f.drill->SelectedIndex(), selected);
        QCOMPARE(f.drill->Word().Text, word);
        QCOMPARE(f.drill->CurrentPhase(), WeakDrill::Phase::Chosen);
    }

    // Selecting does not touch the input method; Start closes it, and a tick while running closes
    // it again after it was reopened.
    void inputMethodClosedWhileRunning() {
        Fixture f;
        f.inputMethod.Open = true;
        f.drill->Select(0);
        QCOMPARE(f.inputMethod.Closed, 0);
        f.drill->Start();
        QCOMPARE(f.inputMethod.Closed, 1);
        f.inputMethod.Open = true;
        Play(*f.drill, f.clock, u"t50"_s);
        QCOMPARE(f.inputMethod.Closed, 2);
    }

    void unreadableFilesAreNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("weak words") << u"Poor1500.log"_s;
        QTest::newRow("ranking") << u"Time1500.log"_s;
        QTest::newRow("letter pairs") << u"Bptn1500.log"_s;
    }
    void unreadableFilesAreNamed() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // A folder in place of the file makes it unreadable; Load must report exactly one problem
        // naming it and leave the folder in place.
        QVERIFY(QDir(dir.path()).mkdir(name));
        const QStringList words = Words();
        FakeClock clock;
        FakeBeeper beeper;
        FakeInputMethod inputMethod;
        // {} gives default Options.
        WeakDrill drill(dir.path(), 0, words, {}, clock, beeper, inputMethod);
        const QStringList problems = drill.Load();
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(name), qPrintable(problems[0]));
        QVERIFY(QFileInfo(dir.filePath(name)).isDir());
    }

    // Files of any bytes: huge, infinite and not-a-number samples, a word longer than a row.
    void damagedFilesAreSurvived_data() {
        QTest::addColumn<QByteArray>("fill");
        QTest::newRow("huge") << QByteArray("\x7f");
        QTest::newRow("not a number") << QByteArray("\xff\xff\xff\x7f");
        QTest::newRow("infinite") << QByteArray("\x00\x00\x80\x7f", 4);
        QTest::newRow("text") << QByteArray("weak words\r\n");
    }
    void damagedFilesAreSurvived() {
        QFETCH(QByteArray, fill);
        QTemporaryDir dir;
        QByteArray bytes;
        // The fill is repeated to at least 130000 bytes, more than the 1500 × 80 = 120000 a
        // weak-word file needs, and written into all three files.
        while (bytes.size() < 130000)
            bytes += fill;
        for (const char* name : {"Poor1500.log", "Time1500.log", "Bptn1500.log"})
            WriteBytes(dir.filePath(QString::fromLatin1(name)), bytes);
        QStringList words = Words();
        // Every word becomes the 26-letter alphabet.
        for (QString& word : words)
            word = u"abcdefghijklmnopqrstuvwxyz"_s;
        FakeClock clock;
        FakeBeeper beeper;
        FakeInputMethod inputMethod;
        WeakDrill drill(dir.path(), 0, words, {}, clock, beeper, inputMethod);
        // Load reports no problem for any of these contents; the rest only needs the drill to run
        // without failing and still give a target afterwards.
        QVERIFY(drill.Load().isEmpty());
        drill.Select(0);
        drill.Start();
        for (const QChar c : Repeat(u"abcdefghijklmnopqrstuvwxyz "_s, 10))
            drill.KeyTyped(c.unicode());
        for (int tick = 0; tick < 20; ++tick) {
            clock.Advance(50);
            drill.Tick();
        }
        drill.Select(0);
        QVERIFY(!drill.TargetText().isEmpty());
    }

    // A short weak-word file reads as far as it goes.
    void shortWeakFileIsReadAsFarAsItGoes() {
        Fixture f;
        // Cuts the file 3 bytes into record 8: records 3 and 7 are whole, and record 9 is gone.
        const QByteArray part = WeakFile(ThreeWeakWords).left(8 * RecordBytes + 3);
        WriteBytes(f.dir.filePath(u"Poor1500.log"_s), part);
        QVERIFY(f.drill->Load().isEmpty());
        QCOMPARE(f.drill->List().Count, 2); // word 9 is cut off
    }
};

PICORANT_TEST_GUILESS(tst_WeakDrill)
#include "tst_weakdrill.moc"
