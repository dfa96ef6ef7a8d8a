#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Number patterns built from "0", "#" and "." (rounded half away from zero), or n "@" to
// right-align a text in n characters. Rounding works on the digits the value shows: a single
// in its shortest decimal form, so 1.0005f gives "1.001" with "0.000".
QString Format(double value, const QString& pattern);
QString Format(const QString& text, const QString& pattern);
// "yy.mm.dd", "yymmdd", "yymm", "mmm.dd.yy" (English month names whatever the locale).
QString Format(QDate date, const QString& pattern);
// "hh:nn:ss" and "hh:mm:ss": 24-hour clock, minutes in both.
QString Format(QTime time, const QString& pattern);
// Pads on the left with spaces to n characters; a longer text stays whole.
QString RightAlign(const QString& text, int width);
