/*
 * Checks the dictionary list module: parsing alternating name and address lines, building display
 * lines whose address lines up by half-width column, recognising web addresses, and reading and
 * writing the list file. Each data-driven case pairs a _data method that adds columns and rows
 * with a method that fetches them by column name. The file tests start from an empty
 * QTemporaryDir.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/CodePage.h"
#include "storage/RecordFile.h"
#include "wordbook/DictionaryList.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_DictionaryList : public QObject {
    Q_OBJECT
private slots:
    // Lines alternate name then address. An empty line stops parsing, and a trailing name with no
    // address still yields one entry.
    void parse_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("count");
        QTest::newRow("two pairs") << QStringList{u"英辞郎"_s, u"https://eow.alc.co.jp/"_s, u"Weblio"_s,
                                                  u"https://ejje.weblio.jp/"_s}
                                   << 2;
        QTest::newRow("ends at an empty line")
            << QStringList{u"a"_s, u"http://a/"_s, QString(), u"b"_s, u"http://b/"_s} << 1;
        QTest::newRow("name without address") << QStringList{u"a"_s} << 1;
        QTest::newRow("empty file") << QStringList{} << 0;
    }
    void parse() {
        QFETCH(QStringList, lines);
        QTEST(int(ParseDictionaryList(lines).size()), "count");
    }

    // The 600 pairs exceed the cap, so the parser keeps exactly MaxDictionaries entries.
    void roomForFiveHundred() {
        QStringList lines;
        for (int i = 0; i < 600; ++i)
            lines << u"name%1"_s.arg(i) << u"http://x/%1"_s.arg(i);
        QCOMPARE(ParseDictionaryList(lines).size(), MaxDictionaries);
    }

    // A name narrower than 37 columns is padded so the address starts at column 37. 英辞郎 has three
    // characters but takes six columns, so it gets 31 spaces, as Weblio does. From 37 columns on,
    // the address follows the name directly.
    void listLine_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("addressColumn"); // in half-width columns, 0-based
        QTest::newRow("short name") << u"Weblio"_s << 37;
        QTest::newRow("full-width counts two") << u"英辞郎"_s << 37;
        QTest::newRow("36 columns") << QString(36, u'n') << 37;
        QTest::newRow("37 columns gets no space") << QString(37, u'n') << 37;
        QTest::newRow("longer") << QString(40, u'n') << 40;
    }
    void listLine() {
        QFETCH(QString, name);
        QFETCH(int, addressColumn);
        const QString line = DictionaryListLine({name, u"http://x/"_s});
        QCOMPARE(AnsiLength(line.left(line.indexOf(u"http"_s))), addressColumn);
    }

    // Only http and https prefixes count, even with nothing after them.
    void webAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");
        QTest::newRow("http") << u"http://example.com/"_s << true;
        QTest::newRow("https") << u"https://example.com/"_s << true;
        QTest::newRow("bare preset") << u"http://"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("program") << u"/usr/bin/xterm"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void webAddresses() {
        QFETCH(QString, address);
        QTEST(IsWebAddress(address), "web");
    }

    // Reading a missing list succeeds with an empty list and creates the file. Writing stores each
    // name and address on its own CRLF-ended line in the ANSI code page.
    void missingFileIsCreatedEmptyAndRoundTrips() {
        QTemporaryDir dir;
        DictionaryList list;
        QString error;
        QVERIFY2(ReadDictionaryList(dir.path(), &list, &error), qPrintable(error));
        QVERIFY(list.isEmpty());
        QVERIFY(QFileInfo::exists(DataPath(dir.path(), DictionaryFileName())));
        const DictionaryList written{{u"英辞郎"_s, u"https://eow.alc.co.jp/"_s}, {u"b"_s, u"http://b/"_s}};
        QVERIFY(WriteDictionaryList(dir.path(), written, &error));
        QCOMPARE(ReadBytes(DataPath(dir.path(), DictionaryFileName())),
                 ToAnsi(u"英辞郎\r\nhttps://eow.alc.co.jp/\r\nb\r\nhttp://b/\r\n"_s));
        QVERIFY(ReadDictionaryList(dir.path(), &list, &error));
        QCOMPARE(list, written);
    }

    // A directory at the file's path makes the read fail. The error must name the file, and the
    // directory must still exist afterwards.
    void unreadableFileIsLeftAlone() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(DictionaryFileName()));
        DictionaryList list;
        QString error;
        QVERIFY(!ReadDictionaryList(dir.path(), &list, &error));
        QVERIFY2(error.contains(u"辞書URL.txt"_s), qPrintable(error));
        QVERIFY(QFileInfo(DataPath(dir.path(), DictionaryFileName())).isDir());
    }
};

PICORANT_TEST_APPLESS(tst_DictionaryList)
#include "tst_dictionarylist.moc"
