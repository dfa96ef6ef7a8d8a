#pragma once

#include "records/DetailFile.h"
#include "records/RankingFile.h"

#include <QString>

#include <array>

// One row of the reference table. A column the row does not show holds an empty text.
struct ReferenceRow {
    QString Title;
    QString Time;
    QString Speed;
    QString Level;
    float LevelSeconds = 0; // the time the level was taken from, for its font
    QString Misses;
    QString Points;
    QString Adjust;
    bool Derived = false;    // points and adjust in grey: not a run that happened
    bool Underlined = false; // the ranked run with the most points
};

struct ReferenceTable {
    float Fst10 = 0; // the 10th-best first-key time, seconds
    QString FormulaText;
    std::array<ReferenceRow, 10> Rows;
};

// The time expected to be lost before the first key, against the 10th-best first key.
float ReferenceAdjust(float fst10, float time);
// Speed of the adjusted time, scaled by the cube of the share of correct keystrokes.
double ReferencePoints(float fst10, float time, int misses);

ReferenceTable BuildReference(const RankingTable& ranking, const RunDetails& details);

// The table is offered once the set has ten first-key times (an empty entry is 0 or 999)
// and a last run to compare.
bool ReferenceOffered(const RankingTable& ranking, const RunDetails& details);
