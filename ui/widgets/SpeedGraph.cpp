#include "ui/widgets/SpeedGraph.h"

#include "analysis/RunAnalysis.h"
#include "practice/RunText.h"
#include "ui/DetailScale.h"
#include "ui/Widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The graph in twips at step 4: column c at x = 15 c + 270; the slowest stretch at the bottom
// line, the fastest at the top line.
constexpr int ColumnWidth = 15;
constexpr int XOrigin = 270;
constexpr double TopY = 150;
constexpr double BottomY = 1500;
constexpr double Height = BottomY - TopY;
constexpr int FirstColumn = 10;
constexpr int LastColumn = 413;
constexpr int ColumnsPerLap = 52; // 50 keys and the two empty columns
constexpr int KeysPerLap = 50;
constexpr double DotSpacing = 30; // at the step's size; step-4 twips are this divided by the scale
// A dot set this far to the left lands in the pixel column that rounding would leave empty.
constexpr int Doubling = 7;
// The box lies on the side of the graph away from the pointer.
constexpr int BoxSwitchColumn = 213;
constexpr double BoxLeftWhenRight = 480;
constexpr double BoxLeftWhenLeft = 3870;
constexpr double ReadyShownLeft = 5925;
constexpr double ReadyHiddenLeft = 7800;

// Wide enough for a four-digit speed ("1125.7 st") at every step.
constexpr Place Box{0, 1590, 3000, 495, 0};
constexpr Place BoxCaption{60, 30, 1560, 210, 8};
constexpr Place BoxValue{1620, 30, 840, 210, 8};
constexpr Place BoxLevel{2520, 30, 420, 210, 8};
constexpr double BoxSecondRow = 225;
constexpr Place Stability{4920, 2160, 780, 240, 9};
constexpr double StabilityPitch = 840;
constexpr Place Ready{ReadyHiddenLeft, 600, 900, 300, 12};
constexpr Place FinalAverage{6540, 0, 900, 240, 8};

const QColor Grey(0x80, 0x80, 0x80);
const QColor LightGrey(0xC0, 0xC0, 0xC0);
const QColor Black(0, 0, 0);
const QColor Red(0xFF, 0, 0);
const QColor MissCursor(0xFF, 0xC0, 0xC0);
const QColor PlainCursor(0xC0, 0xC0, 0xFF);

bool IsGapColumn(int column) {
    return column % ColumnsPerLap >= KeysPerLap;
}

QLabel* BoxLabel(const QString& text, const QString& name, QWidget* parent, Qt::Alignment alignment) {
    QLabel* label = NewLabel(text, name, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void SetFamily(QLabel& label, const QString& family) {
    QFont font = label.font();
    font.setFamily(family);
    label.setFont(font);
}

} // namespace

SpeedGraph::SpeedGraph(QWidget* parent) : QWidget(parent) {
    setObjectName(u"SpeedGraph"_s);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_box = new QFrame(this);
    m_box->setObjectName(u"fraSpeedBox"_s);
    m_box->setFrameShape(QFrame::Box);
    m_box->hide();
    m_instantCaption = BoxLabel(u"瞬間速度（赤） ："_s, u"lblBoxInstantCaption"_s, m_box, Qt::AlignLeft);
    m_instant = BoxLabel(QString(), u"lblBoxInstant"_s, m_box, Qt::AlignRight);
    m_instantLevel = BoxLabel(QString(), u"lblBoxInstantLevel"_s, m_box, Qt::AlignHCenter);
    m_averageCaption = BoxLabel(u"平均速度（青） ："_s, u"lblBoxAverageCaption"_s, m_box, Qt::AlignLeft);
    m_average = BoxLabel(QString(), u"lblBoxAverage"_s, m_box, Qt::AlignRight);
    m_averageLevel = BoxLabel(QString(), u"lblBoxAverageLevel"_s, m_box, Qt::AlignHCenter);

    const char* const tips[] = {"ラップ安定度", "高速側安定度", "低速側安定度"};
    const char* const names[] = {"lblLapStability", "lblHighStability", "lblLowStability"};
    for (std::size_t i = 0; i < m_stability.size(); ++i) {
        m_stability[i] = BoxLabel(QString(), QString::fromLatin1(names[i]), this, Qt::AlignRight);
        m_stability[i]->setToolTip(QString::fromUtf8(tips[i]));
    }
    m_ready = BoxLabel(u"Ready"_s, u"lblGraphReady"_s, this, Qt::AlignLeft);
    SetTextColour(*m_ready, Red);
    m_finalAverage = BoxLabel(QString(), u"lblGraphAverage"_s, this, Qt::AlignLeft);
}

int SpeedGraph::ColumnTwips(int column) const {
    return int(std::lround(m_scale * (ColumnWidth * column + XOrigin)));
}

int SpeedGraph::PixelY(double graphY) const {
    return ToPixels(m_scale * graphY);
}

double SpeedGraph::HeightOf(double speed) const {
    if (m_analysis->SpeedRange <= 0)
        return BottomY - Height / 2.0;
    return BottomY - (speed - m_analysis->WorstSpeed) * Height / m_analysis->SpeedRange;
}

void SpeedGraph::AddDot(Dots& dots, int xTwips, double graphY, bool doubled) const {
    // A height outside the widget shows nothing, however far out an odd record puts it.
    if (!(graphY >= m_shownTop && graphY <= m_shownBottom))
        return;
    const int y = PixelY(graphY);
    dots.Pixels.emplace_back(ToPixels(xTwips), y);
    // The middle of the pixel that the grid would fill.
    const double exactY = m_scale * graphY / TwipsPerPixel + 0.5;
    dots.Exact.emplace_back(xTwips / TwipsPerPixel + 0.5, exactY);
    if (doubled) {
        dots.Pixels.emplace_back(ToPixels(xTwips - Doubling), y);
        dots.Exact.emplace_back((xTwips - Doubling) / TwipsPerPixel + 0.5, exactY);
    }
}

// A step of the curve: dots from the height of one position towards that of the next, never
// past it, as a loop with a fixed spacing that includes its end when it lands on it. Only the
// part inside the widget is walked: in a record whose speeds barely differ a step can be
// millions of twips long.
void SpeedGraph::AddRun(Dots& dots, int column, double from, double to) const {
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    const int x = ColumnTwips(column);
    // Only the enlarged steps leave pixel columns empty between the graph's columns.
    const bool doubled = m_sizeStep <= 3 && x % ColumnWidth > Doubling;
    const double spacing = (to >= from ? DotSpacing : -DotSpacing) / m_scale;
    const bool down = spacing > 0;
    const double entry = down ? m_shownTop : m_shownBottom;
    // A step that starts outside is taken up at its last dot before the widget's edge.
    const double skipped = (down ? from < entry : from > entry) ? std::floor((entry - from) / spacing) : 0;
    const double start = from + skipped * spacing;
    const int most = int((m_shownBottom - m_shownTop) / std::fabs(spacing)) + 2;
    for (int k = 0; k <= most; ++k) {
        const double y = start + k * spacing;
        if ((down ? y > to : y < to) || (down ? y > m_shownBottom : y < m_shownTop))
            break;
        AddDot(dots, x, y, doubled && skipped == 0 && k == 0);
    }
}

void SpeedGraph::SetRun(const RunAnalysis& analysis, int sizeStep, double scale, const QColor& textColour) {
    m_analysis = &analysis;
    m_sizeStep = sizeStep;
    m_scale = scale;
    m_textColour = textColour;
    const DetailScale at(sizeStep);

    // The heights that can show: the widget with a pixel to spare, never less than the graph's lines.
    m_shownTop = -TwipsPerPixel / scale;
    m_shownBottom = std::max((height() + 1) * TwipsPerPixel / scale, BottomY + TwipsPerPixel / scale);

    m_top.Clear();
    m_bottom.Clear();
    m_averageLine.Clear();
    const double finalAverage = HeightOf(analysis.AvgSpeed);
    for (int column = FirstColumn; column <= LastColumn; ++column) {
        if (IsGapColumn(column))
            continue;
        const int x = ColumnTwips(column);
        const bool doubled = x % ColumnWidth > Doubling;
        AddDot(m_top, x, TopY, doubled);
        AddDot(m_bottom, x, BottomY, doubled);
        if (column >= FirstSpeedPosition)
            AddDot(m_averageLine, x, finalAverage, doubled);
    }

    for (int i = FirstSpeedPosition; i < RunLength - 1; ++i) {
        auto& average = m_averageDots[std::size_t(i)];
        auto& instant = m_instantDots[std::size_t(i)];
        average.Clear();
        instant.Clear();
        AddRun(average, GraphColumn(i), HeightOf(AverageSpeedAt(analysis, i)),
               HeightOf(AverageSpeedAt(analysis, i + 1)));
        AddRun(instant, GraphColumn(i), HeightOf(InstantSpeed(analysis, i)),
               HeightOf(InstantSpeed(analysis, i + 1)));
    }

    const std::array<int, 2> paceAt = {analysis.FirstHalfAt, analysis.SecondHalfAt};
    for (std::size_t line = 0; line < paceAt.size(); ++line) {
        auto& dots = m_paceDots[line];
        dots.Clear();
        const double y = HeightOf(AverageSpeedAt(analysis, paceAt[line]));
        // Every other column, so that the line reads as dotted beside the solid average line.
        for (int column = GraphColumn(paceAt[line]); column <= LastColumn; column += 2)
            AddDot(dots, ColumnTwips(column), y, true);
    }

    // The labels on the graph.
    ApplyPlace(*m_box, at(Box));
    const std::pair<QLabel*, Place> boxLabels[] = {
        {m_instantCaption, BoxCaption},
        {m_instant, BoxValue},
        {m_instantLevel, BoxLevel},
        {m_averageCaption, Shifted(BoxCaption, 0, BoxSecondRow)},
        {m_average, Shifted(BoxValue, 0, BoxSecondRow)},
        {m_averageLevel, Shifted(BoxLevel, 0, BoxSecondRow)},
    };
    for (const auto& [label, place] : boxLabels)
        ApplyPlace(*label, at(place));
    SetTextColour(*m_instant, Red);
    SetTextColour(*m_average, textColour);

    const QString texts[] = {analysis.LapStability, analysis.HighSideStability, analysis.LowSideStability};
    for (std::size_t i = 0; i < m_stability.size(); ++i) {
        m_stability[i]->setText(texts[i]);
        ApplyPlace(*m_stability[i], at(Shifted(Stability, StabilityPitch * double(i), 0)));
    }
    ApplyPlace(*m_ready, at(Ready));
    Place average = FinalAverage;
    average.Top = std::clamp(finalAverage, m_shownTop, m_shownBottom) - average.Height / 2;
    ApplyPlace(*m_finalAverage, at(average));
    SetTextColour(*m_finalAverage, textColour);

    m_cursor = -1;
    m_box->hide();
    m_paceLine = PaceLine::None;
    ShowCurvesUpTo(RunLength - 1);
}

std::size_t SpeedGraph::DotCount() const {
    std::size_t count = m_top.Pixels.size() + m_bottom.Pixels.size() + m_averageLine.Pixels.size();
    for (const auto* curve : {&m_averageDots, &m_instantDots}) {
        for (const auto& dots : *curve)
            count += dots.Pixels.size();
    }
    for (const auto& dots : m_paceDots)
        count += dots.Pixels.size();
    return count;
}

void SpeedGraph::ShowCurvesUpTo(int end) {
    if (end == m_curvesEnd)
        return;
    m_curvesEnd = end;
    update();
}

void SpeedGraph::SetPaceLine(PaceLine line) {
    if (line == m_paceLine)
        return;
    m_paceLine = line;
    update();
}

QRect SpeedGraph::CursorRect(int position) const {
    const int x = ToPixels(ColumnTwips(GraphColumn(position)));
    const int top = PixelY(TopY);
    return QRect(x, top, 1, PixelY(BottomY) - top + 1);
}

void SpeedGraph::ShowCursor(int position, bool missed) {
    const QColor colour = missed ? MissCursor : PlainCursor;
    if (position == m_cursor && colour == m_cursorColour)
        return;
    if (m_cursor >= 0)
        update(CursorRect(m_cursor));
    m_cursor = position;
    m_cursorColour = colour;
    update(CursorRect(position));
}

void SpeedGraph::HideCursor() {
    if (m_cursor < 0)
        return;
    update(CursorRect(m_cursor));
    m_cursor = -1;
}

void SpeedGraph::ShowBox(int position, const BoxTexts& texts) {
    const DetailScale at(m_sizeStep);
    Place box = Box;
    box.Left = GraphColumn(position) + 2 > BoxSwitchColumn ? BoxLeftWhenRight : BoxLeftWhenLeft;
    ApplyPlace(*m_box, at(box));
    m_instant->setText(texts.Instant);
    m_instantLevel->setText(texts.InstantLevel);
    SetFamily(*m_instantLevel, texts.InstantFont);
    m_average->setText(texts.Average);
    m_averageLevel->setText(texts.AverageLevel);
    SetFamily(*m_averageLevel, texts.AverageFont);
    m_box->show();
}

void SpeedGraph::HideBox() {
    m_box->hide();
}

void SpeedGraph::SetStabilityVisible(bool visible) {
    for (QLabel* label : m_stability)
        label->setVisible(visible);
}

void SpeedGraph::SetReady(bool shown) {
    Place ready = Ready;
    ready.Left = shown ? ReadyShownLeft : ReadyHiddenLeft;
    ApplyPlace(*m_ready, DetailScale(m_sizeStep)(ready));
}

void SpeedGraph::SetAverageText(const QString& text) {
    m_finalAverage->setText(text);
}

int SpeedGraph::PositionAtPixel(int x) const {
    const long column = std::lround((x * TwipsPerPixel / m_scale - XOrigin) / ColumnWidth);
    if (column < 0 || IsGapColumn(int(column)))
        return -1;
    const int position = int(column / ColumnsPerLap) * KeysPerLap + int(column % ColumnsPerLap);
    return position >= FirstSpeedPosition && position < RunLength ? position : -1;
}

void SpeedGraph::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_analysis)
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // On a finer device the curves follow their exact heights instead of stepping a whole
    // logical pixel at a time; on a plain one they keep to the pixel grid, crisp.
    const bool fine = painter.paintEngine()->paintDevice()->devicePixelRatio() > 1;
    painter.setRenderHint(QPainter::Antialiasing, fine);
    auto draw = [&painter, fine](const Dots& dots, const QColor& colour) {
        painter.setPen(colour);
        if (fine)
            painter.drawPoints(dots.Exact.data(), int(dots.Exact.size()));
        else
            painter.drawPoints(dots.Pixels.data(), int(dots.Pixels.size()));
    };
    draw(m_top, Grey);
    draw(m_bottom, Black);
    draw(m_averageLine, LightGrey);
    if (m_cursor >= 0)
        painter.fillRect(CursorRect(m_cursor), m_cursorColour);
    if (m_paceLine == PaceLine::FirstHalf)
        draw(m_paceDots[0], FirstHalfColour);
    else if (m_paceLine == PaceLine::SecondHalf)
        draw(m_paceDots[1], SecondHalfColour);
    const int end = std::min(m_curvesEnd, RunLength - 1);
    for (int i = FirstSpeedPosition; i < end; ++i)
        draw(m_averageDots[std::size_t(i)], m_textColour);
    for (int i = FirstSpeedPosition; i < end; ++i)
        draw(m_instantDots[std::size_t(i)], Red);
}
