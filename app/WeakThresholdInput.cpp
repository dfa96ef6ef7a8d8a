#include "app/WeakThresholdInput.h"

#include "app/NumberInput.h"

WeakThresholdInput ParseWeakThreshold(const QString& text) {
    WeakThresholdInput input;
    double value = 0;
    if (!ReadPlainNumber(text, &value)) {
        input.Message = QStringLiteral("数値を入れてください。");
        return input;
    }
    // Compared in hundredths, so that 0.01 and 0.50 themselves are inside whatever the rounding.
    const double hundredths = value * 100;
    if (text.size() > 4 || hundredths < 1 - 1e-9 || hundredths > 50 + 1e-9) {
        input.Message = QStringLiteral("0.01秒～0.50秒（小数点第２位まで）の間で設定してください。");
        return input;
    }
    input.Accepted = true;
    input.Seconds = static_cast<float>(value);
    return input;
}
