#pragma once

#include <QString>

class HistoryFolder;

// Where a run time stands among every finished run logged for its word set.
struct HistoryRank {
    int Rank = 0;    // logged runs faster than the time, plus one when one of them equals it
    int Entries = 0; // logged runs of the set (counting stops just past the limit)
    bool Overflow = false;
    QString Text;    // "12 位", or "OverFlow" when there is nothing or too much to count
    QString ToolTip; // "打切り 345 回" or "順位取得不可"
};

// Reads every "*t.txt" in the history folder of dataDir. shownTime is compared as it is shown,
// to the millisecond, so the run's own logged line counts as equal.
HistoryRank RankInHistory(const QString& dataDir, int set, float shownTime);
HistoryRank RankInHistory(const HistoryFolder& folder, int set, float shownTime);
