#pragma once

#include "records/HistoryReader.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

// Every run of a word set that the daily history has logged, for the heavy-user window: the
// fastest values of each kind in ascending text order (for right-aligned times of one width,
// numeric order). A cache file per set keeps the lists of the completed days, so that a later
// fetch reads only the days since.

constexpr int HeavyListLimit = 9999;     // values a list keeps
constexpr int HeavyCacheRecords = 10001; // records in a cache file
constexpr int HeavyColumns = 10;         // fields per record: totals, laps 1-8, all laps
constexpr int HeavyProgressBoxes = 21;

struct HeavyLists {
    // Column 0 the totals, 1-8 the laps of that position, 9 every lap.
    std::array<std::vector<HistoryField>, HeavyColumns> Columns;

    const std::vector<HistoryField>& Totals() const { return Columns[0]; }
    const std::vector<HistoryField>& Laps(int position) const { return Columns[std::size_t(position)]; }
    const std::vector<HistoryField>& AllLaps() const { return Columns[HeavyColumns - 1]; }
    // N: the totals kept.
    int Kept() const { return int(Totals().size()); }

    bool operator==(const HeavyLists&) const = default;
};

// Collects values as inserting each into its sorted list and dropping entry 9999 once a list
// reaches 10000 would: each list ends with its 9999 smallest values. A field that holds no
// time (empty, blank, zero or letters) is left out: the cache could not hold it, and a best
// value of nothing would stand for good.
class HeavyCollector {
public:
    HeavyCollector() = default;
    // Starting from lists read from a cache: sorted ones are taken as they are.
    explicit HeavyCollector(const HeavyLists& lists);

    void Add(const HistoryRunFields& run);
    // The lists as they stand; what was added since the last call is merged in.
    HeavyLists Lists();

private:
    struct Column {
        std::vector<HistoryField> Values; // the first Sorted of them ascending
        std::size_t Sorted = 0;
        bool Full = false;
        HistoryField Slowest; // once Full: a value not below it can never be kept
    };
    void Add(Column& column, const HistoryField& value);
    static void KeepFastest(Column& column);

    std::array<Column, HeavyColumns> m_columns;
};

// "1210050.pql": the date of writing and the set digit.
QString HeavyCacheName(QDate date, int set);
// The cache files of a set among the folder's names, in name order: a six-digit date, the set
// digit and ".pql". Other names are not ours to read or delete.
QStringList HeavyCacheFiles(const QStringList& names, int set);
// 10001 records of ten length-prefixed texts; a column ends at its first empty field.
QByteArray HeavyCacheBytes(const HeavyLists& lists);
// False unless the bytes are a whole, sound cache: every record there, every value a time of at
// most seven characters, each column ascending, at most 9999 values, nothing after its end.
bool ParseHeavyCache(QByteArrayView bytes, HeavyLists* lists);

struct HeavyFetchHooks {
    // A progress box lights (0 to 20); called on the fetching thread.
    std::function<void(int box)> Light;
    // Set from another thread to stop the fetch; checked before each file and before the writing.
    const std::atomic<bool>* Cancel = nullptr;
};

struct HeavyFetchResult {
    bool Cancelled = false;
    bool CacheUsed = false;
    HeavyLists Lists;     // today's runs included
    QString CacheWritten; // its name; empty when none was written (or none had to be)
};

// The fetch: the first cache of the set (when sound), the completed days after its date (all of
// them without one), a new cache dated today, then today's file in memory only. The new cache
// is written before the old one is deleted; a fetch cancelled before it comes to the writing
// writes and deletes nothing (once writing, it finishes: the new cache holds all the old did).
// Files that cannot be read or written are skipped.
HeavyFetchResult FetchHeavyLists(const HistoryFolder& folder, int set, QDate today,
                                 const HeavyFetchHooks& hooks = {});
