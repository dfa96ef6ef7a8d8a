// The record check (--check) over a full data folder: four sets with full rankings, run details,
// letter pairs, weak words and word books, a full practice log, and 300,000 history lines.
// Prints figures only. Usage: bench_check [--keep DIR]
#include "BenchRecords.h"
#include "HistoryGenerator.h"
#include "analysis/WeakWords.h"
#include "app/RecordCheck.h"
#include "practice/Settings.h"
#include "records/DetailRules.h"
#include "records/PracticeLog.h"
#include "storage/RecordFile.h"
#include "wordbook/WordBook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Fifteen runs of the check: the first is printed on its own, and the sorted list gives the median
// at index 7 and the minimum at index 0.
constexpr int Repeats = 15;

// True only when the file opens and every byte is written. Truncate means a longer file already at
// the path leaves no tail.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Sample files of non-zero times, so that every value is looked at.
QByteArray Samples(qsizetype count) {
    QByteArray bytes;
    bytes.reserve(count * 4);
    for (qsizetype i = 0; i < count; ++i) {
        // Each value is a native-order float that cycles through 0.1 + (i % 97) / 100, from 0.1 to
        // 1.06 (i = 100 gives 0.13), so none is zero.
        const float value = 0.1f + float(i % 97) / 100;
        bytes.append(reinterpret_cast<const char*>(&value), 4);
    }
    return bytes;
}

bool WriteFullFolder(const QString& dir) {
    const BenchRecords::History history = BenchRecords::FullHistory();
    QString error;
    if (!QDir(dir).mkpath(WordBookFolderName()))
        return false;
    // Each set gets its ranking, details, letter-pair samples, weak-word samples and word book.
    // The first write that fails ends the function with false.
    for (int set = 0; set < WordSetCount; ++set) {
        QStringList book = NewWordBook(set);
        for (QString& line : book)
            line = SavedLine(WordOf(line), true, u"覚えにくい, 要注意"_s);
        if (!WriteRankingFile(dir, set, history.Ranking, &error) ||
            !WriteDetailFile(dir, set, history.Details, &error) ||
            !WriteAll(DataPath(dir, PairFileName(set)), Samples(qsizetype(PairRecords) * PairSamples)) ||
            !WriteAll(DataPath(dir, WeakWordFileName(set)),
                      Samples(qsizetype(WordsPerSet) * WeakWordSamples * 2)) ||
            !WriteWordBook(dir, set, book, &error))
            return false;
    }
    // Index 0 is dated 26.12.13 and each later index one day earlier. Every day gets the same best
    // of 35.25 and count of 40.
    PracticeLog log;
    for (int day = 0; day < PracticeLogDays; ++day) {
        log[std::size_t(day)].DateText = QDate(2026, 12, 13).addDays(-day).toString(u"yy.MM.dd"_s);
        log[std::size_t(day)].Best.fill(35.25f);
        log[std::size_t(day)].Count.fill(40);
    }
    return WritePracticeLog(dir, log, &error) && WriteSettingsFile(dir, Settings{}, &error);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QStringList args = app.arguments();
    // The folder is kept only for exactly "--keep DIR" as the first two arguments. The temporary
    // folder is still created but goes unused.
    const bool keep = args.size() > 2 && args[1] == u"--keep";
    const QString dataDir = keep ? args[2] : temporary.path();
    if (!keep && !temporary.isValid())
        return 1;

    QElapsedTimer timer;
    timer.start();
    // The whole folder is written only when its history folder is missing, so a kept DIR that has
    // one is checked as it stands. The printed write time is then near zero.
    if (!QFile::exists(dataDir + u'/' + HistoryFolderName()) &&
        (!WriteFullFolder(dataDir) || !BenchHistory::Generate(dataDir))) {
        std::fprintf(stderr, "check: could not write the data folder\n");
        return 1;
    }
    // The line count comes from the generator's constants, not from the folder.
    std::printf("data folder: four full sets, %d history lines (%.0f ms to write)\n",
                BenchHistory::Days * BenchHistory::LinesPerDay, double(timer.elapsed()));

    std::vector<double> times;
    RecordCheck check;
    for (int i = 0; i < Repeats; ++i) {
        timer.restart();
        // Only the last repeat's result is kept; its file and problem counts are the ones printed.
        check = CheckRecords(dataDir);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The first time is read before sorting, which loses the order of the runs.
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("record check: first %.1f ms, median %.1f ms, min %.1f ms (%d files, %lld problems)\n", first,
                times[times.size() / 2], times.front(), check.FilesChecked, qlonglong(check.Problems.size()));
    for (const RecordProblem& problem : check.Problems)
        std::printf("  %s: %s\n", qPrintable(problem.File), qPrintable(problem.What));
    // Exits with 1 when the last check reported any problem, after listing each one.
    return check.Problems.isEmpty() ? 0 : 1;
}
