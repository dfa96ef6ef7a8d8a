/*
 * Keeps in memory the record saves that failed, and tries them again: whole files by their newest
 * bytes, runs waiting for each set's letter-pair or weak-word file, and log lines waiting to be
 * appended. Every save path either drops what it held once the write succeeds, or holds it and
 * reports through Failed. Failed keeps one message per path in m_failures, so each path's failure
 * is said only once. A path leaves m_failures only through Saved, which SavedUnlessHeld calls once
 * no held file, line or run still names that path; when the list is empty, Note may speak again.
 */
#include "app/UnsavedRecords.h"

#include "analysis/WeakWords.h"
#include "records/DetailRules.h"
#include "records/History.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A linear search on each entry's first member, the path; m_files, m_lines and m_failures are all
// lists of (path, value) pairs.
template <typename List> auto FindPath(List& list, const QString& path) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == path; });
}

} // namespace

QStringList UnsavedRecords::SaveFile(const QString& path, const QByteArray& bytes) {
    QString error;
    const auto held = FindPath(m_files, path);
    // When the write succeeds, older held bytes for the path are dropped, because the bytes now on
    // disk replace them.
    if (WriteRecordFile(path, bytes, &error)) {
        if (held != m_files.end())
            m_files.erase(held);
        SavedUnlessHeld(path);
        return {};
    }
    // When it fails, only the newest bytes are kept for each path: a second failed save overwrites
    // the first rather than adding a second entry.
    if (held != m_files.end())
        held->second = bytes;
    else
        m_files.append({path, bytes});
    return Failed(path, error);
}

const QByteArray* UnsavedRecords::HeldFile(const QString& path) const {
    const auto held = FindPath(m_files, path);
    return held != m_files.end() ? &held->second : nullptr;
}

QStringList UnsavedRecords::SaveHeldFiles(const QStringList& skip) {
    QStringList messages;
    // Loops over a copy, because SaveFile erases from m_files or writes into it while the loop
    // runs.
    const auto files = m_files;
    for (const auto& [path, bytes] : files) {
        if (!skip.contains(path))
            messages << SaveFile(path, bytes);
    }
    return messages;
}

QStringList UnsavedRecords::AddPairTimes(int set, const RunDetail& run) {
    // The path is fixed now, from the current data folder; SaveHeldRuns compares it later to tell
    // whether the set's file is still the one in use.
    m_pairRuns.append({set, DataPath(m_dataDir, PairFileName(set)), run, {}});
    return SaveHeldRuns(m_pairRuns, RunFile::Pairs);
}

QStringList UnsavedRecords::AddWeakWords(int set, const RunDetail& run,
                                         const std::array<qint32, WordSlotCount>& wordIndex) {
    m_weakRuns.append({set, DataPath(m_dataDir, WeakWordFileName(set)), run, wordIndex});
    return SaveHeldRuns(m_weakRuns, RunFile::WeakWords);
}

// Each held run is added to what the file holds now, one run per save: a failed save leaves the
// file as it was, so no run is counted twice, and what others wrote meanwhile (a word the drill
// cleared) stays.
QStringList UnsavedRecords::SaveHeldRuns(QList<HeldRun>& runs, RunFile kind) {
    QStringList messages;
    QStringList failed; // a file's later runs wait behind the one that failed
    for (auto it = runs.begin(); it != runs.end();) {
        const QString name = kind == RunFile::Pairs ? PairFileName(it->Set) : WeakWordFileName(it->Set);
        // An own list's files: only while that list is in use.
        if (failed.contains(it->Path) || DataPath(m_dataDir, name) != it->Path) {
            ++it;
            continue;
        }
        QString error;
        // The update is given the data folder and set rather than the stored path; the check above
        // ensures that both name the same file.
        const bool saved = kind == RunFile::Pairs
                               ? UpdatePairTimes(m_dataDir, it->Set, it->Run, &error)
                               : UpdateWeakWords(m_dataDir, it->Set, it->Run, it->WordIndex, &error);
        if (!saved) {
            failed << it->Path;
            messages << Failed(it->Path, error);
            ++it;
            continue;
        }
        const QString path = it->Path;
        // erase returns the next entry, so the loop goes on without skipping one.
        it = runs.erase(it);
        SavedUnlessHeld(path);
    }
    return messages;
}

QStringList UnsavedRecords::AppendLine(const QString& path, const QString& line) {
    m_lines.append({path, line});
    return SaveHeldLines();
}

QStringList UnsavedRecords::SaveHeldLines() {
    QStringList messages;
    QStringList failed;
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (failed.contains(it->first)) {
            ++it;
            continue;
        }
        // Creates the file's folder first, so the append can still create the file when its folder
        // does not exist.
        QDir().mkpath(QFileInfo(it->first).absolutePath());
        QString error;
        if (!AppendTextLine(it->first, OnItsOwnLine(it->first, it->second), &error)) {
            failed << it->first;
            messages << Failed(it->first, error);
            ++it;
            continue;
        }
        const QString path = it->first;
        it = m_lines.erase(it);
        SavedUnlessHeld(path);
    }
    return messages;
}

void UnsavedRecords::SaveHeldAdditions() {
    // Messages are dropped here, but each new failure is still stored in m_failures, so Failures()
    // can return it.
    SaveHeldRuns(m_pairRuns, RunFile::Pairs);
    SaveHeldRuns(m_weakRuns, RunFile::WeakWords);
    SaveHeldLines();
}

QStringList UnsavedRecords::Failed(const QString& path, const QString& error) {
    // Example: two failed saves of one path give one message; the second only replaces the stored
    // text, so Failures() shows the latest error.
    if (const auto told = FindPath(m_failures, path); told != m_failures.end()) {
        told->second = error;
        return {};
    }
    m_failures.append({path, error});
    return {error};
}

// Callers that keep their own content call this directly; it touches nothing that is held here.
void UnsavedRecords::Saved(const QString& path) {
    if (const auto told = FindPath(m_failures, path); told != m_failures.end())
        m_failures.erase(told);
    // A later failure is news again.
    if (m_failures.isEmpty())
        m_noteTold = false;
}

void UnsavedRecords::SavedUnlessHeld(const QString& path) {
    const auto samePath = [&](const HeldRun& run) { return run.Path == path; };
    if (FindPath(m_files, path) != m_files.end() || FindPath(m_lines, path) != m_lines.end() ||
        std::any_of(m_pairRuns.begin(), m_pairRuns.end(), samePath) ||
        std::any_of(m_weakRuns.begin(), m_weakRuns.end(), samePath))
        return;
    Saved(path);
}

// True while the path is in m_failures, which covers held files, runs and lines as well as
// failures that callers report through Failed.
bool UnsavedRecords::Holds(const QString& path) const {
    return std::any_of(m_failures.begin(), m_failures.end(),
                       [&](const auto& failure) { return failure.first == path; });
}

QStringList UnsavedRecords::Note() {
    // Speaks at most once for each stretch of failures: m_noteTold is reset only when Saved
    // empties m_failures.
    if (m_failures.isEmpty() || m_noteTold)
        return {};
    m_noteTold = true;
    return {u"保存できなかった記録はこのまま覚えておき、次の練習が終わったときと終了するときに、"
            "もう一度保存します。"_s};
}

// A path keeps its first position in m_failures even after a later failure replaces its message.
QStringList UnsavedRecords::Failures() const {
    QStringList messages;
    for (const auto& failure : m_failures)
        messages << failure.second;
    return messages;
}
