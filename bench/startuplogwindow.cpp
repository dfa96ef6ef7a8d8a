// Opening the monthly start-up log window on a month of 1,000 sessions: the folder listed, the
// file read and cut into fields, the summary, the list filled in the stored order, the window
// shown and painted once (grab() paints every control). Offscreen; prints tab-separated rows;
// asserts nothing.
#include "practice/Settings.h"
#include "records/StartupLogView.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/frmKidou.h"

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
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Lines = 1000;
constexpr int Repeats = 30;
const QDate Today(2012, 10, 31);

// A month of sessions as shutdown writes them; every fourth did not log aborted runs.
QByteArray Month() {
    QByteArray bytes;
    for (int n = 0; n < Lines; ++n) {
        const QByteArray day = QByteArray::number(1 + n % 31).rightJustified(2, '0');
        bytes += "Oct." + day + ".12, 09:" + QByteArray::number(10 + n % 50) + ":00, Oct." + day +
                 ".12, 10:" + QByteArray::number(10 + n % 50) + ":30, " +
                 QByteArray::number(3600 + n * 37 % 5000).rightJustified(6, ' ') + ", " +
                 QByteArray::number(n * 13 % 3000).rightJustified(5, ' ') + "," +
                 QByteArray::number(n % 40).rightJustified(5, ' ') + ", " +
                 QByteArray::number(n % 300).rightJustified(5, ' ') + "," +
                 (n % 4 == 0 ? QByteArray("    -") : QByteArray::number(n % 9).rightJustified(5, ' ')) +
                 "\r\n";
    }
    return bytes;
}

double OpenOnce(const QString& dataDir, Settings& settings, int* listed) {
    QElapsedTimer timer;
    timer.start();
    frmKidou window(dataDir, Today, settings, DefaultSizeStep);
    window.move(0, 0);
    window.show();
    const QPixmap painted = window.grab();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *listed = window.Lines().count();
    window.hide();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir data;
    QFile file(data.filePath(u"EW起動ログ/1210Boot.txt"_s));
    const QByteArray month = Month();
    if (!data.isValid() || !QDir(data.path()).mkpath(u"EW起動ログ"_s) || !file.open(QIODevice::WriteOnly) ||
        file.write(month) != month.size()) {
        std::fprintf(stderr, "startuplogwindow: could not write the month file\n");
        return 1;
    }
    file.close();

    // The running program has its fonts and style loaded before the window opens: a label in
    // each face the window uses stands in for the main window.
    QElapsedTimer warmUp;
    warmUp.start();
    {
        QWidget stand;
        for (const QString& family : {Fonts::Gothic, Fonts::PGothic}) {
            auto* label = new QLabel(u"起動 0123 Esc"_s, &stand);
            label->setFont(Fonts::Named(family, 12));
        }
        stand.show();
        stand.grab();
    }
    const double warmUpMs = double(warmUp.nsecsElapsed()) / 1e6;

    std::printf("name\tfigure\n");
    std::printf("fonts and style loaded first, as the main window does\t%.2f ms\n", warmUpMs);
    for (int order = 0; order < StartupOrderCount; ++order) {
        Settings settings;
        settings.Number(NumberSlot::StartupLogOrder) = order;
        int listed = 0;
        const double first = OpenOnce(data.path(), settings, &listed);
        QApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < Repeats; ++i) {
            times.push_back(OpenOnce(data.path(), settings, &listed));
            QApplication::processEvents(); // the hidden window's leftovers, outside the figure
        }
        std::sort(times.begin(), times.end());
        const QByteArray name = StartupOrderName(StartupOrder(order)).toUtf8();
        if (order == 0)
            std::printf("frmKidou, %d lines, %s: open to first paint, first after the fonts\t%.2f ms\n",
                        listed, name.constData(), first);
        std::printf("frmKidou, %d lines, %s: open to first paint, median / max of %d\t%.2f ms / %.2f ms\n",
                    listed, name.constData(), Repeats, times[times.size() / 2], times.back());
    }
    return 0;
}
