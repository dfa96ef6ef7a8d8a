/*
 * Builds a frameless loading window with a caption and a segment bar, placed from a fixed layout
 * in the units ToPixels converts from. Step drives it. Each call sets the bar's fraction. Once the
 * timer started in the constructor has passed the delay, Step centres the window over the owner
 * and shows it. While the window is visible, Step forces a repaint and runs pending events other
 * than user input, so the bar keeps moving during a load that otherwise blocks the event loop.
 */
#include "ui/frmLoad.h"

#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"
#include "ui/widgets/SegmentBar.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

constexpr double Width = 3600;
constexpr double Height = 1080;
constexpr Place Caption{240, 150, 3120, 420, 12};
constexpr Place BarPlace{240, 660, 3120, 225, 0};

} // namespace

frmLoad::frmLoad(QWidget& owner, const QColor& colour, int delayMs)
    : QWidget(&owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_owner(owner), m_delayMs(delayMs) {
    setObjectName(u"frmLoad"_s);
    setAutoFillBackground(true);
    setFixedSize(ToPixels(Width), ToPixels(Height));
    auto* caption = NewLabel(u"Now Loading ...."_s, u"lblLoading"_s, this);
    caption->setFont(Fonts::Interface(Caption.FontPoints, true));
    caption->setAlignment(Qt::AlignCenter);
    ApplyPlace(*caption, Caption);
    m_bar = new SegmentBar(this);
    m_bar->SetColour(colour);
    ApplyPlace(*m_bar, BarPlace);
    // The delay counts from construction, not from the first Step, so a loading window made long
    // before its first step can show on that step.
    m_since.start();
}

void frmLoad::Step(double fraction) {
    m_bar->SetFraction(fraction);
    // Checked on every step, so a load that ends before the delay never shows the window. The
    // owner's frame is read at the moment of showing, so the window centres on where the owner is
    // then.
    if (!isVisible() && m_since.elapsed() >= m_delayMs) {
        const QRect owner = m_owner.frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
        show();
        raise();
    }
    if (isVisible()) {
        repaint();
        // User input is excluded, so a key or click cannot reach the program in the middle of a
        // load, while paint and other queued events are still handled.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
