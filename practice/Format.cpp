#include "practice/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// |value| as the digits d0.d1d2... × 10^Exponent, no trailing zeros beyond d0.
struct Digits {
    std::string Mantissa;
    int Exponent = 0;
};

// Rounding works on the decimal digits the user would read for the value, not on its binary
// expansion: a single such as 1.0005f is 1.00049996... in binary but is the run time 1.0005 to
// everybody, and Format(1.0005f, "0.000") must show 1.001. So a value that is exactly a single
// is taken in the shortest digits that read back as that single; any other value in the shortest
// digits that read back as the double. Those digits are then rounded half away from zero.
Digits ShortestDigits(double value) {
    std::array<char, 64> buffer{};
    const double magnitude = std::fabs(value);
    const float single = float(magnitude);
    std::to_chars_result result;
    if (std::isfinite(single) && double(single) == magnitude)
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), single,
                               std::chars_format::scientific);
    else
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                               std::chars_format::scientific);
    const std::string text(buffer.data(), result.ptr);
    const auto e = text.find('e');
    Digits digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            digits.Mantissa += text[i];
    }
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    digits.Exponent);
    return digits;
}

// round(|value| × 10^decimals) in decimal digits, without leading zeros ("" for zero).
std::string RoundedUnits(const Digits& digits, int decimals) {
    const long long keep = static_cast<long long>(digits.Exponent) + decimals + 1;
    if (keep < 0)
        return {};
    const auto size = static_cast<long long>(digits.Mantissa.size());
    std::string units = digits.Mantissa.substr(0, std::size_t(std::min(keep, size)));
    if (keep > size)
        units.append(std::size_t(keep - size), '0');
    if (keep < size && digits.Mantissa[std::size_t(keep)] >= '5') {
        auto i = units.size();
        while (i > 0 && units[i - 1] == '9')
            units[--i] = '0';
        if (i == 0)
            units.insert(units.begin(), '1');
        else
            ++units[i - 1];
    }
    const auto first = units.find_first_not_of('0');
    return first == std::string::npos ? std::string() : units.substr(first);
}

// A number pattern of "0", "#" and ".".
struct NumberPattern {
    int MinIntegerDigits = 0; // from the first "0" before the point
    bool Point = false;
    int Decimals = 0;         // placeholders after the point
    int RequiredDecimals = 0; // up to the last "0" after the point
};

NumberPattern ParseNumberPattern(const QString& pattern) {
    NumberPattern parsed;
    int integerPlaces = 0;
    int firstZero = -1;
    for (const QChar c : pattern) {
        if (c == u'.') {
            parsed.Point = true;
        } else if (c == u'0' || c == u'#') {
            if (parsed.Point) {
                ++parsed.Decimals;
                if (c == u'0')
                    parsed.RequiredDecimals = parsed.Decimals;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = integerPlaces;
                ++integerPlaces;
            }
        }
    }
    parsed.MinIntegerDigits = firstZero < 0 ? 0 : integerPlaces - firstZero;
    return parsed;
}

bool IsTextPattern(const QString& pattern) {
    return !pattern.isEmpty() &&
           std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c == u'@'; });
}

// The shortest plain decimal form, as a value is shown when no pattern applies.
QString ShortestText(double value) {
    std::array<char, 400> buffer{};
    const float single = float(value);
    std::to_chars_result result;
    if (std::isfinite(single) && double(single) == value)
        result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), single, std::chars_format::fixed);
    else
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

const std::array<QString, 12> MonthNames{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                                         u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

bool Takes(const QString& pattern, qsizetype at, QStringView token) {
    return QStringView(pattern).sliced(at).startsWith(token, Qt::CaseInsensitive);
}

} // namespace

QString Format(double value, const QString& pattern) {
    if (!std::isfinite(value) || pattern.isEmpty())
        return ShortestText(value);
    if (IsTextPattern(pattern))
        return RightAlign(ShortestText(value), int(pattern.size()));
    const NumberPattern parsed = ParseNumberPattern(pattern);

    const std::string units = RoundedUnits(ShortestDigits(value), parsed.Decimals);
    const auto decimals = std::size_t(parsed.Decimals);
    std::string fraction = units.size() >= decimals ? units.substr(units.size() - decimals)
                                                    : std::string(decimals - units.size(), '0') + units;
    std::string integer = units.size() > decimals ? units.substr(0, units.size() - decimals) : std::string();
    if (integer.size() < std::size_t(parsed.MinIntegerDigits))
        integer.insert(0, std::size_t(parsed.MinIntegerDigits) - integer.size(), '0');
    while (fraction.size() > std::size_t(parsed.RequiredDecimals) && fraction.back() == '0')
        fraction.pop_back();

    // A value that rounds to zero is shown without a sign.
    QString text = value < 0 && !units.empty() ? u"-"_s : QString();
    text += QString::fromLatin1(integer);
    if (parsed.Point)
        text += u'.' + QString::fromLatin1(fraction);
    return text;
}

QString Format(const QString& text, const QString& pattern) {
    if (IsTextPattern(pattern))
        return RightAlign(text, int(pattern.size()));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? Format(value, pattern) : text;
}

QString Format(QDate date, const QString& pattern) {
    if (!date.isValid())
        return {};
    QString text;
    for (qsizetype i = 0; i < pattern.size();) {
        if (Takes(pattern, i, u"yyyy")) {
            text += QString::number(date.year()).rightJustified(4, u'0');
            i += 4;
        } else if (Takes(pattern, i, u"yy")) {
            text += TwoDigits(((date.year() % 100) + 100) % 100);
            i += 2;
        } else if (Takes(pattern, i, u"mmm")) {
            text += MonthNames[std::size_t(date.month() - 1)];
            i += 3;
        } else if (Takes(pattern, i, u"mm")) {
            text += TwoDigits(date.month());
            i += 2;
        } else if (Takes(pattern, i, u"dd")) {
            text += TwoDigits(date.day());
            i += 2;
        } else {
            text += pattern[i++];
        }
    }
    return text;
}

QString Format(QTime time, const QString& pattern) {
    if (!time.isValid())
        return {};
    QString text;
    for (qsizetype i = 0; i < pattern.size();) {
        if (Takes(pattern, i, u"hh")) {
            text += TwoDigits(time.hour());
            i += 2;
        } else if (Takes(pattern, i, u"nn") || Takes(pattern, i, u"mm")) {
            // In a time both spellings mean minutes.
            text += TwoDigits(time.minute());
            i += 2;
        } else if (Takes(pattern, i, u"ss")) {
            text += TwoDigits(time.second());
            i += 2;
        } else {
            text += pattern[i++];
        }
    }
    return text;
}

QString RightAlign(const QString& text, int width) {
    return text.rightJustified(width, u' ');
}
