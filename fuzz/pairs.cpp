// The letter-pair files "Bptn*.log" as parsed in memory: the slowest pairs as read. Read from
// a real file, and a run folded in, in the harness "saves".

#include "FuzzSupport.h"

#include "analysis/SlowPairs.h"
#include "records/DetailRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<PairTimesRecord> records = ParsePairTimes(fuzz::Bytes(data, size));
    FUZZ_CHECK(records.size() == std::size_t(PairRecords));
    const auto picks = SlowestPairs(records);
    for (const PairPick& pick : picks)
        FUZZ_CHECK(pick.Letters.size() <= 2);
    return 0;
}
