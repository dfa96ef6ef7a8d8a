// From the last keystroke of a run to the rank-in dialog on screen: the main window on the
// offscreen platform with a full ranking, whole runs typed as QKeyEvents on a fake clock, and
// the dialog really run (not answered by test mode). Everything the run writes before the
// dialog (letter pairs, weak words) is inside the figure. Runs alternate between a place in
// the top 15 (the name is asked) and a lower one (the differences are shown); the first two
// warm the files and caches and are left out. Prints tab-separated rows; asserts nothing.
#include "BenchRecords.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/QtDesktop.h"
#include "ui/Fonts.h"
#include "ui/frmDialog.h"
#include "ui/frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clocked = std::chrono::steady_clock;

constexpr int WarmUpRuns = 2;
constexpr int MeasuredRunsPerKind = 7;

double MsBetween(Clocked::time_point from, Clocked::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Watches every window that opens while a run completes: notes when the rank-in dialog is
// shown and when its first paint is over, then closes it; the windows that follow are
// closed as soon as they show. Message boxes mean a file step failed and are kept.
class DialogWatch final : public QObject {
public:
    Clocked::time_point Shown;
    Clocked::time_point Painted;
    bool SawDialog = false;
    QStringList Messages;

    void Arm() {
        SawDialog = false;
        m_dialog = nullptr;
        m_paintSeen = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow())
                Opened(*dialog);
        } else if (event->type() == QEvent::Paint && m_dialog && !m_paintSeen) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == m_dialog) {
                m_paintSeen = true;
                // Fires once the whole window's paint has returned to the event loop.
                QTimer::singleShot(0, m_dialog, [this] {
                    Painted = Clocked::now();
                    m_dialog->reject();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Opened(QDialog& dialog) {
        if (auto* rankIn = qobject_cast<frmDialog*>(&dialog)) {
            Shown = Clocked::now();
            SawDialog = true;
            m_dialog = rankIn;
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            Messages << box->text();
        QPointer<QDialog> window(&dialog);
        QTimer::singleShot(0, &dialog, [window] {
            if (window)
                window->accept();
        });
    }

    QPointer<QDialog> m_dialog;
    bool m_paintSeen = false;
};

QKeyEvent KeyFor(QEvent::Type type, QChar c) {
    if (c == u'_')
        return QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, u" "_s);
    // Qt's key codes of printable ASCII are the upper-case characters.
    return QKeyEvent(type, c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
                     QString(c));
}

class Bench {
public:
    explicit Bench(const QString& dataDir)
        : m_window(dataDir, m_clock, m_beeper, m_inputMethod, m_pointer, m_shell) {
        m_window.show();
        m_window.activateWindow();
        Settle(100);
        for (QAction* action : m_window.findChildren<QAction*>()) {
            if (action->text() == u"すぐにスタート(&0)"_s)
                action->trigger();
        }
    }

    // Types one whole run to a total of `seconds`; returns false when it did not reach the dialog.
    bool TypeRun(float seconds, DialogWatch& watch, double* shownMs, double* paintedMs) {
        if (!StartRun())
            return false;
        const RunText& text = m_window.Engine().State().Text;
        const double spacing = double(seconds) * 1000 / RunLength;
        for (int i = 0; i + 1 < RunLength; ++i) {
            m_clock.Advance(spacing);
            Press(text.Chars[std::size_t(i)]);
            QApplication::processEvents();
        }
        if (m_window.Engine().State().Position != RunLength - 1) {
            std::fprintf(stderr, "rankin: the keys did not reach the run (position %d)\n",
                         m_window.Engine().State().Position);
            return false;
        }
        Settle(30); // the last repaints of the run, outside the figure
        m_clock.Advance(spacing);
        watch.Arm();
        // Returns when the run has been completed and every window it opened is closed.
        const auto start = Clocked::now();
        Press(text.Chars[RunLength - 1]);
        if (!watch.SawDialog) {
            std::fprintf(stderr, "rankin: no rank-in dialog\n");
            return false;
        }
        *shownMs = MsBetween(start, watch.Shown);
        *paintedMs = MsBetween(start, watch.Painted);
        Settle(30);
        return true;
    }

    RankingTable& Ranking() { return m_window.Data().Ranking(); }
    // 1-based place of the run just completed.
    int Place() { return m_window.Data().LatestInsert().InsertPos + 1; }

private:
    bool StartRun() {
        for (QAbstractButton* button : m_window.findChildren<QAbstractButton*>()) {
            if (button->text() == u"READY"_s && button->isVisible() && button->isEnabled()) {
                button->click();
                break;
            }
        }
        const QDeadlineTimer deadline(10000);
        while (m_window.Engine().Phase() != RunPhase::Running) {
            if (deadline.hasExpired()) {
                std::fprintf(stderr, "rankin: no GO within 10 s\n");
                return false;
            }
            // Even the shortest countdown waits for its first tick to be later than READY.
            m_clock.Advance(10);
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QApplication::processEvents();
        return true;
    }

    void Press(QChar c) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus ? focus : &m_window;
        QKeyEvent press = KeyFor(QEvent::KeyPress, c);
        QApplication::sendEvent(target, &press);
        QKeyEvent release = KeyFor(QEvent::KeyRelease, c);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &m_window,
                                &release);
    }

    static void Settle(int ms) {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    FakeClock m_clock;
    FakeBeeper m_beeper;
    QtInputMethod m_inputMethod;
    FakePointer m_pointer;
    FakeShell m_shell;
    frmMain m_window;
};

struct Figures {
    std::vector<double> Shown;
    std::vector<double> Painted;
    std::vector<int> Places;
};

void Report(const char* what, Figures f) {
    std::sort(f.Shown.begin(), f.Shown.end());
    std::sort(f.Painted.begin(), f.Painted.end());
    const auto [low, high] = std::minmax_element(f.Places.begin(), f.Places.end());
    std::printf("last key to rank-in dialog painted, run placed %d-%d (%s), median / max of %zu\t"
                "%.2f ms / %.2f ms (shown after %.2f / %.2f ms)\n",
                *low, *high, what, f.Painted.size(), f.Painted[f.Painted.size() / 2], f.Painted.back(),
                f.Shown[f.Shown.size() / 2], f.Shown.back());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    const BenchRecords::History history = BenchRecords::FullHistory();
    QString error;
    if (!data.isValid() || !WriteRankingFile(data.path(), 0, history.Ranking, &error) ||
        !WriteDetailFile(data.path(), 0, history.Details, &error)) {
        std::fprintf(stderr, "rankin: could not write the records: %s\n", qPrintable(error));
        return 1;
    }

    // Watching before the window exists, so that nothing modal at start-up can hold it up.
    DialogWatch watch;
    application.installEventFilter(&watch);
    Bench bench(data.path());

    Figures top15;
    Figures lower;
    for (int run = 0; run < WarmUpRuns + 2 * MeasuredRunsPerKind; ++run) {
        const bool top = run % 2 == 0;
        // Just above the 10th place or just below the 60th; float laps may move it by one.
        const RankingTable& ranking = bench.Ranking();
        const float seconds = top ? ranking[9].Time - 0.05f : ranking[59].Time + 0.05f;
        double shown = 0;
        double painted = 0;
        if (!bench.TypeRun(seconds, watch, &shown, &painted))
            return 1;
        if (run < WarmUpRuns)
            continue;
        Figures& kind = top ? top15 : lower;
        kind.Shown.push_back(shown);
        kind.Painted.push_back(painted);
        kind.Places.push_back(bench.Place());
    }
    if (!watch.Messages.isEmpty()) {
        std::fprintf(stderr, "rankin: the runs reported: %s\n", qPrintable(watch.Messages.join(u" / ")));
        return 1;
    }
    Report("name asked", top15);
    Report("differences shown", lower);
    return 0;
}
