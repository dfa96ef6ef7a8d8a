#pragma once

// Shared by the harnesses: a private data folder per process, and a check that aborts where
// libFuzzer and the replay runner both see it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// The readers' warnings would flood the fuzzer's output and slow it down.
inline void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A folder in memory when there is one: every save syncs, which on a disk costs milliseconds.
inline QString TemporaryBase() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

// An empty folder of this process's own, emptied again at every call: no input sees another's files.
inline QString DataFolder() {
    static QTemporaryDir dir(TemporaryBase() + QStringLiteral("/picorant-fuzz-XXXXXX"));
    static const bool quiet = (qInstallMessageHandler(Quiet), true);
    Q_UNUSED(quiet);
    if (!dir.isValid())
        std::abort();
    QDir folder(dir.path());
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString path = folder.filePath(entry);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    return dir.path();
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Writes the file (and its folder) directly, not through the code under test.
inline void Put(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(dir).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

inline QByteArray Get(const QString& dir, const QString& name) {
    QFile file(QDir(dir).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A broken promise of the format: reported and ended like a crash.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

// Numbers compared as stored, so that a NaN equals itself.
inline bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace fuzz
