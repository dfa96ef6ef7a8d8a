#include "practice/RunText.h"

#include <QStringList>

#include <bit>
#include <cstring>

namespace {

quint64 SplitMix(quint64& state) {
    quint64 z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

StirredRandom::StirredRandom(quint64 seed) : m_state(seed) {}

double StirredRandom::Next(double clockMs) {
    // Mix the clock in without ever resetting the state, so draws within one tick still differ.
    m_state ^= std::bit_cast<quint64>(clockMs) * 0xD6E8FEB86659FD93ULL;
    const quint64 bits = SplitMix(m_state);
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

namespace {

// Fills the slots in order with the entries `draw` picks until the 400 characters are full.
template <typename Draw> void FillRunText(RunText& text, const QStringList& words, Draw draw) {
    int p = 0;
    for (int slot = 0; slot < WordSlotCount; ++slot) {
        const int k = draw();
        text.WordIndex[slot] = k;
        text.Words[slot] = words.value(k);
        for (const QChar c : std::as_const(text.Words[slot])) {
            if (p == RunLength)
                return;
            text.Chars[p] = c;
            text.WordSlots[p] = slot;
            ++p;
        }
        if (p == RunLength)
            return;
        text.Chars[p] = QLatin1Char('_');
        text.WordSlots[p] = SeparatorSlot;
        ++p;
    }
}

} // namespace

void BuildRunText(RunText& text, const QStringList& words, RandomSource& random, double clockMs,
                  LastEntry last) {
    // A built-in set's last entry is never drawn: 1499 possible values out of 1500.
    const int drawable = static_cast<int>(words.size()) - (last == LastEntry::NeverDrawn ? 1 : 0);
    FillRunText(text, words, [&] {
        const int k = static_cast<int>(random.Next(clockMs) * drawable);
        return k < 0 || k >= drawable ? 0 : k;
    });
}

void BuildRunTextAmong(RunText& text, const QStringList& words, const QList<int>& entries,
                       RandomSource& random, double clockMs) {
    if (entries.isEmpty())
        return;
    const int count = static_cast<int>(entries.size());
    FillRunText(text, words, [&] {
        int k = static_cast<int>(random.Next(clockMs) * count);
        if (k < 0 || k >= count)
            k = 0;
        return entries.at(k);
    });
}
