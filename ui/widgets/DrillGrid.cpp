/*
 * Paints the drill's letter grid from a WeakDrill that it only reads. Places are twip constants
 * for the step-4 layout, multiplied by the factor from SetFactor and rounded to pixels; CellRect
 * and DotRect give those places both to the painter and to callers. Each paint redraws every cell
 * from the drill's state and underlines every row, drawing the drill's marked row's line in red
 * with a dot in the column to its left. SetBandColour does not repaint, so a new band colour
 * appears on the next paint.
 */
#include "ui/widgets/DrillGrid.h"

#include "app/WeakDrill.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// At step 4, in twips.
constexpr double DotWidth = 255;
constexpr double Pitch = 255;
constexpr double RowPitch = 330;
constexpr double CellHeight = 285;
constexpr double CellPoints = 12;

const QColor Navy(0, 0, 128);
const QColor SeparatorGrey(0xE0, 0xE0, 0xE0);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

} // namespace

DrillGrid::DrillGrid(const WeakDrill& drill, QWidget* parent) : QWidget(parent), m_drill(drill) {
    setObjectName(u"grdDrill"_s);
    SetFactor(1);
}

// Unscaled size: the dot column plus every column at Pitch wide, and every row at RowPitch high;
// 15 columns, for example, give 255 + 15 × 255 = 4080 twips across.
QSize DrillGrid::TwipsSize() {
    return QSize(int(DotWidth + WeakDrill::Columns * Pitch), int(WeakDrill::Rows * RowPitch));
}

void DrillGrid::SetFactor(double factor) {
    m_factor = factor;
    // Both fonts are rebuilt at the factored point size, so the text grows with the cells.
    m_font = Fonts::Named(Fonts::Gothic, CellPoints * factor, true);
    m_dotFont = Fonts::Named(Fonts::Gothic, CellPoints * factor, true);
    update();
}

QRect DrillGrid::CellRect(int row, int column) const {
    // Cells start right of the dot column. A cell is CellHeight high inside a RowPitch row, which
    // leaves 45 twips at factor 1 below it for the underline.
    return ToPixels(Place{(DotWidth + column * Pitch) * m_factor, row * RowPitch * m_factor, Pitch * m_factor,
                          CellHeight * m_factor, 0});
}

QRect DrillGrid::DotRect(int row) const {
    return ToPixels(Place{0, row * RowPitch * m_factor, DotWidth * m_factor, CellHeight * m_factor, 0});
}

void DrillGrid::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    for (int row = 0; row < WeakDrill::Rows; ++row) {
        for (int column = 0; column < WeakDrill::Columns; ++column) {
            const QRect cell = CellRect(row, column);
            const WeakDrill::Cell& c = m_drill.At(row, column);
            // A band cell shows the band colour only, with no letter.
            if (c.Look == WeakDrill::CellLook::Band) {
                painter.fillRect(cell, m_band);
                continue;
            }
            painter.fillRect(cell, face);
            // A cell with no character, or one already typed, shows only the button face.
            if (c.Char.isNull() || c.Look == WeakDrill::CellLook::Typed)
                continue;
            QColor ink = Navy;
            if (c.Look == WeakDrill::CellLook::Separator)
                ink = SeparatorGrey;
            else if (c.Look == WeakDrill::CellLook::Missed)
                ink = Red;
            painter.setFont(m_font);
            painter.setPen(ink);
            painter.drawText(cell, Qt::AlignCenter, QString(c.Char));
        }
        // Only the row equal to MarkedRow is drawn in red.
        const bool marked = m_drill.MarkedRow() == row;
        const QRect first = CellRect(row, 0);
        const QRect last = CellRect(row, WeakDrill::Columns - 1);
        // A one-pixel line just under the cells, running from the first cell's left edge to the
        // last cell's right edge.
        painter.fillRect(QRect(first.left(), first.bottom() + 1, last.right() - first.left() + 1, 1),
                         marked ? Red : Black);
        if (marked) {
            painter.setFont(m_dotFont);
            painter.setPen(Red);
            painter.drawText(DotRect(row), Qt::AlignCenter, u"・"_s);
        }
    }
}
