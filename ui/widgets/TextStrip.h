#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QWidget>

class TextCells;

// The strip frame of compact mode: a band of the 400 cells that scrolls one cell per correct
// key, so that the current cell stays three cells from the left edge. Only the current cell and
// the cells after it up to the visible count are drawn, with a line under them; the countdown
// digit stands in the margin left of the current cell.
class TextStrip final : public QWidget {
    Q_OBJECT

public:
    TextStrip(const TextCells& cells, QWidget* parent);

    void SetCellSize(QSize size);
    void SetBandTop(int top);
    void SetCellFont(const QFont& font);
    void SetVisibleCells(int count);
    // The band scrolled so that this position is the current cell.
    void ScrollTo(int position);
    void UpdateCell(int position);
    // Every cell may have changed (a new text, the band of a reset).
    void Refresh();
    void SetCountdownDigit(const QString& digit);

    int First() const { return m_first; }
    QRect CellRect(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Every scroll repaints the cells in view: they are drawn once into a band image, and a
    // paint copies the part in view. Letters are laid out once per font.
    const QStaticText& Glyph(QChar c);
    void EnsureBand();
    void RenderCell(QPainter& painter, int position);

    const TextCells& m_cells;
    QHash<QChar, QStaticText> m_glyphs;
    QPixmap m_band;
    bool m_bandValid = false;
    QFont m_font;
    QSize m_cellSize{12, 17};
    int m_bandTop = 3;
    int m_first = 0;
    int m_visibleCells = 25;
    QString m_digit;
};
