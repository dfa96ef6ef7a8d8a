#pragma once

#include "ui/Layout.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QLabel;
struct ReplayStep;
struct RunAnalysis;

// The speed bars of a stored run: the average and the speed over the last 20 keystrokes on one
// scale from the slowest to the fastest stretch of the run, with the final speed marked. The
// replay moves the bars keystroke by keystroke.
class SpeedBars final : public QWidget {
    Q_OBJECT

public:
    explicit SpeedBars(QWidget* parent);

    // The bars keep a reference to the analysis.
    void SetRun(const RunAnalysis& analysis, const std::array<float, 8>& laps, int sizeStep,
                const QColor& textColour);

    void ResetForReplay();
    void ShowStep(const ReplayStep& step);
    void SetReady(bool shown);
    void FinishReplay();

    // Bar lengths as parts of the scale; a negative instantaneous length: no bar yet.
    double AverageFraction() const { return m_average; }
    double InstantFraction() const { return m_instant; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Label(const QString& text, const char* name, Qt::Alignment alignment, const Place& place);
    double FractionOf(double speed) const;
    void ShowAverage(double speed, const QString& level);
    void PlaceHighest();

    const RunAnalysis* m_analysis = nullptr;
    int m_sizeStep = 4;
    QColor m_textColour;
    double m_average = 0;
    double m_instant = -1;
    double m_highest = 0;
    // Every label with its place at step 4.
    std::vector<std::pair<QLabel*, Place>> m_places;

    // The captions and speeds left of the scale.
    std::array<QLabel*, 4> m_leftColumn{};
    QLabel* m_averageSpeed = nullptr;
    QLabel* m_averageLevel = nullptr;
    QLabel* m_instantSpeed = nullptr;
    QLabel* m_instantLevel = nullptr;
    QLabel* m_highestLevel = nullptr;
    QLabel* m_finalCaption = nullptr;
    QLabel* m_finalSpeed = nullptr;
    QLabel* m_finalLevel = nullptr;
    QLabel* m_worstLevel = nullptr;
    QLabel* m_topLevel = nullptr;
    std::array<QLabel*, 8> m_lapLevels{};
    QLabel* m_counter = nullptr;
    QLabel* m_ready = nullptr;
    QLabel* m_firstKeyCaption = nullptr;
    QLabel* m_firstKeyPlace = nullptr;
};
