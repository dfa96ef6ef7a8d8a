/*
 * Keeps the run-detail records and their side files up to date after a run, and renders one record
 * as text. UpdateBestDetails compares the last run, record 0, with the best record for its miss
 * count and copies it over through CopyBestDetail, stamping a day number. UpdatePairTimes feeds
 * the last run's key times into per-letter-pair sample lists in a Bptn file. DetailText lays out a
 * record line by line for Detail.txt, which WriteDetailText writes in code page 932 and
 * DeleteDetailText removes.
 */
#include "records/DetailRules.h"

#include "platform/CodePage.h"
#include "practice/Format.h"
#include "practice/WordSet.h"
#include "storage/RecordFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A WordSlots value that ends a word: a slot holding it at position i - 1 puts the next entry of
// Words on line i of DetailText.
constexpr int SeparatorSlotValue = 400;
const QString DetailTextName = u"Detail.txt"_s;

int LetterCode(const QString& text) {
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    // Only a single lowercase letter gets a code, a to z as 1 to 26; capitals and other text give
    // 0.
    return c >= u'a' && c <= u'z' ? c - u'a' + 1 : 0;
}

// Appends a single in its shortest plain form (125 for whole milliseconds, 12.5 otherwise),
// right-aligned in width as RightAlign gives it. Straight into the text: a record has 400 lines.
void AppendSingle(QString& text, float value, int width) {
    std::array<char, 64> buffer{};
    // Fixed format without a precision gives the shortest text that reads back as the same float:
    // 125.0f gives "125", and at width 7 four spaces go before it.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    const qsizetype length = result.ptr - buffer.data();
    for (qsizetype i = length; i < width; ++i)
        text += u' ';
    text += QLatin1StringView(buffer.data(), length);
}

} // namespace

qint32 DayNumber(QDate date) {
    // Days counted from 1899-12-30: 1899-12-31 gives 1 and 1900-01-01 gives 2.
    return static_cast<qint32>(QDate(1899, 12, 30).daysTo(date));
}

void CopyBestDetail(RunDetails& details, int target, QDate today) {
    if (target < 1 || target >= DetailRecords)
        return;
    // Record 1 keeps its own RankOrDay across the copy; records 2 and 3 take today's day number
    // instead.
    const qint32 rank = details[target].RankOrDay;
    details[target] = details[0];
    details[target].RankOrDay = target == 1 ? rank : DayNumber(today);
}

void UpdateBestDetails(RunDetails& details, QDate today) {
    const RunDetail& last = details[0];
    // Example: 0 misses go to record 2 and 3 misses to record 3; 5 or more, or a negative count,
    // change nothing. Record 1 is not touched here.
    const int target = last.Misses == 0 ? 2 : (last.Misses >= 1 && last.Misses <= 4 ? 3 : 0);
    if (target == 0)
        return;
    // An equal time keeps the older record.
    const float kept = details[target].Total;
    // A kept total of 0 marks an empty record, which any run fills.
    if (kept == 0 || kept > last.Total)
        CopyBestDetail(details, target, today);
}

QString PairFileName(int set) {
    return u"Bptn"_s + WordSetInfoOf(set).Suffix + u".log"_s;
}

int PairRecord(const QString& first, const QString& second) {
    const int a = LetterCode(first);
    const int b = LetterCode(second);
    // Example: "t" then "h" gives 26 * 20 + 8 = 528; codes run from 27 to 702, and 0 means no
    // letter pair.
    return a != 0 && b != 0 ? 26 * a + b : 0;
}

bool UpdatePairTimes(const QString& dataDir, int set, const RunDetail& lastRun, QString* error) {
    const QString path = DataPath(dataDir, PairFileName(set));
    QByteArray bytes;
    if (!ReadRecordFile(path, &bytes, error, qint64(PairRecords) * PairSamples * 4))
        return false;

    std::vector<std::array<float, PairSamples>> pairs(PairRecords);
    RecordReader reader(bytes);
    for (auto& samples : pairs) {
        for (float& sample : samples)
            sample = reader.Single();
    }
    // Starts at 1 because each pair is a character with the one before it; the time stored is that
    // of the second key.
    for (int i = 1; i < static_cast<int>(lastRun.Chars.size()); ++i) {
        const int record = PairRecord(lastRun.Chars[i - 1], lastRun.Chars[i]);
        if (record == 0)
            continue;
        auto& samples = pairs[record];
        // Shifts every sample one place back, dropping the last, so index 0 holds the newest time.
        std::move_backward(samples.begin(), samples.end() - 1, samples.end());
        samples[0] = lastRun.KeyTimes[i];
    }

    RecordWriter writer;
    for (const auto& samples : pairs) {
        for (const float sample : samples)
            writer.Single(sample);
    }
    return WriteRecordFile(path, writer.Bytes(), error);
}

QString DetailText(int set, const RunDetail& record) {
    QString text;
    text.reserve(32 * static_cast<qsizetype>(record.Chars.size() + 16));
    text += WordSetInfoOf(set).Name + u"\r\n    Time  Loss Word\r\n"_s;

    float timeSum = 0;
    double lossSum = 0;
    int nextWord = 1;
    for (int i = 0; i < static_cast<int>(record.Chars.size()); ++i) {
        // Only a positive offset counts as loss; zero or negative offsets add nothing.
        const float loss = record.MissOffsets[i] > 0 ? record.MissOffsets[i] : 0.0f;
        if (record.Chars[i] == u"_"_s)
            text += u' ';
        else
            text += record.Chars[i];
        AppendSingle(text, record.KeyTimes[i], 7);
        AppendSingle(text, loss, 6);
        text += u' ';
        // The first line carries the first word; after that, nextWord stops at the last entry of
        // Words however many slots hold 400.
        if (i == 0)
            text += record.Words[0];
        else if (record.WordSlots[i - 1] == SeparatorSlotValue &&
                 nextWord < static_cast<int>(record.Words.size()))
            text += record.Words[nextWord++];
        text += u"\r\n"_s;
        timeSum += record.KeyTimes[i];
        lossSum += loss;
    }
    // Offsets read from a damaged file can add up beyond any run: the total stops at the limit.
    const auto lossTotal = static_cast<qint32>(
        std::nearbyint(std::min(lossSum, static_cast<double>(std::numeric_limits<qint32>::max()))));
    text += u' ';
    AppendSingle(text, timeSum, 7);
    text += RightAlign(QString::number(lossTotal), 6) + u"\r\n\r\n"_s;
    for (int k = 0; k < static_cast<int>(record.Laps.size()); ++k)
        text += u"Lap "_s + QString::number(k + 1) + RightAlign(Format(record.Laps[k], u"#0.000"_s), 9) +
                u"\r\n"_s;
    text += u"Total"_s + RightAlign(Format(record.Total, u"#0.000"_s), 9) + u"\r\n"_s;
    text += u"MsNo."_s + RightAlign(QString::number(record.Misses), 9) + u"\r\n\r\n"_s;
    return text;
}

bool WriteDetailText(const QString& dataDir, int set, const RunDetail& record, QString* error) {
    return ReplaceFile(DataPath(dataDir, DetailTextName), ToAnsi(DetailText(set, record)), error);
}

bool DeleteDetailText(const QString& dataDir) {
    const QString path = DataPath(dataDir, DetailTextName);
    // True when the file is already absent or was removed; false only when removal fails.
    return !QFile::exists(path) || QFile::remove(path);
}
