// The practice log "PastE.log" as parsed in memory, the practice-results window's figures, and a
// run counted in. Read from and saved to real files (the legacy "Past.Log" among them) in the
// harness "saves".

#include "FuzzChecks.h"
#include "FuzzSupport.h"

#include "records/PracticeLog.h"
#include "records/PracticeResults.h"

#include <limits>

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

    // A run on the latest day, then one on a new day that pushes every day down. The round trip
    // above holds for any log, so the update is checked directly rather than written and read.
    PracticeLog updated = log;
    UpdatePracticeLog(updated, 1, 33.25f, updated[0].DateText, 0);
    const qint32 counted = log[0].Count[1];
    FUZZ_CHECK(updated[0].Count[1] ==
                   (counted == std::numeric_limits<qint32>::max() ? counted : counted + 1) &&
               updated[0].NewTop[1]);
    const PracticeLog before = updated;
    const QString newDay = u"26.12.14"_s;
    UpdatePracticeLog(updated, 2, 40.5f, newDay, 100);
    if (before[0].DateText != newDay) {
        FUZZ_CHECK(updated[0].DateText == newDay && updated[0].Count[2] == 1 && updated[0].Best[2] == 40.5f);
        for (std::size_t d = 1; d < std::size_t(PracticeLogDays); ++d) {
            FUZZ_CHECK(updated[d].DateText == before[d - 1].DateText);
            for (std::size_t set = 0; set < 4; ++set)
                FUZZ_CHECK(fuzz::SameBits(updated[d].Best[set], before[d - 1].Best[set]) &&
                           updated[d].Count[set] == before[d - 1].Count[set]);
        }
    }
    Show(updated);
    return 0;
}
