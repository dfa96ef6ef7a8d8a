/*
 * Shows a keyboard heat map for one word set. The constructor reads per-key figures with
 * ReadKeyHeat, restores the miss-rate or mean-time view from the extra settings, and lays out its
 * widgets scaled by a per-step factor. KeyHeatPicture paints each key by asking the dialog for
 * KeyColour and KeyTip, so Refresh only has to reset the legend texts and the note and then
 * repaint. SetView switches the view, refreshes, and saves the choice back to the extra settings.
 * The keys and the legend take their colours from one three-stop gradient.
 */
#include "ui/frmKeyHeat.h"

#include "app/ExtraSettings.h"
#include "app/Program.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "ui/Fonts.h"
#include "ui/KeyGuid.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The client area at step 4, in twips; the other steps scale it, its places and its fonts by the
// key guide's own factors, so that the keyboard is the guide's at every step.
constexpr double ClientWidth = 4995;
constexpr double ClientHeight = 3420;
// This table is indexed by size step minus one. Step 4 has factor 1.0, so the twip constants here
// are the step-4 values.
constexpr std::array<double, SizeStepCount> Factors = {1.351, 1.294, 1.143, 1.0, 0.94};
constexpr double TextPoints = 9;

constexpr Place ViewCaption{180, 90, 780, 270, TextPoints};
constexpr Place ByMisses{960, 75, 1350, 300, TextPoints};
constexpr Place ByTime{2370, 75, 1650, 300, TextPoints};
constexpr double PictureLeft = 180;
constexpr double PictureTop = 450;
constexpr Place Low{180, 2205, 960, 270, TextPoints};
constexpr Place Scale{1200, 2235, 1500, 210, 0};
constexpr Place High{2760, 2205, 960, 270, TextPoints};
constexpr Place NoFigure{3900, 2235, 210, 210, 0};
constexpr Place NoFigureCaption{4170, 2205, 780, 270, TextPoints};
constexpr Place Note{180, 2550, 4635, 270, TextPoints};
constexpr Place Ok{3780, 2910, 1035, 375, TextPoints};

const QColor Edge(128, 128, 128);

// From pale yellow over orange to red: the hotter, the more the key needs training.
struct Stop {
    double At;
    QColor Colour;
};
// The stops must rise in At from 0 to 1, because both HeatColour's search and the legend gradient
// rely on that order.
const std::array<Stop, 3> Stops = {{
    {0.0, QColor(255, 250, 205)},
    {0.5, QColor(253, 160, 70)},
    {1.0, QColor(215, 25, 28)},
}};

// Makes a plain coloured rectangle: the palette's Window colour shows because auto-fill of the
// background is on.
QWidget* Swatch(const QString& name, const QColor& colour, QWidget* parent) {
    auto* swatch = new QWidget(parent);
    swatch->setObjectName(name);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    return swatch;
}

// The colour scale of the legend, coolest on the left.
class HeatScale final : public QWidget {
public:
    explicit HeatScale(QWidget* parent) : QWidget(parent) { setObjectName(u"picScale"_s); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The gradient runs left to right across the full width, so level 0 sits at the left edge,
        // next to the low label.
        QLinearGradient gradient(0, 0, width(), 0);
        for (const Stop& stop : Stops)
            gradient.setColorAt(stop.At, stop.Colour);
        painter.fillRect(rect(), gradient);
        painter.setPen(Edge);
        // The rectangle is shrunk by one pixel so that the border's right and bottom lines fall
        // inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

// The keys, each in its heat colour, with its numbers as tool tip.
class KeyHeatPicture final : public QWidget {
public:
    KeyHeatPicture(const frmKeyHeat& window, QWidget* parent) : QWidget(parent), m_window(window) {
        setObjectName(u"picKeys"_s);
    }

    // The key rectangles, the caption font and the widget size all come from the key guide at the
    // same step, so this keyboard matches the guide's. KeyAt and paintEvent rely on this having
    // run.
    void ApplySize(int sizeStep) {
        for (int key = 0; key < KeyCount; ++key)
            m_keys[std::size_t(key)] = KeyGuid::KeyRectAt(key, sizeStep);
        m_font = KeyGuid::CaptionFontAt(sizeStep);
        setFixedSize(KeyGuid::ClientSizeAt(sizeStep));
    }

    QRect KeyRect(int key) const { return m_keys[std::size_t(key)]; }

    // Returns the first key whose rectangle holds the point, or NoKey when none does, as in the
    // gaps between keys.
    int KeyAt(QPoint at) const {
        for (int key = 0; key < KeyCount; ++key) {
            if (m_keys[std::size_t(key)].contains(at))
                return key;
        }
        return NoKey;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setFont(m_font);
        for (int key = 0; key < KeyCount; ++key) {
            const QRect& rect = m_keys[std::size_t(key)];
            // Keys outside the region being repainted are skipped.
            if (!event->region().intersects(rect))
                continue;
            // The colour is asked from the dialog on every paint, so a change of view needs only
            // update().
            painter.fillRect(rect, m_window.KeyColour(key));
            painter.setPen(Edge);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            const QString caption = KeyGuid::CaptionAt(key);
            if (!caption.isEmpty()) {
                painter.setPen(Qt::black);
                painter.drawText(rect, Qt::AlignCenter, caption);
            }
        }
    }

    // Only tool-tip events are handled here; returning true stops the base class from showing a
    // tip of its own.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto* help = static_cast<QHelpEvent*>(event);
        const int key = KeyAt(help->pos());
        if (key != NoKey)
            QToolTip::showText(help->globalPos(), m_window.KeyTip(key), this, m_keys[std::size_t(key)]);
        else
            QToolTip::hideText();
        return true;
    }

private:
    const frmKeyHeat& m_window;
    std::array<QRect, KeyCount> m_keys{};
    QFont m_font;
};

frmKeyHeat::frmKeyHeat(const QString& dataDir, int set, int sizeStep, const FrameSize& frame, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_factor(Factors[std::size_t(ValidSizeStep(sizeStep) - 1)]),
      m_sizeStep(ValidSizeStep(sizeStep)), m_detailFile(DetailFileName(set)), m_pairFile(PairFileName(set)) {
    setObjectName(u"frmKeyHeat"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(u"キー別ヒートマップ　"_s + WordSetInfoOf(set).Name);

    m_viewCaption = NewLabel(u"色分け："_s, u"lblView"_s, this);
    m_byMisses = new QRadioButton(u"ミス率(&M)"_s, this);
    m_byMisses->setObjectName(u"optMisses"_s);
    m_byTime = new QRadioButton(u"平均時間(&T)"_s, this);
    m_byTime->setObjectName(u"optTime"_s);
    m_picture = new KeyHeatPicture(*this, this);
    m_low = NewLabel(QString(), u"lblLow"_s, this);
    m_low->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_scale = new HeatScale(this);
    m_high = NewLabel(QString(), u"lblHigh"_s, this);
    m_high->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_noFigure = Swatch(u"picNoFigure"_s, NoFigureColour(), this);
    m_noFigureCaption = NewLabel(u"記録なし"_s, u"lblNoFigure"_s, this);
    m_note = NewLabel(QString(), u"lblNote"_s, this);
    m_ok = NewDefaultOk(*this);

    // ReadKeyHeat also reports, through m_details and m_pairs, how each source file fared; Refresh
    // passes both on to build the note.
    m_heat = ReadKeyHeat(dataDir, set, &m_details, &m_pairs);
    // The radio button is checked before the toggled handlers are connected, so restoring the
    // saved view does not run SetView and save the view again.
    m_view = ExtraSettings::Load(dataDir).KeyHeatByTime ? HeatView::MeanTime : HeatView::MissRate;
    (m_view == HeatView::MissRate ? m_byMisses : m_byTime)->setChecked(true);
    connect(m_byMisses, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetView(HeatView::MissRate);
    });
    connect(m_byTime, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetView(HeatView::MeanTime);
    });

    const QSize client(ToPixels(ClientWidth * m_factor), ToPixels(ClientHeight * m_factor));
    setFixedSize(client);
    // The outer size adds the main window's frame without its menu bar. Show centres the window
    // with this size before the real frame exists.
    m_outer = client + QSize(ToPixels(frame.Width), ToPixels(frame.Height - frame.MenuBar));
    LayOut();
    Refresh();
    m_ok->setFocus();
}

void frmKeyHeat::LayOut() {
    const double f = m_factor;
    const auto place = [f](QWidget& widget, const Place& at) { ApplyPlace(widget, Scaled(at, f)); };
    place(*m_viewCaption, ViewCaption);
    place(*m_byMisses, ByMisses);
    place(*m_byTime, ByTime);
    m_picture->ApplySize(m_sizeStep);
    m_picture->move(ToPixels(PictureLeft * f), ToPixels(PictureTop * f));
    place(*m_low, Low);
    place(*m_scale, Scale);
    place(*m_high, High);
    place(*m_noFigure, NoFigure);
    place(*m_noFigureCaption, NoFigureCaption);
    place(*m_note, Note);
    place(*m_ok, Ok);
}

void frmKeyHeat::Refresh() {
    // The range is empty when no key has a figure in this view. The legend ends then stay blank,
    // and every key takes the no-figure colour.
    const auto range = m_heat.Range(m_view);
    m_low->setText(range ? HeatValueText(range->first, m_view) : QString());
    m_high->setText(range ? HeatValueText(range->second, m_view) : QString());
    m_note->setText(KeyHeatNote(m_heat, m_view, m_details, m_pairs, m_detailFile, m_pairFile));
    m_picture->update();
}

void frmKeyHeat::SetView(HeatView view) {
    // The early return ends a loop: setChecked below fires toggled, which calls SetView again with
    // the same view and stops here.
    if (view == m_view)
        return;
    m_view = view;
    (view == HeatView::MissRate ? m_byMisses : m_byTime)->setChecked(true);
    Refresh();
    // Read again before saving, so that choices other windows made meanwhile are kept.
    ExtraSettings extra = ExtraSettings::Load(m_dataDir);
    extra.KeyHeatByTime = view == HeatView::MeanTime;
    QString error;
    // Only the first failed save in this window shows a message; later failures stay silent.
    if (!extra.Save(m_dataDir, &error) && !m_saveFailureTold) {
        m_saveFailureTold = true;
        MessageBox::Show(this, error);
    }
}

// Blends linearly between the two stops around the level. For example, level 0.25 lies between the
// stops at 0 and 0.5, so t is 0.5. Red is then round(255 + (253 - 255) × 0.5) = 254, green is 205,
// and blue is lround(137.5) = 138.
QColor frmKeyHeat::HeatColour(double level) {
    // Clamping gives levels below 0 or above 1 the end colours.
    level = std::clamp(level, 0.0, 1.0);
    for (std::size_t i = 1; i < Stops.size(); ++i) {
        if (level > Stops[i].At)
            continue;
        const Stop& from = Stops[i - 1];
        const Stop& to = Stops[i];
        const double t = (level - from.At) / (to.At - from.At);
        const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        return QColor(mix(from.Colour.red(), to.Colour.red()), mix(from.Colour.green(), to.Colour.green()),
                      mix(from.Colour.blue(), to.Colour.blue()));
    }
    // This is returned only when the level lies above the At of every stop.
    return Stops.back().Colour;
}

QColor frmKeyHeat::NoFigureColour() {
    return QColor(210, 210, 210);
}

QColor frmKeyHeat::KeyColour(int key) const {
    const std::optional<double> value = m_heat.Value(key, m_view);
    const auto range = m_heat.Range(m_view);
    if (!value || !range)
        return NoFigureColour();
    // HeatLevel places the value within the view's low-to-high range. A key without a value, or a
    // view with no range at all, is drawn grey.
    return HeatColour(HeatLevel(*value, range->first, range->second));
}

QString frmKeyHeat::KeyTip(int key) const {
    // Keys outside 0 to KeyCount - 1 give an empty tip rather than indexing past the table.
    if (key < 0 || key >= KeyCount)
        return QString();
    return KeyHeatTip(key, m_heat.Keys[std::size_t(key)]);
}

QWidget& frmKeyHeat::Picture() const {
    return *m_picture;
}

QRect frmKeyHeat::KeyRect(int key) const {
    return m_picture->KeyRect(key);
}

void frmKeyHeat::Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                      bool keepOnScreen) {
    frmKeyHeat window(program.DataDir(), program.CurrentSet(), sizeStep, frame, &mainWindow);
    // Uses the primary screen when the main window is not yet on a screen.
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    const bool compact = program.Options().Number(NumberSlot::CompactMode) != 0;
    const QRect owner = mainWindow.frameGeometry();
    QPoint at = owner.topLeft();
    // Outside compact mode the window is centred using OuterSize. For example, a 1000-pixel-wide
    // owner and a 600-pixel window give an x offset of 200.
    if (!compact)
        at += QPoint((owner.width() - window.OuterSize().width()) / 2,
                     (owner.height() - window.OuterSize().height()) / 2);
    if (keepOnScreen)
        at = KeptOnScreen(QRect(at, window.OuterSize()), screen->geometry());
    window.move(at);
    MessageBox::Exec(window, window.objectName());
}
