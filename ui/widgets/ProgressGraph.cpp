/*
 * Lays out and paints a progress chart in two stages. Place turns the chart into pixel positions
 * for bands, axis texts, date grid lines, day points, run dots, drill points and the No. 1 marks,
 * and paintEvent only draws those stored results. SetChart and resizeEvent both call Place, so the
 * positions follow every new chart and every new size. X and Y map a date and a time in seconds
 * onto the plot rectangle, which Place sets before it uses them. TipAt searches the same stored
 * points for the tool tip that event shows, and an empty chart skips the layout and shows its
 * reason in a centred label.
 */
#include "ui/widgets/ProgressGraph.h"

#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor Paper(255, 255, 255);
const QColor Axis(128, 128, 128);
const QColor Grid(224, 224, 224);
const QColor Ink(64, 64, 64);
const QColor NewTopRing(0, 0, 255);
const QColor No1Red(255, 0, 0);

// The four families of the scale in four light tints; every other band a shade darker, so that
// neighbouring levels stay apart.
QColor BandFill(const QString& code, int index) {
    // Two-character codes starting with Z or X, other two-character codes, and other codes except
    // "-" each get a tint; "-" keeps this grey.
    QColor fill(236, 236, 236);
    if (code.size() == 2 && code[0] == u'Z')
        fill = QColor(252, 230, 230);
    else if (code.size() == 2 && code[0] == u'X')
        fill = QColor(252, 242, 222);
    else if (code.size() == 2)
        fill = QColor(232, 246, 232);
    else if (code != u"-"_s)
        fill = QColor(230, 238, 252);
    // Odd indexes take the darker shade, so bands 0, 2, 4 share one tone and bands 1, 3, 5 the
    // other.
    return index % 2 ? fill.darker(106) : fill;
}

// Days between date labels: the first of these that leaves room for a label.
constexpr int LabelSteps[] = {1, 2, 5, 7, 14, 30, 61, 91, 182, 365, 730, 1461, 3652};

} // namespace

ProgressGraph::ProgressGraph(QWidget* parent) : QWidget(parent) {
    setObjectName(u"picGraph"_s);
    // Opaque painting holds because paintEvent always fills the whole rectangle with Paper first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The reason label stays hidden until SetChart gives it text.
    m_empty = new QLabel(this);
    m_empty->setObjectName(u"lblEmpty"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
}

QFont ProgressGraph::TextFont() const {
    return Fonts::Named(Fonts::Gothic, m_points);
}

void ProgressGraph::SetChart(ProgressChart chart, const QColor& colour, double points) {
    m_chart = std::move(chart);
    m_colour = colour;
    m_points = points;
    // The label is shown only when the chart carries a reason; Place runs before update, so the
    // next paint already uses the new chart's positions.
    m_empty->setFont(Fonts::Interface(points));
    m_empty->setText(m_chart.Empty);
    m_empty->setVisible(!m_chart.Empty.isEmpty());
    Place();
    update();
}

void ProgressGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every stored position depends on the widget's size, so a resize reruns the whole layout.
    Place();
}

int ProgressGraph::X(QDate day, double fraction) const {
    // The span counts both end days. For example, 10 days on a 200-pixel plot put day 3 with
    // fraction 0.5 at 3.5 * 200 / 10 = 70 pixels right of the plot's left edge.
    const double days = double(m_chart.From.daysTo(m_chart.To) + 1);
    const double at = double(m_chart.From.daysTo(day)) + fraction;
    return m_plot.left() + int(std::lround(at * m_plot.width() / days));
}

int ProgressGraph::Y(float seconds) const {
    // Top maps to the plot's top and Bottom to its bottom, so slower times lie lower. With Top 20,
    // Bottom 60 and a height of 400, 40 seconds lands 200 pixels down. A span that is not above
    // zero, NaN included, puts everything on the top line.
    const double span = double(m_chart.Bottom - m_chart.Top);
    if (!(span > 0))
        return m_plot.top();
    return m_plot.top() + int(std::lround(double(seconds - m_chart.Top) * m_plot.height() / span));
}

void ProgressGraph::Place() {
    // Everything is cleared first, so an empty chart or a plot too small to use leaves nothing of
    // the last layout to paint.
    m_bands.clear();
    m_texts.clear();
    m_gridX.clear();
    m_dayPoints.clear();
    m_dotPoints.clear();
    m_drillPoints.clear();
    m_dots = QImage();
    m_newTops.clear();
    m_no1Y = -1;
    m_no1Point = QPoint(-1, -1);

    const QFontMetrics metrics(TextFont());
    const int line = metrics.height();
    // The left margin holds four digits of edge labels and the right margin two-letter codes; the
    // bottom margin keeps a line for the dates.
    const int left = metrics.horizontalAdvance(u"0000"_s) + 8;
    const int right = metrics.horizontalAdvance(u"ZZ"_s) + 10;
    m_plot = rect().adjusted(left, line / 2 + 2, -right, -(line + 4));
    m_empty->setGeometry(m_plot.left(), m_plot.center().y() - line, m_plot.width(), 2 * line);
    // Past this point the plot is at least 2 x 2 pixels and the chart has data.
    if (!m_chart.Empty.isEmpty() || m_plot.width() < 2 || m_plot.height() < 2)
        return;

    // Bands, their codes on the right and their edges in seconds on the left, each label only
    // where it keeps a line's room from the one before.
    int lastCode = -line;
    // Starting a line above zero lets the first label at or below y = 0 always pass the spacing
    // test.
    int lastEdge = -line;
    auto edgeLabel = [&](float seconds) {
        const int y = Y(seconds);
        if (y - lastEdge < line)
            return;
        lastEdge = y;
        // The 'g' format with 4 significant digits keeps edge labels short enough for the left
        // margin.
        m_texts.push_back(Text{QString::number(double(seconds), 'g', 4),
                               QRect(0, y - line / 2, left - 4, line), Qt::AlignRight | Qt::AlignVCenter});
    };
    // Each band runs from its Faster edge down to its Slower edge. Its code sits at the band's
    // centre, and its Faster edge gets a label; the chart's Bottom is labelled after the loop,
    // which closes the last band.
    for (std::size_t i = 0; i < m_chart.Bands.size(); ++i) {
        const ChartBand& band = m_chart.Bands[i];
        const int top = Y(band.Faster);
        const int bottom = Y(band.Slower);
        m_bands.push_back(
            Band{QRect(m_plot.left(), top, m_plot.width(), bottom - top), BandFill(band.Code, int(i))});
        const int centre = (top + bottom) / 2;
        if (centre - lastCode >= line) {
            lastCode = centre;
            m_texts.push_back(Text{band.Code, QRect(m_plot.right() + 5, centre - line / 2, right - 6, line),
                                   Qt::AlignLeft | Qt::AlignVCenter});
        }
        edgeLabel(band.Faster);
    }
    edgeLabel(m_chart.Bottom);

    // Date labels from today back, as far apart as a label is wide.
    const qint64 days = m_chart.From.daysTo(m_chart.To) + 1;
    // Over 400 days, labels show year and month instead of month and day.
    const bool byMonth = days > 400;
    const int labelWidth = metrics.horizontalAdvance(u"00/00"_s) + 8;
    const double perDay = double(m_plot.width()) / double(days);
    // The first step whose width in pixels reaches a label's width wins, and the largest step is
    // the fallback. For example, with 3 pixels per day and labels 40 wide, steps 1, 2, 5 and 7
    // give 3, 6, 15 and 21 pixels, and 14 gives 42, so the step is 14.
    int step = LabelSteps[std::size(LabelSteps) - 1];
    for (const int candidate : LabelSteps) {
        if (candidate * perDay >= labelWidth) {
            step = candidate;
            break;
        }
    }
    // The walk starts at To, so the newest day anchors the labels; a label whose box would leave
    // the widget is skipped, but the walk goes on.
    for (QDate day = m_chart.To; day >= m_chart.From; day = day.addDays(-step)) {
        const int x = X(day, 0.5);
        const QRect box(x - labelWidth / 2, m_plot.bottom() + 3, labelWidth, line);
        if (box.left() < 0 || box.right() > width())
            continue;
        m_gridX.push_back(x);
        m_texts.push_back(Text{day.toString(byMonth ? u"yy/MM"_s : u"MM/dd"_s), box, Qt::AlignCenter});
    }

    // A mark per day only where days lie a few pixels apart; closer, the line says it all.
    m_dayMarks = perDay >= 4;
    m_dayPoints.reserve(m_chart.Days.size());
    for (const ChartDay& day : m_chart.Days) {
        m_dayPoints.push_back(QPoint(X(day.Date, 0.5), Y(day.Best)));
        if (day.NewTop)
            m_newTops.push_back(m_dayPoints.back());
    }

    // Dots: each run where it was typed in its day, set into a picture of the plot as 2 x 2
    // pixels, so that painting does not grow with the history.
    m_dotPoints.reserve(m_chart.Dots.size());
    if (!m_chart.Dots.empty()) {
        // Writing pixels directly needs a premultiplied colour for this format. Overlapping runs
        // overwrite rather than blend, so a crowded place looks like a single run.
        m_dots = QImage(m_plot.size(), QImage::Format_ARGB32_Premultiplied);
        m_dots.fill(Qt::transparent);
        const QRgb faint = qPremultiply(qRgba(m_colour.red(), m_colour.green(), m_colour.blue(), 80));
        const qint64 origin = m_chart.From.toJulianDay();
        const double days = double(m_chart.From.daysTo(m_chart.To) + 1);
        for (const ChartDot& dot : m_chart.Dots) {
            // A negative Second places the run mid-day; otherwise the seconds since midnight
            // become a part of a day, so 43200 gives 0.5.
            const double fraction = dot.Second < 0 ? 0.5 : dot.Second / 86400.0;
            const double at = double(dot.Date.toJulianDay() - origin) + fraction;
            const QPoint point(m_plot.left() + int(std::lround(at * m_plot.width() / days)), Y(dot.Time));
            m_dotPoints.push_back(point);
            const int x = point.x() - m_plot.left();
            const int y = point.y() - m_plot.top();
            // A dot whose 2 x 2 block would not fit wholly inside the image is not drawn, but its
            // point stays in m_dotPoints for tool tips.
            if (x < 0 || y < 0 || x + 1 >= m_dots.width() || y + 1 >= m_dots.height())
                continue;
            for (int row = y; row < y + 2; ++row) {
                auto* line = reinterpret_cast<QRgb*>(m_dots.scanLine(row));
                line[x] = faint;
                line[x + 1] = faint;
            }
        }
    }

    // Drill runs are few (a day keeps at most its share of the log): a point each.
    m_drillPoints.reserve(m_chart.DrillDots.size());
    for (const ChartDot& dot : m_chart.DrillDots) {
        const double fraction = dot.Second < 0 ? 0.5 : dot.Second / 86400.0;
        m_drillPoints.push_back(QPoint(X(dot.Date, fraction), Y(dot.Time)));
    }

    // The dashed line needs only a positive time. The diamond also needs a valid date between From
    // and To; otherwise m_no1Point stays at (-1, -1) and paintEvent skips it.
    if (m_chart.No1 > 0) {
        m_no1Y = Y(m_chart.No1);
        if (m_chart.No1Date.isValid() && m_chart.No1Date >= m_chart.From && m_chart.No1Date <= m_chart.To)
            m_no1Point = QPoint(X(m_chart.No1Date, 0.5), m_no1Y);
    }
}

QColor ProgressGraph::DrillColour() {
    return QColor(240, 130, 0);
}

QString ProgressGraph::TipAt(QPoint at) const {
    // Half a line height and at least 4 pixels. Squared distances avoid square roots, and starting
    // at reach² + 1 lets a point exactly at reach count; the strict comparison keeps the first of
    // equally near points.
    const int reach = std::max(4, QFontMetrics(TextFont()).height() / 2);
    const auto nearest = [&](const std::vector<QPoint>& points) {
        int best = -1;
        int bestDistance = reach * reach + 1;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPoint d = points[i] - at;
            const int distance = d.x() * d.x() + d.y() * d.y();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(i);
            }
        }
        return best;
    };
    // The lists are searched in turn, so a day within reach wins even when a drill or run dot lies
    // closer.
    if (const int day = nearest(m_dayPoints); day >= 0)
        return ChartDayTip(m_chart.Days[std::size_t(day)]);
    if (const int dot = nearest(m_drillPoints); dot >= 0)
        return ChartDotTip(m_chart.DrillDots[std::size_t(dot)]);
    if (const int dot = nearest(m_dotPoints); dot >= 0)
        return ChartDotTip(m_chart.Dots[std::size_t(dot)]);
    return {};
}

bool ProgressGraph::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        // Returning true in both cases keeps the base class from showing a tool tip of its own.
        return true;
    }
    return QWidget::event(event);
}

void ProgressGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Paper);
    if (!m_chart.Empty.isEmpty())
        return;
    for (const Band& band : m_bands)
        painter.fillRect(band.Rect, band.Fill);
    painter.setPen(Grid);
    for (const int x : m_gridX)
        painter.drawLine(x, m_plot.top(), x, m_plot.bottom());

    if (!m_dots.isNull())
        painter.drawImage(m_plot.topLeft(), m_dots);
    painter.save();
    // Drill squares are 3 x 3 and are clipped so that none spills over the axes.
    painter.setClipRect(m_plot);
    for (const QPoint p : m_drillPoints)
        painter.fillRect(p.x() - 1, p.y() - 1, 3, 3, DrillColour());
    painter.restore();

    if (m_no1Y >= 0) {
        painter.setPen(QPen(No1Red, 1, Qt::DashLine));
        painter.drawLine(m_plot.left(), m_no1Y, m_plot.right(), m_no1Y);
    }

    // Smoothed only while the days lie apart: a line of a thousand days is as fine without.
    painter.setRenderHint(QPainter::Antialiasing, m_dayMarks);
    painter.setPen(QPen(m_colour, 2));
    painter.drawPolyline(m_dayPoints.data(), int(m_dayPoints.size()));
    // From here on, the marks, rings and diamond are always smoothed, whatever the day line used.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_colour);
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; m_dayMarks && i < m_dayPoints.size(); ++i) {
        const QPoint p = m_dayPoints[i];
        // Days from history get hollow squares; the brush and pen are put back afterwards so the
        // next day is filled again.
        if (m_chart.Days[i].FromHistory) {
            painter.setBrush(Paper);
            painter.setPen(QPen(m_colour, 1));
        }
        painter.drawRect(QRectF(p.x() - 2.5, p.y() - 2.5, 5, 5));
        if (m_chart.Days[i].FromHistory) {
            painter.setBrush(m_colour);
            painter.setPen(Qt::NoPen);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(NewTopRing, 1.5));
    for (const QPoint p : m_newTops)
        painter.drawEllipse(QPointF(p), 5, 5);
    if (m_no1Point.x() >= 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(No1Red);
        const QPointF c(m_no1Point);
        const QPointF diamond[] = {c + QPointF(0, -6), c + QPointF(6, 0), c + QPointF(0, 6),
                                   c + QPointF(-6, 0)};
        painter.drawPolygon(diamond, 4);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(Axis);
    // Shrinking by one pixel keeps the outline inside m_plot, since drawRect with a pen reaches
    // one pixel beyond the rectangle.
    painter.drawRect(m_plot.adjusted(0, 0, -1, -1));
    painter.setFont(TextFont());
    painter.setPen(Ink);
    // Texts come last, so they lie over the bands, dots and lines.
    for (const Text& text : m_texts)
        painter.drawText(text.Box, int(text.Align), text.Value);
}
