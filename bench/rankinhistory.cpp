// Rank among all logged runs over years of history: 2,000 daily files, 300,000 lines.
// Prints figures only. Usage: bench_rankinhistory [--keep DIR]
#include "analysis/RankInHistory.h"
#include "HistoryGenerator.h"
#include "records/History.h"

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

using BenchHistory::Days;
using BenchHistory::Generate;
using BenchHistory::LinesPerDay;

// Each warm figure is the median and the minimum of this many timed calls for one set.
constexpr int Repeats = 15;

// Times one RankInHistory call over the data folder for the given set, with 40.0 as its third
// argument. The result goes back through rank so the caller can print it. The nanosecond count is
// divided by 1e6 to give milliseconds.
double Milliseconds(const QString& dataDir, int set, HistoryRank* rank) {
    QElapsedTimer timer;
    timer.start();
    *rank = RankInHistory(dataDir, set, 40.0f);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Writing 3 to drop_caches makes Linux drop the page cache along with dentries and inodes, so the
// next run reads from disk. Without permission the open fails, this returns false, and the cold
// run is skipped.
bool DropCaches() {
    QFile drop(u"/proc/sys/vm/drop_caches"_s);
    if (!drop.open(QIODevice::WriteOnly))
        return false;
    // Flushes every open C output stream before the caches are dropped.
    std::fflush(nullptr);
    // Counts as success only when both bytes of "3\n" are written.
    return drop.write("3\n") == 2;
}

// Takes the times by value, so sorting leaves the caller's vector alone. With 15 times the median
// is index 7, the eighth smallest. The rank printed is the one from the last timed call.
void Report(const char* label, std::vector<double> times, const HistoryRank& rank) {
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %7.2f ms  min %7.2f ms  (%s, %s)\n", label, times[times.size() / 2],
                times.front(), qPrintable(rank.Text), qPrintable(rank.ToolTip));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QStringList args = app.arguments();
    // The --keep DIR form needs the program name, the flag and a folder. Otherwise the temporary
    // folder is used, and it is deleted when main returns.
    const bool keep = args.size() > 2 && args[1] == u"--keep";
    const QString dataDir = keep ? args[2] : temporary.path();
    if (!keep && !temporary.isValid())
        return 1;

    QElapsedTimer timer;
    timer.start();
    // Generates only when the history folder is missing, so a kept folder is reused and the
    // printed write time then covers just this check.
    if (!QFile::exists(dataDir + u'/' + HistoryFolderName()) && !Generate(dataDir)) {
        std::fprintf(stderr, "could not write the history files\n");
        return 1;
    }
    std::printf("history: %d files, %d lines (%.0f ms to write)\n", Days, Days * LinesPerDay,
                double(timer.elapsed()));

    HistoryRank rank;
    if (DropCaches()) {
        const double cold = Milliseconds(dataDir, 0, &rank);
        std::printf("%-44s %7.2f ms  (%s)\n", "rank in history, cold cache, set of 30,000", cold,
                    qPrintable(rank.Text));
    } else {
        std::printf("%-44s skipped (drop_caches not permitted)\n", "rank in history, cold cache");
    }

    // This untimed call keeps first disk reads out of the warm figures, including the reads for
    // set 1.
    Milliseconds(dataDir, 0, &rank); // warms the page cache
    for (const int set : {0, 1}) {
        std::vector<double> times;
        for (int i = 0; i < Repeats; ++i)
            times.push_back(Milliseconds(dataDir, set, &rank));
        Report(set == 0 ? "rank in history, warm, set of 30,000 lines"
                        : "rank in history, warm, set of 90,000 lines",
               times, rank);
    }
    return 0;
}
