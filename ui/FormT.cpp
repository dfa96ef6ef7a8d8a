/*
 * Shows one word set's top 15 runs, a ten-entry list under them and the set's points in a
 * fixed-size modal dialog. The table rows, list cells and place numbers are Cell records rather
 * than widgets: LayOut gives them rectangles, FillRows, ShowSpeeds, ShowList and NumberPlaces give
 * them texts and colours, paintEvent draws them and event shows their tooltips. F1, F2 and F3, as
 * keys or switch buttons, rewrite cells and call update. After a run into the top 15 a timer
 * sweeps the new row. Show reads the ranking file and runs the window, and Finish calls the detail
 * opener at most once.
 */
#include "ui/FormT.h"

#include "app/Program.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/WordSet.h"
#include "scores/Points.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The window covers the main window: the same client area and scale at each step. Rows
// have their own pitch and font.
struct StepValues {
    // Multiplies the step-4 Places and Columns; ClientWidth and ClientHeight already hold the
    // scaled size and go straight to ToPixels.
    double Scale;
    double ClientWidth;
    double ClientHeight;
    // Row pitch and font size are taken as they stand, not multiplied by Scale; at step 1 the
    // pitch is 300, not 225 × 1.357.
    double RowPitch;
    double RowPoints;
};

// Indexed by size step minus one through StepOf, so the fourth entry, with scale 1.0, is the
// arrangement that Places describes.
constexpr std::array<StepValues, SizeStepCount> Steps = {{
    {1.357, 13352.88, 7368.51, 300, 12},
    {1.286, 12654.24, 6982.98, 285, 11},
    {1.144, 11247.12, 6206.49 + 60, 255, 10},
    {1.0, 9840, 5430, 225, 9},
    {0.929, 9161.04, 5044.47, 210, 8},
}};

// The arrangement at step 4; the other steps scale it.
enum Item {
    F1Button,
    F1Caption,
    UpperBand,
    Title,
    UpperSet,
    CaptionRow, // Top and Height of the column captions; the columns give the rest
    FirstRow,   // Top of row 0; the step gives the pitch
    LowerBand,
    ListCaption,
    LowerSet,
    F2Button,
    F2Caption,
    FirstListCell, // each next one ListPitch to the right
    FirstPlace,    // the place numbers under the cells, likewise
    PossibleCaption,
    Possible,
    PossibleLevel,
    F3Caption,
    F3Button,
    Points,
    Ok,
    ItemCount
};

// Indexed by Item, so the order must follow the enum. A zero font size makes the place lambda in
// LayOut leave the widget's font alone, as for the bands and buttons.
constexpr std::array<Place, ItemCount> Places = {{
    {120, 135, 240, 210, 0},     // F1Button
    {390, 135, 450, 210, 8},     // F1Caption
    {900, 90, 8820, 300, 0},     // UpperBand
    {1020, 120, 3000, 240, 11},  // Title
    {5700, 120, 3900, 240, 11},  // UpperSet
    {0, 450, 0, 210, 9},         // CaptionRow
    {0, 690, 0, 0, 0},           // FirstRow
    {900, 4125, 6270, 285, 0},   // LowerBand
    {1020, 4150, 2400, 240, 10}, // ListCaption
    {3600, 4150, 3450, 240, 10}, // LowerSet
    {120, 4170, 240, 210, 0},    // F2Button
    {390, 4170, 450, 210, 8},    // F2Caption
    {900, 4470, 600, 225, 8},    // FirstListCell
    {900, 4695, 600, 180, 7},    // FirstPlace
    {900, 5010, 780, 225, 9},    // PossibleCaption
    {1710, 5010, 780, 225, 9},   // Possible
    {2520, 5010, 420, 225, 9},   // PossibleLevel
    {5940, 5010, 450, 210, 8},   // F3Caption
    {6450, 5010, 240, 210, 0},   // F3Button
    {7320, 4470, 1800, 330, 11}, // Points
    {8490, 4950, 1230, 375, 9},  // Ok
}};
// Four-digit speeds ("1500.0") and two-digit laps ("12.345") with a gap between neighbours.
constexpr double ListPitch = 630;

struct ColumnPlace {
    double Left;
    double Width;
    Qt::Alignment Cells;
    Qt::Alignment Caption;
    const char* Text;
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// Indexed by FormT::Column, so the order must match that enum. Left and Width at scale 1.0 serve
// both the caption label and every row's cell of the column; Cells aligns row text and Caption
// aligns the caption label.
constexpr std::array<ColumnPlace, FormT::ColumnCount> Columns = {{
    {120, 360, Centre, Centre, "Rk"},
    {540, 1680, Left, Left, "Name etc."},
    {2280, 720, Right, Centre, "Time"},
    {3060, 480, Centre, Centre, "Lv"},
    {3600, 540, Right, Centre, "1"},
    {4170, 540, Right, Centre, "2"},
    {4740, 540, Right, Centre, "3"},
    {5310, 540, Right, Centre, "4"},
    {5880, 540, Right, Centre, "5"},
    {6450, 540, Right, Centre, "6"},
    {7020, 540, Right, Centre, "7"},
    {7590, 540, Right, Centre, "8"},
    {8160, 330, Right, Centre, "Ms"},
    {8580, 1140, Left, Left, "Date"},
}};

struct ListInfo {
    const char* Caption;
    int FirstSlot;
    const char* Pattern;
};

// Indexed by FormT::ListView. FirstSlot goes to TenListOf and LastPlaceOf, and Pattern is the
// number format ListText uses.
constexpr std::array<ListInfo, FormT::ListViewCount> Lists = {{
    {"TOP Lap 10", RankingSlot::BestLaps, "#0.000"},
    {"Top Speed 10", RankingSlot::TopSpeed, "#0.0"},
    {"Worst Speed 10", RankingSlot::WorstSpeed, "#0.0"},
    {"First Speed 10", RankingSlot::FirstKey, "#0.000"},
}};

// The text of an empty list cell; NumberPlaces compares against it so that neighbouring empty
// cells never share a place number.
const QString NoValue = u"-    "_s;
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
// The empty place of the ranking; a file never written reads as 0.
constexpr float EmptyTimeLimit = 999.0f;

// Size steps count from 1; ValidSizeStep's result is shifted down to index Steps.
const StepValues& StepOf(int sizeStep) {
    return Steps[ValidSizeStep(sizeStep) - 1];
}

QPushButton* NewSwitch(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(u"表示切替"_s);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Each list has its own empty rule: a top lap above 99 (100.0 shows the dash), a first speed of
// exactly 999 or 0, and any other list's value of exactly 0.
QString ListText(FormT::ListView view, float value) {
    const bool empty = view == FormT::TopLap       ? value > 99.0f
                       : view == FormT::FirstSpeed ? value == 999.0f || value == 0.0f
                                                   : value == 0.0f;
    return empty ? NoValue : Format(value, QString::fromLatin1(Lists[view].Pattern));
}

} // namespace

// The order of the constructor's steps matters: m_newRow is set before FillRows colours the new
// row, cells get defaults and rectangles before they are filled, MarkNewLaps runs before ShowList
// reads m_listColours, and NumberPlaces runs after ShowList because it compares the list texts.
FormT::FormT(int set, const RankingTable& table, const InsertResult& insert, bool fromMenu,
             bool detailAfterRun, int sizeStep, QWidget* parent)
    : QDialog(parent), m_set(ValidSetOrList(set)), m_table(table), m_fromMenu(fromMenu),
      m_detailAfterRun(detailAfterRun), m_sizeStep(ValidSizeStep(sizeStep)), m_setColour(SetColourOf(m_set)) {
    setObjectName(u"FormT"_s);
    setWindowTitle(u"ピコラント英単語"_s);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Only after a run that reached the top 15 is there a new entry to show.
    if (!m_fromMenu && insert.InsertPos >= 0 && insert.InsertPos < Rows)
        m_newRow = insert.InsertPos;

    BuildControls();
    ClearRows();
    LayOut();

    const QString setName = WordSetInfoOf(m_set).Name;
    m_upperSet->setText(setName);
    m_lowerSet->setText(setName);
    FillRows();

    m_sweepTimer = new QTimer(this);
    m_sweepTimer->setObjectName(u"SweepTimer"_s);
    m_sweepTimer->setInterval(100);
    connect(m_sweepTimer, &QTimer::timeout, this, &FormT::Sweep);
    if (m_newRow >= 0)
        m_sweepTimer->start();

    // Possible is the sum of the first eight entries of the best-lap list, the time of a run made
    // of the eight best laps; eight laps of 2.5 give 20.000.
    const std::array<float, ListCells> bestLaps = TenListOf(m_table, RankingSlot::BestLaps);
    float possible = 0;
    for (int i = 0; i < 8; ++i)
        possible += bestLaps[i];
    m_possible->setText(Format(possible, u"#0.000"_s));
    m_possibleLevel->setText(LevelOf(possible));
    QFont levelFont = m_possibleLevel->font();
    levelFont.setFamily(LevelFont(possible));
    m_possibleLevel->setFont(levelFont);

    MarkNewLaps();
    ShowList();
    NumberPlaces();

    // Points are scored on the four built-in sets only.
    m_points->setText(m_set == OwnListSet ? u"-"_s
                                          : QString::number(std::max(0, SetPoints(m_set, m_table[0].Time))));
    m_ok->setFocus();
}

// Creates the widgets, their texts and connections; geometry and fonts come later in LayOut. Each
// switch hands focus back to OK so that Enter keeps closing the window.
void FormT::BuildControls() {
    auto white = [this](const QString& text, const QString& name) {
        QLabel* label = NewLabel(text, name, this);
        SetTextColour(*label, White);
        return label;
    };
    m_title = white(u"TOP 15  RANKING"_s, u"lblTitle"_s);
    m_upperSet = white(QString(), u"lblUpperSet"_s);
    m_upperSet->setAlignment(Right);
    // The caption starts on the best-lap list because m_listView starts at TopLap.
    m_listCaption = white(QString::fromLatin1(Lists[TopLap].Caption), u"lblListCaption"_s);
    m_lowerSet = white(QString(), u"lblLowerSet"_s);
    m_lowerSet->setAlignment(Right);

    for (int column = 0; column < ColumnCount; ++column) {
        m_captions[column] =
            NewLabel(QString::fromLatin1(Columns[column].Text), u"lblCaption%1"_s.arg(column), this);
        m_captions[column]->setAlignment(Columns[column].Caption);
    }

    m_f1 = NewSwitch(u"cmdF1"_s, this);
    m_f2 = NewSwitch(u"cmdF2"_s, this);
    m_f3 = NewSwitch(u"cmdF3"_s, this);
    m_f1Caption = NewLabel(u"[F1]"_s, u"lblF1"_s, this);
    m_f2Caption = NewLabel(u"[F2]"_s, u"lblF2"_s, this);
    m_f3Caption = NewLabel(u"[F3]"_s, u"lblF3"_s, this);
    connect(m_f1, &QPushButton::clicked, this, [this] {
        ToggleSpeedMode();
        m_ok->setFocus();
    });
    connect(m_f2, &QPushButton::clicked, this, [this] {
        NextList();
        m_ok->setFocus();
    });
    connect(m_f3, &QPushButton::clicked, this, [this] {
        ToggleLevelView();
        m_ok->setFocus();
    });

    m_possibleCaption = NewLabel(u"Possible"_s, u"lblPossibleCaption"_s, this);
    m_possible = NewLabel(QString(), u"lblPossible"_s, this);
    m_possible->setAlignment(Right);
    m_possibleLevel = NewLabel(QString(), u"lblPossibleLevel"_s, this);
    m_possibleLevel->setAlignment(Centre);

    m_points = NewLabel(QString(), u"lblPoints"_s, this);
    m_points->setToolTip(u"ポイント"_s);
    m_points->setAlignment(Right);
    m_points->setFrameShape(QFrame::Panel);
    m_points->setFrameShadow(QFrame::Sunken);
    m_points->setAutoFillBackground(true);
    QPalette box = m_points->palette();
    box.setColor(QPalette::Window, White);
    m_points->setPalette(box);

    // As the default button, OK takes Enter, which ends in Finish.
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &FormT::Finish);
}

// m_detailOpened keeps the opener to one call even when Show calls Finish again after the dialog
// has been accepted. The opener is called before accept, with this window's position, so the
// detail window can open over it.
void FormT::Finish() {
    if (OpensDetail() && m_openDetail && !m_detailOpened) {
        m_detailOpened = true;
        m_openDetail(pos());
    }
    accept();
}

// Bands, list cells and table cells are stored as rectangles for paintEvent. At step 4, row 2's
// top is 690 + 225 × 2 = 1140 and list cell 3's left is 900 + 630 × 3 = 2790; at step 1, row 2's
// top is 690 × 1.357 + 300 × 2 ≈ 1536.
void FormT::LayOut() {
    const StepValues& step = StepOf(m_sizeStep);
    const double s = step.Scale;
    setFixedSize(ToPixels(step.ClientWidth), ToPixels(step.ClientHeight));

    auto place = [s](QWidget& widget, Item item, bool bold = false) {
        const Place scaled = Scaled(Places[item], s);
        widget.setGeometry(ToPixels(scaled));
        if (scaled.FontPoints > 0)
            widget.setFont(Fonts::Interface(scaled.FontPoints, bold));
    };
    place(*m_f1, F1Button);
    place(*m_f1Caption, F1Caption);
    place(*m_title, Title, true);
    place(*m_upperSet, UpperSet, true);
    place(*m_listCaption, ListCaption, true);
    place(*m_lowerSet, LowerSet, true);
    place(*m_f2, F2Button);
    place(*m_f2Caption, F2Caption);
    place(*m_possibleCaption, PossibleCaption);
    place(*m_possible, Possible);
    place(*m_possibleLevel, PossibleLevel);
    place(*m_f3Caption, F3Caption);
    place(*m_f3, F3Button);
    place(*m_points, Points, true);
    place(*m_ok, Ok);
    m_upperBand = ToPixels(Scaled(Places[UpperBand], s));
    m_lowerBand = ToPixels(Scaled(Places[LowerBand], s));

    const Place& captions = Places[CaptionRow];
    const double rowsTop = Places[FirstRow].Top * s;
    for (int column = 0; column < ColumnCount; ++column) {
        const ColumnPlace& c = Columns[column];
        ApplyPlace(*m_captions[column], Place{c.Left * s, captions.Top * s, c.Width * s, captions.Height * s,
                                              captions.FontPoints * s});
        for (int row = 0; row < Rows; ++row) {
            // The row font size is the step's own, while list and place fonts are the step-4 size
            // times the scale.
            m_rows[row][column].Rect =
                ToPixels(Place{c.Left * s, rowsTop + step.RowPitch * row, c.Width * s, step.RowPitch, 0});
            m_rows[row][column].Points = step.RowPoints;
        }
    }
    for (int i = 0; i < ListCells; ++i) {
        m_list[i].Rect = ToPixels(Shifted(Scaled(Places[FirstListCell], s), ListPitch * s * i, 0));
        m_list[i].Points = Places[FirstListCell].FontPoints * s;
        m_places[i].Rect = ToPixels(Shifted(Scaled(Places[FirstPlace], s), ListPitch * s * i, 0));
        m_places[i].Points = Places[FirstPlace].FontPoints * s;
        m_places[i].Alignment = Centre;
        m_places[i].Colour = Black;
        m_places[i].Family = Fonts::PGothic;
    }
}

// Restores each column's alignment, colour and font, which ShowSpeeds changes in the lap cells.
// Time, Level and Misses are black and the rest take the set's colour; only Name uses Gothic.
void FormT::ClearRows() {
    for (auto& row : m_rows) {
        for (int column = 0; column < ColumnCount; ++column) {
            Cell& cell = row[column];
            cell.Text.clear();
            cell.ToolTip.clear();
            cell.Underline = false;
            cell.Alignment = Columns[column].Cells;
            cell.Colour = column == Time || column == Level || column == Misses ? Black : m_setColour;
            cell.Family = column == Name ? Fonts::Gothic : Fonts::PGothic;
        }
    }
}

// Filling stops at the first row with an empty name, and m_filledRows keeps the count for
// ShowSpeeds.
void FormT::FillRows() {
    ClearRows();
    const std::array<float, ListCells> bestLaps = TenListOf(m_table, RankingSlot::BestLaps);
    int rank = 0;
    m_filledRows = 0;
    for (int i = 0; i < Rows && !m_table[i].Name.isEmpty(); ++i) {
        const TopRecord& record = m_table[i];
        auto& row = m_rows[i];
        // Equal times share the rank of the first of them.
        if (i == 0 || record.Time != m_table[i - 1].Time || record.Time >= EmptyTimeLimit)
            rank = i + 1;
        row[Rank].Text = QString::number(rank);
        row[Name].Text = record.Name;
        row[Time].Text = Format(record.Time, u"#00.0"_s);
        row[Time].ToolTip = Format(record.Time, u"#00.000"_s);
        // The level is taken from the time rounded to three decimals, the value the tooltip shows,
        // rather than from the raw float.
        const float shown = Format(record.Time, u"0.000"_s).toFloat();
        row[Level].Text = LevelOf(shown);
        row[Level].Family = LevelFont(shown);
        for (int lap = 0; lap < 8; ++lap) {
            Cell& cell = row[Lap1 + lap];
            const float value = record.Laps[lap];
            cell.Text = Format(value, u"#0.0"_s);
            cell.ToolTip = Format(value, u"#0.000"_s);
            // A lap is underlined when it equals, as an exact float, any entry of the best-lap
            // list.
            cell.Underline = std::find(bestLaps.begin(), bestLaps.end(), value) != bestLaps.end();
        }
        row[Misses].Text = Format(record.Misses, u"#0"_s);
        row[Date].Text = record.DateText;
        m_filledRows = i + 1;
    }
    // The new row's colours come from NewEntryColour, so a refill during the sweep keeps the
    // sweep's state.
    if (m_newRow >= 0) {
        for (int column = 0; column < ColumnCount; ++column)
            m_rows[m_newRow][column].Colour = NewEntryColour(column);
    }
    update();
}

// Only filled rows change, and underlines and tooltips stay as FillRows left them. An empty or
// non-positive time is left blank rather than passed to KeysPerMinute.
void FormT::ShowSpeeds() {
    for (int i = 0; i < m_filledRows; ++i) {
        auto& row = m_rows[i];
        const float time = m_table[i].Time;
        row[Time].Text =
            time >= EmptyTimeLimit || time <= 0 ? QString() : Format(KeysPerMinute(time), u"#00.0"_s);
        for (int lap = 0; lap < 8; ++lap) {
            Cell& cell = row[Lap1 + lap];
            // A lap is rated as if the whole eight-lap run went at that pace: a lap of 3.0 shows
            // the level of 24.0.
            const float asRun = m_table[i].Laps[lap] * 8;
            cell.Text = LevelOf(asRun);
            cell.Family = LevelFont(asRun);
            cell.Alignment = Centre;
        }
    }
    update();
}

// Leaving speed mode refills the rows, because ClearRows is what restores the lap cells' alignment
// and font.
void FormT::ToggleSpeedMode() {
    m_speedMode = !m_speedMode;
    m_captions[Time]->setText(m_speedMode ? u"Speed"_s : u"Time"_s);
    if (m_speedMode)
        ShowSpeeds();
    else
        FillRows();
}

// The list cells that the new entry's laps set turn red, each cell at most once.
void FormT::MarkNewLaps() {
    // Every cell starts in the set colour, so the list has no red when the window is not showing a
    // new entry.
    m_listColours.fill(m_setColour);
    if (m_newRow < 0)
        return;
    const std::array<float, ListCells> bestLaps = TenListOf(m_table, RankingSlot::BestLaps);
    std::array<bool, ListCells> matched{};
    // Each lap marks the first unmatched equal cell, so two laps of 2.100 mark cells 0 and 1 when
    // both hold 2.100, and a third equal lap marks nothing.
    for (float lap : m_table[m_newRow].Laps) {
        for (int j = 0; j < ListCells; ++j) {
            if (!matched[j] && bestLaps[j] == lap) {
                matched[j] = true;
                m_listColours[j] = Red;
                break;
            }
        }
    }
}

void FormT::ShowList() {
    const ListInfo& info = Lists[m_listView];
    m_listCaption->setText(QString::fromLatin1(info.Caption));
    const std::array<float, ListCells> values = TenListOf(m_table, info.FirstSlot);
    int lastPlace = -1;
    // Only after a run, and only on the speed lists, is the entry at LastPlaceOf's place, if it
    // falls within the ten cells, painted red.
    if (!m_fromMenu && m_listView != TopLap) {
        const int place = LastPlaceOf(m_table, info.FirstSlot);
        if (place >= 0 && place < ListCells)
            lastPlace = place;
    }
    for (int i = 0; i < ListCells; ++i) {
        Cell& cell = m_list[i];
        const float value = values[i];
        cell.Colour = m_listView == TopLap ? m_listColours[i] : i == lastPlace ? Red : m_setColour;
        cell.Family = Fonts::PGothic;
        if (!m_levelView) {
            cell.Alignment = Right;
            cell.Text = ListText(m_listView, value);
            continue;
        }
        cell.Alignment = Centre;
        if (value == 0.0f) {
            cell.Text = u"-"_s;
            continue;
        }
        // A speed of 1200.0 shows the level of 24000 / 1200 = 20.0; a best lap of 2.5 shows the
        // level of 20.0. Level view is never on with FirstSpeed, because NextList resets it and
        // ToggleLevelView refuses that list.
        const float asRun = m_listView == TopLap ? value * 8 : 24000.0f / value;
        cell.Text = LevelOf(asRun);
        cell.Family = LevelFont(asRun);
    }
    update();
}

// Neighbours with equal text share a place, so 2.100, 2.100, 2.300 are numbered 1, 1, 3. The texts
// are compared, so values that differ below the shown precision still share. ToggleLevelView does
// not renumber, so the numbers follow the list's number form.
void FormT::NumberPlaces() {
    for (int i = 0; i < ListCells; ++i) {
        const bool same = i > 0 && m_list[i].Text == m_list[i - 1].Text && m_list[i].Text != NoValue;
        m_places[i].Text = same ? m_places[i - 1].Text : QString::number(i + 1);
    }
    update();
}

// Cycles TopLap, TopSpeed, WorstSpeed, FirstSpeed and back, always starting in number form; F3 is
// hidden on FirstSpeed, which has no level view.
void FormT::NextList() {
    m_listView = static_cast<ListView>((m_listView + 1) % ListViewCount);
    m_levelView = false;
    const bool levels = m_listView != FirstSpeed;
    m_f3->setVisible(levels);
    m_f3Caption->setVisible(levels);
    ShowList();
    NumberPlaces();
}

void FormT::ToggleLevelView() {
    if (m_listView == FirstSpeed)
        return;
    m_levelView = !m_levelView;
    ShowList();
}

// Ticks 0-13 turn the new entry's cells white one by one, ticks 14-27 red again.
QColor FormT::NewEntryColour(int column) const {
    // With 14 columns, column 2 turns white at tick 3 and red again at tick 17.
    return m_sweepTicks > column && m_sweepTicks <= ColumnCount + column ? White : Red;
}

// Each tick repaints one cell, walking the columns twice, and stops after 28 ticks. The timer
// starts only when m_newRow is set, which the row index here depends on.
void FormT::Sweep() {
    ++m_sweepTicks;
    auto& row = m_rows[m_newRow];
    const int column = (m_sweepTicks - 1) % ColumnCount;
    row[column].Colour = NewEntryColour(column);
    update(row[column].Rect);
    if (m_sweepTicks >= 2 * ColumnCount)
        m_sweepTimer->stop();
}

// The function keys act as the switches do, without moving focus. Other keys go to QDialog, so
// Enter reaches the default OK button; only handled keys are accepted here.
void FormT::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F1:
        ToggleSpeedMode();
        break;
    case Qt::Key_F2:
        NextList();
        break;
    case Qt::Key_F3:
        ToggleLevelView();
        break;
    case Qt::Key_Escape:
        // Esc is OK's key, as Enter is.
        Finish();
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FormT::PaintCell(QPainter& painter, const Cell& cell) const {
    // Cleared cells, and empty list cells in other modes, draw nothing.
    if (cell.Text.isEmpty())
        return;
    painter.setFont(Fonts::Named(cell.Family, cell.Points));
    painter.setPen(cell.Colour);
    painter.drawText(cell.Rect, int(cell.Alignment), cell.Text);
    if (cell.Underline)
        DrawUnderline(painter, cell.Rect, int(cell.Alignment), cell.Text);
}

// The bands are always filled, but cells are drawn only where they meet the dirty rectangle, so
// Sweep's update of one cell repaints only that cell.
void FormT::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(m_upperBand, m_setColour);
    painter.fillRect(m_lowerBand, m_setColour);

    for (const auto& row : m_rows) {
        for (const Cell& cell : row) {
            if (cell.Rect.intersects(dirty))
                PaintCell(painter, cell);
        }
    }
    for (int i = 0; i < ListCells; ++i) {
        if (m_list[i].Rect.intersects(dirty))
            PaintCell(painter, m_list[i]);
        if (m_places[i].Rect.intersects(dirty))
            PaintCell(painter, m_places[i]);
    }
}

// Only table cells carry tooltips, such as the three-decimal time and laps. The first cell under
// the pointer that has one is shown; otherwise any tooltip is hidden and the event is ignored but
// still taken as handled.
bool FormT::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QDialog::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    for (const auto& row : m_rows) {
        for (const Cell& cell : row) {
            if (!cell.ToolTip.isEmpty() && cell.Rect.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), cell.ToolTip, this, cell.Rect);
                return true;
            }
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

bool FormT::Show(QWidget& mainWindow, Program& program, int sizeStep, bool fromMenu, bool keepOnScreen,
                 const DetailOpener& openDetail) {
    const int set = program.CurrentSet();
    RankingTable table;
    QString error;
    // The ranking file is read fresh for the current set; the program's ranking is used only when
    // reading fails.
    if (!ReadRankingFile(program.DataDir(), set, &table, &error)) {
        // The main window's copy is what was last saved.
        MessageBox::Show(&mainWindow, error);
        table = program.Ranking();
    }
    FormT form(set, table, program.LatestInsert(), fromMenu, !program.Options().HideDetailAfterRun, sizeStep,
               &mainWindow);
    QPoint at = mainWindow.pos();
    // The window's size with decoration is kept inside the screen of the main window, or the
    // primary screen when there is none.
    if (keepOnScreen) {
        const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
        // The frame is not known before the window shows: the main window's stands in for it.
        const QSize decoration = mainWindow.frameGeometry().size() - mainWindow.geometry().size();
        at = KeptOnScreen(QRect(at, form.size() + decoration), screen->geometry());
    }
    form.move(at);
    form.m_openDetail = openDetail;
    // An OK given by a test takes the path of the button.
    if (MessageBox::Exec(form, form.objectName()) == QDialog::Accepted && !form.m_detailOpened)
        form.Finish();
    // True only when Finish called the detail opener during this run of the window.
    return form.m_detailOpened;
}
