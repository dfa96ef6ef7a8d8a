#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// "EW単語帳/辞書URL.txt": pairs of lines, a dictionary's name then its address, up to the first
// empty line; room for 500 dictionaries.
struct DictionaryEntry {
    QString Name;
    QString Address;

    bool operator==(const DictionaryEntry&) const = default;
};
using DictionaryList = QList<DictionaryEntry>;

constexpr int MaxDictionaries = 500;
// A larger file is read no further: 500 dictionaries never need it.
constexpr qint64 MaxDictionaryBytes = 1024 * 1024;

QString DictionaryFileName(); // "EW単語帳/辞書URL.txt"

DictionaryList ParseDictionaryList(const QStringList& lines);
QStringList DictionaryLines(const DictionaryList& list);
// The file's contents in memory: its lines (ended by CR LF, CR or LF) in code page 932.
DictionaryList ParseDictionaryBytes(QByteArrayView bytes);
// The file's bytes: each line ended by CR LF, in code page 932.
QByteArray DictionaryListBytes(const DictionaryList& list);

// Creates the folder and an empty file when missing. False (with a message naming the file) when
// it exists but cannot be read: it must then never be written back.
bool ReadDictionaryList(const QString& dataDir, DictionaryList* list, QString* error);
bool WriteDictionaryList(const QString& dataDir, const DictionaryList& list, QString* error);

// The editor's list line: the name padded to 37 half-width columns (a full-width character
// counts 2; a longer name gets no space), then the address.
QString DictionaryListLine(const DictionaryEntry& entry);

// Only web addresses are kept and opened: the list is opened by the desktop, so any other
// scheme (a file, a program) is refused.
bool IsWebAddress(const QString& address);
