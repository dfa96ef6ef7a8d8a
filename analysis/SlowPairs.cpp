/*
 * Finds the slowest letter pairs in a pair-times file. ParsePairTimes splits the bytes into
 * PairRecords records of PairSamples singles. SlowestPairs averages each record's positive samples
 * and takes the slowest means one at a time. ReadSlowestPairs reads the file and runs both steps
 * in order. Each record's index gives its two letters, and records below 27 are never picked.
 */
#include "analysis/SlowPairs.h"

#include "practice/Format.h"
#include "records/DetailRules.h"
#include "storage/RecordFile.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int FirstPairRecord = 27;

QChar Letter(int code) {
    // Code 1 gives 'a' and code 26 gives 'z'.
    return QChar(u'a' + code - 1);
}

} // namespace

std::vector<PairTimesRecord> ParsePairTimes(const QByteArray& bytes) {
    std::vector<PairTimesRecord> records(PairRecords);
    RecordReader reader(bytes);
    for (PairTimesRecord& samples : records) {
        // Past the end of a short file every pair stays without samples, as its zeros would read.
        if (reader.AtEnd())
            break;
        for (float& sample : samples)
            sample = reader.Single();
    }
    return records;
}

std::array<PairPick, SlowPairCount> SlowestPairs(const std::vector<PairTimesRecord>& records) {
    struct Mean {
        double Ms = 0;
        int Divisor = 0;
    };
    std::vector<Mean> means(static_cast<std::size_t>(PairRecords));
    // Records below 27 are skipped, and records past the parsed count keep a mean of zero.
    for (int i = FirstPairRecord; i < PairRecords && i < int(records.size()); ++i) {
        double sum = 0;
        int divisor = 0;
        for (int s = 0; s < PairSamples; ++s) {
            const float sample = records[std::size_t(i)][std::size_t(s)];
            if (sample > 0) {
                sum += sample;
                // For example, samples 100, 0, 200 give a sum of 300 and a divisor of 3, so the
                // mean is 100 ms.
                divisor = s + 1;
            }
        }
        // Empty samples before the last one still count in the divisor; halves round to even.
        if (divisor > 0)
            means[std::size_t(i)] = Mean{std::nearbyint(sum / divisor), divisor};
    }

    std::array<PairPick, SlowPairCount> picks;
    PairPick previous;
    for (PairPick& pick : picks) {
        int slowest = 0;
        double slowestMs = 0;
        for (int i = FirstPairRecord; i < PairRecords; ++i) {
            // The comparison is strict, so the lower record wins a tie. The chosen mean is then
            // set to 0 so that the next pass finds the next slowest.
            if (means[std::size_t(i)].Ms > slowestMs) {
                slowest = i;
                slowestMs = means[std::size_t(i)].Ms;
            }
        }
        if (slowest != 0) {
            const Mean& mean = means[std::size_t(slowest)];
            // Record i names letter codes (i − 1) / 26 and (i − 1) % 26 + 1: record 27 gives "aa"
            // and record 28 gives "ab".
            previous.Letters = QString(Letter((slowest - 1) / 26)) + Letter((slowest - 1) % 26 + 1);
            previous.ToolTip =
                Format(mean.Ms / 1000, u"#0.000"_s) + u'(' + QString::number(mean.Divisor) + u')';
            means[std::size_t(slowest)].Ms = 0;
        }
        // Once no positive mean remains, every later pick copies the last pair found, or keeps the
        // default when none was found.
        pick = previous;
    }
    return picks;
}

bool ReadSlowestPairs(const QString& dataDir, int set, std::array<PairPick, SlowPairCount>* pairs,
                      QString* error) {
    QByteArray bytes;
    // The size passed covers PairRecords × PairSamples four-byte singles. The pairs are set from
    // whatever bytes came back, even when the read reports failure; the return value only reports
    // how the read went.
    const bool read = ReadRecordFile(DataPath(dataDir, PairFileName(set)), &bytes, error,
                                     qint64(PairRecords) * PairSamples * 4);
    *pairs = SlowestPairs(ParsePairTimes(bytes));
    return read;
}
