// The meanings of words from the desktop's EDICT dictionary: the index built from the file (in
// this thread, and on the book's worker as the windows have it), its peak memory, one lookup, and
// the share of each built-in set that gets a meaning. Prints figures only; on standard error,
// `--missing` lists the words without a meaning and `--list` every word with its meanings.
#include "app/Meanings.h"
#include "practice/WordSet.h"
#include "wordbook/Edict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Repeats = 5;

double StatusMegaBytes(const char* key) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(double(values.size()) * share))];
}

double Milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// The processor time of this thread: on a machine busy with other work, what the build itself
// costs.
double ThreadMilliseconds() {
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool listMissing = QCoreApplication::arguments().contains(u"--missing"_s);
    const bool listAll = QCoreApplication::arguments().contains(u"--list"_s);
    const QString path = DefaultEdictPath();
    if (!QFileInfo(path).isFile()) {
        std::fprintf(stderr, "meanings: %s is missing (sudo apt install edict)\n", qPrintable(path));
        return 1;
    }

    // The first build, in a fresh process, shows the peak: the file's bytes and the postings
    // while they are sorted.
    const double residentBefore = StatusMegaBytes("VmRSS:");
    const double peakBefore = StatusMegaBytes("VmHWM:");
    QString error;
    QElapsedTimer timer;
    double cpu = ThreadMilliseconds();
    timer.start();
    EdictIndex index = EdictIndex::Read(path, &error);
    std::vector<double> builds{Milliseconds(timer)};
    std::vector<double> cpus{ThreadMilliseconds() - cpu};
    const double peakAfter = StatusMegaBytes("VmHWM:");
    if (index.IsEmpty()) {
        std::fprintf(stderr, "meanings: %s\n", qPrintable(error));
        return 1;
    }
    for (int r = 1; r < Repeats; ++r) {
        index = EdictIndex();
        cpu = ThreadMilliseconds();
        timer.restart();
        index = EdictIndex::Read(path, &error);
        builds.push_back(Milliseconds(timer));
        cpus.push_back(ThreadMilliseconds() - cpu);
    }
    std::vector<double> workers;
    for (int r = 0; r < Repeats; ++r) {
        MeaningBook book(path);
        timer.restart();
        book.Wait();
        workers.push_back(Milliseconds(timer));
        if (book.Status() != MeaningBook::State::Ready)
            return 1;
    }

    std::vector<double> lookups;
    for (const QString& word : WordList(0)) {
        timer.restart();
        const QStringList meanings = index.Meanings(word);
        lookups.push_back(double(timer.nsecsElapsed()) / 1e3);
        if (meanings.size() > MaxMeanings)
            return 1;
    }

    std::printf("meanings: index built from the %.1f MB dictionary (read and indexed), median / max of %d ; "
                "processor time, median\t%.0f ms / %.0f ms ; %.0f ms\n",
                double(QFileInfo(path).size()) / 1e6, Repeats, Median(builds),
                *std::max_element(builds.begin(), builds.end()), Median(cpus));
    std::printf("meanings: the same on the book's worker thread (MeaningBook::Wait), median / max of %d\t"
                "%.0f ms / %.0f ms\n",
                Repeats, Median(workers), *std::max_element(workers.begin(), workers.end()));
    std::printf("meanings: peak memory (VmHWM) before / after the first build ; the index "
                "(MemoryBytes, %zu postings)\t%.1f MB / %.1f MB (resident before %.1f MB) ; %.1f MB\n",
                index.Postings(), peakBefore, peakAfter, residentBefore, double(index.MemoryBytes()) / 1e6);
    std::printf("meanings: one lookup over the %lld words of set 0, median / p99 / max\t"
                "%.1f µs / %.1f µs / %.1f µs\n",
                static_cast<long long>(WordList(0).size()), Median(lookups), Percentile(lookups, 0.99),
                *std::max_element(lookups.begin(), lookups.end()));
    for (int set = 0; set < WordSetCount; ++set) {
        int found = 0;
        for (const QString& word : WordList(set)) {
            const QStringList meanings = index.Meanings(word);
            if (!meanings.isEmpty())
                ++found;
            if (listAll || (listMissing && meanings.isEmpty()))
                std::fprintf(stderr, "%d\t%s\t%s\n", set, qPrintable(word),
                             JoinMeanings(meanings).toUtf8().constData());
        }
        std::printf("meanings: words of set %d (%s) with a meaning\t%d of %lld (%.1f %%)\n", set,
                    qPrintable(WordSetInfoOf(set).Suffix), found,
                    static_cast<long long>(WordList(set).size()),
                    100.0 * found / double(WordList(set).size()));
    }
    return 0;
}
