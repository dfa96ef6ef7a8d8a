/*
 * Shows the practice log one page of days at a time, as a modal window sized to the main window's
 * client area. The constructor builds the labels and buttons, places them for the size step, fills
 * the totals over the whole log once, then fills the first page. The day rows are not widgets.
 * ShowPage writes text, colour, font and alignment into Cell records whose rectangles LayOut has
 * already computed, and paintEvent draws them over the coloured header bands. The four page
 * buttons and F1–F4 move the PracticePages state and call ShowPage again. Show loads the log,
 * positions the window and runs it.
 */
#include "ui/frmRireki.h"

#include "app/Program.h"
#include "practice/WordSet.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The arrangement at step 4 (client 9840 × 5430, the main window's); every other step takes
// the main window's client area and scales these places by its factor.
constexpr double DateLeft = 120;
constexpr double DateWidth = 1020;
constexpr double GroupLeft = 1200; // the first set's column group; each next one GroupPitch on
constexpr double GroupPitch = 2130;
constexpr double BandTop = 120;
constexpr double BandHeight = 480;
constexpr double NameTop = 135;
constexpr double NameHeight = 240;
constexpr double SubTop = 375;
constexpr double SubHeight = 210;
constexpr double FirstRowTop = 660;
constexpr double RowPitch = 225;
constexpr double CellPoints = 9;
constexpr double CaptionPoints = 9;
constexpr double FooterCaptionTop = 4110;
constexpr double FooterCaptionHeight = 210;
constexpr double FooterValueTop = 4335;
constexpr double FooterValueHeight = 285;
constexpr double CountBoxLeft = 315; // in its group
constexpr double CountBoxWidth = 1500;

// Time, level and count inside a set's group: left and width.
struct SubColumn {
    // Left is an offset from the left edge of the set's group, not from the window; all values are
    // in step-4 units and are scaled later.
    double Left;
    double Width;
    Qt::Alignment Alignment;
    const char* Caption;
};
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;
// The order time, level, count must match Time0, Level0, Count0. For example, set 1's time column
// starts at 1200 + 2130 + 60 = 3390 and is 900 wide.
constexpr std::array<SubColumn, 3> SubColumns = {{
    {60, 900, Right, "Time"},
    {990, 480, Centre, "Lv"},
    {1500, 570, Right, "No"},
}};

// These values index Places, so the enum order and the order of the Places entries must stay the
// same.
enum Item { AllCaption, AllCount, PageLabel, FirstButton, Ok, ItemCount };
// Each entry is left, top, width and height in step-4 units, then a text size; the page buttons
// show only an icon, so they carry no text size.
constexpr std::array<Place, ItemCount> Places = {{
    {120, 4815, 1110, 285, 9},  // AllCaption
    {1260, 4770, 1440, 330, 9}, // AllCount
    {3900, 4815, 1500, 285, 9}, // PageLabel
    {5700, 4740, 450, 375, 0},  // FirstButton; each next one ButtonPitch on
    {8490, 4740, 1230, 375, 9}, // Ok
}};
// Button i starts at 5700 + 480 × i, so the fourth starts at 7140 and ends at 7590, well before Ok
// at 8490.
constexpr double ButtonPitch = 480;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor DarkGrey(64, 64, 64);

const std::array<const char*, 4> ToolTips = {"一番古い実績へ [F1]", "ひとつ前の実績へ [F2]",
                                             "次の実績へ [F3]", "一番新しい実績へ [F4]"};

// Arrow pictures: a bar and an arrow to the left for the oldest page, an arrow for one page
// back or on, an arrow and a bar to the right for the newest page.
QIcon ArrowIcon(int button, int size) {
    QPixmap picture(size, size);
    // A transparent fill lets the button face show around the arrow.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Black);
    // Buttons 0 and 1 point left and buttons 2 and 3 point right; only the outermost two, 0 and 3,
    // get the bar.
    const bool left = button < 2;
    const bool bar = button == 0 || button == 3;
    const double unit = size / 8.0;
    const double tipX = left ? 2 * unit : 6 * unit;
    const double baseX = left ? 6 * unit : 2 * unit;
    QPainterPath arrow;
    arrow.moveTo(tipX, 4 * unit);
    arrow.lineTo(baseX, 1.5 * unit);
    arrow.lineTo(baseX, 6.5 * unit);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    if (bar)
        painter.drawRect(QRectF(left ? unit : 6.2 * unit, 1.5 * unit, 0.8 * unit, 5 * unit));
    return QIcon(picture);
}

// Plain, and any value outside the three listed, falls through to black.
QColor MarkColour(DayCells::Mark mark) {
    switch (mark) {
    case DayCells::Mark::NewTop:
        return Blue;
    case DayCells::Mark::CurrentBest:
        return Red;
    case DayCells::Mark::Plain:
        break;
    }
    return Black;
}

// Gives the sunken white right-aligned boxes that hold the footer totals.
QLabel* NewBox(const QString& name, QWidget* parent) {
    QLabel* box = NewLabel(QString(), name, parent);
    box->setAlignment(Right);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, White);
    box->setPalette(palette);
    return box;
}

} // namespace

// The log copy, the page state and each set's best day are all set up in the initialiser list,
// before ShowPage reads them. BuildControls must run before LayOut, which dereferences every label
// and button it creates.
frmRireki::frmRireki(const PracticeLog& log, int sizeStep, QWidget* parent)
    : QDialog(parent), m_log(log), m_pages(LastPracticeDay(log)), m_bestDays(CurrentBestDays(log)) {
    setObjectName(u"frmRireki"_s);
    setWindowTitle(u"ピコラント英単語　　練習実績"_s);
    setModal(true);
    // CustomizeWindowHint drops the default decorations, so only the title and the close button
    // remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls();
    LayOut(sizeStep);
    ShowTotals();
    ShowPage();
    m_ok->setFocus();
}

void frmRireki::BuildControls() {
    // These captions lie on the dark and set-coloured bands that paintEvent fills, so their text
    // is white.
    auto white = [this](const QString& text, const QString& name, Qt::Alignment alignment) {
        QLabel* label = NewLabel(text, name, this);
        SetTextColour(*label, White);
        label->setAlignment(alignment);
        return label;
    };
    m_dateCaption = white(u"日付"_s, u"lblDateCaption"_s, Centre);
    // Object names carry the set and sub-column index, e.g. "lblSub2_1" for set 2's level caption.
    for (int set = 0; set < WordSetCount; ++set) {
        m_setNames[set] = white(WordSetInfoOf(set).Name, u"lblSetName%1"_s.arg(set), Centre);
        for (int sub = 0; sub < 3; ++sub)
            m_subCaptions[set][sub] = white(QString::fromLatin1(SubColumns[sub].Caption),
                                            u"lblSub%1_%2"_s.arg(set).arg(sub), Centre);
        m_countCaptions[set] = NewLabel(u"通算回数"_s, u"lblCountCaption%1"_s.arg(set), this);
        m_countCaptions[set]->setAlignment(Centre);
        m_counts[set] = NewBox(u"lblCount%1"_s.arg(set), this);
    }
    m_daysCaption = NewLabel(u"日数"_s, u"lblDaysCaption"_s, this);
    m_daysCaption->setAlignment(Centre);
    m_days = NewBox(u"lblDays"_s, this);
    m_allCaption = NewLabel(u"総通算回数"_s, u"lblAllCaption"_s, this);
    m_allCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_allCount = NewBox(u"lblAllCount"_s, this);
    m_page = NewLabel(QString(), u"lblPage"_s, this);
    m_page->setAlignment(Centre);

    // This uses the same order as ToolTips, ArrowIcon and the F1–F4 keys in keyPressEvent.
    const std::array<void (frmRireki::*)(), 4> actions = {&frmRireki::GoOldest, &frmRireki::GoOlder,
                                                          &frmRireki::GoNewer, &frmRireki::GoNewest};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(u"cmdPage%1"_s.arg(i));
        button->setToolTip(QString::fromUtf8(ToolTips[i]));
        // With auto-default off, Enter still reaches the default OK button even after a page
        // button has been clicked.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, actions[i]);
        m_buttons[i] = button;
    }
    m_ok = NewDefaultOk(*this);
}

// The step gives both the client size, which becomes the fixed size, and the factor that scales
// every step-4 place.
void frmRireki::LayOut(int sizeStep) {
    const MainLayout::Step& step = MainLayout::ForStep(sizeStep);
    const double s = step.Scale;
    setFixedSize(ToPixels(step.ClientWidth), ToPixels(step.ClientHeight));
    auto place = [s](QWidget& widget, const Place& at, bool bold = false) {
        PlaceScaled(widget, at, s, bold);
    };

    // The bands are plain rectangles kept for paintEvent. The bold captions are placed over them.
    m_dateBand = ToPixels(Scaled(Place{DateLeft, BandTop, DateWidth, BandHeight, 0}, s));
    place(*m_dateCaption, Place{DateLeft, BandTop, DateWidth, BandHeight, CaptionPoints}, true);
    place(*m_daysCaption, Place{DateLeft, FooterCaptionTop, DateWidth, FooterCaptionHeight, CaptionPoints});
    place(*m_days, Place{DateLeft, FooterValueTop, DateWidth, FooterValueHeight, CellPoints});
    for (int set = 0; set < WordSetCount; ++set) {
        // For example, set 2's group starts at 1200 + 2 × 2130 = 5460.
        const double left = GroupLeft + GroupPitch * set;
        m_setBands[set] = ToPixels(Scaled(Place{left, BandTop, GroupPitch, BandHeight, 0}, s));
        place(*m_setNames[set], Place{left, NameTop, GroupPitch, NameHeight, CaptionPoints}, true);
        for (int sub = 0; sub < 3; ++sub) {
            const SubColumn& c = SubColumns[sub];
            place(*m_subCaptions[set][sub], Place{left + c.Left, SubTop, c.Width, SubHeight, CaptionPoints});
        }
        place(*m_countCaptions[set],
              Place{left, FooterCaptionTop, GroupPitch, FooterCaptionHeight, CaptionPoints});
        place(*m_counts[set],
              Place{left + CountBoxLeft, FooterValueTop, CountBoxWidth, FooterValueHeight, CellPoints});
    }
    place(*m_allCaption, Places[AllCaption]);
    place(*m_allCount, Places[AllCount]);
    place(*m_page, Places[PageLabel]);
    for (int i = 0; i < 4; ++i) {
        place(*m_buttons[i], Shifted(Places[FirstButton], ButtonPitch * i, 0));
        // The icon size is taken from the button's size after scaling; for example, a 30 × 25
        // pixel button gives a side of 25 × 2 / 3 = 16.
        const int side = std::min(m_buttons[i]->width(), m_buttons[i]->height()) * 2 / 3;
        m_buttons[i]->setIcon(ArrowIcon(i, side));
        m_buttons[i]->setIconSize(QSize(side, side));
    }
    place(*m_ok, Places[Ok]);

    // Row r starts at 660 + 225 × r, so row 3 starts at 1335. Each cell is one RowPitch high, so
    // the rows touch.
    for (int row = 0; row < Rows; ++row) {
        const double top = FirstRowTop + RowPitch * row;
        Cell& date = m_cells[row][Date];
        date.Rect = ToPixels(Scaled(Place{DateLeft, top, DateWidth, RowPitch, 0}, s));
        date.Alignment = Centre;
        for (int set = 0; set < WordSetCount; ++set) {
            const double left = GroupLeft + GroupPitch * set;
            for (int sub = 0; sub < 3; ++sub) {
                const SubColumn& c = SubColumns[sub];
                // Time0 + 3 × set + sub gives the same index as TimeColumn, LevelColumn and
                // CountColumn, because the sub-columns run time, level, count.
                m_cells[row][Time0 + 3 * set + sub].Rect =
                    ToPixels(Scaled(Place{left + c.Left, top, c.Width, RowPitch, 0}, s));
            }
        }
        // The text size is fixed per step here. ShowPage changes only text, colour, family and
        // alignment.
        for (Cell& cell : m_cells[row])
            cell.Points = CellPoints * s;
    }
}

// The totals cover every logged day and do not change with the page, so they are filled only once.
void frmRireki::ShowTotals() {
    const PracticeTotals totals = PracticeLogTotals(m_log);
    m_days->setText(QString::number(totals.Days));
    for (int set = 0; set < WordSetCount; ++set)
        m_counts[set]->setText(QString::number(totals.Counts[set]));
    m_allCount->setText(QString::number(totals.AllCounts));
}

void frmRireki::ShowPage() {
    for (int row = 0; row < Rows; ++row) {
        // The row's log index is the page start plus the row.
        const int record = m_pages.Start() + row;
        const DayRecord& day = m_log[std::size_t(record)];
        Cell& date = m_cells[row][Date];
        // An empty date text shows as "-".
        date.Text = day.DateText.isEmpty() ? u"-"_s : day.DateText;
        date.Colour = Black;
        date.Family = Fonts::PGothic;
        for (int set = 0; set < WordSetCount; ++set) {
            // DayCellsOf uses the record index and the set's current best day to decide the texts
            // and the mark that MarkColour turns into blue, red or black.
            const DayCells cells = DayCellsOf(day, set, record, m_bestDays[set]);
            Cell& time = m_cells[row][TimeColumn(set)];
            Cell& level = m_cells[row][LevelColumn(set)];
            Cell& count = m_cells[row][CountColumn(set)];
            time.Text = cells.Time;
            time.Colour = MarkColour(cells.Colour);
            // Empty cells are centred and filled ones are right-aligned.
            time.Alignment = cells.Empty ? Centre : Right;
            time.Family = Fonts::PGothic;
            level.Text = cells.Level;
            level.Colour = Black;
            level.Alignment = Centre;
            level.Family = cells.Empty ? Fonts::PGothic : cells.LevelFamily;
            // The count cell is hidden on a day without a run of the set.
            count.Text = cells.Count;
            count.Colour = Black;
            count.Alignment = Right;
            count.Family = Fonts::PGothic;
        }
    }
    m_page->setText(u"%1 / %2"_s.arg(m_pages.Page()).arg(m_pages.PageCount()));
    // Both backward buttons follow HasOlder, and both forward buttons follow HasNewer.
    m_buttons[0]->setEnabled(m_pages.HasOlder());
    m_buttons[1]->setEnabled(m_pages.HasOlder());
    m_buttons[2]->setEnabled(m_pages.HasNewer());
    m_buttons[3]->setEnabled(m_pages.HasNewer());
    // Focus goes back to OK because the clicked page button may just have been disabled.
    m_ok->setFocus();
    // The rows are painted rather than being widgets, so a repaint is requested after each change.
    update();
}

void frmRireki::GoOldest() {
    m_pages.Oldest();
    ShowPage();
}

void frmRireki::GoOlder() {
    m_pages.Older();
    ShowPage();
}

void frmRireki::GoNewer() {
    m_pages.Newer();
    ShowPage();
}

void frmRireki::GoNewest() {
    m_pages.Newest();
    ShowPage();
}

// Key combinations with Ctrl or Alt go to the base class unchanged; plain F1–F4 do the same as the
// four buttons.
void frmRireki::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_F1:
        GoOldest();
        break;
    case Qt::Key_F2:
        GoOlder();
        break;
    case Qt::Key_F3:
        GoNewer();
        break;
    case Qt::Key_F4:
        GoNewest();
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    // Only the four handled keys reach this accept; every other key has already returned.
    event->accept();
}

// The bands are filled first so that the captions and cell texts appear on top of them. Cells that
// are empty or outside the area being repainted are skipped.
void frmRireki::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(m_dateBand, DarkGrey);
    for (int set = 0; set < WordSetCount; ++set)
        painter.fillRect(m_setBands[set], SetColourOf(set));
    const QRect dirty = event->rect();
    for (const auto& row : m_cells) {
        for (const Cell& cell : row) {
            if (cell.Text.isEmpty() || !cell.Rect.intersects(dirty))
                continue;
            // The font is rebuilt for each cell, because family and size are stored per cell.
            painter.setFont(Fonts::Named(cell.Family, cell.Points));
            painter.setPen(cell.Colour);
            painter.drawText(cell.Rect, int(cell.Alignment), cell.Text);
        }
    }
}

void frmRireki::Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen) {
    PracticeLog log;
    QString error;
    // If loading fails, the error is shown first and then the main window's in-memory days are
    // used instead.
    if (!LoadPracticeLog(program.DataDir(), &log, &error)) {
        // What could be read is shown; the main window's copy stands in for an unreadable file.
        MessageBox::Show(&mainWindow, error);
        log = program.PracticeDays();
    }
    frmRireki window(log, sizeStep, &mainWindow);
    // If the main window reports no screen, the primary screen is used for the on-screen check.
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    // Framed like the main window, without a menu bar.
    const QSize outer = window.size() + QSize(ToPixels(frame.Width), ToPixels(frame.Height - frame.MenuBar));
    window.move(PlaceAt(mainWindow.frameGeometry(), outer, keepOnScreen, screen->geometry()));
    MessageBox::Exec(window, window.objectName());
}

QPoint frmRireki::PlaceAt(const QRect& ownerFrame, const QSize& outer, bool keepOnScreen,
                          const QRect& screen) {
    // The window is not centred: its top-left corner is put on the owner's frame corner and is
    // moved only when keepOnScreen.
    const QPoint at = ownerFrame.topLeft();
    return keepOnScreen ? KeptOnScreen(QRect(at, outer), screen) : at;
}
