#pragma once

#include <QRect>
#include <QSize>

#include <array>

class QWidget;

// Window geometry as data. Places are kept in twips, the unit of the layout tables
// (1440 an inch, 15 a logical pixel); Qt handles the screen's pixel ratio.

constexpr int SizeStepCount = 5;
constexpr int DefaultSizeStep = 4;
constexpr double TwipsPerPixel = 15.0;

// A step outside 1 to 5 counts as the default.
int ValidSizeStep(int step);

// A window's layout factors for the five size steps (1.0 at step 4): each window has its own.
using SizeFactors = std::array<double, SizeStepCount>;
double FactorAt(const SizeFactors& factors, int sizeStep);
// The record entry's, shared by the windows it opens.
inline constexpr SizeFactors EntryFactors = {1.351, 1.294, 1.143, 1.0, 0.94};

// A control's place in twips and its font size in points (0: the font is left alone).
struct Place {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double FontPoints = 0;
};

int ToPixels(double twips);
// Edges are rounded one by one so that neighbouring controls keep touching.
QRect ToPixels(const Place& place);
double ToTwips(int pixels);
// Fonts follow the same 96-per-inch grid as the places, so that a text fits its box
// whatever the desktop's font resolution: a point is 4/3 of a pixel.
int FontPixels(double points);

Place Scaled(const Place& place, double factor);
Place Shifted(const Place& place, double dx, double dy);

// The one way a control gets its place: geometry and, when given, the font's pixel size.
void ApplyPlace(QWidget& widget, const Place& place);

// Keeps a window that opened at `outer` inside the screen, 495 twips clear of its bottom; a
// negative top or left becomes 0. For windows opened from the popup or READY's keys.
QPoint KeptOnScreen(QRect outer, const QRect& screen);

// Outer minus client size of the main window in twips. The menu bar counts to the frame,
// as it lies outside the client area the tables measure.
struct FrameSize {
    double Width = 0;
    double Height = 0;
    double MenuBar = 0;
};

// The client size of a dialog whose outer size the tables give: dialogs are framed like
// the main window but carry no menu bar.
QSize DialogClientPixels(const FrameSize& frame, double outerWidth, double outerHeight);

// Where the two option dialogs open: just under the main window's menu bar, 4600 twips in.
QPoint OptionDialogPosition(const QRect& ownerFrame, const FrameSize& frame, double topBarHeight);

namespace MainLayout {

enum Item {
    Ready,
    Countdown,
    TimeLabel,
    Elapsed,
    RowNumber, // the first of 8; each next one lies a row pitch lower
    LapNumber, // the first of 8; each next one lies LapPitch to the right
    LapLabel,
    LapDisplay, // the first of 8, like LapNumber
    LevelLabel,
    Level,
    MissLabel,
    MissCount,
    SetLabel,
    TargetResult,
    Target,
    TopBar,
    BottomBar,
    Version,
    ItemCount
};

// The 8 x 50 text grid. Cell i lies at (Left + Pitch * (i mod 50), Top + RowPitch * (i div 50)).
struct Grid {
    double Left = 0;
    double Top = 0;
    double Pitch = 0;
    double RowPitch = 0;
    double CellWidth = 0;
    double CellHeight = 0;
    double Underline = 0; // below a row's top
    double MarkLeft = 0;  // continuation mark, from the grid's left edge
    double MarkLength = 0;
    double MarkTop = 0; // below a row's top
    double FontPoints = 0;

    // Everything the grid draws: cells, underlines and continuation marks.
    Place Bounds() const;
};

struct Step {
    double Scale = 1;
    double ClientWidth = 0;
    double ClientHeight = 0;
    double LapPitch = 0;
    double StripCellWidth = 0;
    Grid TextGrid;
    std::array<Place, ItemCount> Places;
    // Height of the thin bar at the top of the client area; dialogs are placed by it.
    double TopBarHeight() const { return Places[TopBar].Height; }
};

const Step& ForStep(int sizeStep);

} // namespace MainLayout

// Compact mode: the strip frame at (90, 90), the elapsed display under it with READY in its
// place, and the eight lap displays in one row ending at the strip's right edge.
namespace CompactLayout {

constexpr double StripLeft = 90;
constexpr double StripTop = 90;
constexpr double LapGap = 30;

struct Step {
    double StripWidth = 0;
    double StripHeight = 0;
    Place Elapsed; // also READY's place
    Place Lap;     // lap display 0; the others follow LapGap apart
    double ReadyPoints = 0;
    double ClientWidth(double frameWidth) const { return StripWidth + 270 - frameWidth; }
    double ClientHeight() const { return Elapsed.Top + Elapsed.Height + 60; }
    Place LapPlace(int lap) const { return Shifted(Lap, (Lap.Width + LapGap) * lap, 0); }
};

const Step& ForStep(int sizeStep);

} // namespace CompactLayout

namespace KeikokuLayout {

struct Step {
    double Width = 0;  // outer
    double Height = 0; // outer, added to the frame height
    double MessagePoints = 0;
    double OkPoints = 0;
    double CompactMessagePoints = 0;
    double CompactOkPoints = 0;
};

const Step& ForStep(int sizeStep);

// Button and spacing at step 4; scaled by the message font.
constexpr double OkWidth = 1215;
constexpr double OkHeight = 375;
constexpr double Gap = 180;

} // namespace KeikokuLayout

// The two option dialogs: one step-4 table each, scaled by the dialog's factor for the step.
namespace MissLayout {

enum Item { Frame, Info, LimitBox, Unit, Default, BackSpaceBox, Ok, Cancel, ItemCount };

constexpr double ClientWidth = 4680;
constexpr double ClientHeight = 2880;
// Info, LimitBox, Unit and Default lie inside Frame; their places count from its corner.
extern const std::array<Place, ItemCount> Places;
double Factor(int sizeStep);

} // namespace MissLayout

namespace KeikaTimeLayout {

enum Item { ElapsedFrame, LapFrame, MissFrame, Show, Hide, Ok, Cancel, ItemCount };

constexpr double ClientWidth = 5280;
constexpr double ClientHeight = 1995;
// Show and Hide lie inside each frame; their places count from its corner.
extern const std::array<Place, ItemCount> Places;
double Factor(int sizeStep);

} // namespace KeikaTimeLayout
