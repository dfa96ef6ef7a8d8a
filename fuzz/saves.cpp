// The record files through the real readers and saves: each file read from the disk as its
// parser reads the same bytes in memory, saved atomically and read back the same, and a run
// folded into the files a finished run changes. The first byte of the input picks the file, the
// rest is its content. The other harnesses parse in memory, many times faster.

#include "FuzzChecks.h"
#include "FuzzRun.h"
#include "FuzzSupport.h"

#include "analysis/SlowPairs.h"
#include "analysis/WeakWords.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"

using namespace Qt::StringLiterals;

namespace {

std::array<qint32, 201> WordIndex(int step) {
    std::array<qint32, 201> index{};
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = qint32(i * std::size_t(step) % WordsPerSet);
    return index;
}

void Ranking(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, RankingFileName(2), bytes);
    RankingTable read;
    QString error;
    FUZZ_CHECK(ReadRankingFile(dir, 2, &read, &error));
    fuzz::CheckSameNumbers(ParseRanking(bytes), read);
    FUZZ_CHECK(WriteRankingFile(dir, 2, read, &error));
    RankingTable again;
    FUZZ_CHECK(ReadRankingFile(dir, 2, &again, &error));
    fuzz::CheckSameNumbers(read, again);
}

void Detail(const QString& dir, const QByteArray& bytes) {
    const RunDetails details = ParseDetails(bytes);
    fuzz::Put(dir, DetailFileName(1), bytes);
    RunDetails read;
    QString error;
    FUZZ_CHECK(ReadDetailFile(dir, 1, &read, &error));
    fuzz::CheckSameNumbers(details, read);
    // The command line's path: a file of any name, anywhere.
    const QString received = u"受け取った 記録.log"_s;
    fuzz::Put(dir, received, bytes);
    RunDetails atPath;
    FUZZ_CHECK(ReadDetailFileAt(QDir(dir).filePath(received), &atPath, &error));
    fuzz::CheckSameNumbers(details, atPath);
    FUZZ_CHECK(WriteDetailFile(dir, 1, read, &error));
    RunDetails again;
    FUZZ_CHECK(ReadDetailFile(dir, 1, &again, &error));
    fuzz::CheckSameNumbers(read, again);
    // Record 0 as the last run, folded into the set's letter-pair and weak-word files.
    FUZZ_CHECK(UpdatePairTimes(dir, 1, details[0], &error));
    FUZZ_CHECK(UpdateWeakWords(dir, 1, details[0], WordIndex(7), &error));
}

void Pairs(const QString& dir, const QByteArray& bytes) {
    const std::vector<PairTimesRecord> records = ParsePairTimes(bytes);
    const auto picks = SlowestPairs(records);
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
}

void WeakWords(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, WeakWordFileName(0), bytes);
    WeakWordTable read;
    QString error;
    FUZZ_CHECK(ReadWeakWordFile(dir, 0, &read, &error));
    const WeakWordTable parsed = ParseWeakWords(bytes);
    for (std::size_t r = 0; r < read.size(); ++r) {
        for (std::size_t s = 0; s < std::size_t(WeakWordSamples); ++s)
            FUZZ_CHECK(fuzz::SameBits(read[r].Times[s], parsed[r].Times[s]) &&
                       fuzz::SameBits(read[r].Losses[s], parsed[r].Losses[s]));
    }
    FUZZ_CHECK(WriteWeakWordFile(dir, 0, read, &error));
    FUZZ_CHECK(UpdateWeakWords(dir, 0, fuzz::SampleRun(), WordIndex(11), &error));
    FUZZ_CHECK(ClearWord(dir, 0, 11, &error));
    FUZZ_CHECK(ReadWeakWordFile(dir, 0, &read, &error));
    FUZZ_CHECK(read[11] == WeakWordRecord{});
}

void PracticeLogFile(const QString& dir, const QByteArray& bytes, const QString& name) {
    const PracticeLog log = ParsePracticeLog(bytes);
    fuzz::Put(dir, name, bytes);
    PracticeLog read;
    QString error;
    FUZZ_CHECK(LoadPracticeLog(dir, &read, &error));
    fuzz::CheckSameNumbers(log, read);
    UpdatePracticeLog(read, 2, 40.5f, u"26.12.14"_s, 100);
    FUZZ_CHECK(WritePracticeLog(dir, read, &error));
    PracticeLog again;
    FUZZ_CHECK(LoadPracticeLog(dir, &again, &error));
    fuzz::CheckSameNumbers(read, again);
}

void SettingsFile(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, u"ComEW.pql"_s, bytes);
    const SettingsLoad load = LoadSettings(dir);
    FUZZ_CHECK(load.Readable && load.Values == ParseSettings(bytes).Values);
    QString error;
    FUZZ_CHECK(WriteSettingsFile(dir, load.Values, &error));
    FUZZ_CHECK(LoadSettings(dir).Problem.isEmpty());
}

// The legacy file: its 13 items move into a new "ComEW.pql".
void LegacySettingsFile(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, u"Common.pql"_s, bytes);
    LoadSettings(dir);
    FUZZ_CHECK(ParseSettings(fuzz::Get(dir, u"ComEW.pql"_s)).Problem.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    const QString dir = fuzz::DataFolder();
    switch (data[0] % 8) {
    case 0:
        Ranking(dir, bytes);
        break;
    case 1:
        Detail(dir, bytes);
        break;
    case 2:
        Pairs(dir, bytes);
        break;
    case 3:
        WeakWords(dir, bytes);
        break;
    case 4:
        PracticeLogFile(dir, bytes, u"PastE.log"_s);
        break;
    case 5:
        PracticeLogFile(dir, bytes, u"Past.Log"_s);
        break;
    case 6:
        SettingsFile(dir, bytes);
        break;
    default:
        LegacySettingsFile(dir, bytes);
        break;
    }
    return 0;
}
