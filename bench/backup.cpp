// The daily backup at start-up on a data folder of four full sets: full rankings and run details,
// full letter-pair and weak-word files, word books of 1500 noted entries, 500 dictionaries, the
// settings and a year of practice log, beside the backups of a user of a year (7 days and 11
// months). Each repeat is the first start of a new day: the copy that start-up waits for, then
// apart the part that runs beside it (the sync, the rename and the removal of the backup that falls
// out of the kept ones). Then a second start of the same day, which finds the copy made. On the file system
// of TMPDIR; prints tab-separated rows (medians of 30); asserts nothing.
#include "app/Backup.h"
#include "BenchRecords.h"
#include "app/Program.h"
#include "practice/Settings.h"
#include "records/PracticeLog.h"
#include "storage/RecordFile.h"
#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using BenchRecords::PairFile;
using BenchRecords::Single;
using BenchRecords::WeakFile;
using BenchRecords::WriteFile;

constexpr int Repeats = 30;

bool FullDataFolder(const QString& dir) {
    const BenchRecords::History history = BenchRecords::FullHistory();
    QString error;
    bool ok = QDir(dir).mkpath(WordBookFolderName());
    for (int set = 0; set < WordSetCount && ok; ++set) {
        const QString suffix = WordSetInfoOf(set).Suffix;
        QStringList lines = NewWordBook(set);
        for (int n = 0; n < lines.size(); ++n)
            lines[n] =
                SavedLine(WordOf(lines[n]), n % 7 == 0, u"意味とメモ その%1、例文も少し書いておく"_s.arg(n));
        ok = WriteRankingFile(dir, set, history.Ranking, &error) &&
             WriteDetailFile(dir, set, history.Details, &error) &&
             WriteFile(DataPath(dir, u"Bptn"_s + suffix + u".log"_s), PairFile()) &&
             WriteFile(DataPath(dir, u"Poor"_s + suffix + u".log"_s), WeakFile()) &&
             WriteWordBook(dir, set, lines, &error);
    }
    DictionaryList dictionaries;
    for (int k = 0; k < 500; ++k)
        dictionaries.append({u"辞書%1"_s.arg(k), u"https://dictionary%1.example/?q="_s.arg(k)});
    PracticeLog log{};
    const QDate first(2025, 12, 1);
    for (int day = 0; day < PracticeLogDays; ++day) {
        for (int run = 0; run < 5; ++run)
            UpdatePracticeLog(log, run % WordSetCount, 80.0f + float(run),
                              first.addDays(day).toString(u"yy.MM.dd"), run);
    }
    return ok && WriteDictionaryList(dir, dictionaries, &error) &&
           WriteSettingsFile(dir, Settings{}, &error) && WritePracticeLog(dir, log, &error);
}

qint64 BytesUnder(const QString& dir) {
    qint64 bytes = 0;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    if (!data.isValid() || !FullDataFolder(data.path())) {
        std::fprintf(stderr, "backup: could not write the data folder\n");
        return 1;
    }
    const QStringList files = Program::RepairedFiles();
    const QDate start(2026, 12, 1);
    // A year of backups before the first timed start.
    for (int month = 11; month >= 1; --month) {
        if (!MakeDailyBackup(data.path(), start.addMonths(-month), files).Made)
            return 1;
    }
    for (int day = 7; day >= 1; --day) {
        if (!MakeDailyBackup(data.path(), start.addDays(-day), files).Made)
            return 1;
    }

    std::vector<double> firstStart;
    std::vector<double> finish;
    std::vector<double> sameDay;
    for (int r = 0; r < Repeats; ++r) {
        const QDate today = start.addDays(r);
        QElapsedTimer timer;
        timer.start();
        PendingBackup pending;
        const BackupResult copied = CopyDailyBackup(data.path(), today, files, &pending);
        firstStart.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const BackupResult made = FinishBackup(pending);
        finish.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!copied.Problems.isEmpty() || !made.Made || !made.Problems.isEmpty()) {
            std::fprintf(stderr, "backup: the copy failed\n");
            return 1;
        }
        timer.restart();
        PendingBackup none;
        CopyDailyBackup(data.path(), today, files, &none);
        sameDay.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const qint64 copied = BytesUnder(BackupPath(data.path(), start.addDays(Repeats - 1)));
    std::printf(
        "backup, first start of a day: the copy (%.1f MB in %lld files; %lld backups kept)\t%.2f ms median, "
        "%.2f ms worst\n",
        double(copied) / 1e6, static_cast<long long>(files.size()),
        static_cast<long long>(BackupDays(data.path()).size()), Median(firstStart),
        *std::max_element(firstStart.begin(), firstStart.end()));
    std::printf(
        "backup, beside the start-up: sync, rename, old ones removed\t%.2f ms median, %.2f ms worst\n",
        Median(finish), *std::max_element(finish.begin(), finish.end()));
    std::printf("backup, second start of the same day\t%.3f ms median, %.3f ms worst\n", Median(sameDay),
                *std::max_element(sameDay.begin(), sameDay.end()));
    return 0;
}
