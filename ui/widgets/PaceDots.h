#pragma once

#include "practice/Targets.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <array>

// The three pace dots and the ghost's hollow cell, drawn in a see-through layer over the text
// grid (or the compact strip). Being a widget of their own, they come back whenever what lies
// under them is repainted, and a tick repaints only the few pixels each one leaves and enters.
class PaceDots final : public QWidget {
    Q_OBJECT

public:
    static constexpr int DotCount = 3;

    struct Dot {
        QPoint At; // centre, in this widget's pixels
        bool Shown = false;

        bool operator==(const Dot&) const = default;
    };
    using Dots = std::array<Dot, DotCount>;

    explicit PaceDots(QWidget* parent);

    // Pen width in pixels, 1 to 5; anything else is the default.
    void SetDotSize(int pixels);
    int DotSize() const { return m_size; }

    // Blue, yellow, red; a later dot covers an earlier one.
    void Move(const Dots& dots);
    // The ghost's outline just inside a cell, under the dots; an empty rectangle hides it.
    void MoveGhost(const QRect& cell);
    // Dots and ghost.
    void Clear();
    const Dots& Current() const { return m_dots; }
    const QRect& GhostCell() const { return m_ghost; }

    // The pixels a dot at `centre` may touch.
    QRect DotRect(QPoint centre) const;

    static QColor Colour(int dot);
    static QColor GhostColour();
    static constexpr int GhostLine = 2; // pixels

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The outline's pixels: the cell less its inside.
    QRegion GhostRing(const QRect& cell) const;

    Dots m_dots{};
    QRect m_ghost;
    int m_size = DefaultDotSize;
};

// A tick's dots on the layer over the text grid. The layer covers the main window's client
// area from its top-left corner, so the grid's places apply as they are.
PaceDots::Dots GridPaceDots(double elapsed, const MarkerPaces& paces, int sizeStep);

// A tick's dots on the layer over the compact strip frame (its top-left corner is the layer's).
// firstCell is the current cell, whose left edge stands at firstCellLeft pixels in the layer;
// cellPixels is the strip's cell width; visibleCells the cells over the strip's underline.
PaceDots::Dots StripPaceDots(double elapsed, const MarkerPaces& paces, int sizeStep, int firstCell,
                             int visibleCells, int firstCellLeft, int cellPixels);
