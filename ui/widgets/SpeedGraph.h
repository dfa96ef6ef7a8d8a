#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QFrame;
class QLabel;
struct RunAnalysis;

// The curve graph of a stored run: the average speed (in the text colour) and the speed over
// the last 20 keystrokes (red), position by position, drawn as runs of dots on a fixed grid of
// columns with a gap of two columns after each lap. The dots are worked out once per run and
// size; painting only hands them to the painter. Each dot is kept twice: on the pixel grid,
// and at its exact place for screens with more device pixels than logical ones, where the
// curves are drawn antialiased between the pixels rather than in whole-pixel steps.
class SpeedGraph final : public QWidget {
    Q_OBJECT

public:
    enum class PaceLine { None, FirstHalf, SecondHalf };

    // The two lines of the small box that shows the speeds at one position.
    struct BoxTexts {
        QString Instant; // "812.3 st"
        QString InstantLevel;
        QString InstantFont;
        QString Average;
        QString AverageLevel;
        QString AverageFont;
    };

    explicit SpeedGraph(QWidget* parent);

    // Works out every dot of the run for a size step and shows the complete curves. The graph
    // keeps a reference to the analysis.
    void SetRun(const RunAnalysis& analysis, int sizeStep, double scale, const QColor& textColour);

    // The background with the curves of positions 19 to end - 1 (the replay draws them one by one).
    void ShowCurvesUpTo(int end);
    int CurvesEnd() const { return m_curvesEnd; }
    void SetPaceLine(PaceLine line);
    PaceLine ShownPaceLine() const { return m_paceLine; }

    void ShowCursor(int position, bool missed);
    void HideCursor();
    int CursorPosition() const { return m_cursor; }
    QColor CursorColour() const { return m_cursorColour; }

    void ShowBox(int position, const BoxTexts& texts);
    void HideBox();

    void SetStabilityVisible(bool visible);
    // "Ready" inside the graph, or moved out of view.
    void SetReady(bool shown);
    void SetAverageText(const QString& text);

    // The position drawn in a pixel column of the widget; -1 for the gap columns between laps and
    // for the columns before position 19.
    int PositionAtPixel(int x) const;

    // Every dot worked out for the run: lines, curves and pace lines.
    std::size_t DotCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ColumnTwips(int column) const; // scaled, rounded to whole twips
    int PixelY(double graphY) const;   // a height of the unscaled graph
    double HeightOf(double speed) const;
    struct Dots {
        std::vector<QPoint> Pixels;
        std::vector<QPointF> Exact;

        void Clear() {
            Pixels.clear();
            Exact.clear();
        }
    };

    void AddRun(Dots& dots, int column, double from, double to) const;
    void AddDot(Dots& dots, int xTwips, double graphY, bool doubled) const;
    QRect CursorRect(int position) const;

    const RunAnalysis* m_analysis = nullptr;
    int m_sizeStep = 4;
    double m_scale = 1;
    QColor m_textColour;
    // The heights of the unscaled graph that fall inside the widget.
    double m_shownTop = 0;
    double m_shownBottom = 0;

    Dots m_top;
    Dots m_bottom;
    Dots m_averageLine;
    std::array<Dots, 400> m_averageDots;
    std::array<Dots, 400> m_instantDots;
    std::array<Dots, 2> m_paceDots;

    int m_curvesEnd = 0;
    PaceLine m_paceLine = PaceLine::None;
    int m_cursor = -1;
    QColor m_cursorColour;

    QFrame* m_box = nullptr;
    QLabel* m_instantCaption = nullptr;
    QLabel* m_instant = nullptr;
    QLabel* m_instantLevel = nullptr;
    QLabel* m_averageCaption = nullptr;
    QLabel* m_average = nullptr;
    QLabel* m_averageLevel = nullptr;
    std::array<QLabel*, 3> m_stability{};
    QLabel* m_ready = nullptr;
    QLabel* m_finalAverage = nullptr;
};
