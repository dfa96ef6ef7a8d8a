#pragma once

// The numbers of a record file compared as stored, for the harnesses that read one twice: as
// parsed and as written back, or in memory and from the disk.

#include "FuzzSupport.h"

#include "records/DetailFile.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"

namespace fuzz {

inline void CheckSameNumbers(const RankingTable& a, const RankingTable& b) {
    for (std::size_t slot = 0; slot < a.size(); ++slot) {
        FUZZ_CHECK(SameBits(a[slot].Time, b[slot].Time) && a[slot].Misses == b[slot].Misses);
        for (std::size_t lap = 0; lap < a[slot].Laps.size(); ++lap)
            FUZZ_CHECK(SameBits(a[slot].Laps[lap], b[slot].Laps[lap]));
    }
}

inline void CheckSameNumbers(const RunDetails& a, const RunDetails& b) {
    for (std::size_t r = 0; r < a.size(); ++r) {
        const RunDetail& x = a[r];
        const RunDetail& y = b[r];
        for (std::size_t i = 0; i < x.KeyTimes.size(); ++i)
            FUZZ_CHECK(SameBits(x.KeyTimes[i], y.KeyTimes[i]) && x.WordSlots[i] == y.WordSlots[i] &&
                       SameBits(x.MissOffsets[i], y.MissOffsets[i]));
        for (std::size_t i = 0; i < x.Laps.size(); ++i)
            FUZZ_CHECK(SameBits(x.Laps[i], y.Laps[i]));
        FUZZ_CHECK(SameBits(x.Total, y.Total) && x.Misses == y.Misses && x.RankOrDay == y.RankOrDay);
    }
}

inline void CheckSameNumbers(const PracticeLog& a, const PracticeLog& b) {
    for (std::size_t d = 0; d < a.size(); ++d) {
        for (std::size_t set = 0; set < 4; ++set)
            FUZZ_CHECK(SameBits(a[d].Best[set], b[d].Best[set]) && a[d].NewTop[set] == b[d].NewTop[set] &&
                       a[d].Count[set] == b[d].Count[set]);
    }
}

} // namespace fuzz
