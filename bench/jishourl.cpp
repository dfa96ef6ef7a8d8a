// The dictionary list editor on a full list of 500 dictionaries (full-width names, long
// addresses): opening (file read, list filled, window shown and painted once), and saving an
// edited entry (file written, read again, list refilled, painted). Offscreen; prints
// tab-separated rows; asserts nothing.
#include "platform/CodePage.h"
#include "ui/Fonts.h"
#include "ui/frmJishoUrl.h"
#include "wordbook/DictionaryList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Repeats = 30;

// Writes MaxDictionaries entries of two CRLF lines each: a name whose number is zero-padded to
// three digits (k = 7 gives その007), then its address.
QByteArray FullList() {
    QString text;
    for (int k = 0; k < MaxDictionaries; ++k) {
        text += u"英和辞典その%1"_s.arg(k, 3, 10, QChar(u'0')) + u"\r\n"_s;
        text += u"https://dictionary.example.jp/search/english-japanese/?entry=%1&q=\r\n"_s.arg(k);
    }
    return ToAnsi(text);
}

// Sorts a copy and takes index size / 2, which is index 15 of 30.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    const QString path = QDir(data.path()).filePath(DictionaryFileName());
    // Creates the list's folder, since the file name may hold a subfolder. The result is not
    // checked, so a failure shows up when the file fails to open.
    QDir(data.path()).mkpath(QFileInfo(path).path());
    QFile file(path);
    const QByteArray bytes = FullList();
    if (!data.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "jishourl: could not write the list\n");
        return 1;
    }
    file.close();

    int loaded = 0;
    // Records the list size each time the editor loads; the printed count comes from the last
    // call.
    const auto onLoaded = [&loaded](const DictionaryList& list) { loaded = int(list.size()); };
    std::vector<double> opening;
    std::vector<double> saving;
    // Repeats + 1 rounds, because round 0 is dropped.
    for (int i = 0; i <= Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        frmJishoUrl editor(data.path(), 4, onLoaded);
        editor.move(0, 0);
        editor.show();
        editor.grab();
        const double openMs = double(timer.nsecsElapsed()) / 1e6;

        auto* list = editor.findChild<QListWidget*>(u"lstJisho"_s);
        // Selects entry 250 and gives it a name that includes i, so each save writes a text
        // different from the round before.
        list->setCurrentRow(250);
        editor.findChild<QLineEdit*>(u"txtName"_s)->setText(u"英和辞典 %1"_s.arg(i));
        timer.restart();
        editor.findChild<QPushButton*>(u"cmdSave"_s)->click();
        // The grab after the click puts the next paint inside the save figure.
        editor.grab();
        const double saveMs = double(timer.nsecsElapsed()) / 1e6;
        editor.hide();
        // Handles the hidden editor's leftover events here, outside the next round's figures.
        QApplication::processEvents();
        if (i == 0)
            continue; // the first one loads the fonts
        opening.push_back(openMs);
        saving.push_back(saveMs);
    }
    std::printf("name\tfigure\n");
    std::printf("frmJishoUrl, %d dictionaries: open to first paint, median / max of %d\t%.2f ms / %.2f ms\n",
                loaded, Repeats, Median(opening), *std::max_element(opening.begin(), opening.end()));
    std::printf("frmJishoUrl, %d dictionaries: save an edit to the next paint, median / max of %d\t%.2f ms / "
                "%.2f ms\n",
                loaded, Repeats, Median(saving), *std::max_element(saving.begin(), saving.end()));
    return 0;
}
