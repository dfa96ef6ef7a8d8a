#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    QString DataDir;       // --data-dir DIR, or empty
    QString DetailArgument; // the rest of the command line, as one text
    bool TestHook = false; // --test-hook: expose the run text to the end-to-end test
    QString Error;         // a bad option, for a message box
};

CommandLine ParseCommandLine(const QStringList& arguments);

enum class DetailArgumentKind { None, TwoFiles, DetailFile };

// Classifies the text after the options: a run detail file by name, two files, or nothing.
// Matching is case-sensitive, as the file names are.
DetailArgumentKind ClassifyDetailArgument(QString text, QString* path);
