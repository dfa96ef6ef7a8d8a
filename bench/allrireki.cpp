// Opening the daily history window on a day of 2,000 runs, in a history folder of two years of
// day files: the folder listed, the day read and cut, the list filled, the window shown and
// painted once (grab() paints every control). Then choosing another day of 2,000 runs from the
// file list, to its next paint. The window opens from the main window, which has painted its
// fonts and controls by then: a small stand-in window does that first, and is timed on its own.
// Offscreen; prints tab-separated rows; asserts nothing.
#include "platform/CodePage.h"
#include "practice/Settings.h"
#include "records/History.h"
#include "records/RankingRules.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/frmAllRireki.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Repeats = 30;
constexpr int RunsADay = 2000;
constexpr int Days = 730;
const QDate Today(2012, 10, 3);

// A day of runs of all four sets, a few aborted-run days among them.
QByteArray DayFile(QDate day, int runs, std::mt19937& random) {
    std::uniform_real_distribution<float> lap(4.0f, 12.0f);
    QByteArray bytes;
    for (int n = 0; n < runs; ++n) {
        TopRecord run;
        for (float& l : run.Laps)
            l = std::round(lap(random) * 1000) / 1000;
        run.Time = 0;
        for (const float l : run.Laps)
            run.Time += l;
        run.Misses = qint16(random() % 12);
        const InsertResult result{int(random() % 120), 0, false};
        const QTime time = QTime(0, 0).addSecs(n * 40);
        bytes += ToAnsi(FinishedRunLine(day, time, int(random() % 4), run, result)) + "\r\n";
    }
    return bytes;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Figures {
    double OpenMs = 0;
    double SwitchMs = 0;
    int Lines = 0;
};

Figures OpenOnce(const QString& dataDir) {
    Settings settings;
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    frmAllRireki window(dataDir, Today, 0, settings, DefaultSizeStep);
    window.move(0, 0);
    window.show();
    QPixmap painted = window.grab();
    figures.OpenMs = double(timer.nsecsElapsed()) / 1e6;
    figures.Lines = int(window.ListLines().size());

    // The day before, also 2,000 runs: the second item of the file list.
    auto* files = window.findChild<QListWidget*>(u"lstFiles"_s);
    timer.restart();
    files->setCurrentRow(1);
    painted = window.grab();
    figures.SwitchMs = double(timer.nsecsElapsed()) / 1e6;
    window.hide();
    return figures;
}

// The fonts and controls the main window has shown before the menu item can be chosen.
double StandInMainWindow() {
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    auto* grid = new QLabel(u"the_quick_brown_fox 基本英単語1500"_s, &window);
    grid->setFont(Fonts::Named(Fonts::Gothic, 12));
    auto* label = new QLabel(u"< 基本英単語1500 >  12.345"_s, &window);
    label->setFont(Fonts::Interface(10));
    label->move(0, 30);
    auto* list = new QListWidget(&window);
    list->addItem(u"item"_s);
    list->move(0, 60);
    window.show();
    const QPixmap painted = window.grab();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    if (!data.isValid() || !QDir(data.path()).mkpath(HistoryFolderName())) {
        std::fprintf(stderr, "allrireki: no data folder\n");
        return 1;
    }
    std::mt19937 random(20121003);
    const QString folder = data.filePath(HistoryFolderName()) + QLatin1Char('/');
    bool written = true;
    for (int d = 0; d < Days; ++d) {
        const QDate day = Today.addDays(-d);
        const int runs = d <= 1 ? RunsADay : 20;
        written = written && Write(data.filePath(FinishedRunFileName(day)), DayFile(day, runs, random));
        if (d % 10 == 0)
            written = written && Write(data.filePath(AbortedRunFileName(day)), DayFile(day, 3, random));
    }
    if (!written) {
        std::fprintf(stderr, "allrireki: could not write the history\n");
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
        QApplication::processEvents(); // the hidden window's leftovers, outside the figure
    }
    std::sort(opens.begin(), opens.end());
    std::sort(switches.begin(), switches.end());
    const int files = int(QDir(folder).entryList(QDir::Files).size());
    std::printf("daily history window: a stand-in main window shown and painted first\t%.2f ms\n", standIn);
    std::printf("daily history window: open on a day of %d runs (%d files), to first paint; first after the "
                "stand-in\t%.2f ms\n",
                first.Lines, files, first.OpenMs);
    std::printf("daily history window: the same, median / max of %d\t%.2f ms / %.2f ms\n", Repeats,
                opens[opens.size() / 2], opens.back());
    std::printf(
        "daily history window: choose another day of %d runs, to its paint, median / max of %d\t%.2f ms / "
        "%.2f ms\n",
        RunsADay, Repeats, switches[switches.size() / 2], switches.back());
    return 0;
}
