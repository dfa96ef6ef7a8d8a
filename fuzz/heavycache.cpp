// The heavy-user cache "EW全履歴/<yymmdd><set>.pql" as parsed in memory, and the table the window
// builds from the lists. Read by the fetch before the days since its date, on real files, in the
// harness "saves".

#include "FuzzSupport.h"

#include "analysis/HeavyTable.h"
#include "analysis/HeavyUser.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    HeavyLists lists;
    ParseHeavyCache(bytes, &lists);

    // A whole cache is 10001 records: the input is its beginning, the rest empty fields, so that
    // a short input can still be a sound cache.
    // One buffer for every input: a fresh 200 KB one each time went mostly to the allocator.
    static QByteArray whole;
    const qsizetype wholeSize = std::max(qsizetype(HeavyCacheRecords) * HeavyColumns * 2, bytes.size());
    whole.resize(wholeSize);
    std::memcpy(whole.data(), bytes.constData(), std::size_t(bytes.size()));
    std::memset(whole.data() + bytes.size(), 0, std::size_t(wholeSize - bytes.size()));
    const bool sound = ParseHeavyCache(whole, &lists);
    if (sound) {
        // A sound cache is written back as it was read.
        HeavyLists again;
        FUZZ_CHECK(ParseHeavyCache(HeavyCacheBytes(lists), &again) && again == lists);
        HeavyCollector collector(lists);
        FUZZ_CHECK(collector.Lists() == lists);
    }

    HeavyRecord record;
    record.Total = 30.5f;
    record.Laps = {3, 3.5f, 4, 4.5f, 3, 4, 4, 4.5f};
    HeavyTableOf(record);
    // One of the window's views per input, chosen by the input: all of them are met across a run.
    const int views = 9 - HeavyFetchedView + 1;
    HeavyTableOf(record, lists, HeavyFetchedView + int(size % std::size_t(views)));
    return 0;
}
