#pragma once

// Record files as a long-time user has them: a ranking with all 100 places named and dated,
// the speed and best-lap lists filled, and four full run details. Generated from a fixed
// seed through the program's own ranking rules, so every run is the same.

#include "practice/Format.h"
#include "practice/RunText.h"
#include "practice/WordSet.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/RankingFile.h"
#include "records/RankingRules.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstring>
#include <vector>

namespace BenchRecords {

constexpr int GeneratedRuns = 160;

struct History {
    RankingTable Ranking;
    RunDetails Details;
};

// A run of real words: keys around msPerKey with slow words and pauses, a few misses.
inline RunDetail Run(quint64 seed, double msPerKey, int misses) {
    StirredRandom random(seed);
    RunText text;
    BuildRunText(text, WordList(0), random, 0, LastEntry::NeverDrawn);
    RunDetail run;
    for (int i = 0; i < RunLength; ++i) {
        const auto p = std::size_t(i);
        run.Chars[p] = QString(text.Chars[p]);
        run.WordSlots[p] = text.WordSlots[p];
        double ms = msPerKey * (0.55 + 0.9 * random.Next(i));
        if (random.Next(i) < 0.03)
            ms += 4 * msPerKey; // a hesitation
        run.KeyTimes[p] = float(qRound(ms));
    }
    run.KeyTimes[0] += 250; // reaction to GO
    for (int m = 0; m < misses; ++m) {
        const auto p = std::size_t(int(random.Next(m) * RunLength));
        if (run.MissOffsets[p] == 0) {
            run.MissOffsets[p] = run.KeyTimes[p] * 0.4f;
            run.KeyTimes[p] += 300; // the miss costs time
            ++run.Misses;
        }
    }
    for (int lap = 0; lap < 8; ++lap) {
        float ms = 0;
        for (int i = 0; i < 50; ++i)
            ms += run.KeyTimes[std::size_t(lap * 50 + i)];
        run.Laps[std::size_t(lap)] = ms / 1000;
        run.Total += run.Laps[std::size_t(lap)];
    }
    for (int slot = 0; slot < WordSlotCount; ++slot)
        run.Words[std::size_t(slot)] = text.Words[std::size_t(slot)];
    return run;
}

// Names of up to 12 bytes in code page 932: ASCII, half-width kana, kanji.
inline QString NameOf(int n) {
    static const QStringList names{QStringLiteral("Taro"),       QStringLiteral("山田太郎"),
                                   QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"),   QStringLiteral("morning 7:15"),
                                   QStringLiteral("調子いい！"), QStringLiteral("keyboard B"),
                                   QStringLiteral("ﾉｰﾐｽ狙い"),   QStringLiteral("21:05:33")};
    return names[n % names.size()];
}

// GeneratedRuns runs over two years, ranked in the order they were typed.
inline History FullHistory() {
    History h;
    RankingTable& table = h.Ranking;
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[std::size_t(slot)].Time = EmptyRankTime;
    for (const int slot : {RankingSlot::BestLaps, RankingSlot::BestLaps + 1}) {
        for (int i = 0; i < 5; ++i)
            table[std::size_t(slot)].Laps[std::size_t(i)] = EmptyBestLap;
    }

    const QDate first(2010, 10, 1);
    RunDetail fastestClean;
    RunDetail fastestFewMisses;
    for (int n = 0; n < GeneratedRuns; ++n) {
        // Getting faster over the years, from about 110 to 60 ms a key.
        const double msPerKey = 110.0 - 50.0 * n / GeneratedRuns;
        const int misses = n % 5 == 0 ? 0 : 1 + n % 7;
        RunDetail run = Run(quint64(1000 + n), msPerKey, misses);
        const QDate day = first.addDays(n * 4);

        TopRecord entry;
        entry.Time = run.Total;
        entry.Laps = run.Laps;
        entry.Misses = run.Misses;
        entry.DateText =
            Format(day, QStringLiteral("yy.mm.dd")) + (n % 9 == 0 ? QStringLiteral(" *") : QString());
        UpdateSpeedLists(table, run);
        UpdateBestLaps(table, run.Laps);
        const InsertResult result = InsertRun(table, entry, false);
        if (result.InsertPos < RankedSlots)
            table[std::size_t(result.InsertPos)].Name = NameOf(n);
        run.RankOrDay = ShownRankIndex(result);

        if (result.InsertPos == 0)
            h.Details[1] = run;
        if (run.Misses == 0 && (fastestClean.Total == 0 || run.Total < fastestClean.Total)) {
            fastestClean = run;
            fastestClean.RankOrDay = DayNumber(day);
        }
        if (run.Misses >= 1 && run.Misses <= 4 &&
            (fastestFewMisses.Total == 0 || run.Total < fastestFewMisses.Total)) {
            fastestFewMisses = run;
            fastestFewMisses.RankOrDay = DayNumber(day);
        }
        h.Details[0] = run;
    }
    h.Details[2] = fastestClean;
    h.Details[3] = fastestFewMisses;
    table[std::size_t(RankingSlot::LastName)].Name = NameOf(GeneratedRuns - 1);
    return h;
}

inline QByteArray Single(float value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    return QByteArray(bytes, 4);
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A weak-word file with ten samples for every word, each word slower than a 60 s No. 1's pace
// by more than the threshold, all different.
inline QByteArray WeakFile() {
    QByteArray bytes;
    for (int r = 0; r < WordsPerSet; ++r) {
        for (int s = 0; s < 10; ++s)
            bytes += Single(0.35f + float((r * 7919 + s * 31) % 1500) / 3000.0f);
        for (int s = 0; s < 10; ++s)
            bytes += Single(s % 3 == 0 ? 0.02f : 0.0f);
    }
    return bytes;
}

// A letter-pair file with every pair timed twenty times.
inline QByteArray PairFile() {
    QByteArray bytes;
    for (int i = 0; i < 703; ++i) {
        for (int s = 0; s < 20; ++s)
            bytes += Single(i < 27 ? 0.0f : float(80 + (i * 37 + s * 11) % 400));
    }
    return bytes;
}

} // namespace BenchRecords
