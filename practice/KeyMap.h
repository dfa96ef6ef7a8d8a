#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The 52 keys of the on-screen JIS keyboard, by index: the digit row 0 to 12, the upper
// letter row 13 to 24, the home row 25 to 36, the lower row 37 to 47, then the wide keys.
constexpr int KeyCount = 52;
constexpr int NoKey = -1;
constexpr int LeftShiftKey = 48;
constexpr int RightShiftKey = 49;
constexpr int SpaceKey = 50;
constexpr int BackSpaceKey = 51;

// The key a character is typed on and the Shift key it needs (NoKey for none).
struct KeyStroke {
    int Key = NoKey;
    int Shift = NoKey;

    bool operator==(const KeyStroke&) const = default;
};

// Every character a run text can hold has a key; any other character gives NoKey.
// A capital takes the Shift of the other hand; "_" is typed with the space bar.
KeyStroke KeyOf(QChar character);

// The caption printed on a key; empty for the Shift keys, the space bar and key 47.
QString KeyCaption(int key);

// "a" … "z" → 1 … 26; any other text (capitals included) → 0.
int LetterNumber(QStringView text);
// "1" … "26" → "a" … "z"; any other text gives back previous unchanged.
QString NumberLetter(QStringView text, const QString& previous);
