/*
 * Real clock: elapsed time from a timer started at construction, and time and date from the local
 * clock.
 */
#include "platform/SystemClock.h"

#include <QDateTime>

SystemClock::SystemClock() {
    m_timer.start();
}

double SystemClock::Milliseconds() const {
    // Whole milliseconds, as every stored key time is.
    return static_cast<double>(m_timer.nsecsElapsed() / 1000000);
}

double SystemClock::SecondsSinceMidnight() const {
    // Divided as a double, so fractions of a second survive.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDate SystemClock::Today() const {
    return QDate::currentDate();
}

QTime SystemClock::TimeOfDay() const {
    return QTime::currentTime();
}
