/*
 * Paints the normal-mode grid from the shared TextCells, which callers change before calling
 * UpdateCell so that only that cell's rectangle is repainted. SetLayout turns the layout's places
 * into pixel rectangles relative to the widget once, and paintEvent redraws only the cells,
 * underlines and shown marks that meet the dirty rectangle. The rectangles start empty, so nothing
 * is drawn before SetLayout runs.
 */
#include "ui/widgets/TextGrid.h"

#include "ui/widgets/TextCells.h"

#include <QPaintEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

TextGrid::TextGrid(const TextCells& cells, QWidget* parent) : QWidget(parent), m_cells(cells) {
    setObjectName(u"TextGrid"_s);
    // Keys reach the run through the window's preview; the grid takes the focus during a run
    // only so that no input method composes for it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TextGrid::SetLayout(const MainLayout::Grid& grid) {
    const QRect bounds = ToPixels(grid.Bounds());
    setGeometry(bounds);
    const QPoint origin = bounds.topLeft();

    // The widget's geometry is the grid's bounds, so every rectangle is moved by the grid's origin
    // into widget coordinates.
    auto local = [&](double left, double top, double width, double height) {
        return ToPixels(Place{left, top, width, height, 0}).translated(-origin);
    };
    for (int i = 0; i < Rows * Columns; ++i) {
        // Cells run row by row: cell 57 lies in row 1, column 7.
        const double left = grid.Left + grid.Pitch * (i % Columns);
        const double top = grid.Top + grid.RowPitch * (i / Columns);
        m_cellRects[i] = local(left, top, grid.CellWidth, grid.CellHeight);
    }
    for (int row = 0; row < Rows; ++row) {
        const double top = grid.Top + grid.RowPitch * row + grid.Underline;
        // One pixel high and as wide as all 50 columns of pitch.
        m_underlines[row] = local(grid.Left, top, grid.Pitch * Columns, TwipsPerPixel);
    }
    // Marks exist only between rows, so the last row has none.
    for (int row = 0; row < MarkCount; ++row) {
        const double top = grid.Top + grid.RowPitch * row + grid.MarkTop;
        m_marks[row] = local(grid.Left + grid.MarkLeft, top, grid.MarkLength, TwipsPerPixel);
    }
    update();
}

void TextGrid::SetCellFont(const QFont& font) {
    m_font = font;
    update();
}

void TextGrid::SetMark(int row, bool visible) {
    // An unchanged mark causes no repaint.
    if (m_markVisible[row] == visible)
        return;
    m_markVisible[row] = visible;
    update(m_marks[row]);
}

void TextGrid::HideMarks() {
    for (int row = 0; row < MarkCount; ++row)
        SetMark(row, false);
}

void TextGrid::paintEvent(QPaintEvent* event) {
    const QRect dirty = event->rect();
    QPainter painter(this);
    painter.setFont(m_font);
    for (int i = 0; i < Rows * Columns; ++i) {
        const QRect& rect = m_cellRects[i];
        // A single-cell update paints only that cell; all others are skipped.
        if (!rect.intersects(dirty))
            continue;
        const TextCells::Cell& cell = m_cells.At(i);
        painter.fillRect(rect, QColor(cell.Back));
        if (!cell.Char.isNull()) {
            painter.setPen(QColor(cell.Fore));
            painter.drawText(rect, Qt::AlignCenter, QString(cell.Char));
        }
    }
    // Underlines and marks are painted after the cells, so they lie on top of any cell they
    // overlap.
    const QColor line(Qt::black);
    for (const QRect& rect : m_underlines) {
        if (rect.intersects(dirty))
            painter.fillRect(rect, line);
    }
    for (int row = 0; row < MarkCount; ++row) {
        if (m_markVisible[row] && m_marks[row].intersects(dirty))
            painter.fillRect(m_marks[row], line);
    }
}
