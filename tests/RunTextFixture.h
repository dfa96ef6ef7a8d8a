#pragma once

// Word lists and run texts as the run-text and drill tests build and read them.

#include "practice/RunText.h"

#include <QString>
#include <QStringList>

// A list of 1500 entries: the first ones as given, the rest "w" (a word that holds no letter pair).
inline QStringList Words(const QStringList& first) {
    QStringList words = first;
    while (words.size() < 1500)
        words << QStringLiteral("w");
    return words;
}

// The 400 characters of a run text as one string.
inline QString Joined(const RunText& text) {
    QString s;
    for (const QChar c : text.Chars)
        s += c;
    return s;
}
