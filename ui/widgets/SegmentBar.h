#pragma once

#include <QColor>
#include <QWidget>

// The loading bar of the ranking viewer: 20 segments lit from the left in one colour.
class SegmentBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Segments = 20;

    explicit SegmentBar(QWidget* parent = nullptr);

    void SetColour(const QColor& colour);
    // 0 to 1 of the way; lights the segments up to there.
    void SetFraction(double fraction);
    int Lit() const { return m_lit; }
    QColor Colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    int m_lit = 0;
};
