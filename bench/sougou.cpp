// Opening the overall results window on the full records of all four sets: four rankings read
// (and, for F2, four run detail files), the window built, shown and painted once (grab() paints
// every control). Then F2 to the next view, to its paint. A small stand-in for the main window
// shows and paints the fonts first and is timed on its own.
// Offscreen; prints tab-separated rows; asserts nothing.
#include "BenchRecords.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/frmSougou.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Repeats = 30;

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Figures {
    double OpenMs = 0;
    double BuiltMs = 0; // of OpenMs: files read and the window built, before it shows
    double SwitchMs = 0;
};

Figures OpenOnce(const QString& dataDir) {
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    frmSougou window(dataDir, DefaultSizeStep, FrameSize{});
    figures.BuiltMs = double(timer.nsecsElapsed()) / 1e6;
    window.move(0, 0);
    window.show();
    QPixmap painted = window.grab();
    figures.OpenMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    window.NextView();
    painted = window.grab();
    figures.SwitchMs = double(timer.nsecsElapsed()) / 1e6;
    window.hide();
    return figures;
}

double StandInMainWindow() {
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    auto* grid = new QLabel(u"the_quick_brown_fox 基本英単語1500"_s, &window);
    grid->setFont(Fonts::Named(Fonts::Gothic, 12));
    auto* label = new QLabel(u"< 基本英単語1500 >  12.345"_s, &window);
    label->setFont(Fonts::Interface(10));
    label->move(0, 30);
    window.show();
    const QPixmap painted = window.grab();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    if (!data.isValid()) {
        std::fprintf(stderr, "sougou: no data folder\n");
        return 1;
    }
    const BenchRecords::History history = BenchRecords::FullHistory();
    bool written = true;
    for (int set = 0; set < WordSetCount; ++set) {
        written = written && Write(data.filePath(RankingFileName(set)), SerializeRanking(history.Ranking));
        written = written && Write(data.filePath(DetailFileName(set)), SerializeDetails(history.Details));
    }
    if (!written) {
        std::fprintf(stderr, "sougou: could not write the records\n");
        return 1;
    }

    const double standIn = StandInMainWindow();
    const Figures first = OpenOnce(data.path());
    QApplication::processEvents();
    std::vector<double> opens;
    std::vector<double> switches;
    for (int i = 0; i < Repeats; ++i) {
        const Figures figures = OpenOnce(data.path());
        opens.push_back(figures.OpenMs);
        switches.push_back(figures.SwitchMs);
        QApplication::processEvents();
    }
    std::sort(opens.begin(), opens.end());
    std::sort(switches.begin(), switches.end());
    std::printf("overall results: a stand-in main window shown and painted first\t%.2f ms\n", standIn);
    std::printf(
        "overall results: open on four full rankings, to first paint; first after the stand-in\t%.2f ms\n",
        first.OpenMs);
    std::printf("overall results: of that first opening, the files read and the window built\t%.2f ms\n",
                first.BuiltMs);
    std::printf("overall results: the same, median / max of %d\t%.2f ms / %.2f ms\n", Repeats,
                opens[opens.size() / 2], opens.back());
    std::printf("overall results: F2 to the 1 %% view (four run detail files), to its paint, median / max of "
                "%d\t%.2f ms / %.2f ms\n",
                Repeats, switches[switches.size() / 2], switches.back());
    return 0;
}
