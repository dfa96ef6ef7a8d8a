/*
 * Turns a run time in seconds into a level code by scanning one table of rising limits, and
 * exposes that table by index to callers that list the whole scale.
 */
#include "practice/LevelScale.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct LevelStep {
    const char* Code;
    float Limit;
};

constexpr std::array<LevelStep, LevelCount> kScale{{
    {"ZS", 14}, {"ZA", 16}, {"ZB", 18}, {"ZC", 20}, {"ZD", 22}, {"ZE", 24}, {"ZF", 26}, {"ZG", 28},
    {"ZH", 30}, {"ZI", 32}, {"ZJ", 34}, {"XX", 36}, {"XS", 38}, {"XA", 40}, {"XB", 42}, {"XC", 44},
    {"XD", 46}, {"XE", 48}, {"XF", 50}, {"XG", 52}, {"XH", 54}, {"XI", 56}, {"XJ", 58}, {"SS", 60},
    {"SA", 62}, {"SB", 64}, {"SC", 66}, {"SD", 68}, {"SE", 70}, {"SF", 72}, {"SG", 74}, {"SH", 76},
    {"SI", 78}, {"SJ", 80}, {"A", 84},  {"B", 90},  {"C", 98},  {"D", 108}, {"E", 120}, {"F", 134},
    {"G", 150}, {"H", 168}, {"I", 188}, {"J", 210},
}};

} // namespace

QString LevelOf(float seconds) {
    for (const LevelStep& step : kScale) {
        // Limits rise strictly, so the first limit above the time names its level: 15 s fails 14
        // and passes 16, giving "ZA", and exactly 14 s is also "ZA".
        if (seconds < step.Limit)
            return QString::fromLatin1(step.Code);
    }
    return u"-"_s;
}

QString LevelCode(int index) {
    return QString::fromLatin1(kScale[std::size_t(index)].Code);
}

float LevelLimit(int index) {
    return kScale[std::size_t(index)].Limit;
}

QString LevelFont(float seconds) {
    return seconds < 80.0f ? u"ＭＳ ゴシック"_s : u"ＭＳ Ｐゴシック"_s;
}
