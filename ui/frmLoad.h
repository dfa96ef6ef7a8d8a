#pragma once

#include <QElapsedTimer>
#include <QWidget>

class SegmentBar;

// The borderless "Now Loading ...." window with its 20-segment bar, centred over its owner.
// It stays hidden for a load that ends within the delay, so that a quick load does not flash.
class frmLoad final : public QWidget {
    Q_OBJECT

public:
    static constexpr int DefaultDelayMs = 150;

    frmLoad(QWidget& owner, const QColor& colour, int delayMs = DefaultDelayMs);

    // Moves the bar to `fraction` of the way; shows the window once the delay has passed and
    // lets the screen repaint.
    void Step(double fraction);
    const SegmentBar& Bar() const { return *m_bar; }

private:
    QWidget& m_owner;
    SegmentBar* m_bar = nullptr;
    QElapsedTimer m_since;
    int m_delayMs;
};
