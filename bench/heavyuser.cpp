// The heavy-user fetch over years of history: 2,000 daily files, 300,000 lines, the newest of
// them today's. Without a cache, with the cache of the same day, with the cache of the day
// before; and in the window, offscreen, how long the window goes without a paint while the fetch
// runs (it is asked to repaint every 10 ms, as a window being moved or uncovered would be).
// Prints tab-separated "name<TAB>figure" rows. Usage: bench_heavyuser [--keep DIR]
#include "analysis/HeavyUser.h"
#include "HistoryGenerator.h"
#include "analysis/HeavyTable.h"
#include "ui/Fonts.h"
#include "ui/FormD.h"
#include "ui/frmHeavy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// With nine runs, the median is the fifth-smallest value (index 4).
constexpr int Repeats = 9;

void Row(const char* name, const QString& figure) {
    std::printf("%s\t%s\n", name, qPrintable(figure));
    // Each row is flushed as soon as it is measured, so it shows even when a later step takes
    // long.
    std::fflush(stdout);
}

// Sorts a copy and reports ms[size / 2] and the smallest value, each with one decimal.
QString Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return u"%1 ms (median of %2, min %3 ms)"_s.arg(ms[ms.size() / 2], 0, 'f', 1)
        .arg(ms.size())
        .arg(ms.front(), 0, 'f', 1);
}

// For each of the four sets, deletes the files that HeavyCacheFiles picks out of the folder's
// names, so the next fetch starts without a cache. A removal that fails is ignored.
void RemoveCaches(const HistoryFolder& folder) {
    for (int set = 0; set < 4; ++set) {
        for (const QString& name : HeavyCacheFiles(folder.FileNames(), set))
            QFile::remove(folder.FilePath(name));
    }
}

// Only FetchHeavyLists is timed. The result is moved out after the clock is read, so the move
// stays outside the figure.
double Fetch(const HistoryFolder& folder, int set, QDate today, HeavyFetchResult* result = nullptr) {
    QElapsedTimer timer;
    timer.start();
    HeavyFetchResult fetched = FetchHeavyLists(folder, set, today);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (result)
        *result = std::move(fetched);
    return ms;
}

// Notes when the window paints.
class PaintClock final : public QObject {
public:
    explicit PaintClock(const QElapsedTimer& timer) : m_timer(timer) {}
    std::vector<double> Times;

protected:
    // Stamps each Paint event with the shared timer and passes the event on unchanged. The filter
    // holds a reference to that timer, so it must not outlive it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Times.push_back(double(m_timer.nsecsElapsed()) / 1e6);
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_timer;
};

struct WindowFigures {
    double FetchMs = 0;
    double LongestGapMs = 0;
    int Paints = 0;
};

// The window is given 200 ms of event processing first, so its opening paints fall before the
// measured span. The filter and the repeat timer are then installed, and the start is read before
// the click.
WindowFigures FetchInWindow(const HistoryFolder& folder, int set, QDate today) {
    const HeavyRecord record{40.0f, {5.0f, 4.8f, 5.2f, 4.9f, 5.1f, 5.0f, 4.7f, 5.3f}};
    frmHeavy window(FormD::Caption(1, set, false), record, folder, set, today, 4);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QApplication::processEvents(QEventLoop::AllEvents, 10);

    PaintClock paints(timer);
    window.installEventFilter(&paints);
    QTimer repaint;
    // update() only schedules a paint; several requests made while the fetch blocks the loop merge
    // into one.
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
    repaint.start(10);
    const double start = double(timer.nsecsElapsed()) / 1e6;
    window.findChild<QPushButton*>(u"cmdFetch"_s)->click();
    // Keeps the loop running, waiting up to 5 ms for events, until the window reports the fetch
    // done.
    while (!window.Fetched())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double end = double(timer.nsecsElapsed()) / 1e6;
    repaint.stop();
    window.removeEventFilter(&paints);

    WindowFigures figures;
    figures.FetchMs = end - start;
    // The gaps run from the start to the first paint, between paints, and from the last paint to
    // the end. With paints at 12 and 25 ms after the start and the end at 40 ms, the gaps are 12,
    // 13 and 15 ms, so the longest is 15.
    double last = start;
    for (const double at : paints.Times) {
        figures.LongestGapMs = std::max(figures.LongestGapMs, at - last);
        last = at;
        ++figures.Paints;
    }
    figures.LongestGapMs = std::max(figures.LongestGapMs, end - last);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless the caller set a platform. This must happen before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir temporary;
    const QStringList args = app.arguments();
    const bool keep = args.size() > 2 && args[1] == u"--keep";
    const QString dataDir = keep ? args[2] : temporary.path();
    if (!keep && !temporary.isValid())
        return 1;
    const HistoryFolder folder(dataDir);
    // Generates the history only when its folder is missing, so a kept DIR is reused.
    if (!QFile::exists(folder.Path()) && !BenchHistory::Generate(dataDir)) {
        std::fprintf(stderr, "could not write the history files\n");
        return 1;
    }
    // The generator's last day, so the newest file is today's.
    const QDate today = BenchHistory::LastDay();
    Row("history", u"%1 daily files, %2 lines, the newest today's"_s.arg(BenchHistory::Days)
                       .arg(BenchHistory::Days * BenchHistory::LinesPerDay));

    // Set 0 takes every tenth line (30,000 runs) and set 1 a third of the rest (90,000). Caches
    // are removed before each repeat, so every timed fetch is uncached; N comes from the last
    // result.
    for (const int set : {0, 1}) {
        std::vector<double> ms;
        HeavyFetchResult result;
        for (int i = 0; i < Repeats; ++i) {
            RemoveCaches(folder);
            ms.push_back(Fetch(folder, set, today, &result));
        }
        Row(set == 0 ? "heavy fetch, no cache, set of 30,000 runs"
                     : "heavy fetch, no cache, set of 90,000 runs",
            Median(ms) + u", N = %1"_s.arg(result.Lists.Kept()));
    }

    {
        HeavyFetchResult result;
        // One untimed fetch supplies the lists. The figure is the time for three views divided by
        // 3.
        Fetch(folder, 0, today, &result);
        const HeavyRecord record{40.0f, {5.0f, 4.8f, 5.2f, 4.9f, 5.1f, 5.0f, 4.7f, 5.3f}};
        std::vector<double> ms;
        for (int i = 0; i < Repeats; ++i) {
            QElapsedTimer timer;
            timer.start();
            for (const int view : {HeavyFetchedView, 0, 9})
                HeavyTableOf(record, result.Lists, view);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6 / 3);
        }
        Row("table of a fetch or a number key, 9999 values a list", Median(ms));
    }

    // The first fetch after clearing writes today's cache, and the timed repeats then read it.
    RemoveCaches(folder);
    Fetch(folder, 0, today);
    std::vector<double> sameDay;
    for (int i = 0; i < Repeats; ++i)
        sameDay.push_back(Fetch(folder, 0, today));
    Row("heavy fetch, same-day cache, set of 30,000 runs", Median(sameDay));

    // Yesterday's cache: one completed day to read and a new cache to write.
    std::vector<double> nextDay;
    for (int i = 0; i < Repeats; ++i) {
        RemoveCaches(folder);
        // An untimed fetch as of yesterday leaves the day before's cache for the timed fetch that
        // follows.
        Fetch(folder, 0, today.addDays(-1));
        nextDay.push_back(Fetch(folder, 0, today));
    }
    Row("heavy fetch, cache of the day before, set of 30,000 runs", Median(nextDay));

    std::vector<double> windowMs;
    double longestGap = 0;
    int paints = 0;
    // Three window fetches: the median is the middle one, the gap is the worst of the three, and
    // the paints are summed.
    for (int i = 0; i < 3; ++i) {
        RemoveCaches(folder);
        const WindowFigures figures = FetchInWindow(folder, 0, today);
        windowMs.push_back(figures.FetchMs);
        longestGap = std::max(longestGap, figures.LongestGapMs);
        paints += figures.Paints;
    }
    Row("window: click to the filled table, no cache, set of 30,000 runs", Median(windowMs));
    Row("window: longest time without a paint during the fetch",
        u"%1 ms (worst of 3 fetches, %2 paints)"_s.arg(longestGap, 0, 'f', 1).arg(paints));
    // Leaves a kept folder without cache files.
    RemoveCaches(folder);
    return 0;
}
