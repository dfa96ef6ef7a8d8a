#include "analysis/HeavyUser.h"

#include "platform/CodePage.h"
#include "practice/Format.h"
#include "practice/WordSet.h"
#include "storage/RecordFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype DateChars = 6;
constexpr std::size_t AllLapsColumn = HeavyColumns - 1;

// Boxes of the progress row for the steps of a fetch that started from a cache.
constexpr int CacheReadBox = 9; // 0-8 per column before it
constexpr int CacheWrittenBox = 10;
constexpr int TodayReadBox = 11;

bool HoldsTime(const HistoryField& field) {
    qint64 thousandths = 0;
    if (field.Thousandths(&thousandths))
        return thousandths > 0;
    return field.Number() > 0;
}

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void PutText(QByteArray& bytes, const HistoryField& field) {
    const qsizetype size = field.Size();
    bool ascii = true;
    for (qsizetype i = 0; i < size && ascii; ++i)
        ascii = field.At(i) < 0x80;
    // The values are digits, spaces and points; only a hand-edited one needs the code page.
    const QByteArray text = ascii ? QByteArray() : ToAnsi(field.Text());
    const qsizetype length = ascii ? size : text.size();
    bytes.append(char(length & 0xFF));
    bytes.append(char(length >> 8));
    if (!ascii) {
        bytes += text;
        return;
    }
    for (qsizetype i = 0; i < size; ++i)
        bytes.append(char(field.At(i)));
}

bool Cancelled(const HeavyFetchHooks& hooks) {
    return hooks.Cancel && hooks.Cancel->load(std::memory_order_relaxed);
}

void Light(const HeavyFetchHooks& hooks, int box) {
    if (hooks.Light)
        hooks.Light(box);
}

QString DateOf(const QString& name) {
    return name.left(DateChars);
}

} // namespace

// HeavyCollector

HeavyCollector::HeavyCollector(const HeavyLists& lists) {
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const std::vector<HistoryField>& list = lists.Columns[c];
        Column& column = m_columns[c];
        if (list.size() <= std::size_t(HeavyListLimit) && std::is_sorted(list.begin(), list.end())) {
            column.Values = list;
            column.Sorted = list.size();
            KeepFastest(column);
            continue;
        }
        for (const HistoryField& value : list)
            Add(column, value);
    }
}

void HeavyCollector::Add(const HistoryRunFields& run) {
    Add(m_columns[0], run.Total);
    for (std::size_t k = 0; k < run.Laps.size(); ++k) {
        Add(m_columns[k + 1], run.Laps[k]);
        Add(m_columns[AllLapsColumn], run.Laps[k]);
    }
}

void HeavyCollector::Add(Column& column, const HistoryField& value) {
    if (column.Full && !(value < column.Slowest))
        return; // it would be dropped at once
    if (!HoldsTime(value))
        return;
    if (column.Sorted == column.Values.size() && (column.Values.empty() || !(value < column.Values.back())))
        ++column.Sorted; // values that come in order, as a cache's do, need no sort
    column.Values.push_back(value);
    // Half of the room is left to collect in, so that the fastest are picked out seldom.
    if (column.Values.size() >= 2 * std::size_t(HeavyListLimit))
        KeepFastest(column);
}

void HeavyCollector::KeepFastest(Column& column) {
    std::vector<HistoryField>& values = column.Values;
    const auto cap = std::size_t(HeavyListLimit);
    if (column.Sorted < values.size()) {
        if (values.size() - column.Sorted < values.size() / 8) {
            // A few values on top of sorted ones: sorted and merged in.
            std::sort(values.begin() + qsizetype(column.Sorted), values.end());
            std::inplace_merge(values.begin(), values.begin() + qsizetype(column.Sorted), values.end());
        } else {
            if (values.size() > cap)
                std::nth_element(values.begin(), values.begin() + qsizetype(cap), values.end());
            values.resize(std::min(values.size(), cap));
            std::sort(values.begin(), values.end());
        }
    }
    values.resize(std::min(values.size(), cap));
    column.Sorted = values.size();
    column.Full = values.size() == cap;
    if (column.Full)
        column.Slowest = values.back();
}

HeavyLists HeavyCollector::Lists() {
    HeavyLists lists;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        KeepFastest(m_columns[c]);
        lists.Columns[c] = m_columns[c].Values;
    }
    return lists;
}

// The cache file

namespace {

// A built-in set's digit, or an own list's file part: each list keeps a cache of its own.
QString CacheTag(int set) {
    return ValidSetOrList(set) == OwnListSet ? WordSetInfoOf(OwnListSet).Suffix : QString::number(set);
}

} // namespace

QString HeavyCacheName(QDate date, int set) {
    return Format(date, u"yymmdd"_s) + CacheTag(set) + u".pql"_s;
}

QStringList HeavyCacheFiles(const QStringList& names, int set) {
    QStringList caches;
    const QString ending = CacheTag(set) + u".pql"_s;
    for (const QString& name : HistoryFolder::Ending(names, ending)) {
        const bool dated = name.size() == DateChars + ending.size() &&
                           std::all_of(name.begin(), name.begin() + DateChars,
                                       [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (dated)
            caches << name;
    }
    return caches;
}

QByteArray HeavyCacheBytes(const HeavyLists& lists) {
    QByteArray bytes;
    bytes.reserve(HeavyCacheRecords * HeavyColumns * 2 + HeavyListLimit * HeavyColumns * 7);
    std::size_t filled = 0;
    for (const std::vector<HistoryField>& column : lists.Columns)
        filled = std::max(filled, column.size());
    filled = std::min(filled, std::size_t(HeavyCacheRecords));
    for (std::size_t record = 0; record < filled; ++record) {
        for (const std::vector<HistoryField>& column : lists.Columns) {
            if (record < column.size())
                PutText(bytes, column[record]);
            else
                bytes.append(2, '\0');
        }
    }
    // Past the longest list every field is empty: most of a cache, written in one go.
    bytes.append(qsizetype(HeavyCacheRecords - filled) * HeavyColumns * 2, '\0');
    return bytes;
}

bool ParseHeavyCache(QByteArrayView bytes, HeavyLists* lists) {
    HeavyLists read;
    std::array<bool, HeavyColumns> ended{};
    qsizetype at = 0;
    for (int record = 0; record < HeavyCacheRecords; ++record) {
        // Once every list has ended, the rest of the cache can only be empty fields, two zero
        // bytes each: checked in one pass, as it is most of the file.
        if (std::all_of(ended.begin(), ended.end(), [](bool end) { return end; })) {
            const qsizetype rest = qsizetype(HeavyCacheRecords - record) * HeavyColumns * 2;
            if (at + rest > bytes.size())
                return false;
            // All zero: the first byte is, and every byte equals the one before it (one memcmp
            // over 200 KB instead of a comparison per byte).
            const char* empty = bytes.data() + at;
            if (empty[0] != 0 || std::memcmp(empty, empty + 1, std::size_t(rest - 1)) != 0)
                return false;
            break;
        }
        for (std::size_t column = 0; column < std::size_t(HeavyColumns); ++column) {
            if (at + 2 > bytes.size())
                return false;
            const qsizetype length = qsizetype(static_cast<unsigned char>(bytes[at])) |
                                     qsizetype(static_cast<unsigned char>(bytes[at + 1])) << 8;
            at += 2;
            if (at + length > bytes.size())
                return false;
            if (length == 0) {
                ended[column] = true;
                continue;
            }
            if (ended[column] || record >= HeavyListLimit || length > 2 * HistoryField::MaxChars)
                return false;
            const QByteArrayView text = bytes.sliced(at, length);
            at += length;
            HistoryField value;
            if (IsAscii(text)) {
                if (length > HistoryField::MaxChars)
                    return false;
                value = HistoryField::FromAscii(text.data(), length);
            } else {
                const QString decoded = FromAnsi(text);
                if (decoded.size() > HistoryField::MaxChars)
                    return false;
                value = HistoryField(decoded);
            }
            std::vector<HistoryField>& list = read.Columns[column];
            if (!HoldsTime(value) || (!list.empty() && value < list.back()))
                return false;
            list.push_back(value);
        }
    }
    *lists = std::move(read);
    return true;
}

// The fetch

HeavyFetchResult FetchHeavyLists(const HistoryFolder& folder, int set, QDate today,
                                 const HeavyFetchHooks& hooks) {
    HeavyFetchResult result;
    HeavyCollector collector;
    QString oldCache; // read and to be replaced, sound or not
    QString cacheDate;
    const QStringList names = folder.FileNames();
    const QStringList caches = HeavyCacheFiles(names, set);
    if (!caches.isEmpty()) {
        oldCache = caches.first();
        QByteArray bytes;
        HeavyLists cached;
        // A cache's records end within this; whatever a damaged file holds after them is not read.
        constexpr qsizetype MaxCacheBytes =
            qsizetype(HeavyCacheRecords) * HeavyColumns * (2 + 2 * HistoryField::MaxChars);
        if (folder.ReadStart(oldCache, MaxCacheBytes, &bytes) && ParseHeavyCache(bytes, &cached)) {
            collector = HeavyCollector(cached);
            result.CacheUsed = true;
            cacheDate = DateOf(oldCache);
            for (int box = 0; box <= CacheReadBox; ++box)
                Light(hooks, box);
        }
    }

    const QString todayText = Format(today, u"yymmdd"_s);
    const QStringList days = HistoryFolder::Ending(names, u"t.txt");
    const qsizetype count = days.size();
    const bool todayLogged = count > 0 && DateOf(days.last()) == todayText;
    const HistoryLines lines(set, HistoryFieldSet::TotalAndLaps);
    const auto take = [&collector](const HistoryRunFields& run) {
        collector.Add(run);
        return true;
    };
    int daysRead = 0;
    int lit = -1;
    for (qsizetype i = todayLogged ? count - 2 : count - 1; i >= 0; --i) {
        if (result.CacheUsed && DateOf(days[i]) < cacheDate)
            break;
        if (Cancelled(hooks)) {
            result.Cancelled = true;
            return result;
        }
        folder.ReadRuns({days[i]}, lines, take);
        ++daysRead;
        if (!result.CacheUsed) {
            const int box = 19 - int(20 * i / count);
            if (box != lit)
                Light(hooks, lit = box);
        }
    }

    // Nothing is written or deleted once the window has let go of the fetch.
    if (Cancelled(hooks)) {
        result.Cancelled = true;
        return result;
    }
    const QString newCache = HeavyCacheName(today, set);
    // A cache of today that no completed day has changed is already what would be written.
    if (!(result.CacheUsed && oldCache == newCache && daysRead == 0)) {
        folder.Make();
        if (ReplaceFile(folder.FilePath(newCache), HeavyCacheBytes(collector.Lists()), nullptr)) {
            result.CacheWritten = newCache;
            if (!oldCache.isEmpty() && oldCache != newCache)
                QFile::remove(folder.FilePath(oldCache));
        }
    }
    if (result.CacheUsed)
        Light(hooks, CacheWrittenBox);

    if (todayLogged)
        folder.ReadRuns({days.last()}, lines, take);
    if (result.CacheUsed)
        Light(hooks, TodayReadBox);
    result.Lists = collector.Lists();
    return result;
}
