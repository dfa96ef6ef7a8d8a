#pragma once

#include "ui/Layout.h"

#include <QColor>

#include <array>

// The pace lines of the best first-half and second-half paces, in the window and the graph.
inline const QColor FirstHalfColour(0x80, 0x80, 0xFF);
inline const QColor SecondHalfColour(0xFF, 0, 0xFF);

// The record detail window and its graphs are laid out at size step 4 and scaled by one factor
// per step. Small captions keep 8 or 9 points at the smallest step, where they would blur.
class DetailScale {
public:
    explicit DetailScale(int sizeStep)
        : m_step(ValidSizeStep(sizeStep)), m_factor(Factors[std::size_t(m_step - 1)]) {}

    int Step() const { return m_step; }
    double Factor() const { return m_factor; }

    double Points(double step4Points) const {
        return m_step == SizeStepCount && step4Points <= 9 ? step4Points : step4Points * m_factor;
    }
    // The place at this step, with its font size.
    Place operator()(const Place& step4) const {
        Place place = Scaled(step4, m_factor);
        place.FontPoints = Points(step4.FontPoints);
        return place;
    }
    // For a text whose box cannot grow: its font shrinks with the box at every step.
    Place WithShrinkingFont(const Place& step4) const { return Scaled(step4, m_factor); }

private:
    static constexpr std::array<double, SizeStepCount> Factors = {1.357, 1.286, 1.144, 1.0, 0.929};
    int m_step;
    double m_factor;
};
