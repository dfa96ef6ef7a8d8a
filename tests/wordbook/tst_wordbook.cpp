/*
 * Tests the word book, a text file of fixed-width lines. Each line holds a word padded to a
 * 16-column field whose last column holds the tick mark "*" or a space, then ":" and a note.
 * DisplayForm, WordOf, IsTicked, NoteOf, WithMark, SavedLine and MatchesSearch are checked as pure
 * functions on strings. ReadWordBook and WriteWordBook are checked against files under a temporary
 * data folder, written with CRLF ends in the ANSI code page through ToAnsi. They cover first
 * creation, unreadable paths, damaged files, and the bytes after the last of WordBookLines lines,
 * which a save keeps only within MaxWordBookBytes.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/CodePage.h"
#include "storage/RecordFile.h"
#include "wordbook/WordBook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_WordBook : public QObject {
    Q_OBJECT
private slots:
    // An underscore shows as a space. In set 0 only, "March" and "May" gain a dot, which keeps
    // "May." apart from the separate lowercase entry "may".
    void displayForm_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("joined entry") << 0 << u"dining_room"_s << u"dining room"_s;
        QTest::newRow("March in set 0") << 0 << u"March"_s << u"March."_s;
        QTest::newRow("May in set 0") << 0 << u"May"_s << u"May."_s;
        QTest::newRow("may stays") << 0 << u"may"_s << u"may"_s;
        QTest::newRow("May in another set") << 2 << u"May"_s << u"May"_s;
    }
    void displayForm() {
        QFETCH(int, set);
        QFETCH(QString, entry);
        QTEST(DisplayForm(set, entry), "shown");
    }

    // A first opening writes 1500 unticked lines without notes, sorted without regard to case.
    void newWordBookIsCreated() {
        QTemporaryDir dir;
        QStringList lines;
        QString error;
        // The folder is empty, so this read creates the book file, which later tests write by hand
        // instead.
        QVERIFY2(ReadWordBook(dir.path(), 0, &lines, &error), qPrintable(error));
        QCOMPARE(lines.size(), WordBookLines);
        // "dining room" is 11 characters, padded with 5 spaces to the 16-column field, then the
        // colon.
        QVERIFY(lines.contains(u"dining room     :"_s));
        QVERIFY(lines.contains(u"May.            :"_s));
        QVERIFY(lines.contains(u"may             :"_s));
        // Checks each adjacent pair, which is enough to prove that the whole list is in order.
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY(QString::compare(lines[i - 1], lines[i], Qt::CaseInsensitive) <= 0);
        const QByteArray written = ReadBytes(DataPath(dir.path(), WordBookFileName(0)));
        QVERIFY(written.endsWith("\r\n"));
        // A CRLF follows every line, the last one included, so the count of CRLFs equals the line
        // count.
        QCOMPARE(written.count("\r\n"), WordBookLines);
        // Read back as it was written.
        QStringList again;
        // This second read parses the file that the first one wrote.
        QVERIFY(ReadWordBook(dir.path(), 0, &again, &error));
        QCOMPARE(again, lines);
    }

    void lineFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("note");
        QTest::newRow("plain") << u"ice cream       :"_s << u"ice cream"_s << false << QString();
        QTest::newRow("ticked with note") << u"May.           *:五月"_s << u"May."_s << true << u"五月"_s;
        // A line with no colon is all word, with no tick and no note.
        QTest::newRow("hand-edited short") << u"abc"_s << u"abc"_s << false << QString();
        QTest::newRow("empty") << QString() << QString() << false << QString();
    }
    void lineFields() {
        QFETCH(QString, line);
        QTEST(WordOf(line), "word");
        QTEST(IsTicked(line), "ticked");
        QTEST(NoteOf(line), "note");
    }

    void marksAndSaves() {
        // WithMark replaces only the mark column and keeps the note. A short line such as "abc" is
        // first padded to the full field and given its colon.
        QCOMPARE(WithMark(u"ice cream       :cold"_s, true), u"ice cream      *:cold"_s);
        QCOMPARE(WithMark(u"ice cream      *:cold"_s, false), u"ice cream       :cold"_s);
        QCOMPARE(WithMark(u"abc"_s, true), u"abc            *:"_s);
        // The note loses its line breaks; the word keeps 16 columns with the mark in the last.
        QCOMPARE(SavedLine(u"May."_s, true, u"五月\r\nの"_s), u"May.           *:五月の"_s);
        // An empty note still ends the line with the colon.
        QCOMPARE(SavedLine(u"ice cream"_s, false, QString()), u"ice cream       :"_s);
    }

    void search_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("match");
        // The search matches a prefix of the row, padding included, ignoring case. "?" stands for
        // one character, "*" for any run, "#" for a digit, and "[...]" for a list or range,
        // negated by "!". An unclosed "[" stands for itself.
        QTest::newRow("prefix any case") << u"March.         :"_s << u"ma"_s << true;
        QTest::newRow("not a prefix") << u"summary        :"_s << u"ma"_s << false;
        QTest::newRow("question mark") << u"make           :"_s << u"m?k"_s << true;
        QTest::newRow("star inside") << u"mountain       :"_s << u"m*t"_s << true;
        QTest::newRow("digit") << u"a1             :"_s << u"a#"_s << true;
        QTest::newRow("no digit") << u"ab             :"_s << u"a#"_s << false;
        QTest::newRow("list") << u"bat            :"_s << u"[abc]a"_s << true;
        QTest::newRow("negated list") << u"bat            :"_s << u"[!abc]a"_s << false;
        QTest::newRow("range") << u"cat            :"_s << u"[a-c]at"_s << true;
        QTest::newRow("unclosed bracket is plain") << u"[x             :"_s << u"[x"_s << true;
        // The first "abc" only starts like "abd", so the star must move on and match "abcabd" at
        // its second half.
        QTest::newRow("star takes more after a false start") << u"abcabd         :"_s << u"*abd"_s << true;
        QTest::newRow("a run of stars is one") << u"mountain       :"_s << u"m**n"_s << true;
        // Each star once tried every split of the rest: this one never came back.
        QTest::newRow("many stars, long row, no match") << QString(400, u'a') << u"***********z"_s << false;
        QTest::newRow("many stars, long row, match")
            << QString(400, u'a') + u'z' << u"*a*a*a*a*a*a*z"_s << true;
    }
    void search() {
        QFETCH(QString, row);
        QFETCH(QString, search);
        QTEST(MatchesSearch(row, search), "match");
    }

    // A file that could not be read is never written back.
    void unreadableFileIsLeftAlone() {
        QTemporaryDir dir;
        // A folder is made where the A-F book file should be, so reading it must fail.
        QVERIFY(QDir(dir.path()).mkpath(DataPath(QString(), WordBookFileName(1))));
        QStringList lines;
        QString error;
        QVERIFY(!ReadWordBook(dir.path(), 1, &lines, &error));
        // The error must name the file, here the name of set 1's book.
        QVERIFY2(error.contains(u"WordA-F.txt"_s), qPrintable(error));
        QVERIFY(lines.isEmpty());
        // The folder still standing shows that nothing was written over the path.
        QVERIFY(QFileInfo(DataPath(dir.path(), WordBookFileName(1))).isDir());
    }

    // A hand-made file: CR-only ends, more than 1500 lines, bytes outside the code page.
    void damagedFileIsReadAsFarAsItGoes() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"EW単語帳"_s));
        // The first line ends with a CR alone, 1600 "x" lines follow, and the file ends with three
        // bytes outside the code page.
        QByteArray bytes = ToAnsi(u"apple          *:りんご\r"_s);
        for (int i = 0; i < 1600; ++i)
            bytes += "x\n";
        bytes += "\xff\xfe\x80";
        WriteBytes(DataPath(dir.path(), WordBookFileName(0)), bytes);
        QStringList lines;
        QString error;
        QVERIFY2(ReadWordBook(dir.path(), 0, &lines, &error), qPrintable(error));
        // The 1601 lines are cut to WordBookLines, and the CR alone still ends the first line, so
        // its tick and note are read.
        QCOMPARE(lines.size(), WordBookLines);
        QCOMPARE(NoteOf(lines[0]), u"りんご"_s);
        QVERIFY(IsTicked(lines[0]));
    }

    // What follows the 1500th line is the user's: a save writes it back byte for byte while the
    // file stays within the bound, and otherwise leaves it off, as the read announced. The lines
    // themselves are never read past the bound. Large files are sparse: holes cost no disk.
    void tailAfterTheBook_data() {
        // count lines are taken from a new set-0 book, so the words are valid.
        QTest::addColumn<int>("count");         // lines of the book
        QTest::addColumn<QByteArray>("ending"); // of the last of them
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<qint64>("size"); // the file grown to it with zeros; 0 as written
        QTest::addColumn<bool>("readable");
        // The expected found.Bytes, where -1 stands for the file size minus the head, computed
        // once the file is written.
        QTest::addColumn<qint64>("tailBytes");
        QTest::addColumn<bool>("kept");
        // Holds a blank line, Japanese text and two bytes outside the code page, all of which must
        // survive a save unchanged.
        const QByteArray notes = ToAnsi(u"extra line\r\n\r\nメモの続き"_s) + "\xff\x80";
        QTest::newRow("no tail") << 1500 << QByteArray("\r\n") << QByteArray() << qint64(0) << true
                                 << qint64(0) << true;
        // A book of 1000 lines reads back as 1000 lines, with no padding to 1500.
        QTest::newRow("short book") << 1000 << QByteArray("\r\n") << QByteArray() << qint64(0) << true
                                    << qint64(0) << true;
        QTest::newRow("notes, bytes outside the code page")
            << 1500 << QByteArray("\r\n") << notes << qint64(0) << true << qint64(notes.size()) << true;
        QTest::newRow("after a CR alone")
            << 1500 << QByteArray("\r") << QByteArray("x\r\n") << qint64(0) << true << qint64(3) << true;
        // Grows the file to 2^31 bytes, or 2147483648. It still reads, but the tail is not kept.
        QTest::newRow("2 GB tail") << 1500 << QByteArray("\r\n") << QByteArray("x") << (qint64(2) << 30)
                                   << true << qint64(-1) << false;
        // The 1000th line has no ending, so the zeros that grow the file to 1 MiB past
        // MaxWordBookBytes continue that line, and reading fails.
        QTest::newRow("lines past the bound") << 1000 << QByteArray() << QByteArray()
                                              << MaxWordBookBytes + (1 << 20) << false << qint64(0) << true;
    }
    void tailAfterTheBook() {
        QFETCH(int, count);
        QFETCH(QByteArray, ending);
        QFETCH(QByteArray, tail);
        QFETCH(qint64, size);
        QFETCH(bool, readable);
        QFETCH(qint64, tailBytes);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"EW単語帳"_s));
        const QString path = DataPath(dir.path(), WordBookFileName(0));
        const QStringList book = NewWordBook(0).mid(0, count);
        // head is the book's bytes without the tail; the ending column decides what follows the
        // last line.
        const QByteArray head = ToAnsi(book.join(u"\r\n"_s)) + ending;
        WriteBytes(path, head + tail);
        if (size > 0) {
            QFile grown(path);
            // resize fills the file out with zeros up to the row's size.
            QVERIFY(grown.resize(size));
        }
        const qint64 before = QFileInfo(path).size();
        // For the 2 GB row this gives 2147483648 minus the head's size.
        if (tailBytes < 0)
            tailBytes = before - head.size();

        QStringList lines;
        QString error;
        WordBookTail found;
        QCOMPARE(ReadWordBook(dir.path(), 0, &lines, &error, &found), readable);
        QStringList changed = book;
        // Ticks the first line and gives it a note, so the save differs from what was read.
        changed[0] = SavedLine(WordOf(book[0]), true, u"メモ"_s);
        if (!readable) {
            QVERIFY2(error.contains(u"Word1500.txt"_s), qPrintable(error));
            QVERIFY(lines.isEmpty());
            // Never written over: the save reads the same way and refuses.
            QVERIFY(!WriteWordBook(dir.path(), 0, changed, &error));
            QCOMPARE(QFileInfo(path).size(), before);
            return;
        }
        QCOMPARE(lines, book);
        QCOMPARE(found.Bytes, tailBytes);
        QCOMPARE(found.Kept, kept);

        QVERIFY2(WriteWordBook(dir.path(), 0, changed, &error), qPrintable(error));
        const QByteArray saved = ToAnsi(changed.join(u"\r\n"_s) + u"\r\n"_s);
        // A kept tail follows the saved lines; one that is not kept is dropped, so the 2 GB file
        // shrinks to the saved bytes.
        QCOMPARE(QFileInfo(path).size(), kept ? saved.size() + tailBytes : saved.size());
        const QByteArray written = ReadBytes(path);
        QCOMPARE(written.left(saved.size()), saved);
        // The tail is compared byte for byte only for files that were not grown. For "after a CR
        // alone" it is the 3 bytes "x\r\n", while the saved book itself ends with CRLF.
        if (kept && size == 0)
            QCOMPARE(written.mid(saved.size()), QByteArray(head + tail).mid(before - tailBytes));
    }
};

PICORANT_TEST_APPLESS(tst_WordBook)
#include "tst_wordbook.moc"
