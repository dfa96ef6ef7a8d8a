#include "app/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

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
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("probe-XXXXXX")));
    if (!probe.open() || probe.write("0", 1) != 1 || !probe.flush()) {
        *error = QStringLiteral("データフォルダに書き込めません。\n") + shown;
        return false;
    }
    return true;
}
