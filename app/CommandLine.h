#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    QString DataDir;             // --data-dir DIR, or empty
    QStringList DetailArguments; // the other arguments
    QString DetailArgument;      // the other arguments, joined by spaces
    int DetailArgumentCount = 0;
    QString TestHookFile; // --test-hook FILE: for the end-to-end test and the benchmarks only
    QString Error;        // a bad option, for a message box
};

CommandLine ParseCommandLine(const QStringList& arguments);

enum class DetailArgumentKind { None, TwoFiles, DetailFile };

// Classifies the text after the options: a run detail file by name, two files, or nothing.
// Matching is case-sensitive, as the file names are.
DetailArgumentKind ClassifyDetailArgument(QString text, QString* path);

// The same for the arguments one by one: two files only when two of them name run detail
// files; other arguments are not the program's business and are passed over.
DetailArgumentKind ClassifyDetailArguments(const QStringList& arguments, QString* path);
