#pragma once

#include <QFont>
#include <QWidget>

class TextCells;

// The one-line band of compact mode: the cells from the current one onwards, painted in
// one widget. Only the cells in view are drawn, so a keystroke stays cheap here too.
class TextStrip final : public QWidget {
    Q_OBJECT

public:
    TextStrip(const TextCells& cells, QWidget* parent);

    void SetCellSize(QSize size);
    void SetCellFont(const QFont& font);
    void SetVisibleCells(int count) {
        m_visibleCells = count;
        update();
    }
    // The band scrolled so that this position stands at the strip's left.
    void ScrollTo(int position);
    void UpdateCell(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect CellRect(int position) const;

    const TextCells& m_cells;
    QFont m_font;
    QSize m_cellSize{12, 17};
    int m_first = 0;
    int m_visibleCells = 25;
};
