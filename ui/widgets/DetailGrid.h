#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <array>

// The 400 letters of a stored run in 8 rows of 50, painted in one widget. Each cell keeps its
// own ink, background and tool tip; a change repaints that cell only.
class DetailGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Rows = 8;
    static constexpr int Columns = 50;
    static constexpr int CellCount = Rows * Columns;

    struct Cell {
        QString Text;
        QString ToolTip;
        QColor Fore;
        QColor Back;
    };

    explicit DetailGrid(QWidget* parent);

    // Places the grid in its parent: geometry in the parent's twips, already scaled.
    void SetLayout(double left, double top, double pitch, double rowPitch);
    void SetCellFont(const QFont& font);

    void SetText(int position, const QString& text, const QString& toolTip);
    void SetColours(int position, const QColor& fore, const QColor& back);
    const Cell& At(int position) const { return m_cells[position]; }

    QRect CellRect(int position) const { return m_rects[position]; }
    // The cell under a point of the widget, or -1.
    int CellAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QFont m_font;
    std::array<Cell, CellCount> m_cells;
    std::array<QRect, CellCount> m_rects;
};
