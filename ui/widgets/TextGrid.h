#pragma once

#include "ui/Layout.h"

#include <QFont>
#include <QWidget>

#include <array>

class TextCells;

// The 8 x 50 character cells of normal mode, their row underlines and the continuation
// marks, painted in one widget. A keystroke repaints only the cell it changed.
class TextGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Rows = 8;
    static constexpr int Columns = 50;
    static constexpr int MarkCount = Rows - 1;

    TextGrid(const TextCells& cells, QWidget* parent);

    // Places the grid in its parent's client area and lays out the cells.
    void SetLayout(const MainLayout::Grid& grid);
    void SetCellFont(const QFont& font);

    void UpdateCell(int position) { update(m_cellRects[position]); }
    // The mark after the last cell of a row: a word runs on into the next row.
    void SetMark(int row, bool visible);
    void HideMarks();
    bool MarkVisible(int row) const { return m_markVisible[row]; }

    QRect CellRect(int position) const { return m_cellRects[position]; }
    const QFont& CellFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TextCells& m_cells;
    QFont m_font;
    std::array<QRect, Rows * Columns> m_cellRects;
    std::array<QRect, Rows> m_underlines;
    std::array<QRect, MarkCount> m_marks;
    std::array<bool, MarkCount> m_markVisible{};
};
