#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <array>

constexpr int RunLength = 400;
constexpr int WordSlotCount = 201;
constexpr int SeparatorSlot = 400;

// The 400 characters of one run and the words they came from.
struct RunText {
    std::array<QChar, RunLength> Chars{};
    std::array<qint32, RunLength> WordSlots{};     // word slot of each position, 400 for a separator
    std::array<qint32, WordSlotCount> WordIndex{}; // list index drawn for each word slot
    std::array<QString, WordSlotCount> Words;      // the entry of each word slot, whole even when cut
};

// Uniform draws in [0, 1); stirred with the clock before each draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Next(double clockMs) = 0;
};

// Seeded once at start-up; each draw mixes the clock into the state without resetting it.
class StirredRandom final : public RandomSource {
public:
    explicit StirredRandom(quint64 seed);
    double Next(double clockMs) override;

private:
    quint64 m_state;
};

// The built-in sets never draw their last entry; a learner's own list draws every entry it has.
enum class LastEntry { NeverDrawn, Drawn };

// Draws words until the 400 characters are full. Slots above the last one used keep what they held.
void BuildRunText(RunText& text, const QStringList& words, RandomSource& random, double clockMs,
                  LastEntry last);
// The same text drawn only among the given list indices, each equally likely; nothing is
// drawn when there are none.
void BuildRunTextAmong(RunText& text, const QStringList& words, const QList<int>& entries,
                       RandomSource& random, double clockMs);
