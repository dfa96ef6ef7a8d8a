#pragma once

#include <QString>

// What the weak-word threshold dialog makes of the text in its box.
struct WeakThresholdInput {
    bool Accepted = false;
    float Seconds = 0; // when accepted: 0.01 to 0.50
    QString Message;   // when refused: the hint line's text, in red
};

// A number of at most 4 characters from 0.01 to 0.50 seconds (".15" is 0.15).
WeakThresholdInput ParseWeakThreshold(const QString& text);
