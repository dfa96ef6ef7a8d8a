#include "analysis/Ghost.h"

#include "practice/Format.h"
#include "records/DetailFile.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Ghost::Ghost(const RunDetail& best) : m_available(best.Total > 0) {
    if (!m_available)
        return;
    double stamp = 0;
    for (int i = 0; i < Keys; ++i) {
        const double ms = best.KeyTimes[std::size_t(i)];
        // NaN fails the test as well; an infinite time would leave every later key out of reach.
        if (ms > 0 && std::isfinite(ms))
            stamp += ms;
        m_stamps[std::size_t(i)] = stamp;
    }
}

int Ghost::Position(double elapsedMs) const {
    if (!m_available || !(elapsedMs >= 0))
        return 0;
    return static_cast<int>(std::upper_bound(m_stamps.begin(), m_stamps.end(), elapsedMs) - m_stamps.begin());
}

double Ghost::LapEndSeconds(int lap) const {
    if (!m_available || lap < 0 || lap >= LapCount)
        return 0;
    return m_stamps[std::size_t(lap * LapKeys + LapKeys - 1)] / 1000;
}

double Ghost::LapSeconds(int lap) const {
    if (lap <= 0 || lap >= LapCount)
        return LapEndSeconds(lap);
    return LapEndSeconds(lap) - LapEndSeconds(lap - 1);
}

QString Ghost::Difference(double seconds, double ghostSeconds) {
    const double d = seconds - ghostSeconds;
    if (!std::isfinite(d))
        return {};
    // The sign follows the shown digits, so a gap that rounds to nothing reads as even.
    const QString digits = Format(std::abs(d), u"0.00"_s);
    if (digits == u"0.00"_s)
        return u"±0.00"_s;
    return (d > 0 ? u"+"_s : u"−"_s) + digits;
}
