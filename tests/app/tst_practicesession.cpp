#include "QuietViews.h"
#include "TestMain.h"
#include "analysis/SlowPairs.h"
#include "app/PracticeSession.h"
#include "app/Program.h"
#include "platform/CodePage.h"
#include "platform/FakeClock.h"
#include "records/DrillLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The window as the session sees it: each call written down.
class FakeWindow final : public QuietSessionWindow {
public:
    QStringList Calls;
    PracticeSession* Session = nullptr;
    bool QuitDuringDialog = false;

    void ShowLap(int lap, float) override { Laps << u"%1 time"_s.arg(lap); }
    void RunEnded(RunEnd) override { Calls << u"RunEnded"_s; }
    void ShowMessage(const QString& text) override { Calls << u"ShowMessage "_s + text.left(10); }
    QString AskName(const InsertResult&, const QString& prepared, const QString&, const QString&) override {
        Calls << u"AskName"_s;
        if (QuitDuringDialog)
            Calls << (Session->MayCloseNow() ? u"may close"_s : u"wait"_s);
        return prepared;
    }
    void ShowCompactResult(const InsertResult&, const QString&) override { Calls << u"ShowCompactResult"_s; }
    void ResetPractice() override { Calls << u"ResetPractice"_s; }
    void SetKeyPreview(bool on) override { Preview = on; }
    void Warn(const QString& message, std::optional<double> top) override {
        Calls << u"Warn "_s + message.left(4) + (top ? u" lower"_s : QString());
    }
    void ShowMessages(const QStringList& messages) override { Calls << messages; }
    void Close() override { Calls << u"Close"_s; }
    void MoveGhost(int position) override { Ghost << position; }
    void ShowGhostLap(int lap, const QString& difference) override {
        Laps << u"%1 %2"_s.arg(lap).arg(difference);
    }

    bool Preview = false;
    QList<int> Ghost;
    QStringList Laps;
};

struct Fixture {
    QTemporaryDir Dir;
    FakeClock Clock;
    Program Prog{Dir.path(), Clock};
    FakeWindow Window;
    PracticeSession Session{Prog, Clock, Window, Window, Window};

    Fixture() {
        Window.Session = &Session;
        Prog.StartUp();
        Prog.Options().Number(NumberSlot::MissLimit) = 2;
        Clock.Set(1000);
    }
    QTimer* Timer(const char* name) { return Session.findChild<QTimer*>(QString::fromLatin1(name)); }
    void Go() {
        Session.Ready();
        Clock.Advance(3050);
        QMetaObject::invokeMethod(Timer("CountdownTimer"), "timeout");
        QCOMPARE(Session.Phase(), RunPhase::Running);
    }
    void TypeAll(int keyMs = 100, int keys = RunLength) {
        for (int i = 0; i < keys; ++i) {
            Clock.Advance(keyMs);
            const QChar c = Session.State().Text.Chars[i];
            Session.KeyTyped(c == u'_' ? u' ' : c.unicode(), qint64(Clock.Milliseconds()));
        }
    }
};

} // namespace

class tst_PracticeSession : public QObject {
    Q_OBJECT
private slots:
    // The clocks and the key preview follow the run: on from READY, off at its end.
    void clocksFollowTheRun() {
        Fixture f;
        f.Session.Ready();
        QVERIFY(f.Timer("CountdownTimer")->isActive());
        QVERIFY(f.Window.Preview);
        f.Clock.Advance(3050);
        QMetaObject::invokeMethod(f.Timer("CountdownTimer"), "timeout");
        QVERIFY(!f.Timer("CountdownTimer")->isActive());
        QVERIFY(f.Timer("RunClock")->isActive());
        f.Session.Abort();
        QVERIFY(!f.Timer("RunClock")->isActive());
        QVERIFY(!f.Window.Preview);
        QCOMPARE(f.Window.Calls, (QStringList{u"RunEnded"_s, u"ResetPractice"_s}));
    }

    // The ghost replays the best run's key times on the pace clock, and the laps show the gap to
    // its laps; without it, or without a best run, nothing of it is asked of the window.
    void ghostRacesTheBestRun() {
        Fixture f;
        f.Session.SetGhost(true, true);
        f.Go();
        QVERIFY(!f.Timer("PaceTimer")->isActive()); // no best run yet, no target
        f.TypeAll();
        QVERIFY(f.Window.Ghost.isEmpty());
        QCOMPARE(f.Window.Laps.first(), u"0 time"_s);
        QCOMPARE(f.Prog.Details()[1].KeyTimes[0], 100.0f);
        f.Session.Reset(); // the window's reset after the result

        f.Window.Laps.clear();
        f.Go();
        QTimer* pace = f.Timer("PaceTimer");
        QVERIFY(pace->isActive());
        f.Clock.Advance(250);
        QMetaObject::invokeMethod(pace, "timeout");
        f.Clock.Advance(50); // a key exactly at the ghost's second key has it past that key
        QMetaObject::invokeMethod(pace, "timeout");
        QCOMPARE(f.Window.Ghost, (QList<int>{2, 3}));
        f.TypeAll(90, 50); // the first key 390 ms in, 49 more at 90 ms: 4.80 s against 5.00 s
        QCOMPARE(f.Window.Laps, (QStringList{u"0 −0.20"_s}));
        f.Session.Abort();
        f.Session.Reset();

        f.Session.SetGhost(true, false);
        f.Window.Laps.clear();
        f.Go();
        f.TypeAll(100, 50);
        QCOMPARE(f.Window.Laps, (QStringList{u"0 time"_s}));
        f.Session.Abort();
        f.Session.Reset();

        f.Session.SetGhost(false, true);
        f.Window.Ghost.clear();
        f.Window.Laps.clear();
        f.Go();
        QVERIFY(!f.Timer("PaceTimer")->isActive());
        f.TypeAll(100, 50);
        QVERIFY(f.Window.Ghost.isEmpty());
        QCOMPARE(f.Window.Laps, (QStringList{u"0 time"_s}));
    }

    // A drill run: nothing to drill before the letter-pair file has pairs; then a text of the
    // words holding the slowest pairs, finished into the drill log alone, and an aborted one
    // into nothing.
    void pairDrillRunsApart() {
        Fixture f;
        f.Session.SetPairDrill(true);
        f.Session.Ready();
        QCOMPARE(f.Session.Phase(), RunPhase::Idle);
        QCOMPARE(f.Window.Calls.filter(u"Warn 連字"_s).size(), 1);

        f.Session.SetPairDrill(false);
        f.Go();
        f.TypeAll();
        f.Session.Reset();
        auto files = [&f] {
            QMap<QString, QByteArray> all;
            QDirIterator it(f.Dir.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    all.insert(file.fileName(), file.readAll());
            }
            return all;
        };
        const auto before = files();
        const RankingTable ranking = f.Prog.Ranking();

        f.Session.SetPairDrill(true);
        f.Window.Calls.clear();
        f.Go();
        QVERIFY(f.Session.IsDrillRun());
        std::array<PairPick, SlowPairCount> picks;
        QString error;
        QVERIFY(ReadSlowestPairs(f.Dir.path(), 0, &picks, &error));
        const RunText& text = f.Session.State().Text;
        for (const qint32 slot : text.WordSlots) {
            if (slot == SeparatorSlot)
                continue;
            const QString& word = text.Words[std::size_t(slot)];
            QVERIFY2(std::any_of(picks.begin(), picks.end(),
                                 [&](const PairPick& p) { return word.contains(p.Letters); }),
                     qPrintable(word));
        }
        f.Session.Abort();
        f.Session.Reset();
        QCOMPARE(files(), before);

        f.Go();
        f.TypeAll(80);
        QVERIFY(f.Window.Calls.filter(u"ShowMessage 連字ドリルの結果"_s).size() == 1);
        QVERIFY(!f.Window.Calls.contains(u"AskName"_s));
        QCOMPARE(f.Prog.Ranking(), ranking);
        auto after = files();
        const QString log = QDir(f.Dir.path()).filePath(DrillLogFileName());
        const QByteArray line = after.take(log);
        QCOMPARE(after, before);
        DrillRun run;
        QVERIFY(ParseDrillLogLine(FromAnsi(line).trimmed(), &run));
        QCOMPARE(run.Seconds, 32.0f);
        QCOMPARE(run.Set, 0);
        QVERIFY(!run.Pairs.isEmpty());
    }

    // A miss limit reached with a BackSpace miss pending: logged, reset, and the warning lower down.
    void missLimitWithPendingMiss() {
        Fixture f;
        f.Prog.Options().BackSpaceMode = true;
        f.Go();
        const QChar first = f.Session.State().Text.Chars[0];
        const char16_t wrong = first == u'q' ? u'z' : u'q';
        f.Session.KeyTyped(wrong, 1);
        f.Session.KeyTyped(wrong, 2);
        QVERIFY(f.Session.State().BackSpacePending);
        f.Session.KeyTyped(wrong, 3);
        const QStringList warnings = f.Window.Calls.filter(u"Warn"_s);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].endsWith(u" lower"_s), qPrintable(warnings[0]));
        QVERIFY(f.Window.Calls.indexOf(u"ResetPractice"_s) < f.Window.Calls.indexOf(warnings[0]));
        QCOMPARE(f.Session.Phase(), RunPhase::Idle);
    }

    // A shutdown during a finished run's dialogs waits for its files, then closes.
    void quitDuringCompletionClosesAtItsEnd() {
        Fixture f;
        f.Window.QuitDuringDialog = true;
        f.Go();
        f.TypeAll();
        QVERIFY(f.Window.Calls.contains(u"wait"_s));
        QCOMPARE(f.Window.Calls.last(), u"Close"_s);
        QVERIFY(f.Session.QuitRequested());
    }

    // Compact mode takes the one-line result and never asks for a name.
    void compactModeResult() {
        Fixture f;
        f.Prog.Options().Number(NumberSlot::CompactMode) = 1;
        f.Go();
        f.TypeAll();
        QVERIFY(f.Window.Calls.contains(u"ShowCompactResult"_s));
        QVERIFY(!f.Window.Calls.contains(u"AskName"_s));
    }
};

PICORANT_TEST_GUILESS(tst_PracticeSession)
#include "tst_practicesession.moc"
