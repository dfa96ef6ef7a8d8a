/*
 * Makes one dated copy of the data folder's files a day, in two steps joined by a PendingBackup.
 * CopyDailyBackup removes leftover temporary folders, then copies each existing file through
 * CopyFile into a temporary folder. Any file larger than BackupLimit is left out. On success the
 * copy fills the PendingBackup. FinishBackup syncs the file system, renames the temporary folder
 * to its day, syncs the backup folder and deletes the days BackupsToKeep drops. MakeDailyBackup
 * runs both in order; NewestGoodBackup searches the dated folders newest first, and two globals
 * let tests fail a copy or the rename.
 */
#include "app/Backup.h"

#include "analysis/WeakWords.h"
#include "practice/OwnWordList.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"
#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int KeptDays = 7;
constexpr int KeptMonths = 12;
const QString DayFormat = u"yyyy-MM-dd"_s;

// Position in CopyDailyBackup's list of present files whose copy fails as on a full disk; -1
// matches none.
int g_failingFile = -1;
bool g_failingRename = false;

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QString Reason(int error) {
    return error == ENOSPC ? u"ディスクの空き容量が足りません。"_s
                           : QString::fromLocal8Bit(std::strerror(error));
}

// Repeats until every byte is written: a short write advances, an interrupted one retries, and a
// write of 0 bytes sets ENOSPC so Reason shows the full-disk message.
bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// One sync of the file system for all the copies and their folders: a sync of each file costs a
// journal commit each, ten times the whole copy.
bool SyncFileSystem(const QString& path) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    // errno is restored after close so the caller's Reason(errno) reports the syncfs error.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Errors are ignored: the rename has already succeeded when this runs.
void SyncFolder(const QString& path) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Unreadable and TooLarge leave one file out and let the backup go on; Failed stops the whole
// backup.
enum class Copy { Done, Unreadable, TooLarge, Failed };

// A file that cannot be read to its end leaves no copy at all: half a record file would pass for
// a good one.
Copy CopyFile(const QString& from, const QString& to, qint64 limit, bool failWrite, std::vector<char>& buffer,
              QString* problem) {
    // Never blocks: a FIFO or a folder in a file's place is left out and named.
    QString unreadable;
    const int in = OpenReadable(from, &unreadable);
    if (in < 0) {
        *problem = u"「%1」を読み込めなかったので、バックアップに含めていません。\n%2"_s.arg(Shown(from),
                                                                                             unreadable);
        return Copy::Unreadable;
    }
    // More than the file's reader ever takes is damage, or not ours: copied every day it would cost
    // start-up seconds and the disk its size for every kept day.
    struct stat info = {};
    // Checked before the copy is created, so a file that is too large leaves nothing behind. A
    // limit of -1 skips the check, and a failing fstat lets the file through.
    if (limit >= 0 && ::fstat(in, &info) == 0 && qint64(info.st_size) > limit) {
        *problem =
            u"「%1」は大きすぎる（%2 バイト、読み込むのは %3 バイトまで）ので、バックアップに含めていません。"_s
                .arg(Shown(from))
                .arg(qint64(info.st_size))
                .arg(limit);
        ::close(in);
        return Copy::TooLarge;
    }
    // O_EXCL: the open fails rather than overwrite a file already at the target.
    const int out = ::open(Native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        *problem = u"「%1」をバックアップにコピーできませんでした。\n%2"_s.arg(Shown(from), Reason(errno));
        ::close(in);
        return Copy::Failed;
    }
    Copy result = Copy::Done;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *problem = u"「%1」を読み込めなかったので、バックアップに含めていません。\n%2"_s.arg(
                Shown(from), Reason(errno));
            result = Copy::Unreadable;
            break;
        }
        if (n == 0)
            break;
        // The test seam fails the first chunk; an empty file has no chunk and is copied.
        if (failWrite) {
            errno = ENOSPC;
        } else if (WriteAll(out, buffer.data(), n)) {
            continue;
        }
        *problem = u"「%1」をバックアップにコピーできませんでした。\n%2"_s.arg(Shown(from), Reason(errno));
        result = Copy::Failed;
        break;
    }
    // A close error is reported only when nothing failed before, so the first message stands.
    if (::close(out) != 0 && result == Copy::Done) {
        *problem = u"「%1」をバックアップにコピーできませんでした。\n%2"_s.arg(Shown(from), Reason(errno));
        result = Copy::Failed;
    }
    ::close(in);
    // Every outcome but Done removes the partial copy.
    if (result != Copy::Done)
        ::unlink(Native(to).constData());
    return result;
}

QDate DayOf(const QString& name) {
    const QDate day = QDate::fromString(name, DayFormat);
    // The round trip turns away any name that does not read back as exactly the same text, so only
    // folders named in DayFormat count as backups.
    return day.isValid() && day.toString(DayFormat) == name ? day : QDate();
}

int MonthNumber(const QDate& day) {
    // Consecutive months differ by one across a year's end: 2024-12 gives 24299, 2025-01 gives
    // 24300.
    return day.year() * 12 + day.month() - 1;
}

} // namespace

qint64 BackupLimit(const QString& name) {
    // record() below matches only a name with no folder part.
    const QString file = name.section(u'/', -1);
    const auto record = [&](const QString& prefix) {
        return name == file && file.startsWith(prefix) && file.endsWith(u".log"_s);
    };
    if (name == u"ComEW.pql"_s)
        return MaxSettingsFileBytes();
    if (name == u"PastE.log"_s)
        return MaxPracticeLogBytes;
    if (record(u"Time"_s))
        return MaxRankingFileBytes;
    if (record(u"Dtld"_s))
        return MaxDetailFileBytes;
    if (record(u"Bptn"_s))
        return qint64(PairRecords) * PairSamples * 4;
    if (record(u"Poor"_s))
        return qint64(WordsPerSet) * WeakWordSamples * 2 * 4; // ten times and losses per word
    if (name == DictionaryFileName())
        return MaxDictionaryBytes;
    if (name.startsWith(WordBookFolderName() + u'/'))
        return MaxWordBookBytes;
    if (name.startsWith(OwnListFolderName() + u'/'))
        return MaxOwnListBytes;
    return -1;
}

QString BackupPath(const QString& dataDir, const QDate& day) {
    return DataPath(dataDir, QString::fromUtf16(BackupFolderName) + u'/' + day.toString(DayFormat));
}

QList<QDate> BackupDays(const QString& dataDir) {
    QList<QDate> days;
    const QDir folder(DataPath(dataDir, QString::fromUtf16(BackupFolderName)));
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDate day = DayOf(name);
        if (day.isValid())
            days << day;
    }
    // Newest first, so NewestGoodBackup's first match is the newest backup.
    std::sort(days.begin(), days.end(), std::greater<>());
    return days;
}

QList<QDate> BackupsToKeep(const QList<QDate>& backups, const QDate& today) {
    QList<QDate> days = backups;
    // Ascending, so the first day met in a month is that month's earliest backup.
    std::sort(days.begin(), days.end());
    const QDate firstRecent = today.addDays(-(KeptDays - 1));
    const int firstMonth = MonthNumber(today) - (KeptMonths - 1);
    QList<QDate> kept;
    int previousMonth = -1;
    for (const QDate& day : days) {
        const int month = MonthNumber(day);
        const bool firstOfMonth = month != previousMonth;
        previousMonth = month;
        // With today 2025-06-15, firstRecent is 2025-06-09 and firstMonth is July 2024. So
        // 2025-05-02, the first of May, is kept; 2025-05-20 is not; and 2024-06-30 is not, being
        // before July 2024.
        if (day >= firstRecent || (firstOfMonth && month >= firstMonth))
            kept << day;
    }
    return kept;
}

BackupResult CopyDailyBackup(const QString& dataDir, const QDate& today, const QStringList& files,
                             PendingBackup* pending) {
    BackupResult result;
    const QString backups = DataPath(dataDir, QString::fromUtf16(BackupFolderName));
    QDir backupFolder(backups);
    // A copy that was interrupted is never finished: it is started again from the files.
    for (const QString& name :
         backupFolder.entryList({u"*"_s + TemporarySuffix}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(backupFolder.filePath(name)).removeRecursively();

    const QString target = BackupPath(dataDir, today);
    // Today's folder exists already: no copy, Made stays false and there are no problems.
    if (QFileInfo::exists(target))
        return result;
    QStringList present;
    for (const QString& name : files) {
        // A link whose target is gone is there, and is named as unreadable.
        if (!PathMissing(DataPath(dataDir, name)))
            present << name;
    }
    // Nothing present leaves no folder and nothing pending.
    if (present.isEmpty())
        return result;

    const QString temporary = target + TemporarySuffix;
    if (!QDir().mkpath(temporary)) {
        result.Problems << BackupProblem{
            {}, u"バックアップのフォルダ「%1」を作成できませんでした。"_s.arg(Shown(temporary))};
        return result;
    }
    std::vector<char> buffer(1 << 20);
    bool failed = false;
    for (qsizetype i = 0; i < present.size() && !failed; ++i) {
        const QString& name = present.at(i);
        const QString to = DataPath(temporary, name);
        const QString subfolder = QFileInfo(to).absolutePath();
        // A name with a folder part needs that folder inside the copy first.
        if (!QFileInfo::exists(subfolder)) {
            if (!QDir().mkpath(subfolder)) {
                result.Problems << BackupProblem{
                    {}, u"バックアップのフォルダ「%1」を作成できませんでした。"_s.arg(Shown(subfolder))};
                failed = true;
                break;
            }
        }
        QString problem;
        const Copy copy =
            CopyFile(DataPath(dataDir, name), to, BackupLimit(name), g_failingFile == i, buffer, &problem);
        if (copy != Copy::Done)
            result.Problems << BackupProblem{copy == Copy::Failed ? QString() : DataPath(dataDir, name),
                                             problem};
        failed = copy == Copy::Failed;
    }
    if (failed) {
        // A stopped copy removes the temporary folder and leaves pending untouched, so the caller
        // has nothing to finish.
        QDir(temporary).removeRecursively();
        return result;
    }
    *pending = PendingBackup{dataDir, temporary, today};
    return result;
}

BackupResult FinishBackup(const PendingBackup& pending) {
    BackupResult result;
    const QString& dataDir = pending.DataDir;
    const QString& temporary = pending.Temporary;
    const QDate& today = pending.Day;
    const QString target = BackupPath(dataDir, today);
    bool failed = false;
    // The sync comes before the rename, so a dated folder never holds files whose bytes are not
    // yet on the disk.
    if (!SyncFileSystem(temporary)) {
        result.Problems << BackupProblem{{},
                                         u"バックアップ「%1」をディスクに書き込めませんでした。\n%2"_s.arg(
                                             Shown(temporary), Reason(errno))};
        failed = true;
    }
    if (!failed) {
        if (g_failingRename ? (errno = ENOSPC, true)
                            : ::rename(Native(temporary).constData(), Native(target).constData()) != 0) {
            result.Problems << BackupProblem{
                {},
                u"バックアップのフォルダ「%1」を作成できませんでした。\n%2"_s.arg(Shown(target),
                                                                                  Reason(errno))};
            failed = true;
        }
    }
    if (failed) {
        QDir(temporary).removeRecursively();
        return result;
    }
    // Syncs the backup folder so the rename itself reaches the disk.
    SyncFolder(DataPath(dataDir, QString::fromUtf16(BackupFolderName)));
    result.Made = true;

    // Old backups go only once today's is complete.
    const QList<QDate> days = BackupDays(dataDir);
    // Days are read after the rename, so today is among them; being on or after firstRecent, it is
    // kept.
    const QList<QDate> kept = BackupsToKeep(days, today);
    for (const QDate& day : days) {
        if (!kept.contains(day))
            QDir(BackupPath(dataDir, day)).removeRecursively();
    }
    return result;
}

BackupResult MakeDailyBackup(const QString& dataDir, const QDate& today, const QStringList& files) {
    PendingBackup pending;
    BackupResult result = CopyDailyBackup(dataDir, today, files, &pending);
    // An empty Temporary means the copy stopped, today's folder existed or no file was present.
    if (pending.Temporary.isEmpty())
        return result;
    const BackupResult finished = FinishBackup(pending);
    result.Made = finished.Made;
    result.Problems << finished.Problems;
    return result;
}

QString NewestGoodBackup(const QString& dataDir, const QString& name,
                         const std::function<bool(const QString& backupDir)>& reads) {
    for (const QDate& day : BackupDays(dataDir)) {
        const QString folder = BackupPath(dataDir, day);
        const QString copy = DataPath(folder, name);
        // isFile passes over a missing copy or a folder in its place before reads runs; reads gets
        // the backup folder, and the first backup it accepts wins.
        if (QFileInfo(copy).isFile() && reads(folder))
            return copy;
    }
    return {};
}

void FailBackupCopyAt(int file) {
    g_failingFile = file;
}

void FailBackupRename(bool fail) {
    g_failingRename = fail;
}
