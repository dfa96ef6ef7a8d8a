#include "ui/TextStrip.h"

#include "practice/RunText.h"
#include "ui/TextCells.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TextStrip::TextStrip(const TextCells& cells, QWidget* parent) : QWidget(parent), m_cells(cells) {
    setObjectName(QStringLiteral("TextStrip"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TextStrip::SetCellSize(QSize size) {
    m_cellSize = size;
    update();
}

void TextStrip::SetCellFont(const QFont& font) {
    m_font = font;
    update();
}

void TextStrip::ScrollTo(int position) {
    m_first = std::clamp(position, 0, RunLength - 1);
    update();
}

QRect TextStrip::CellRect(int position) const {
    return QRect(QPoint((position - m_first) * m_cellSize.width(), 0), m_cellSize);
}

void TextStrip::UpdateCell(int position) {
    if (isVisible() && position >= m_first && position < m_first + m_visibleCells)
        update(CellRect(position));
}

void TextStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setFont(m_font);
    const int last = std::min(m_first + m_visibleCells, RunLength);
    for (int i = m_first; i < last; ++i) {
        const QRect rect = CellRect(i);
        if (!rect.intersects(event->rect()))
            continue;
        const TextCells::Cell& cell = m_cells.At(i);
        painter.fillRect(rect, QColor(cell.Back));
        if (!cell.Char.isNull()) {
            painter.setPen(QColor(cell.Fore));
            painter.drawText(rect, Qt::AlignCenter, QString(cell.Char));
        }
    }
}
