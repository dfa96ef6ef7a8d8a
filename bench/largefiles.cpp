// Memory and time of the readers on damaged or overgrown files: a run detail file of 157 MB whose
// texts are all 65535 bytes long (read at start-up, then saved), the same file once saved (small
// records and a huge tail), and the rank among logged runs over one 300 MB daily history file.
// Prints figures only. Peak memory is the process's VmHWM, reset before each step.
#include "analysis/RankInHistory.h"
#include "platform/CodePage.h"
#include "records/DetailFile.h"
#include "records/History.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int LongText = 0xFFFF;
constexpr qint64 HistoryBytes = 300LL * 1000 * 1000;

QByteArray Status(const char* key) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed();
    }
    return {};
}

double MegaBytes(const char* key) {
    return Status(key).split(' ').value(0).toDouble() / 1024;
}

// Lets the peak fall back to what is resident now, so that each step shows its own.
void ResetPeak() {
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5\n");
}

struct Step {
    QElapsedTimer Timer;
    double Resident = 0;
    Step() {
        ResetPeak();
        Resident = MegaBytes("VmRSS:");
        Timer.start();
    }
    void Print(const char* label) const {
        const double ms = double(Timer.nsecsElapsed()) / 1e6;
        std::printf("%-58s %9.1f ms  peak %7.1f MB (resident before %.1f MB)\n", label, ms,
                    MegaBytes("VmHWM:"), Resident);
    }
};

void PutLength(QFile& file, int length) {
    const char bytes[2] = {char(length & 0xFF), char(length >> 8)};
    file.write(bytes, 2);
}

// Four records whose 601 texts are each 65535 bytes long, written piece by piece.
bool WriteLongDetailFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text(LongText, 'a');
    const QByteArray numbers400(400 * 4, '\0');
    QByteArray middle = numbers400 + numbers400 + numbers400;
    middle += QByteArray("\x00\x00\x0c\x42", 4); // Total 35.0
    middle += QByteArray(8 * 4 + 4, '\0');
    for (int record = 0; record < 4; ++record) {
        for (int i = 0; i < 400; ++i) {
            PutLength(file, LongText);
            file.write(text);
        }
        file.write(middle);
        for (int i = 0; i < 201; ++i) {
            PutLength(file, LongText);
            file.write(text);
        }
        file.write(QByteArray(4, '\0'));
    }
    return file.error() == QFileDevice::NoError;
}

// One daily file of 300 MB: lines of set 1, one in a thousand of set 0.
bool WriteLongHistory(const QString& dataDir) {
    if (!QDir(dataDir).mkpath(HistoryFolderName()))
        return false;
    TopRecord run;
    run.Time = 35.123f;
    run.Laps = {4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.323f};
    const QDate day(2012, 9, 30);
    const QByteArray other = ToAnsi(FinishedRunLine(day, QTime(21, 5, 33), 1, run, {})) + "\r\n";
    const QByteArray own = ToAnsi(FinishedRunLine(day, QTime(21, 5, 33), 0, run, {})) + "\r\n";
    QByteArray block;
    for (int i = 0; i < 1000; ++i)
        block += i == 0 ? own : other;
    QFile file(DataPath(dataDir, FinishedRunFileName(day)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (qint64 written = 0; written < HistoryBytes; written += block.size())
        file.write(block);
    return file.error() == QFileDevice::NoError;
}

// One step in a process of its own, so that memory let go by an earlier step cannot count.
int RunStep(const QString& step, const QString& dataDir) {
    RunDetails details;
    QString error;
    if (step == u"read") {
        const Step timing;
        if (!ReadDetailFile(dataDir, 0, &details, &error))
            std::printf("read failed: %s\n", qPrintable(error));
        timing.Print("read the run detail file (start-up)");
    } else if (step == u"save") {
        ReadDetailFile(dataDir, 0, &details, &error);
        const Step timing;
        if (!WriteDetailFile(dataDir, 0, details, &error))
            std::printf("save failed: %s\n", qPrintable(error));
        timing.Print("save it after that read (the tail carried over)");
    } else if (step == u"reread") {
        const Step timing;
        if (!ReadDetailFile(dataDir, 0, &details, &error))
            std::printf("read failed: %s\n", qPrintable(error));
        timing.Print("read the saved file (records, then a huge tail)");
    } else if (step == u"rank") {
        const Step timing;
        const HistoryRank rank = RankInHistory(dataDir, 0, 40.0f);
        timing.Print("rank in history over it");
        std::printf("  (%s, %s)\n", qPrintable(rank.Text), qPrintable(rank.ToolTip));
    }
    std::fflush(stdout);
    return 0;
}

bool Child(const QString& step, const QString& dataDir) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--step"_s, step, dataDir});
    return child.waitForFinished(-1) && child.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--step")
        return RunStep(args[2], args[3]);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = DataPath(dir.path(), DetailFileName(0));
    if (!WriteLongDetailFile(path)) {
        std::fprintf(stderr, "could not write the run detail file\n");
        return 1;
    }
    std::printf("run detail file of %.1f MB, every text 65535 bytes\n", double(QFileInfo(path).size()) / 1e6);
    std::fflush(stdout);
    if (!Child(u"read"_s, dir.path()) || !Child(u"save"_s, dir.path()))
        return 1;
    std::printf("after the save: %.1f MB\n", double(QFileInfo(path).size()) / 1e6);
    std::fflush(stdout);
    if (!Child(u"reread"_s, dir.path()))
        return 1;
    QFile::remove(path);

    if (!WriteLongHistory(dir.path())) {
        std::fprintf(stderr, "could not write the history file\n");
        return 1;
    }
    std::printf("one history file of %.1f MB\n", double(HistoryBytes) / 1e6);
    std::fflush(stdout);
    return Child(u"rank"_s, dir.path()) ? 0 : 1;
}
