#include "app/ConsoleCommand.h"

#include "app/DataFolder.h"
#include "app/ExtraSettings.h"
#include "app/Meanings.h"
#include "app/RecordCheck.h"
#include "app/RecordExport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QStringList ConsoleFlags{u"-h"_s,        u"--help"_s,  u"-?"_s,       u"--help-all"_s, u"-v"_s,
                               u"--version"_s, u"--check"_s, u"--export"_s, u"--meaning"_s};
// Ours that take a value, as the next argument or after "=".
const QStringList ValueOptions{u"--data-dir"_s, u"--test-hook"_s, u"--export"_s, u"--meaning"_s};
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

// The texts of our options: English, or Japanese for the help on a Japanese locale. The Japanese
// descriptions break their lines themselves: QCommandLineParser wraps at a count of characters,
// and a Japanese character takes two columns of the terminal.
struct HelpTexts {
    QString Description;
    QString DataDir;
    QString Check;
    QString Export;
    QString Meaning;
    QString File;
};

QString DefaultDataFolder() {
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

HelpTexts EnglishTexts() {
    return {u"English word typing trainer.\n\n"
            "The data folder is the one given with --data-dir; else the program's own folder when it\n"
            "holds ComEW.pql; else "_s +
                DefaultDataFolder() + u"."_s,
            u"Keep the records in <dir>."_s,
            u"Read every record file and report each one that is short, damaged or "
            "inconsistent; exit status 1 when any is. Writes nothing."_s,
            u"Write the rankings, run details, practice log and history as UTF-8 "
            "CSV files into <dir> (outside the data folder)."_s,
            u"Print the Japanese meanings the program shows for <word>, one a line, "
            "from the EDICT dictionary ([Meanings] Dictionary in picorant.ini, else "_s +
                DefaultEdictPath() + u"); exit status 1 when there are none."_s,
            u"A run detail file (Dtld*.log) to open and view."_s};
}

HelpTexts JapaneseTexts() {
    return {u"英単語のタイピング練習ソフトです。\n\n"
            "データフォルダは --data-dir で指定したフォルダ、指定がなければ\n"
            "ComEW.pql のあるプログラムのフォルダ、それもなければ\n"_s +
                DefaultDataFolder() + u" です。"_s,
            u"記録を <dir> に置きます。"_s,
            u"すべての記録ファイルを読み、短いもの、壊れたもの、\n"
            "つじつまの合わないものを報告します。ひとつでもあれば\n"
            "終了ステータスは 1 です。何も書き込みません。"_s,
            u"順位表、記録詳細、練習実績、履歴を UTF-8 の CSV\n"
            "ファイルとして <dir>（データフォルダの外）に書き出します。"_s,
            u"<word> の日本語の意味を EDICT 辞書で引き、一行に\n"
            "ひとつずつ表示します。辞書は picorant.ini の\n"
            "[Meanings] Dictionary、なければ\n"_s +
                DefaultEdictPath() +
                u" です。\n"
                "意味がなければ終了ステータスは 1 です。"_s,
            u"開いて表示する記録詳細ファイル（Dtld*.log）。"_s};
}

// As the C library chooses the language of messages: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty.
bool JapaneseMessages() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value.startsWith(u"ja"_s);
    }
    return false;
}

// QCommandLineParser's own words of the help in Japanese, while it lives. Qt's translations are
// not a dependency of the program, so the few words are here.
class JapaneseParserWords : public QTranslator {
public:
    JapaneseParserWords() { QCoreApplication::installTranslator(this); }
    ~JapaneseParserWords() override { QCoreApplication::removeTranslator(this); }
    JapaneseParserWords(const JapaneseParserWords&) = delete;
    JapaneseParserWords& operator=(const JapaneseParserWords&) = delete;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return {};
        static const std::pair<const char*, const char*> words[] = {
            {"Usage: %1", "使い方: %1"},
            {"[options]", "[オプション]"},
            {"Options:", "オプション:"},
            {"Arguments:", "引数:"},
            {"Displays help on commandline options.", "オプションの説明を表示します。"},
            {"Displays help including Qt specific options.", "Qt のオプションも含めて説明を表示します。"},
            {"Displays version information.", "バージョンを表示します。"},
        };
        for (const auto& [english, japanese] : words) {
            if (qstrcmp(sourceText, english) == 0)
                return QString::fromUtf8(japanese);
        }
        return {};
    }
};

struct Options {
    QCommandLineOption Help;
    QCommandLineOption Version;
    QCommandLineOption DataDir;
    QCommandLineOption Check;
    QCommandLineOption Export;
    QCommandLineOption Meaning;
};

Options AddOptions(QCommandLineParser& parser, const HelpTexts& texts) {
    parser.setApplicationDescription(texts.Description);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir(u"data-dir"_s, texts.DataDir, u"dir"_s);
    const QCommandLineOption check(u"check"_s, texts.Check);
    const QCommandLineOption exportTo(u"export"_s, texts.Export, u"dir"_s);
    const QCommandLineOption meaning(u"meaning"_s, texts.Meaning, u"word"_s);
    QCommandLineOption testHook(u"test-hook"_s, u"For the tests only."_s, u"file"_s);
    testHook.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({dataDir, check, exportTo, meaning, testHook});
    parser.addPositionalArgument(u"file"_s, texts.File, u"[file]"_s);
    // Qt's "-platform offscreen" is one option, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString& name : QtValueOptions + QtFlags) {
        QCommandLineOption option(name, QString(), QtValueOptions.contains(name) ? u"value"_s : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    return {help, version, dataDir, check, exportTo, meaning};
}

int PrintMeanings(const QString& folder, const QString& word, QTextStream& out, QTextStream& err) {
    // The dictionary the windows use: the data folder's choice, else the system's (an empty
    // path). A folder without settings (a first run) needs none; only a plain file is read.
    const bool settings = QFileInfo(QDir(folder).filePath(ExtraSettings::FileName())).isFile();
    MeaningBook book(settings ? ExtraSettings::Load(folder).MeaningsDictionary : QString());
    book.Wait();
    if (!book.Problem().isEmpty()) {
        err << book.Problem() << Qt::endl;
        return 1;
    }
    const QStringList meanings = book.Meanings(word);
    for (const QString& meaning : meanings)
        out << meaning << u'\n';
    out.flush();
    return meanings.isEmpty() ? 1 : 0;
}

// The help of --help: in Japanese when the locale is, else in English.
QString HelpText(const QCommandLineParser& english) {
    if (!JapaneseMessages())
        return english.helpText();
    const JapaneseParserWords words;
    QCommandLineParser japanese;
    AddOptions(japanese, JapaneseTexts());
    return japanese.helpText();
}

} // namespace

bool IsConsoleCommand(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The value of an option is never a command.
        if (arguments[i] == u"--data-dir"_s || arguments[i] == u"--test-hook"_s) {
            ++i;
            continue;
        }
        if (ConsoleFlags.contains(arguments[i]) || arguments[i].startsWith(u"--export="_s) ||
            arguments[i].startsWith(u"--meaning="_s))
            return true;
    }
    // Reported on the terminal, not by starting the window as if it were not there.
    return !UnknownOption(arguments).isEmpty();
}

int RunConsoleCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCoreApplication::setApplicationVersion(QStringLiteral(PICORANT_VERSION));
    QCommandLineParser parser;
    const Options options = AddOptions(parser, EnglishTexts());

    const QString unknown = UnknownOption(arguments);
    if (!unknown.isEmpty() || !parser.parse(arguments)) {
        err << QCoreApplication::applicationName() << u": "_s
            << (unknown.isEmpty() ? parser.errorText() : u"unknown option '%1'"_s.arg(unknown)) << u"\n\n"_s
            << parser.helpText();
        err.flush();
        return 2;
    }
    if (parser.isSet(options.Help) || parser.isSet(u"help-all"_s)) {
        out << HelpText(parser);
        return 0;
    }
    if (parser.isSet(options.Version)) {
        out << QCoreApplication::applicationName() << u' ' << QCoreApplication::applicationVersion()
            << Qt::endl;
        return 0;
    }

    // The folder the program would use; never created or written here.
    const QString folder =
        ChooseDataFolder(parser.value(options.DataDir), QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (parser.isSet(options.Meaning))
        return PrintMeanings(folder, parser.value(options.Meaning), out, err);
    if (!QFileInfo(folder).isDir()) {
        err << u"データフォルダがありません: "_s << QDir::toNativeSeparators(folder) << Qt::endl;
        return 1;
    }
    int status = 0;
    if (parser.isSet(options.Check)) {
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
    if (parser.isSet(options.Export)) {
        QStringList written;
        QString error;
        if (!ExportRecords(folder, parser.value(options.Export), &written, &error)) {
            err << error << Qt::endl;
            return 1;
        }
        for (const QString& path : written)
            out << QDir::toNativeSeparators(path) << Qt::endl;
    }
    return status;
}
