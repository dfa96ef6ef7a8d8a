#pragma once

#include <QString>

// Plain decimal numbers only, as the option dialogs take them: a sign, digits with an optional
// point, an optional exponent, blanks around. Names such as "inf" are not numbers here.
bool ReadPlainNumber(const QString& text, double* value);
