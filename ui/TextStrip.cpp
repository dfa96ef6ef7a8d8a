/*
 * Paints the compact band's cells from a shared TextCells, starting MarginCells cells in from the
 * left so that the margin can hold a countdown digit. ScrollTo picks the first cell and UpdateCell
 * repaints one visible cell. paintEvent fills the common background once, then draws only the
 * differing backgrounds and the glyphs inside the damaged area. Glyphs are cached per character as
 * prepared static text, and the cache is cleared whenever the font changes.
 */
#include "ui/TextStrip.h"

#include "practice/RunText.h"
#include "ui/TextCells.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {
// The current cell stands this many cells from the strip's left edge.
constexpr int MarginCells = 3;
} // namespace

// The cells are held by reference, so the TextCells must outlive the strip.
TextStrip::TextStrip(const TextCells& cells, QWidget* parent) : QWidget(parent), m_cells(cells) {
    setObjectName(QStringLiteral("TextStrip"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The strip may be marked opaque because paintEvent fills its whole damaged rect itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TextStrip::SetCellSize(QSize size) {
    m_cellSize = size;
    update();
}

void TextStrip::SetBandTop(int top) {
    m_bandTop = top;
    update();
}

void TextStrip::SetCellFont(const QFont& font) {
    m_font = font;
    // The cached glyphs were prepared for the old font, so they are cleared and rebuilt on demand.
    m_glyphs.clear();
    update();
}

const QStaticText& TextStrip::Glyph(QChar c) {
    auto it = m_glyphs.find(c);
    if (it == m_glyphs.end()) {
        QStaticText text{QString(c)};
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), m_font);
        it = m_glyphs.insert(c, text);
    }
    return *it;
}

void TextStrip::SetVisibleCells(int count) {
    m_visibleCells = count;
    update();
}

void TextStrip::ScrollTo(int position) {
    // position may reach RunLength, which leaves no cells in view.
    const int first = std::clamp(position, 0, RunLength);
    if (first == m_first)
        return;
    m_first = first;
    update();
}

void TextStrip::SetCountdownDigit(const QString& digit) {
    if (digit == m_digit)
        return;
    m_digit = digit;
    // Only the margin area that holds the digit is repainted.
    update(QRect(0, m_bandTop, MarginCells * m_cellSize.width(), m_cellSize.height()));
}

QRect TextStrip::CellRect(int position) const {
    // With a 12-pixel cell width and m_first at 10, position 12 lands at x = (3 + 2) * 12 = 60.
    return QRect(QPoint((MarginCells + position - m_first) * m_cellSize.width(), m_bandTop), m_cellSize);
}

void TextStrip::UpdateCell(int position) {
    // Cells that are hidden or scrolled out of view are not queued for repaint.
    if (isVisible() && position >= m_first && position < m_first + m_visibleCells)
        update(CellRect(position));
}

void TextStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setFont(m_font);
    const int last = std::min(m_first + m_visibleCells, RunLength);
    // The cells ahead share one background (the set colour): one fill for all, then only the
    // cells that differ.
    const QRgb band = m_first < last ? m_cells.At(m_first).Back : 0;
    if (m_first < last)
        painter.fillRect(CellRect(m_first).united(CellRect(last - 1)) & event->rect(), QColor(band));
    for (int i = m_first; i < last; ++i) {
        const QRect rect = CellRect(i);
        if (!rect.intersects(event->rect()))
            continue;
        const TextCells::Cell& cell = m_cells.At(i);
        if (cell.Back != band)
            painter.fillRect(rect, QColor(cell.Back));
        if (!cell.Char.isNull()) {
            painter.setPen(QColor(cell.Fore));
            const QStaticText& glyph = Glyph(cell.Char);
            const QSizeF size = glyph.size();
            // Each glyph is centred in its cell by its prepared size.
            painter.drawStaticText(QPointF(rect.left() + (rect.width() - size.width()) / 2,
                                           rect.top() + (rect.height() - size.height()) / 2),
                                   glyph);
        }
    }
    if (!m_digit.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, m_bandTop, MarginCells * m_cellSize.width(), m_cellSize.height()),
                         Qt::AlignCenter, m_digit);
    }
    // The strip's underline: under the cells in view.
    const int lineY = m_bandTop + m_cellSize.height() + 1;
    painter.setPen(palette().color(QPalette::WindowText));
    // The underline spans every visible cell, even past the end of the run.
    painter.drawLine(MarginCells * m_cellSize.width(), lineY,
                     (MarginCells + m_visibleCells) * m_cellSize.width() - 1, lineY);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
}
