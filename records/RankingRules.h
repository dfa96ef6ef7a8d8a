#pragma once

#include "records/DetailFile.h"
#include "records/RankingFile.h"

#include <QString>
#include <QTime>

#include <array>

// Where the latest finished run went in the ranking; kept until the next run.
struct InsertResult {
    int InsertPos = 100; // slot 0-99, or 100 when the run did not enter
    int TiedAbove = 0;   // entries directly above InsertPos with exactly the run's time
    bool IsTie = false;  // the entry directly above has exactly the run's time
};

// Puts a finished run into slots 0-99 below every entry of equal time; slot 99 drops out.
// The new entry has no name yet; its DateText gets " *" in BackSpace mode.
InsertResult InsertRun(RankingTable& table, const TopRecord& run, bool backSpaceMode);

// Rank index of the run as stored in RankOrDay and shown (+1): tied runs share the place of
// the first of them. 100 when unranked.
int ShownRankIndex(const InsertResult& result);

// Names the entry of a run placed 1st to 15th: the accepted text, or the time of day when it
// is empty. lastName becomes the accepted text, empty or not.
void NameTopEntry(RankingTable& table, const InsertResult& result, const QString& acceptedText, QTime now,
                  QString& lastName);

// Fixed marks of a new No. 1 in slot 107. The entry text's check number mixes the value in,
// so it must never change; nothing reads the text.
constexpr qint32 NewBestMarkerValue = 20120930;
constexpr char16_t NewBestMarkerText[] = u"EWS";

// Slot 107 after a new No. 1: its time and the two fixed marks.
void MarkNewBest(RankingTable& table, float time);

// The ten fastest laps ever (slots 108-109), ascending; an equal lap goes below.
void UpdateBestLaps(RankingTable& table, const std::array<float, 8>& laps);

// Peak and slowest 20-keystroke speeds and the first-key time of the last run (record 0)
// into the three ten-entry lists of slots 101-106, each with the place the run went to.
void UpdateSpeedLists(RankingTable& table, const RunDetail& lastRun);

// A ten-entry list kept in entries 0-4 of two slots' Laps.
std::array<float, 10> TenListOf(const RankingTable& table, int firstSlot);
// Laps[7] of a speed list's first slot: the entry the latest run went to, or 100.
int LastPlaceOf(const RankingTable& table, int firstSlot);

// runTime - otherTime as the rank-in dialog shows it: "##0.000" followed by " 秒".
QString DifferenceText(float runTime, float otherTime);
