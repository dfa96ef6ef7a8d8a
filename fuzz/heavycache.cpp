// The heavy-user cache "EW全履歴/<yymmdd><set>.pql", read by the fetch before the days since its
// date, and the table the window builds from the lists.

#include "FuzzSupport.h"

#include "analysis/HeavyTable.h"
#include "analysis/HeavyUser.h"
#include "records/History.h"

using namespace Qt::StringLiterals;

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

    // The fetch on the cache and one later day of history.
    const QString dir = fuzz::DataFolder();
    const QDate today(2026, 12, 13);
    fuzz::Put(dir, HistoryFolderName() + u"/2612101.pql"_s, whole);
    TopRecord run;
    run.Time = 30.5f;
    run.Laps = {3, 3.5f, 4, 4.5f, 3, 4, 4, 4.5f};
    fuzz::Put(dir, FinishedRunFileName(QDate(2026, 12, 11)),
              (FinishedRunLine(QDate(2026, 12, 11), QTime(10, 0), 1, run, {}) + u"\r\n"_s).toLatin1());
    const HistoryFolder folder(dir);
    const HeavyFetchResult fetched = FetchHeavyLists(folder, 1, today);
    FUZZ_CHECK(fetched.CacheUsed == sound);
    FUZZ_CHECK(!fetched.CacheWritten.isEmpty());
    HeavyLists written;
    FUZZ_CHECK(ParseHeavyCache(fuzz::Get(dir, HistoryFolderName() + u'/' + fetched.CacheWritten), &written));
    FUZZ_CHECK(written == fetched.Lists);

    HeavyRecord record;
    record.Total = run.Time;
    record.Laps = run.Laps;
    HeavyTableOf(record);
    for (int view = HeavyFetchedView; view <= 9; ++view)
        HeavyTableOf(record, fetched.Lists, view);
    return 0;
}
