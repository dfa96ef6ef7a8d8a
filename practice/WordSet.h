#pragma once

#include <QString>
#include <QStringList>

constexpr int WordSetCount = 4;
constexpr int WordsPerSet = 1500;

// Everything that depends on the choice of word set.
struct WordSetInfo {
    QString Name;         // "基本英単語1500"
    QString MenuText;     // "基本英単語1500(&1)"
    QString Suffix;       // "1500": part of every per-set file name
    QString Label;        // "< 基本英単語1500 >"
    QString Title;        // window title
    QString Top15Caption; // "基本英単語1500トップ15(&T)"
    QString Top99Caption; // "基本英単語1500トップ99出力(&Q)"
    quint32 Colour;       // 24-bit, red in the low byte
    QString HistoryTag;   // an own list's tag in the daily history (the built-in sets' are fixed there)
};

// A saved set outside 0 to 3 has no files of its own: it counts as set 0.
int ValidWordSet(int set);
// The set index of the user's own word list while one is in use: its files, captions, colour and
// entries stand where a built-in set's would. Whatever keeps data about the four built-in sets
// only (the practice log, the scores, the national ranking) takes ValidWordSet as before.
constexpr int OwnListSet = 4;
// 0 to 3, or OwnListSet while an own list is in use; anything else counts as set 0.
int ValidSetOrList(int set);
bool OwnListInUse();
// Puts a list in the place of OwnListSet (or takes it away with an empty list of entries).
void UseOwnList(const WordSetInfo& info, const QStringList& entries);

const WordSetInfo& WordSetInfoOf(int set);
// The set's 1500 entries, index 0 to 1499, in their fixed order (an own list's entries in its order).
const QStringList& WordList(int set);
