#pragma once

#include "practice/WordSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A word list of the user's own: a text file, one entry a line, in UTF-8 (with or without a
// byte-order mark) or code page 932. Entries follow the run-text rules of the built-in sets;
// a line that breaks one is left out and reported with its reason, never changed.
struct LeftOutLine {
    int Line = 0; // from 1
    QString Text;
    QString Reason;

    bool operator==(const LeftOutLine&) const = default;
};

struct OwnWordList {
    QString Name;        // the file's name without ".txt"
    QStringList Entries; // usable entries in file order
    QList<LeftOutLine> LeftOut;
    qint64 MoreLeftOut = 0; // left-out lines beyond the ones listed
    QString Problem;        // why the list cannot be used at all; empty when it can

    bool Usable() const { return Problem.isEmpty(); }
};

// Fewer entries than this would draw the same few words over and over.
constexpr int MinOwnListEntries = 20;
// As many as a built-in set: the weak-word file keeps one slot an entry.
constexpr int MaxOwnListEntries = 1500;
constexpr int MaxOwnEntryLength = 14;
// Far more than 1500 entries of 14 characters need; a larger file is not a word list.
constexpr qint64 MaxOwnListBytes = 1024 * 1024;
// The dialog lists this many left-out lines and counts the rest.
constexpr int MaxListedLeftOut = 500;

QString OwnListFolderName(); // "自分の単語"

// Why an entry cannot be typed as a run-text entry; empty when it can.
QString OwnEntryProblem(const QString& entry);
// The bytes of a list file, decoded and checked line by line.
OwnWordList ParseOwnWordList(const QString& name, const QByteArray& bytes);
// The list file at path; a file that cannot be read, is too large or is not text gives a list
// with its Problem set.
OwnWordList ReadOwnWordList(const QString& path);

// The part of a list's record file names ("Time<part>.log"): "U" and 16 lowercase hex digits of a
// hash of the exact name, so that it never meets a built-in set's part, another list's part
// (names that differ only in case included) or a character a file system cannot hold.
QString OwnListFilePart(const QString& name);

// A list's tag in the daily history, in place of " 基本単語": " 自分" and its number in two
// full-width base-36 digits (1 to 1295: " 自分０１" to " 自分ＺＺ").
constexpr int MaxOwnListNumber = 36 * 36 - 1;
QString OwnListTag(int number);
// What stands for a list where a built-in set's names, files and colour would.
WordSetInfo OwnListInfo(const QString& name, int number, quint32 colour);
