// The key path in process: the main window on the offscreen platform, runs started with
// READY, keys delivered as QKeyEvents.
//   --time                  prints the time of each correct keystroke (tab-separated rows)
//   --callgrind handler     under callgrind: instruments one correct keystroke's delivery
//   --callgrind repaint     the same, up to the end of the repaint it causes
//   --compact               any of the above in compact mode, with the key guide open, a
//                           target and the ghost of a best run, so that the strip scrolls and
//                           the pace dots and the ghost's cell tick
//   --apply-size            prints the time of a change of size step, until it has painted
//   --guard                 any of the above with the Caps Lock guard on (READY reads the
//                           keyboard; the run's first keys are watched)
// Each run stops one key short of the end and is given up with Esc, so that no result
// dialog takes over the event loop.

#include "app/ExtraSettings.h"
#include "platform/FakeDesktop.h"
#include "platform/QtDesktop.h"
#include "platform/SystemClock.h"
#include "practice/LevelScale.h"
#include "records/DetailFile.h"
#include "ui/Layout.h"
#include "ui/TargetMenus.h"
#include "ui/TestHook.h"
#include "ui/frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Counts paint events anywhere in the program, to know when a key's repaint is done.
class PaintCounter final : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        return QObject::eventFilter(watched, event);
    }
};

QKeyEvent KeyFor(QEvent::Type type, QChar c) {
    if (c == u'_')
        return QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, u" "_s);
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int key = 0;
    if (c.isLower()) {
        key = Qt::Key_A + (c.unicode() - u'a');
    } else if (c.isUpper()) {
        key = Qt::Key_A + (c.unicode() - u'A');
        modifiers = Qt::ShiftModifier;
    } else if (c == u'\'') {
        key = Qt::Key_Apostrophe;
    } else if (c == u'-') {
        key = Qt::Key_Minus;
    } else if (c == u'.') {
        key = Qt::Key_Period;
    }
    return QKeyEvent(type, key, modifiers, QString(c));
}

// A best run of 60 ms a key for the ghost to replay, and the ghost on with its lap differences.
QString PrepareData(const QString& dataDir, bool ghost) {
    if (ghost) {
        RunDetails details{};
        details[1].Total = 24;
        details[1].KeyTimes.fill(60);
        details[1].Laps.fill(3);
        QString error;
        using S = ExtraSettings::Switch;
        if (!WriteDetailFile(dataDir, 0, details, &error) ||
            !ExtraSettings::SaveSwitch(dataDir, S::Ghost, true, &error) ||
            !ExtraSettings::SaveSwitch(dataDir, S::GhostLapDifference, true, &error)) {
            std::fprintf(stderr, "keypath: %s\n", qPrintable(error));
            std::exit(1);
        }
    }
    return dataDir;
}

QWidget* KeyTarget(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &window;
}

class Bench {
public:
    Bench(bool compact, bool guard)
        : m_window(PrepareData(m_data.path(), compact), m_clock, m_beeper, m_inputMethod, m_pointer,
                   m_shell) {
        m_hookPath = m_data.filePath(u"hook.txt"_s);
        TestHook::Enable(m_hookPath);
        qApp->installEventFilter(&m_paints);
        m_window.show();
        m_window.activateWindow();
        Settle();
        // The countdown only costs time here.
        for (QAction* action : m_window.findChildren<QAction*>()) {
            if (action->text() == u"すぐにスタート(&0)"_s)
                action->trigger();
        }
        if (guard) {
            for (QAction* action : m_window.findChildren<QAction*>()) {
                if (action->text() == u"CapsLock・日本語入力を確認する(&J)"_s)
                    action->trigger();
            }
        }
        if (compact) {
            for (QAction* action : m_window.findChildren<QAction*>()) {
                if (action->text() == u"キーのガイドを表示(&G)"_s)
                    action->trigger();
            }
            // Level J: always offered, so the dots tick through the whole run.
            m_window.findChild<TargetMenus*>()->LevelAction(LevelCount - 1)->trigger();
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            Deliver(f2);
            Settle();
            if (!m_window.CompactMode()) {
                std::fprintf(stderr, "keypath: F2 did not switch to compact mode\n");
                std::exit(1);
            }
        }
    }

    // Triggers the size item of a step and returns the nanoseconds until its repaint is done.
    qint64 ApplySize(int step) {
        for (QAction* action : m_window.findChildren<QAction*>()) {
            if (action->text() == frmMain::SizeCaption(step) && action->actionGroup() &&
                action->actionGroup()->actions().size() == SizeStepCount) {
                const auto start = std::chrono::steady_clock::now();
                action->trigger();
                WaitForRepaint();
                return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                            start)
                    .count();
            }
        }
        std::fprintf(stderr, "keypath: no size item for step %d\n", step);
        std::exit(1);
    }

    // Presses READY and waits for GO. Returns the run text.
    QString StartRun() {
        const int before = HookLines(u"text "_s).size();
        bool pressed = false;
        for (QAbstractButton* button : m_window.findChildren<QAbstractButton*>()) {
            if (button->text().compare(u"READY"_s, Qt::CaseInsensitive) == 0 && button->isVisible() &&
                button->isEnabled()) {
                button->click();
                pressed = true;
                break;
            }
        }
        if (!pressed)
            Deliver(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s));
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const QStringList texts = HookLines(u"text "_s);
            if (texts.size() > before)
                return texts.last().mid(5);
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        std::fprintf(stderr, "keypath: no GO within 10 s\n");
        std::exit(1);
    }

    // Fails loudly when the keys did not reach the run: the figures would mean nothing.
    void ExpectPosition(int position) const {
        const int reached = m_window.Engine().State().Position;
        if (reached != position) {
            std::fprintf(stderr, "keypath: the run is at position %d, expected %d\n", reached, position);
            std::exit(1);
        }
    }

    void GiveUp() {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        Deliver(escape);
        Settle();
    }

    // Delivers one key press and returns the nanoseconds until the receiver returned.
    qint64 Press(QChar c) {
        QKeyEvent press = KeyFor(QEvent::KeyPress, c);
        const auto start = std::chrono::steady_clock::now();
        Deliver(press);
        const auto end = std::chrono::steady_clock::now();
        QKeyEvent release = KeyFor(QEvent::KeyRelease, c);
        Deliver(release);
        return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
    }

    // Processes events until the repaint that a key asked for has happened.
    void WaitForRepaint() {
        const int before = m_paints.Count;
        const QDeadlineTimer deadline(1000);
        while (m_paints.Count == before && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QApplication::processEvents();
    }

    void Settle() {
        const QDeadlineTimer deadline(100);
        while (!deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

private:
    void Deliver(QKeyEvent& event) { QApplication::sendEvent(KeyTarget(m_window), &event); }
    void Deliver(QKeyEvent&& event) { Deliver(event); }

    QStringList HookLines(const QString& prefix) const {
        QStringList lines;
        QFile file(m_hookPath);
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.startsWith(prefix))
                lines << line;
        }
        return lines;
    }

    QTemporaryDir m_data;
    QString m_hookPath;
    SystemClock m_clock;
    FakeBeeper m_beeper;
    QtInputMethod m_inputMethod;
    FakePointer m_pointer;
    FakeShell m_shell;
    PaintCounter m_paints;
    frmMain m_window;
};

double Percentile(std::vector<qint64> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return static_cast<double>(values[index]) / 1e6;
}

int TimeKeys(Bench& bench) {
    constexpr int Runs = 3;
    std::vector<qint64> handler;
    std::vector<qint64> withRepaint;
    for (int run = 0; run < Runs; ++run) {
        const QString text = bench.StartRun();
        for (int i = 0; i + 1 < text.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            handler.push_back(bench.Press(text.at(i)));
            bench.WaitForRepaint();
            withRepaint.push_back(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        bench.ExpectPosition(static_cast<int>(text.size()) - 1);
        bench.GiveUp();
    }
    std::printf("key handler (sendEvent), median\t%.3f ms (%zu keys)\n", Percentile(handler, 0.5),
                handler.size());
    std::printf("key handler (sendEvent), p99\t%.3f ms\n", Percentile(handler, 0.99));
    std::printf("key to end of repaint, median\t%.3f ms\n", Percentile(withRepaint, 0.5));
    std::printf("key to end of repaint, p99\t%.3f ms\n", Percentile(withRepaint, 0.99));
    return 0;
}

int CountOneKey(Bench& bench, bool withRepaint) {
    // A key in the middle of lap 3, after the caches of the first laps are warm.
    constexpr int Measured = 123;
    const QString text = bench.StartRun();
    for (int i = 0; i < Measured; ++i) {
        bench.Press(text.at(i));
        bench.WaitForRepaint();
    }
    CALLGRIND_START_INSTRUMENTATION;
    bench.Press(text.at(Measured));
    if (withRepaint)
        bench.WaitForRepaint();
    CALLGRIND_STOP_INSTRUMENTATION;
    bench.ExpectPosition(Measured + 1);
    bench.GiveUp();
    return 0;
}

} // namespace

int TimeSizes(Bench& bench) {
    std::vector<qint64> times;
    for (int round = 0; round < 5; ++round) {
        for (const int step : {1, 5, 3, 2, 4})
            times.push_back(bench.ApplySize(step));
    }
    std::printf("size step change until painted, median\t%.3f ms (%zu changes)\n", Percentile(times, 0.5),
                times.size());
    std::printf("size step change until painted, max\t%.3f ms\n", Percentile(times, 1.0));
    return 0;
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    Bench bench(arguments.contains(u"--compact"_s), arguments.contains(u"--guard"_s));
    if (arguments.contains(u"--apply-size"_s))
        return TimeSizes(bench);
    if (arguments.contains(u"--callgrind"_s))
        return CountOneKey(bench, arguments.contains(u"repaint"_s));
    return TimeKeys(bench);
}
