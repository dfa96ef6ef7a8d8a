/*
 * Tests the EDICT lookup from English words to Japanese forms. EdictIndex::Read builds an index
 * from a file, either a small EUC-JP dictionary written into a temporary folder or the system one,
 * and Meanings returns its ranked forms. MeaningBook wraps that reading in a worker with Status,
 * Start, Wait, Problem and a Ready signal. The meanings rows each pin one ranking rule with an
 * exact, ordered list. The other tests cover error paths, the installed dictionary, and that a
 * book reads once, signals once and can be destroyed while its worker still reads.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "app/Meanings.h"
#include "wordbook/Edict.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A small dictionary in the real file's form: each group of lines shows one rule of the ranking,
// its entries placed so that only that rule puts them in the expected order.
const QString SmallDictionary = uR"(　？？？ /,/
犬 [いぬ] /(n) (1) dog/(2) spy/(P)/
ドッグフード /(n) dog food/
ラン /(n) run/
航路 [こうろ] /(n) route/course/run/(P)/
走る [はしる] /(v5r,vi) (1) to run/(2) to travel (movement of vehicles)/(P)/
土手 [どて] /(n) (1) embankment/(2) bank/
銀行 [ぎんこう] /(n) (1) bank/(2) reserve/(3) pool/
風邪 [かぜ] /(n) (1) cold/(2) flu/(3) chill/
寒い [さむい] /(adj-i) cold/
子猫ちゃん [こねこちゃん] /(n) cat/
猫 [ねこ] /(n) cat/
林檎 [りんご] /(n) (uk) apple/(P)/
リンゴ /(n) apple/
蜜柑 [みかん] /(n) (1) mandarin orange/(2) (uk) satsuma/
薬師 [くすし] /(n) (arch) doctor/(P)/
医者 [いしゃ] /(n) (1) doctor/(2) medical practitioner/
妻女 [さいじょ] /(n) (obs) wife/(P)/
奥さん [おくさん] /(n) (1) wife/(2) madam/
海原(ok) [うなばら] /(n) (ok) sea/(P)/
海 [うみ] /(n) (1) sea/(2) ocean/
家居 [かきょ] /(n) (rare) home/(P)/
家 [いえ] /(n) (1) home/(2) house/
アイスクリーム /(n) ice cream/(P)/
五月 [ごがつ] /(n-adv,n-t) May/(P)/
皐月 [さつき] /(n) (1) fifth month of the lunar calendar/(2) May/
かも /(prt) may/might/(P)/
河 [かわ] /(n) river/(P)/
河 [がわ] /(suf) river/
壊れ [こわれ /(n) broken/
壊れた /(n) broken
壊れ物 broken/
割れ物 [われもの] /(n) broken/
憂鬱 [ゆううつ] /(adj-na,n) depression/gloom/(P)/
車 [くるま] /(n) car/
カー /(n) car/
車両 [しゃりょう] /(n) car/
自動車 [じどうしゃ] /(n) car/
和人 [わじん] /(n) Japanese people/
日本語 [にほんご] /(n) Japanese (language)/(P)/
日本人 [にほんじん] /(n) Japanese person/Japanese people/(P)/
)"_s;

// Writes the dictionary as "edict" inside dir and returns that path, which stays valid only as
// long as dir does; every test that calls it gets its own copy.
QString WriteDictionary(const QTemporaryDir& dir) {
    // The index must decode EUC-JP, which the "kanji decoded" row checks through 憂鬱.
    QStringEncoder euc("EUC-JP");
    QByteArray bytes = euc.encode(SmallDictionary);
    // One line with a Windows line end, as a copied file may have.
    bytes.replace("/(n) (1) dog/(2) spy/(P)/\n", "/(n) (1) dog/(2) spy/(P)/\r\n");
    const QString path = dir.filePath(u"edict"_s);
    WriteBytes(path, bytes);
    return path;
}

// A reading or written form that ends as a Japanese verb's plain form does.
bool IsVerb(const QString& meaning) {
    // Keeps the text before a full-width opening parenthesis, so "りんご（林檎）" gives "りんご"; a meaning
    // with no parenthesis is kept whole.
    const QString form = meaning.section(u'（', 0, 0);
    static const QString endings = u"うくぐすつぬぶむる"_s;
    // The isEmpty check comes first because back() on an empty string is not allowed.
    return !form.isEmpty() && endings.contains(form.back());
}

} // namespace

class tst_Edict : public QObject {
    Q_OBJECT
private slots:
    void meanings_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("meanings");
        // "dog food" also contains "dog", but only the entry whose whole gloss is "dog" is
        // expected.
        QTest::newRow("exact match, not the longer gloss") << u"dog"_s << QStringList{u"犬"_s};
        QTest::newRow("a gloss of two words") << u"dog_food"_s << QStringList{u"ドッグフード"_s};
        QTest::newRow("not a prefix") << u"do"_s << QStringList{};
        QTest::newRow("a later gloss of the entry") << u"spy"_s << QStringList{u"犬"_s};
        // 走る and 航路 are both marked (P), but "run" heads 走る's first sense once "to " is dropped,
        // while it is the third gloss of 航路. ラン has no (P) and comes last.
        QTest::newRow("heading its sense before a synonym, common before others, \"to \" dropped")
            << u"run"_s << QStringList{u"走る"_s, u"航路"_s, u"ラン"_s};
        QTest::newRow("trailing note dropped") << u"travel"_s << QStringList{u"走る"_s};
        QTest::newRow("the note alone is no gloss") << u"movement of vehicles"_s << QStringList{};
        QTest::newRow("earlier sense first") << u"bank"_s << QStringList{u"銀行"_s, u"土手"_s};
        QTest::newRow("fewer senses first") << u"cold"_s << QStringList{u"寒い"_s, u"風邪"_s};
        QTest::newRow("shorter form first") << u"cat"_s << QStringList{u"猫"_s, u"子猫ちゃん"_s};
        // 林檎 is marked (uk), so it is expected as its reading followed by the kanji in full-width
        // parentheses. リンゴ, which also glosses "apple", does not appear.
        QTest::newRow("usually kana, one reading once") << u"apple"_s << QStringList{u"りんご（林檎）"_s};
        QTest::newRow("usually kana in one sense only") << u"satsuma"_s << QStringList{u"みかん（蜜柑）"_s};
        QTest::newRow("the other sense by its kanji") << u"mandarin_orange"_s << QStringList{u"蜜柑"_s};
        QTest::newRow("archaic last") << u"doctor"_s << QStringList{u"医者"_s, u"薬師"_s};
        QTest::newRow("obsolete last") << u"wife"_s << QStringList{u"奥さん"_s, u"妻女"_s};
        // The entry's form is written "海原(ok)", and the expected result carries no marker.
        QTest::newRow("out-dated kanji last, first form") << u"sea"_s << QStringList{u"海"_s, u"海原"_s};
        QTest::newRow("rare last") << u"home"_s << QStringList{u"家"_s, u"家居"_s};
        QTest::newRow("underscore is a space") << u"ice_cream"_s << QStringList{u"アイスクリーム"_s};
        QTest::newRow("any case") << u"Ice_Cream"_s << QStringList{u"アイスクリーム"_s};
        // 五月 and 皐月 both gloss "May" in that case, so they come before かも, whose gloss is "may".
        // Against "MAY", which matches no entry's case, かも's first sense goes ahead of 皐月's
        // second.
        QTest::newRow("May. as May, its own case first")
            << u"May."_s << QStringList{u"五月"_s, u"皐月"_s, u"かも"_s};
        QTest::newRow("may, its own case first") << u"may"_s << QStringList{u"かも"_s, u"五月"_s, u"皐月"_s};
        QTest::newRow("any case alike") << u"MAY"_s << QStringList{u"五月"_s, u"かも"_s, u"皐月"_s};
        // 河 has two lines with different readings and must be returned once.
        QTest::newRow("one form of two readings once") << u"river"_s << QStringList{u"河"_s};
        QTest::newRow("no entry") << u"zebra"_s << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("a dot alone") << u"."_s << QStringList{};
        QTest::newRow("not ASCII") << u"りんご"_s << QStringList{};
        // 壊れ lacks its closing bracket, 壊れた its final slash, and 壊れ物 the slash before its gloss,
        // so only 割れ物 is left.
        QTest::newRow("damaged lines left out") << u"broken"_s << QStringList{u"割れ物"_s};
        QTest::newRow("kanji decoded") << u"gloom"_s << QStringList{u"憂鬱"_s};
        // Keys alike in their first bytes, apart only further on.
        QTest::newRow("a key of eight letters") << u"Japanese"_s << QStringList{u"日本語"_s};
        QTest::newRow("a longer key sharing them")
            << u"Japanese_people"_s << QStringList{u"日本人"_s, u"和人"_s};
        QTest::newRow("and another") << u"japanese_person"_s << QStringList{u"日本人"_s};
        // Four entries gloss "car", and the fourth, 自動車, is cut off.
        QTest::newRow("at most three") << u"car"_s << QStringList{u"車"_s, u"カー"_s, u"車両"_s};
    }
    void meanings() {
        QFETCH(QString, word);
        QTemporaryDir dir;
        QString error;
        // Each row writes and reads its own dictionary, and any read error fails the row with its
        // text.
        const EdictIndex index = EdictIndex::Read(WriteDictionary(dir), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTEST(index.Meanings(word), "meanings");
    }

    void joined() {
        // The forms are joined with "・", and an empty list gives a null string.
        QCOMPARE(JoinMeanings({u"走る"_s, u"ラン"_s}), u"走る・ラン"_s);
        QCOMPARE(JoinMeanings({}), QString());
    }

    // Neither a missing file, a folder nor a FIFO gives an entry, and none of them blocks.
    void notADictionary_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("hint");
        QTest::newRow("missing") << u"missing"_s << true;
        QTest::newRow("folder") << u"folder"_s << false;
        QTest::newRow("FIFO") << u"fifo"_s << false;
        QTest::newRow("empty file") << u"empty"_s << false;
        QTest::newRow("only damaged lines") << u"damaged"_s << false;
    }
    void notADictionary() {
        QFETCH(QString, kind);
        QFETCH(bool, hint);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"edict"_s);
        // The hint column is true only for the missing file; the other kinds must give a
        // different, non-empty error.
        if (kind == u"folder"_s)
            QVERIFY(QDir(dir.path()).mkdir(u"edict"_s));
        else if (kind == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"empty"_s)
            WriteBytes(path, QByteArray());
        else if (kind == u"damaged"_s)
            WriteBytes(path, "dog /(n) dog\nbroken [ /(n) broken/\n");
        QString error;
        const EdictIndex index = EdictIndex::Read(path, &error);
        QVERIFY(index.IsEmpty());
        QCOMPARE(index.Meanings(u"dog"_s), QStringList());
        QVERIFY(!error.isEmpty());
        QCOMPARE(error == EdictInstallHint(), hint);
        // Whatever the failure, the install hint must name the apt command.
        QVERIFY(EdictInstallHint().contains(u"sudo apt install edict"_s));
    }

    // The desktop's own dictionary, which CI installs with the package edict.
    void realDictionary() {
        QVERIFY2(QFileInfo(DefaultEdictPath()).isFile(),
                 qPrintable(DefaultEdictPath() + u" is missing: sudo apt install edict"_s));
        QString error;
        const EdictIndex index = EdictIndex::Read(DefaultEdictPath(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A full dictionary is expected to give more than 100000 postings, which would not happen
        // if only part of the file were read.
        QVERIFY(index.Postings() > 100000);

        const QStringList apple = index.Meanings(u"apple"_s);
        // Checks that the usually-kana ranking holds on real data, with the reading at the front.
        QVERIFY2(!apple.isEmpty() && apple.front().startsWith(u"りんご"_s), qPrintable(apple.join(u' ')));
        const QStringList dessert = index.Meanings(u"dessert"_s);
        QVERIFY2(dessert.contains(u"デザート"_s), qPrintable(dessert.join(u' ')));
        const QStringList run = index.Meanings(u"run"_s);
        // At least one meaning of "run" must look like a verb.
        QVERIFY2(std::any_of(run.begin(), run.end(), IsVerb), qPrintable(run.join(u' ')));
        for (const QString& word : {u"apple"_s, u"dessert"_s, u"run"_s, u"ice_cream"_s, u"May."_s}) {
            const QStringList found = index.Meanings(word);
            // Every sample word must find something, and never more than MaxMeanings results.
            QVERIFY2(!found.isEmpty() && found.size() <= MaxMeanings, qPrintable(word));
        }
    }

    void bookReadsOnceAndSignalsOnce() {
        QTemporaryDir dir;
        // Constructing the book does not start reading, as the NotStarted status confirms.
        MeaningBook book(WriteDictionary(dir));
        QSignalSpy ready(&book, &MeaningBook::Ready);
        QCOMPARE(book.Status(), MeaningBook::State::NotStarted);
        // Wait blocks until the worker has read the file, so the lookups below need no event loop.
        book.Wait();
        QCOMPARE(book.Status(), MeaningBook::State::Ready);
        QCOMPARE(book.Meanings(u"run"_s), (QStringList{u"走る"_s, u"航路"_s, u"ラン"_s}));
        QCOMPARE(book.Meaning(u"apple"_s), u"りんご（林檎）"_s);
        QVERIFY(book.Problem().isEmpty());
        // The worker's own end, queued to this thread, finds the book ready already.
        QCoreApplication::sendPostedEvents();
        book.Start();
        book.Wait();
        QCOMPARE(ready.size(), 1);
    }

    // Without Wait: nothing until the event loop hears from the worker, then the meanings.
    void bookOnTheEventLoop() {
        QTemporaryDir dir;
        MeaningBook book(WriteDictionary(dir));
        QSignalSpy ready(&book, &MeaningBook::Ready);
        QVERIFY(book.Meanings(u"run"_s).isEmpty()); // starts the reading
        QCOMPARE(book.Status(), MeaningBook::State::Loading);
        // Ready arrives through this thread's event queue, so the loop waits for events until the
        // spy records it.
        while (ready.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCOMPARE(book.Status(), MeaningBook::State::Ready);
        QCOMPARE(book.Meanings(u"run"_s).size(), 3);
        // Flushes any further queued events, to prove that a second Ready was not pending.
        QCoreApplication::processEvents();
        QCOMPARE(ready.size(), 1);
    }

    void bookWithoutDictionary() {
        QTemporaryDir dir;
        MeaningBook book(dir.filePath(u"edict"_s));
        QSignalSpy ready(&book, &MeaningBook::Ready);
        // A missing file still ends the wait, with state Missing, the install hint as the problem,
        // and a single Ready.
        book.Wait();
        QCOMPARE(book.Status(), MeaningBook::State::Missing);
        QCOMPARE(book.Problem(), EdictInstallHint());
        QCOMPARE(book.Meanings(u"run"_s), QStringList());
        QCOMPARE(ready.size(), 1);
    }

    // An empty path selects DefaultEdictPath.
    void emptyPathIsTheSystemDictionary() { QCOMPARE(MeaningBook(QString()).Path(), DefaultEdictPath()); }

    // A book let go while its worker reads waits for it.
    void destroyedWhileReading() {
        QTemporaryDir dir;
        auto book = std::make_unique<MeaningBook>(WriteDictionary(dir));
        book->Start();
        // The test has no checks: it passes if destroying the book mid-read returns without
        // hanging or crashing.
        book.reset();
    }
};

PICORANT_TEST_GUILESS(tst_Edict)
#include "tst_edict.moc"
