/*
 * Reads and writes the dictionary list file in the word book folder: alternate lines of name and
 * address, stored in the ANSI code page with CRLF line ends. Reading a missing file creates the
 * folder and an empty file and returns an empty list. An empty name ends the list both when
 * parsing and when writing.
 */
#include "wordbook/DictionaryList.h"

#include "platform/CodePage.h"
#include "storage/RecordFile.h"
#include "wordbook/WordBook.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr int NameColumns = 37;

} // namespace

QString DictionaryFileName() {
    return WordBookFolderName() + u"/辞書URL.txt"_s;
}

DictionaryList ParseDictionaryList(const QStringList& lines) {
    DictionaryList list;
    // Pairs are read until an empty name or MaxDictionaries entries; a trailing name without an
    // address line gets an empty one, so lines a, x, b give (a, x) and (b, empty).
    for (qsizetype i = 0; i + 1 <= lines.size() && list.size() < MaxDictionaries; i += 2) {
        if (lines[i].isEmpty())
            break;
        list << DictionaryEntry{lines[i], i + 1 < lines.size() ? lines[i + 1] : QString()};
    }
    return list;
}

QStringList DictionaryLines(const DictionaryList& list) {
    QStringList lines;
    for (const DictionaryEntry& entry : list) {
        // An empty line would end the list: an entry without a name is not written.
        if (entry.Name.isEmpty())
            break;
        lines << entry.Name << entry.Address;
    }
    return lines;
}

QByteArray DictionaryListBytes(const DictionaryList& list) {
    QString text;
    for (QString line : DictionaryLines(list)) {
        // A break inside a field would shift every following name and address by a line.
        line.remove(u'\r');
        line.remove(u'\n');
        text += line + u"\r\n"_s;
    }
    return ToAnsi(text);
}

DictionaryList ParseDictionaryBytes(QByteArrayView bytes) {
    // Any of the three line-break styles is accepted.
    static const QRegularExpression LineBreak(u"\r\n|\r|\n"_s);
    return ParseDictionaryList(FromAnsi(bytes).split(LineBreak));
}

bool WriteDictionaryList(const QString& dataDir, const DictionaryList& list, QString* error) {
    return ReplaceFile(DataPath(dataDir, DictionaryFileName()), DictionaryListBytes(list), error);
}

bool ReadDictionaryList(const QString& dataDir, DictionaryList* list, QString* error) {
    list->clear();
    const QString path = DataPath(dataDir, DictionaryFileName());
    if (PathMissing(path)) {
        if (!QDir(dataDir).mkpath(WordBookFolderName())) {
            *error = u"フォルダを作成できませんでした。\n"_s +
                     QDir::toNativeSeparators(DataPath(dataDir, WordBookFolderName()));
            return false;
        }
        // The written list is empty, so the caller gets an empty list when this succeeds.
        return WriteDictionaryList(dataDir, {}, error);
    }
    QByteArray bytes;
    if (!ReadExistingFile(path, &bytes, error, MaxDictionaryBytes))
        return false;
    *list = ParseDictionaryBytes(bytes);
    return true;
}

QString DictionaryListLine(const DictionaryEntry& entry) {
    const qsizetype columns = AnsiLength(entry.Name);
    // The address starts at column 37: a name of 10 columns, as AnsiLength counts them, gets 27
    // spaces; one of 36 gets one space, and longer names get none.
    const qsizetype pad = columns > NameColumns - 1 ? 0 : NameColumns - columns;
    return entry.Name + QString(pad, u' ') + entry.Address;
}

bool IsWebAddress(const QString& address) {
    return address.startsWith(u"http://"_s, Qt::CaseInsensitive) ||
           address.startsWith(u"https://"_s, Qt::CaseInsensitive);
}
