/*
 * A clock backed by the system; its timer starts at construction, so Milliseconds counts from
 * then.
 */
#pragma once

#include "platform/Clock.h"

#include <QElapsedTimer>

class SystemClock final : public Clock {
public:
    SystemClock();
    double Milliseconds() const override;
    double SecondsSinceMidnight() const override;
    QDate Today() const override;
    QTime TimeOfDay() const override;

private:
    QElapsedTimer m_timer;
};
