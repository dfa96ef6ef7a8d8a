/*
 * Checks how a user's own word list is read: which lines become entries, which are left out with a
 * numbered reason, when a list is unusable and why, how entries and left-out lines are capped, and
 * how a list name becomes a file-name part. Line cases follow the output of Twenty(), so their own
 * lines start at 21, and they go through ParseOwnWordList on bytes. Unusable cases go through
 * ReadOwnWordList on files made in a temporary folder.
 */
#include "TestMain.h"
#include "platform/CodePage.h"
#include "practice/OwnWordList.h"
#include "practice/WordSet.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Twenty good entries, one a line, LF.
QByteArray Twenty() {
    // Builds "worda" through "wordt", each five letters plus LF, so dropping the first six bytes
    // leaves nineteen entries.
    QByteArray bytes;
    for (int i = 0; i < 20; ++i)
        bytes += "word" + QByteArray(1, char('a' + i)) + '\n';
    return bytes;
}

} // namespace

class tst_OwnWordList : public QObject {
    Q_OBJECT

private slots:
    // What a file's lines give: the entries kept, and the lines left out with their reasons.
    void lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries"); // after the twenty of Twenty()
        QTest::addColumn<QStringList>("leftOut"); // "line: reason"
        const QByteArray base = Twenty();
        QTest::newRow("valid, every kind of character")
            << base + "ice_cream\nO'Brien\nx-ray\nMr.\nB2B\n"
            << QStringList{u"ice_cream"_s, u"O'Brien"_s, u"x-ray"_s, u"Mr."_s, u"B2B"_s} << QStringList{};
        QTest::newRow("14 characters and 15")
            << base + "abcdefghijklmn\nabcdefghijklmno\n"
            << QStringList{u"abcdefghijklmn"_s} << QStringList{u"22: 14文字を超えています。"_s};
        QTest::newRow("bad characters")
            << base + "caf\xC3\xA9\nhello!\n\xE5\x8D\x98\xE8\xAA\x9E\n"
            << QStringList{}
            << QStringList{u"21: 使えない文字「é」があります。"_s, u"22: 使えない文字「!」があります。"_s,
                           u"23: 使えない文字「単」があります。"_s};
        QTest::newRow("spaces inside, and blanks around")
            << base + "ice cream\n  tea \t\n"
            << QStringList{u"tea"_s} << QStringList{u"21: 空白があります（2語以上は _ でつなぎます）。"_s};
        QTest::newRow("underscores out of place") << base + "_tea\ntea_\nice__cream\n"
                                                  << QStringList{}
                                                  << QStringList{u"21: _ は語と語の間に1つだけ置けます。"_s,
                                                                 u"22: _ は語と語の間に1つだけ置けます。"_s,
                                                                 u"23: _ は語と語の間に1つだけ置けます。"_s};
        QTest::newRow("blank lines are no entries") << "\n\n" + base + "\n   \n\nlast\n"
                                                    << QStringList{u"last"_s} << QStringList{};
        QTest::newRow("duplicates, case kept apart")
            << base + "Worda\nworda\n"
            << QStringList{u"Worda"_s} << QStringList{u"22: 1行目と同じです。"_s};
        QByteArray crlf = base;
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR LF") << crlf + "tea" << QStringList{u"tea"_s} << QStringList{};
        QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + base + "tea\n"
                                                      << QStringList{u"tea"_s} << QStringList{};
        // The reason is expected to show 単 itself, so the parser has to recover the character from
        // the bytes ToAnsi produced.
        QTest::newRow("Shift_JIS") << base + ToAnsi(u"単語\ntea\n"_s) << QStringList{u"tea"_s}
                                   << QStringList{u"21: 使えない文字「単」があります。"_s};
    }
    void lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, leftOut);
        const OwnWordList list = ParseOwnWordList(u"list"_s, bytes);
        QVERIFY2(list.Usable(), qPrintable(list.Problem));
        // Comparing what follows index 20 together with the total size proves that exactly twenty
        // entries, the base ones, come first and that nothing extra follows.
        QCOMPARE(list.Entries.mid(20), entries);
        QCOMPARE(list.Entries.size(), 20 + entries.size());
        QStringList shown;
        for (const LeftOutLine& line : list.LeftOut)
            shown << u"%1: %2"_s.arg(line.Line).arg(line.Reason);
        QCOMPARE(shown, leftOut);
    }

    // Lists that cannot be used say why, and never take long or much memory.
    void unusable_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<qint64>("size");      // a sparse file of this size when > 0
        QTest::addColumn<QString>("problem");
        // A non-null but empty array still creates a zero-byte file, while the null arrays of the
        // last two rows create no file unless a size is given.
        QTest::newRow("empty") << QByteArray("") << qint64(0)
                               << u"使える単語が0語です。少なくとも20語必要です。"_s;
        QTest::newRow("nineteen") << Twenty().mid(6) << qint64(0)
                                  << u"使える単語が19語です。少なくとも20語必要です。"_s;
        // Seven bytes including a NUL, so the array is built with an explicit length rather than
        // stopping at the NUL.
        QTest::newRow("binary") << QByteArray("word\0\x01\x02", 7) << qint64(0)
                                << u"テキストファイルではありません。"_s;
        // QFile::resize grows the file to 100 MB without writing its bytes, so this case stays
        // quick and small on disk.
        QTest::newRow("100 MB") << QByteArray() << qint64(100) * 1024 * 1024
                                << u"ファイルが大きすぎます（1 MB まで）。"_s;
        // No file is created, and the empty problem means only unusability is checked, not the
        // wording.
        QTest::newRow("missing") << QByteArray() << qint64(0) << QString();
    }
    void unusable() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"自分 の リスト.txt"_s);
        if (!bytes.isNull() || size > 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            if (size > 0)
                QVERIFY(file.resize(size));
        }
        const OwnWordList list = ReadOwnWordList(path);
        QCOMPARE(list.Name, u"自分 の リスト"_s);
        QVERIFY(!list.Usable());
        if (!problem.isEmpty())
            QCOMPARE(list.Problem, problem);
        // A folder in the list's place cannot be read either.
        QVERIFY(!ReadOwnWordList(dir.path()).Usable());
    }

    // More than a built-in set holds: the rest is left out, and a flood of bad lines is counted.
    void limits() {
        QByteArray bytes;
        for (int i = 0; i < MaxOwnListEntries + 3; ++i)
            bytes += "w" + QByteArray::number(i) + "\n";
        for (int i = 0; i < MaxListedLeftOut; ++i)
            bytes += "bad!\n";
        const OwnWordList list = ParseOwnWordList(u"big"_s, bytes);
        QCOMPARE(list.Entries.size(), MaxOwnListEntries);
        QCOMPARE(list.LeftOut.size(), MaxListedLeftOut);
        QCOMPARE(list.LeftOut[0].Reason, u"1500語を超えています。"_s);
        // Three entries over the cap plus MaxListedLeftOut bad lines make MaxListedLeftOut + 3
        // left-out lines. The first MaxListedLeftOut are listed, starting with the first entry
        // over the cap, and the other three are only counted.
        QCOMPARE(list.MoreLeftOut, 3);
    }

    // File-name parts never meet each other or a built-in set's, and hold only safe characters.
    void fileParts() {
        const QStringList names = {u"Exam"_s, u"exam"_s, u"EXAM"_s,       u"a/b"_s, u"a\\b"_s,
                                   u"a:b"_s,  u"a*b"_s,  u"英検 準2級"_s, u"con"_s, u"1500"_s,
                                   u"A-F"_s,  u"."_s,    u".."_s};
        QSet<QString> parts;
        // The set is seeded with the built-in sets' suffixes, lowercased, so a part equal to any
        // of them in any case fails.
        for (int set = 0; set < WordSetCount; ++set)
            parts.insert(WordSetInfoOf(set).Suffix.toLower());
        for (const QString& name : names) {
            const QString part = OwnListFilePart(name);
            QCOMPARE(part, OwnListFilePart(name)); // the same name, the same part
            QVERIFY(QRegularExpression(u"^U[0-9a-f]{16}$"_s).match(part).hasMatch());
            // Comparing lowercased parts means names differing only in case, such as Exam, exam
            // and EXAM, must still get parts that differ beyond case. The same holds for names
            // holding path separators, a reserved device name or dot entries.
            QVERIFY2(!parts.contains(part.toLower()), qPrintable(name));
            parts.insert(part.toLower());
        }
    }
};

PICORANT_TEST_APPLESS(tst_OwnWordList)
#include "tst_ownwordlist.moc"
