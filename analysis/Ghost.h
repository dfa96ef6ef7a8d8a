#pragma once

#include <QString>

#include <array>

struct RunDetail;

// Replays a stored run (the best one) by its key times: where it stood at any moment since GO.
class Ghost {
public:
    static constexpr int Keys = 400;
    static constexpr int LapKeys = 50;
    static constexpr int LapCount = 8;

    Ghost() = default;
    // An empty record (Total not above 0) gives no ghost. Key times that are not a positive
    // number count as 0 ms, so a damaged file never makes the ghost step back.
    explicit Ghost(const RunDetail& best);

    bool Available() const { return m_available; }
    // Keys the run had typed elapsedMs after GO, 0 to 400; a key typed exactly then counts.
    int Position(double elapsedMs) const;
    // Seconds from GO to the last key of lap 0 to 7, and the lap's own seconds.
    double LapEndSeconds(int lap) const;
    double LapSeconds(int lap) const;

    // A lap time against the ghost's, to hundredths: "+0.42" slower, "−0.13" faster, "±0.00".
    static QString Difference(double seconds, double ghostSeconds);

private:
    std::array<double, Keys> m_stamps{}; // ms from GO to each key, never decreasing
    bool m_available = false;
};
