#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Every text file and record field is in Windows code page 932.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(QByteArrayView bytes);
// Bytes a text takes in code page 932 (a full-width character counts 2).
qsizetype AnsiLength(const QString& text);
