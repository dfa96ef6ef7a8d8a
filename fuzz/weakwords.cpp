// The weak-word files "Poor*.log": the list of the weak-word practice, a run folded in and a
// drilled word cleared.

#include "FuzzRun.h"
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

    const QString dir = fuzz::DataFolder();
    fuzz::Put(dir, WeakWordFileName(0), bytes);
    WeakWordTable read;
    QString error;
    FUZZ_CHECK(ReadWeakWordFile(dir, 0, &read, &error));
    FUZZ_CHECK(WriteWeakWordFile(dir, 0, read, &error));
    std::array<qint32, 201> wordIndex{};
    for (std::size_t i = 0; i < wordIndex.size(); ++i)
        wordIndex[i] = qint32(i * 11 % WordsPerSet);
    FUZZ_CHECK(UpdateWeakWords(dir, 0, fuzz::SampleRun(), wordIndex, &error));
    FUZZ_CHECK(ClearWord(dir, 0, 11, &error));
    FUZZ_CHECK(ReadWeakWordFile(dir, 0, &read, &error));
    FUZZ_CHECK(read[11] == WeakWordRecord{});
    return 0;
}
