/*
 * Turns the twip tables into pixel rectangles and font sizes, and holds the size-step tables for
 * the main window, compact mode, the warning box and the two option dialogs. Every ForStep and
 * Factor passes the step through ValidSizeStep, so a step outside 1 to 5 reads the step-4 entry.
 * MainLayout builds its five steps once, when the program starts: each step-4 place is scaled by
 * the step's Scale, then the values a step fixes itself overwrite the scaled ones. CompactLayout
 * works out its row of lap displays from the strip width.
 */
#include "ui/Layout.h"

#include <algorithm>

#include <QFont>
#include <QWidget>

#include <cmath>

// Steps 0 and 6 both give 4, so the table lookups at step - 1 stay within indices 0 to 4.
int ValidSizeStep(int step) {
    return step >= 1 && step <= SizeStepCount ? step : DefaultSizeStep;
}

double FactorAt(const SizeFactors& factors, int sizeStep) {
    return factors[std::size_t(ValidSizeStep(sizeStep) - 1)];
}

// lround rounds halves away from zero: 255 twips is 17 px, and 112.5 twips (7.5 px) becomes 8.
int ToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

// Each edge is rounded from its own twip value: a place ending at 37.5 twips and its neighbour
// starting there both get edge 3 px, where rounding widths would open a gap.
QRect ToPixels(const Place& place) {
    const int left = ToPixels(place.Left);
    const int top = ToPixels(place.Top);
    const int right = ToPixels(place.Left + place.Width);
    const int bottom = ToPixels(place.Top + place.Height);
    return QRect(left, top, right - left, bottom - top);
}

double ToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

// 12 pt gives 16 px, 9 pt gives 12 px, and 11 pt (14.67) gives 15 px.
int FontPixels(double points) {
    return static_cast<int>(std::lround(points * 4.0 / 3.0));
}

// The font size scales too, so a FontPoints of 0 stays 0 and the font is still left alone.
Place Scaled(const Place& place, double factor) {
    return Place{place.Left * factor, place.Top * factor, place.Width * factor, place.Height * factor,
                 place.FontPoints * factor};
}

Place Shifted(const Place& place, double dx, double dy) {
    Place moved = place;
    moved.Left += dx;
    moved.Top += dy;
    return moved;
}

// Only the pixel size of the widget's current font is replaced; its family and style stay.
void ApplyPlace(QWidget& widget, const Place& place) {
    widget.setGeometry(ToPixels(place));
    if (place.FontPoints > 0) {
        QFont font = widget.font();
        font.setPixelSize(FontPixels(place.FontPoints));
        widget.setFont(font);
    }
}

// The limits come from the screen's width and height. With a height of 1080, bottomLimit is 1080 -
// 33 = 1047, and a window whose last row is 1060 moves up so that its last row is 1046. The left
// and top are clamped last, so a window taller than the screen keeps its top on screen.
QPoint KeptOnScreen(QRect outer, const QRect& screen) {
    const int bottomLimit = screen.height() - ToPixels(495);
    if (outer.bottom() + 1 > bottomLimit)
        outer.moveBottom(bottomLimit - 1);
    if (outer.right() + 1 > screen.width())
        outer.moveRight(screen.width() - 1);
    return QPoint(std::max(outer.left(), 0), std::max(outer.top(), 0));
}

// frame.Height includes the menu bar, which a dialog lacks, so only the rest of it is taken off.
// Frame 120 wide, 900 high with a 300 menu bar, outer 4800 × 3600: client 312 × 200 px.
QSize DialogClientPixels(const FrameSize& frame, double outerWidth, double outerHeight) {
    const double decorationHeight = frame.Height - frame.MenuBar;
    return QSize(ToPixels(outerWidth - frame.Width), ToPixels(outerHeight - decorationHeight));
}

// The top lies frame.Height - topBarHeight below the frame's top. 4600 twips rounds to 307 px.
QPoint OptionDialogPosition(const QRect& ownerFrame, const FrameSize& frame, double topBarHeight) {
    return QPoint(ownerFrame.left() + ToPixels(4600),
                  ownerFrame.top() + ToPixels(frame.Height - topBarHeight));
}

namespace MainLayout {

// Seven row pitches reach the last row's top; the underline and one more pixel for its line
// follow. At step 4: width 9030 + 60 = 9090, height 2520 + 255 + 15 = 2790.
Place Grid::Bounds() const {
    return Place{Left, Top, MarkLeft + MarkLength, 7 * RowPitch + Underline + TwipsPerPixel, 0};
}

namespace {

// The arrangement at step 4, the program's default size. "Time", "Lap" and the version reach
// further right than the design's boxes, whose widths fit narrower faces than ours.
constexpr std::array<Place, ItemCount> Step4 = {{
    {1800, 330, 1695, 390, 12},  // Ready
    {600, 330, 735, 390, 16},    // Countdown
    {7470, 395, 600, 240, 12},   // TimeLabel
    {8190, 330, 1155, 390, 16},  // Elapsed
    {240, 1005, 180, 180, 9},    // RowNumber
    {1170, 3900, 195, 195, 10},  // LapNumber
    {480, 4170, 420, 225, 11},   // LapLabel
    {960, 4140, 615, 300, 12},   // LapDisplay
    {7080, 4170, 660, 225, 11},  // LevelLabel
    {7800, 4140, 420, 300, 11},  // Level
    {8400, 4170, 540, 225, 11},  // MissLabel
    {9000, 4140, 420, 300, 11},  // MissCount
    {480, 4665, 2415, 195, 10},  // SetLabel
    {5040, 4665, 4575, 195, 10}, // TargetResult
    {7440, 4665, 2055, 195, 10}, // Target
    {0, 0, 10125, 45, 0},        // TopBar
    {0, 5040, 10005, 45, 0},     // BottomBar
    {7500, 5160, 2100, 195, 10}, // Version
}};

// What each step fixes itself; every other place is the step-4 place scaled by Scale.
struct StepValues {
    // Applied to every step-4 place that the fields below do not replace.
    double Scale;
    double ClientWidth, ClientHeight;
    double Pitch, RowPitch, GridLeft, GridTop, CharacterPoints;
    Place Ready;
    Place Elapsed;
    double LapWidth, LapPoints, LapNumberPoints, RowNumberPoints;
    double StripCellWidth;
};

// clang-format off
constexpr std::array<StepValues, SizeStepCount> Given = {{
    // scale, client w × h, cell pitch, row pitch, grid left, top, character pt, READY, elapsed,
    // lap display width and pt, lap number pt, row number pt, strip cell width
    {1.357, 13352.88, 7368.51,      244, 495, 645, 1305, 18, {2445, 450, 2295, 540, 18}, {11115, 450, 1560, 495, 22}, 840, 16, 14, 12, 240},
    {1.286, 12654.24, 6982.98,      231, 465, 615, 1230, 16, {2310, 450, 2175, 465, 16}, {10530, 450, 1485, 465, 20}, 795, 16, 12, 11, 225},
    {1.144, 11247.12, 6206.49 + 60, 205, 405, 555, 1095, 14, {2055, 390, 1935, 450, 14}, {9360, 390, 1320, 450, 18},  735, 14, 11, 10, 205},
    {1.0,   9840,     5430,         180, 360, 480, 960,  12, {1800, 330, 1695, 390, 12}, {8190, 330, 1155, 390, 16},  615, 12, 10, 9,  180},
    {0.929, 9161.04,  5044.47,      167, 330, 450, 885,  11, {1665, 330, 1575, 345, 11}, {7605, 330, 1080, 345, 14},  600, 11, 9,  8,  165},
}};
// clang-format on

Step Build(const StepValues& v) {
    // LapPitch and the grid's cell height and mark sizes follow the scale, and the grid's place,
    // pitches and font come from the row.
    const double s = v.Scale;
    Step step;
    step.Scale = s;
    step.ClientWidth = v.ClientWidth;
    step.ClientHeight = v.ClientHeight;
    step.LapPitch = 720 * s;
    step.StripCellWidth = v.StripCellWidth;

    Grid& grid = step.TextGrid;
    grid.Left = v.GridLeft;
    grid.Top = v.GridTop;
    grid.Pitch = v.Pitch;
    grid.RowPitch = v.RowPitch;
    grid.CellWidth = v.Pitch;
    grid.CellHeight = 255 * s;
    grid.Underline = grid.CellHeight;
    // 50 pitches reach the end of the row's 50 cells, so the mark starts 30 × s past the row. At
    // step 4 that is 9000 + 30 = 9030.
    grid.MarkLeft = 50 * v.Pitch + 30 * s;
    grid.MarkLength = 60 * s;
    grid.MarkTop = 120 * s;
    grid.FontPoints = v.CharacterPoints;

    // The LapDisplay item keeps its scaled left, top and height; only its width and font come from
    // the row.
    for (int i = 0; i < ItemCount; ++i)
        step.Places[i] = Scaled(Step4[i], s);
    step.Places[Ready] = v.Ready;
    step.Places[Elapsed] = v.Elapsed;
    step.Places[LapDisplay].Width = v.LapWidth;
    step.Places[LapDisplay].FontPoints = v.LapPoints;
    step.Places[LapNumber].FontPoints = v.LapNumberPoints;
    // Row numbers keep to their rows, whatever the rounding of the scale.
    step.Places[RowNumber].Top = v.GridTop + 45 * s;
    step.Places[RowNumber].FontPoints = v.RowNumberPoints;
    return step;
}

// Index i holds size step i + 1, matching ForStep's lookup.
const std::array<Step, SizeStepCount> Steps = {
    Build(Given[0]), Build(Given[1]), Build(Given[2]), Build(Given[3]), Build(Given[4]),
};

} // namespace

const Step& ForStep(int sizeStep) {
    return Steps[ValidSizeStep(sizeStep) - 1];
}

} // namespace MainLayout

namespace CompactLayout {

namespace {

Step Build(double stripWidth, double stripHeight, double elapsedTop, double elapsedWidth,
           double elapsedHeight, double elapsedPoints, double lapWidth, double lapHeight, double lapPoints,
           double readyPoints) {
    Step step;
    step.StripWidth = stripWidth;
    step.StripHeight = stripHeight;
    // The elapsed display starts at the strip's left edge.
    step.Elapsed = {StripLeft, elapsedTop, elapsedWidth, elapsedHeight, elapsedPoints};
    // The last lap ends at the strip's right edge; the bottoms stand 15 above the elapsed display's.
    const double firstLeft = StripLeft + stripWidth - 8 * lapWidth - 7 * LapGap;
    // At step 4: 660 + 315 - 15 - 240 = 720.
    const double lapTop = elapsedTop + elapsedHeight - 15 - lapHeight;
    step.Lap = {firstLeft, lapTop, lapWidth, lapHeight, lapPoints};
    step.ReadyPoints = readyPoints;
    return step;
}

// Arguments in order: strip width and height; elapsed top, width, height and points; lap width,
// height and points; READY's points. One row for each step from 1 to 5.
const std::array<Step, SizeStepCount> Steps = {
    Build(7080, 585, 765, 1020, 390, 16, 705, 330, 14, 10),
    Build(6720, 555, 735, 1005, 375, 16, 615, 300, 12, 10),
    Build(5970, 525, 705, 900, 345, 14, 585, 285, 11, 9),
    Build(5220, 465, 660, 825, 315, 12, 510, 240, 10, 8),
    Build(4845, 435, 615, 750, 285, 11, 450, 210, 9, 8),
};

} // namespace

const Step& ForStep(int sizeStep) {
    return Steps[ValidSizeStep(sizeStep) - 1];
}

} // namespace CompactLayout

namespace KeikokuLayout {

namespace {
// Each row holds, in order: outer width, outer height, message and OK points, then the same two
// for compact mode.
constexpr std::array<Step, SizeStepCount> Steps = {{
    {6390, 1485, 14, 12, 12, 11},
    {5430, 1380, 12, 11, 12, 11},
    {5025, 1170, 11, 10, 11, 10},
    {4395, 975, 10, 9, 10, 9},
    {4080, 900, 9, 8, 9, 8},
}};
} // namespace

const Step& ForStep(int sizeStep) {
    return Steps[ValidSizeStep(sizeStep) - 1];
}

} // namespace KeikokuLayout

namespace MissLayout {

const std::array<Place, ItemCount> Places = {{
    {120, 60, 4440, 1620, 9},   // Frame
    {240, 330, 3960, 255, 9},   // Info
    {240, 750, 735, 330, 9},    // LimitBox
    {1035, 795, 300, 255, 9},   // Unit
    {240, 1230, 3960, 255, 9},  // Default
    {240, 1800, 4320, 300, 9},  // BackSpaceBox
    {1800, 2280, 1275, 420, 9}, // Ok
    {3225, 2280, 1275, 420, 9}, // Cancel
}};

// Step 4 is 1.0, so the Places table holds the step-4 sizes unchanged.
double Factor(int sizeStep) {
    return FactorAt({1.357, 1.287, 1.141, 1.0, 0.933}, sizeStep);
}

} // namespace MissLayout

namespace KeikaTimeLayout {

// The frames start 1710 apart and are 1620 wide, leaving 90 twips between them; one Show and Hide
// pair serves all three frames.
const std::array<Place, ItemCount> Places = {{
    {120, 60, 1620, 1140, 9},   // ElapsedFrame
    {1830, 60, 1620, 1140, 9},  // LapFrame
    {3540, 60, 1620, 1140, 9},  // MissFrame
    {180, 360, 1320, 300, 9},   // Show
    {180, 720, 1320, 300, 9},   // Hide
    {2310, 1395, 1275, 420, 9}, // Ok
    {3765, 1395, 1275, 420, 9}, // Cancel
}};

double Factor(int sizeStep) {
    return FactorAt({1.355, 1.285, 1.138, 1.0, 0.925}, sizeStep);
}

} // namespace KeikaTimeLayout
