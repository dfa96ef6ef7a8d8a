// The run detail files "Dtld*.log" as parsed in memory, and what the detail window, the replay
// and the reference table compute from a record. Read from and saved to real files in the
// harness "saves".

#include "FuzzChecks.h"
#include "FuzzSupport.h"

#include "analysis/Reference.h"
#include "analysis/Replay.h"
#include "analysis/RunAnalysis.h"
#include "analysis/WeakWords.h"
#include "practice/RunText.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/RankingFile.h"
#include "records/RankingRules.h"

namespace {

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
    // Each input takes one of three paths, chosen by its length, so that one costs a third of
    // the whole: the file written and read back, or the detail window with the set's ranking, or
    // as a received file without one.
    if (size % 3 == 0) {
        fuzz::CheckSameNumbers(details, ParseDetails(SerializeDetails(details)));
        return 0;
    }
    const RankingTable ranking = ParseRanking(QByteArray());
    const RankingTable* shownWith = size % 3 == 1 ? &ranking : nullptr;
    for (int r = 0; r < DetailRecords; ++r) {
        Analyse(details[std::size_t(r)], r, shownWith);
        DetailText(1, details[std::size_t(r)]);
    }
    BuildReference(ranking, details);
    ReferenceOffered(ranking, details);

    // A finished run's steps with record 0 as the last run.
    const RunDetail& last = details[0];
    // A damaged file's word number can be anything: the callers keep it to the run's word slots.
    const int lastWord = LastCompleteWord(last);
    if (lastWord >= 0 && lastWord < WordSlotCount)
        FUZZ_CHECK(WordPaces(last, lastWord).size() == std::size_t(lastWord) + 1);
    RankingTable lists = ranking;
    UpdateSpeedLists(lists, last);
    RunDetails best = details;
    UpdateBestDetails(best, QDate(2026, 12, 13));
    CopyBestDetail(best, 1, QDate(2026, 12, 13));
    return 0;
}
