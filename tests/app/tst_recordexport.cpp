/*
 * Tests that exporting the records turns the data folder into UTF-8 CSV files with a byte-order
 * mark, and that the export refuses a target inside the data folder. Each export test builds a
 * data folder with the RecordFolder helpers and rewrites some record files. It then calls
 * ExportRecords into a second temporary folder and compares the lines of one exported file, read
 * through CsvLines. A snapshot taken before the export must equal one taken after, so the export
 * only reads the data folder, even when it fails.
 */
#include "RecordFolder.h"
#include "TestMain.h"
#include "app/RecordExport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The three bytes that must open every exported file. CsvLines drops them before decoding, so the
// compared lines never carry them.
const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// The lines after the byte-order mark.
QStringList CsvLines(const QString& path) {
    QByteArray bytes = ReadBytes(path);
    // The mark is removed only when present, so a file without it still yields its lines. The
    // files test checks the mark on its own.
    if (bytes.startsWith(ByteOrderMark))
        bytes.remove(0, ByteOrderMark.size());
    // Only CRLF separates lines. A bare LF, as in the "line break" field case, would stay inside
    // one element.
    QStringList lines = QString::fromUtf8(bytes).split(u"\r\n"_s);
    // A file that ends in CRLF leaves one empty element, which is dropped so expected lists need
    // no blank entry. For example, "h\r\nr\r\n" gives ["h", "r", ""] and then ["h", "r"], and an
    // empty file gives [].
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class tst_RecordExport : public QObject {
    Q_OBJECT
private slots:
    // A field is wrapped in double quotes when it holds a comma, a quote or a line break, and each
    // inner quote is doubled. For example, say "hi" becomes "say ""hi""". Plain and empty text
    // pass through unchanged.
    void field_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << u"太郎"_s << u"太郎"_s;
        QTest::newRow("comma") << u"山田, 太郎"_s << u"\"山田, 太郎\""_s;
        QTest::newRow("quote") << u"say \"hi\""_s << u"\"say \"\"hi\"\"\""_s;
        QTest::newRow("line break") << u"a\nb"_s << u"\"a\nb\""_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }

    void field() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(CsvField(text), field);
    }

    // One name per set in every file, ISO dates, and an empty cell where a record holds no value.
    void files_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines"); // the header and the rows
        const QString laps = u"lap1,lap2,lap3,lap4,lap5,lap6,lap7,lap8"_s;
        // Eight copies of one lap value joined by commas, because every fixture run has eight
        // equal laps. A 30.5 s run gives 3.8125 per lap, written with three decimals as 3.813, and
        // a 31 s run gives 3.875.
        const auto same = [](const QString& lap) { return QStringList(8, lap).join(u','); };
        const QString rankingHeader = u"set,rank,name,time,"_s + laps + u",misses,date,backspace"_s;
        // The two names set in files() come out quoted. The second row's backspace column is 1
        // because its DateText carries the " *" mark, yet its date cell has the same ISO form as
        // the first row.
        QTest::newRow("ranking") << u"ranking-1500.csv"_s
                                 << QStringList{rankingHeader,
                                                u"基本英単語1500,1,\"山田, 太郎\",30.500,"_s +
                                                    same(u"3.813"_s) + u",0,2026-12-13,0"_s,
                                                u"基本英単語1500,2,\"say \"\"hi\"\"\",31.000,"_s +
                                                    same(u"3.875"_s) + u",0,2026-12-13,1"_s};
        // A ranking file with no records still exports its header line.
        QTest::newRow("empty ranking") << u"ranking-Q-Z.csv"_s << QStringList{rankingHeader};
        // The expected name is built with OwnListFilePart, so it follows that function rather than
        // a fixed string. The one row is the 40 s ranking that files() writes to the own-list
        // file.
        QTest::newRow("own list's ranking")
            << u"ranking-"_s + OwnListFilePart(RecordFolder::OwnList()) + u".csv"_s
            << QStringList{rankingHeader,
                           u"英検2級,1,太郎1,40.000,"_s + same(u"5.000"_s) + u",0,2026-12-13,0"_s};
        // The first key's stored miss offset is the negative value set in files(), and its miss_ms
        // cell is expected empty. The second key's positive offset is kept as 90.000.
        QTest::newRow("details, an older run's miss stamp")
            << u"details-1500.csv"_s
            << QStringList{u"set,record,total,position,char,key_ms,miss_ms"_s,
                           u"基本英単語1500,last,35.500,1,a,250.500,"_s,
                           u"基本英単語1500,last,35.500,2,b,180.250,90.000"_s};
        QTest::newRow("practice log")
            << u"practice-log.csv"_s
            << QStringList{u"date,set,best,new_top,runs"_s, u"2026-12-13,基本英単語1500,30.500,0,3"_s};
        // The part shared by all three history rows, which differ only in time of day and set
        // name.
        const QString run = u"30.500,ZI,"_s + same(u"3.813"_s) + u",0,,100.000%"_s;
        QTest::newRow("history") << u"history.csv"_s
                                 << QStringList{u"file,date,time,set,total,level,"_s + laps +
                                                    u",misses,rank,stability"_s,
                                                u"261213t.txt,2026-12-13,09:30:00,基本英単語1500,"_s + run,
                                                u"261213t.txt,2026-12-13,09:31:00,拡張基本英単語G-P,"_s + run,
                                                u"261213t.txt,2026-12-13,09:32:00,英検2級,"_s + run};
    }

    void files() {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QTemporaryDir data;
        QTemporaryDir target;
        RecordFolder::Write(data.path());
        // Two ranked times whose names and date are then overwritten, so quoting and the BackSpace
        // mark reach the export.
        RankingTable ranking = RecordFolder::Ranking({30.5f, 31});
        ranking[0].Name = u"山田, 太郎"_s;
        ranking[1].Name = u"say \"hi\""_s;
        ranking[1].DateText = u"26.12.13 *"_s; // typed in BackSpace mode
        // These writes replace the files RecordFolder::Write made, so the export reads the edited
        // records.
        WriteBytes(QDir(data.path()).filePath(RankingFileName(0)), SerializeRanking(ranking));
        RunDetails details = RecordFolder::Details();
        details[0].MissOffsets[0] = -102187; // no miss in this run: the stamp of an earlier one
        WriteBytes(QDir(data.path()).filePath(DetailFileName(0)), SerializeDetails(details));
        WriteBytes(QDir(data.path()).filePath(RecordFolder::OwnListFile(u"Time"_s)),
                   SerializeRanking(RecordFolder::Ranking({40})));
        const auto before = RecordFolder::Snapshot(data.path());

        QStringList written;
        QString error;
        QVERIFY2(ExportRecords(data.path(), target.filePath(u"out"_s), &written, &error), qPrintable(error));

        // Every export writes all twelve files, whichever file the current row checks.
        QCOMPARE(written.size(), 12);
        // Spreadsheet programs read UTF-8 only after a byte-order mark.
        QVERIFY(ReadBytes(target.filePath(u"out/"_s + name)).startsWith(ByteOrderMark));
        QCOMPARE(CsvLines(target.filePath(u"out/"_s + name)), lines);
        QCOMPARE(RecordFolder::Snapshot(data.path()), before);
    }

    // More rows than the export holds at once: every line once, in file order.
    void longHistory() {
        QTemporaryDir data;
        QTemporaryDir target;
        QVERIFY(QDir(data.path()).mkpath(u"EW全履歴"_s));
        // The set tag goes into the history line as raw bytes, not through a QString.
        const QByteArray tag = QByteArray::fromHex("8aee967b92508cea"); // 基本単語
        QStringList totals;
        for (const char* day : {"121003t.txt", "121004t.txt"}) {
            QByteArray bytes;
            for (int i = 0; i < 700; ++i) {
                // Totals start at 10.000 and grow by 0.001 per row across both files, so each
                // total is unique and marks its row's place. The first row of the second file has
                // 10.700.
                const QByteArray total = QByteArray::number(10 + totals.size() * 0.001, 'f', 3);
                totals << QString::fromLatin1(total);
                // rightJustified(7) pads a total to seven characters, e.g. " 10.000", as in the
                // fixed-width history lines.
                bytes += "Sep.30.12, 21:05:33, " + tag + ", " + total.rightJustified(7) +
                         ", SS,  7.500,  7.500,  7.500,  7.500,  7.500,  7.500,  7.500,  7.500,  0,  1,  "
                         "100.000%\r\n";
            }
            WriteBytes(data.filePath(u"EW全履歴/"_s + QLatin1String(day)), bytes);
        }
        QStringList written;
        QString error;
        QVERIFY2(ExportRecords(data.path(), target.filePath(u"out"_s), &written, &error), qPrintable(error));
        // mid(1) drops the header, so row i lines up with totals[i].
        const QStringList rows = CsvLines(target.filePath(u"out/history.csv"_s)).mid(1);
        QCOMPARE(rows.size(), totals.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList fields = rows[i].split(u',');
            // The first 700 rows must come from the first day file and the rest from the second.
            // Field 4 is the total column of the history header.
            QCOMPARE(fields.value(0), i < 700 ? u"121003t.txt"_s : u"121004t.txt"_s);
            QCOMPARE(fields.value(4), totals[i]);
        }
    }

    // All three targets resolve inside the data folder, the last only after ".." takes it out and
    // back in.
    void refusesTheDataFolder_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("the folder itself") << u""_s;
        QTest::newRow("a folder inside it") << u"export"_s;
        QTest::newRow("the same through dots") << u"EW全履歴/../csv"_s;
    }

    void refusesTheDataFolder() {
        QFETCH(QString, target);
        QTemporaryDir data;
        RecordFolder::Write(data.path());
        const auto before = RecordFolder::Snapshot(data.path());
        QStringList written;
        QString error;
        QVERIFY(!ExportRecords(data.path(), QDir(data.path()).filePath(target), &written, &error));
        // A refused export names no written file, reports a reason and leaves every file in the
        // data folder as it was.
        QVERIFY(written.isEmpty());
        QVERIFY(!error.isEmpty());
        QCOMPARE(RecordFolder::Snapshot(data.path()), before);
    }
};

PICORANT_TEST_GUILESS(tst_RecordExport)
#include "tst_recordexport.moc"
