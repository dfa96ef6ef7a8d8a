// Opening the weak-word practice on full files: a weak-word file with ten samples for every
// word (every word weak, so the whole list is sorted), a ranking and a full letter-pair file;
// the files read, the list evaluated, the window built, shown and painted once (grab() paints
// every control). Offscreen; prints tab-separated rows; asserts nothing.
#include "BenchRecords.h"
#include "app/Meanings.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/FakeSpeech.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/frmNigate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using BenchRecords::PairFile;
using BenchRecords::Single;
using BenchRecords::WeakFile;
using BenchRecords::WriteFile;

constexpr int Repeats = 30;

double OpenOnce(const QString& dataDir, const Clock& clock, Beeper& beeper, InputMethod& inputMethod,
                int* listed) {
    // No dictionary: the window as it opened before meanings.
    MeaningBook meanings(dataDir + u"/no-dictionary"_s);
    FakeSpeaker speaker;
    QElapsedTimer timer;
    timer.start();
    frmNigate window(dataDir, 0, WordList(0), Settings{}, clock, beeper, inputMethod, meanings, speaker,
                     DefaultSizeStep);
    window.resize(ToPixels(9840), ToPixels(5430 + 300));
    window.move(0, 0);
    window.show();
    const QPixmap painted = window.grab();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *listed = window.Drill().List().Count;
    window.hide();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    const QByteArray ranking = QByteArray(2, '\0') + Single(60.0f) + QByteArray(8 * 4 + 4 + 2, '\0');
    if (!data.isValid() || !WriteFile(data.filePath(u"Poor1500.log"_s), WeakFile()) ||
        !WriteFile(data.filePath(u"Time1500.log"_s), ranking) ||
        !WriteFile(data.filePath(u"Bptn1500.log"_s), PairFile())) {
        std::fprintf(stderr, "weakdrill: could not write the data files\n");
        return 1;
    }

    // The running program has its fonts and style loaded and the set's word list in hand
    // before the window opens: a label in each face the window uses and a button stand in for
    // the main window.
    QElapsedTimer warmUp;
    warmUp.start();
    {
        QWidget stand;
        for (const QString& family : {Fonts::Gothic, Fonts::PGothic}) {
            auto* label = new QLabel(u"苦手 0123 Esc"_s, &stand);
            label->setFont(Fonts::Named(family, 12, true));
        }
        new QPushButton(u"スタート"_s, &stand);
        stand.show();
        stand.grab();
        WordList(0);
    }
    const double warmUpMs = double(warmUp.nsecsElapsed()) / 1e6;

    FakeClock clock;
    FakeBeeper beeper;
    FakeInputMethod inputMethod;
    int listed = 0;
    const double first = OpenOnce(data.path(), clock, beeper, inputMethod, &listed);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        times.push_back(OpenOnce(data.path(), clock, beeper, inputMethod, &listed));
        QApplication::processEvents(); // the hidden window's leftovers, outside the figure
    }
    std::sort(times.begin(), times.end());
    std::printf("name\tfigure\n");
    std::printf("fonts and style loaded first, as the main window does\t%.2f ms\n", warmUpMs);
    std::printf("frmNigate, %d weak words: open to first paint, first after the fonts\t%.2f ms\n", listed,
                first);
    std::printf("frmNigate, %d weak words: open to first paint, median / max of %d\t%.2f ms / %.2f ms\n",
                listed, Repeats, times[times.size() / 2], times.back());
    return 0;
}
