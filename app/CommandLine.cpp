/*
 * Splits the program's arguments into the data folder, the test hook file and the rest, then
 * decides whether the rest names one run detail file, two files or neither.
 * ClassifyDetailArguments runs each argument through ClassifyDetailArgument and counts the files
 * they name.
 */
#include "app/CommandLine.h"

using namespace Qt::StringLiterals;

namespace {

bool MatchesTwoFiles(const QString& text, const QString& word) {
    // "*LOG*LOG": the word twice, the second one at the end.
    if (!text.endsWith(word))
        return false;
    const qsizetype first = text.indexOf(word);
    // The first match must end at or before the last one starts: "a.LOG b.LOG" gives 2 + 3 <= 11 -
    // 3, true, while "a.LOG" gives 2 + 3 > 5 - 3, false.
    return first >= 0 && first + word.size() <= text.size() - word.size();
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    QStringList rest;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // "--data-dir=DIR" as the terminal commands take it.
        if (argument.startsWith(QLatin1String("--data-dir=")) ||
            argument.startsWith(QLatin1String("--test-hook="))) {
            (argument.startsWith(QLatin1String("--data-dir=")) ? line.DataDir : line.TestHookFile) =
                argument.section(QLatin1Char('='), 1);
        } else if (argument == QLatin1String("--data-dir") || argument == QLatin1String("--test-hook")) {
            // A trailing option without its value returns at once with Error set and no detail
            // arguments.
            if (i + 1 >= arguments.size()) {
                line.Error = argument + u" にはフォルダ名が必要です。"_s;
                return line;
            }
            (argument == QLatin1String("--data-dir") ? line.DataDir : line.TestHookFile) = arguments.at(++i);
        } else {
            rest << argument;
        }
    }
    line.DetailArguments = rest;
    line.DetailArgument = rest.join(QLatin1Char(' '));
    line.DetailArgumentCount = static_cast<int>(rest.size());
    return line;
}

DetailArgumentKind ClassifyDetailArgument(QString text, QString* path) {
    path->clear();
    if (text.endsWith(QLatin1Char('"')) && text.size() >= 2)
        text = text.mid(1, text.size() - 2);
    // Tested before the names, so two LOG names count as two files even when the text ends in a
    // detail file's name.
    if (MatchesTwoFiles(text, u"LOG"_s) || MatchesTwoFiles(text, u"log"_s))
        return DetailArgumentKind::TwoFiles;
    static const QStringList names{u"DTLD1500.LOG"_s, u"DTLDA-F.LOG"_s, u"DTLDG-P.LOG"_s, u"DTLDQ-Z.LOG"_s,
                                   u"Dtld1500.log"_s, u"DtldA-F.log"_s, u"DtldG-P.log"_s, u"DtldQ-Z.log"_s};
    for (const QString& name : names) {
        if (text.endsWith(name)) {
            *path = text;
            return DetailArgumentKind::DetailFile;
        }
    }
    return DetailArgumentKind::None;
}

DetailArgumentKind ClassifyDetailArguments(const QStringList& arguments, QString* path) {
    path->clear();
    if (arguments.size() <= 1)
        return ClassifyDetailArgument(arguments.join(QLatin1Char(' ')), path);
    int files = 0;
    for (const QString& argument : arguments) {
        QString found;
        switch (ClassifyDetailArgument(argument, &found)) {
        case DetailArgumentKind::TwoFiles:
            files += 2;
            break;
        case DetailArgumentKind::DetailFile:
            // path keeps only the first detail file, and is cleared below when more follow.
            if (files == 0)
                *path = found;
            ++files;
            break;
        case DetailArgumentKind::None:
            break;
        }
    }
    // For "Dtld1500.log", "readme.txt" and "DtldA-F.log" the count is 2: TwoFiles, with no path.
    if (files > 1) {
        path->clear();
        return DetailArgumentKind::TwoFiles;
    }
    return files == 1 ? DetailArgumentKind::DetailFile : DetailArgumentKind::None;
}
