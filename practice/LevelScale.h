#pragma once

#include <QString>

// The 44-level scale from "ZS" (below 14 s) to "J" (below 210 s); "-" beyond.
QString LevelOf(float seconds);
// "ＭＳ ゴシック" below 80 s, else "ＭＳ Ｐゴシック".
QString LevelFont(float seconds);

// The scale in order from ZS (index 0) to J (index LevelCount - 1).
constexpr int LevelCount = 44;
QString LevelCode(int index);
float LevelLimit(int index);

// Speeds of a 400-character run of T seconds.
inline float KeysPerSecond(float total) {
    return 400.0f / total;
}
inline float SecondsPerKey(float total) {
    return total / 400.0f;
}
inline float KeysPerMinute(float total) {
    return 24000.0f / total;
}
