#pragma once

#include "practice/RunText.h"
#include "records/DetailFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

// What the saves could not write (a full disk, a folder remounted read-only), held in memory until
// a later save gets it onto the disk: whole record files by their bytes, the runs still to be added
// to the letter-pair and weak-word files, and log lines still to be appended. A held file is never
// read back in place of what is held. Each file's failure is said once, and once that records wait.
class UnsavedRecords {
public:
    explicit UnsavedRecords(QString dataDir) : m_dataDir(std::move(dataDir)) {}

    // Replaces a whole record file, or holds its bytes when that fails. Returns what to say.
    QStringList SaveFile(const QString& path, const QByteArray& bytes);
    // The bytes of a file whose last save failed, or null.
    const QByteArray* HeldFile(const QString& path) const;
    // Every held file but those in `skip` (tried in this round already), once more.
    QStringList SaveHeldFiles(const QStringList& skip = {});

    // The run goes to the set's letter-pair (weak-word) file after the runs held for that file.
    QStringList AddPairTimes(int set, const RunDetail& run);
    QStringList AddWeakWords(int set, const RunDetail& run,
                             const std::array<qint32, WordSlotCount>& wordIndex);
    // The line goes to the end of the file after the lines held for it. A failed append leaves the
    // file as it was, so a held line is appended exactly once.
    QStringList AppendLine(const QString& path, const QString& line);

    // Every held run and line, once more (SaveHeldFiles takes the files).
    void SaveHeldAdditions();

    // For a file whose content the caller keeps (settings, practice log): its save failed or went
    // through. Failed returns the message only the first time.
    QStringList Failed(const QString& path, const QString& error);
    void Saved(const QString& path);
    // The last save of the file failed.
    bool Holds(const QString& path) const;

    // The note that records wait in memory: once, until every held save has gone through.
    QStringList Note();
    // The last failure of every file still held, in the order they first failed.
    QStringList Failures() const;

private:
    struct HeldRun {
        int Set = 0;
        QString Path;
        RunDetail Run;
        std::array<qint32, WordSlotCount> WordIndex{};
    };
    enum class RunFile { Pairs, WeakWords };

    QStringList SaveHeldRuns(QList<HeldRun>& runs, RunFile kind);
    QStringList SaveHeldLines();
    // Drops `path` from the failures once nothing of it is held any more.
    void SavedUnlessHeld(const QString& path);

    QString m_dataDir;
    QList<std::pair<QString, QByteArray>> m_files;
    QList<HeldRun> m_pairRuns;
    QList<HeldRun> m_weakRuns;
    QList<std::pair<QString, QString>> m_lines;    // path, line
    QList<std::pair<QString, QString>> m_failures; // path, message of its last failure
    bool m_noteTold = false;
};
