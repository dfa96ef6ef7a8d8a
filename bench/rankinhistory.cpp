// Rank among all logged runs over years of history: 2,000 daily files, 300,000 lines.
// Prints figures only. Usage: picorant_rankinhistory [--keep DIR]
#include "analysis/RankInHistory.h"
#include "platform/CodePage.h"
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

constexpr int Days = 2000;
constexpr int LinesPerDay = 150;
constexpr int Repeats = 15;
constexpr qsizetype TotalByteAt = 30; // bytes 30-37: the total, right-aligned in 8

// One set in ten is the one ranked, so its 30,000 lines stay under the 16-bit limit and every
// file is read to the end; the other sets fill the rest.
int SetOfLine(int n) {
    return n % 10 == 0 ? 0 : 1 + n % 3;
}

bool Generate(const QString& dataDir) {
    QDir folder(dataDir);
    if (!folder.mkpath(HistoryFolderName()) || !folder.cd(HistoryFolderName()))
        return false;
    std::vector<QByteArray> templates;
    TopRecord run;
    run.Time = 35.123f;
    run.Laps = {4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.323f};
    for (int set = 0; set < 4; ++set)
        templates.push_back(ToAnsi(FinishedRunLine(QDate(2012, 9, 30), QTime(21, 5, 33), set, run, {})) +
                            "\r\n");

    const QDate first(2007, 1, 1);
    int n = 0;
    for (int day = 0; day < Days; ++day) {
        QByteArray bytes;
        bytes.reserve(LinesPerDay * templates[0].size());
        for (int i = 0; i < LinesPerDay; ++i, ++n) {
            QByteArray line = templates[std::size_t(SetOfLine(n))];
            char total[16];
            std::snprintf(total, sizeof total, "%8.3f", 25.0 + (n * 7919 % 60000) / 1000.0);
            line.replace(TotalByteAt, 8, total, 8);
            bytes += line;
        }
        QFile file(folder.filePath(first.addDays(day).toString(u"yyMMdd"_s) + u"t.txt"_s));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

double Milliseconds(const QString& dataDir, int set, HistoryRank* rank) {
    QElapsedTimer timer;
    timer.start();
    *rank = RankInHistory(dataDir, set, 40.0f);
    return double(timer.nsecsElapsed()) / 1e6;
}

bool DropCaches() {
    QFile drop(u"/proc/sys/vm/drop_caches"_s);
    if (!drop.open(QIODevice::WriteOnly))
        return false;
    std::fflush(nullptr);
    return drop.write("3\n") == 2;
}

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
    const bool keep = args.size() > 2 && args[1] == u"--keep";
    const QString dataDir = keep ? args[2] : temporary.path();
    if (!keep && !temporary.isValid())
        return 1;

    QElapsedTimer timer;
    timer.start();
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
