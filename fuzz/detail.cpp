// The run detail files "Dtld*.log", also as a file received from another user and opened by
// path, and what the detail window, the replay and the reference table compute from a record.

#include "FuzzSupport.h"

#include "analysis/Reference.h"
#include "analysis/Replay.h"
#include "analysis/RunAnalysis.h"
#include "analysis/WeakWords.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/RankingFile.h"
#include "records/RankingRules.h"

using namespace Qt::StringLiterals;

namespace {

void CheckSameNumbers(const RunDetails& a, const RunDetails& b) {
    for (std::size_t r = 0; r < a.size(); ++r) {
        const RunDetail& x = a[r];
        const RunDetail& y = b[r];
        for (std::size_t i = 0; i < x.KeyTimes.size(); ++i)
            FUZZ_CHECK(fuzz::SameBits(x.KeyTimes[i], y.KeyTimes[i]) && x.WordSlots[i] == y.WordSlots[i] &&
                       fuzz::SameBits(x.MissOffsets[i], y.MissOffsets[i]));
        for (std::size_t i = 0; i < x.Laps.size(); ++i)
            FUZZ_CHECK(fuzz::SameBits(x.Laps[i], y.Laps[i]));
        FUZZ_CHECK(fuzz::SameBits(x.Total, y.Total) && x.Misses == y.Misses && x.RankOrDay == y.RankOrDay);
    }
}

void Analyse(const RunDetail& record, int index, const RankingTable* ranking) {
    const RunAnalysis analysis = AnalyseRun(record, index, ranking);
    if (!analysis.Ok)
        return;
    for (int i = FirstSpeedPosition; i < 400; i += 19) {
        InstantSpeed(analysis, i);
        InstantLevel(analysis, i);
        AverageSpeedAt(analysis, i);
        AverageLevelAt(analysis, i);
    }
    // The replay at a few moments, the last one past any run.
    int position = 0;
    for (const qint64 elapsed : {qint64(0), qint64(1000), qint64(30000), qint64(1) << 40}) {
        const ReplayTick tick = ReplayStepsDue(analysis, position, elapsed);
        position = tick.NextPosition;
        ReplayClockText(elapsed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const RunDetails details = ParseDetails(bytes);
    CheckSameNumbers(details, ParseDetails(SerializeDetails(details)));

    const QString dir = fuzz::DataFolder();
    fuzz::Put(dir, DetailFileName(1), bytes);
    RunDetails read;
    QString error;
    FUZZ_CHECK(ReadDetailFile(dir, 1, &read, &error));
    CheckSameNumbers(details, read);
    // The command line's path: a file of any name, anywhere.
    const QString received = u"受け取った 記録.log"_s;
    fuzz::Put(dir, received, bytes);
    RunDetails atPath;
    FUZZ_CHECK(ReadDetailFileAt(QDir(dir).filePath(received), &atPath, &error));
    CheckSameNumbers(details, atPath);
    FUZZ_CHECK(WriteDetailFile(dir, 1, read, &error));
    RunDetails again;
    FUZZ_CHECK(ReadDetailFile(dir, 1, &again, &error));
    CheckSameNumbers(read, again);

    // The detail window, with the set's ranking and as a received file without one.
    const RankingTable ranking = ParseRanking(QByteArray());
    for (int r = 0; r < DetailRecords; ++r) {
        Analyse(details[std::size_t(r)], r, &ranking);
        Analyse(details[std::size_t(r)], r, nullptr);
        DetailText(1, details[std::size_t(r)]);
    }
    BuildReference(ranking, details);
    ReferenceOffered(ranking, details);

    // A finished run's steps with record 0 as the last run.
    const RunDetail& last = details[0];
    const int lastWord = LastCompleteWord(last);
    WordPaces(last, lastWord);
    RankingTable lists = ranking;
    UpdateSpeedLists(lists, last);
    RunDetails best = details;
    UpdateBestDetails(best, QDate(2026, 12, 13));
    CopyBestDetail(best, 1, QDate(2026, 12, 13));
    FUZZ_CHECK(UpdatePairTimes(dir, 1, last, &error));
    std::array<qint32, 201> wordIndex{};
    for (std::size_t i = 0; i < wordIndex.size(); ++i)
        wordIndex[i] = qint32(i * 7 % WordsPerSet);
    FUZZ_CHECK(UpdateWeakWords(dir, 1, last, wordIndex, &error));
    return 0;
}
