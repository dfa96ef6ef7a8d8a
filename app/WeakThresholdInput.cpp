/*
 * Turns the threshold box's text into seconds, or into a refusal message.
 */
#include "app/WeakThresholdInput.h"

#include "app/NumberInput.h"

using namespace Qt::StringLiterals;

WeakThresholdInput ParseWeakThreshold(const QString& text) {
    WeakThresholdInput input;
    double value = 0;
    if (!ReadPlainNumber(text, &value)) {
        input.Message = u"数値を入れてください。"_s;
        return input;
    }
    // Compared in hundredths, so that 0.01 and 0.50 themselves are inside whatever the rounding.
    const double hundredths = value * 100;
    // Example: ".5" is 50 hundredths and is accepted; "0.005" is refused by its length before the
    // range is checked.
    if (text.size() > 4 || hundredths < 1 - 1e-9 || hundredths > 50 + 1e-9) {
        input.Message = u"0.01秒～0.50秒（小数点第２位まで）の間で設定してください。"_s;
        return input;
    }
    input.Accepted = true;
    input.Seconds = static_cast<float>(value);
    return input;
}
