// Opening the word book on a set of 1500 entries, every one with a note, to its first paint (the
// file read, the list sorted and built, the controls laid out, the window shown and painted once
// by grab()), the same with the meanings of the system's dictionary ready (read beforehand, as a
// window opened after the first finds them), and a search through the whole list. Offscreen;
// prints tab-separated rows; asserts nothing.
#include "wordbook/WordBook.h"
#include "app/Meanings.h"
#include "platform/FakeDesktop.h"
#include "platform/FakeSpeech.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/frmList.h"
#include "wordbook/DictionaryList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Repeats = 30;

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Milliseconds from construction to the end of the first paint.
double OpenOnce(const QString& dataDir, Settings& settings, Shell& shell, ClipboardAccess& clipboard,
                MeaningBook* meanings = nullptr) {
    FakeSpeaker speaker;
    QElapsedTimer timer;
    timer.start();
    frmList window(dataDir, 0, settings, shell, clipboard, DefaultSizeStep, {});
    if (meanings)
        window.UseMeanings(*meanings, speaker);
    window.move(0, 0);
    window.show();
    const QPixmap painted = window.grab();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    window.hide();
    return painted.isNull() ? -1 : ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    // A search that finds nothing would otherwise wait on its message box.
    MessageBox::SetTestMode(true);
    QTemporaryDir data;
    QStringList lines = NewWordBook(0);
    for (int n = 0; n < lines.size(); ++n)
        lines[n] =
            SavedLine(WordOf(lines[n]), n % 7 == 0, u"意味とメモ その%1、例文も少し書いておく"_s.arg(n));
    DictionaryList dictionaries;
    for (int k = 0; k < 20; ++k)
        dictionaries.append({u"辞書%1"_s.arg(k), u"https://dictionary%1.example/"_s.arg(k)});
    QString error;
    if (!data.isValid() || !QDir(data.path()).mkpath(WordBookFolderName()) ||
        !WriteWordBook(data.path(), 0, lines, &error) ||
        !WriteDictionaryList(data.path(), dictionaries, &error)) {
        std::fprintf(stderr, "wordbook: could not write the files: %s\n", qPrintable(error));
        return 1;
    }

    Settings settings;
    settings.Number(NumberSlot::WordBookPosition) = 3;
    FakeShell shell;
    FakeClipboard clipboard;
    const double first = OpenOnce(data.path(), settings, shell, clipboard);
    QApplication::processEvents();
    std::vector<double> opens;
    for (int i = 0; i < Repeats; ++i) {
        opens.push_back(OpenOnce(data.path(), settings, shell, clipboard));
        QApplication::processEvents();
    }

    MeaningBook meanings(DefaultEdictPath());
    meanings.Wait();
    std::vector<double> withMeanings;
    for (int i = 0; i < Repeats; ++i) {
        withMeanings.push_back(OpenOnce(data.path(), settings, shell, clipboard, &meanings));
        QApplication::processEvents();
    }

    // Searches that run through the whole list: one found in the last row, one found nowhere,
    // one with wildcards.
    frmList window(data.path(), 0, settings, shell, clipboard, DefaultSizeStep, {});
    window.show();
    QApplication::processEvents();
    auto* field = window.findChild<QLineEdit*>(u"txtSearch"_s);
    const QString patterns[] = {WordOf(lines.last()), u"zzzz"_s, u"[x-z]*#?"_s};
    std::vector<double> searches;
    for (int i = 0; i < Repeats; ++i) {
        for (const QString& pattern : patterns) {
            window.MakeCurrent(0);
            field->setText(pattern);
            QElapsedTimer timer;
            timer.start();
            window.Search();
            searches.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    MessageBox::TakeLog();

    std::printf("word book: 1500 entries with notes, open to first paint; first in the process\t%.2f ms\n",
                first);
    std::printf("word book: open to first paint, median / max of %d\t%.2f ms / %.2f ms\n", Repeats,
                Median(opens), *std::max_element(opens.begin(), opens.end()));
    if (meanings.Status() == MeaningBook::State::Ready)
        std::printf("word book: open to first paint with meanings, median / max of %d\t%.2f ms / %.2f ms\n",
                    Repeats, Median(withMeanings),
                    *std::max_element(withMeanings.begin(), withMeanings.end()));
    else
        std::printf("word book: with meanings\tno dictionary at %s\n", qPrintable(DefaultEdictPath()));
    std::printf("word book: search through 1500 rows, median / max of %zu\t%.3f ms / %.3f ms\n",
                searches.size(), Median(searches), *std::max_element(searches.begin(), searches.end()));
    return 0;
}
