/*
 * Keeps a set's weak-word file: per word of the set's list, the paces of its last ten occurrences,
 * held as fixed-size records. UpdateWeakWords reads the whole table, finds the run's last complete
 * word, shifts the history of each word typed, stores the paces WordPaces takes from the run's
 * slots, and writes the whole table back. ClearWord rewrites the table with one record zeroed.
 * EvaluateWeakWords reduces each record through WeakWordStats and keeps the slowest. Both writers
 * return before writing when the read fails.
 */
#include "analysis/WeakWords.h"

#include "practice/RunText.h"
#include "storage/RecordFile.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The last separator is looked for no further back than this position.
constexpr int LastSeparatorSearchEnd = 199;
// The most ReadRecordFile takes: ten times and ten losses of 4 bytes per word, 80 bytes a record.
constexpr qint64 WeakWordFileBytes = qint64(WordsPerSet) * WeakWordSamples * 2 * 4;

bool IsWordIndex(qint32 index) {
    return index >= 0 && index < WordsPerSet;
}

// Makes room for a new newest sample; the oldest drops out.
void Shift(WeakWordRecord& record) {
    // Elements 0 to 8 move to 1 to 9, and element 0 keeps its old value, so a shifted record
    // starts with a copy of its newest sample until the caller stores over it.
    std::copy_backward(record.Times.begin(), record.Times.end() - 1, record.Times.end());
    std::copy_backward(record.Losses.begin(), record.Losses.end() - 1, record.Losses.end());
}

} // namespace

WeakWordTable ParseWeakWords(const QByteArray& bytes) {
    RecordReader reader(bytes);
    WeakWordTable table;
    for (WeakWordRecord& record : table) {
        // Past the end of a short file every record stays empty, as its zeros would read.
        if (reader.AtEnd())
            break;
        // Times, then Losses: the order SerializeWeakWords writes them in.
        for (float& time : record.Times)
            time = reader.Single();
        for (float& loss : record.Losses)
            loss = reader.Single();
    }
    return table;
}

QByteArray SerializeWeakWords(const WeakWordTable& table) {
    RecordWriter writer;
    writer.Reserve(qsizetype(table.size() * sizeof(WeakWordRecord)));
    for (const WeakWordRecord& record : table) {
        for (const float time : record.Times)
            writer.Single(time);
        for (const float loss : record.Losses)
            writer.Single(loss);
    }
    return writer.Bytes();
}

QString WeakWordFileName(int set) {
    return u"Poor"_s + WordSetInfoOf(set).Suffix + u".log"_s;
}

bool ReadWeakWordFile(const QString& dataDir, int set, WeakWordTable* table, QString* error) {
    QByteArray bytes;
    const bool read =
        ReadRecordFile(DataPath(dataDir, WeakWordFileName(set)), &bytes, error, WeakWordFileBytes);
    *table = ParseWeakWords(bytes);
    return read;
}

bool WriteWeakWordFile(const QString& dataDir, int set, const WeakWordTable& table, QString* error) {
    return WriteRecordFile(DataPath(dataDir, WeakWordFileName(set)), SerializeWeakWords(table), error);
}

int LastCompleteWord(const RunDetail& run) {
    // Scans backwards and stops at the first separator met, so the word returned is the one just
    // before the last separator in the range.
    for (int q = RunLength - 1; q >= LastSeparatorSearchEnd; --q) {
        if (run.WordSlots[std::size_t(q)] == SeparatorSlot)
            return run.WordSlots[std::size_t(q - 1)];
    }
    // Both "no separator in range" and "word 0 is the last complete one" give 0.
    return 0;
}

std::vector<WordPace> WordPaces(const RunDetail& run, int lastWord) {
    // One entry per word 0 to lastWord; a negative lastWord gives an empty vector and no pass.
    std::vector<WordPace> paces(std::size_t(std::max(lastWord + 1, 0)));
    std::size_t i = 0;
    for (int n = 0; n <= lastWord; ++n) {
        float timeSum = 0;
        float lossSum = 0;
        int letters = 0;
        // One walk for all words: each stops where the next word begins.
        for (; i < RunLength && run.WordSlots[i] != n + 1; ++i) {
            // Slots of other numbers, such as separators, are skipped without ending the word.
            if (run.WordSlots[i] != n)
                continue;
            timeSum += run.KeyTimes[i];
            if (run.MissOffsets[i] > 0)
                lossSum += run.MissOffsets[i];
            ++letters;
        }
        // Key times and miss offsets are in milliseconds: times 150, 170, 160 and 120 give 600 / 4
        // / 1000 = 0.15 s. A word with no slot keeps a zero time, which the histories read as "no
        // sample".
        if (letters > 0)
            paces[std::size_t(n)] = {timeSum / letters / 1000, lossSum / letters / 1000};
    }
    return paces;
}

bool UpdateWeakWords(const QString& dataDir, int set, const RunDetail& lastRun,
                     const std::array<qint32, 201>& wordIndex, QString* error) {
    // Keeps lastWord a valid index of wordIndex's 201 entries.
    const int lastWord = std::clamp(LastCompleteWord(lastRun), 0, int(wordIndex.size()) - 1);
    WeakWordTable table;
    // A file that could not be read is left as it is rather than replaced by this run alone.
    if (!ReadWeakWordFile(dataDir, set, &table, error))
        return false;
    // Every shift comes before any store: a word typed twice keeps its older history twice.
    for (int j = 0; j <= lastWord; ++j) {
        // Slots whose entry lies outside the word list neither shift nor store.
        if (IsWordIndex(wordIndex[std::size_t(j)]))
            Shift(table[std::size_t(wordIndex[std::size_t(j)])]);
    }
    const std::vector<WordPace> paces = WordPaces(lastRun, lastWord);
    for (int k = 0; k <= lastWord; ++k) {
        const qint32 index = wordIndex[std::size_t(k)];
        if (!IsWordIndex(index))
            continue;
        // For a word typed twice, the later occurrence's store overwrites the earlier one's in
        // slot 0.
        table[std::size_t(index)].Times[0] = paces[std::size_t(k)].TimePerKey;
        table[std::size_t(index)].Losses[0] = paces[std::size_t(k)].LossPerKey;
    }
    return WriteWeakWordFile(dataDir, set, table, error);
}

WeakWordStat WeakWordStats(const WeakWordRecord& record) {
    WeakWordStat stat;
    float timeSum = 0;
    float lossSum = 0;
    // Only the leading non-zero times count: times 0.3, 0.2, 0, 0.4 average two samples. A
    // negative loss is left out of the sum, but its sample still counts.
    for (int s = 0; s < WeakWordSamples && record.Times[std::size_t(s)] != 0; ++s) {
        timeSum += record.Times[std::size_t(s)];
        if (record.Losses[std::size_t(s)] > 0)
            lossSum += record.Losses[std::size_t(s)];
        ++stat.Samples;
    }
    if (stat.Samples > 0) {
        stat.MeanTime = timeSum / float(stat.Samples);
        stat.MeanLoss = lossSum / float(stat.Samples);
    }
    return stat;
}

float WeakTargetPace(float firstPlaceTime) {
    return firstPlaceTime / 400.0f;
}

WeakWordList EvaluateWeakWords(const WeakWordTable& table, const QStringList& words, float target,
                               float threshold) {
    // In singles throughout: a mean of exactly target + threshold must not count as weak.
    const float limit = target + threshold;
    WeakWordList list;
    for (int r = 0; r < WordsPerSet; ++r) {
        const WeakWordRecord& record = table[std::size_t(r)];
        // A record whose newest time is zero, or NaN, has no history and is never weak.
        if (!(record.Times[0] > 0))
            continue;
        const WeakWordStat stat = WeakWordStats(record);
        // Written as a negation so a NaN mean is never counted as weak.
        if (!(stat.MeanTime > limit))
            continue;
        // Count includes the words the resize below cuts from Entries.
        ++list.Count;
        // A record past the end of words gets an empty text.
        list.Entries.push_back(WeakWordEntry{r, r < words.size() ? words[r] : QString(), stat});
    }
    std::stable_sort(
        list.Entries.begin(), list.Entries.end(),
        [](const WeakWordEntry& a, const WeakWordEntry& b) { return a.Stats.MeanTime > b.Stats.MeanTime; });
    if (list.Entries.size() > std::size_t(WeakListLength))
        list.Entries.resize(std::size_t(WeakListLength));
    return list;
}

bool ClearWord(const QString& dataDir, int set, int wordIndex, QString* error) {
    // An index outside the list returns false without setting error or touching the file.
    if (!IsWordIndex(wordIndex))
        return false;
    WeakWordTable table;
    if (!ReadWeakWordFile(dataDir, set, &table, error))
        return false;
    table[std::size_t(wordIndex)] = WeakWordRecord{};
    return WriteWeakWordFile(dataDir, set, table, error);
}
