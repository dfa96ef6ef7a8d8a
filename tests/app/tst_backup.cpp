/*
 * Drive the daily backup of the data folder, both through Program start-up and by calling
 * MakeDailyBackup, BackupDays and NewestGoodBackup directly, against temporary folders and a
 * FakeClock set to Today. Each test writes user files with known bytes and runs a start or a
 * backup. It then compares the backup folders, named by ISO date, and the bytes of the files they
 * hold. The failure hooks FailBackupCopyAt and FailBackupRename stay set across tests. So cleanup
 * switches them off after every test function, and the test that sets them clears them again
 * before its second start.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "app/Backup.h"
#include "app/OwnLists.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "practice/OwnWordList.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"
#include "wordbook/WordBook.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The day each start sees unless a test moves the clock; backup folders are named by it in ISO
// form, 2026-12-13.
const QDate Today(2026, 12, 13);

QString Backups(const QString& dataDir) {
    // The folder under the data folder that holds one subfolder per backup day, next to any other
    // folders a user puts there.
    return DataPath(dataDir, QString::fromUtf16(BackupFolderName));
}

// Literal ISO dates as strings, in the order given; the kept lists are written newest first, the
// order Names(BackupDays(...)) is compared in.
QStringList Days(std::initializer_list<const char*> days) {
    QStringList names;
    for (const char* day : days)
        names << QString::fromLatin1(day);
    return names;
}

// Writes each day as YYYY-MM-DD, so a QDate list compares with folder names and with Days lists.
QStringList Names(const QList<QDate>& days) {
    QStringList names;
    for (const QDate& day : days)
        names << day.toString(Qt::ISODate);
    return names;
}

// The files a user of a few days has, each with bytes of its own.
QMap<QString, QByteArray> UserFiles() {
    // Six files: four at the top and two in the word book folder, which is why a full copy has
    // five top entries, the folder counting as one.
    return {{RankingFileName(0), QByteArray("ranking of the first set")},
            {DetailFileName(2), QByteArray(5000, 'd')},
            {u"Bptn1500.log"_s, QByteArray("letter pairs")},
            {u"PastE.log"_s, QByteArray("practice log")},
            {u"EW単語帳/Word1500.txt"_s, QByteArray("apple\r\n")},
            {u"EW単語帳/辞書URL.txt"_s, QByteArray("dictionary\r\n")}};
}

void WriteUserFiles(const QString& dataDir) {
    // The word book folder must exist before its two files are written into it.
    QVERIFY(QDir(dataDir).mkpath(u"EW単語帳"_s));
    const QMap<QString, QByteArray> files = UserFiles();
    for (auto it = files.begin(); it != files.end(); ++it)
        WriteBytes(DataPath(dataDir, it.key()), it.value());
}

// The user's files in the order start-up copies them.
QStringList CopyOrder() {
    QStringList names;
    // Keeps the order of Program::RepairedFiles and drops names the user lacks; the tests take
    // entry n of this list as the file FailBackupCopyAt(n) stops at, with 4 a word book and 5 the
    // last.
    for (const QString& name : Program::RepairedFiles()) {
        if (UserFiles().contains(name))
            names << name;
    }
    return names;
}

void MakeBackupDay(const QString& dataDir, const QString& day) {
    // A past backup day holding only a PastE.log with the bytes "old", so later checks can see it
    // left untouched.
    const QString folder = Backups(dataDir) + u'/' + day;
    QVERIFY(QDir().mkpath(folder));
    WriteBytes(folder + u"/PastE.log"_s, "old");
}

QStringList Entries(const QString& path) {
    // Everything directly in a folder, hidden entries included, for counting what a backup holds.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class tst_Backup : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, a failed one too, so a hook left on cannot break the next
    // test.
    void cleanup() {
        FailBackupCopyAt(-1);
        FailBackupRename(false);
    }

    void firstStartOfADayCopiesTheFiles() {
        QTemporaryDir dir;
        WriteUserFiles(dir.path());
        FakeClock clock;
        clock.SetDate(Today);
        Program first(dir.path(), clock);
        const QStringList messages = first.StartUp();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        // The backup's own messages come from AwaitBackup, not from StartUp, so both lists are
        // checked empty.
        QVERIFY(first.AwaitBackup().isEmpty());

        // Exactly one day folder, named by the fake date.
        QCOMPARE(Entries(Backups(dir.path())), QStringList{u"2026-12-13"_s});
        const QString copy = BackupPath(dir.path(), Today);
        const QMap<QString, QByteArray> files = UserFiles();
        for (auto it = files.begin(); it != files.end(); ++it)
            QCOMPARE(ReadBytes(DataPath(copy, it.key())), it.value());
        // Only what the user had: the files start-up creates came after the copy.
        QCOMPARE(Entries(copy).size(), 5);
        // Both word book files copied, and nothing else in that folder.
        QCOMPARE(Entries(DataPath(copy, u"EW単語帳"_s)).size(), 2);

        // A second start the same day leaves the morning's copy as it is.
        WriteBytes(DataPath(dir.path(), RankingFileName(0)), "changed");
        // Data changed before a second start on the same day must not reach today's copy: the
        // first start's copy stays.
        Program second(dir.path(), clock);
        second.StartUp();
        QVERIFY(second.AwaitBackup().isEmpty());
        QCOMPARE(Entries(Backups(dir.path())), QStringList{u"2026-12-13"_s});
        QCOMPARE(ReadBytes(DataPath(copy, RankingFileName(0))), QByteArray("ranking of the first set"));

        // One day later the changed ranking goes into a new folder, and the earlier day is kept
        // beside it.
        clock.SetDate(Today.addDays(1));
        Program nextDay(dir.path(), clock);
        nextDay.StartUp();
        QVERIFY(nextDay.AwaitBackup().isEmpty());
        QCOMPARE(Names(BackupDays(dir.path())), (Days({"2026-12-14", "2026-12-13"})));
        QCOMPARE(ReadBytes(DataPath(BackupPath(dir.path(), Today.addDays(1)), RankingFileName(0))),
                 QByteArray("changed"));
    }

    // Each row gives the existing backup days, today, and the days expected once today's copy
    // exists, newest first. The rows pin this rule. Every day within seven days counting today
    // stays: on 2026-12-13 that reaches back to 12-07, so 12-06 goes. The earliest backup of each
    // month stays for twelve months counting today's month, December 2026 back to January 2026, so
    // 2025-12-03 goes. Other days go, and a day after today is kept.
    void retention_data() {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("kept");

        QTest::newRow("a week") << Days({"2026-12-07", "2026-12-08", "2026-12-12"}) << Today
                                << Days({"2026-12-13", "2026-12-12", "2026-12-08", "2026-12-07"});
        QTest::newRow("the eighth day goes, the month's first stays")
            << Days({"2026-12-01", "2026-12-05", "2026-12-06", "2026-12-07"}) << Today
            << Days({"2026-12-13", "2026-12-07", "2026-12-01"});
        QTest::newRow("first of each of twelve months")
            << Days({"2025-11-30", "2025-12-03", "2025-12-20", "2026-01-02", "2026-01-10", "2026-06-15",
                     "2026-06-16"})
            << Today << Days({"2026-12-13", "2026-06-15", "2026-01-02"});
        QTest::newRow("over a month's end")
            << Days({"2026-02-01", "2026-02-22", "2026-02-23", "2026-02-24", "2026-03-01"})
            << QDate(2026, 3, 2) << Days({"2026-03-02", "2026-03-01", "2026-02-24", "2026-02-01"});
        QTest::newRow("over a year's end")
            << Days({"2025-01-05", "2025-02-05", "2025-12-01", "2025-12-28", "2025-12-29"})
            << QDate(2026, 1, 4) << Days({"2026-01-04", "2025-12-29", "2025-12-01", "2025-02-05"});
        QTest::newRow("a day after today stays") << Days({"2027-01-01", "2026-11-20", "2026-11-21"}) << Today
                                                 << Days({"2027-01-01", "2026-12-13", "2026-11-20"});
    }

    void retention() {
        QFETCH(QStringList, days);
        QFETCH(QDate, today);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        // MakeDailyBackup needs something to copy; PastE.log alone is passed as the list.
        WriteBytes(DataPath(dir.path(), u"PastE.log"_s), "log");
        for (const QString& day : days)
            MakeBackupDay(dir.path(), day);
        // A folder whose name is not a date must survive the pruning.
        QVERIFY(QDir().mkpath(Backups(dir.path()) + u"/kept by the user"_s));

        // Made reports that today's folder was created, and every kept list includes today.
        const BackupResult result = MakeDailyBackup(dir.path(), today, {u"PastE.log"_s});
        QVERIFY(result.Made);
        QCOMPARE(Names(BackupDays(dir.path())), kept);
        QVERIFY(QFileInfo::exists(Backups(dir.path()) + u"/kept by the user"_s));
    }

    void leftoverTemporaryFolderRemoved_data() {
        QTest::addColumn<bool>("doneToday");
        QTest::newRow("first start of the day") << false;
        QTest::newRow("today's copy made already") << true;
    }

    void leftoverTemporaryFolderRemoved() {
        QFETCH(bool, doneToday);
        QTemporaryDir dir;
        WriteUserFiles(dir.path());
        // Yesterday's backup path with TemporarySuffix, holding a half-written file, inside the
        // backups folder.
        const QString leftover = BackupPath(dir.path(), Today.addDays(-1)) + TemporarySuffix;
        QVERIFY(QDir().mkpath(leftover + u"/EW単語帳"_s));
        WriteBytes(leftover + u"/PastE.log"_s, "half");
        if (doneToday)
            MakeBackupDay(dir.path(), u"2026-12-13"_s);

        const BackupResult result = MakeDailyBackup(dir.path(), Today, UserFiles().keys());
        // With today's folder already there no copy is made, yet the leftover is removed all the
        // same: only today's folder remains either way.
        QCOMPARE(result.Made, !doneToday);
        QVERIFY(result.Problems.isEmpty());
        QCOMPARE(Entries(Backups(dir.path())), QStringList{u"2026-12-13"_s});
    }

    void interruptedCopyLeavesNoFolder_data() {
        QTest::addColumn<int>("failingFile"); // -1: the rename after the sync fails
        QTest::newRow("first file") << 0;
        QTest::newRow("a word book, in its own folder") << 4;
        QTest::newRow("last file") << 5;
        QTest::newRow("the rename, beside the start-up") << -1;
    }

    void interruptedCopyLeavesNoFolder() {
        QFETCH(int, failingFile);
        QTemporaryDir dir;
        WriteUserFiles(dir.path());
        MakeBackupDay(dir.path(), u"2026-12-12"_s);
        // FailBackupCopyAt(n) fails the copy at index n of CopyOrder; -1 leaves copying alone, and
        // the rename hook then fails the final step instead.
        FailBackupCopyAt(failingFile);
        FailBackupRename(failingFile < 0);
        FakeClock clock;
        clock.SetDate(Today);
        Program program(dir.path(), clock);
        QStringList messages = program.StartUp();
        // The backup's messages are joined to the start's, since exactly one message across both
        // is expected.
        messages << program.AwaitBackup();

        // One message naming the file, and the start goes on with the records.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).contains(u"バックアップを作成できませんでした"_s),
                 qPrintable(messages.at(0)));
        // For the rename row the index is clamped to 0: no copy failed there, but the first file
        // still serves the later check that the next start copies it.
        const QString failed = CopyOrder().at(std::max(failingFile, 0));
        // A failed copy names the data file it could not copy; a failed rename names today's
        // backup folder; both appear with native separators.
        const QString named = failingFile < 0 ? BackupPath(dir.path(), Today) : DataPath(dir.path(), failed);
        QVERIFY2(messages.at(0).contains(QDir::toNativeSeparators(named)), qPrintable(messages.at(0)));
        // The records are still read after the backup fails.
        QVERIFY(program.RankingReadable());
        // No half-made folder for today is left, and yesterday's copy is untouched.
        QCOMPARE(Entries(Backups(dir.path())), QStringList{u"2026-12-12"_s});
        QCOMPARE(ReadBytes(Backups(dir.path()) + u"/2026-12-12/PastE.log"_s), QByteArray("old"));

        // The next start makes the copy.
        FailBackupCopyAt(-1);
        FailBackupRename(false);
        Program again(dir.path(), clock);
        QVERIFY(again.StartUp().isEmpty());
        QVERIFY(again.AwaitBackup().isEmpty());
        QCOMPARE(ReadBytes(DataPath(BackupPath(dir.path(), Today), failed)), UserFiles().value(failed));
    }

    void unreadableFileLeftOut() {
        QTemporaryDir dir;
        WriteUserFiles(dir.path());
        // A name that cannot be read as a file.
        QVERIFY(QDir(dir.path()).mkdir(u"Poor1500.log"_s));
        // A directory named Poor1500.log is in the list. The backup still completes and reports
        // one problem naming the full path. It leaves that name out and copies the rest.
        const BackupResult result =
            MakeDailyBackup(dir.path(), Today, UserFiles().keys() << u"Poor1500.log"_s);
        QVERIFY(result.Made);
        QCOMPARE(result.Problems.size(), 1);
        QCOMPARE(result.Problems.at(0).File, DataPath(dir.path(), u"Poor1500.log"_s));
        QVERIFY(result.Problems.at(0).Message.contains(u"Poor1500.log"_s));
        const QString copy = BackupPath(dir.path(), Today);
        QVERIFY(!QFileInfo::exists(DataPath(copy, u"Poor1500.log"_s)));
        QCOMPARE(ReadBytes(DataPath(copy, u"PastE.log"_s)), QByteArray("practice log"));
    }

    // A file larger than its reader ever takes is left out and named, never copied day after day;
    // one at the limit is copied. Sparse files: the holes cost no disk.
    void oversizedFileLeftOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("copied");
        const QString list = OwnListFolderName() + u"/exam.txt"_s;
        // 2 << 30 bytes is 2 GiB, far beyond each limit.
        QTest::newRow("own list of 2 GB") << list << (qint64(2) << 30) << false;
        // The limit itself is copied (next row) and one byte more is refused, so the boundary is
        // pinned on both sides.
        QTest::newRow("own list one byte over") << list << MaxOwnListBytes + 1 << false;
        QTest::newRow("own list at the limit") << list << MaxOwnListBytes << true;
        QTest::newRow("word book") << u"EW単語帳/Word1500.txt"_s << MaxWordBookBytes + 1 << false;
        QTest::newRow("a list's ranking")
            << u"TimeU0123456789abcdef.log"_s << MaxRankingFileBytes + 1 << false;
        QTest::newRow("run details") << DetailFileName(0) << MaxDetailFileBytes + 1 << false;
    }
    void oversizedFileLeftOut() {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(bool, copied);
        QTemporaryDir dir;
        WriteUserFiles(dir.path());
        QVERIFY(QDir(dir.path()).mkpath(OwnListFolderName()));
        const QString path = DataPath(dir.path(), name);
        QFile file(path);
        // Two bytes are written, then resize extends the file to the row's size without writing
        // the rest.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x\n") == 2 && file.resize(size));
        file.close();
        // The tested name is removed and appended last, so it is listed once even when it is one
        // of the user files, as the word book row's name is.
        QStringList files = UserFiles().keys();
        files.removeAll(name);
        const BackupResult result = MakeDailyBackup(dir.path(), Today, files << name);
        QVERIFY(result.Made);
        const QString copy = BackupPath(dir.path(), Today);
        // A file left out has no copy, and QFileInfo reports size 0 for a missing path.
        QCOMPARE(QFileInfo(DataPath(copy, name)).size(), copied ? size : 0);
        QCOMPARE(result.Problems.size(), copied ? 0 : 1);
        if (!copied) {
            QCOMPARE(result.Problems.at(0).File, path);
            // The problem's message names the native path and says the file is too large.
            QVERIFY(result.Problems.at(0).Message.contains(QDir::toNativeSeparators(path)));
            QVERIFY(result.Problems.at(0).Message.contains(u"大きすぎる"_s));
        }
        QCOMPARE(ReadBytes(DataPath(copy, u"PastE.log"_s)), QByteArray("practice log"));
    }

    void damagedFileNamesNewestGoodBackup_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("ranking") << RankingFileName(0);
        QTest::newRow("run details") << DetailFileName(0);
        QTest::newRow("practice log") << u"PastE.log"_s;
        QTest::newRow("settings") << u"ComEW.pql"_s;
    }

    void damagedFileNamesNewestGoodBackup() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QTemporaryDir goodDir;
        QString error;
        // The settings row needs bytes that a settings file holds, so a real one is written to a
        // side folder and read back; the other kinds use plain bytes.
        QVERIFY(WriteSettingsFile(goodDir.path(), Settings{}, &error));
        const QByteArray good =
            name == u"ComEW.pql"_s ? ReadBytes(DataPath(goodDir.path(), name)) : QByteArray("good copy");
        // Two older days each hold a good copy of the file.
        for (const QString& day : Days({"2026-12-10", "2026-12-11"})) {
            QVERIFY(QDir().mkpath(Backups(dir.path()) + u'/' + day));
            WriteBytes(Backups(dir.path()) + u'/' + day + u'/' + name, good);
        }
        // The newest backup holds the damage too.
        QVERIFY(QDir().mkpath(Backups(dir.path()) + u"/2026-12-12/"_s + name));
        // In the data folder the name is a directory, so it cannot be read as a file and start-up
        // reports it.
        QVERIFY(QDir(dir.path()).mkdir(name));

        FakeClock clock;
        clock.SetDate(Today);
        Program program(dir.path(), clock);
        const QStringList messages = program.StartUp();
        // The expected day is 2026-12-11, the newest holding a file of that name, quoted in 「」
        // within one of the messages.
        const QString newest = QDir::toNativeSeparators(Backups(dir.path()) + u"/2026-12-11/"_s + name);
        bool named = false;
        for (const QString& message : messages) {
            if (message.contains(u"バックアップは「"_s + newest + u"」"_s))
                named = true;
        }
        QVERIFY2(named, qPrintable(messages.join(u'\n')));
    }

    void noGoodBackupNoSentence() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(RankingFileName(0)));
        QVERIFY(QDir().mkpath(Backups(dir.path()) + u"/2026-12-12/"_s + RankingFileName(0)));
        // The only backup of this name is a directory, so even a predicate that accepts everything
        // yields an empty path.
        QCOMPARE(NewestGoodBackup(dir.path(), RankingFileName(0), [](const QString&) { return true; }),
                 QString());

        WriteBytes(DataPath(dir.path(), u"PastE.log"_s), "log");
        MakeBackupDay(dir.path(), u"2026-12-11"_s);
        // The one backup file is offered to the predicate exactly once; once refused no candidate
        // is left, so the result is empty.
        int asked = 0;
        QCOMPARE(NewestGoodBackup(dir.path(), u"PastE.log"_s,
                                  [&asked](const QString&) {
                                      ++asked;
                                      return false;
                                  }),
                 QString());
        QCOMPARE(asked, 1);
    }
};

PICORANT_TEST_GUILESS(tst_Backup)
#include "tst_backup.moc"
