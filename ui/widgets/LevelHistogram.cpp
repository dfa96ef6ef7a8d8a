/*
 * Draws a bar chart of a LevelDistribution's counts over LevelBinCount bins, laid out from twip
 * constants through ToPixels. Bars are scaled to the largest count among bins 1 and up; bin 0
 * stands at full height, with breaks, when it outnumbers them. HoverAt keeps the bin under the
 * pointer, fed by mouse moves and cleared on leave or by a new distribution, and paintEvent draws
 * a tip box for that bin. SetMarker puts a red "v" over one bin. The public rectangle, text and
 * font helpers compute the same places and fonts that paintEvent draws with.
 */
#include "ui/widgets/LevelHistogram.h"

#include "ui/Fonts.h"
#include "ui/Layout.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// In twips, as the rest of the layout: bins 90 apart with a gap of 90 before each group,
// bars 75 wide and 465 high for the largest count, the "v" 150 above its bar.
constexpr double LeftMargin = 120;
constexpr double Pitch = 90;
constexpr double BarWidth = 75;
constexpr double FullHeight = 465;
constexpr double MarkAbove = 150;
constexpr double Base = 840;
constexpr double LabelTop = 870;
constexpr double LabelHeight = 210;
constexpr double LabelPoints = 7;
constexpr double TipPoints = 8;

struct Group {
    const char* Text;
    int First;
    int Last;
};
// Each group is a label and the first and last bins it covers; its first bin is one of those that
// Left puts a gap before.
constexpr Group Groups[] = {
    {"-", 0, 0}, {"J  -  A", 1, 10}, {"SJ - SA", 11, 20}, {"SS - XB", 21, 30}, {"XA - ", 31, 38}};

// Bins up to 20 are black, 21 to 30 blue, and those beyond red.
QColor BarColour(int bin) {
    if (bin <= 20)
        return Qt::black;
    return bin <= 30 ? QColor(0, 0, 255) : QColor(255, 0, 0);
}

} // namespace

LevelHistogram::LevelHistogram(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void LevelHistogram::SetDistribution(const LevelDistribution& distribution) {
    m_distribution = distribution;
    m_tipBin = -1;
    update();
}

void LevelHistogram::SetMarker(const QString& level) {
    // The level is trimmed, so padded text still finds its bin.
    if (const auto bin = LevelBin(level.trimmed())) {
        m_marker = *bin;
        update();
    }
}

// Each group start at or below the bin adds one gap of Pitch: bin 11 passes 1 and 11, so it stands
// at 120 + 90 × (11 + 2) = 1290 twips.
int LevelHistogram::Left(int bin) const {
    int gaps = 0;
    for (const int first : {1, 11, 21, 31})
        gaps += bin >= first ? 1 : 0;
    return ToPixels(LeftMargin + Pitch * (bin + gaps));
}

int LevelHistogram::Largest() const {
    // Bin 0 is left out, so Counts needs at least two entries.
    return *std::max_element(m_distribution.Counts.begin() + 1, m_distribution.Counts.end());
}

bool LevelHistogram::BinZeroCut() const {
    return m_distribution.Counts[0] > Largest();
}

int LevelHistogram::BarHeight(int bin) const {
    const int count = m_distribution.Counts[bin];
    if (count <= 0)
        return 0;
    // With a largest count of 200 and count 1, count * full / 200 floors to 0; std::max keeps any
    // bin with a count at least one pixel high. The qint64 product keeps count * full from
    // overflowing an int.
    const int full = ToPixels(FullHeight);
    if (bin == 0 && BinZeroCut())
        return full;
    // Bins above 0 never exceed the largest; a largest of 0 leaves only a cut bin 0.
    return std::max(1, int(qint64(count) * full / Largest()));
}

QRect LevelHistogram::BarRect(int bin) const {
    const int height = BarHeight(bin);
    if (height == 0)
        return {};
    return QRect(Left(bin), ToPixels(Base) - height, ToPixels(BarWidth), height);
}

QRect LevelHistogram::ColumnRect(int bin) const {
    // The column reaches from the highest place a mark can stand down to the base, so pointing
    // into the space above a short bar still finds its bin.
    const int top = ToPixels(Base - FullHeight - MarkAbove);
    return QRect(Left(bin), top, ToPixels(Pitch), ToPixels(Base) - top);
}

void LevelHistogram::HoverAt(QPoint point) {
    int found = -1;
    for (int bin = 0; bin < LevelBinCount; ++bin) {
        // The last column that holds the point wins.
        if (ColumnRect(bin).contains(point))
            found = bin;
    }
    // The widget repaints only when the hovered bin changes.
    if (found != m_tipBin) {
        m_tipBin = found;
        update();
    }
}

QString LevelHistogram::TipText() const {
    if (m_tipBin < 0)
        return {};
    // The tip is the bin's label, then the count followed by 名.
    return LevelBinText(m_tipBin, m_distribution.BeyondZf) + u' ' +
           QString::number(m_distribution.Counts[m_tipBin]) + u"名"_s;
}

QFont LevelHistogram::TipFont() const {
    return Fonts::Interface(TipPoints);
}

QRect LevelHistogram::TipRect() const {
    if (m_tipBin < 0)
        return {};
    const QFontMetrics metrics(TipFont());
    // Eight pixels of padding across and two down.
    const int width = metrics.horizontalAdvance(TipText()) + 8;
    const int height = metrics.height() + 2;
    // The box is centred on the bin's left edge and clamped inside the widget; a box wider than
    // the widget is pinned to 0.
    const int left = std::clamp(Left(m_tipBin) - width / 2, 0, std::max(0, this->width() - width));
    return QRect(left, 0, width, height);
}

int LevelHistogram::GroupCount() {
    return int(std::size(Groups));
}

QString LevelHistogram::GroupText(int group) const {
    return QString::fromLatin1(Groups[group].Text);
}

QRect LevelHistogram::GroupRect(int group) const {
    // The label runs from half a pitch before the first bin to half a pitch past the last bin's
    // column.
    const int left = Left(Groups[group].First) - ToPixels(Pitch) / 2;
    const int right = Left(Groups[group].Last) + ToPixels(Pitch) + ToPixels(Pitch) / 2;
    return QRect(left, ToPixels(LabelTop), right - left, ToPixels(LabelHeight));
}

QFont LevelHistogram::GroupFont() const {
    return Fonts::Interface(LabelPoints);
}

void LevelHistogram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int base = ToPixels(Base);
    painter.setPen(Qt::black);
    // The baseline spans every bin's column, with 2 pixels more at each end.
    painter.drawLine(Left(0) - 2, base, Left(LevelBinCount - 1) + ToPixels(Pitch) + 2, base);
    for (int bin = 0; bin < LevelBinCount; ++bin) {
        const QRect bar = BarRect(bin);
        if (bar.isEmpty())
            continue;
        painter.fillRect(bar, BarColour(bin));
        if (bin == 0 && BinZeroCut()) {
            // Two short breaks: the bar is taller than drawn.
            painter.setPen(QPen(palette().color(QPalette::Window), 1));
            const int middle = bar.top() + bar.height() / 3;
            painter.drawLine(bar.left(), middle + 2, bar.right(), middle - 1);
            painter.drawLine(bar.left(), middle + 5, bar.right(), middle + 2);
            painter.setPen(Qt::black);
        }
    }
    painter.setFont(GroupFont());
    for (int group = 0; group < GroupCount(); ++group)
        painter.drawText(GroupRect(group), Qt::AlignHCenter | Qt::AlignTop, GroupText(group));
    if (m_marker >= 0) {
        // The mark stands MarkAbove over the top of the marked bar, or over the baseline when that
        // bin's count is 0, in a 12-pixel box 4 pixels wider than the bar on each side.
        const int top = base - BarHeight(m_marker) - ToPixels(MarkAbove);
        painter.setPen(QColor(255, 0, 0));
        painter.setFont(Fonts::Interface(TipPoints, true));
        const QRect mark(Left(m_marker) - 4, top - 12, ToPixels(BarWidth) + 8, 12);
        painter.drawText(mark, Qt::AlignHCenter | Qt::AlignBottom, u"v"_s);
    }
    // The tip is drawn last, so it covers bars, labels and the mark.
    if (m_tipBin >= 0) {
        const QRect tip = TipRect();
        painter.fillRect(tip, QColor(255, 255, 225));
        painter.setPen(Qt::black);
        painter.drawRect(tip.adjusted(0, 0, -1, -1));
        painter.setFont(TipFont());
        painter.drawText(tip, Qt::AlignCenter, TipText());
    }
}

void LevelHistogram::mouseMoveEvent(QMouseEvent* event) {
    HoverAt(event->position().toPoint());
}

void LevelHistogram::leaveEvent(QEvent*) {
    // A point at (-1, -1) lies in no column, so leaving clears the tip.
    HoverAt(QPoint(-1, -1));
}
