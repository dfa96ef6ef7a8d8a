#pragma once

#include <QtGlobal>

// Points of a set's best time: every millisecond under 260 s is a point, and the basic set
// ("1500", set 0) counts double. No time (0) or a time of 260 s and more scores nothing.
qint32 SetPoints(int set, float seconds);
