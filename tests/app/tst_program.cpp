/*
 * Drives Program against a fresh QTemporaryDir with a FakeClock, and every test calls StartUp
 * first because the options, ranking and word lists it then inspects come from it. The tests cover
 * the defaults of a first start and values read back from a hand-built or damaged ranking file.
 * They also cover which saved settings may be launched at start-up, folders standing where files
 * should be, leftover temporary files and an out-of-range saved word set. Several tests build a
 * second Program on the same folder to check what a save carries into the next start.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <limits>

using namespace Qt::StringLiterals;

class tst_Program : public QObject {
    Q_OBJECT
private slots:
    void firstStartInAnEmptyFolder() {
        QTemporaryDir dir;
        FakeClock clock;
        Program program(dir.path(), clock);
        const QStringList messages = program.StartUp();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));

        // The all-zero record is on disk; the defaults live in memory until the first save.
        const QList<QByteArray> lines = ReadBytes(DataPath(dir.path(), u"ComEW.pql"_s)).split('\n');
        // Splitting on '\n' alone leaves each CRLF line with its '\r', which is why the expected
        // line is "0\r".
        QCOMPARE(lines.size(), 419);
        QCOMPARE(lines.at(6), QByteArray("0\r"));
        QVERIFY(QDir(dir.filePath(u"EW全履歴"_s)).exists());
        QVERIFY(QDir(dir.filePath(u"EW起動ログ"_s)).exists());

        const Settings& s = program.Options();
        QCOMPARE(s.DotSize, quint8(3));
        QCOMPARE(s.Number(NumberSlot::SizeStep), 4);
        QCOMPARE(s.Number(NumberSlot::MissLimit), 99);
        QVERIFY(s.Initialised);
        QCOMPARE(s.Text(TextSlot::FontName), u"ＭＳ ゴシック"_s);
        QCOMPARE(s.Text(TextSlot::FontBold), u"True"_s);
        QCOMPARE(s.WeakMargin, 0.15f);
        QCOMPARE(program.CurrentSet(), 0);
        QCOMPARE(program.CountdownBase(), 4);
        // An empty ranking fills every slot with 999.9 s and every lap of the slot after BestLaps
        // with 99.999 s.
        QCOMPARE(program.Ranking()[0].Time, 999.9f);
        QCOMPARE(program.Ranking()[99].Time, 999.9f);
        QCOMPARE(program.Ranking()[RankingSlot::BestLaps + 1].Laps[4], 99.999f);
        QCOMPARE(program.CurrentWords().size(), 1500);
        QCOMPARE(program.StartupDate(), u"Sep.30.12"_s);

        // SaveRecords' two numbers become the fourth and fifth lines of the settings file, and the
        // first comes back as WindowTop after a restart; the 1 s countdown set here reads back as
        // choice 2.
        program.SetCountdownSeconds(1);
        QVERIFY(program.SaveRecords(1200, 3000).isEmpty());
        const QByteArray saved = ReadBytes(DataPath(dir.path(), u"ComEW.pql"_s));
        QVERIFY(saved.startsWith("\"\"\r\n#FALSE#\r\n0\r\n1200\r\n3000\r\n#FALSE#\r\n3\r\n"));
        QVERIFY(saved.contains("\r\n#TRUE#\r\n"));

        // The countdown choice travels in the ranking file and comes back at the next start.
        Program again(dir.path(), clock);
        // The first Program is still alive, so the second sees only what the save left on disk.
        QVERIFY(again.StartUp().isEmpty());
        QCOMPARE(again.CountdownChoice(), 2);
        QCOMPARE(again.Options().WindowTop, 1200);
    }

    // The countdown choice and the target kind are singles in the ranking file.
    // Slot 107's countdown choice and slot 100's target from a damaged ranking file.
    void rankingSlotValues_data() {
        QTest::addColumn<float>("countdown");
        QTest::addColumn<float>("perLap");
        QTest::addColumn<float>("targetKind");
        QTest::addColumn<int>("choice");
        QTest::addColumn<float>("shownPerLap");
        QTest::addColumn<int>("kind");
        const float infinite = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("kept") << 1.0f << 3.5f << 3.0f << 1 << 3.5f << 3;
        // Huge, negative, infinite and not-a-number values all come back as choice 3, per-lap 0
        // and kind 0.
        QTest::newRow("absurd") << 1e20f << 1e20f << 1e20f << 3 << 0.0f << 0;
        // A per-lap value of 999.5 is refused, and the kind reads 0 with it although 1.0 was
        // written.
        QTest::newRow("over 999 s a lap") << 0.0f << 999.5f << 1.0f << 0 << 0.0f << 0;
        QTest::newRow("below zero") << -1.0f << -3.5f << -1e20f << 3 << 0.0f << 0;
        QTest::newRow("infinite") << infinite << infinite << -infinite << 3 << 0.0f << 0;
        QTest::newRow("not a number") << nan << nan << nan << 3 << 0.0f << 0;
    }
    void rankingSlotValues() {
        QFETCH(float, countdown);
        QFETCH(float, perLap);
        QFETCH(float, targetKind);
        QTemporaryDir dir;
        // 110 empty records of 44 bytes: name, time, eight laps, misses, date.
        constexpr int RecordBytes = 44;
        constexpr int FirstLap = 6;
        QByteArray bytes(110 * RecordBytes, '\0');
        // Each record keeps a little-endian float per lap from byte 6 on, so put(107, 0, …) writes
        // at 107 * 44 + 6 = 4714 and put(100, 1, …) at 100 * 44 + 6 + 4 = 4410.
        const auto put = [&bytes](int slot, int lap, float value) {
            qToLittleEndian(value, bytes.data() + slot * RecordBytes + FirstLap + 4 * lap);
        };
        put(107, 0, countdown);
        put(100, 0, perLap);
        put(100, 1, targetKind);
        WriteBytes(DataPath(dir.path(), u"Time1500.log"_s), bytes);
        FakeClock clock;
        Program program(dir.path(), clock);
        // The ranking file holds nothing but these three values; all its other bytes stay zero.
        program.StartUp();
        QTEST(program.CountdownChoice(), "choice");
        QTEST(program.TargetPerLap(), "shownPerLap");
        QTEST(program.TargetKind(), "kind");
    }

    // A settings file from someone else must not open files, shares or other programs' schemes.
    void startupLaunchesAreWebPagesOnly_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << u"http://example.org/"_s << true;
        QTest::newRow("https, any case") << u"HTTPS://example.org/a?b=1"_s << true;
        QTest::newRow("file") << u"file:///home/u/memo.txt"_s << false;
        QTest::newRow("bare path") << u"/home/u/memo.txt"_s << false;
        QTest::newRow("smb") << u"smb://server/share/x.exe"_s << false;
        QTest::newRow("mailto") << u"mailto:a@example.org"_s << false;
        QTest::newRow("other scheme") << u"steam://run/1"_s << false;
        QTest::newRow("control character") << u"https://example.org/\x1b"
                                              "a"_s
                                           << false;
        QTest::newRow("space") << u"https://example.org/ --flag"_s << false;
        QTest::newRow("scheme alone") << u"https://"_s << false;
    }
    void startupLaunchesAreWebPagesOnly() {
        QFETCH(QString, target);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        FakeClock clock;
        Program program(dir.path(), clock);
        program.StartUp();
        // A first start's settings give no launches, so the list checked below comes only from the
        // slots set here.
        QVERIFY(program.StartupLaunches().isEmpty());
        program.Options().TextSlots[193] = target;
        program.Options().TextSlots[197] = u"https://example.org/last"_s;
        // Slot 198 holds an acceptable web address yet must never appear: only slots 193 and 197
        // are launched, in that order.
        program.Options().TextSlots[198] = u"https://example.org/not-a-launch"_s;
        const QStringList expected = opened ? QStringList{target, u"https://example.org/last"_s}
                                            : QStringList{u"https://example.org/last"_s};
        QCOMPARE(program.StartupLaunches(), expected);
    }

    void missLimitZeroSurvivesRestarts() {
        QTemporaryDir dir;
        FakeClock clock;
        {
            // The inner scope ends this Program before the second starts, so the restart reads
            // only the saved file, and the 0 must not be swapped for the first-start default of
            // 99.
            Program program(dir.path(), clock);
            program.StartUp();
            program.Options().Number(NumberSlot::MissLimit) = 0;
            QVERIFY(program.SaveRecords(0, 0).isEmpty());
        }
        Program program(dir.path(), clock);
        program.StartUp();
        QCOMPARE(program.Options().Number(NumberSlot::MissLimit), 0);
    }

    void readOnlyFilesAreRepaired() {
        QTemporaryDir dir;
        const QString ranking = DataPath(dir.path(), u"TimeA-F.log"_s);
        QFile file(ranking);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The zero-byte ranking file is made read-only for its owner; StartUp must give the write
        // permission back.
        QVERIFY(QFile::setPermissions(ranking, QFileDevice::ReadOwner));
        FakeClock clock;
        Program program(dir.path(), clock);
        program.StartUp();
        QVERIFY(QFileInfo(ranking).permissions() & QFileDevice::WriteOwner);
        QCOMPARE(Program::RepairedFiles().size(), 23);
    }

    // What could not be read is said once, when the set is loaded, and never written back.
    void unreadableFilesAreNeverReplaced() {
        QTemporaryDir dir;
        // A folder where a file should be cannot be read as one.
        for (const char* name : {"Time1500.log", "ComEW.pql", "PastE.log"})
            QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
        const QByteArray details = QByteArray(3000, 'd');
        WriteBytes(dir.filePath(u"Dtld1500.log"_s), details);
        FakeClock clock;
        Program program(dir.path(), clock);
        const QStringList told = program.StartUp();
        for (const char* name : {"Time1500.log", "ComEW.pql", "PastE.log"})
            QCOMPARE(told.filter(QString::fromLatin1(name)).size(), 1);
        // With the ranking unreadable, the reset, the save and the practice-day log neither repeat
        // the report nor write over the folders.
        QVERIFY(!program.RankingReadable());
        QVERIFY(program.ResetData().isEmpty()); // the reset after a run says nothing new
        QVERIFY(program.SaveRecords(0, 0).isEmpty());
        QVERIFY(program.LogPracticeDay(30, u"12.09.30"_s, 0).isEmpty());
        for (const char* name : {"Time1500.log", "ComEW.pql", "PastE.log"})
            QVERIFY(QFileInfo(dir.filePath(QString::fromLatin1(name))).isDir());
        // The details are kept by rank: without the ranking they are left as they are.
        QCOMPARE(ReadBytes(dir.filePath(u"Dtld1500.log"_s)), details);
        // Loading the set again says it again.
        program.SelectWordSet(1);
        // Leaving set 0 and coming back reloads it, and that reload reports the unreadable ranking
        // once more; set 1 has no such fault.
        QVERIFY(program.ResetData().filter(u"Time1500.log"_s).isEmpty());
        program.SelectWordSet(0);
        QCOMPARE(program.ResetData().filter(u"Time1500.log"_s).size(), 1);
    }

    void leftoverTemporaryFilesAreRemoved() {
        QTemporaryDir dir;
        // Only a name ending in TemporarySuffix counts as a leftover; the .backup file beside it
        // must stay.
        const QString leftover = dir.filePath(u"Time1500.log"_s + QString::fromUtf16(TemporarySuffix));
        WriteBytes(leftover, "half");
        WriteBytes(dir.filePath(u"Time1500.log.backup"_s), "mine");
        FakeClock clock;
        Program program(dir.path(), clock);
        program.StartUp();
        QVERIFY(!QFileInfo::exists(leftover));
        QVERIFY(QFileInfo::exists(dir.filePath(u"Time1500.log.backup"_s)));
    }

    void savedSetOutsideTheRangeIsSetZero() {
        QTemporaryDir dir;
        FakeClock clock;
        Program program(dir.path(), clock);
        program.StartUp();
        // CurrentSet() treats the saved 7 as set 0; selecting set 2 then loads its words and
        // creates its ranking file with no message.
        program.Options().CurrentSet = 7;
        QCOMPARE(program.CurrentSet(), 0);
        program.SelectWordSet(2);
        QVERIFY(program.ResetData().isEmpty());
        QCOMPARE(program.CurrentWords().first(), u"gale"_s);
        QVERIFY(QFileInfo::exists(dir.filePath(u"TimeG-P.log"_s)));
    }
};

PICORANT_TEST_GUILESS(tst_Program)
#include "tst_program.moc"
