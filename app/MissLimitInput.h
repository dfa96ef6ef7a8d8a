#pragma once

#include <QString>

// What the miss-limit dialog makes of the text in its box.
struct MissLimitInput {
    bool Accepted = false;
    int Limit = 0;   // when accepted: 0 to 99
    QString Message; // when refused: the text the dialog shows in red
};

// A number of at most 2 characters from 0 to 99, rounded half to even ("5." is 5, ".5" is 0).
MissLimitInput ParseMissLimit(const QString& text);
