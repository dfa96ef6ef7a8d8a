/*
 * Paints a row of Segments segments, the first m_lit in the set colour and the rest light grey.
 * Both setters repaint only on a real change.
 */
#include "ui/widgets/SegmentBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

SegmentBar::SegmentBar(QWidget* parent) : QWidget(parent), m_colour(0, 0, 128) {
    setObjectName(u"SegmentBar"_s);
}

void SegmentBar::SetColour(const QColor& colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void SegmentBar::SetFraction(double fraction) {
    // Rounds to the nearest segment and clamps, so 0.52 of 20 lights 10, and values beyond 0 or 1
    // stop at 0 or 20.
    const int lit = std::clamp(int(std::lround(fraction * Segments)), 0, Segments);
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

void SegmentBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double pitch = double(width()) / Segments;
    for (int i = 0; i < Segments; ++i) {
        const int left = int(std::lround(i * pitch));
        // Ending two pixels before the next left edge leaves a one-pixel gap between segments, and
        // every segment is at least one pixel wide.
        const int right = int(std::lround((i + 1) * pitch)) - 2;
        const QRect segment(left, 0, std::max(1, right - left + 1), height());
        if (i < m_lit)
            painter.fillRect(segment, m_colour);
        else
            painter.fillRect(segment, QColor(224, 224, 224));
    }
}
