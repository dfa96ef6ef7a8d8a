#include "app/DataFolder.h"

#include "records/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ChooseDataFolder(const QString& requested, const QString& programDir, const QString& userDataDir) {
    if (!requested.isEmpty())
        return QDir(requested).absolutePath();
    if (QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("ComEW.pql"))))
        return QDir(programDir).absolutePath();
    return QDir(userDataDir).absolutePath();
}

bool PrepareDataFolder(const QString& dir, QString* error) {
    const QString shown = QDir::toNativeSeparators(dir);
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("データフォルダを作成できません。\n") + shown;
        return false;
    }
    // Written the way every record file is saved, so that the proof holds for them.
    const QString probe = QDir(dir).filePath(QStringLiteral("picorant-probe"));
    QString reason;
    if (!ReplaceFile(probe, "0", &reason)) {
        *error = QStringLiteral("データフォルダに書き込めません。\n") + shown;
        return false;
    }
    QFile::remove(probe);
    return true;
}
