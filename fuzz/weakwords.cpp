// The weak-word files "Poor*.log" as parsed in memory, and the list of the weak-word practice.
// A run folded into the file and a drilled word cleared are in the harness "saves".

#include "FuzzSupport.h"

#include "analysis/WeakWords.h"

#include <algorithm>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const WeakWordTable table = ParseWeakWords(bytes);
    // The numbers are stored as they are: the table written again is the input's bytes, each
    // missing record and the missing rest of a cut one as zeros. (A second parse of the whole
    // table would cost more than the rest of the harness.)
    static const QByteArray empty(qsizetype(WordsPerSet) * WeakWordSamples * 2 * 4, '\0');
    const QByteArray written = SerializeWeakWords(table);
    FUZZ_CHECK(written.size() == empty.size());
    const qsizetype kept = std::min(bytes.size(), written.size());
    FUZZ_CHECK(std::memcmp(written.constData(), bytes.constData(), std::size_t(kept)) == 0);
    FUZZ_CHECK(
        std::memcmp(written.constData() + kept, empty.constData(), std::size_t(written.size() - kept)) == 0);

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
