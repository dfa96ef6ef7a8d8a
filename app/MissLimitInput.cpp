/*
 * Turns the miss-limit box's text into a limit or a refusal: ReadPlainNumber checks its form, then
 * its length and range, then it is rounded.
 */
#include "app/MissLimitInput.h"

#include "app/NumberInput.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    // Example: 2.5 has fraction 0.5 and even 2, so stays 2; 3.5 goes to 4.
    int result = static_cast<int>(below);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0))
        ++result;
    return result;
}

} // namespace

MissLimitInput ParseMissLimit(const QString& text) {
    MissLimitInput input;
    double value = 0;
    if (!ReadPlainNumber(text, &value)) {
        input.Message = u"数値を入れてください。"_s;
        return input;
    }
    if (text.size() > 2 || value > 99 || value < 0) {
        input.Message = u"0回 ～ 99回の間で設定してください。"_s;
        return input;
    }
    input.Accepted = true;
    input.Limit = RoundHalfToEven(value);
    return input;
}
