#pragma once

#include "analysis/SlowPairs.h"
#include "practice/KeyMap.h"
#include "records/DetailFile.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// How often each key of the key guide's keyboard was missed and how long it took, for the
// picture that shows the user which finger to train.
struct KeyFigures {
    int Typed = 0;  // characters of the stored runs typed on this key
    int Missed = 0; // of them, the ones missed at least once
    int TimeSamples = 0;
    double MeanMs = 0; // over TimeSamples keystrokes

    bool operator==(const KeyFigures&) const = default;
};

enum class HeatView { MissRate, MeanTime };

struct KeyHeat {
    std::array<KeyFigures, KeyCount> Keys{};
    int Runs = 0;           // distinct stored runs counted
    int PairKeystrokes = 0; // letter-pair samples counted

    // The figure a view colours a key by; none when the key has nothing to show.
    std::optional<double> Value(int key, HeatView view) const;
    // Lowest and highest figure of the view over all keys. Miss rates start at 0, so that a key
    // without a miss is always the coolest colour.
    std::optional<std::pair<double, double>> Range(HeatView view) const;
    bool Empty(HeatView view) const { return !Range(view).has_value(); }
};

// Figures from the set's four run detail records and its letter-pair file:
// - miss rates come from the detail records only (the letter-pair file keeps no misses): each
//   character counts for its key and for the Shift it needs, a missed one where its miss offset
//   is above 0. A record that repeats an earlier one (the last run that is also the best) counts once.
// - mean times of the letter keys come from the letter-pair file: every sample of a pair is the
//   time of its second letter, up to 20 of the latest per pair, many more runs than the four
//   records hold. Other keys, and a letter the file holds no sample for, take the detail
//   records' key times (not the first key, which counts from GO).
// Samples that are not a real time (0 or less, 100 s or more, not a number) are left out.
KeyHeat ComputeKeyHeat(const RunDetails& details, const std::vector<PairTimesRecord>& pairs);

// 0 at low, 1 at high; everything in one colour when all figures are equal.
double HeatLevel(double value, double low, double high);

// The name of a key in texts: its caption, or what the wide keys are called.
QString KeyName(int key);

// The tool tip of a key: its name, its miss rate and its mean time.
QString KeyHeatTip(int key, const KeyFigures& figures);

// A figure as the legend writes it: "12.5%" or "0.183秒".
QString HeatValueText(double value, HeatView view);

enum class HeatSource { Missing, Unreadable, Read };

// The line under the picture: what the figures come from, or why there are none.
QString KeyHeatNote(const KeyHeat& heat, HeatView view, HeatSource details, HeatSource pairs,
                    const QString& detailFile, const QString& pairFile);

// Reads the set's run detail and letter-pair files without creating or writing either.
KeyHeat ReadKeyHeat(const QString& dataDir, int set, HeatSource* details, HeatSource* pairs);
