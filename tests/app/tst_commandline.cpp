/*
 * Test command-line parsing, the reading of run detail file arguments, and the choice and
 * preparation of the data folder. Each slot calls one free function with fixed inputs and compares
 * its result; the data-driven slots list the argument text, the expected DetailArgumentKind and
 * the path it should report.
 */
#include "TestMain.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets DetailArgumentKind serve as a QTest data column.
Q_DECLARE_METATYPE(DetailArgumentKind)

using namespace Qt::StringLiterals;

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void options() {
        // The space form of --data-dir; the one remaining argument becomes the detail argument,
        // counted once.
        const CommandLine line =
            ParseCommandLine({u"picorant"_s, u"--data-dir"_s, u"/tmp/d"_s, u"/home/a b/Dtld1500.log"_s});
        QCOMPARE(line.DataDir, u"/tmp/d"_s);
        QCOMPARE(line.DetailArgument, u"/home/a b/Dtld1500.log"_s);
        QCOMPARE(line.DetailArgumentCount, 1);
        QVERIFY(line.Error.isEmpty());
        // The form the terminal commands take too.
        QCOMPARE(ParseCommandLine({u"picorant"_s, u"--data-dir=/tmp/e"_s}).DataDir, u"/tmp/e"_s);
        // A --data-dir with no value is an error, not an empty folder.
        QVERIFY(!ParseCommandLine({u"picorant"_s, u"--data-dir"_s}).Error.isEmpty());
    }

    void classify_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DetailArgumentKind>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("nothing") << "" << DetailArgumentKind::None << "";
        // The quotes around a single path are stripped from the path reported.
        QTest::newRow("quoted full path") << "\"/home/u/recs/Dtld1500.log\"" << DetailArgumentKind::DetailFile
                                          << "/home/u/recs/Dtld1500.log";
        // DTLD in capitals with .LOG is accepted, while the lower-case dtld two rows down is not.
        QTest::newRow("upper case name")
            << "/x/DTLDQ-Z.LOG" << DetailArgumentKind::DetailFile << "/x/DTLDQ-Z.LOG";
        QTest::newRow("other set") << "DtldG-P.log" << DetailArgumentKind::DetailFile << "DtldG-P.log";
        QTest::newRow("lower case name is ignored")
            << "/home/u/dtld1500.log" << DetailArgumentKind::None << "";
        QTest::newRow("two files") << "/a/Dtld1500.log /b/DtldA-F.log" << DetailArgumentKind::TwoFiles << "";
        QTest::newRow("folder named log") << "/var/log/Dtld1500.log" << DetailArgumentKind::TwoFiles << "";
        QTest::newRow("another file") << "/home/u/notes.txt" << DetailArgumentKind::None << "";
    }
    void classify() {
        QFETCH(QString, text);
        QFETCH(DetailArgumentKind, kind);
        QFETCH(QString, path);
        // found stays empty whenever the kind is not DetailFile, as each row with another kind
        // expects.
        QString found;
        QCOMPARE(ClassifyDetailArgument(text, &found), kind);
        QCOMPARE(found, path);
    }

    // Separate arguments: the two-files message is for two run detail files only.
    void classifyArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<DetailArgumentKind>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << QStringList{} << DetailArgumentKind::None << "";
        QTest::newRow("two other arguments")
            << QStringList{u"foo"_s, u"bar"_s} << DetailArgumentKind::None << "";
        // Other arguments are passed over; one detail file among them is still found.
        QTest::newRow("one detail file among others") << QStringList{u"foo"_s, u"/x/Dtld1500.log"_s}
                                                      << DetailArgumentKind::DetailFile << "/x/Dtld1500.log";
        // Only two detail files give TwoFiles; two unrelated arguments give None.
        QTest::newRow("two detail files")
            << QStringList{u"/a/Dtld1500.log"_s, u"/b/DtldA-F.log"_s} << DetailArgumentKind::TwoFiles << "";
        QTest::newRow("one argument as before")
            << QStringList{u"/home/u/recs/Dtld1500.log"_s} << DetailArgumentKind::DetailFile
            << "/home/u/recs/Dtld1500.log";
    }
    void classifyArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(DetailArgumentKind, kind);
        QFETCH(QString, path);
        QString found;
        QCOMPARE(ClassifyDetailArguments(arguments, &found), kind);
        QCOMPARE(found, path);
    }

    void dataFolderChoice() {
        QTemporaryDir program;
        QTemporaryDir user;
        // A folder given on the command line is returned as given; without one, the user folder is
        // used, made absolute.
        QCOMPARE(ChooseDataFolder(u"/tmp/given"_s, program.path(), user.path()), u"/tmp/given"_s);
        QCOMPARE(ChooseDataFolder(QString(), program.path(), user.path()), QDir(user.path()).absolutePath());
        // Data kept beside the program stays there.
        QFile settings(QDir(program.path()).filePath(u"ComEW.pql"_s));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.close();
        // Once ComEW.pql exists in the program's folder, that folder is chosen over the user
        // folder.
        QCOMPARE(ChooseDataFolder(QString(), program.path(), user.path()),
                 QDir(program.path()).absolutePath());
    }

    void unwritableDataFolder() {
        QTemporaryDir dir;
        FailSavesAt(SaveStep::Open); // as a folder the user may not write into
        QString error;
        const bool prepared = PrepareDataFolder(dir.path() + u"/sub"_s, &error);
        // The hook is switched off before the checks, because a failing QVERIFY returns at once
        // and would leave it on for later slots.
        FailSavesAt(SaveStep::None);
        QVERIFY(!prepared);
        // The error names the folder.
        QVERIFY(error.contains(u"sub"_s));
        // Without the hook the same folder is prepared, and preparing leaves no file in it.
        QVERIFY(PrepareDataFolder(dir.path() + u"/sub"_s, &error));
        QCOMPARE(QDir(dir.path() + u"/sub"_s).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void unwritableDataFolderIsAFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"plain"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QString error;
        // A plain file where the folder should be fails, and the message names its path.
        QVERIFY(!PrepareDataFolder(file, &error));
        QVERIFY(error.contains(file));
        // Missing parents are created too: new/deeper needs two levels.
        QVERIFY(PrepareDataFolder(dir.filePath(u"new/deeper"_s), &error));
    }
};

PICORANT_TEST_APPLESS(tst_CommandLine)
#include "tst_commandline.moc"
