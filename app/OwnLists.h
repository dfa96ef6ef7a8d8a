#pragma once

#include "practice/OwnWordList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The colours a list may take: the built-in sets' dark blues and greens and a few more of the
// same depth, so that the idle band and the run text read alike. Red in the low byte.
constexpr std::array<quint32, 6> OwnListPalette = {
    0x005000u, // green
    0x600060u, // purple
    0x003070u, // brown
    0x705000u, // teal
    0x202020u, // charcoal
    0x200070u, // wine
};

// What picorant.ini keeps of a list, under "[OwnLists]", keyed by its file part: its name, the
// number of its history tag and its colour (an index into the palette).
struct OwnListChoice {
    int Number = 0; // 0: not yet numbered
    int Colour = 0;
};

// The lists in the folder "自分の単語" of the data folder (created when missing): the names of
// the ".txt" files, sorted.
QStringList OwnListNames(const QString& dataDir);
QString OwnListPath(const QString& dataDir, const QString& name);

// The own lists' files to keep in the daily backup, relative to the data folder: every list's
// record files ("Time", "Dtld", "Bptn", "Poor" and a file part) and the list files themselves.
QStringList OwnListBackupFiles(const QString& dataDir);

// A list the data folder keeps records of: one with record files or numbered in picorant.ini.
struct KnownOwnList {
    QString Part;   // the file part of its record files, "U" and 16 hex digits
    QString Name;   // as picorant.ini or a list file names it; the part when neither does
    int Number = 0; // its history tag's number; 0 when picorant.ini has none
};
// Every such list, by file part. Only reads: neither the lists' folder nor picorant.ini is made.
QList<KnownOwnList> KnownOwnLists(const QString& dataDir);

OwnListChoice LoadOwnListChoice(const QString& dataDir, const QString& name);
// The list's choice, numbered now when it had no number yet (the next number after every one in
// use, so that two lists never share a history tag). False with a message when the file could not
// be written.
bool RegisterOwnList(const QString& dataDir, const QString& name, OwnListChoice* choice, QString* error);
bool SaveOwnListColour(const QString& dataDir, const QString& name, int colour, QString* error);

// Why a name cannot name a list, wherever it comes from (picorant.ini, the folder, the user): a
// list's name is a plain file name in the lists' folder, so no "/", "\", ":", control character,
// leading "." or "..", and short enough for the file system to hold with ".txt". Empty when it can.
QString ListNameProblem(const QString& name);
// Why a name cannot be a new list's name: the above, and no blanks around it, at most 40
// characters, none of * ? " < > |. Empty when it can.
QString OwnListNameProblem(const QString& name);
// The list of this name in the lists' folder; a name ListNameProblem refuses is never looked up
// and gives a list with that Problem.
OwnWordList ReadOwnList(const QString& dataDir, const QString& name);
// A new list file of these entries, one a line in UTF-8; an existing list is never replaced.
bool WriteNewOwnList(const QString& dataDir, const QString& name, const QStringList& entries, QString* error);

// The list in use when the program last ended, empty for a built-in set.
QString CurrentOwnListName(const QString& dataDir);
bool SaveCurrentOwnListName(const QString& dataDir, const QString& name, QString* error);
