/*
 * Paints an overlay of DotCount coloured pace dots and a green ghost ring around one cell, over a
 * grid drawn elsewhere. It keeps only the dots' centres and visibility, the dot size and the ghost
 * cell, and each change invalidates just the old and new areas. Callers compute Dots with
 * GridPaceDots or StripPaceDots, which turn elapsed time and paces into pixel centres, and hand
 * them to Move; MoveGhost outlines a cell and Clear hides everything. paintEvent returns early
 * unless the dirty area touches a dot or the ring, since the grid under the layer repaints often.
 */
#include "ui/widgets/PaceDots.h"

#include "ui/Layout.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

PaceDots::PaceDots(QWidget* parent) : QWidget(parent) {
    setObjectName(u"PaceDots"_s);
    // Clicks and the pointer belong to what lies under the dots.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With no background painted, the grid shows through everywhere except the dots and the ring.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void PaceDots::SetDotSize(int pixels) {
    const int size = ValidDotSize(pixels);
    if (size == m_size)
        return;
    // The old and the new extent of every dot on screen.
    for (const Dot& dot : m_dots) {
        if (dot.Shown)
            update(DotRect(dot.At));
    }
    // The size changes between the two passes, so each pass invalidates the dots at its own size.
    m_size = size;
    for (const Dot& dot : m_dots) {
        if (dot.Shown)
            update(DotRect(dot.At));
    }
}

QRect PaceDots::DotRect(QPoint centre) const {
    // As painted: n pixels across, the extra pixel of an even size to the right and below.
    const int left = centre.x() - (m_size - 1) / 2;
    // With size 4, (4 - 1) / 2 = 1, so a dot centred at x covers x - 1 to x + 2.
    const int top = centre.y() - (m_size - 1) / 2;
    return QRect(left, top, m_size, m_size);
}

QColor PaceDots::Colour(int dot) {
    // A dot's colour comes from its index: blue, yellow, red.
    static const QColor colours[DotCount] = {QColor(0, 0, 255), QColor(255, 255, 0), QColor(255, 0, 0)};
    return colours[dot];
}

void PaceDots::Move(const Dots& dots) {
    for (int i = 0; i < DotCount; ++i) {
        Dot& old = m_dots[std::size_t(i)];
        const Dot& next = dots[std::size_t(i)];
        // An unchanged dot, or one hidden both before and after, needs no repaint; a hidden dot
        // keeps its old place because that place is never drawn.
        if (old == next || (!old.Shown && !next.Shown))
            continue;
        if (old.Shown)
            update(DotRect(old.At));
        if (next.Shown)
            update(DotRect(next.At));
        old = next;
    }
}

QColor PaceDots::GhostColour() {
    return QColor(0, 160, 0);
}

QRegion PaceDots::GhostRing(const QRect& cell) const {
    if (cell.isEmpty())
        return {};
    // The ring is the cell minus the cell inset by GhostLine on every side; a cell too small for
    // the inset leaves the whole cell to fill.
    return QRegion(cell).subtracted(QRegion(cell.adjusted(GhostLine, GhostLine, -GhostLine, -GhostLine)));
}

void PaceDots::MoveGhost(const QRect& cell) {
    if (cell == m_ghost)
        return;
    // Both the old and the new ring are invalidated; an empty rectangle gives an empty region.
    update(GhostRing(m_ghost));
    update(GhostRing(cell));
    m_ghost = cell;
}

void PaceDots::Clear() {
    Move(Dots{});
    MoveGhost(QRect());
}

void PaceDots::paintEvent(QPaintEvent* event) {
    // Most paint events here come from the grid's own cells under this layer: leave at once.
    const QRect dirty = event->rect();
    bool touched = GhostRing(m_ghost).intersects(dirty);
    for (const Dot& dot : m_dots)
        touched = touched || (dot.Shown && DotRect(dot.At).intersects(dirty));
    if (!touched)
        return;
    QPainter painter(this);
    if (!m_ghost.isEmpty()) {
        for (const QRect& piece : GhostRing(m_ghost))
            painter.fillRect(piece, GhostColour());
    }
    for (int i = 0; i < DotCount; ++i) {
        const Dot& dot = m_dots[std::size_t(i)];
        if (!dot.Shown)
            continue;
        // An n-pixel square, its corners cut from 4 pixels on so that it reads as round.
        const int left = dot.At.x() - (m_size - 1) / 2;
        const int top = dot.At.y() - (m_size - 1) / 2;
        // With size 5 and a cut of 1, rows 0 and 4 are 3 pixels wide from left + 1, and rows 1 to
        // 3 fill all 5.
        const int cut = m_size >= 4 ? 1 : 0;
        for (int row = 0; row < m_size; ++row) {
            const int inset = row == 0 || row == m_size - 1 ? cut : 0;
            painter.fillRect(left + inset, top + row, m_size - 2 * inset, 1, Colour(i));
        }
    }
}

PaceDots::Dots GridPaceDots(double elapsed, const MarkerPaces& paces, int sizeStep) {
    PaceDots::Dots dots;
    for (int i = 0; i < PaceDots::DotCount; ++i) {
        const GridDot dot = GridDotAt(elapsed, paces[std::size_t(i)], sizeStep);
        // GridDotAt's twip place is rounded to pixels.
        dots[std::size_t(i)] = PaceDots::Dot{QPoint(ToPixels(dot.X), ToPixels(dot.Y)), dot.Shown};
    }
    return dots;
}

PaceDots::Dots StripPaceDots(double elapsed, const MarkerPaces& paces, int sizeStep, int firstCell,
                             int visibleCells, int firstCellLeft, int cellPixels) {
    const int y = ToPixels(PaceLayoutFor(sizeStep).StripDotY);
    PaceDots::Dots dots;
    for (int i = 0; i < PaceDots::DotCount; ++i) {
        const double x = StripDotX(elapsed, paces[std::size_t(i)], sizeStep);
        // A dot out of view keeps the default Dot, the same value Clear passes to Move to hide the
        // dots.
        if (!StripDotInView(x, sizeStep, firstCell, visibleCells))
            continue;
        const double cells = StripDotCells(x, sizeStep, firstCell);
        // The dot lies a number of cells past firstCell, turned into pixels and rounded: 2.5 cells
        // at 20 pixels put it 50 pixels right of firstCellLeft.
        dots[std::size_t(i)] =
            PaceDots::Dot{QPoint(firstCellLeft + int(std::lround(cells * cellPixels)), y), true};
    }
    return dots;
}
