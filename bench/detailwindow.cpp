// Opening the record detail window on a full record, as it opens after every run: the files
// read, the run analysed, the controls built and laid out, the window shown and painted once
// (grab() paints every control). Offscreen; prints tab-separated rows; asserts nothing.
#include "BenchRecords.h"
#include "platform/SystemClock.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/FormD.h"
#include "ui/Layout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Repeats = 30;
constexpr int JustFinished = 2;

// Milliseconds from construction to the end of the first paint; -1 when the record was unreadable.
double OpenOnce(const QString& dataDir, Settings& settings, const Clock& clock, qint64* paintedPixels) {
    QElapsedTimer timer;
    timer.start();
    FormD form(dataDir, 0, JustFinished, QString(), settings, clock, DefaultSizeStep);
    if (form.Failed())
        return -1;
    form.move(0, 0);
    form.show();
    const QPixmap painted = form.grab();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *paintedPixels = qint64(painted.width()) * painted.height();
    form.hide();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    const BenchRecords::History history = BenchRecords::FullHistory();
    QString error;
    if (!data.isValid() || !WriteRankingFile(data.path(), 0, history.Ranking, &error) ||
        !WriteDetailFile(data.path(), 0, history.Details, &error)) {
        std::fprintf(stderr, "detailwindow: could not write the records: %s\n", qPrintable(error));
        return 1;
    }

    Settings settings;
    SystemClock clock;
    qint64 pixels = 0;
    const double first = OpenOnce(data.path(), settings, clock, &pixels);
    if (first < 0) {
        std::fprintf(stderr, "detailwindow: the record could not be shown\n");
        return 1;
    }
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        times.push_back(OpenOnce(data.path(), settings, clock, &pixels));
        QApplication::processEvents(); // the hidden window's leftovers, outside the figure
    }
    std::sort(times.begin(), times.end());
    std::printf("record detail window: read, analyse, lay out, paint; first in the process\t%.2f ms\n",
                first);
    std::printf("record detail window: the same, median / max of %d\t%.2f ms / %.2f ms (%lld pixels)\n",
                Repeats, times[times.size() / 2], times.back(), pixels);
    return 0;
}
