/*
 * Tests RunCompletion, which takes a finished RunState and drives the saving of its records and
 * the view calls that follow. Session wires a temporary data folder, a FakeClock, a Program and a
 * FakeView into one RunCompletion. Tests load the folder with Start before finishing a run, or
 * call StartUp themselves when they expect it to report a problem. FakeView logs each view call as
 * a string, and for some calls it appends which files already hold data, so an expected list
 * checks both the call order and when each save happened. Runs come either from FinishedRun or
 * from a RunEngine driven key by key; other tests inject save failures or call the static helpers
 * directly.
 */
#include "QuietViews.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "analysis/RunAnalysis.h"
#include "app/Program.h"
#include "app/RunCompletion.h"
#include "platform/FakeClock.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Every file under the folder with its content.
QMap<QString, QByteArray> Snapshot(const QString& dir) {
    // Keys are absolute paths, so two snapshots of the same folder compare directly.
    // unsavedRunsWaitForRoom turns them into relative paths to compare two folders.
    QMap<QString, QByteArray> files;
    // Hidden files and subfolders are included, so the history folder's day files count too.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, ReadBytes(path));
    }
    return files;
}

// The main window as the completion sees it: every call written down, with the files that
// hold something of the run at the moments that order matters.
class FakeView final : public ResultView {
public:
    // The Program reference is kept so that ResetPractice can reload it, as the real window would.
    FakeView(Program& program, QString dir) : m_program(program), m_dir(std::move(dir)) {}

    // Calls are logged in call order, and each entry starts with the method name so that tests can
    // filter them.
    QStringList Calls;
    // The name AskName returns. timeEqualToNumberOne leaves it null, and that run is then named by
    // the time of day.
    QString Answer;

    void ShowTotal(const QString& text) override { Calls << u"ShowTotal "_s + text; }
    // Only the level is logged; the font argument plays no part in any expectation.
    void ShowLevel(const QString& level, const QString& font) override { Calls << u"ShowLevel "_s + level; }
    void ShowTargetResult(const QString& text, bool reached) override {
        Calls << u"ShowTargetResult "_s + text + (reached ? u" red"_s : u" black"_s);
    }
    void ShowMessage(const QString& text) override { Calls << u"ShowMessage "_s + text + Written(); }
    void RevealHiddenDisplays() override { Calls << u"RevealHiddenDisplays"_s; }
    QString AskName(const InsertResult& r, const QString& prepared, const QString& first,
                    const QString& fifteenth) override {
        // The log holds the insert position, the number tied above, a tie flag, the prepared name
        // and the two texts, then the file tags. A first run into an empty ranking with nothing
        // prepared logs "AskName 0 0 - [] [] [] {pairs weak}".
        Calls << u"AskName %1 %2 %3 [%4] [%5] [%6]"_s.arg(r.InsertPos)
                         .arg(r.TiedAbove)
                         .arg(r.IsTie ? u"tie"_s : u"-"_s)
                         .arg(prepared, first, fifteenth) +
                     Written();
        return Answer;
    }
    void ShowCompactResult(const InsertResult& r, const QString& timeText) override {
        Calls << u"ShowCompactResult %1 %2"_s.arg(r.InsertPos).arg(timeText);
    }
    void FollowBest(float time) override { Calls << u"FollowBest "_s + QString::number(time); }
    int WindowTopTwips() const override { return 1200; }
    int WindowLeftTwips() const override { return 3000; }
    void ResetPractice() override {
        Calls << u"ResetPractice"_s + Written();
        // Here the Program reloads the files, so what a test checks after FinishRun is what the
        // saves put on disk.
        m_program.ResetData();
    }
    void ShowFollowUp(bool top15) override {
        Calls << (top15 ? u"ShowFollowUp top15"_s : u"ShowFollowUp detail"_s);
    }
    void Quit() override { Calls << u"Quit"_s; }

    // Which files already hold this run.
    QString Written() const {
        // Tags are added in this fixed order, not the order the files were written, so an expected
        // string lists them the same way whatever the save order.
        QStringList tags;
        auto has = [&](const QString& name, const QByteArray& needle) {
            const QByteArray bytes = ReadBytes(DataPath(m_dir, name));
            // An empty needle counts any content. Dtld1500.log therefore shows "details" whenever
            // it holds bytes, even ones written before the run.
            return needle.isEmpty() ? !bytes.isEmpty() : bytes.contains(needle);
        };
        if (has(u"Bptn1500.log"_s, {}))
            tags << u"pairs"_s;
        if (has(u"Poor1500.log"_s, {}))
            tags << u"weak"_s;
        if (has(u"Time1500.log"_s, {}))
            tags << u"ranking"_s;
        if (has(u"Dtld1500.log"_s, {}))
            tags << u"details"_s;
        if (has(u"EW全履歴/120930t.txt"_s, {}))
            tags << u"history"_s;
        if (has(u"Detail.txt"_s, {}))
            tags << u"text"_s;
        // For PastE.log, content only counts when it holds the run's date text.
        if (has(u"PastE.log"_s, "12.09.30"))
            tags << u"days"_s;
        // Gives " {}" when no file holds anything, as in the rejected clockCheck rows.
        return u" {"_s + tags.join(u' ') + u'}';
    }

private:
    Program& m_program;
    QString m_dir;
};

// Members are built in declaration order. Dir must precede Prog, which takes its path, and Prog
// and View must precede Completion, which holds references to them.
struct Session {
    QTemporaryDir Dir;
    FakeClock Clock;
    Program Prog{Dir.path(), Clock};
    FakeView View{Prog, Dir.path()};
    RunCompletion Completion{Prog, Clock, View};

    Session() {
        Clock.SetWallStart(0);
        // The "10:00:00" names that tests expect for unnamed runs come from this clock.
        Clock.Set(36000 * 1000.0); // 10:00:00
    }
    // StartUp returns the problems found while loading, so an empty list means none were reported.
    void Start() { QVERIFY(Prog.StartUp().isEmpty()); }
    QString Path(const QString& name) const { return DataPath(Dir.path(), name); }
};

// The engine's view for a run typed here: only showing the text at GO takes time on the clock.
class TimedTextView final : public QuietRunView {
public:
    TimedTextView(FakeClock& clock, double textMs) : m_clock(clock), m_textMs(textMs) {}
    // Each text display advances the clock by the row's textMs, so typing starts that much later
    // than GO would otherwise be.
    void ShowText(const RunText&) override { m_clock.Advance(m_textMs); }

private:
    FakeClock& m_clock;
    double m_textMs;
};

// A finished run of eight equal laps whose wall clock took wallSpan seconds up to now.
// The text is "ab_cd_ab_cd..." with 100 ms per key.
RunState FinishedRun(const FakeClock& clock, float lap, int misses, double wallSpan) {
    RunState state;
    state.CurrentRecord.Laps.fill(lap);
    state.MissCount = misses;
    // The start is wrapped into one day. At 10:00:00 (36000 s), 40 s gives 35960, and at 20 s past
    // midnight it gives 86380.
    state.WallStart = std::fmod(clock.SecondsSinceMidnight() - wallSpan + 86400, 86400);
    int slot = 0;
    // The 400 characters fall into groups of three: two letters and then '_'. Even words are "ab"
    // and odd words are "cd".
    for (int i = 0; i < 400; ++i) {
        const int inWord = i % 3;
        state.Text.Chars[i] = inWord == 2 ? u'_' : QChar(char16_t((slot % 2 ? u'c' : u'a') + inWord));
        // A '_' belongs to no word and gets slot 400. Only after it does the slot move on, so
        // characters 3 to 5 are "cd_" in slot 1.
        state.Text.WordSlots[i] = inWord == 2 ? 400 : slot;
        if (inWord == 2)
            ++slot;
    }
    // The loop ends at 133 words after 133 underscores. The bound s <= slot also fills the word
    // begun at character 399, which has no closing '_'.
    for (int s = 0; s <= slot; ++s) {
        state.Text.Words[s] = s % 2 ? u"cd"_s : u"ab"_s;
        state.Text.WordIndex[s] = s % 2 ? 2 : 1;
    }
    // The loop fills 401 stamps 100 ms apart, from GO at 1000 ms, so each of the 400 keys took 100
    // ms. newBestInOrder reads this back as KeyTimes[399] == 100.
    for (int i = 0; i <= 400; ++i)
        state.KeyStamps[i] = 1000 + 100.0 * i;
    return state;
}

// The start of the one note that records which could not be saved wait in memory.
const QString UnsavedNote = u"保存できなかった記録は"_s;

} // namespace

class tst_RunCompletion : public QObject {
    Q_OBJECT
private slots:
    void newBestInOrder() {
        Session s;
        s.Start();
        s.View.Answer = u"ken"_s;
        // Eight laps of 5.0 s make a 40 s run with no misses. With the last argument true, the
        // expected calls end in a message and Quit.
        s.Completion.FinishRun(FinishedRun(s.Clock, 5.0f, 0, 40.0), false, true);

        // The order is the point. When AskName is called, only the pairs and weak files are
        // written. The ranking, details and history are written before ResetPractice, while
        // Detail.txt and the practice days are written only before the closing message.
        const QStringList expected{
            u"ShowTotal  40.0"_s,
            u"ShowLevel XB"_s,
            u"RevealHiddenDisplays"_s,
            u"AskName 0 0 - [] [] [] {pairs weak}"_s,
            u"FollowBest 40"_s,
            u"ResetPractice {pairs weak ranking details history}"_s,
            u"ShowFollowUp top15"_s,
            u"ShowMessage 終了します。 {pairs weak ranking details history text days}"_s,
            u"Quit"_s,
        };
        QCOMPARE(s.View.Calls, expected);

        // What the reset read back from the files.
        const RankingTable& ranking = s.Prog.Ranking();
        // The first finished run fills rank 1 and also the countdown, best-lap and top-speed slots
        // that follow a new best.
        QCOMPARE(ranking[0].Name, u"ken"_s);
        QCOMPARE(ranking[0].Time, 40.0f);
        QCOMPARE(ranking[0].DateText, u"12.09.30"_s);
        QCOMPARE(ranking[RankingSlot::Countdown].Time, 40.0f);
        QCOMPARE(ranking[RankingSlot::Countdown].Misses, NewBestMarkerValue);
        QCOMPARE(ranking[RankingSlot::BestLaps].Laps[0], 5.0f);
        QCOMPARE(ranking[RankingSlot::TopSpeed].Laps[0], 600.0f); // 20 keys of 100 ms
        QCOMPARE(s.Prog.LastName(), u"ken"_s);
        const RunDetails& details = s.Prog.Details();
        QCOMPARE(details[0].Total, 40.0f);
        // RankOrDay 0 is rank 1 for the last run.
        QCOMPARE(details[0].RankOrDay, 0);
        QCOMPARE(details[0].KeyTimes[399], 100.0f);
        QCOMPARE(details[1].Total, 40.0f);
        QCOMPARE(details[2].Total, 40.0f);
        QCOMPARE(details[2].RankOrDay, 41182);
        QCOMPARE(details[3].Total, 0.0f);
        QCOMPARE(s.Prog.LatestInsert().InsertPos, 0);
        QCOMPARE(s.Prog.Counters().FinishedRunCount, 1);
        const DayRecord& day = s.Prog.PracticeDays()[0];
        QCOMPARE(day.DateText, u"12.09.30"_s);
        QCOMPARE(day.Best[0], 40.0f);
        QVERIFY(day.NewTop[0]);
        QCOMPARE(day.Count[0], 1);
        // Detail.txt ends with the run's total and miss count.
        QVERIFY(ReadBytes(s.Path(u"Detail.txt"_s)).endsWith("Total   40.000\r\nMsNo.        0\r\n\r\n"));
    }

    void clockCheck_data() {
        QTest::addColumn<float>("lastLap");
        QTest::addColumn<double>("wallStart");
        QTest::addColumn<double>("wallEnd");
        QTest::addColumn<bool>("accepted");

        // Seven laps of 5 s and the last one.
        QTest::newRow("39.9 s, wall 40.5 s") << 4.9f << 36000.0 << 36040.5 << false;
        // Seven laps of 5 s plus lastLap give the lap total. The wall span is wallEnd minus
        // wallStart, wrapping past midnight: 86380.1 to 20.0 is 39.9 s, while 86380.0 to 21.0 is
        // 41.0 s and is rejected.
        QTest::newRow("40.0 s, wall 40.6 s") << 5.0f << 36000.0 << 36040.6 << true;
        QTest::newRow("39.9 s, wall 40.3 s") << 4.9f << 36000.0 << 36040.3 << true;
        QTest::newRow("39.9 s, wall 39.3 s") << 4.9f << 36000.0 << 36039.3 << false;
        QTest::newRow("across midnight") << 4.9f << 86380.1 << 20.0 << true;
        QTest::newRow("across midnight, disturbed") << 4.9f << 86380.0 << 21.0 << false;
    }

    void clockCheck() {
        QFETCH(float, lastLap);
        QFETCH(double, wallStart);
        QFETCH(double, wallEnd);
        QFETCH(bool, accepted);
        Session s;
        s.Start();
        s.Clock.Set(wallEnd * 1000);
        // FinishedRun is called with a zero span only to build the text and stamps; the next two
        // lines set the last lap and the wall start the row needs.
        RunState state = FinishedRun(s.Clock, 5.0f, 0, 0);
        state.CurrentRecord.Laps[7] = lastLap;
        state.WallStart = wallStart;
        const auto before = Snapshot(s.Dir.path());
        s.Completion.FinishRun(state, false, false);

        // An accepted run is saved as rank 1 and reaches the top-15 follow-up.
        if (accepted) {
            QCOMPARE(s.Prog.LatestInsert().InsertPos, 0);
            QCOMPARE(s.View.Calls.last(), u"ShowFollowUp top15"_s);
            return;
        }
        // A rejected run shows only its total and the message, then resets. No file is touched, as
        // the snapshot shows, and the finished-run counter stays at 0.
        const QStringList expected{
            u"ShowTotal  39.9"_s,
            u"ShowMessage 動作が不安定になっています。記録の保存に失敗しました。 {}"_s,
            u"ResetPractice {}"_s,
        };
        QCOMPARE(s.View.Calls, expected);
        QCOMPARE(Snapshot(s.Dir.path()), before);
        QCOMPARE(s.Prog.Counters().FinishedRunCount, 0);
    }

    void compactModeNeverAsks_data() {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("name");
        QTest::newRow("last name") << u"taro"_s << u"taro"_s;
        QTest::newRow("no last name: time of day") << QString() << u"10:00:00"_s;
    }

    void compactModeNeverAsks() {
        QFETCH(QString, lastName);
        Session s;
        // A target of 30 s.
        RankingTable table{};
        // The target and last name are written to the ranking file before Start, so the load picks
        // them up.
        table[RankingSlot::Target].Laps[0] = 3.75f;
        table[RankingSlot::LastName].Name = lastName;
        QString error;
        QVERIFY(WriteRankingFile(s.Dir.path(), 0, table, &error));
        s.Start();
        // With the first flag true, ShowCompactResult takes the place of AskName. A run of exactly
        // 30 s meets the 30 s target only as "0.001 s left", as in targetResultText.
        s.Completion.FinishRun(FinishedRun(s.Clock, 3.75f, 2, 30.0), true, false);

        const QStringList expected{
            u"ShowTotal  30.0"_s,
            u"ShowLevel ZI"_s,
            u"ShowTargetResult 目標まであと　0.001　秒 black"_s,
            u"RevealHiddenDisplays"_s,
            u"ShowCompactResult 0 Time: 30.000s"_s,
            u"FollowBest 30"_s,
            u"ResetPractice {pairs weak ranking details history}"_s,
        };
        QCOMPARE(s.View.Calls, expected);
        QTEST(s.Prog.Ranking()[0].Name, "name");
        // The compact path names the ranking entry but leaves LastName as it was loaded.
        QCOMPARE(s.Prog.LastName(), lastName);
        QCOMPARE(s.Prog.Details()[3].Total, 30.0f); // two misses
    }

    void timeEqualToNumberOne() {
        Session s;
        s.Start();
        s.View.Answer = u"first"_s;
        s.Completion.FinishRun(FinishedRun(s.Clock, 3.75f, 0, 30.0), false, false);
        // The log is cleared so that only the second run's calls are checked. The second run's
        // tags therefore include the text and days written after the first.
        s.View.Calls.clear();
        s.View.Answer = QString();
        s.Completion.FinishRun(FinishedRun(s.Clock, 3.75f, 1, 30.0), false, false);

        // The equal 30 s time goes below the first run: InsertPos 1 with one tied above. The first
        // run's answer comes back as the prepared name.
        QCOMPARE(
            s.View.Calls.filter(u"AskName"_s),
            QStringList{u"AskName 1 1 tie [first] [] [] {pairs weak ranking details history text days}"_s});
        // No FollowBest, since a tie is not a new best.
        QVERIFY(s.View.Calls.filter(u"FollowBest"_s).isEmpty());
        QCOMPARE(s.View.Calls.last(), u"ShowFollowUp top15"_s);
        const RunDetails& details = s.Prog.Details();
        QCOMPARE(details[0].RankOrDay, 0); // shown as rank 1
        QCOMPARE(details[0].Misses, 1);
        QCOMPARE(details[1].Misses, 0); // still the first run
        QCOMPARE(details[3].Misses, 1);
        // The null answer gives the time-of-day name and clears LastName.
        QCOMPARE(s.Prog.Ranking()[1].Name, u"10:00:00"_s);
        QCOMPARE(s.Prog.LastName(), QString());
        QCOMPARE(s.Prog.PracticeDays()[0].Count[0], 2);
    }

    void unrankedRun_data() {
        QTest::addColumn<bool>("hideDetail");
        QTest::addColumn<QString>("followUp");
        QTest::newRow("detail after each run") << false << u"ShowFollowUp detail"_s;
        QTest::newRow("no detail") << true << u"ResetPractice {pairs weak ranking details history}"_s;
    }

    void unrankedRun() {
        QFETCH(bool, hideDetail);
        Session s;
        s.Start();
        s.Prog.Options().HideDetailAfterRun = hideDetail;
        // LastName returns a writable reference. The value set here appears as the prepared name
        // in AskName and survives the run.
        s.Prog.LastName() = u"memo"_s;
        // The ranked slots are filled with times from 20.0 s upward in steps of 0.25 s, so the 50
        // s run (8 × 6.25) is slower than all of them.
        for (int slot = 0; slot < RankedSlots; ++slot)
            s.Prog.Ranking()[slot].Time = 20.0f + 0.25f * float(slot);
        s.Completion.FinishRun(FinishedRun(s.Clock, 6.25f, 5, 50.0), false, false);

        QCOMPARE(s.View.Calls.filter(u"AskName"_s),
                 QStringList{u"AskName 100 0 - [memo] [30.000 秒] [26.500 秒] {pairs weak}"_s});
        QTEST(s.View.Calls.last(), "followUp");
        QCOMPARE(s.Prog.Details()[0].RankOrDay, 100);
        QCOMPARE(s.Prog.Details()[3].Total, 0.0f); // five misses
        QCOMPARE(s.Prog.LastName(), u"memo"_s);
        // 20 + 0.25 × 99 = 44.75, so the last slot keeps its filled time and the unranked run is
        // not inserted.
        QCOMPARE(s.Prog.Ranking()[99].Time, 44.75f);
        QCOMPARE(s.Prog.Counters().FinishedRunCount, 1);
    }

    // A 60 s run behind a real 30 s best whose ranking cannot be read: no new best, no rank,
    // and the best run's keystrokes stay where they are.
    void unreadableRankingLeavesTheRecordsAlone() {
        Session s;
        // A directory named like the ranking file cannot be read as one. StartUp reports it once,
        // and the completion must then leave it alone.
        QVERIFY(QDir(s.Dir.path()).mkdir(u"Time1500.log"_s));
        // A 30 s best run in details slot 1, with 75 ms per key, which must survive byte for byte.
        RunDetails best;
        best[1].Total = 30;
        best[1].Laps.fill(3.75f);
        best[1].KeyTimes.fill(75);
        const QByteArray details = SerializeDetails(best);
        WriteBytes(s.Path(u"Dtld1500.log"_s), details);
        QCOMPARE(s.Prog.StartUp().filter(u"Time1500.log"_s).size(), 1);
        s.Completion.FinishRun(FinishedRun(s.Clock, 7.5f, 0, 60.0), false, false);

        // No ranking means rank 100 and "--" for both comparison texts. The "details" tag is there
        // only because the file held the old best from the start.
        QCOMPARE(s.View.Calls.filter(u"AskName"_s),
                 QStringList{u"AskName 100 0 - [] [--] [--] {pairs weak details}"_s});
        QVERIFY(s.View.Calls.filter(u"FollowBest"_s).isEmpty());
        QVERIFY(s.View.Calls.filter(u"ShowFollowUp"_s).isEmpty());
        QVERIFY(s.View.Calls.filter(u"ShowMessage"_s).isEmpty()); // told once, at the load
        QCOMPARE(ReadBytes(s.Path(u"Dtld1500.log"_s)), details);
        QVERIFY(QFileInfo(s.Path(u"Time1500.log"_s)).isDir());
        const QByteArray history = ReadBytes(s.Path(u"EW全履歴/120930t.txt"_s));
        // With no rank, the history line's rank column holds "-".
        QVERIFY2(history.contains(",  -,"), history.constData());
        QCOMPARE(s.Prog.PracticeDays()[0].Count[0], 1);
        QCOMPARE(s.Prog.PracticeDays()[0].NewTop[0], false);
    }

    void failedStepsAreShownAndTheRunGoesOn_data() {
        QTest::addColumn<float>("lap");
        QTest::addColumn<QStringList>("failures");
        // Lap 5 gives a 40 s run, which ranks among the 60 s-and-up times. Lap 12.5 gives 100 s,
        // which does not. The failures are reported in save order, so the two rows show that the
        // history and ranking saves swap order.
        QTest::newRow("ranked: history before the save")
            << 5.0f << QStringList{u"Bptn1500.log"_s, u"EW全履歴"_s, u"Time1500.log"_s};
        QTest::newRow("unranked: the save before the history")
            << 12.5f << QStringList{u"Bptn1500.log"_s, u"Time1500.log"_s, u"EW全履歴"_s};
    }

    void failedStepsAreShownAndTheRunGoesOn() {
        QFETCH(float, lap);
        QFETCH(QStringList, failures);
        Session s;
        s.Start();
        for (int slot = 0; slot < RankedSlots; ++slot)
            s.Prog.Ranking()[slot].Time = 60.0f + float(slot) * 0.25f;
        // Two read-only files and a file where the history folder belongs.
        for (const QString& name : {u"Bptn1500.log"_s, u"Time1500.log"_s}) {
            QFile file(s.Path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            // The file is made read-only for its owner, so the save to it fails.
            QVERIFY(QFile::setPermissions(s.Path(name), QFile::ReadOwner));
        }
        // The history folder is replaced by a plain file, so the day file under it cannot be
        // created.
        QVERIFY(QDir(s.Path(u"EW全履歴"_s)).removeRecursively());
        QFile blocker(s.Path(u"EW全履歴"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        s.Completion.FinishRun(FinishedRun(s.Clock, lap, 0, 8.0 * lap), false, false);

        const QStringList messages = s.View.Calls.filter(u"ShowMessage"_s);
        // Each failing file gets one message, plus one final note that the unsaved records wait in
        // memory.
        QCOMPARE(messages.size(), failures.size() + 1);
        for (int i = 0; i < failures.size(); ++i)
            QVERIFY2(messages[i].contains(failures[i]), qPrintable(messages[i]));
        QVERIFY2(messages.last().contains(UnsavedNote), qPrintable(messages.last()));
        // The run still goes on: one reset, and the practice days, Detail.txt and details are all
        // written.
        QVERIFY(s.View.Calls.filter(u"ResetPractice"_s).size() == 1);
        QVERIFY(ReadBytes(s.Path(u"PastE.log"_s)).contains("12.09.30"));
        QVERIFY(!ReadBytes(s.Path(u"Detail.txt"_s)).isEmpty());
        QVERIFY(!ReadBytes(s.Path(u"Dtld1500.log"_s)).isEmpty());
    }

    // Every save fails (a full disk) for one or two runs and then has room again. Nothing that
    // could not be saved is lost or counted twice: the folder ends as it would have without the
    // failures, and each file's failure is said once, with one note that the records wait.
    void unsavedRunsWaitForRoom_data() {
        QTest::addColumn<int>("failingRuns");
        QTest::addColumn<bool>("otherSetBetween"); // the run with room is of set 1
        QTest::addColumn<bool>("atShutDown");      // room again only at the end
        QTest::newRow("one run, saved with the next") << 1 << false << false;
        QTest::newRow("two runs, said once") << 2 << false << false;
        QTest::newRow("a change of set in between") << 1 << true << false;
        QTest::newRow("saved at the end") << 1 << false << true;
    }

    void unsavedRunsWaitForRoom() {
        QFETCH(int, failingRuns);
        QFETCH(bool, otherSetBetween);
        QFETCH(bool, atShutDown);
        // The save-failure setting is reset on any exit from the test, including an early return
        // from a failed check, so later tests save normally.
        const auto noFailures = qScopeGuard([] { FailSavesAt(SaveStep::None); });
        const auto run = [](Session& s, int i) {
            // Run i has laps of 5 + 0.5i s and i misses, so it totals 40 + 4i s. Each run is
            // slower than the last and lands in slot i.
            const float lap = 5.0f + 0.5f * float(i);
            s.Completion.FinishRun(FinishedRun(s.Clock, lap, i, 8.0 * lap), false, false);
        };
        // The same runs on a disk with room, in a folder of its own.
        const auto play = [&](Session& s, bool failing) {
            // The reference session plays the same sequence without failures, so both folders can
            // be compared at the end.
            s.Start();
            FailSavesAt(failing ? SaveStep::Write : SaveStep::None);
            for (int i = 0; i < failingRuns; ++i)
                run(s, i);
            QStringList shutDown;
            // At shutdown the save is first tried while the disk is still full, and its messages
            // are kept with those that follow.
            if (failing && atShutDown)
                shutDown = s.Prog.SaveAtShutDown(1200, 3000);
            FailSavesAt(SaveStep::None);
            // This splits the log between calls made while saves failed and calls made after room
            // returned.
            const qsizetype toldBefore = s.View.Calls.size();
            // Switching to set 1 and back, with a reset each time, checks that the waiting records
            // of set 0 survive a change of set.
            if (otherSetBetween) {
                s.Prog.SelectWordSet(1);
                s.Prog.ResetData();
            }
            if (!atShutDown)
                run(s, failingRuns);
            if (otherSetBetween) {
                s.Prog.SelectWordSet(0);
                s.Prog.ResetData();
            }
            if (atShutDown)
                shutDown << s.Prog.SaveAtShutDown(1200, 3000);
            // The first part holds the messages shown while full. The second holds every call
            // after room returned, plus the shutdown messages.
            return std::pair{s.View.Calls.mid(0, toldBefore).filter(u"ShowMessage"_s),
                             s.View.Calls.mid(toldBefore) + shutDown};
        };
        Session reference;
        play(reference, false);
        Session s;
        const auto [whileFull, withRoom] = play(s, true);

        // Said while the disk was full: each file once, then the note once.
        for (const QString& name : {u"Bptn1500.log"_s, u"Poor1500.log"_s, u"120930t.txt"_s, u"Time1500.log"_s,
                                    u"Dtld1500.log"_s, u"ComEW.pql"_s, u"PastE.log"_s}) {
            // Several failing runs must still name each file only once.
            QVERIFY2(whileFull.filter(name).size() == 1, qPrintable(name + u'\n' + whileFull.join(u'\n')));
        }
        // The note about waiting records is shown once in all.
        QCOMPARE(whileFull.filter(UnsavedNote).size(), 1);
        if (atShutDown) {
            // The end names every file left short, said before or not; with room, none.
            QCOMPARE(withRoom.filter(u"Time1500.log"_s).size(), 1);
            QCOMPARE(withRoom.filter(u"PastE.log"_s).size(), 1);
            QCOMPARE(withRoom.filter(u"120930t.txt"_s).size(), 1);
        } else {
            QCOMPARE(withRoom.filter(u"ShowMessage"_s), QStringList());
        }
        // When room returns only at shutdown, no extra run is played.
        const int runs = atShutDown ? failingRuns : failingRuns + 1;
        const int set0Runs = otherSetBetween ? failingRuns : runs;
        for (int i = 0; i < set0Runs; ++i)
            QCOMPARE(s.Prog.Ranking()[i].Time, 40.0f + 4.0f * float(i));
        // The slot after the last set-0 run is still empty.
        QCOMPARE(s.Prog.Ranking()[set0Runs].Time, EmptyRankTime);
        // Runs of both sets count toward the day, so none is counted twice or lost.
        QCOMPARE(s.Prog.PracticeDays()[0].Count[0] + s.Prog.PracticeDays()[0].Count[1], runs);

        // On the disk: what the folder holds without the failures ("Detail.txt" is only the last
        // run's dump), the history lines each once.
        const auto files = [](const Session& session) {
            QMap<QString, QByteArray> relative;
            const QMap<QString, QByteArray> all = Snapshot(session.Dir.path());
            for (auto it = all.cbegin(); it != all.cend(); ++it)
                relative.insert(QDir(session.Dir.path()).relativeFilePath(it.key()), it.value());
            // Detail.txt holds only the last run's dump and so is left out of the comparison.
            relative.remove(u"Detail.txt"_s);
            return relative;
        };
        QCOMPARE(files(s), files(reference));
        // One CRLF per run: each waiting run's history line is written exactly once.
        QCOMPARE(ReadBytes(s.Path(u"EW全履歴/120930t.txt"_s)).count("\r\n"), runs);
        QCOMPARE(s.Prog.Ranking(), reference.Prog.Ranking());
        QCOMPARE(s.Prog.Details(), reference.Prog.Details());
    }

    void abortedRunAndShutDown() {
        Session s;
        s.Start();
        // The laps not listed are zero-filled by the std::array initializer.
        const std::array<float, 8> laps{5.0f, 5.5f};
        // Without SaveAborted no day file is written, and AbortedRunCount is 1 after both calls,
        // so only the saved call was counted.
        QVERIFY(s.Prog.LogAbortedRun(12.5f, laps).isEmpty());
        QVERIFY(!QFile::exists(s.Path(u"EW全履歴/120930e.txt"_s))); // not asked for
        s.Prog.Options().SaveAborted = true;
        QVERIFY(s.Prog.LogAbortedRun(12.5f, laps).isEmpty());
        QVERIFY(QFile::exists(s.Path(u"EW全履歴/120930e.txt"_s)));
        QCOMPARE(s.Prog.Counters().AbortedRunCount, 1);

        s.Completion.FinishRun(FinishedRun(s.Clock, 5.0f, 0, 40.0), false, false);
        QVERIFY(QFile::exists(s.Path(u"Detail.txt"_s)));
        // ShutDown reports nothing, removes Detail.txt and adds exactly one line to the boot log.
        QVERIFY(s.Prog.ShutDown().isEmpty());
        QVERIFY(!QFile::exists(s.Path(u"Detail.txt"_s)));
        QCOMPARE(ReadBytes(s.Path(u"EW起動ログ/1209Boot.txt"_s)).count("\r\n"), 1);
    }

    void targetResultText_data() {
        QTest::addColumn<float>("time");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reached");
        // The target is 3.75 × 8 = 30 s. The target counts as reached only when the time is
        // strictly faster; otherwise the text shows the time minus the target plus 0.001. For
        // example, 31.25 − 30 + 0.001 = 1.251, and an exact hit shows 0.001.
        QTest::newRow("exactly on target") << 30.0f << u"目標まであと　0.001　秒"_s << false;
        QTest::newRow("0.001 faster") << 29.999f << u"目標達成！"_s << true;
        QTest::newRow("slower") << 31.25f << u"目標まであと　1.251　秒"_s << false;
    }

    void targetResultText() {
        QFETCH(float, time);
        bool reached = false;
        QTEST(RunCompletion::TargetResultText(time, 3.75f, &reached), "text");
        QTEST(reached, "reached");
    }

    // A run typed through the engine with uneven keys and misses, finished and stored, reads
    // back as a record the detail window can show.
    void storedRunIsAnalysed_data() {
        QTest::addColumn<double>("clockMs"); // at READY
        QTest::addColumn<double>("textMs");  // to show the text at GO
        QTest::addColumn<bool>("backSpace");
        QTest::newRow("just started") << 5000.0 << 0.0 << false;
        QTest::newRow("text slow to show") << 36000000.0 << 850.0 << false;
        // 4.3e9 ms is about 49.8 days, just past 2^32 ms.
        QTest::newRow("49 days up, BackSpace mode") << 4.3e9 << 16.0 << true;
    }
    void storedRunIsAnalysed() {
        QFETCH(double, clockMs);
        QFETCH(double, textMs);
        QFETCH(bool, backSpace);
        Session s;
        s.Clock.Set(clockMs);
        s.Start();
        TimedTextView view(s.Clock, textMs);
        // Fixed seeds make the drawn text and the pauses the same on every run of the test.
        StirredRandom random(7);
        RunEngine engine(s.Clock, random, view);
        engine.SetWords(&s.Prog.CurrentWords(), LastEntry::NeverDrawn);
        RunOptions options = s.Prog.CurrentRunOptions();
        options.BackSpaceMode = backSpace;
        engine.SetOptions(options);
        engine.Ready();
        // The countdown is ticked every 50 ms until the engine leaves it.
        while (engine.Phase() == RunPhase::Countdown) {
            s.Clock.Advance(50);
            engine.CountdownTick();
        }
        quint32 seed = 12345;
        // A linear congruential generator gives a deterministic pause in [least, least + span)
        // milliseconds from the upper bits of the seed.
        const auto pause = [&seed](int least, int span) {
            seed = seed * 1103515245u + 12345u;
            return double(least + int((seed >> 16) % quint32(span)));
        };
        while (engine.Phase() == RunPhase::Running) {
            // About one key in 30 is preceded by a wrong '#'. In BackSpace mode that key is
            // followed by character code 8.
            if (pause(0, 30) == 0) {
                s.Clock.Advance(pause(40, 300));
                engine.KeyTyped(u'#');
                if (backSpace) {
                    s.Clock.Advance(pause(80, 200));
                    engine.KeyTyped(8);
                }
            }
            s.Clock.Advance(pause(45, 850));
            const QChar expected = engine.State().Text.Chars[engine.State().Position];
            // The text stores spaces as '_', so a space is typed where the text shows '_'.
            engine.KeyTyped(expected == u'_' ? u' ' : expected.unicode());
        }
        // The run must end in Finishing with at least one miss, so that misses reach the stored
        // record.
        QCOMPARE(engine.Phase(), RunPhase::Finishing);
        QVERIFY(engine.State().MissCount > 0);
        s.Completion.FinishRun(engine.State(), false, false);

        // The reset after the run read the stored records back.
        const RunDetail& stored = s.Prog.Details()[0];
        QCOMPARE(stored.Total, Program::TotalOf(engine.State().CurrentRecord.Laps));
        const RunAnalysis a = AnalyseRun(stored, 0, &s.Prog.Ranking());
        QVERIFY2(a.Ok, qPrintable(a.Failure));
        // The last entry of the analysis must equal the stored total in whole milliseconds; for
        // example, 40.0 s gives 40000.
        QCOMPARE(a.C[399], qint32(std::lround(stored.Total * 1000)));
    }

    void lastRunDetailFromStamps() {
        FakeClock clock;
        RunState state = FinishedRun(clock, 5.0f, 1, 40.0);
        // KeyStamps[1] is 1100, so KeyTimes[0] is 1100 − 850 = 250 and KeyTimes[1] is 1200 − 1100
        // = 100.
        state.KeyStamps[0] = 850;  // GO; the first key came 250 ms later
        state.MissStamps[0] = 500; // a miss of an earlier run
        state.MissStamps[1] = 1130;
        TopRecord run = state.CurrentRecord;
        run.Time = 40.0f;

        RunDetail record;
        record.RankOrDay = 7;
        RunCompletion::FillLastRunDetail(record, state, run);
        QCOMPARE(record.KeyTimes[0], 250.0f);
        QCOMPARE(record.KeyTimes[1], 100.0f);
        // Each miss offset is MissStamps[i] minus KeyStamps[i]: 500 − 850 = −350 and 1130 − 1100 =
        // 30. MissStamps[2] is 0 here, so its offset is 0 − 1200 = −1200.
        QCOMPARE(record.MissOffsets[0], -350.0f);
        QCOMPARE(record.MissOffsets[1], 30.0f);
        QCOMPARE(record.MissOffsets[2], -1200.0f);
        QCOMPARE(record.Chars[0], u"a"_s);
        QCOMPARE(record.Chars[2], u"_"_s);
        QCOMPARE(record.Chars[3], u"c"_s);
        QCOMPARE(record.WordSlots[2], 400);
        QCOMPARE(record.WordSlots[3], 1);
        QCOMPARE(record.Words[1], u"cd"_s);
        QCOMPARE(record.Total, 40.0f);
        QCOMPARE(record.Misses, 1);
        // FillLastRunDetail leaves RankOrDay as the caller set it.
        QCOMPARE(record.RankOrDay, 7);
    }
};

PICORANT_TEST_APPLESS(tst_RunCompletion)
#include "tst_runcompletion.moc"
