// The letter-pair files "Bptn*.log": the slowest pairs as read, and a run folded in.

#include "FuzzRun.h"
#include "FuzzSupport.h"

#include "analysis/SlowPairs.h"
#include "records/DetailRules.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const std::vector<PairTimesRecord> records = ParsePairTimes(bytes);
    FUZZ_CHECK(records.size() == std::size_t(PairRecords));
    const auto picks = SlowestPairs(records);

    const QString dir = fuzz::DataFolder();
    fuzz::Put(dir, PairFileName(3), bytes);
    std::array<PairPick, SlowPairCount> read;
    QString error;
    FUZZ_CHECK(ReadSlowestPairs(dir, 3, &read, &error));
    for (std::size_t i = 0; i < picks.size(); ++i)
        FUZZ_CHECK(picks[i].Letters == read[i].Letters && picks[i].ToolTip == read[i].ToolTip);

    // A run's pairs go in front; every sample of a pair the run did not type stays as it was.
    FUZZ_CHECK(UpdatePairTimes(dir, 3, fuzz::SampleRun(), &error));
    const std::vector<PairTimesRecord> updated = ParsePairTimes(fuzz::Get(dir, PairFileName(3)));
    const int untouched = PairRecord(u"z"_s, u"z"_s);
    for (std::size_t s = 0; s < std::size_t(PairSamples); ++s)
        FUZZ_CHECK(fuzz::SameBits(records[std::size_t(untouched)][s], updated[std::size_t(untouched)][s]));
    FUZZ_CHECK(ReadSlowestPairs(dir, 3, &read, &error));
    return 0;
}
