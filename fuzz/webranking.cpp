// The national ranking table "EWlkg.csv": its five tables, the position rows, ranks, speeds and
// level distribution of the viewer, and the summaries of the memo. Read from a real file in the
// harness "saves".

#include "FuzzSupport.h"

#include "scores/WebRanking.h"

#include <cmath>
#include <limits>

// Each input is parsed as a national ranking, while the user's values come from fixed tables, so
// only the parsed ranking differs from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const WebRanking ranking = ParseWebRanking(bytes);
    FUZZ_CHECK(ranking.Tables[WebOverallTable].size() <= WebMaxParticipants);

    // The user's values of an empty and of a missing ranking.
    const std::array<std::optional<RankingTable>, 4> tables{RankingTable{}, std::nullopt, RankingTable{},
                                                            RankingTable{}};
    // Slot 1 is missing and the other three are empty, so the user's values cover both of those
    // cases.
    const WebUserValues user = ComputeUserValues(tables);
    std::array<WebTable, WebTableCount> shown;
    for (int t = 0; t < WebTableCount; ++t) {
        const WebTable& table = ranking.Tables[std::size_t(t)];
        const bool overall = t == WebOverallTable;
        // Non-overall tables read the user's per-set arrays at t - 1, one behind the table index.
        const double current =
            overall ? double(user.CurrentTotal) : double(user.CurrentTimes[std::size_t(t - 1)]);
        const double reachable =
            overall ? double(user.ReachableTotal) : double(user.ReachableTimes[std::size_t(t - 1)]);
        shown[std::size_t(t)] = InsertPositionRows(table, current, reachable,
                                                   overall ? WebValueKind::Points : WebValueKind::Time);
        // Ranks are counted over the shown rows, so the inserted position rows get a rank too.
        const QList<int> ranks = CompetitionRanks(shown[std::size_t(t)]);
        FUZZ_CHECK(ranks.size() == shown[std::size_t(t)].size());
        const SpeedStats stats = ComputeSpeedStats(table);
        LevelDistribution levels;
        for (qsizetype i = 0; i < shown[std::size_t(t)].size(); ++i) {
            const WebRankingRow& row = shown[std::size_t(t)][i];
            levels.Add(row.Level);
            LeadingNumber(row.Value);
            if (overall) {
                OverallLine(row, ranks[i], user.CurrentTotal, user.CurrentLevel);
            } else {
                SetLine(row, ranks[i], user.CurrentTimes[std::size_t(t - 1)]);
                const double value = LeadingNumber(row.Value).value_or(0);
                // A row with no leading number counts as 0. A magnitude of 1e30 or more, and NaN,
                // also becomes 0.0f, so the narrowing to float stays in range; for example, 1e31
                // gives 0.0f.
                const float seconds = std::abs(value) < 1e30 ? float(value) : 0.0f;
                DeviationText(seconds, stats);
            }
        }
        for (int bin = 0; bin < LevelBinCount; ++bin)
            LevelBinText(bin, levels.BeyondZf);
        // An infinite time is passed as well, beyond any value a row can give.
        DeviationText(std::numeric_limits<float>::infinity(), stats);
    }
    for (const WebRowKind kind : {WebRowKind::Current, WebRowKind::Reachable})
        BuildPositionSummary(PositionFiguresOf(shown, kind, user));
    // The memo header is dated against a fixed day, so the output does not depend on the clock.
    MemoHeader(ranking.UpdateDate, ranking.Participants, QDate(2026, 12, 13));
    return 0;
}
