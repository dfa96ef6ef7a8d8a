#pragma once

#include "analysis/ProgressChart.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class QLabel;

// The painted progress chart: level bands with their codes, the day-best line in the set's
// colour, the history's runs as faint dots, drill runs as orange squares, the No. 1 as a red dashed line and
// mark. Every place is worked out once per chart and size; painting only hands them to the painter.
class ProgressGraph final : public QWidget {
    Q_OBJECT

public:
    explicit ProgressGraph(QWidget* parent);

    // Shows a chart at a font size (points, already scaled); an empty chart shows its reason.
    void SetChart(ProgressChart chart, const QColor& colour, double points);
    const ProgressChart& Chart() const { return m_chart; }

    // Where day i of the chart and dot i are drawn, in widget pixels.
    QPoint DayPoint(std::size_t day) const { return m_dayPoints[day]; }
    QPoint DotPoint(std::size_t dot) const { return m_dotPoints[dot]; }
    QPoint DrillPoint(std::size_t dot) const { return m_drillPoints[dot]; }
    static QColor DrillColour();
    // The tool tip of the point nearest to a place (days before dots), empty when none is near.
    QString TipAt(QPoint at) const;
    // The painted texts with their boxes, for the text-fit test.
    struct Text {
        QString Value;
        QRect Box;
        Qt::Alignment Align = Qt::AlignCenter;
    };
    const std::vector<Text>& Texts() const { return m_texts; }
    QFont TextFont() const;
    const QLabel& EmptyLine() const { return *m_empty; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();
    int X(QDate day, double fraction) const;
    int Y(float seconds) const;

    ProgressChart m_chart;
    QColor m_colour;
    double m_points = 9;
    QRect m_plot; // inside the axes

    struct Band {
        QRect Rect;
        QColor Fill;
    };
    std::vector<Band> m_bands;
    std::vector<int> m_gridX;  // a faint line at each date label
    std::vector<Text> m_texts; // axis labels and level codes
    std::vector<QPoint> m_dayPoints;
    std::vector<QPoint> m_dotPoints;
    std::vector<QPoint> m_drillPoints;
    QImage m_dots;          // the dots as painted, one pixel block per place however many runs fall on it
    bool m_dayMarks = true; // days far enough apart for a mark each
    std::vector<QPoint> m_newTops;
    int m_no1Y = -1;
    QPoint m_no1Point{-1, -1};
    QLabel* m_empty = nullptr;
};
