#pragma once

// A plain finished run, for the harnesses that fold a run into the file they read.

#include "records/DetailFile.h"

namespace fuzz {

inline RunDetail SampleRun() {
    RunDetail run;
    int word = 0;
    for (int i = 0; i < 400; ++i) {
        const bool separator = i % 6 == 5;
        run.Chars[std::size_t(i)] = separator ? QStringLiteral("_") : QString(QChar(u'a' + i % 26));
        run.KeyTimes[std::size_t(i)] = 90.0f + float(i % 7) * 10;
        run.MissOffsets[std::size_t(i)] = i % 31 == 0 ? 40.0f : 0.0f;
        run.WordSlots[std::size_t(i)] = word;
        if (separator)
            ++word;
    }
    run.Total = 45.5f;
    run.Laps.fill(45.5f / 8);
    run.Misses = 13;
    return run;
}

} // namespace fuzz
