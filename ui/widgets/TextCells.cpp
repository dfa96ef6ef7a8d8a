/*
 * Fills the shared cells either as a caption-free band with fore and back both the set colour, or
 * with the run's characters.
 */
#include "ui/widgets/TextCells.h"

void TextCells::ShowBand(QRgb setColour) {
    for (Cell& cell : m_cells)
        cell = Cell{QChar(), setColour, setColour};
}

void TextCells::ShowText(const RunText& text, QRgb setColour, QRgb face) {
    static const QRgb separatorGrey = qRgb(224, 224, 224);
    for (int i = 0; i < RunLength; ++i) {
        const QChar ch = text.Chars[i];
        m_cells[i] = Cell{ch, ch == u'_' ? separatorGrey : setColour, face};
    }
}
