/*
 * Turns a word set's stored target into menu state, label and tool tip, and places the pace-marker
 * dots that show it during a run. A level target is recognised by its exact per-lap value; a
 * best-based target is recomputed from the current best less BestOffset. The dot functions convert
 * elapsed seconds into laps through LapsRun. They then turn laps into twips, either on the text
 * grid (GridDotAt) or on the compact strip (StripDotX), using the PaceLayout of the size step.
 */
#include "practice/Targets.h"

#include "practice/Format.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Exactly 999 still passes StoredTarget; only larger values read as no target.
constexpr float AbsurdPerLap = 999;
// Best 0 is a placeholder in an old file, not a record.
constexpr float UnsetBest = 300;
// A NaN best becomes 1000, just past this bound, so BestEnabled is false and the level comparisons
// see a real number rather than NaN.
constexpr float EmptyRankingBest = 999;
// Beyond J the marker runs on at these paces (234 and 260 s a run).
constexpr std::array<float, 2> PacesBeyondJ = {29.25f, 32.5f};

// One row per size step 1 to 5, in order. Step 4 has scale 1.0, the base on which LapWalk and
// RowLeft are measured.
constexpr std::array<PaceLayout, 5> Layouts = {{
    {1.357, 1725, 495, 465, 240},
    {1.286, 1605, 465, 420, 225},
    {1.144, 1440, 405, 390, 205},
    {1.0, 1260, 360, 345, 180},
    {0.929, 1170, 330, 315, 165},
}};

// Eight laps span the band's 400 cells, so 50 cells a lap.
constexpr int StripCells = 400;
constexpr int StripLeadCells = 3;
constexpr double LapWalk = 9000; // twips from a row's left end to its right end, at step 4
constexpr double RowLeft = 480;

float PaceAfter(int level, int steps) {
    const int index = level + steps;
    return index < LevelCount ? LevelPerLap(index) : PacesBeyondJ[std::size_t(index - LevelCount)];
}

// Laps run at `pace` after `elapsed` seconds, or a negative value when there is no such pace.
double LapsRun(double elapsed, float pace) {
    // !(pace > 0) also rejects a NaN pace. A negative elapsed time is clamped to 0, which keeps
    // the dot at the start of the first row.
    if (!(pace > 0) || !std::isfinite(elapsed))
        return -1;
    return std::max(elapsed, 0.0) / double(pace);
}

} // namespace

float BestOffset(int mode) {
    switch (mode) {
    case 2:
        return 0.5f;
    case 3:
        return 1.0f;
    case 4:
        return 2.0f;
    default:
        return 0;
    }
}

float LevelPerLap(int level) {
    return LevelLimit(level) / 8;
}

// Exact equality: a value differing from LevelPerLap(level) in its last bit gives -1.
int LevelOfPerLap(float perLap) {
    for (int level = 0; level < LevelCount; ++level) {
        if (LevelPerLap(level) == perLap)
            return level;
    }
    return -1;
}

int FamilyOf(int level) {
    for (int family = 0; family < LevelFamilyCount; ++family) {
        if (level >= FamilyFirstLevel[std::size_t(family)] && level <= FamilyLastLevel[std::size_t(family)])
            return family;
    }
    return -1;
}

Target StoredTarget(float perLap, float kind) {
    if (!std::isfinite(perLap) || perLap <= 0 || perLap > AbsurdPerLap)
        return {};
    // The kind must equal 1 to 4 exactly. Any other kind, such as 2.5 or NaN, leaves mode 0, and
    // that is accepted only for a level's per-lap value.
    int mode = 0;
    for (int candidate = 1; candidate <= BestModeCount; ++candidate) {
        if (kind == float(candidate))
            mode = candidate;
    }
    if (mode == 0 && LevelOfPerLap(perLap) < 0)
        return {};
    return Target{perLap, mode};
}

Target SetLevelTarget(int level) {
    return Target{LevelPerLap(level), 0};
}

// Best 30.5 in mode 3 gives (30.5 - 1.0) / 8 = 3.6875 s a lap.
Target SetBestTarget(int mode, float best) {
    return Target{(best - BestOffset(mode)) / 8, mode};
}

Target ClearTarget() {
    return {};
}

QString BestTargetTip(int mode, float best) {
    // Best 30.5 in mode 2 gives 30.5 - 0.001 - 0.5, shown as " 29.999秒 ".
    return u" "_s + Format(double(best) - 0.001 - double(BestOffset(mode)), u"#0.000"_s) + u"秒 "_s;
}

Target FollowBest(const Target& target, float time) {
    if (target.Mode < 1 || target.Mode > BestModeCount)
        return target;
    return SetBestTarget(target.Mode, time);
}

TargetView ShowTarget(const Target& target, float best) {
    TargetView view;
    view.Shown = target;
    // No target: CheckedMode 0 puts the check on the "none" items.
    if (target.PerLap == 0) {
        view.Shown = ClearTarget();
        view.CheckedMode = 0;
        return view;
    }
    if (target.Mode >= 1 && target.Mode <= BestModeCount) {
        view.Shown = SetBestTarget(target.Mode, best);
        view.CheckedMode = target.Mode;
        view.Label = target.Mode == 1
                         ? u"目標 - 自己ベスト"_s
                         : u"目標 - ベスト(-) "_s + Format(BestOffset(target.Mode), u"0.0"_s) + u"秒"_s;
        view.ToolTip = BestTargetTip(target.Mode, best);
        return view;
    }
    // A per-lap value matching no level leaves nothing checked and the label empty.
    const int level = LevelOfPerLap(target.PerLap);
    if (level >= 0) {
        view.CheckedLevel = level;
        view.Label = u"目標 -- "_s + LevelCode(level);
        view.ToolTip = u" "_s + Format(LevelLimit(level), u"#0.0"_s) + u"秒未満 "_s;
    }
    return view;
}

bool TargetOffer::Selectable(int level) const {
    const int family = FamilyOf(level);
    // Letters A to J have no family, so only their own flag counts.
    return LevelEnabled[std::size_t(level)] && (family < 0 || FamilyEnabled[std::size_t(family)]);
}

TargetOffer OfferTargets(float best) {
    if (best == 0)
        best = UnsetBest;
    if (std::isnan(best))
        best = EmptyRankingBest + 1;
    TargetOffer offer;
    offer.LevelEnabled.fill(true);
    // An item goes once the best is no faster than the level after it.
    for (int level = 0; level + 1 < LevelCount; ++level) {
        const int family = FamilyOf(level);
        // A family's last item keeps true; its submenu's FamilyEnabled decides it.
        if (family >= 0 && level == FamilyLastLevel[std::size_t(family)])
            continue;
        offer.LevelEnabled[std::size_t(level)] = best < LevelLimit(level + 1);
    }
    for (int family = 0; family < LevelFamilyCount; ++family)
        offer.FamilyEnabled[std::size_t(family)] =
            best < LevelLimit(FamilyLastLevel[std::size_t(family)] + 1);
    offer.BestEnabled = best <= EmptyRankingBest;
    // When several ranges hold the best, the last match wins; with no match the value stays -1.
    for (int level = 1; level < LevelCount; ++level) {
        if (best >= LevelLimit(level - 1) && best < LevelLimit(level))
            offer.SeparatorAbove = level;
    }
    return offer;
}

std::optional<MarkerPaces> StartPaceMarker(const Target& target) {
    if (!(target.PerLap > 0) || !std::isfinite(target.PerLap))
        return std::nullopt;
    // Blue runs at the target, yellow 0.5 s a lap slower, red 1.0 s slower.
    if (target.Mode >= 1 && target.Mode <= BestModeCount)
        return MarkerPaces{target.PerLap, target.PerLap + 0.5f, target.PerLap + 1.0f};
    const int level = LevelOfPerLap(target.PerLap);
    if (level < 0)
        return std::nullopt;
    return MarkerPaces{PaceAfter(level, 0), PaceAfter(level, 1), PaceAfter(level, 2)};
}

int ValidDotSize(int pixels) {
    return pixels >= 1 && pixels <= 5 ? pixels : DefaultDotSize;
}

const PaceLayout& PaceLayoutFor(int sizeStep) {
    if (sizeStep < 1 || sizeStep > int(Layouts.size()))
        sizeStep = 4;
    return Layouts[std::size_t(sizeStep - 1)];
}

GridDot GridDotAt(double elapsed, float pace, int sizeStep) {
    const PaceLayout& layout = PaceLayoutFor(sizeStep);
    const double laps = LapsRun(elapsed, pace);
    // Y -10000 places a finished or paceless dot far outside the window.
    if (laps < 0 || laps >= 8)
        return GridDot{0, -10000, false};
    const double row = std::floor(laps);
    const double along = laps - row;
    GridDot dot;
    // At step 4, half a lap into row 2 gives X = 0.5 * 9000 + 480 = 4980 and Y = 1260 + 2 * 360 =
    // 1980.
    dot.X = int(std::lround((along * LapWalk + RowLeft) * layout.Scale));
    dot.Y = layout.RowBase + layout.RowPitch * int(row);
    dot.Shown = true;
    return dot;
}

double StripDotX(double elapsed, float pace, int sizeStep) {
    const double laps = LapsRun(elapsed, pace);
    if (laps < 0 || laps >= 8)
        return -1000;
    const double cell = PaceLayoutFor(sizeStep).StripCellWidth;
    const double first = StripLeadCells * cell;
    // At step 4 (cell 180), 4 laps gives 540 + 400 * 180 * 4 / 8 = 36540.
    return first + StripCells * cell * laps / 8;
}

bool StripDotInView(double stripX, int sizeStep, int firstCell, int cellCount) {
    const double cell = PaceLayoutFor(sizeStep).StripCellWidth;
    const double left = (StripLeadCells + firstCell) * cell;
    const double right = left + cellCount * cell;
    // Strict comparisons: a dot exactly on either end is not drawn.
    return stripX > left && stripX < right;
}

double StripDotCells(double stripX, int sizeStep, int firstCell) {
    const double cell = PaceLayoutFor(sizeStep).StripCellWidth;
    // Continuing the step-4 example, 36540 / 180 - 3 - 190 = 10 cells for firstCell 190.
    return stripX / cell - StripLeadCells - firstCell;
}
