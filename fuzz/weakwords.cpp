// The weak-word files "Poor*.log" as parsed in memory, and the list of the weak-word practice.
// A run folded into the file and a drilled word cleared are in the harness "saves".

#include "FuzzSupport.h"

#include "analysis/WeakWords.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const WeakWordTable table = ParseWeakWords(bytes);
    const WeakWordTable again = ParseWeakWords(SerializeWeakWords(table));
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (std::size_t s = 0; s < std::size_t(WeakWordSamples); ++s)
            FUZZ_CHECK(fuzz::SameBits(table[r].Times[s], again[r].Times[s]) &&
                       fuzz::SameBits(table[r].Losses[s], again[r].Losses[s]));
    }

    const QStringList& words = WordList(0);
    for (const float threshold : {0.0f, 0.15f, -1.0f, std::numeric_limits<float>::infinity()}) {
        const WeakWordList list = EvaluateWeakWords(table, words, WeakTargetPace(30.5f), threshold);
        FUZZ_CHECK(list.Entries.size() <= std::size_t(WeakListLength) &&
                   list.Entries.size() <= std::size_t(list.Count));
    }
    for (const WeakWordRecord& record : table)
        WeakWordStats(record);
    return 0;
}
