#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class WeakDrill;

// The drill's ten rows of 15 letter cells, each row underlined, with the pacer's dot left of
// its row; painted in one widget from the drill's state.
class DrillGrid final : public QWidget {
    Q_OBJECT

public:
    DrillGrid(const WeakDrill& drill, QWidget* parent);

    // Size and cell places for a layout factor; the widget's own place is set by the caller.
    void SetFactor(double factor);
    void SetBandColour(const QColor& colour) { m_band = colour; }

    QRect CellRect(int row, int column) const;
    QRect DotRect(int row) const;
    const QFont& CellFont() const { return m_font; }
    const QFont& DotFont() const { return m_dotFont; }
    static QSize TwipsSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const WeakDrill& m_drill;
    double m_factor = 1;
    QFont m_font;
    QFont m_dotFont;
    QColor m_band;
};
