#pragma once

#include <QDate>
#include <QTime>

// The clocks a run is timed with. Injected everywhere so that tests set the time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Whole milliseconds on a monotonic clock that starts near 0 with the program.
    // Kept as a double: a single would lose whole milliseconds after a few hours.
    virtual double Milliseconds() const = 0;
    // Seconds since local midnight, with fractions.
    virtual double SecondsSinceMidnight() const = 0;
    virtual QDate Today() const = 0;
    virtual QTime TimeOfDay() const = 0;
};
