/*
 * Tests CheckRecords, which reads a folder of record files and returns the problems found, each
 * naming a file and what is wrong, plus the number of files read. Each faults row writes a good
 * folder with RecordFolder::Write and spoils one file through Spoil. It then takes a snapshot and
 * requires that exactly the named file is reported, that all 15 files are read and that the
 * snapshot is unchanged, so the check never writes. An empty folder and zero-byte files must pass
 * with no problem.
 */
#include "RecordFolder.h"
#include "TestMain.h"
#include "app/RecordCheck.h"
#include "storage/RecordFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Keeps the first size bytes of the file; a size past the end leaves the file as it was.
void Truncate(const QString& path, qsizetype size) {
    WriteBytes(path, ReadBytes(path).left(size));
}

// Reads the whole file and writes it back with the bytes added at its end.
void Append(const QString& path, const QByteArray& bytes) {
    WriteBytes(path, ReadBytes(path) + bytes);
}

// Spoils one file of a good folder as a crash, a bad disk or a hand edit would.
void Spoil(const QString& dir, const QString& fault) {
    const QDir folder(dir);
    // The ranking faults and the unfinished save all start from set 0's ranking file; an unknown
    // fault name, the empty one included, changes nothing.
    const QString ranking = folder.filePath(RankingFileName(0));
    if (fault == u"short ranking")
        Truncate(ranking, ReadBytes(ranking).size() - 3);
    else if (fault == u"ranking text past the end")
        Truncate(ranking, 3); // a name's length, then only one of its bytes
    else if (fault == u"ranking out of order")
        WriteBytes(ranking, SerializeRanking(RecordFolder::Ranking({31, 30.5f})));
    else if (fault == u"ranking time not a number")
        WriteBytes(ranking,
                   SerializeRanking(RecordFolder::Ranking({std::numeric_limits<float>::quiet_NaN()})));
    else if (fault == u"short details")
        Truncate(folder.filePath(DetailFileName(1)), 5000);
    else if (fault == u"damaged details") {
        RunDetails details = RecordFolder::Details();
        // A negative key time and a total of 40 are written together into the third run of set 1's
        // details.
        details[2].KeyTimes[7] = -1;
        details[2].Total = 40;
        WriteBytes(folder.filePath(DetailFileName(1)), SerializeDetails(details));
    } else if (fault == u"misses of earlier runs") {
        // A key without a miss in its own run keeps an older miss stamp: the offset is negative.
        RunDetails details = RecordFolder::Details();
        // Every miss offset is -1250.5 except the second, which is 90; the check must accept this
        // without a report.
        details[0].MissOffsets.fill(-1250.5f);
        details[0].MissOffsets[1] = 90;
        WriteBytes(folder.filePath(DetailFileName(1)), SerializeDetails(details));
    } else if (fault == u"settings line count") {
        QByteArray bytes = SerializeSettings(Settings{});
        // lastIndexOf searches back from size - 3, so it skips the final CRLF and finds the one
        // before the last item, and chopping everything after that CRLF drops the last item but
        // keeps the CRLF: for "a\r\nb\r\n" it finds index 1 and chops 6 - 1 - 2 = 3 bytes, leaving
        // "a\r\n".
        bytes.chop(bytes.size() - bytes.lastIndexOf("\r\n", bytes.size() - 3) - 2); // one item fewer
        WriteBytes(folder.filePath(u"ComEW.pql"_s), bytes);
    } else if (fault == u"settings bad line") {
        QByteArray bytes = SerializeSettings(Settings{});
        // Puts an x at the start of the second line, so the line count stays as it was.
        bytes.replace(bytes.indexOf("\r\n") + 2, 0, "x");
        WriteBytes(folder.filePath(u"ComEW.pql"_s), bytes);
    } else if (fault == u"short letter pairs")
        Truncate(folder.filePath(PairFileName(0)), PairRecords * PairSamples * 4 - 4);
    else if (fault == u"weak words not a number") {
        // A zeroed file of the expected size, with one 4-byte value at offset 400 that is not a
        // number.
        QByteArray bytes(WordsPerSet * WeakWordSamples * 8, 0);
        bytes.replace(400, 4, QByteArray("\x00\x00\xC0\x7F", 4));
        WriteBytes(folder.filePath(WeakWordFileName(0)), bytes);
    } else if (fault == u"short word book")
        WriteBytes(folder.filePath(WordBookFileName(0)), RecordFolder::Lines(NewWordBook(0).mid(0, 1499)));
    else if (fault == u"short practice log")
        Truncate(folder.filePath(u"PastE.log"_s), 100);
    else if (fault == u"history line")
        Append(folder.filePath(FinishedRunFileName(QDate(2026, 12, 13))), "Dec.13.26, 10:00:00, cut off\r\n");
    else if (fault == u"history total")
        Append(folder.filePath(FinishedRunFileName(QDate(2026, 12, 13))),
               ToAnsi(FinishedRunLine(QDate(2026, 12, 13), QTime(10, 0), 3, RecordFolder::Ranking({30.5f})[0],
                                      {})
                          .replace(29, 3, u"abc"_s)) +
                   "\r\n");
    else if (fault == u"own-list history total")
        Append(folder.filePath(FinishedRunFileName(QDate(2026, 12, 13))),
               ToAnsi(FinishedRunLine(QDate(2026, 12, 13), QTime(10, 0), 0, RecordFolder::Ranking({30.5f})[0],
                                      {})
                          .replace(SetTag(0), OwnListTag(2))
                          .replace(29, 3, u"abc"_s)) +
                   "\r\n");
    else if (fault == u"short own-list ranking")
        Truncate(folder.filePath(RecordFolder::OwnListFile(u"Time"_s)), 40);
    else if (fault == u"start-up log line")
        Append(folder.filePath(StartupLogFileName(QDate(2026, 12, 13))), "Dec.13.26, 11:00:00\r\n");
    else if (fault == u"save left unfinished")
        WriteBytes(ranking + QString::fromUtf16(TemporarySuffix), "x");
}

} // namespace

class tst_RecordCheck : public QObject {
    Q_OBJECT
private slots:
    void emptyFolder() {
        QTemporaryDir dir;
        // An empty folder is valid: nothing is reported, nothing is counted and the check creates
        // no file.
        const RecordCheck check = CheckRecords(dir.path());
        QVERIFY(check.Problems.isEmpty());
        QCOMPARE(check.FilesChecked, 0);
        QVERIFY(RecordFolder::Snapshot(dir.path()).isEmpty()); // nothing created
    }

    void faults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("file"); // the one file reported; empty for none
        // An empty fault name leaves the folder as written, and an empty file column means no
        // report is expected.
        QTest::newRow("good folder, an own list's run in its history") << u""_s << u""_s;
        QTest::newRow("short ranking") << u"short ranking"_s << RankingFileName(0);
        QTest::newRow("ranking text past the end") << u"ranking text past the end"_s << RankingFileName(0);
        QTest::newRow("ranking out of order") << u"ranking out of order"_s << RankingFileName(0);
        QTest::newRow("ranking time not a number") << u"ranking time not a number"_s << RankingFileName(0);
        QTest::newRow("short details") << u"short details"_s << DetailFileName(1);
        QTest::newRow("damaged details") << u"damaged details"_s << DetailFileName(1);
        // Negative miss offsets are what a key keeps from an earlier run, so this spoiled file
        // must not be reported.
        QTest::newRow("misses of earlier runs") << u"misses of earlier runs"_s << u""_s;
        QTest::newRow("settings line count") << u"settings line count"_s << u"ComEW.pql"_s;
        QTest::newRow("settings bad line") << u"settings bad line"_s << u"ComEW.pql"_s;
        QTest::newRow("short letter pairs") << u"short letter pairs"_s << PairFileName(0);
        QTest::newRow("weak words not a number") << u"weak words not a number"_s << WeakWordFileName(0);
        QTest::newRow("short word book") << u"short word book"_s << WordBookFileName(0);
        QTest::newRow("short practice log") << u"short practice log"_s << u"PastE.log"_s;
        QTest::newRow("history line") << u"history line"_s << FinishedRunFileName(QDate(2026, 12, 13));
        QTest::newRow("history total") << u"history total"_s << FinishedRunFileName(QDate(2026, 12, 13));
        QTest::newRow("own-list history total")
            << u"own-list history total"_s << FinishedRunFileName(QDate(2026, 12, 13));
        QTest::newRow("short own-list ranking")
            << u"short own-list ranking"_s << RecordFolder::OwnListFile(u"Time"_s);
        QTest::newRow("start-up log line")
            << u"start-up log line"_s << StartupLogFileName(QDate(2026, 12, 13));
        // The leftover of an unfinished save is itself the reported file, named as set 0's ranking
        // followed by TemporarySuffix.
        QTest::newRow("save left unfinished")
            << u"save left unfinished"_s << RankingFileName(0) + QString::fromUtf16(TemporarySuffix);
    }

    void faults() {
        QFETCH(QString, fault);
        QFETCH(QString, file);
        QTemporaryDir dir;
        RecordFolder::Write(dir.path());
        Spoil(dir.path(), fault);
        // The snapshot is taken after spoiling, so the final comparison catches any write made by
        // CheckRecords alone.
        const auto before = RecordFolder::Snapshot(dir.path());

        const RecordCheck check = CheckRecords(dir.path());

        QStringList reported;
        for (const RecordProblem& problem : check.Problems) {
            reported << problem.File;
            // Every problem must say what is wrong; when one does not, its file name is printed.
            QVERIFY2(!problem.What.isEmpty(), qPrintable(problem.File));
        }
        // The list must match exactly, so no other file may be reported along with the spoiled
        // one.
        QCOMPARE(reported, file.isEmpty() ? QStringList() : QStringList{file});
        QCOMPARE(check.FilesChecked, 15);                     // every file of the folder was read
        QCOMPARE(RecordFolder::Snapshot(dir.path()), before); // and none was written
    }

    // A file the program created and never saved into is no fault.
    void emptyFiles() {
        QTemporaryDir dir;
        // Zero-byte files of several sets and a practice log, as left by a program that never
        // saved, must pass.
        for (const QString& name : {RankingFileName(2), DetailFileName(3), PairFileName(1), u"PastE.log"_s})
            WriteBytes(QDir(dir.path()).filePath(name), {});
        QVERIFY(CheckRecords(dir.path()).Problems.isEmpty());
    }
};

PICORANT_TEST_GUILESS(tst_RecordCheck)
#include "tst_recordcheck.moc"
