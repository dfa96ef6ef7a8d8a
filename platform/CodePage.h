#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Every text file and record field is in Windows code page 932.
// A character the code page lacks is written as "?" (a surrogate pair is one character).
QByteArray ToAnsi(const QString& text);
QString FromAnsi(QByteArrayView bytes);
// Bytes a text takes in code page 932 (a full-width character counts 2).
qsizetype AnsiLength(const QString& text);
// The first character of a text that code page 932 lacks, or an empty text when it holds them all.
QString FirstNonAnsiCharacter(const QString& text);
