#pragma once

#include "practice/WordSet.h"
#include "records/DetailFile.h"

#include <QByteArray>
#include <QString>

#include <QStringList>

#include <array>
#include <vector>

constexpr int WeakWordSamples = 10;

// The last ten occurrences of one word, newest first; a time of 0 ends the history.
struct WeakWordRecord {
    std::array<float, WeakWordSamples> Times{};  // mean seconds per keystroke
    std::array<float, WeakWordSamples> Losses{}; // mean miss loss per letter, seconds

    bool operator==(const WeakWordRecord&) const = default;
};

// Record r belongs to entry r of the set's word list.
using WeakWordTable = std::array<WeakWordRecord, WordsPerSet>;

WeakWordTable ParseWeakWords(const QByteArray& bytes);
QByteArray SerializeWeakWords(const WeakWordTable& table);

QString WeakWordFileName(int set); // "Poor1500.log"
// A missing file reads as all zeros.
bool ReadWeakWordFile(const QString& dataDir, int set, WeakWordTable* table, QString* error);
bool WriteWeakWordFile(const QString& dataDir, int set, const WeakWordTable& table, QString* error);

// The word number before the last separator in positions 399 down to 199; 0 if none. The word
// after it may be cut off by the end of the text.
int LastCompleteWord(const RunDetail& run);

// Per word number 0 to lastWord, by place in the run (a word typed twice has two entries).
struct WordPace {
    float TimePerKey = 0; // seconds
    float LossPerKey = 0; // seconds of miss loss per letter
};
std::vector<WordPace> WordPaces(const RunDetail& run, int lastWord);

// Adds the run's complete words to the set's weak-word file. wordIndex maps each word slot of
// the run to its entry in the word list.
bool UpdateWeakWords(const QString& dataDir, int set, const RunDetail& lastRun,
                     const std::array<qint32, 201>& wordIndex, QString* error);

// One word's history reduced to the figures the weak-word practice shows. MeanLoss divides by
// Samples too: an occurrence without a miss lowers it.
struct WeakWordStat {
    int Samples = 0;    // leading non-zero time samples, 0 to 10
    float MeanTime = 0; // seconds per keystroke
    float MeanLoss = 0; // seconds per letter
};
WeakWordStat WeakWordStats(const WeakWordRecord& record);

constexpr int WeakListLength = 100;

struct WeakWordEntry {
    int Index = 0; // in the set's word list
    QString Text;
    WeakWordStat Stats;
};

struct WeakWordList {
    int Count = 0;                      // every weak word, not capped
    std::vector<WeakWordEntry> Entries; // the slowest, at most WeakListLength, slowest first
};

// Seconds per keystroke of the set's 1st place: its time over the 400 keys of a run.
float WeakTargetPace(float firstPlaceTime);

// A word is weak when its mean time is above target + threshold. Ties keep word-list order.
WeakWordList EvaluateWeakWords(const WeakWordTable& table, const QStringList& words, float target,
                               float threshold);

// Forgets a drilled word's history and writes the whole file. A file that could not be read
// is never written: false with the reader's message.
bool ClearWord(const QString& dataDir, int set, int wordIndex, QString* error);
