#pragma once

#include "analysis/SlowPairs.h"
#include "practice/RunText.h"

#include <QStringList>

// A run text made of the words that hold the slowest letter pairs.
struct PairDrill {
    RunText Text;
    QStringList Pairs;  // the distinct pairs looked for, slowest first
    QList<int> Entries; // list indices of the words that hold one of them
    QString Reason;     // why there is no text; empty when Text is filled
    bool Ready() const { return Reason.isEmpty(); }
};

// The pairs and the words that hold them, without drawing a text (the engine draws its own).
PairDrill FindPairDrill(const QStringList& words, const std::array<PairPick, SlowPairCount>& picks,
                        LastEntry last);
// Draws like a normal run, the last entry of a built-in set again never drawn, but only among the
// words holding one of the picked pairs (two lowercase letters side by side, as the letter-pair
// file counts them).
PairDrill BuildPairDrill(const QStringList& words, const std::array<PairPick, SlowPairCount>& picks,
                         LastEntry last, RandomSource& random, double clockMs);
