/*
 * Shows each word set's best time, level and points, and from them the overall points, level and
 * title, in three views that F2 cycles through. The constructor creates every widget, sets a fixed
 * size from the size step's factor, places everything, then calls Refresh. Refresh rereads each
 * set's best from the data directory for the current view and fills the labels; ShowLadder then
 * positions the level ladder and its marker. Unreadable files are collected as problems, each
 * recorded once, and reported by Show before the window runs or by HandleKey after a view change.
 * The OK button's event filter and keyPressEvent both send keys to HandleKey.
 */
#include "ui/frmSougou.h"

#include "app/Program.h"
#include "practice/LevelScale.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The window's outer size at step 4; the other steps scale it and every place by the factor.
constexpr double OuterWidth = 8310;
constexpr double OuterHeight = 4440;
// Indexed by step − 1, with step 4 giving 1.0. At step 1 the outer width becomes 8310 × 1.355 ≈
// 11260.
constexpr std::array<double, SizeStepCount> Factors = {1.355, 1.285, 1.138, 1.0, 0.925};
// The time and level of each set, and the overall level boxes, have sizes of their own.
constexpr std::array<double, SizeStepCount> TimePoints = {16, 14, 12, 11.25, 10};
constexpr std::array<double, SizeStepCount> LevelBoxPoints = {18, 16, 14, 12, 11};
constexpr double TextPoints = 9;

// Places at step 4; those inside a frame count from its corner.
constexpr Place UpperFrame{90, 45, 6750, 1950, TextPoints};
constexpr Place LowerFrame{90, 2070, 6750, 1800, TextPoints};
constexpr Place Hint{2850, 0, 3810, 240, TextPoints};
// Set i's column starts at 90 + 1650 × i. Set 3 therefore runs from 5040 to 6660, inside the
// 6750-wide upper frame.
constexpr double ColumnLeft = 90;
constexpr double ColumnPitch = 1650;
constexpr double ColumnWidth = 1620;
// In a column, from its left edge.
constexpr Place Header{0, 270, ColumnWidth, 285, 8.25};
constexpr Place Time{0, 600, 1140, 300, 0};
constexpr Place Seconds{1170, 630, 450, 270, TextPoints};
constexpr Place SetLevel{0, 930, ColumnWidth, 300, 0};
constexpr Place SetPointsBox{0, 1275, 780, 285, TextPoints};
constexpr Place SetPointsUnit{810, 1290, 810, 270, TextPoints};
constexpr Place SetDate{0, 1620, ColumnWidth, 255, TextPoints};

constexpr Place TotalCaption{120, 300, 1440, 255, TextPoints};
constexpr Place Total{120, 600, 1440, 390, 12};
constexpr Place TotalDate{120, 1080, 1440, 255, TextPoints};
constexpr Place LevelCaption{1680, 300, 1080, 255, TextPoints};
// The marker's left edge runs from MarkerLeft (level above reached) over MarkerTravel.
constexpr double MarkerLeft = 2430;
constexpr double MarkerTravel = 3180;
constexpr double MarkerWidth = 210;
constexpr Place Marker{MarkerLeft, 915, MarkerWidth, 210, TextPoints};
// The above tick is centred under the marker at its leftmost: 2430 + 105 − 7.5 = 2527.5. The below
// tick is 3180 further on, at 5707.5.
constexpr double AboveTickX = MarkerLeft + MarkerWidth / 2 - 7.5;
constexpr double BelowTickX = AboveTickX + MarkerTravel;
constexpr Place AboveTick{AboveTickX, 1140, 15, 180, 0};
constexpr Place BelowTick{BelowTickX, 1140, 15, 180, 0};
// Between the ticks, which cross it.
constexpr Place Bar{AboveTickX + 15, 1215, MarkerTravel - 15, 15, 0};
// Each 600-wide label is centred over its tick: 2527.5 − 292.5 = 2235, whose centre of 2535 is the
// tick's centre.
constexpr Place Above{AboveTickX - 292.5, 570, 600, 285, TextPoints};
constexpr Place Below{BelowTickX - 292.5, 570, 600, 285, TextPoints};
constexpr Place LeftLevel{2940, 540, 840, 360, 0};
constexpr Place RightLevel{4440, 540, 840, 360, 0};
constexpr Place NeededCaption{2430, 1410, 1680, 285, TextPoints};
constexpr Place Needed{4140, 1395, 1080, 315, TextPoints};
constexpr Place NeededUnit{5250, 1410, 810, 285, TextPoints};
constexpr Place Notice{120, 1410, 6510, 285, TextPoints};

// Title i sits at top 180 + 300 × i, so the four titles fill a column above Ok.
constexpr Place FirstTitle{6960, 180, 1140, 270, TextPoints};
constexpr double TitlePitch = 300;
constexpr Place Ok{6960, 3420, 1140, 390, TextPoints};

const QColor DarkGrey(64, 64, 64);
const QColor DarkRed(128, 0, 0);

// The order matches m_titles. Refresh compares these texts with RankTitle's result, and they also
// form the object names, e.g. "lblMachine".
const std::array<QString, 4> TitleNames = {u"Machine"_s, u"Genius"_s, u"Professional"_s, u"Amateur"_s};

struct Captions {
    QString Window;
    QString Upper;
    QString Lower;
};

// The view's integer value, 0 to 2, indexes the three caption sets; NextView keeps it within that
// range.
const Captions& CaptionsOf(ResultsView view) {
    static const std::array<Captions, 3> captions = {{
        {u"ピコラント英単語　　総合成績"_s, u"各モードの成績"_s, u"総合成績"_s},
        {u"ピコラント英単語　　ミス１％以内総合成績"_s, u"各モードのミス１％以内成績"_s,
         u"ミス１％以内総合成績"_s},
        {u"ピコラント英単語　　ノーミス総合成績"_s, u"各モードのノーミス成績"_s, u"ノーミス総合成績"_s},
    }};
    return captions[std::size_t(view)];
}

const QString AllModesNotice = u"総合レベルを表示するには、すべてのモードで記録を出す必要があります。"_s;
const QString TopNotice = u"レベルＺＳに到達しました！あなたは人間ではありません。"_s;

// The white boxed labels that hold points, levels and the amount still needed.
QLabel* Box(const QString& name, QWidget* parent) {
    QLabel* box = NewLabel(QString(), name, parent);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    return box;
}

// A black-filled plain widget, used for the ladder's bar and its two ticks.
QWidget* Line(const QString& name, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::black);
    line->setPalette(palette);
    return line;
}

void SetFamily(QLabel& label, const QString& family) {
    QFont font = label.font();
    font.setFamily(family);
    label.setFont(font);
}

// Two-letter codes line up in the fixed-pitch face.
QString LadderFamily(const QString& code) {
    // For example, a two-character level code gets the fixed-pitch Gothic face, and any other
    // length gets PGothic.
    return code.size() == 2 ? Fonts::Gothic : Fonts::PGothic;
}

} // namespace

// The factor is looked up at step − 1, so the validated step must lie between 1 and SizeStepCount.
frmSougou::frmSougou(const QString& dataDir, int sizeStep, const FrameSize& frame, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_sizeStep(ValidSizeStep(sizeStep)),
      m_factor(Factors[std::size_t(m_sizeStep - 1)]) {
    setObjectName(u"frmSougou"_s);
    setModal(true);
    // Only the context help button is removed from the dialog's title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_upper = new QGroupBox(this);
    m_upper->setObjectName(u"fraUpper"_s);
    m_lower = new QGroupBox(this);
    m_lower->setObjectName(u"fraLower"_s);
    m_hint = NewLabel(u" [F2]で通常⇔ミス１％以内⇔ノーミス切替 "_s, u"lblHint"_s, m_upper);
    m_hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Each header shows white text on its set's colour, and the set's level text uses that same
    // colour.
    for (int set = 0; set < WordSetCount; ++set) {
        const QColor colour = SetColourOf(set);
        QLabel* header = NewLabel(WordSetInfoOf(set).Name, u"lblSet%1"_s.arg(set), m_upper);
        header->setAlignment(Qt::AlignCenter);
        header->setAutoFillBackground(true);
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::white);
        header->setPalette(palette);
        m_headers[set] = header;
        m_times[set] = NewLabel(QString(), u"lblTime%1"_s.arg(set), m_upper);
        m_times[set]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_seconds[set] = NewLabel(u"秒"_s, u"lblSeconds%1"_s.arg(set), m_upper);
        m_levels[set] = NewLabel(QString(), u"lblLevel%1"_s.arg(set), m_upper);
        m_levels[set]->setAlignment(Qt::AlignCenter);
        SetTextColour(*m_levels[set], colour);
        m_points[set] = Box(u"txtPoints%1"_s.arg(set), m_upper);
        m_points[set]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pointUnits[set] = NewLabel(u"ポイント"_s, u"lblPointUnit%1"_s.arg(set), m_upper);
        m_dates[set] = NewLabel(QString(), u"lblDate%1"_s.arg(set), m_upper);
        m_dates[set]->setAlignment(Qt::AlignCenter);
        SetTextColour(*m_dates[set], DarkGrey);
    }

    m_totalCaption = NewLabel(u"【ポイント】"_s, u"lblTotalCaption"_s, m_lower);
    m_total = Box(u"txtTotal"_s, m_lower);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalDate = NewLabel(QString(), u"lblTotalDate"_s, m_lower);
    m_totalDate->setAlignment(Qt::AlignCenter);
    SetTextColour(*m_totalDate, DarkGrey);
    m_levelCaption = NewLabel(u"【レベル】"_s, u"lblLevelCaption"_s, m_lower);
    m_above = NewLabel(QString(), u"lblAbove"_s, m_lower);
    m_above->setAlignment(Qt::AlignCenter);
    m_below = NewLabel(QString(), u"lblBelow"_s, m_lower);
    m_below->setAlignment(Qt::AlignCenter);
    m_leftLevel = Box(u"txtLevelLeft"_s, m_lower);
    m_leftLevel->setAlignment(Qt::AlignCenter);
    m_rightLevel = Box(u"txtLevelRight"_s, m_lower);
    m_rightLevel->setAlignment(Qt::AlignCenter);
    m_marker = NewLabel(u"▼"_s, u"lblMarker"_s, m_lower);
    m_marker->setAlignment(Qt::AlignCenter);
    SetTextColour(*m_marker, Qt::red);
    m_bar = Line(u"linBar"_s, m_lower);
    m_aboveTick = Line(u"linAbove"_s, m_lower);
    m_belowTick = Line(u"linBelow"_s, m_lower);
    m_neededCaption = NewLabel(u"上のレベルまであと"_s, u"lblNeededCaption"_s, m_lower);
    m_needed = Box(u"txtNeeded"_s, m_lower);
    m_needed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_neededUnit = NewLabel(u"ポイント"_s, u"lblNeededUnit"_s, m_lower);
    m_notice = NewLabel(QString(), u"lblNotice"_s, m_lower);
    SetTextColour(*m_notice, DarkRed);

    // Every title starts greyed out; Refresh enables only the one that matches the rank.
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        m_titles[i] = NewLabel(TitleNames[i], u"lbl%1"_s.arg(TitleNames[i]), this);
        m_titles[i]->setAlignment(Qt::AlignCenter);
        m_titles[i]->setEnabled(false);
    }
    m_ok = NewDefaultOk(*this);
    // The window sees every key before the button does.
    m_ok->installEventFilter(this);

    // The client size is derived from the scaled outer size and the frame. m_outer keeps the outer
    // size so that Show can place the window before it has a frame.
    setFixedSize(DialogClientPixels(frame, OuterWidth * m_factor, OuterHeight * m_factor));
    m_outer = QSize(ToPixels(OuterWidth * m_factor), ToPixels(OuterHeight * m_factor));
    // LayOut must come before Refresh, because ShowLadder moves the marker after its default
    // place; the other order would reset the marker to its leftmost place.
    LayOut();
    Refresh();
    m_ok->setFocus();
}

void frmSougou::LayOut() {
    const double f = m_factor;
    // The time and level sizes come from per-step tables instead of being scaled, replacing the 0
    // in their places.
    const double timePoints = TimePoints[std::size_t(m_sizeStep - 1)];
    ApplyPlace(*m_upper, Scaled(UpperFrame, f));
    ApplyPlace(*m_lower, Scaled(LowerFrame, f));
    ApplyPlace(*m_hint, Scaled(Hint, f));
    for (int set = 0; set < WordSetCount; ++set) {
        const double left = ColumnLeft + ColumnPitch * set;
        ApplyPlace(*m_headers[set], Scaled(Shifted(Header, left, 0), f));
        Place time = Scaled(Shifted(Time, left, 0), f);
        time.FontPoints = timePoints;
        ApplyPlace(*m_times[set], time);
        // Times always use PGothic, while the level labels' family is chosen again on each
        // Refresh.
        SetFamily(*m_times[set], Fonts::PGothic);
        ApplyPlace(*m_seconds[set], Scaled(Shifted(Seconds, left, 0), f));
        Place level = Scaled(Shifted(SetLevel, left, 0), f);
        level.FontPoints = timePoints;
        ApplyPlace(*m_levels[set], level);
        ApplyPlace(*m_points[set], Scaled(Shifted(SetPointsBox, left, 0), f));
        ApplyPlace(*m_pointUnits[set], Scaled(Shifted(SetPointsUnit, left, 0), f));
        ApplyPlace(*m_dates[set], Scaled(Shifted(SetDate, left, 0), f));
    }
    ApplyPlace(*m_totalCaption, Scaled(TotalCaption, f));
    ApplyPlace(*m_total, Scaled(Total, f));
    // Bold is applied after ApplyPlace has set the total's font and size.
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);
    ApplyPlace(*m_totalDate, Scaled(TotalDate, f));
    ApplyPlace(*m_levelCaption, Scaled(LevelCaption, f));
    ApplyPlace(*m_above, Scaled(Above, f));
    ApplyPlace(*m_below, Scaled(Below, f));
    const double boxPoints = LevelBoxPoints[std::size_t(m_sizeStep - 1)];
    Place left = Scaled(LeftLevel, f);
    left.FontPoints = boxPoints;
    ApplyPlace(*m_leftLevel, left);
    Place right = Scaled(RightLevel, f);
    right.FontPoints = boxPoints;
    ApplyPlace(*m_rightLevel, right);
    ApplyPlace(*m_marker, Scaled(Marker, f));
    ApplyPlace(*m_bar, Scaled(Bar, f));
    ApplyPlace(*m_aboveTick, Scaled(AboveTick, f));
    ApplyPlace(*m_belowTick, Scaled(BelowTick, f));
    ApplyPlace(*m_neededCaption, Scaled(NeededCaption, f));
    ApplyPlace(*m_needed, Scaled(Needed, f));
    ApplyPlace(*m_neededUnit, Scaled(NeededUnit, f));
    ApplyPlace(*m_notice, Scaled(Notice, f));
    for (std::size_t i = 0; i < m_titles.size(); ++i)
        ApplyPlace(*m_titles[i], Scaled(Shifted(FirstTitle, 0, TitlePitch * double(i)), f));
    ApplyPlace(*m_ok, Scaled(Ok, f));
}

// The best results are read again from the files on every call, so a view change always shows what
// is on disk.
void frmSougou::Refresh() {
    const Captions& captions = CaptionsOf(m_view);
    setWindowTitle(captions.Window);
    m_upper->setTitle(captions.Upper);
    m_lower->setTitle(captions.Lower);

    FourTimes times{};
    QString latest;
    bool allScored = true;
    for (int set = 0; set < WordSetCount; ++set) {
        const SetBest best = LoadSetBest(m_dataDir, m_view, set);
        // m_told remembers every problem already seen in this window, and m_problems holds those
        // not yet reported, so each problem is shown only once.
        if (!best.Readable && !m_told.contains(best.Problem)) {
            m_told << best.Problem;
            m_problems << best.Problem;
        }
        const float time = best.Time;
        times[std::size_t(set)] = time;
        // A set with fewer than 1 point counts as not scored. It shows "-" for level and points,
        // and it hides the overall ladder.
        const qint32 points = SetPoints(set, time);
        if (points < 1) {
            allScored = false;
            m_levels[set]->setText(u"-"_s);
            SetFamily(*m_levels[set], Fonts::PGothic);
            m_points[set]->setText(u"- "_s);
        } else {
            m_levels[set]->setText(LevelOf(time));
            SetFamily(*m_levels[set], LevelFont(time));
            m_points[set]->setText(QString::number(points));
        }
        // Only times strictly between 0 and 999 are shown, with three decimals: 12.3456 becomes
        // "12.346". A time of 0 or 999 shows "- ".
        if (time > 0 && time < 999) {
            m_times[set]->setText(QString::number(double(time), 'f', 3));
            m_dates[set]->setText(best.DateText);
        } else {
            m_times[set]->setText(u"- "_s);
            m_dates[set]->setText(u"-"_s);
        }
        // The total's date is the greatest date text in QString order among the four sets.
        latest = std::max(latest, best.DateText);
    }
    m_totalDate->setText(latest);
    const qint32 total = OverallPoints(times);
    m_total->setText(QString::number(total));

    // The ladder widgets are shown only when every set has scored and an overall level exists;
    // otherwise the notice is shown instead.
    const std::optional<QString> level = OverallLevel(times);
    const QList<QWidget*> ladder = {m_leftLevel,     m_rightLevel, m_above,     m_below,
                                    m_bar,           m_aboveTick,  m_belowTick, m_marker,
                                    m_neededCaption, m_needed,     m_neededUnit};
    for (QWidget* widget : ladder)
        widget->setVisible(allScored && level.has_value());
    m_notice->setVisible(!allScored || !level);
    // The notice text is reset on each call because ShowLadder may have replaced it with
    // TopNotice.
    m_notice->setText(AllModesNotice);
    if (allScored && level)
        ShowLadder(*level, total, OverallTime(times));

    // A title is lit only if its name equals the rank title and the overall level is shown.
    const QString title = RankTitle(total);
    for (std::size_t i = 0; i < m_titles.size(); ++i)
        m_titles[i]->setEnabled(allScored && level && TitleNames[i] == title);
}

// Both level boxes get the level; only one of them is left visible at the end.
void frmSougou::ShowLadder(const QString& level, qint32 total, float overallTime) {
    for (QLabel* box : {m_leftLevel, m_rightLevel}) {
        box->setText(level);
        SetFamily(*box, LevelFont(overallTime));
    }
    const LadderPlace place = PlaceOnLadder(level, total);
    // At the top level the whole ladder is hidden and the notice shows the top message instead.
    if (place.Top) {
        for (QWidget* widget :
             {static_cast<QWidget*>(m_leftLevel), static_cast<QWidget*>(m_rightLevel),
              static_cast<QWidget*>(m_above), static_cast<QWidget*>(m_below), m_bar, m_aboveTick, m_belowTick,
              static_cast<QWidget*>(m_marker), static_cast<QWidget*>(m_neededCaption),
              static_cast<QWidget*>(m_needed), static_cast<QWidget*>(m_neededUnit)})
            widget->hide();
        m_notice->setText(TopNotice);
        m_notice->show();
        return;
    }
    m_above->setText(place.Above);
    SetFamily(*m_above, LadderFamily(place.Above));
    m_below->setText(place.Below);
    SetFamily(*m_below, LadderFamily(place.Below));
    m_needed->setText(QString::number(place.Needed));
    m_marker->setVisible(place.MarkerShown);
    if (place.MarkerShown) {
        Place marker = Marker;
        // The marker's left is 2430 + 3180 × fraction; a fraction of 0.5 gives 4020, which is then
        // scaled by the factor.
        marker.Left = MarkerLeft + MarkerTravel * place.MarkerFraction;
        ApplyPlace(*m_marker, Scaled(marker, m_factor));
    }
    // LevelOnRight decides which of the two boxes shows the level.
    m_leftLevel->setVisible(!place.LevelOnRight);
    m_rightLevel->setVisible(place.LevelOnRight);
}

void frmSougou::NextView() {
    // The view cycles 0 → 1 → 2 → 0.
    m_view = ResultsView((int(m_view) + 1) % 3);
    Refresh();
}

QStringList frmSougou::TakeProblems() {
    // Swapping in an empty list hands each pending problem over once.
    return std::exchange(m_problems, {});
}

bool frmSougou::HandleKey(QKeyEvent* event) {
    // Only F2 is handled here, but any key that reaches this point puts the focus back on OK.
    const bool handled = event->key() == Qt::Key_F2;
    if (handled) {
        NextView();
        for (const QString& problem : TakeProblems())
            MessageBox::Show(this, problem);
    }
    m_ok->setFocus();
    return handled;
}

bool frmSougou::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops F2 from reaching the button; every other key goes on as usual.
    if (watched == m_ok && event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmSougou::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// In compact mode the window uses the owner frame's top-left corner; otherwise it is centred. For
// example, a 1000 × 800 owner and a 600 × 400 window give an offset of (200, 200).
QPoint frmSougou::PlaceAt(const QRect& ownerFrame, const QSize& outer, bool compact, bool keepOnScreen,
                          const QRect& screen) {
    QPoint at = ownerFrame.topLeft();
    if (!compact)
        at += QPoint((ownerFrame.width() - outer.width()) / 2, (ownerFrame.height() - outer.height()) / 2);
    return keepOnScreen ? KeptOnScreen(QRect(at, outer), screen) : at;
}

void frmSougou::Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen) {
    frmSougou window(program.DataDir(), sizeStep, frame, &mainWindow);
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    // Any non-zero CompactMode option counts as compact.
    const bool compact = program.Options().Number(NumberSlot::CompactMode) != 0;
    window.move(
        PlaceAt(mainWindow.frameGeometry(), window.OuterSize(), compact, keepOnScreen, screen->geometry()));
    // A set whose file could not be read scores nothing; the user learns which file it was.
    for (const QString& problem : window.TakeProblems())
        MessageBox::Show(&mainWindow, problem);
    MessageBox::Exec(window, window.objectName());
}
