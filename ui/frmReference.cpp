/*
 * Shows a reference table built by BuildReference from the ranking and the last run's details. It
 * has one heading per column, a grid of Rows × ColumnCount cell labels, three separator lines, a
 * formula line and OK. The constructor creates the widgets, sizes the window by the step's factor,
 * lays it out and fills it. Show first asks ReferenceOffered, then centres the window over the
 * main window with PlaceOver and runs it through MessageBox::Exec. CellLabel paints underlined
 * cells itself, so an underline stays inside a cell that is only as tall as its text.
 */
#include "ui/frmReference.h"

#include "app/Program.h"
#include "practice/LevelScale.h"
#include "practice/WordSet.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// A cell whose underlined font draws its underline inside the cell, whatever the font's line
// height: the cells are as tall as the text.
class CellLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        // Cells without underline keep QLabel's own painting.
        if (!font().underline()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QFont plain = font();
        // The text is drawn without underline and DrawUnderline adds the line within contentsRect,
        // where the font's own underline position could fall below the cell.
        plain.setUnderline(false);
        painter.setFont(plain);
        painter.setPen(palette().color(foregroundRole()));
        // visualAlignment flips left and right in right-to-left layouts, as QLabel itself does.
        const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
        painter.drawText(contentsRect(), flags, text());
        DrawUnderline(painter, contentsRect(), flags, text());
    }
};

// Outer size at step 4; every step scales it and the places below by its factor.
constexpr double OuterWidth = 6225;
constexpr double OuterHeight = 4125;
// Step 4 has factor 1.0; FactorAt picks the entry for a step. At 1.355 the outer width 6225
// becomes about 8435 twips.
constexpr SizeFactors Factors = {1.355, 1.285, 1.138, 1.0, 0.925};

// The arrangement at step 4.
enum Control { HeadingRow, HeadLine, RecordsLine, DerivedLine, Formula, Ok, ControlCount };

// HeadingRow leaves left and width at 0 because each heading takes them from its column.
constexpr std::array<Place, ControlCount> Places = {{
    {0, 90, 0, 225, 9},        // HeadingRow: top, height and font; the columns give the rest
    {120, 345, 5640, 15, 0},   // HeadLine
    {120, 1305, 5640, 15, 0},  // RecordsLine: under the four runs on record
    {120, 2490, 5640, 15, 0},  // DerivedLine: under the five made-up rows
    {120, 2910, 4560, 225, 9}, // Formula
    {4890, 2850, 870, 375, 9}, // Ok
}};

// Rows in three groups, the lines between them.
constexpr std::array<double, frmReference::Rows> RowTops = {375,  600,  825,  1050, 1335,
                                                            1560, 1785, 2010, 2235, 2520};
// Equal to the 225 gap between tops within a group, so rows touch. The wider gaps, 1050→1335 and
// 2235→2520, hold RecordsLine at 1305 and DerivedLine at 2490, and HeadLine at 345 sits between
// the headings, which end at 315, and the first row at 375.
constexpr double RowHeight = 225;
constexpr double RowPoints = 9;

// Left and Width are twips at step 4. Cells aligns the row cells and Heading aligns the column
// heading. Text is the heading caption and Name goes into the object names.
struct ColumnPlace {
    double Left;
    double Width;
    Qt::Alignment Cells;
    Qt::Alignment Heading;
    const char* Text;
    const char* Name;
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// The order must match the texts array in Fill and the Level, Convert and Adjust indices. The
// columns follow each other with 0 to 30 twip gaps, for example Time at 120 + 960 + 30 = 1110, and
// the last one ends at 5760, where the lines end.
constexpr std::array<ColumnPlace, frmReference::ColumnCount> Columns = {{
    {120, 960, Left, Left, "Item", "Item"},
    {1110, 900, Right, Centre, "Time", "Time"},
    // Four-digit speeds ("1500.0s/m") need the room; the two-letter level needs less.
    {2010, 1005, Right, Centre, "Speed", "Speed"},
    {3030, 450, Centre, Centre, "Lv", "Lv"},
    {3510, 420, Right, Centre, "Ms", "Ms"},
    {3960, 900, Right, Centre, "Convert", "Convert"},
    {4890, 870, Right, Centre, "Adjust", "Adjust"},
}};

const QColor Grey(0x80, 0x80, 0x80);

QString CaptionOf(int set) {
    // The own-list set is captioned with its name; any other value is clamped by ValidWordSet to
    // index the captions.
    if (ValidSetOrList(set) == OwnListSet)
        return u"Reference （"_s + WordSetInfoOf(OwnListSet).Name + u"）"_s;
    static const std::array<QString, WordSetCount> captions = {
        u"Reference （基本英単語1500）"_s,
        u"Reference （拡張基本英単語 A-F）"_s,
        u"Reference （拡張基本英単語 G-P）"_s,
        u"Reference （拡張基本英単語 Q-Z）"_s,
    };
    return captions[ValidWordSet(set)];
}

} // namespace

frmReference::frmReference(int set, const RankingTable& ranking, const RunDetails& details, int sizeStep,
                           const FrameSize& frame, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"frmReference"_s);
    setWindowTitle(CaptionOf(set));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Cell object names join the column name and the row, for example "lblTime3".
    for (int column = 0; column < ColumnCount; ++column) {
        const ColumnPlace& c = Columns[column];
        m_headings[column] =
            NewLabel(QString::fromLatin1(c.Text), u"lblHead%1"_s.arg(QLatin1String(c.Name)), this);
        m_headings[column]->setAlignment(c.Heading);
        for (int row = 0; row < Rows; ++row) {
            auto* cell = new CellLabel(this);
            cell->setObjectName(u"lbl%1%2"_s.arg(QLatin1String(c.Name)).arg(row));
            cell->setAlignment(c.Cells);
            m_cells[row][column] = cell;
        }
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(u"Line%1"_s.arg(i + 1));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        m_lines[i] = line;
    }
    m_formula = NewLabel(QString(), u"lblFormula"_s, this);
    m_formula->setToolTip(u"予想されるタイムロスの調整（便宜上初速第10位のタイムを利用）"_s);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    const double factor = FactorAt(Factors, sizeStep);
    // The window's fixed size is the client part of the scaled outer size, while m_outer keeps the
    // outer size for placing it over the main window.
    setFixedSize(DialogClientPixels(frame, OuterWidth * factor, OuterHeight * factor));
    m_outer = QSize(ToPixels(OuterWidth * factor), ToPixels(OuterHeight * factor));
    LayOut(factor);
    // LayOut must come first: Fill copies the level cell's font set there and changes only its
    // family.
    Fill(BuildReference(ranking, details));
    m_ok->setFocus();
}

void frmReference::LayOut(double factor) {
    const Place& headings = Places[HeadingRow];
    for (int column = 0; column < ColumnCount; ++column) {
        const ColumnPlace& c = Columns[column];
        ApplyPlace(
            *m_headings[column],
            Scaled(Place{c.Left, headings.Top, c.Width, headings.Height, headings.FontPoints}, factor));
        for (int row = 0; row < Rows; ++row) {
            QLabel& cell = *m_cells[row][column];
            // Headings take the column's horizontal place and the heading row's vertical place;
            // cells take a row top with RowHeight.
            const Place place = Scaled(Place{c.Left, RowTops[row], c.Width, RowHeight, 0}, factor);
            cell.setGeometry(ToPixels(place));
            // The adjust text is padded with spaces: it needs a fixed pitch to line up.
            const QString family = column == Adjust ? Fonts::Gothic : Fonts::PGothic;
            cell.setFont(Fonts::Named(family, RowPoints * factor));
        }
    }
    const Control lines[] = {HeadLine, RecordsLine, DerivedLine};
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        ApplyPlace(*m_lines[i], Scaled(Places[lines[i]], factor));
    ApplyPlace(*m_formula, Scaled(Places[Formula], factor));
    ApplyPlace(*m_ok, Scaled(Places[Ok], factor));
}

void frmReference::Fill(const ReferenceTable& table) {
    for (int row = 0; row < Rows; ++row) {
        const ReferenceRow& values = table.Rows[row];
        // Order follows Columns: item, time, speed, level, misses, points (Convert) and adjust.
        const std::array<const QString*, ColumnCount> texts = {&values.Title, &values.Time,   &values.Speed,
                                                               &values.Level, &values.Misses, &values.Points,
                                                               &values.Adjust};
        for (int column = 0; column < ColumnCount; ++column) {
            QLabel& cell = *m_cells[row][column];
            cell.setText(*texts[column]);
            // A column the row has no value for stays blank.
            cell.setVisible(!texts[column]->isEmpty());
        }

        QLabel& level = *m_cells[row][Level];
        QFont levelFont = level.font();
        // The level cell's family depends on LevelSeconds; size and weight stay as LayOut set
        // them.
        levelFont.setFamily(LevelFont(values.LevelSeconds));
        level.setFont(levelFont);

        // Scores of rows that are no run that happened are only a guide.
        if (values.Derived) {
            SetTextColour(*m_cells[row][Convert], Grey);
            SetTextColour(*m_cells[row][Adjust], Grey);
        }
        // Only the Convert cell gets an underline, and CellLabel then draws it inside the cell.
        if (values.Underlined) {
            QLabel& convert = *m_cells[row][Convert];
            QFont font = convert.font();
            font.setUnderline(true);
            convert.setFont(font);
        }
    }
    m_formula->setText(table.FormulaText);
}

QPoint frmReference::PlaceOver(const QRect& ownerFrame, const QSize& outer, bool keepOnScreen,
                               const QRect& screen) {
    // Centres the outer size on the owner's frame: a frame at (100, 50) of 800 × 600 with a 500 ×
    // 400 window gives (250, 150). A window larger than its owner gets a point above or left of
    // the owner's.
    const QPoint at(ownerFrame.left() + (ownerFrame.width() - outer.width()) / 2,
                    ownerFrame.top() + (ownerFrame.height() - outer.height()) / 2);
    return keepOnScreen ? KeptOnScreen(QRect(at, outer), screen) : at;
}

void frmReference::Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                        bool keepOnScreen) {
    // When ReferenceOffered says no, no window is built and nothing is shown.
    if (!ReferenceOffered(program.Ranking(), program.Details()))
        return;
    frmReference window(program.CurrentSet(), program.Ranking(), program.Details(), sizeStep, frame,
                        &mainWindow);
    // The main window's screen is used if it has one, otherwise the primary screen; its geometry
    // only matters when keepOnScreen holds.
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    window.move(PlaceOver(mainWindow.frameGeometry(), window.m_outer, keepOnScreen, screen->geometry()));
    MessageBox::Exec(window, window.objectName());
}
