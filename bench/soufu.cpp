// The record entry: opening the window over four full ranking files (the files read, the entry
// computed, the window built, shown and painted once), and building the mailed text with its
// check number. Offscreen; prints tab-separated rows; asserts nothing.
#include "app/ExtraSettings.h"
#include "app/RecordEntry.h"
#include "platform/FakeDesktop.h"
#include "practice/Settings.h"
#include "records/RankingFile.h"
#include "ui/Fonts.h"
#include "ui/FormSoufu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The open loop runs one more time than this, because its first run is dropped.
constexpr int Repeats = 30;
// Iterations of the text build; the printed figure is the mean per iteration.
constexpr int TextRepeats = 10000;

// Fills every slot. The time starts at 20 plus the set number and rises 0.5 per slot, so set 2,
// slot 3 gets 23.5. Each lap entry is one eighth of the time, and misses cycle 0 to 4.
RankingTable FullTable(int set) {
    RankingTable table;
    for (int slot = 0; slot < RankingSlots; ++slot) {
        TopRecord& record = table[std::size_t(slot)];
        record.Name = u"ＷＷＷＷＷＷ"_s;
        record.Time = 20.0f + float(set) + float(slot) * 0.5f;
        record.Laps.fill(record.Time / 8);
        record.Misses = slot % 5;
        record.DateText = u"12.09.30 *"_s;
    }
    return table;
}

// Sorts a copy; with 30 values index 15 is the upper of the two middle values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    if (!data.isValid()) {
        std::fprintf(stderr, "soufu: no data folder\n");
        return 1;
    }
    for (int set = 0; set < 4; ++set) {
        QString error;
        if (!WriteRankingFile(data.path(), set, FullTable(set), &error)) {
            std::fprintf(stderr, "soufu: could not write the rankings\n");
            return 1;
        }
    }
    ExtraSettings extra;
    extra.EntryMailAddress = u"entry@example.jp"_s;
    extra.EntryPageAddress = u"http://example.jp/entry/"_s;

    std::vector<double> opens;
    // The bound i <= Repeats gives 31 runs, and only runs after the first are kept.
    for (int i = 0; i <= Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Each run reads the four files again, so the reads fall inside the figure. Read errors
        // are ignored.
        std::array<RankingTable, 4> tables{};
        for (int set = 0; set < 4; ++set) {
            QString error;
            ReadRankingFile(data.path(), set, &tables[std::size_t(set)], &error);
        }
        Settings settings;
        FakeShell shell;
        FakeClipboard clipboard;
        FormSoufu window(EntryRecord::From(tables), settings, tables[0], extra, shell, clipboard, 4);
        window.show();
        // grab() paints the shown window once, which closes the timed span at first paint.
        const QPixmap painted = window.grab();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (i > 0) // the first pays for the fonts
            opens.push_back(ms);
        window.hide();
        // Handles the hidden window's pending events here, outside the next run's timer.
        QApplication::processEvents();
    }

    // The text timing starts from in-memory tables, so it includes no file reads.
    std::array<RankingTable, 4> tables{};
    for (int set = 0; set < 4; ++set)
        tables[std::size_t(set)] = FullTable(set);
    const EntryRecord record = EntryRecord::From(tables);
    qsizetype total = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < TextRepeats; ++i) {
        // Each iteration copies the record and changes its first marker, so every text and check
        // number is built from different input. The boolean argument alternates between false and
        // true.
        EntryRecord changed = record;
        changed.Markers[0] = i;
        total += EntryText(changed, u"Pico"_s, i % 2 == 1, CheckNumber(changed, extra.CheckNumber)).size();
    }
    // Dividing nanoseconds by 1e3 and then by 10,000 gives microseconds per text.
    const double textUs = double(timer.nsecsElapsed()) / 1e3 / TextRepeats;

    std::printf(
        "record entry window: open over four full rankings to first paint, median / max of %d\t%.2f ms / "
        "%.2f ms\n",
        Repeats, Median(opens), *std::max_element(opens.begin(), opens.end()));
    std::printf("record entry: the mailed text with its check number (%lld characters in all)\t%.2f us\n",
                static_cast<long long>(total), textUs);
    return 0;
}
