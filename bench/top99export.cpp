// The Top 99 export of a full ranking, from reading the ranking file to the written text file
// whose path would go to the desktop. Prints tab-separated rows; asserts nothing.
#include "records/Top99Export.h"
#include "BenchRecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Repeats = 50;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    QString error;
    if (!data.isValid() || !WriteRankingFile(data.path(), 0, BenchRecords::FullHistory().Ranking, &error)) {
        std::fprintf(stderr, "top99: could not write the ranking: %s\n", qPrintable(error));
        return 1;
    }

    QString path;
    // The first export creates the folder and the file; the rest replace it, as a user's do.
    if (!ExportTop99(data.path(), 0, false, QDate(2012, 10, 3), &path, &error)) {
        std::fprintf(stderr, "top99: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool written = ExportTop99(data.path(), 0, false, QDate(2012, 10, 3), &path, &error);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!written) {
            std::fprintf(stderr, "top99: %s\n", qPrintable(error));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("Top 99 export of 100 places (%lld bytes), median / max of %d\t%.2f ms / %.2f ms\n",
                QFileInfo(path).size(), Repeats, times[times.size() / 2], times.back());
    return 0;
}
