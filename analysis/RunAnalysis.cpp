#include "analysis/RunAnalysis.h"

#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/RunText.h"
#include "records/RankingRules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Stretch = 20;
constexpr int Laps = 8;
constexpr int LapKeys = RunLength / Laps;
// Key times are differences of clock readings that other copies of the program keep as singles:
// a 32-bit millisecond reading is then off by up to 128 ms, and a lap's keys span two readings.
constexpr double ReadingRounding = 0.256; // seconds
// The total is the eight laps added in single precision: off by far less than a millisecond.
constexpr double LapSumRounding = 0.001; // seconds
constexpr float PickedWord = 99;         // a word's time per key once a list has taken it
constexpr float InterruptedKey = 99999;  // a key time from here on is a pause, not a slow pair
constexpr double RankTolerance = 0.0001;
constexpr double NoPaceYet = 1000000;

const QString Separator = u"_"_s;

// Nearest integer, halves to the even neighbour. False when the value does not fit 32 bits.
bool RoundHalfEven(double value, qint32* rounded) {
    if (!std::isfinite(value))
        return false;
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return false;
    *rounded = static_cast<qint32>(whole);
    return true;
}

// The span of the last 20 keystrokes before the end of position i.
qint64 StretchSpan(const std::array<qint32, 400>& c, int i) {
    return qint64(c[std::size_t(i)]) - (i >= Stretch ? c[std::size_t(i - Stretch)] : 0);
}

QString Seconds(float value) {
    return Format(value, u"##0.000"_s) + u" 秒"_s;
}

QString KeyTip(float ms) {
    return Format(ms / 1000.0f, u"#0.000"_s) + u" 秒"_s;
}

QString Percent(float value) {
    return Format(value, u"#0.0"_s) + u'%';
}

QString ShortWord(const QString& word) {
    return word.size() >= 13 ? word.left(10) + u'…' : word;
}

// Places 1-5 are looked up after 6-10 and win, and the lower place wins within each half: the
// lowest matching place overall. Exact equality: the lists hold values made by the same formulas.
int PlaceIn(const std::array<float, 10>& list, float value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? 0 : int(found - list.begin()) + 1;
}

QString PlaceText(const RankingTable& ranking, int firstSlot, float value) {
    const int place = PlaceIn(TenListOf(ranking, firstSlot), value);
    return place > 0 ? QString::number(place) : QString();
}

QString WhatIfLine(double time, const RankingTable* ranking) {
    QString line = Format(time, u"##0.000"_s) + u"秒 "_s + RightAlign(LevelOf(float(time)), 2);
    if (ranking) {
        for (int slot = 0; slot < RankedSlots; ++slot) {
            if (time <= double((*ranking)[std::size_t(slot)].Time) + RankTolerance)
                return line + RightAlign(QString::number(slot + 1), 3);
        }
    }
    return line + u"  -"_s;
}

// The position with the lowest C[i] / i; the earliest wins a tie.
int BestPaceAt(const std::array<qint32, 400>& c, int from, int to) {
    double best = NoPaceYet;
    int at = from;
    for (int i = from; i <= to; ++i) {
        const double pace = double(c[std::size_t(i)]) / i;
        if (pace < best) {
            best = pace;
            at = i;
        }
    }
    return at;
}

// The run time that pace would give, as its three-decimal text reads.
double PaceTime(const std::array<qint32, 400>& c, int at) {
    return Format(0.4 * c[std::size_t(at)] / (at + 1), u"0.000"_s).toDouble();
}

// The walk of WordPaces, counting letters: a word without one cannot be averaged.
bool EveryWordHasLetters(const RunDetail& run, int lastWord) {
    std::size_t i = 0;
    for (int n = 0; n <= lastWord; ++n) {
        int letters = 0;
        for (; i < RunLength && run.WordSlots[i] != n + 1; ++i)
            letters += run.WordSlots[i] == n ? 1 : 0;
        if (letters == 0)
            return false;
    }
    return true;
}

// The laps are the key times of their 50 positions and the total is the sum of the laps, within
// rounding. Lap 1 also holds the time the text took to show at GO, before the first key's time.
bool TimesAgree(const RunDetail& run) {
    double laps = 0;
    for (int k = 0; k < Laps; ++k) {
        double keys = 0;
        for (int i = k * LapKeys; i < (k + 1) * LapKeys; ++i)
            keys += double(run.KeyTimes[std::size_t(i)]);
        keys /= 1000;
        const double lap = run.Laps[std::size_t(k)];
        const bool agrees = k == 0 ? keys <= lap + ReadingRounding : std::fabs(keys - lap) <= ReadingRounding;
        if (!agrees)
            return false;
        laps += lap;
    }
    return std::fabs(laps - double(run.Total)) <= LapSumRounding;
}

RunAnalysis Failed(const QString& why) {
    RunAnalysis analysis;
    analysis.Failure = why;
    return analysis;
}

} // namespace

int DetailRecordIndex(int recordKind) {
    switch (recordKind) {
    case 1:
        return 1;
    case 10:
        return 2;
    case 11:
        return 3;
    default:
        return 0;
    }
}

RunAnalysis AnalyseRun(const RunDetail& record, int recordIndex, const RankingTable* ranking) {
    RunAnalysis a;
    const auto& t = record.KeyTimes;
    const auto& m = record.MissOffsets;
    const float total = record.Total;
    if (!(std::isfinite(total) && total > 0))
        return Failed(u"no total time"_s);
    for (const float lap : record.Laps) {
        if (!std::isfinite(lap) || lap == 0)
            return Failed(u"a lap time of zero"_s);
    }

    // Cumulative times, averages, loss, the letters' tool tips.
    qint32 sum = 0;
    for (std::size_t i = 0; i < RunLength; ++i) {
        if (!RoundHalfEven(double(t[i]) + (i > 0 ? sum : 0), &sum))
            return Failed(u"key times out of range"_s);
        a.C[i] = sum;
    }
    if (!RoundHalfEven(total * 1000.0f, &a.C[RunLength - 1]))
        return Failed(u"total time out of range"_s);
    for (int i = FirstSpeedPosition; i < RunLength; ++i) {
        if (a.C[std::size_t(i)] == 0 || StretchSpan(a.C, i) == 0)
            return Failed(u"no time between keystrokes"_s);
    }
    if (!TimesAgree(record))
        return Failed(u"laps or total disagree with the key times"_s);
    a.Total = total;
    a.AvgSpeed = KeysPerMinute(total);
    a.Level = LevelOf(total);
    for (std::size_t k = 0; k < Laps; ++k)
        a.LapLevels[k] = LevelOf(8 * record.Laps[k]);
    for (std::size_t i = 0; i < RunLength; ++i) {
        if (m[i] > 0)
            a.TimeLoss += m[i] / 1000.0f;
        a.CellTips[i] = Format(t[i] / 1000.0f, u"#0.000"_s) +
                        (m[i] < 0 ? u"秒"_s : u'(' + Format(m[i] / 1000.0f, u"#0.000"_s) + u")秒"_s);
    }

    // Fastest and slowest 20 keystrokes, summed in single precision like the speed lists.
    float stretch = 0;
    for (std::size_t i = 0; i < Stretch; ++i)
        stretch += t[i];
    float fastest = stretch;
    float slowest = stretch;
    for (int j = Stretch; j < RunLength; ++j) {
        stretch = stretch - t[std::size_t(j - Stretch)] + t[std::size_t(j)];
        if (stretch < fastest) {
            fastest = stretch;
            a.TopStart = j - (Stretch - 1);
        }
        if (stretch > slowest) {
            slowest = stretch;
            a.WorstStart = j - (Stretch - 1);
        }
    }
    if (fastest == 0 || slowest == 0)
        return Failed(u"no time for 20 keystrokes"_s);
    a.TopSpeed = 1200000.0f / fastest;
    a.WorstSpeed = 1200000.0f / slowest;
    a.SpeedRange = a.TopSpeed - a.WorstSpeed;
    if (!std::isfinite(a.SpeedRange))
        return Failed(u"speeds out of range"_s);
    // A perfectly even run has no range: the graph and the bars draw it flat, it is not damage.

    // Stability.
    const float averageLap = total / 8;
    float deviation = 0;
    for (const float lap : record.Laps)
        deviation = std::max(deviation, std::fabs(lap - averageLap));
    a.LapStability =
        averageLap - deviation <= 0 ? u"0.0%"_s : Percent(100.0f * (averageLap - deviation) / averageLap);
    const float highSide = a.AvgSpeed - std::fabs(a.TopSpeed - a.AvgSpeed);
    a.HighSideStability = highSide <= 0 ? u"0.0%"_s : Percent(100.0f * highSide / a.AvgSpeed);
    a.LowSideStability = Percent(100.0f * a.WorstSpeed / a.AvgSpeed);

    // Complete words and their paces.
    a.LastWord = LastCompleteWord(record);
    if (a.LastWord < 0 || a.LastWord >= WordSlotCount || !EveryWordHasLetters(record, a.LastWord))
        return Failed(u"damaged word slots"_s);
    a.Paces = WordPaces(record, a.LastWord);
    std::vector<float> unpicked(a.Paces.size());
    std::transform(a.Paces.begin(), a.Paces.end(), unpicked.begin(),
                   [](const WordPace& pace) { return pace.TimePerKey; });

    // Fast words.
    for (int k = 0; k < AnalysisPicks; ++k) {
        float best = PickedWord;
        int pick = -1;
        for (std::size_t n = 0; n < unpicked.size(); ++n) {
            if (unpicked[n] < best) {
                best = unpicked[n];
                pick = int(n);
            }
        }
        if (pick < 0)
            break;
        unpicked[std::size_t(pick)] = PickedWord;
        const QString& word = record.Words[std::size_t(pick)];
        a.FastWords.push_back({pick, ShortWord(word), word.size() >= 9 ? word : QString(),
                               Seconds(a.Paces[std::size_t(pick)].TimePerKey), QString()});
    }

    // Slow letter pairs.
    std::array<bool, RunLength> pairTaken{};
    for (int k = 0; k < AnalysisPicks; ++k) {
        float best = 0;
        int pick = -1;
        for (std::size_t p = 1; p < RunLength; ++p) {
            if (!pairTaken[p] && t[p] < InterruptedKey && record.Chars[p] != Separator &&
                record.Chars[p - 1] != Separator && t[p] > best) {
                best = t[p];
                pick = int(p);
            }
        }
        if (pick < 0)
            break;
        const auto p = std::size_t(pick);
        pairTaken[p] = true;
        a.SlowPairs.push_back({pick, record.Chars[p - 1], record.Chars[p], KeyTip(t[p - 1]), KeyTip(t[p])});
    }

    // Slow words: the fast words are already out of the running.
    for (int k = 0; k < AnalysisPicks; ++k) {
        float best = 0;
        int pick = -1;
        for (std::size_t n = 0; n < unpicked.size(); ++n) {
            if (unpicked[n] < PickedWord && unpicked[n] > best) {
                best = unpicked[n];
                pick = int(n);
            }
        }
        if (pick < 0)
            break;
        unpicked[std::size_t(pick)] = PickedWord;
        const WordPace& pace = a.Paces[std::size_t(pick)];
        a.SlowWords.push_back({pick, ShortWord(record.Words[std::size_t(pick)]), QString(),
                               Seconds(pace.TimePerKey),
                               pace.LossPerKey == 0 ? u"-     "_s : Seconds(pace.LossPerKey)});
    }
    for (std::size_t i = 0; i < RunLength; ++i) {
        const qint32 word = record.WordSlots[i];
        const auto isWord = [word](const WordPick& pick) { return pick.Word == word; };
        if (std::any_of(a.FastWords.begin(), a.FastWords.end(), isWord))
            a.Highlights[i] = WordHighlight::Fast;
        else if (std::any_of(a.SlowWords.begin(), a.SlowWords.end(), isWord))
            a.Highlights[i] = WordHighlight::Slow;
    }

    // Rank text: the last and best runs carry their place; the other two are looked up.
    if (!ranking || recordIndex <= 1) {
        const qint32 rankIndex = record.RankOrDay;
        a.RankText = rankIndex > 99 ? u"- 位"_s : QString::number(rankIndex + 1) + u" 位"_s;
    } else {
        a.RankText = u"- 位"_s;
        for (int slot = 0; slot < RankedSlots; ++slot) {
            if ((*ranking)[std::size_t(slot)].Time == total) {
                a.RankText = QString::number(slot + 1) + u" 位"_s;
                break;
            }
        }
    }

    // Lap marks and places among the all-time top tens.
    if (ranking) {
        const auto bestLaps = TenListOf(*ranking, RankingSlot::BestLaps);
        const float firstPlaceLap = (*ranking)[0].Time / 8;
        bool marked = false;
        for (std::size_t k = 0; k < Laps; ++k) {
            const float lap = record.Laps[k];
            if (const int place = PlaceIn(bestLaps, lap); place > 0)
                a.LapMarks[k] = {LapMarkKind::Place, QString::number(place)};
            else if (lap < firstPlaceLap)
                a.LapMarks[k] = {LapMarkKind::Faster, u"+"_s};
            marked = marked || a.LapMarks[k].Kind != LapMarkKind::None;
        }
        if (!marked) {
            // Sorted as texts, so equal laps leave the lower lap number first.
            QStringList laps;
            for (std::size_t k = 0; k < Laps; ++k)
                laps << Format(record.Laps[k], u"00.000"_s) + QString::number(k);
            laps.sort();
            a.LapMarks[std::size_t(laps.first().back().digitValue())] = {LapMarkKind::Fastest, u"*"_s};
        }
        a.TopSpeedPlace = PlaceText(*ranking, RankingSlot::TopSpeed, a.TopSpeed);
        a.WorstSpeedPlace = PlaceText(*ranking, RankingSlot::WorstSpeed, a.WorstSpeed);
        a.FirstKeyPlace = PlaceText(*ranking, RankingSlot::FirstKey, t[0] / 1000.0f);
    }

    // What-if times.
    const float noMiss = total - a.TimeLoss;
    a.NoMissLine = ranking ? WhatIfLine(noMiss, ranking) : Format(noMiss, u"##0.000"_s) + u" 秒 )"_s;
    a.FirstHalfAt = BestPaceAt(a.C, FirstSpeedPosition, 199);
    a.SecondHalfAt = BestPaceAt(a.C, 200, RunLength - 1);
    a.FirstHalfLine = WhatIfLine(PaceTime(a.C, a.FirstHalfAt), ranking);
    a.SecondHalfLine = WhatIfLine(PaceTime(a.C, a.SecondHalfAt), ranking);

    a.Ok = true;
    return a;
}

double InstantSpeed(const RunAnalysis& analysis, int i) {
    return 1200000.0 / double(StretchSpan(analysis.C, i));
}

QString InstantLevel(const RunAnalysis& analysis, int i) {
    return LevelOf(float(0.02 * double(StretchSpan(analysis.C, i))));
}

double AverageSpeedAt(const RunAnalysis& analysis, int i) {
    return (i + 1) * 60000.0 / analysis.C[std::size_t(i)];
}

QString AverageLevelAt(const RunAnalysis& analysis, int i) {
    return LevelOf(float(0.4 * analysis.C[std::size_t(i)] / (i + 1)));
}
