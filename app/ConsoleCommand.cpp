#include "app/ConsoleCommand.h"

#include "app/DataFolder.h"
#include "app/RecordCheck.h"
#include "app/RecordExport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QStringList ConsoleFlags{u"-h"_s, u"--help"_s,    u"-?"_s,      u"--help-all"_s,
                               u"-v"_s, u"--version"_s, u"--check"_s, u"--export"_s};
// Ours that take a value, as the next argument or after "=".
const QStringList ValueOptions{u"--data-dir"_s, u"--test-hook"_s, u"--export"_s};
// Qt's own, which QApplication takes out of the arguments before the window sees them; written with
// one dash or two.
const QStringList QtValueOptions{u"platform"_s,
                                 u"platformpluginpath"_s,
                                 u"platformtheme"_s,
                                 u"plugin"_s,
                                 u"qwindowgeometry"_s,
                                 u"geometry"_s,
                                 u"qwindowtitle"_s,
                                 u"title"_s,
                                 u"qwindowicon"_s,
                                 u"icon"_s,
                                 u"session"_s,
                                 u"style"_s,
                                 u"stylesheet"_s,
                                 u"display"_s,
                                 u"name"_s};
const QStringList QtFlags{u"reverse"_s, u"testability"_s, u"widgetcount"_s,
                          u"sync"_s,    u"nograb"_s,      u"dograb"_s};

// The first argument that reads as an option and is neither ours nor Qt's; empty when there is none.
QString UnknownOption(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--"_s)
            break; // what follows is a file, whatever it looks like
        if (argument.size() < 2 || !argument.startsWith(u'-'))
            continue;
        const QString name = argument.section(u'=', 0, 0);
        const bool valueGiven = name.size() < argument.size();
        const QString qtName = name.mid(name.startsWith(u"--"_s) ? 2 : 1);
        if (ValueOptions.contains(name) || QtValueOptions.contains(qtName)) {
            if (!valueGiven)
                ++i;
            continue;
        }
        if (!ConsoleFlags.contains(argument) && !QtFlags.contains(qtName))
            return argument;
    }
    return {};
}

QString Description() {
    return u"English word typing trainer.\n\n"
           "The data folder is the one given with --data-dir; else the program's own folder when it\n"
           "holds ComEW.pql; else "_s +
           QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) +
           u"."_s;
}

} // namespace

bool IsConsoleCommand(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The value of an option is never a command.
        if (arguments[i] == u"--data-dir"_s || arguments[i] == u"--test-hook"_s) {
            ++i;
            continue;
        }
        if (ConsoleFlags.contains(arguments[i]) || arguments[i].startsWith(u"--export="_s))
            return true;
    }
    // Reported on the terminal, not by starting the window as if it were not there.
    return !UnknownOption(arguments).isEmpty();
}

int RunConsoleCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCoreApplication::setApplicationVersion(QStringLiteral(PICORANT_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir(u"data-dir"_s, u"Keep the records in <dir>."_s, u"dir"_s);
    const QCommandLineOption check(u"check"_s,
                                   u"Read every record file and report each one that is short, damaged or "
                                   "inconsistent; exit status 1 when any is. Writes nothing."_s);
    const QCommandLineOption exportTo(u"export"_s,
                                      u"Write the rankings, run details, practice log and history as UTF-8 "
                                      "CSV files into <dir> (outside the data folder)."_s,
                                      u"dir"_s);
    QCommandLineOption testHook(u"test-hook"_s, u"For the tests only."_s, u"file"_s);
    testHook.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({dataDir, check, exportTo, testHook});
    parser.addPositionalArgument(u"file"_s, u"A run detail file (Dtld*.log) to open and view."_s,
                                 u"[file]"_s);
    // Qt's "-platform offscreen" is one option, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString& name : QtValueOptions + QtFlags) {
        QCommandLineOption option(name, QString(), QtValueOptions.contains(name) ? u"value"_s : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString unknown = UnknownOption(arguments);
    if (!unknown.isEmpty() || !parser.parse(arguments)) {
        err << QCoreApplication::applicationName() << u": "_s
            << (unknown.isEmpty() ? parser.errorText() : u"unknown option '%1'"_s.arg(unknown)) << u"\n\n"_s
            << parser.helpText();
        err.flush();
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(u"help-all"_s)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << u' ' << QCoreApplication::applicationVersion()
            << Qt::endl;
        return 0;
    }

    // The folder the program would use; never created or written here.
    const QString folder =
        ChooseDataFolder(parser.value(dataDir), QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!QFileInfo(folder).isDir()) {
        err << u"データフォルダがありません: "_s << QDir::toNativeSeparators(folder) << Qt::endl;
        return 1;
    }
    int status = 0;
    if (parser.isSet(check)) {
        const RecordCheck result = CheckRecords(folder);
        for (const RecordProblem& problem : result.Problems)
            out << QDir::toNativeSeparators(problem.File) << u": "_s << problem.What << Qt::endl;
        if (result.Problems.isEmpty())
            out << u"%1 個の記録ファイルを調べました（%2）。問題はありません。"_s.arg(result.FilesChecked)
                       .arg(QDir::toNativeSeparators(folder))
                << Qt::endl;
        else
            status = 1;
    }
    if (parser.isSet(exportTo)) {
        QStringList written;
        QString error;
        if (!ExportRecords(folder, parser.value(exportTo), &written, &error)) {
            err << error << Qt::endl;
            return 1;
        }
        for (const QString& path : written)
            out << QDir::toNativeSeparators(path) << Qt::endl;
    }
    return status;
}
