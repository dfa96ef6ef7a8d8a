#pragma once

#include "practice/LevelScale.h"

#include <QString>

#include <array>
#include <optional>

// A word set's target time, as ranking slot 100 keeps it, and the pace marker that shows it
// during a run. Plain values: the main window stores them and paints what they say.

// Mode 0 is a level target (or none); modes 1 to 4 follow the set's best time, less 0, 0.5,
// 1.0 or 2.0 s.
constexpr int BestModeCount = 4;

struct Target {
    float PerLap = 0; // target seconds per lap (the target time / 8); 0 = no target
    int Mode = 0;

    bool operator==(const Target&) const = default;
};

// Seconds taken off the best in a best-based mode; 0 for mode 0.
float BestOffset(int mode);
// The target seconds per lap of a level: its limit / 8.
float LevelPerLap(int level);
// The level whose per-lap value this is exactly, or -1.
int LevelOfPerLap(float perLap);

// The Z, X and S families sit in submenus of the target menu; the single letters do not.
constexpr int LevelFamilyCount = 3;
constexpr std::array<int, LevelFamilyCount> FamilyFirstLevel = {0, 11, 23}; // ZS, XX, SS
constexpr std::array<int, LevelFamilyCount> FamilyLastLevel = {10, 22, 33}; // ZJ, XJ, SJ
// 0, 1, 2 for the Z, X, S families; -1 for A to J.
int FamilyOf(int level);

// What slot 100 holds, as a target. A per-lap value that is negative, not a number or absurd
// (over 999 s), a kind other than 0 to 4, or a level value that no level has reads as no target:
// a damaged file must not judge runs against nonsense.
Target StoredTarget(float perLap, float kind);

Target SetLevelTarget(int level);
// `best`: the time of the set's No. 1 (999.9 for an empty ranking).
Target SetBestTarget(int mode, float best);
Target ClearTarget();

// The target label's tool tip in a best-based mode: " 30.499秒 " for a best of 30.5 in mode 1.
QString BestTargetTip(int mode, float best);

// A new No. 1 of `time`: a best-based target follows it; a level target stays.
Target FollowBest(const Target& target, float time);

// What the menus and the target label show for a target.
struct TargetView {
    Target Shown;          // a best-based per-lap value recomputed from the current best
    int CheckedLevel = -1; // the level item carrying the check mark
    int CheckedMode = -1;  // 0: the "none" items; 1 to 4: the best-based items
    QString Label;
    QString ToolTip;
};
TargetView ShowTarget(const Target& target, float best);

// Which target items may be chosen for a best time: the own level, any slower one, or the one
// level just above. The last item of each two-letter family goes with its submenu.
struct TargetOffer {
    std::array<bool, LevelCount> LevelEnabled{};
    std::array<bool, LevelFamilyCount> FamilyEnabled{};
    bool BestEnabled = false; // the four best-based items, in the menu bar and the popup
    // The one separator line shown stands directly above this level's item (above its
    // family's submenu for XX and SS); -1: no line.
    int SeparatorAbove = -1;

    // Enabled and reachable: the item and, for a family member, its submenu.
    bool Selectable(int level) const;
};
TargetOffer OfferTargets(float best);

// Seconds per lap of the blue, yellow and red dot.
using MarkerPaces = std::array<float, 3>;
// The paces for a run against `target`; none without a target.
std::optional<MarkerPaces> StartPaceMarker(const Target& target);

// Pen width of the dots in pixels, 1 to 5; anything else (0 in a new settings file) is 3.
constexpr int DefaultDotSize = 3;
int ValidDotSize(int pixels);

// Where the dots stand, by size step (twips).
struct PaceLayout {
    double Scale = 1;
    int RowBase = 0;  // just under the first text row
    int RowPitch = 0; // between two rows of the text grid
    int StripDotY = 0;
    int StripCellWidth = 0;
};
// A step outside 1 to 5 counts as the default step 4.
const PaceLayout& PaceLayoutFor(int sizeStep);

// A dot under the text rows, in twips of the main window's client area.
struct GridDot {
    int X = 0;
    int Y = 0;
    bool Shown = false; // false once the pace has finished its 8 laps
};
// The dot of a typist at `pace` seconds per lap, `elapsed` seconds after GO: it walks under the
// row of the lap it has reached, from the row's left end to its right end in one lap.
GridDot GridDotAt(double elapsed, float pace, int sizeStep);

// The same typist on the compact strip's band of 400 cells, in band twips (the first cell's
// left is 3 cells in); -1000 once the pace has finished.
double StripDotX(double elapsed, float pace, int sizeStep);
// The strip shows cells firstCell to firstCell + cellCount - 1 over its underline; a dot is
// drawn only strictly between the underline's ends.
bool StripDotInView(double stripX, int sizeStep, int firstCell, int cellCount);
// The dot's distance from the left edge of cell firstCell, in cell widths.
double StripDotCells(double stripX, int sizeStep, int firstCell);
