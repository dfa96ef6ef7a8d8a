/*
 * Checks where FindUserGuide looks for ReadMe.txt, given the data folder and the program's folder.
 * The data folder comes first, then share/picorant under the prefix, then the program's own
 * folder; anything else yields an empty result. Each row creates the listed paths under a fresh
 * temporary root, and a path ending in "/" becomes a folder instead of a file.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "app/UserGuide.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Layout of an install under a prefix: prefix/bin/picorant, prefix/share/picorant/ReadMe.txt;
// the data folder lies elsewhere.
class tst_UserGuide : public QObject {
    Q_OBJECT
private slots:
    void find_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << u""_s;
        QTest::newRow("data folder only") << QStringList{u"data/ReadMe.txt"_s} << u"data/ReadMe.txt"_s;
        QTest::newRow("installed only")
            << QStringList{u"prefix/share/picorant/ReadMe.txt"_s} << u"prefix/share/picorant/ReadMe.txt"_s;
        QTest::newRow("data folder before installed")
            << QStringList{u"prefix/share/picorant/ReadMe.txt"_s, u"data/ReadMe.txt"_s}
            << u"data/ReadMe.txt"_s;
        QTest::newRow("beside the program only")
            << QStringList{u"prefix/bin/ReadMe.txt"_s} << u"prefix/bin/ReadMe.txt"_s;
        QTest::newRow("installed before beside the program")
            << QStringList{u"prefix/bin/ReadMe.txt"_s, u"prefix/share/picorant/ReadMe.txt"_s}
            << u"prefix/share/picorant/ReadMe.txt"_s;
        // A folder named ReadMe.txt in the data folder is skipped, so the search goes on to the
        // installed copy.
        QTest::newRow("a folder of that name is no guide")
            << QStringList{u"data/ReadMe.txt/"_s, u"prefix/share/picorant/ReadMe.txt"_s}
            << u"prefix/share/picorant/ReadMe.txt"_s;
        // Only the exact name in the exact places counts: lower case, share without picorant, and
        // the bare prefix are all ignored.
        QTest::newRow("other names do not count")
            << QStringList{u"data/readme.txt"_s, u"prefix/share/ReadMe.txt"_s, u"prefix/ReadMe.txt"_s}
            << u""_s;
    }
    void find() {
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(u"data"_s));
        QVERIFY(dir.mkpath(u"prefix/bin"_s));
        for (const QString& path : present) {
            if (path.endsWith(u'/')) {
                QVERIFY(dir.mkpath(path));
                continue;
            }
            QVERIFY(dir.mkpath(QFileInfo(dir.filePath(path)).path()));
            // The content is irrelevant; only the presence of a regular file matters.
            WriteBytes(dir.filePath(path), "guide\r\n");
        }
        const QString found = FindUserGuide(dir.filePath(u"data"_s), dir.filePath(u"prefix/bin"_s));
        // An empty expectation is compared with a null QString, not with the root folder's path.
        QCOMPARE(found, expected.isEmpty() ? QString() : dir.filePath(expected));
    }
};

PICORANT_TEST_GUILESS(tst_UserGuide)
#include "tst_userguide.moc"
