// The ranking files "Time*.log" as parsed in memory and what is computed from a ranking as read.
// Read from and saved to real files in the harness "saves".

#include "FuzzChecks.h"
#include "FuzzSupport.h"

#include "app/ExtraSettings.h"
#include "app/RecordEntry.h"
#include "records/RankingFile.h"
#include "records/RankingRules.h"
#include "records/Top99Export.h"
#include "scores/WebRanking.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const RankingTable table = ParseRanking(bytes);
    // The numbers are stored as they are: a table written and read again holds the same ones.
    fuzz::CheckSameNumbers(table, ParseRanking(SerializeRanking(table)));

    // What the windows and the record entry compute from it.
    Top99Text(table, 2);
    TenListOf(table, RankingSlot::TopSpeed);
    TenListOf(table, RankingSlot::WorstSpeed);
    TenListOf(table, RankingSlot::FirstKey);
    LastPlaceOf(table, RankingSlot::TopSpeed);
    LastPlaceOf(table, RankingSlot::FirstKey);
    DifferenceText(30.5f, table[0].Time);

    std::array<std::optional<RankingTable>, 4> optional{table, std::nullopt, table, table};
    ComputeUserValues(optional);
    const EntryRecord entry = EntryRecord::From({table, table, table, table});
    const QString check = CheckNumber(entry, CheckNumberConstants{});
    EntryText(entry, u"name"_s, true, check);
    EntryPreview(entry, u"name"_s);

    // The rules of a finished run applied to it.
    RankingTable changed = table;
    TopRecord run;
    run.Time = 30.5f;
    run.Laps.fill(30.5f / 8);
    const InsertResult result = InsertRun(changed, run, true);
    ShownRankIndex(result);
    QString lastName;
    NameTopEntry(changed, result, QString(), QTime(12, 0), lastName);
    MarkNewBest(changed, run.Time);
    UpdateBestLaps(changed, run.Laps);
    SerializeRanking(changed);
    return 0;
}
