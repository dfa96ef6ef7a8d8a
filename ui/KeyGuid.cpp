#include "ui/KeyGuid.h"

#include "practice/RunText.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The keyboard at step 4, in twips: key pitch 300, keys 255 square.
constexpr double Pitch4 = 300;
constexpr double Key4 = 255;
constexpr double ClientWidth4 = 4635;
constexpr double ClientHeight4 = 1665;

struct Row {
    double Top;
    double FirstLeft;
    int FirstKey;
    int Keys;
};
// Digits, upper letters, home row, lower letters.
constexpr Row Rows[] = {{120, 240, 0, 13}, {420, 360, 13, 12}, {720, 480, 25, 12}, {1020, 600, 37, 11}};

struct WideKey {
    int Key;
    double Left;
    double Top;
    double Width;
};
constexpr WideKey WideKeys[] = {
    {BackSpaceKey, 4140, 120, 360},
    {LeftShiftKey, 120, 1020, 435},
    {RightShiftKey, 3900, 1020, 435},
    {SpaceKey, 1800, 1320, 855},
};

struct GuideStep {
    double Pitch;
    double KeySize;
    double FontPoints;
    double Factor; // of the window's client size
};
// Step 4 gives no font size; 9 pt sits between its neighbours' and fits the smaller keys.
constexpr std::array<GuideStep, SizeStepCount> Steps = {{
    {405, 345, 12, 1.351},
    {390, 330, 11, 1.294},
    {345, 285, 10, 1.143},
    {300, 255, 9, 1.0},
    {285, 240, 8, 0.94},
}};

Place Step4Place(int key) {
    for (const WideKey& wide : WideKeys) {
        if (wide.Key == key)
            return Place{wide.Left, wide.Top, wide.Width, Key4, 0};
    }
    for (const Row& row : Rows) {
        if (key < row.FirstKey + row.Keys)
            return Place{row.FirstLeft + Pitch4 * (key - row.FirstKey), row.Top, Key4, Key4, 0};
    }
    return Place{};
}

// Places follow the pitch; a wide key keeps its extra width in pitches, so every gap between
// neighbours stays the pitch minus the key size.
Place PlaceAt(int key, const GuideStep& step) {
    const Place at4 = Step4Place(key);
    const double ratio = step.Pitch / Pitch4;
    return Place{at4.Left * ratio, at4.Top * ratio, step.KeySize + (at4.Width - Key4) * ratio, step.KeySize,
                 0};
}

// Finger colours by a key's column: on this keyboard every row changes finger at the same
// columns; the columns from 9 on are the right little finger's.
const std::array<QColor, 10> FingerColours = {
    QColor(243, 240, 186),                        // left little
    QColor(193, 241, 167),                        // left ring
    QColor(145, 225, 205),                        // left middle
    QColor(137, 186, 211),                        // left index
    QColor(137, 186, 211), QColor(222, 174, 244), // right index
    QColor(222, 174, 244), QColor(255, 192, 128), // right middle
    QColor(239, 182, 167),                        // right ring
    QColor(252, 173, 206),                        // right little
};

const QColor Marked(255, 0, 0);
const QColor Edge(128, 128, 128);

} // namespace

KeyGuid::KeyGuid(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"KeyGuid"_s);
    setWindowTitle(u"キーのガイド"_s);
    // Opening it must not take the focus from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    for (int key = 0; key < KeyCount; ++key)
        m_captions[key] = CaptionAt(key);
    ApplySize(DefaultSizeStep);
}

void KeyGuid::ApplySize(int sizeStep) {
    m_sizeStep = ValidSizeStep(sizeStep);
    const GuideStep& step = Steps[m_sizeStep - 1];
    for (int key = 0; key < KeyCount; ++key)
        m_keys[key] = ToPixels(PlaceAt(key, step));
    m_font = Fonts::Interface(step.FontPoints);
    for (int key = 0; key < KeyCount; ++key) {
        m_glyphs[key] = QStaticText(m_captions[key]);
        m_glyphs[key].setTextFormat(Qt::PlainText);
        m_glyphs[key].prepare(QTransform(), m_font);
    }
    setFixedSize(ToPixels(ClientWidth4 * step.Factor), ToPixels(ClientHeight4 * step.Factor));
    update();
}

QString KeyGuid::CaptionAt(int key) {
    return KeyCaption(key).replace(u'\\', u'\u00A5');
}

QRect KeyGuid::KeyRectAt(int key, int sizeStep) {
    if (key < 0 || key >= KeyCount)
        return QRect();
    return ToPixels(PlaceAt(key, Steps[ValidSizeStep(sizeStep) - 1]));
}

QSize KeyGuid::ClientSizeAt(int sizeStep) {
    const GuideStep& step = Steps[ValidSizeStep(sizeStep) - 1];
    return QSize(ToPixels(ClientWidth4 * step.Factor), ToPixels(ClientHeight4 * step.Factor));
}

QFont KeyGuid::CaptionFontAt(int sizeStep) {
    return Fonts::Interface(Steps[ValidSizeStep(sizeStep) - 1].FontPoints);
}

void KeyGuid::PlaceOver(const QRect& ownerFrame, const FrameSize& frame, double barTopTwips) {
    move(ownerFrame.left(), ownerFrame.top() + ToPixels(frame.Height + barTopTwips));
}

void KeyGuid::Embed(QWidget& surface) {
    setParent(&surface, Qt::Widget);
    m_embedded = true;
}

QWidget* KeyGuid::Owner() const {
    return m_embedded ? window() : parentWidget();
}

void KeyGuid::ShowGuide(const RunText& text, int position) {
    if (!isVisible())
        return;
    KeyStroke next;
    if (!m_missedOnly && position >= 0 && position < RunLength)
        next = KeyOf(text.Chars[position]);
    for (int key = 0; key < KeyCount; ++key)
        SetMarked(key, key == next.Key || key == next.Shift);
}

void KeyGuid::MarkMissedKey(const RunText& text, int position) {
    if (!isVisible() || position < 0 || position >= RunLength)
        return;
    const KeyStroke missed = KeyOf(text.Chars[position]);
    SetMarked(missed.Key, true);
    SetMarked(missed.Shift, true);
}

void KeyGuid::MarkBackSpace() {
    if (isVisible())
        SetMarked(BackSpaceKey, true);
}

void KeyGuid::RestoreGuide() {
    for (int key = 0; key < KeyCount; ++key)
        SetMarked(key, false);
}

QColor KeyGuid::KeyColour(int key) const {
    return m_marked[key] ? Marked : OwnColour(key);
}

QList<int> KeyGuid::MarkedKeys() const {
    QList<int> keys;
    for (int key = 0; key < KeyCount; ++key) {
        if (m_marked[key])
            keys << key;
    }
    return keys;
}

QColor KeyGuid::OwnColour(int key) const {
    if (key == BackSpaceKey)
        return Qt::white;
    if (key == LeftShiftKey || key == RightShiftKey || key == SpaceKey)
        return palette().color(QPalette::Button);
    for (const Row& row : Rows) {
        if (key < row.FirstKey + row.Keys)
            return FingerColours[std::min(key - row.FirstKey, int(FingerColours.size()) - 1)];
    }
    return palette().color(QPalette::Button);
}

void KeyGuid::SetMarked(int key, bool marked) {
    if (key < 0 || key >= KeyCount || m_marked[key] == marked)
        return;
    m_marked[key] = marked;
    update(m_keys[key]);
}

void KeyGuid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setFont(m_font);
    for (int key = 0; key < KeyCount; ++key) {
        const QRect& rect = m_keys[key];
        if (!event->region().intersects(rect))
            continue;
        painter.fillRect(rect, KeyColour(key));
        painter.setPen(Edge);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        if (!m_captions[key].isEmpty()) {
            painter.setPen(Qt::black);
            const QSizeF size = m_glyphs[key].size();
            painter.drawStaticText(QPointF(rect.left() + (rect.width() - size.width()) / 2,
                                           rect.top() + (rect.height() - size.height()) / 2),
                                   m_glyphs[key]);
        }
    }
}

void KeyGuid::GiveFocusBack() {
    // A modal window of the program keeps the focus it has.
    QWidget* owner = Owner();
    if (!owner || !owner->isVisible() || QApplication::activeModalWidget())
        return;
    owner->activateWindow();
}

void KeyGuid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    GiveFocusBack();
}

// Where the platform still lets the guide take the focus, keys typed meanwhile go on to the
// main window's focused control, which is where the run reads them.
void KeyGuid::ForwardKey(QKeyEvent* event) {
    QWidget* owner = Owner();
    if (!owner) {
        event->ignore();
        return;
    }
    QWidget* target = owner->focusWidget() ? owner->focusWidget() : owner;
    QCoreApplication::sendEvent(target, event);
}

void KeyGuid::keyPressEvent(QKeyEvent* event) {
    ForwardKey(event);
}

void KeyGuid::keyReleaseEvent(QKeyEvent* event) {
    ForwardKey(event);
}

void KeyGuid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        GiveFocusBack();
}

void KeyGuid::hideEvent(QHideEvent* event) {
    // Marks of a run do not outlive the window: it opens with every key in its own colour.
    if (!event->spontaneous())
        m_marked.fill(false);
    QWidget::hideEvent(event);
}

void KeyGuid::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}
