#pragma once

#include <QStringList>
#include <QTextStream>

// True when the arguments ask for help, the version, a record check, an export or a word's
// meanings, or hold an option the program does not know: work done on the terminal, without a
// window or a display.
bool IsConsoleCommand(const QStringList& arguments);

// Runs that work and returns the exit code. Needs a QCoreApplication; writes nothing into the
// data folder. The help of --help is in Japanese when the locale of messages is (the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty starts with "ja"), else in English.
int RunConsoleCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
