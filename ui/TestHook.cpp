/*
 * Keeps the test log's path and a buffer of key stamps in file-level state; every entry point does
 * nothing until Enable has set a non-empty path. Keys gathered between RunTextShown and RunEnded
 * are written in one append when the run ends. WatchSaves hooks the storage layer's save steps,
 * logging each one and killing the process at a chosen count.
 */
#include "ui/TestHook.h"

#include "practice/RunText.h"

#include "storage/RecordFile.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct KeyLine {
    int Position;
    double StampMs;
    qint64 EventMs;
};

QString g_path;
std::vector<KeyLine> g_keys;
int g_saveSteps = 0;
int g_killAt = 0;

void Append(const QString& lines) {
    // The file is opened and closed on every call, so each line is written out before any later
    // SIGKILL. A failed open drops the lines silently.
    QFile file(g_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(lines.toUtf8());
}

void SaveStepCompleted(const QString& path, const char* step) {
    Append(u"save "_s + QFileInfo(path).fileName() + u' ' + QLatin1String(step) + u'\n');
    // Steps are counted across all saves, starting at 1, so a killAt of 0 never matches.
    if (++g_saveSteps == g_killAt)
        ::raise(SIGKILL);
}

} // namespace

namespace TestHook {

void Enable(const QString& path) {
    g_path = path;
    g_keys.reserve(RunLength);
}

bool Enabled() {
    return !g_path.isEmpty();
}

void RunTextShown(const RunText& text) {
    if (!Enabled())
        return;
    // This drops keys left over from a run that never reached RunEnded.
    g_keys.clear();
    QString chars;
    chars.reserve(RunLength);
    for (QChar ch : text.Chars)
        chars += ch;
    Append(u"text "_s + chars + u'\n');
}

void KeyStamped(int position, double stampMs, qint64 eventMs) {
    if (Enabled())
        g_keys.push_back(KeyLine{position, stampMs, eventMs});
}

void RunEnded(const QString& how, float totalSeconds) {
    if (!Enabled())
        return;
    QString lines;
    for (const KeyLine& key : g_keys) {
        // The stamp is printed with no decimals, and the event time as a whole number.
        lines += u"key "_s + QString::number(key.Position) + u' ' + QString::number(key.StampMs, 'f', 0) +
                 u' ' + QString::number(key.EventMs) + u'\n';
    }
    g_keys.clear();
    lines += u"end "_s + how + u' ' + QString::number(totalSeconds, 'f', 3) + u'\n';
    Append(lines);
}

void Idle() {
    if (Enabled())
        Append(u"idle\n"_s);
}

void WatchSaves(int killAt) {
    if (!Enabled())
        return;
    g_killAt = killAt;
    ObserveSaveSteps(SaveStepCompleted);
}

} // namespace TestHook
