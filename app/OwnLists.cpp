/*
 * Keeps the own word lists: their text files in the lists' folder, and in picorant.ini, under the
 * OwnLists group, each list's name, number and colour keyed by its file part, plus the list in
 * use. Names are checked by ListNameProblem before a list file is read, and a new list's name also
 * by OwnListNameProblem. RegisterOwnList numbers a list once, one past the highest number in the
 * group, and every write to picorant.ini here goes through Synced so that a failed save comes back
 * as a message. KnownOwnLists and OwnListBackupFiles read the folders and the ini to gather record
 * files named by a prefix and a file part.
 */
#include "app/OwnLists.h"

#include "app/ExtraSettings.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The longest file name the usual file systems hold, in bytes (and in UTF-16 units on Windows).
constexpr qsizetype MaxFileNameBytes = 255;

const QString Group = u"OwnLists"_s;
// A key, not a child group, of OwnLists, so the childGroups scans in KnownOwnLists and
// RegisterOwnList never take it for a list.
const QString CurrentKey = u"OwnLists/Current"_s;

QString KeyOf(const QString& name, const QString& field) {
    // The file part holds only letters and digits: a key that QSettings keeps as it is.
    return Group + u'/' + OwnListFilePart(name) + u'/' + field;
}

// sync writes the pending values to the file now; status then reports an access or format failure,
// and the message names the ini file's path.
bool Synced(QSettings& file, QString* error) {
    file.sync();
    if (file.status() == QSettings::NoError)
        return true;
    if (error)
        *error = u"「%1」に保存できませんでした。"_s.arg(file.fileName());
    return false;
}

} // namespace

// completeBaseName drops only the last suffix, so "a.b.txt" gives the name "a.b".
QStringList OwnListNames(const QString& dataDir) {
    QDir folder(DataPath(dataDir, OwnListFolderName()));
    if (!folder.exists())
        QDir(dataDir).mkpath(OwnListFolderName());
    QStringList names;
    for (const QFileInfo& file : folder.entryInfoList({u"*.txt"_s}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}

QString OwnListPath(const QString& dataDir, const QString& name) {
    return DataPath(dataDir, OwnListFolderName() + u'/' + name + u".txt"_s);
}

// An empty dataDir means the current folder; list files get the folder name in front so that every
// entry is relative to the data folder.
QStringList OwnListBackupFiles(const QString& dataDir) {
    static const QRegularExpression record(u"^(Time|Dtld|Bptn|Poor)U[0-9a-f]{16}\\.log$"_s);
    QStringList files;
    const QDir folder(dataDir.isEmpty() ? u"."_s : dataDir);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (record.match(name).hasMatch())
            files << name;
    }
    const QDir lists(folder.filePath(OwnListFolderName()));
    for (const QString& name : lists.entryList({u"*.txt"_s}, QDir::Files, QDir::Name))
        files << OwnListFolderName() + u'/' + name;
    return files;
}

// Keyed by file part, the map merges a list's four record files into one entry and returns the
// lists sorted by part.
QList<KnownOwnList> KnownOwnLists(const QString& dataDir) {
    static const QRegularExpression record(u"^(?:Time|Dtld|Bptn|Poor)(U[0-9a-f]{16})\\.log$"_s);
    std::map<QString, KnownOwnList> lists;
    const QDir folder(dataDir.isEmpty() ? u"."_s : dataDir);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (const QRegularExpressionMatch match = record.match(name); match.hasMatch())
            lists[match.captured(1)].Part = match.captured(1);
    }
    // A list file gives the name of its records even when picorant.ini has lost it.
    const QDir listFolder(folder.filePath(OwnListFolderName()));
    for (const QFileInfo& file : listFolder.entryInfoList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
        // A list file whose part has no record files adds nothing here.
        const auto found = lists.find(OwnListFilePart(file.completeBaseName()));
        if (found != lists.end())
            found->second.Name = file.completeBaseName();
    }
    const QString iniPath = DataPath(dataDir, ExtraSettings::FileName());
    if (QFileInfo(iniPath).isFile()) {
        QSettings file(iniPath, QSettings::IniFormat);
        file.beginGroup(Group);
        for (const QString& part : file.childGroups()) {
            bool ok = false;
            const int number = file.value(part + u"/Number"_s).toString().trimmed().toInt(&ok);
            const QString name = file.value(part + u"/Name"_s).toString();
            // Only a name that gives this part: a hand-edited one would name another list's files.
            const bool named = !name.isEmpty() && OwnListFilePart(name) == part;
            // A group with neither a name that gives its part nor record files on disk is skipped.
            if (!named && !lists.contains(part))
                continue;
            KnownOwnList& list = lists[part];
            list.Part = part;
            if (named)
                list.Name = name;
            // A number that does not parse or lies outside 1 to MaxOwnListNumber leaves the list
            // at 0.
            if (ok && number >= 1 && number <= MaxOwnListNumber)
                list.Number = number;
        }
    }
    QList<KnownOwnList> known;
    for (auto& [part, list] : lists) {
        if (list.Name.isEmpty())
            list.Name = part;
        known << list;
    }
    return known;
}

OwnListChoice LoadOwnListChoice(const QString& dataDir, const QString& name) {
    const QSettings file(DataPath(dataDir, ExtraSettings::FileName()), QSettings::IniFormat);
    OwnListChoice choice;
    bool ok = false;
    const int number = file.value(KeyOf(name, u"Number"_s)).toString().trimmed().toInt(&ok);
    // The trim lets " 3 " read as 3; "abc", 0 or a number above MaxOwnListNumber all give 0, not
    // yet numbered.
    choice.Number = ok && number >= 1 && number <= MaxOwnListNumber ? number : 0;
    const int colour = file.value(KeyOf(name, u"Colour"_s)).toString().trimmed().toInt(&ok);
    // Outside the six palette entries, the colour falls back to the first.
    choice.Colour = ok && colour >= 0 && colour < int(OwnListPalette.size()) ? colour : 0;
    return choice;
}

bool RegisterOwnList(const QString& dataDir, const QString& name, OwnListChoice* choice, QString* error) {
    *choice = LoadOwnListChoice(dataDir, name);
    // Already numbered: nothing is written.
    if (choice->Number > 0)
        return true;
    QSettings file(DataPath(dataDir, ExtraSettings::FileName()), QSettings::IniFormat);
    int highest = 0;
    file.beginGroup(Group);
    for (const QString& part : file.childGroups())
        highest = std::max(highest, file.value(part + u"/Number"_s).toString().trimmed().toInt());
    file.endGroup();
    if (highest >= MaxOwnListNumber) {
        if (error)
            *error = u"自分の単語リストは%1個までです。"_s.arg(MaxOwnListNumber);
        return false;
    }
    choice->Number = highest + 1;
    file.setValue(KeyOf(name, u"Name"_s), name);
    file.setValue(KeyOf(name, u"Number"_s), choice->Number);
    // The colour is the one LoadOwnListChoice read, already within the palette.
    file.setValue(KeyOf(name, u"Colour"_s), choice->Colour);
    return Synced(file, error);
}

bool SaveOwnListColour(const QString& dataDir, const QString& name, int colour, QString* error) {
    QSettings file(DataPath(dataDir, ExtraSettings::FileName()), QSettings::IniFormat);
    // Example: 9 is stored as 5 and -1 as 0.
    file.setValue(KeyOf(name, u"Colour"_s), std::clamp(colour, 0, int(OwnListPalette.size()) - 1));
    return Synced(file, error);
}

QString ListNameProblem(const QString& name) {
    if (name.isEmpty())
        return u"名前がありません。"_s;
    for (const QChar c : name) {
        // Line breaks and tabs fall in this category and are refused.
        if (c.category() == QChar::Other_Control)
            return u"名前に制御文字は使えません。"_s;
        // ":" names a drive or a stream on Windows, where the data folder may be copied.
        if (QStringView(u"/\\:").contains(c))
            return u"名前に「%1」は使えません。"_s.arg(c);
    }
    if (name.startsWith(u'.') || name.contains(u".."_s))
        return u"名前を . で始めることや、名前に .. を使うことはできません。"_s;
    // Said here rather than by a read or write that fails half-way.
    if (QFile::encodeName(name + u".txt"_s).size() > MaxFileNameBytes || name.size() + 4 > MaxFileNameBytes)
        return u"名前が長すぎます。"_s;
    // Empty means the name can be used.
    return {};
}

QString OwnListNameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return u"名前がありません。"_s;
    if (name != name.trimmed())
        return u"名前の前後に空白は使えません。"_s;
    // size counts UTF-16 units, so a character outside the BMP counts as two.
    if (name.size() > 40)
        return u"名前は40文字までです。"_s;
    // The trimming checks come first, so a name of blanks only is reported as missing, not as
    // having blanks around it.
    if (const QString problem = ListNameProblem(name); !problem.isEmpty())
        return problem;
    for (const QChar c : name) {
        if (QStringView(u"*?\"<>|").contains(c))
            return u"名前に「%1」は使えません。"_s.arg(c);
    }
    return {};
}

OwnWordList ReadOwnList(const QString& dataDir, const QString& name) {
    // The refused name is never turned into a path; the list carries the name and the reason
    // instead.
    if (const QString problem = ListNameProblem(name); !problem.isEmpty()) {
        OwnWordList list;
        list.Name = name;
        list.Problem = problem;
        return list;
    }
    return ReadOwnWordList(OwnListPath(dataDir, name));
}

bool WriteNewOwnList(const QString& dataDir, const QString& name, const QStringList& entries,
                     QString* error) {
    if (const QString problem = OwnListNameProblem(name); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    QDir(dataDir.isEmpty() ? u"."_s : dataDir).mkpath(OwnListFolderName());
    const QString path = OwnListPath(dataDir, name);
    // A file of that name, list or not, makes the write fail with the message, so nothing is
    // replaced.
    if (QFileInfo::exists(path)) {
        *error = u"「%1」という名前のリストがすでにあります。"_s.arg(name);
        return false;
    }
    // Entries are joined with newlines and end with one: {"a", "b"} writes "a\nb\n".
    return ReplaceFile(path, (entries.join(u'\n') + u'\n').toUtf8(), error);
}

QString CurrentOwnListName(const QString& dataDir) {
    const QSettings file(DataPath(dataDir, ExtraSettings::FileName()), QSettings::IniFormat);
    return file.value(CurrentKey).toString();
}

bool SaveCurrentOwnListName(const QString& dataDir, const QString& name, QString* error) {
    QSettings file(DataPath(dataDir, ExtraSettings::FileName()), QSettings::IniFormat);
    // Removing the key makes CurrentOwnListName read an empty name, the built-in sets.
    if (name.isEmpty())
        file.remove(CurrentKey);
    else
        file.setValue(CurrentKey, name);
    return Synced(file, error);
}
