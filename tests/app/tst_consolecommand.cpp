/*
 * Run the terminal commands in-process through RunConsoleCommand, capturing standard output,
 * standard error and the exit status. Also check which argument lists IsConsoleCommand takes from
 * the window. The help test rewrites the locale variables, so initTestCase records them and
 * cleanup restores them after every slot. Data folders come from RecordFolder::Write for --check
 * and from WriteMeaningsFolder for --meaning, each in a temporary folder. The statuses checked are
 * 0 for success, 1 when a check, folder or lookup fails, and 2 for bad arguments.
 */
#include "RecordFolder.h"
#include "TestMain.h"
#include "app/ConsoleCommand.h"
#include "wordbook/Edict.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Status stays -1 until Run stores the command's return value.
struct Outcome {
    int Status = -1;
    QString Out;
    QString Err;
};

// Prepends the program name, as the first argument of a real start; what the command writes to out
// and err lands in the Outcome's strings.
Outcome Run(const QStringList& arguments) {
    Outcome outcome;
    QTextStream out(&outcome.Out);
    QTextStream err(&outcome.Err);
    outcome.Status = RunConsoleCommand(QStringList{u"picorant"_s} + arguments, out, err);
    return outcome;
}

// A data folder whose picorant.ini names a small EUC-JP dictionary (missing when `dictionary` is
// false).
void WriteMeaningsFolder(const QString& folder, bool dictionary) {
    // The dictionary path is absolute and is written under [Meanings] in picorant.ini; the dict
    // folder is made even when the file is left out, so only the file is missing.
    const QString path = QDir(folder).filePath(u"dict/edict"_s);
    QVERIFY(QDir(folder).mkpath(u"dict"_s));
    WriteBytes(QDir(folder).filePath(u"picorant.ini"_s), "[Meanings]\nDictionary=" + path.toUtf8() + "\n");
    if (dictionary)
        WriteBytes(path,
                   QStringEncoder("EUC-JP").encode(u"林檎 [りんご] /(n) (uk) apple/(P)/\n"
                                                   "ラン /(n) run/\n"
                                                   "走る [はしる] /(v5r) (1) to run/(2) to travel/(P)/\n"_s));
}

} // namespace

class tst_ConsoleCommand : public QObject {
    Q_OBJECT

    static constexpr const char* LocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Entries follow the order of LocaleVariables, index for index, which cleanup relies on.
    QList<std::pair<bool, QByteArray>> m_locale; // as the test started: set, and the value

private slots:
    // Runs once before any slot, so the values saved are the ones the process started with.
    void initTestCase() {
        for (const char* name : LocaleVariables)
            m_locale << std::make_pair(qEnvironmentVariableIsSet(name), qgetenv(name));
    }

    // After every slot, a variable set at the start gets its value back and one unset is removed
    // again, so the help rows cannot leak into later slots.
    void cleanup() {
        for (qsizetype i = 0; i < m_locale.size(); ++i) {
            if (m_locale[i].first)
                qputenv(LocaleVariables[i], m_locale[i].second);
            else
                qunsetenv(LocaleVariables[i]);
        }
    }

    void recognised_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("console");
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("a run detail file") << QStringList{u"/home/u/Dtld1500.log"_s} << false;
        // A data folder option alone still opens the window.
        QTest::newRow("data folder only") << QStringList{u"--data-dir"_s, u"/tmp/d"_s} << false;
        // Here --check is the folder's value, not an option.
        QTest::newRow("a data folder named like an option")
            << QStringList{u"--data-dir"_s, u"--check"_s} << false;
        QTest::newRow("help") << QStringList{u"--help"_s} << true;
        QTest::newRow("short help") << QStringList{u"-h"_s} << true;
        QTest::newRow("version") << QStringList{u"--version"_s} << true;
        QTest::newRow("check with a folder")
            << QStringList{u"--data-dir"_s, u"/tmp/d"_s, u"--check"_s} << true;
        QTest::newRow("export") << QStringList{u"--export"_s, u"/tmp/csv"_s} << true;
        QTest::newRow("export with =") << QStringList{u"--export=/tmp/csv"_s} << true;
        QTest::newRow("meaning") << QStringList{u"--meaning"_s, u"apple"_s} << true;
        QTest::newRow("meaning with =") << QStringList{u"--meaning=apple"_s} << true;
        QTest::newRow("meaning and a folder")
            << QStringList{u"--data-dir"_s, u"/tmp/d"_s, u"--meaning"_s, u"ice_cream"_s} << true;
        // Reported on the terminal, never a window started as if the option were not there.
        QTest::newRow("an unknown option") << QStringList{u"--frobnicate"_s} << true;
        // Qt's own options, in either form, are left to the window.
        QTest::newRow("Qt's own options")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"-style=fusion"_s, u"--reverse"_s} << false;
        // After -- an argument beginning with a dash is a file, not an option.
        QTest::newRow("a file after --") << QStringList{u"--"_s, u"-Dtld1500.log"_s} << false;
    }

    void recognised() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, console);
        QCOMPARE(IsConsoleCommand(QStringList{u"picorant"_s} + arguments), console);
    }

    // The locale's variables (a null value: unset), weighed as the C library does: the first set and
    // not empty decides.
    void help_data() {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<bool>("japanese");
        QTest::newRow("C") << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << false;
        QTest::newRow("none set") << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("English") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << false;
        QTest::newRow("LANG Japanese") << QByteArray() << QByteArray() << QByteArray("ja_JP.UTF-8") << true;
        QTest::newRow("LC_MESSAGES Japanese")
            << QByteArray() << QByteArray("ja_JP.UTF-8") << QByteArray("en_US.UTF-8") << true;
        QTest::newRow("LC_ALL Japanese")
            << QByteArray("ja_JP.eucJP") << QByteArray("C") << QByteArray("C") << true;
        QTest::newRow("LC_ALL over a Japanese LANG")
            << QByteArray("C.UTF-8") << QByteArray() << QByteArray("ja_JP.UTF-8") << false;
        QTest::newRow("LC_MESSAGES over a Japanese LANG")
            << QByteArray() << QByteArray("en_GB.UTF-8") << QByteArray("ja_JP.UTF-8") << false;
        QTest::newRow("just ja") << QByteArray() << QByteArray() << QByteArray("ja") << true;
        QTest::newRow("an empty LC_ALL passed over")
            << QByteArray("") << QByteArray() << QByteArray("ja_JP.UTF-8") << true;
    }

    void help() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QFETCH(bool, japanese);
        const QByteArray values[] = {lcAll, lcMessages, lang};
        for (qsizetype i = 0; i < 3; ++i) {
            // A null value unsets the variable, while an empty one is set to empty; the last data
            // row depends on this difference.
            if (values[i].isNull())
                qunsetenv(LocaleVariables[i]);
            else
                qputenv(LocaleVariables[i], values[i]);
        }
        const Outcome outcome = Run({u"--help"_s});
        QCOMPARE(outcome.Status, 0);
        // Both languages list the same options, the settings files and the detail file name.
        for (const QString& part :
             {u"--data-dir <dir>"_s, u"--check"_s, u"--export <dir>"_s, u"--version"_s, u"--meaning <word>"_s,
              u"picorant.ini"_s, u"[file]"_s, u"Dtld"_s, u"ComEW.pql"_s})
            QVERIFY2(outcome.Out.contains(part), qPrintable(part));
        QVERIFY(!outcome.Out.contains(u"--test-hook"_s)); // for the tests only
        // English output starts with Usage: and carries the English description; Japanese output
        // swaps both for its own.
        QCOMPARE(outcome.Out.startsWith(u"Usage: "_s), !japanese);
        QCOMPARE(outcome.Out.contains(u"English word typing trainer."_s), !japanese);
        QCOMPARE(outcome.Out.startsWith(u"使い方: "_s), japanese);
        QCOMPARE(outcome.Out.contains(u"記録詳細ファイル"_s), japanese);
        // The Japanese lines fit 80 columns, a Japanese character taking two (the usage and the data
        // folder's path aside): QCommandLineParser wraps by characters, so they break themselves.
        if (!japanese)
            return;
        const QString folder =
            QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        for (const QString& line : outcome.Out.split(u'\n')) {
            if (line.startsWith(u"使い方: "_s) || line.contains(folder))
                continue;
            qsizetype columns = 0;
            for (const QChar c : line)
                columns += c.unicode() >= 0x2E80 ? 2 : 1;
            QVERIFY2(columns <= 80, qPrintable(line));
        }
    }

    void version() {
        const Outcome outcome = Run({u"--version"_s});
        QCOMPARE(outcome.Status, 0);
        // Only the major version, 2, is pinned.
        QVERIFY2(outcome.Out.startsWith(u"picorant 2."_s), qPrintable(outcome.Out));
    }

    void check_data() {
        QTest::addColumn<bool>("spoiled");
        QTest::addColumn<int>("status");
        QTest::newRow("good") << false << 0;
        QTest::newRow("short ranking") << true << 1;
    }

    void check() {
        QFETCH(bool, spoiled);
        QFETCH(int, status);
        QTemporaryDir dir;
        RecordFolder::Write(dir.path());
        // Set 0's ranking is replaced with four bytes, too short for a ranking file.
        if (spoiled)
            WriteBytes(QDir(dir.path()).filePath(RankingFileName(0)), QByteArray("\x05\x00"
                                                                                 "ab",
                                                                                 4));
        const Outcome outcome = Run({u"--check"_s, u"--data-dir"_s, dir.path()});
        QCOMPARE(outcome.Status, status);
        // Either way one line is printed; it starts with the ranking file's name and a colon only
        // when that file is spoiled.
        const QStringList lines = outcome.Out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].startsWith(RankingFileName(0) + u": "_s), spoiled);
    }

    void missingDataFolder() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(u"none"_s);
        // A missing folder fails the check with status 1.
        QCOMPARE(Run({u"--check"_s, u"--data-dir"_s, missing}).Status, 1);
        QVERIFY(!QFileInfo::exists(missing)); // never created
    }

    // The meanings the windows show, from the dictionary the folder's settings name.
    void meaning_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("status");
        // The reading comes first, with the written form in full-width brackets.
        QTest::newRow("usually kana") << u"apple"_s << u"りんご（林檎）\n"_s << 0;
        // Both entries for run are printed, one per line, 走る before ラン.
        QTest::newRow("one a line, best first") << u"run"_s << u"走る\nラン\n"_s << 0;
        // No entry gives empty output and status 1, with nothing on standard error.
        QTest::newRow("none") << u"zebra"_s << QString() << 1;
    }
    void meaning() {
        QFETCH(QString, word);
        QFETCH(int, status);
        QTemporaryDir dir;
        WriteMeaningsFolder(dir.path(), true);
        const Outcome outcome = Run({u"--data-dir"_s, dir.path(), u"--meaning"_s, word});
        QCOMPARE(outcome.Status, status);
        // Compares the output with the row's out column, empty for the none row.
        QTEST(outcome.Out, "out");
        QVERIFY2(outcome.Err.isEmpty(), qPrintable(outcome.Err));
    }

    void meaningWithoutDictionary() {
        QTemporaryDir dir;
        WriteMeaningsFolder(dir.path(), false);
        // Both options in the = form, the folder after the word.
        const Outcome outcome = Run({u"--meaning=apple"_s, u"--data-dir="_s + dir.path()});
        QCOMPARE(outcome.Status, 1);
        QVERIFY(outcome.Out.isEmpty());
        // With the named dictionary missing, only the install hint goes to standard error, ending
        // in one newline, and the status is 1.
        QCOMPARE(outcome.Err, EdictInstallHint() + u'\n');
    }

    // No settings, not even the folder: the system's dictionary, and nothing created.
    void meaningFromTheSystemDictionary() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(u"none"_s);
        // The folder does not exist, so the answer comes from a dictionary on the host that must
        // hold apple.
        const Outcome outcome = Run({u"--data-dir"_s, missing, u"--meaning"_s, u"apple"_s});
        QCOMPARE(outcome.Status, 0);
        QVERIFY2(outcome.Out.startsWith(u"りんご"_s), qPrintable(outcome.Out + outcome.Err));
        // The lookup creates no data folder.
        QVERIFY(!QFileInfo::exists(missing));
    }

    void badOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("alone") << QStringList{u"--frobnicate"_s} << u"unknown option '--frobnicate'"_s;
        QTest::newRow("one dash") << QStringList{u"-frobnicate"_s} << u"unknown option '-frobnicate'"_s;
        QTest::newRow("with a check")
            << QStringList{u"--check"_s, u"--no-such-option=1"_s} << u"unknown option '--no-such-option=1'"_s;
        // An option missing its value is named in the message.
        QTest::newRow("a folder missing") << QStringList{u"--export"_s} << u"--export"_s;
        QTest::newRow("a word missing") << QStringList{u"--meaning"_s} << u"--meaning"_s;
    }

    // As command-line programs do: what is wrong and the usage on standard error, exit status 2.
    void badOption() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome outcome = Run(arguments);
        // Status 2, nothing on standard output, and on standard error the message after the
        // program's name, then the usage.
        QCOMPARE(outcome.Status, 2);
        QVERIFY(outcome.Out.isEmpty());
        QVERIFY2(outcome.Err.startsWith(u"picorant: "_s) && outcome.Err.contains(message),
                 qPrintable(outcome.Err));
        QVERIFY2(outcome.Err.contains(u"Usage: "_s) && outcome.Err.contains(u"--check"_s),
                 qPrintable(outcome.Err));
    }

    // Qt's options are the window's business: they neither fail nor hide a check.
    void qtOptionsWithACheck() {
        QTemporaryDir dir;
        RecordFolder::Write(dir.path());
        // Qt's -platform option before --check neither fails the check nor writes to standard
        // error.
        const Outcome outcome =
            Run({u"-platform"_s, u"offscreen"_s, u"--check"_s, u"--data-dir"_s, dir.path()});
        QCOMPARE(outcome.Status, 0);
        QVERIFY2(outcome.Err.isEmpty(), qPrintable(outcome.Err));
    }
};

// The console's messages name the program by the application's name, set before the application.
PICORANT_TEST_REGISTER(PICORANT_TEST_RUNNER(tst_ConsoleCommand,
                                            QCoreApplication::setOrganizationName(u"picorant"_s);
                                            QCoreApplication::setApplicationName(u"picorant"_s);
                                            QCoreApplication application(argc, argv);))
#include "tst_consolecommand.moc"
