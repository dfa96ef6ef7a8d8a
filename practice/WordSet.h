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
};

// A saved set outside 0 to 3 has no files of its own: it counts as set 0.
int ValidWordSet(int set);
const WordSetInfo& WordSetInfoOf(int set);
// The set's 1500 entries, index 0 to 1499, in their fixed order.
const QStringList& WordList(int set);
