/*
 * Builds a ten-row reference table that scores past runs, best-lap sums and top-ten speeds with
 * one points formula. Each time in that formula is adjusted against the 10th-best first-key time.
 * BuildReference reads that time from the ranking's first-key list and passes it, with each run,
 * to the row builders. They format every column as text, and give a dash row when a time or speed
 * is zero, negative or not finite. ReferenceOffered decides whether the ranking and the last run
 * are enough to build the table.
 */
#include "analysis/Reference.h"

#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "records/RankingRules.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString NoValue = u"-   "_s;

QString TimeText(float seconds) {
    return Format(seconds, u"#0.000"_s) + u's';
}

QString SpeedText(float speed) {
    return Format(speed, u"#0.0"_s) + u"s/m"_s;
}

QString PointsText(double points) {
    return Format(points, u"#0.0"_s) + u"pt"_s;
}

QString AdjustText(float adjust) {
    return u'(' + RightAlign(Format(adjust, u"#0.0"_s), 4) + u"s)"_s;
}

void SetLevel(ReferenceRow& row, float seconds) {
    row.Level = LevelOf(seconds);
    row.LevelSeconds = seconds;
}

// Zero, negative, NaN and infinite values all fail, so a blank or damaged slot becomes a dash row
// instead of a division by zero.
bool Usable(float value) {
    return std::isfinite(value) && value > 0;
}

ReferenceRow EmptyRow(const QString& title) {
    ReferenceRow row;
    row.Title = title;
    row.Time = row.Speed = row.Points = row.Adjust = NoValue;
    row.Level = row.Misses = u"-"_s;
    return row;
}

// A run that happened: every column. A negative miss count comes only from a damaged file.
ReferenceRow RunRow(const QString& title, float fst10, float time, int misses) {
    if (!Usable(time) || misses < 0)
        return EmptyRow(title);
    ReferenceRow row;
    row.Title = title;
    row.Time = TimeText(time);
    // A run is 400 keystrokes, so 24000 / time gives keystrokes per minute: for example, 40 s
    // gives 600.
    row.Speed = SpeedText(24000.0f / time);
    SetLevel(row, time);
    row.Misses = QString::number(misses);
    row.Points = PointsText(ReferencePoints(fst10, time, misses));
    row.Adjust = AdjustText(ReferenceAdjust(fst10, time));
    return row;
}

// A time made up of best laps: no misses column.
ReferenceRow PossibleRow(const QString& title, float fst10, float time) {
    ReferenceRow row = RunRow(title, fst10, time, 0);
    row.Misses.clear();
    row.Derived = true;
    return row;
}

ReferenceRow BestLapRow(float fst10, float lap) {
    // Level and points come out as if all eight laps matched this one. Time, speed and adjust are
    // then replaced by the single lap's figures; 3000 is 50 keys × 60, so a 5 s lap reads 600.
    ReferenceRow row = PossibleRow(u"Best Lap"_s, fst10, 8 * lap);
    if (Usable(lap)) {
        row.Time = TimeText(lap);
        row.Speed = SpeedText(3000.0f / lap);
        row.Adjust = AdjustText(ReferenceAdjust(fst10, 8 * lap) / 8);
    }
    return row;
}

ReferenceRow SpeedRow(const QString& title, float fst10, float speed) {
    ReferenceRow row;
    row.Title = title;
    row.Derived = true;
    if (!Usable(speed)) {
        row.Speed = row.Points = NoValue;
        row.Level = u"-"_s;
        return row;
    }
    // This is the run time that the speed would give over 400 keys, so the level and the miss-free
    // points rank the speed like a run.
    const float time = 24000.0f / speed;
    row.Speed = SpeedText(speed);
    SetLevel(row, time);
    row.Points = PointsText(ReferencePoints(fst10, time, 0));
    return row;
}

} // namespace

float ReferenceAdjust(float fst10, float time) {
    // For example, fst10 0.5 and time 40 give 7 − 1.4 = 5.6 s, the same value FormulaText spells
    // out.
    return 14 * fst10 - 14 * time / 400;
}

double ReferencePoints(float fst10, float time, int misses) {
    // In double: a miss count from a damaged file may be anything.
    const double correct = 400.0 - misses;
    // With no misses this is 24000 / (time + adjust), the keystrokes per minute of the adjusted
    // time: fst10 0.5 and time 40 give 24000 / 45.6 ≈ 526.3. Each miss scales the result by ((400
    // − misses) / 400)³.
    return 60 * correct * correct * correct / 160000 / (double(time) + ReferenceAdjust(fst10, time));
}

ReferenceTable BuildReference(const RankingTable& ranking, const RunDetails& details) {
    ReferenceTable table;
    const auto firstKeys = TenListOf(ranking, RankingSlot::FirstKey);
    const auto bestLaps = TenListOf(ranking, RankingSlot::BestLaps);
    // The list is indexed from 0, so index 9 is the 10th-best first key.
    const float fst10 = firstKeys[9];
    table.Fst10 = fst10;
    table.FormulaText = u"Adjust : ("_s + Format(fst10, u"#0.000"_s) + u"s - Time / 400) * 14"_s;

    const auto recordRow = [fst10](const QString& title, const RunDetail& run) {
        // A total of 0 marks a detail record that holds no run.
        return run.Total == 0 ? EmptyRow(title) : RunRow(title, fst10, run.Total, run.Misses);
    };
    auto& rows = table.Rows;
    rows[0] = recordRow(u"LastTime"_s, details[0]);
    rows[1] = RunRow(u"Best"_s, fst10, ranking[0].Time, ranking[0].Misses);
    rows[2] = recordRow(u"Miss 4-1"_s, details[3]);
    rows[3] = recordRow(u"No Miss"_s, details[2]);
    // A filled No Miss row always reads 0 misses, whatever count its record holds; a dash row
    // keeps its dash.
    if (rows[3].Misses != u"-")
        rows[3].Misses = u"0"_s;

    // The 9th and 10th laps are spares: a run has eight.
    float possible = 0;
    for (int k = 0; k < 8; ++k)
        possible += bestLaps[std::size_t(k)];
    rows[4] = PossibleRow(u"Possible"_s, fst10, possible);
    rows[5] = BestLapRow(fst10, bestLaps[0]);

    // This row sets only its title and time; its other columns stay empty texts.
    rows[6].Title = u"FstSpeed"_s;
    rows[6].Time = Usable(firstKeys[0]) ? TimeText(firstKeys[0]) : NoValue;
    rows[7] = SpeedRow(u"TopSpeed"_s, fst10, TenListOf(ranking, RankingSlot::TopSpeed)[0]);
    rows[8] = SpeedRow(u"WstSpeed"_s, fst10, TenListOf(ranking, RankingSlot::WorstSpeed)[0]);

    // Ranked runs up to the first without a date; the higher place wins a tie.
    int bestSlot = 0;
    double bestPoints = 0;
    // The scan stops at the first slot without a date. A slot with an unusable time or a negative
    // miss count scores 0.
    for (int slot = 0; slot < RankedSlots && !ranking[std::size_t(slot)].DateText.isEmpty(); ++slot) {
        const TopRecord& run = ranking[std::size_t(slot)];
        const double points =
            Usable(run.Time) && run.Misses >= 0 ? ReferencePoints(fst10, run.Time, run.Misses) : 0;
        // The comparison is strict, so the earlier slot wins a tie. When no slot scores above 0,
        // the row shows Place 1.
        if (points > bestPoints) {
            bestPoints = points;
            bestSlot = slot;
        }
    }
    const TopRecord& place = ranking[std::size_t(bestSlot)];
    rows[9] = RunRow(u"Place "_s + QString::number(bestSlot + 1), fst10, place.Time, place.Misses);
    rows[9].Underlined = true;
    return table;
}

bool ReferenceOffered(const RankingTable& ranking, const RunDetails& details) {
    const float tenth = TenListOf(ranking, RankingSlot::FirstKey)[9];
    // A value of 0 or 999 marks an empty first-key entry, and a last-run total of 0 means there is
    // no run to compare.
    return tenth != 0 && tenth != 999.0f && details[0].Total != 0;
}
