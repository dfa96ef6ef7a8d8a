// The heavy-user cache "EW全履歴/<yymmdd><set>.pql" as parsed in memory, and the table the window
// builds from the lists. Read by the fetch before the days since its date, on real files, in the
// harness "saves".

#include "FuzzSupport.h"

#include "analysis/HeavyTable.h"
#include "analysis/HeavyUser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    HeavyLists lists;
    ParseHeavyCache(bytes, &lists);

    // A whole cache is 10001 records: the input is its beginning, the rest empty fields, so that
    // a short input can still be a sound cache.
    QByteArray whole = bytes;
    const qsizetype wholeSize = qsizetype(HeavyCacheRecords) * HeavyColumns * 2;
    if (whole.size() < wholeSize)
        whole.append(wholeSize - whole.size(), '\0');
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
    for (int view = HeavyFetchedView; view <= 9; ++view)
        HeavyTableOf(record, lists, view);
    return 0;
}
