/*
 * Lays out and paints the speed bars of a stored run. Every label is created once with its place
 * at step 4 and recorded in m_places. SetRun scales those places to the size step, moves the
 * final-speed labels along the scale and fills in the run's texts; it must come before everything
 * else, since painting and the replay methods read the analysis it points to. During a replay,
 * ResetForReplay clears the readouts, ShowStep moves both bars and the highest-average label, and
 * FinishReplay goes back to the run's average.
 */
#include "ui/widgets/SpeedBars.h"

#include "analysis/Replay.h"
#include "analysis/RunAnalysis.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/RunText.h"
#include "ui/DetailScale.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The scale at step 4: the slowest stretch at its left end, the fastest at its right end.
constexpr double ScaleLeft = 1290;
// The scale runs from ScaleLeft to ScaleLeft + ScaleLength, which is 6765 at step 4.
constexpr double ScaleLength = 5475;
constexpr double AverageTop = 330;
constexpr double InstantTop = 750;
constexpr double BarHeight = 300;
constexpr double MarkerTop = 270;
constexpr double MarkerBottom = 1110;
// The final level stands on the marker at the height the curve graph gives the final speed.
constexpr double FinalLevelBase = 1410;
// A fraction of 0 puts the final level's top at 1410, and 1 puts it at 60.
constexpr double FinalLevelRange = 1350;
// Eight lap labels share the scale's length, each 684.375 wide.
constexpr double LapPitch = ScaleLength / 8;

constexpr Place AverageCaption{30, 360, 660, 240, 8};
constexpr Place AverageSpeed{690, 360, 570, 240, 8};
constexpr Place AverageLevel{6840, 345, 600, 270, 10};
constexpr double InstantRow = InstantTop - AverageTop;
// Highest and the three Final places have lefts relative to a point on the scale, which SetRun and
// PlaceHighest add.
constexpr Place Highest{-210, 60, 420, 240, 9};
// Wide enough for the caption at 8 points at the smallest step, and for four-digit speeds.
constexpr Place FinalCaption{-420, 1140, 960, 210, 8};
constexpr Place FinalSpeed{-300, 1350, 660, 210, 8};
constexpr Place FinalLevel{-90, 0, 420, 240, 9};
constexpr Place WorstCaption{1290, 1620, 900, 240, 8};
constexpr Place WorstLevel{2190, 1620, 420, 240, 9};
constexpr Place TopCaption{5445, 1620, 900, 240, 8};
constexpr Place TopLevel{6345, 1620, 420, 240, 9};
constexpr Place LapLevel{ScaleLeft, 1950, LapPitch, 240, 9};
constexpr Place Counter{60, 2280, 600, 240, 9};
constexpr Place Ready{690, 2280, 900, 240, 9};
constexpr Place FirstKeyCaption{5700, 2280, 420, 240, 8};
constexpr Place FirstKeyPlace{6150, 2280, 300, 240, 8};

const QColor Red(0xFF, 0, 0);
const QColor Track(0xC0, 0xC0, 0xC0);

QString Speed(double speed) {
    return Format(speed, u"#0.0"_s);
}

// The font family comes from LevelFont for the given seconds and is set before the text.
void ShowLevel(QLabel& label, const QString& level, float seconds) {
    QFont font = label.font();
    font.setFamily(LevelFont(seconds));
    label.setFont(font);
    label.setText(level);
}

} // namespace

SpeedBars::SpeedBars(QWidget* parent) : QWidget(parent) {
    setObjectName(u"SpeedBars"_s);
    const auto left = Qt::AlignLeft;
    const auto right = Qt::AlignRight;
    const auto centre = Qt::AlignHCenter;
    // The two captions and the two speed labels make up the left column, whose fonts shrink to fit
    // at every step.
    m_leftColumn[0] = Label(u"平均速度"_s, "lblBarAverageCaption", left, AverageCaption);
    m_averageSpeed = Label(QString(), "lblBarAverage", right, AverageSpeed);
    m_averageLevel = Label(QString(), "lblBarAverageLevel", left, AverageLevel);
    m_leftColumn[1] =
        Label(u"瞬間速度"_s, "lblBarInstantCaption", left, Shifted(AverageCaption, 0, InstantRow));
    m_instantSpeed = Label(u"0"_s, "lblBarInstant", right, Shifted(AverageSpeed, 0, InstantRow));
    m_leftColumn[2] = m_averageSpeed;
    m_leftColumn[3] = m_instantSpeed;
    m_instantLevel = Label(u"-"_s, "lblBarInstantLevel", left, Shifted(AverageLevel, 0, InstantRow));
    m_highestLevel = Label(QString(), "lblBarHighest", centre, Highest);
    // The highest-average label stays hidden until a replay step raises it.
    m_highestLevel->hide();
    m_finalCaption = Label(u"最終ｽﾋﾟｰﾄﾞ"_s, "lblFinalCaption", left, FinalCaption);
    m_finalSpeed = Label(QString(), "lblFinalSpeed", left, FinalSpeed);
    m_finalLevel = Label(QString(), "lblFinalLevel", left, FinalLevel);
    // The worst and top captions never change, so they are kept only in m_places.
    Label(u"ﾜｰｽﾄｽﾋﾟｰﾄﾞ"_s, "lblWorstCaption", left, WorstCaption);
    m_worstLevel = Label(QString(), "lblWorstLevel", left, WorstLevel);
    Label(u"ﾄｯﾌﾟｽﾋﾟｰﾄﾞ"_s, "lblTopCaption", right, TopCaption);
    m_topLevel = Label(QString(), "lblTopLevel", left, TopLevel);
    for (std::size_t k = 0; k < m_lapLevels.size(); ++k) {
        const QByteArray name = "lblBarLap" + QByteArray::number(qsizetype(k));
        // Named lblBarLap0 to lblBarLap7, each one LapPitch further right.
        m_lapLevels[k] =
            Label(QString(), name.constData(), centre, Shifted(LapLevel, LapPitch * double(k), 0));
    }
    m_counter = Label(QString(), "lblCounter", right, Counter);
    m_ready = Label(QString(), "lblBarReady", left, Ready);
    SetTextColour(*m_ready, Red);
    m_firstKeyCaption = Label(u"Fst"_s, "lblFirstKeyCaption", left, FirstKeyCaption);
    m_firstKeyPlace = Label(QString(), "lblFirstKeyPlace", left, FirstKeyPlace);
}

QLabel* SpeedBars::Label(const QString& text, const char* name, Qt::Alignment alignment, const Place& place) {
    QLabel* label = NewLabel(text, QString::fromLatin1(name), this);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Every label passes through here, so SetRun can re-place all of them from m_places.
    m_places.emplace_back(label, place);
    return label;
}

double SpeedBars::FractionOf(double speed) const {
    // Without a positive speed range every speed counts as the full scale.
    if (m_analysis->SpeedRange <= 0)
        return 1.0;
    // With a worst speed of 300 and a range of 200, a speed of 350 gives 0.25; speeds outside the
    // range clamp to 0 or 1.
    const double fraction = (speed - m_analysis->WorstSpeed) / m_analysis->SpeedRange;
    return std::clamp(fraction, 0.0, 1.0);
}

void SpeedBars::SetRun(const RunAnalysis& analysis, const std::array<float, 8>& laps, int sizeStep,
                       const QColor& textColour) {
    m_analysis = &analysis;
    m_sizeStep = sizeStep;
    m_textColour = textColour;
    const DetailScale at(sizeStep);

    // The final speed's marker and its three labels stand where the final speed lies on the scale.
    const double final = FractionOf(analysis.AvgSpeed);
    // For example, a fraction of 0.5 puts the marker at 1290 + 2737.5 = 4027.5.
    const double marker = ScaleLeft + final * ScaleLength;
    for (auto& [label, place] : m_places) {
        // Each call starts again from the stored step-4 place, so repeated SetRun calls never
        // stack the offsets.
        Place step4 = place;
        if (label == m_finalCaption || label == m_finalSpeed || label == m_finalLevel)
            step4.Left += marker;
        // The faster the final speed, the higher its level label stands.
        if (label == m_finalLevel)
            step4.Top = FinalLevelBase - final * FinalLevelRange;
        // Left of the scale, caption and four-digit speed fill their room at every step.
        const bool leftColumn =
            std::find(m_leftColumn.begin(), m_leftColumn.end(), label) != m_leftColumn.end();
        ApplyPlace(*label, leftColumn ? at.WithShrinkingFont(step4) : at(step4));
    }

    const QString speed = Speed(analysis.AvgSpeed);
    m_finalSpeed->setText(speed);
    ShowLevel(*m_finalLevel, analysis.Level, analysis.Total);
    // 24000 divided by a speed gives the seconds value that LevelOf and ShowLevel take; each lap's
    // time times 8 serves likewise for its level.
    ShowLevel(*m_worstLevel, LevelOf(24000.0f / analysis.WorstSpeed), 24000.0f / analysis.WorstSpeed);
    ShowLevel(*m_topLevel, LevelOf(24000.0f / analysis.TopSpeed), 24000.0f / analysis.TopSpeed);
    for (std::size_t k = 0; k < m_lapLevels.size(); ++k)
        ShowLevel(*m_lapLevels[k], analysis.LapLevels[k], 8 * laps[k]);
    m_firstKeyPlace->setText(analysis.FirstKeyPlace);
    m_firstKeyCaption->setVisible(!analysis.FirstKeyPlace.isEmpty());
    m_firstKeyPlace->setVisible(!analysis.FirstKeyPlace.isEmpty());

    ShowAverage(analysis.AvgSpeed, analysis.Level);
    // No instantaneous bar shows until a replay sets one.
    m_instant = -1;
    m_highestLevel->hide();
    update();
}

void SpeedBars::ShowAverage(double speed, const QString& level) {
    m_average = FractionOf(speed);
    m_averageSpeed->setText(Speed(speed));
    ShowLevel(*m_averageLevel, level, float(24000.0 / speed));
    update();
}

void SpeedBars::PlaceHighest() {
    Place highest = Highest;
    // The label's offset follows the highest average fraction along the scale.
    highest.Left += ScaleLeft + m_highest * ScaleLength;
    ApplyPlace(*m_highestLevel, DetailScale(m_sizeStep)(highest));
}

void SpeedBars::ResetForReplay() {
    m_highest = 0;
    PlaceHighest();
    m_highestLevel->hide();
    m_averageLevel->setText(u"-"_s);
    m_instantLevel->setText(u"-"_s);
    m_averageSpeed->setText(u"0"_s);
    m_instantSpeed->setText(u"0"_s);
    // The average bar keeps the run's length and the instantaneous bar fills the whole track until
    // the first step with speeds.
    m_average = FractionOf(m_analysis->AvgSpeed);
    m_instant = 1;
    m_counter->setText(u"0"_s);
    m_ready->clear();
    update();
}

void SpeedBars::ShowStep(const ReplayStep& step) {
    m_counter->setText(QString::number(step.Position));
    // The counter moves on every step; the bars and speeds only on steps that carry speeds.
    if (!step.HasSpeeds)
        return;
    ShowAverage(step.AverageSpeed, step.AverageLevel);
    m_instant = FractionOf(step.InstantSpeed);
    m_instantSpeed->setText(Speed(step.InstantSpeed));
    ShowLevel(*m_instantLevel, step.InstantLevel, float(24000.0 / step.InstantSpeed));
    m_ready->clear();
    // Only a strictly higher average moves the label, which copies the average level's font and
    // text.
    if (m_average > m_highest) {
        m_highest = m_average;
        PlaceHighest();
        m_highestLevel->setFont(m_averageLevel->font());
        m_highestLevel->setText(m_averageLevel->text());
        m_highestLevel->show();
    }
}

void SpeedBars::SetReady(bool shown) {
    m_ready->setText(shown ? u"Ready"_s : QString());
}

void SpeedBars::FinishReplay() {
    // The counter ends at RunLength and the readouts return to the run's own average and level.
    m_counter->setText(QString::number(RunLength));
    ShowAverage(m_analysis->AvgSpeed, m_analysis->Level);
}

void SpeedBars::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Nothing is drawn until SetRun has given an analysis.
    if (!m_analysis)
        return;
    const DetailScale at(m_sizeStep);
    QPainter painter(this);
    auto bar = [&](double top, double fraction, const QColor& fill) {
        const QRect track = ToPixels(at(Place{ScaleLeft, top, ScaleLength, BarHeight, 0}));
        painter.setPen(Track);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(track.adjusted(0, 0, -1, -1));
        // A negative fraction leaves just the empty track outline.
        if (fraction < 0)
            return;
        const QRect filled = ToPixels(at(Place{ScaleLeft, top, ScaleLength * fraction, BarHeight, 0}));
        painter.fillRect(filled, fill);
    };
    bar(AverageTop, m_average, m_textColour);
    bar(InstantTop, m_instant, Red);

    const double marker = ScaleLeft + FractionOf(m_analysis->AvgSpeed) * ScaleLength;
    // The final-speed marker is a one-pixel black line from MarkerTop to MarkerBottom at the same
    // place as the final labels.
    const QRect line = ToPixels(at(Place{marker, MarkerTop, 0, MarkerBottom - MarkerTop, 0}));
    painter.fillRect(QRect(line.left(), line.top(), 1, line.height()), QColor(Qt::black));
}
