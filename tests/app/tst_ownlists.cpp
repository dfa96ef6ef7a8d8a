#include "QuietViews.h"
#include "RecordFolder.h"
#include "TestMain.h"
#include "analysis/RankInHistory.h"
#include "app/Backup.h"
#include "app/OwnLists.h"
#include "app/PracticeSession.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "records/DrillLog.h"
#include "storage/RecordFile.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The window as a session needs it: what READY warns of, and the reset that follows a run.
class QuietWindow final : public QuietSessionWindow {
public:
    QStringList Warnings;
    void ResetPractice() override { Session->Reset(); }
    void Warn(const QString& message, std::optional<double>) override { Warnings << message; }

    PracticeSession* Session = nullptr;
};

void WriteList(const QString& dataDir, const QString& name, const QStringList& entries) {
    QDir(dataDir).mkpath(OwnListFolderName());
    WriteBytes(OwnListPath(dataDir, name), (entries.join(u'\n') + u'\n').toUtf8());
}

QStringList Words(const QString& stem, int count) {
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << stem + QString(QChar(u'a' + i % 26)) + QString(QChar(u'a' + i / 26));
    return words;
}

struct Fixture {
    QTemporaryDir Dir;
    FakeClock Clock;
    Program Prog{Dir.path(), Clock};
    QuietWindow Window;
    PracticeSession Session{Prog, Clock, Window, Window, Window};

    Fixture() {
        Window.Session = &Session;
        Clock.Set(1000);
    }
    void Start() {
        Prog.StartUp();
        Prog.ResetData();
    }
    // A whole run at keyMs a key; false when READY did not start one.
    bool Run(int keyMs) {
        Session.Ready();
        if (Session.Phase() != RunPhase::Countdown)
            return false;
        Clock.Advance(3050);
        QMetaObject::invokeMethod(Session.findChild<QTimer*>(u"CountdownTimer"_s), "timeout");
        for (int i = 0; i < RunLength; ++i) {
            Clock.Advance(keyMs);
            const QChar c = Session.State().Text.Chars[i];
            Session.KeyTyped(c == u'_' ? u' ' : c.unicode(), qint64(Clock.Milliseconds()));
        }
        Session.Reset();
        Prog.ResetData();
        return true;
    }
};

} // namespace

class tst_OwnLists : public QObject {
    Q_OBJECT

private slots:
    // Each list gets the next free number (its history tag) once, and keeps it and its colour.
    void numbersAndColours() {
        QTemporaryDir dir;
        OwnListChoice first, second, again;
        QString error;
        QVERIFY(RegisterOwnList(dir.path(), u"英検 準2級"_s, &first, &error));
        QVERIFY(RegisterOwnList(dir.path(), u"exam"_s, &second, &error));
        QVERIFY(SaveOwnListColour(dir.path(), u"exam"_s, 3, &error));
        QVERIFY(RegisterOwnList(dir.path(), u"exam"_s, &again, &error));
        QCOMPARE(first.Number, 1);
        QCOMPARE(second.Number, 2);
        QCOMPARE(again.Number, 2);
        QCOMPARE(again.Colour, 3);
        QCOMPARE(OwnListTag(first.Number), u" 自分０１"_s);
        QCOMPARE(OwnListTag(36 + 10), u" 自分１Ａ"_s);
        QCOMPARE(OwnListTag(MaxOwnListNumber), u" 自分ＺＺ"_s);
        // A hand-edited colour out of the palette is the first colour.
        WriteBytes(QDir(dir.path()).filePath(u"picorant.ini"_s), "[OwnLists]\nUffff/Colour=99\n");
        QCOMPARE(LoadOwnListChoice(dir.path(), u"x"_s).Colour, 0);
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Japanese and spaces") << u"英検 準2級 単語"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blank around") << u" exam"_s << false;
        QTest::newRow("a folder") << u"a/b"_s << false;
        QTest::newRow("up") << u".."_s << false;
        QTest::newRow("hidden") << u".exam"_s << false;
        QTest::newRow("Windows characters") << u"a:b"_s << false;
        QTest::newRow("control") << u"a\tb"_s << false;
        QTest::newRow("too long") << QString(41, u'x') << false;
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QCOMPARE(OwnListNameProblem(name).isEmpty(), ok);
    }

    // A list's name is a plain file name wherever it comes from: picorant.ini at start-up, the
    // list window and the word-book list maker. A refused name is never looked up, even where a
    // file waits at the place it leads to. ":" is refused as a drive or stream on Windows; a name
    // longer than a file name can be is refused before any file is touched.
    void listNamesFromEverywhere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("a") << u"a"_s << true;
        QTest::newRow("Japanese") << u"英検"_s << true;
        QTest::newRow("up and out") << u"../x"_s << false;
        QTest::newRow("a folder") << u"a/b"_s << false;
        QTest::newRow("drive") << u"C:x"_s << false;
        QTest::newRow("300 characters") << QString(300, u'x') << false;
        QTest::newRow("control") << u"a\tb"_s << false;
    }
    void listNamesFromEverywhere() {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        QString error;
        QCOMPARE(WriteNewOwnList(dir.path(), name, Words(u"ab"_s, 30), &error), ok);
        if (!ok) {
            QVERIFY(!error.isEmpty());
            // The bait: a usable list where the name leads, when the file system can hold it.
            const QString bait = OwnListPath(dir.path(), name);
            QDir().mkpath(QFileInfo(bait).absolutePath());
            QFile file(bait);
            if (file.open(QIODevice::WriteOnly))
                file.write((Words(u"ab"_s, 30).join(u'\n') + u'\n').toUtf8());
        }
        if (ok)
            QVERIFY(OwnListNames(dir.path()).contains(name));
        // The list window lists a bait in the folder ("C:x.txt" here) and says why it cannot be used.
        const OwnWordList read = ReadOwnList(dir.path(), name);
        QCOMPARE(read.Usable(), ok);

        QVERIFY(SaveCurrentOwnListName(dir.path(), name, &error));
        FakeClock clock;
        Program program(dir.path(), clock);
        const QStringList messages = program.StartUp();
        QCOMPARE(program.CurrentSet() == OwnListSet, ok);
        QCOMPARE(program.OwnListName(), ok ? name : QString());
        QCOMPARE(messages.size(), ok ? 0 : 1);
        if (!ok) {
            QVERIFY2(messages[0].contains(read.Problem), qPrintable(messages[0]));
            QVERIFY(!program.UseOwnList(name, &error)); // the list window's choice
        }
    }

    // A list from the word book's ticked and annotated lines; an existing list is never replaced.
    void fromWordBook() {
        QTemporaryDir dir;
        QStringList book = NewWordBook(0);
        QStringList expected;
        for (int i = 0; i < book.size(); i += 50) {
            const QString word = WordOf(book[i]);
            book[i] = SavedLine(word, i % 100 == 0, i % 100 == 0 ? QString() : u"メモ"_s);
        }
        const QStringList entries = MarkedEntries(0, book);
        QCOMPARE(entries.size(), 30);
        // Display forms go back to entries: "_" for a space, set 0's "March." is "March".
        for (const QString& entry : entries)
            QVERIFY2(OwnEntryProblem(entry).isEmpty() && WordList(0).contains(entry), qPrintable(entry));
        QString error;
        QVERIFY(WriteNewOwnList(dir.path(), u"単語帳 1500"_s, entries, &error));
        QCOMPARE(ReadOwnWordList(OwnListPath(dir.path(), u"単語帳 1500"_s)).Entries, entries);
        QVERIFY(!WriteNewOwnList(dir.path(), u"単語帳 1500"_s, {u"x"_s}, &error));
        QVERIFY(!WriteNewOwnList(dir.path(), u"../escape"_s, entries, &error));
        QCOMPARE(OwnListNames(dir.path()), QStringList{u"単語帳 1500"_s});
    }

    // Runs on a list: its own ranking, details, letter pairs and weak words under its file part,
    // its history lines under its tag and counted apart; the built-in sets' files and the practice
    // log untouched; the list in use kept for the next start; a changed list read again at READY.
    void runsOnAList() {
        Fixture f;
        f.Start();
        QVERIFY(f.Run(100)); // a run of set 0 first: files of a built-in set to keep
        WriteList(f.Dir.path(), u"exam"_s, Words(u"ex"_s, 30));
        WriteList(f.Dir.path(), u"Exam"_s, Words(u"zz"_s, 30));
        const auto before = RecordFolder::Snapshot(f.Dir.path());

        QString error;
        QVERIFY2(f.Prog.UseOwnList(u"exam"_s, &error), qPrintable(error));
        f.Prog.ResetData();
        QCOMPARE(f.Prog.CurrentSet(), OwnListSet);
        QCOMPARE(f.Prog.CurrentWords().size(), 30);
        QVERIFY(f.Run(90));
        QVERIFY(f.Run(95));
        QCOMPARE(f.Prog.Ranking()[0].Time, 36.0f);
        const QString part = OwnListFilePart(u"exam"_s);
        for (const QString& prefix : {u"Time"_s, u"Dtld"_s, u"Bptn"_s, u"Poor"_s})
            QVERIFY2(QFile::exists(DataPath(f.Dir.path(), prefix + part + u".log"_s)), qPrintable(prefix));

        auto after = RecordFolder::Snapshot(f.Dir.path());
        for (const QString& name : after.keys()) {
            // "Detail.txt" is the last run's text, whatever it was run on.
            if (name.contains(part) || name.endsWith(u"picorant.ini"_s) || name.contains(u"EW全履歴"_s) ||
                name == u"Detail.txt"_s)
                after.remove(name);
        }
        auto kept = before;
        for (const QString& name : kept.keys()) {
            if (name.endsWith(u"picorant.ini"_s) || name.contains(u"EW全履歴"_s) || name == u"Detail.txt"_s)
                kept.remove(name);
        }
        QCOMPARE(after.keys(), kept.keys());
        QCOMPARE(after, kept); // the practice log among them

        const QByteArray day = ReadBytes(DataPath(f.Dir.path(), FinishedRunFileName(f.Clock.Today())));
        QCOMPARE(day.count(ToAnsi(u" 自分０１"_s)), 2);
        QCOMPARE(RankInHistory(f.Dir.path(), OwnListSet, 36.0f).Entries, 2);
        QCOMPARE(RankInHistory(f.Dir.path(), 0, 40.0f).Entries, 1);

        // The list file changes: READY reads it again; then it is gone: READY says so, and
        // the list's records stay.
        WriteList(f.Dir.path(), u"exam"_s, Words(u"ne"_s, 25));
        f.Session.Ready();
        QCOMPARE(f.Prog.CurrentWords().size(), 25);
        f.Session.Abort();
        f.Session.Reset();
        QFile::remove(OwnListPath(f.Dir.path(), u"exam"_s));
        QVERIFY(!f.Run(90));
        QCOMPARE(f.Window.Warnings.size(), 1);
        QVERIFY(QFile::exists(DataPath(f.Dir.path(), u"Time"_s + part + u".log"_s)));

        // The list in use comes back at the next start; a built-in set puts it aside.
        WriteList(f.Dir.path(), u"exam"_s, Words(u"ex"_s, 30));
        {
            FakeClock clock;
            clock.Set(1000);
            Program program(f.Dir.path(), clock);
            clock.SetDate(f.Clock.Today().addDays(1)); // the next day: a new backup, with the list's files
            program.StartUp();
            QCOMPARE(program.CurrentSet(), OwnListSet);
            QCOMPARE(program.AwaitBackup(), QStringList());
            const QString backup = BackupPath(f.Dir.path(), clock.Today()) + u'/';
            QVERIFY(QFile::exists(backup + u"Time"_s + part + u".log"_s));
            QVERIFY(QFile::exists(backup + OwnListFolderName() + u"/exam.txt"_s));
            QCOMPARE(program.OwnListName(), u"exam"_s);
            QCOMPARE(program.Ranking()[0].Time, 36.0f);
            program.SelectWordSet(2);
            QCOMPARE(program.CurrentSet(), 2);
            QCOMPARE(CurrentOwnListName(f.Dir.path()), QString());
        }
        // Another list is numbered apart and keeps its own ranking.
        QVERIFY(f.Prog.UseOwnList(u"Exam"_s, &error));
        f.Prog.ResetData();
        QCOMPARE(f.Prog.Ranking()[0].Time, EmptyRankTime);
        QCOMPARE(SetTag(OwnListSet), u" 自分０２"_s);
    }

    // A learner's list draws every entry, its last one too: only the built-in sets leave theirs out.
    void drawsEveryEntry() {
        Fixture f;
        f.Start();
        WriteList(f.Dir.path(), u"forty"_s, Words(u"ex"_s, 40));
        QString error;
        QVERIFY2(f.Prog.UseOwnList(u"forty"_s, &error), qPrintable(error));
        f.Prog.ResetData();
        // Twenty texts of 80 draws: an entry left out by chance alone is below 1e-16.
        QSet<int> drawn;
        for (int ready = 0; ready < 20; ++ready) {
            f.Session.Ready();
            QCOMPARE(f.Session.Phase(), RunPhase::Countdown);
            const RunText& text = f.Session.State().Text;
            for (int i = 0; i < RunLength; ++i) {
                if (text.WordSlots[i] != SeparatorSlot)
                    drawn.insert(text.WordIndex[text.WordSlots[i]]);
            }
            f.Session.Abort();
            f.Session.Reset();
        }
        QCOMPARE(drawn.size(), 40);
    }

    void unusableList() {
        Fixture f;
        f.Start();
        WriteList(f.Dir.path(), u"short"_s, Words(u"ab"_s, 5));
        QString error;
        QVERIFY(!f.Prog.UseOwnList(u"short"_s, &error));
        QVERIFY(error.contains(u"少なくとも20語"_s));
        QCOMPARE(f.Prog.CurrentSet(), 0);
        QVERIFY(!f.Prog.UseOwnList(u"missing"_s, &error));
        QCOMPARE(f.Prog.CurrentSet(), 0);
    }
};

PICORANT_TEST_APPLESS(tst_OwnLists)
#include "tst_ownlists.moc"
