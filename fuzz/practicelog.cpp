// The practice log "PastE.log" as parsed in memory, the practice-results window's figures, and a
// run counted in. Read from and saved to real files (the legacy "Past.Log" among them) in the
// harness "saves".

#include "FuzzChecks.h"
#include "FuzzSupport.h"

#include "records/PracticeLog.h"
#include "records/PracticeResults.h"

using namespace Qt::StringLiterals;

namespace {

void Show(const PracticeLog& log) {
    const int lastDay = LastPracticeDay(log);
    const std::array<int, 4> bestDays = CurrentBestDays(log);
    PracticeLogTotals(log);
    PracticePages pages(lastDay);
    pages.Oldest();
    pages.Newer();
    pages.Older();
    pages.Newest();
    for (int d = pages.Start(); d < pages.Start() + DaysPerPage && d < PracticeLogRecords; ++d) {
        for (int set = 0; set < 4; ++set)
            DayCellsOf(log[std::size_t(d)], set, d, bestDays[std::size_t(set)]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const PracticeLog log = ParsePracticeLog(bytes);
    fuzz::CheckSameNumbers(log, ParsePracticeLog(SerializePracticeLog(log)));
    Show(log);

    // A run on the latest day, then one on a new day that pushes every day down.
    PracticeLog updated = log;
    UpdatePracticeLog(updated, 1, 33.25f, updated[0].DateText, 0);
    UpdatePracticeLog(updated, 2, 40.5f, u"26.12.14"_s, 100);
    Show(updated);
    fuzz::CheckSameNumbers(updated, ParsePracticeLog(SerializePracticeLog(updated)));
    return 0;
}
