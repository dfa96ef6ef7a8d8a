// Opening the national ranking viewer on a table of 5000 participants in every section, from
// the call of its entry point (the four ranking files and the table read, the position rows
// inserted, both lists filled, the histograms counted) to the end of its first paint, and
// switching the set list. Offscreen; prints tab-separated rows; asserts nothing.
#include "app/Program.h"
#include "platform/CodePage.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "practice/LevelScale.h"
#include "records/RankingFile.h"
#include "records/RankingRules.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmWebrkg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Number of rows in the first table section, and in each of the four set sections that follow.
constexpr int Participants = 5000;
constexpr int Repeats = 15;

// Sorts a copy. For the 15 kept opens, index 7 is the exact middle. For the 64 switches, index 32
// is the upper of the two middle values.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Writes the participant table and then one ranking file per set. It returns false at the first
// failed open or short write.
bool WriteFiles(const QString& dir) {
    QStringList lines{u"12.09.30更新"_s};
    for (int i = 0; i < Participants; ++i)
        lines << u"参加者%1さん,%2,%3"_s.arg(i).arg(1200000 - i * 200).arg(LevelCode(i % LevelCount));
    for (int set = 0; set < 4; ++set) {
        lines << u"------"_s;
        for (int i = 0; i < Participants; ++i) {
            // The first 4,500 rows step by 0.04 from 20, so row 100 gets 24.000. The last 500 get
            // 999, which is not below 210, so "-" stands in for a level.
            const double time = i < 4500 ? 20.0 + i * 0.04 : 999.0;
            // Because 7 and 5000 share no factor, each section names every participant exactly
            // once, in an order shifted by the set.
            lines << u"参加者%1さん,%2,%3"_s.arg((i * 7 + set) % Participants)
                         .arg(time, 0, 'f', 3)
                         .arg(time < 210 ? LevelOf(float(time)) : u"-"_s);
        }
    }
    QFile table(dir + u"/EWlkg.csv"_s);
    // Lines are joined with CRLF plus a final CRLF, then converted with ToAnsi before writing.
    const QByteArray bytes = ToAnsi(lines.join(u"\r\n"_s) + u"\r\n"_s);
    if (!table.open(QIODevice::WriteOnly) || table.write(bytes) != bytes.size())
        return false;
    for (int set = 0; set < 4; ++set) {
        RankingTable ranking{};
        // Ranked slots get times from 40.0, rising 0.1 per slot.
        for (int slot = 0; slot < RankedSlots; ++slot)
            ranking[slot].Time = 40.0f + float(slot) * 0.1f;
        // The first five laps of the BestLaps slot and of the slot after it are set to 4.5 and
        // 4.6.
        for (int i = 0; i < 5; ++i) {
            ranking[RankingSlot::BestLaps].Laps[i] = 4.5f;
            ranking[RankingSlot::BestLaps + 1].Laps[i] = 4.6f;
        }
        QString error;
        if (!WriteRankingFile(dir, set, ranking, &error))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    MessageBox::SetTestMode(true);
    QTemporaryDir data;
    if (!data.isValid() || !WriteFiles(data.path())) {
        std::fprintf(stderr, "webrkg: could not write the files\n");
        return 1;
    }
    FakeClock clock;
    FakeShell shell;
    Program program(data.path(), clock);
    program.StartUp();
    // The main window is on screen and painted before its key can open the viewer.
    QWidget main;
    main.setGeometry(0, 0, 656, 382);
    auto* caption = new QLabel(u"ピコラント英単語 ver2.2.0"_s, &main);
    caption->setFont(Fonts::Interface(9));
    main.show();
    if (main.grab().isNull())
        return 1;

    std::vector<double> opens;
    std::vector<double> switches;
    QElapsedTimer timer;
    int setsShown = 0;
    // For each top-level frmWebrkg, this shows the window and grabs it. It records the
    // milliseconds since the timer was started before Show, or -1 if the pixmap is null. It then
    // selects sets 1, 2, 3 and 0, timing each selection up to the set list's paint.
    MessageBox::SetWhileOpen([&](const QString& what) {
        if (what != u"frmWebrkg"_s)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<frmWebrkg*>(widget);
            if (!window)
                continue;
            window->show();
            const QPixmap painted = window->grab();
            opens.push_back(painted.isNull() ? -1 : double(timer.nsecsElapsed()) / 1e6);
            auto* list = window->findChild<QListWidget*>(u"lstSet"_s);
            for (int k = 1; k <= 4; ++k) {
                QElapsedTimer switching;
                switching.start();
                window->SelectSet(k % 4);
                const QPixmap shown = list->grab();
                switches.push_back(shown.isNull() ? -1 : double(switching.nsecsElapsed()) / 1e6);
                // Counts a switch only when the list holds more rows than there are participants.
                setsShown += list->count() > Participants ? 1 : 0;
            }
            window->hide();
        }
    });
    // Makes 16 opens, and restarts the timer before each one so the entry point's work is counted.
    for (int i = 0; i <= Repeats; ++i) {
        timer.start();
        frmWebrkg::Show(main, program, clock, shell, false);
        QApplication::processEvents();
    }
    // Requires exactly one recorded open per call and four over-full lists per open. Otherwise the
    // hook never reached the window, and the figures would be wrong.
    if (opens.size() != Repeats + 1 || setsShown != 4 * (Repeats + 1)) {
        std::fprintf(stderr, "webrkg: the window did not open as expected\n");
        return 1;
    }
    // The first open is reported on its own. The median and max come from the remaining 15.
    const double first = opens.front();
    opens.erase(opens.begin());
    std::printf("webrkg_open_5000_first_ms\t%.1f\n", first);
    std::printf("webrkg_open_5000_median_ms\t%.1f\n", Median(opens));
    std::printf("webrkg_open_5000_max_ms\t%.1f\n", *std::max_element(opens.begin(), opens.end()));
    std::printf("webrkg_switch_set_median_ms\t%.1f\n", Median(switches));
    std::printf("webrkg_switch_set_max_ms\t%.1f\n", *std::max_element(switches.begin(), switches.end()));
    return 0;
}
