/*
 * Resolves where the program keeps its data and checks the folder is usable. ChooseDataFolder only
 * compares paths and tests for one file. PrepareDataFolder creates the folder and proves it
 * writable with a probe file.
 */
#include "app/DataFolder.h"

#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString ChooseDataFolder(const QString& requested, const QString& programDir, const QString& userDataDir) {
    if (!requested.isEmpty())
        return QDir(requested).absolutePath();
    // A relative argument becomes absolute against the current working directory.
    if (QFileInfo::exists(QDir(programDir).filePath(u"ComEW.pql"_s)))
        return QDir(programDir).absolutePath();
    return QDir(userDataDir).absolutePath();
}

bool PrepareDataFolder(const QString& dir, QString* error) {
    const QString shown = QDir::toNativeSeparators(dir);
    if (!QDir().mkpath(dir)) {
        *error = u"データフォルダを作成できません。\n"_s + shown;
        return false;
    }
    // Written the way every record file is saved, so that the proof holds for them.
    const QString probe = QDir(dir).filePath(u"picorant-probe"_s);
    QString reason;
    if (!ReplaceFile(probe, "0", &reason)) {
        *error = u"データフォルダに書き込めません。\n"_s + shown;
        return false;
    }
    QFile::remove(probe);
    return true;
}
