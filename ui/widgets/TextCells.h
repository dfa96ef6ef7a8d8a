#pragma once

#include "practice/RunText.h"

#include <QChar>
#include <QRgb>

#include <array>

// What each of the 400 character cells shows. The grid and the strip both draw from it,
// so a keystroke changes one cell here and asks each view to repaint that cell only.
class TextCells {
public:
    struct Cell {
        QChar Char; // null: an empty caption
        QRgb Fore = 0;
        QRgb Back = 0;
    };

    // Idle: every cell a solid band in the set colour, no captions.
    void ShowBand(QRgb setColour);
    // GO: the characters on the face colour; separators in a light grey.
    void ShowText(const RunText& text, QRgb setColour, QRgb face);
    void Clear(int position) { m_cells[position].Char = QChar(); }
    void SetFore(int position, QRgb colour) { m_cells[position].Fore = colour; }

    const Cell& At(int position) const { return m_cells[position]; }

private:
    std::array<Cell, RunLength> m_cells{};
};
