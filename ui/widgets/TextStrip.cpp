/*
 * Draws the compact-mode strip from the shared TextCells through a cached band pixmap holding all
 * cells side by side. Refresh, a new font or a new cell size mark the band invalid; the next paint
 * rebuilds it whole, while UpdateCell patches one cell into a valid band and repaints it only if
 * it is in view. ScrollTo only moves which part of the band is copied, so scrolling never redraws
 * glyphs. Letters are prepared once per font in a QStaticText cache.
 */
#include "ui/widgets/TextStrip.h"

#include "practice/RunText.h"
#include "ui/widgets/TextCells.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The current cell stands this many cells from the strip's left edge.
constexpr int MarginCells = 3;
} // namespace

TextStrip::TextStrip(const TextCells& cells, QWidget* parent) : QWidget(parent), m_cells(cells) {
    setObjectName(u"TextStrip"_s);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // paintEvent fills the whole dirty rectangle itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TextStrip::SetCellSize(QSize size) {
    m_cellSize = size;
    Refresh();
}

void TextStrip::Refresh() {
    m_bandValid = false;
    update();
}

void TextStrip::SetBandTop(int top) {
    m_bandTop = top;
    update();
}

void TextStrip::SetCellFont(const QFont& font) {
    m_font = font;
    // Prepared glyphs carry the old font's layout and must be dropped.
    m_glyphs.clear();
    Refresh();
}

const QStaticText& TextStrip::Glyph(QChar c) {
    auto it = m_glyphs.find(c);
    if (it == m_glyphs.end()) {
        QStaticText text{QString(c)};
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laying the text out once here lets every later drawStaticText reuse it.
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
    // RunLength itself is allowed: the strip then shows no cells, only the margin and underline.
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
    // Only the margin left of the current cell is repainted.
    update(QRect(0, m_bandTop, MarginCells * m_cellSize.width(), m_cellSize.height()));
}

QRect TextStrip::CellRect(int position) const {
    // With cell width 12 and first cell 10, position 12 starts at x = (3 + 12 - 10) * 12 = 60.
    return QRect(QPoint((MarginCells + position - m_first) * m_cellSize.width(), m_bandTop), m_cellSize);
}

void TextStrip::UpdateCell(int position) {
    // An invalid band is skipped here; EnsureBand redraws every cell when it is next needed.
    if (m_bandValid && position >= 0 && position < RunLength) {
        QPainter painter(&m_band);
        painter.setFont(m_font);
        RenderCell(painter, position);
    }
    if (isVisible() && position >= m_first && position < m_first + m_visibleCells)
        update(CellRect(position));
}

void TextStrip::RenderCell(QPainter& painter, int position) {
    const TextCells::Cell& cell = m_cells.At(position);
    // Band coordinates: the cell sits at its position times the cell width, from the top of the
    // band.
    const QRect rect(QPoint(position * m_cellSize.width(), 0), m_cellSize);
    painter.fillRect(rect, QColor(cell.Back));
    if (cell.Char.isNull())
        return;
    painter.setPen(QColor(cell.Fore));
    const QStaticText& glyph = Glyph(cell.Char);
    const QSizeF size = glyph.size();
    painter.drawStaticText(QPointF(rect.left() + (rect.width() - size.width()) / 2,
                                   rect.top() + (rect.height() - size.height()) / 2),
                           glyph);
}

void TextStrip::EnsureBand() {
    if (m_bandValid)
        return;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels so the copy stays sharp: 400 cells of width 12 at ratio 2 give 9600
    // pixels.
    m_band = QPixmap(QSize(RunLength * m_cellSize.width(), m_cellSize.height()) * ratio);
    m_band.setDevicePixelRatio(ratio);
    QPainter painter(&m_band);
    painter.setFont(m_font);
    for (int i = 0; i < RunLength; ++i)
        RenderCell(painter, i);
    m_bandValid = true;
}

void TextStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    // Near the end fewer cells remain: first 390 with 25 visible stops at 400, showing 10 cells.
    const int last = std::min(m_first + m_visibleCells, RunLength);
    if (m_first < last) {
        EnsureBand();
        const QRect target = CellRect(m_first).united(CellRect(last - 1));
        // The source starts at the first visible cell in the band and has the target's logical
        // size; below it is scaled to device pixels, because the source rectangle of drawPixmap is
        // in the pixmap's own pixels.
        const QRect source(QPoint(m_first * m_cellSize.width(), 0), target.size());
        painter.drawPixmap(
            target, m_band,
            QRectF(source.topLeft() * m_band.devicePixelRatio(), source.size() * m_band.devicePixelRatio())
                .toRect());
    }
    painter.setFont(m_font);
    if (!m_digit.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, m_bandTop, MarginCells * m_cellSize.width(), m_cellSize.height()),
                         Qt::AlignCenter, m_digit);
    }
    // The strip's underline: under the cells in view.
    const int lineY = m_bandTop + m_cellSize.height() + 1;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(MarginCells * m_cellSize.width(), lineY,
                     (MarginCells + m_visibleCells) * m_cellSize.width() - 1, lineY);
    // The sunken frame is drawn last, over the edges of everything else.
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
}
