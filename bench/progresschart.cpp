// Opening the progress chart on years of history: 2,000 daily files, 300,000 lines, every day
// with the history's runs, a full practice log. Each opening in a process of its own: the first
// opening there (cold: fonts, the files' first reading by the program) and a second one (warm),
// each from the call to the end of the first paint (grab() paints every control). Offscreen;
// prints tab-separated rows; asserts nothing.
// Usage: bench_progresschart [--open DIR SET]
#include "analysis/ProgressChart.h"
#include "HistoryGenerator.h"
#include "ui/Fonts.h"
#include "ui/frmJoutatsu.h"
#include "ui/widgets/ProgressGraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Processes = 7;

// A full log: 360 practice days up to the history's last day, every set practised each day.
frmJoutatsu::Sources SourcesOf(const QString& dataDir) {
    frmJoutatsu::Sources sources;
    sources.DataDir = dataDir;
    sources.Today = BenchHistory::LastDay();
    for (int record = 0; record < PracticeLogDays; ++record) {
        DayRecord& day = sources.Log[std::size_t(record)];
        day.DateText = sources.Today.addDays(-record).toString(u"yy.MM.dd"_s);
        for (int set = 0; set < 4; ++set) {
            day.Best[std::size_t(set)] = 30.0f + float((record * 37 + set * 11) % 200) / 10.0f;
            day.Count[std::size_t(set)] = BenchHistory::LinesPerDay / 4;
        }
    }
    sources.Log[FoldedDaysRecord].DateText = QString::number(BenchHistory::Days - PracticeLogDays);
    sources.No1Times.fill(25.0f);
    sources.No1Dates.fill(BenchHistory::FirstDay().toString(u"yy.MM.dd"_s));
    return sources;
}

double OpenOnce(const frmJoutatsu::Sources& sources, int set, std::size_t* dots) {
    QElapsedTimer timer;
    timer.start();
    frmJoutatsu window(sources, ChartChoices{set, int(ChartRange::All), true}, set, 4);
    window.move(0, 0);
    window.show();
    const QPixmap painted = window.grab();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *dots = window.Graph().Chart().Dots.size();
    window.hide();
    return ms;
}

// One process: the cold and the warm opening, printed as "cold warm dots".
int OpenInThisProcess(const QString& dataDir, int set) {
    const frmJoutatsu::Sources sources = SourcesOf(dataDir);
    std::size_t dots = 0;
    const double cold = OpenOnce(sources, set, &dots);
    QApplication::processEvents();
    const double warm = OpenOnce(sources, set, &dots);
    std::printf("%.2f %.2f %zu\n", cold, warm, dots);
    return 0;
}

QString MedianMax(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return u"%1 ms / %2 ms"_s.arg(ms[ms.size() / 2], 0, 'f', 1).arg(ms.back(), 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--open")
        return OpenInThisProcess(args[2], args[3].toInt());

    QTemporaryDir data;
    if (!data.isValid() || !BenchHistory::Generate(data.path())) {
        std::fprintf(stderr, "progresschart: could not write the history files\n");
        return 1;
    }
    for (const int set : {0, 1}) {
        std::vector<double> cold;
        std::vector<double> warm;
        QString dots;
        for (int i = 0; i < Processes; ++i) {
            QProcess child;
            child.start(app.applicationFilePath(), {u"--open"_s, data.path(), QString::number(set)});
            if (!child.waitForFinished(120000) || child.exitCode() != 0) {
                std::fprintf(stderr, "progresschart: the opening failed\n");
                return 1;
            }
            const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
            if (figures.size() < 3)
                return 1;
            cold.push_back(figures[0].toDouble());
            warm.push_back(figures[1].toDouble());
            dots = figures[2].trimmed();
        }
        const char* runs = set == 0 ? "30,000" : "90,000";
        std::printf(
            "progress chart, every day with the history (set of %s runs, %s dots), first opening in a "
            "process, median / max of %d\t%s\n",
            runs, qPrintable(dots), Processes, qPrintable(MedianMax(cold)));
        std::printf("progress chart, the same, second opening in the process, median / max of %d\t%s\n",
                    Processes, qPrintable(MedianMax(warm)));
    }
    return 0;
}
