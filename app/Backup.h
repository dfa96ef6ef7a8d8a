#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The folder of the data folder that holds one folder of copies per kept day, named "2026-12-13".
inline constexpr char16_t BackupFolderName[] = u"バックアップ";

struct BackupProblem {
    // A file left out because it could not be read or was too large; empty when the copy stopped.
    QString File;
    QString Message;
};

struct BackupResult {
    bool Made = false;
    QList<BackupProblem> Problems;
};

// At the first call of a day: copies those of `files` (names within the data folder) that exist into
// the backup folder's folder of `today`, then removes the backups that BackupsToKeep no longer keeps.
// When that folder is there already nothing is copied. The copies go into a temporary folder that is
// renamed only once every byte is on the disk, so a dated folder is always complete; a temporary
// folder left by an interrupted copy is removed first.
BackupResult MakeDailyBackup(const QString& dataDir, const QDate& today, const QStringList& files);

// The two halves of MakeDailyBackup. The copy is quick, the files being in memory; the syncs
// that prove it on the disk may wait on other writes, and can run beside the start-up.
struct PendingBackup {
    QString DataDir;
    QString Temporary; // empty when there is nothing to finish
    QDate Day;
};
BackupResult CopyDailyBackup(const QString& dataDir, const QDate& today, const QStringList& files,
                             PendingBackup* pending);
// Syncs the copy, renames it to its day and removes the backups no longer kept.
BackupResult FinishBackup(const PendingBackup& pending);

// The most a file of the backup (a name within the data folder) is copied at: what its reader ever
// takes. A larger file is left out and named; -1 for a name without a reader of its own.
qint64 BackupLimit(const QString& name);

// Of these backup days, the ones kept on `today`: the last 7 days, and the first backup of each of
// the last 12 months. Days after `today` (a clock that was set wrong) are kept too.
QList<QDate> BackupsToKeep(const QList<QDate>& backups, const QDate& today);

// The days of the backup folders, newest first.
QList<QDate> BackupDays(const QString& dataDir);
QString BackupPath(const QString& dataDir, const QDate& day);

// The copy of `name` in the newest backup that `reads` accepts (given that backup's folder as a
// data folder); empty when no backup holds one.
QString NewestGoodBackup(const QString& dataDir, const QString& name,
                         const std::function<bool(const QString& backupDir)>& reads);

// Test seam: writing the copy of the file at this position among the existing ones fails as on a
// full disk; -1 turns it off.
void FailBackupCopyAt(int file);
// Test seam: the rename that completes the day's folder fails.
void FailBackupRename(bool fail);
