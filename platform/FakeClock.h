/*
 * A test clock whose elapsed milliseconds move only through Set and Advance. Its wall time is
 * m_wallStart plus those milliseconds, wrapped at a day, and the date stays as set and never rolls
 * over.
 */
#pragma once

#include "platform/Clock.h"

// A clock that only moves when a test moves it. The wall clock moves with it.
class FakeClock final : public Clock {
public:
    double Milliseconds() const override { return m_ms; }
    double SecondsSinceMidnight() const override {
        double s = m_wallStart + m_ms / 1000.0;
        // Wraps past midnight: from 36000 s, advancing 54000000 ms gives 90000, read as 3600 s.
        while (s >= 86400.0)
            s -= 86400.0;
        return s;
    }
    QDate Today() const override { return m_date; }
    QTime TimeOfDay() const override {
        return QTime(0, 0).addMSecs(static_cast<int>(SecondsSinceMidnight() * 1000));
    }

    void Set(double ms) { m_ms = ms; }
    void Advance(double ms) { m_ms += ms; }
    void SetWallStart(double secondsSinceMidnight) { m_wallStart = secondsSinceMidnight; }
    void SetDate(QDate date) { m_date = date; }

private:
    double m_ms = 0;
    double m_wallStart = 36000;
    QDate m_date = QDate(2012, 9, 30);
};
