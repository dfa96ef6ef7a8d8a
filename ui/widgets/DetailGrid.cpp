/*
 * Paints a fixed grid of text cells in one widget, keeping each cell's text, tool tip and colours
 * in arrays indexed by position, row * Columns + column. SetLayout has to run before anything
 * shows: it sets the widget's geometry and works out every cell's rectangle in widget coordinates,
 * and the setters, painting and tool tips all look up those rectangles. A setter invalidates only
 * its own cell's rectangle, and paintEvent redraws only the cells that meet the dirty area. Tool
 * tip events are answered from the cell under the pointer.
 */
#include "ui/widgets/DetailGrid.h"

#include "ui/Layout.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;

DetailGrid::DetailGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(u"DetailGrid"_s);
    setMouseTracking(true);
}

void DetailGrid::SetLayout(double left, double top, double pitch, double rowPitch) {
    // Rounding the whole grid's bounds once gives the origin from which every cell rectangle is
    // measured.
    const QRect bounds = ToPixels(Place{left, top, pitch * Columns, rowPitch * Rows, 0});
    setGeometry(bounds);
    for (int i = 0; i < CellCount; ++i) {
        // Edges rounded one by one: neighbouring cells touch, so word highlights form bands.
        const Place cell{left + pitch * (i % Columns), top + rowPitch * (i / Columns), pitch, rowPitch, 0};
        // Each cell is rounded from its own twip position and then moved into widget coordinates;
        // with pitch 100, cell 51 starts at left + 100, top + rowPitch.
        m_rects[i] = ToPixels(cell).translated(-bounds.topLeft());
    }
    update();
}

void DetailGrid::SetCellFont(const QFont& font) {
    m_font = font;
    update();
}

void DetailGrid::SetText(int position, const QString& text, const QString& toolTip) {
    // The position is not checked, so callers must keep it within 0 to CellCount - 1.
    m_cells[position].Text = text;
    m_cells[position].ToolTip = toolTip;
    update(m_rects[position]);
}

void DetailGrid::SetColours(int position, const QColor& fore, const QColor& back) {
    Cell& cell = m_cells[position];
    // An unchanged pair of colours costs no repaint.
    if (cell.Fore == fore && cell.Back == back)
        return;
    cell.Fore = fore;
    cell.Back = back;
    update(m_rects[position]);
}

int DetailGrid::CellAt(QPoint point) const {
    // Each row's first cell is tested vertically before its columns are scanned, so only one row's
    // columns are searched; before SetLayout every rectangle is empty and the result is -1.
    for (int row = 0; row < Rows; ++row) {
        const QRect& first = m_rects[row * Columns];
        if (point.y() < first.top() || point.y() > first.bottom())
            continue;
        for (int column = 0; column < Columns; ++column) {
            if (m_rects[row * Columns + column].contains(point))
                return row * Columns + column;
        }
    }
    return -1;
}

void DetailGrid::paintEvent(QPaintEvent* event) {
    const QRect dirty = event->rect();
    QPainter painter(this);
    painter.setFont(m_font);
    for (int i = 0; i < CellCount; ++i) {
        const QRect& rect = m_rects[i];
        if (!rect.intersects(dirty))
            continue;
        const Cell& cell = m_cells[i];
        // The background is filled even when the text is empty, so a cleared cell shows its
        // colour.
        painter.fillRect(rect, cell.Back);
        if (!cell.Text.isEmpty()) {
            painter.setPen(cell.Fore);
            painter.drawText(rect, Qt::AlignCenter, cell.Text);
        }
    }
}

bool DetailGrid::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int i = CellAt(help->pos());
    if (i >= 0 && !m_cells[i].ToolTip.isEmpty())
        QToolTip::showText(help->globalPos(), m_cells[i].ToolTip, this, m_rects[i]);
    else
        QToolTip::hideText();
    // Returning true marks every tool tip event handled, so the base class never shows the
    // widget's own tip.
    return true;
}
