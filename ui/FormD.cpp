/*
 * Shows one typing run in a modal record detail dialog: the letter grid, lap times, result boxes,
 * word and pair lists, and a curve or bar graph. The constructor loads the record and analysis
 * first and, on failure, builds nothing, so Show checks Failed before anything else. Otherwise
 * BuildControls creates each control and records its step-4 place in m_places, LayOut scales those
 * places, and Fill writes the analysis into them. Replay and hover change only cell colours and
 * overlays, and RestoreCells puts the colours saved by FillGrid back. The step timer being active
 * is what counts as a running replay, and hover, what-if, ranking and the heavy-user window all
 * wait on it.
 */
#include "ui/FormD.h"

#include "analysis/RankInHistory.h"
#include "analysis/Replay.h"
#include "app/Meanings.h"
#include "app/Program.h"
#include "platform/Clock.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/RunText.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "records/RankingFile.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "ui/frmHeavy.h"
#include "ui/widgets/DetailGrid.h"
#include "ui/widgets/SpeedBars.h"
#include "ui/widgets/SpeedGraph.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// F1 cycles the graph setting through 0 (frame hidden, word lists visible beneath), 1 (curve
// graph) and 2 (bars).
constexpr int GraphModes = 3;

// Both replay timers share this period. Steps are chosen from the elapsed clock time, not by
// counting ticks, so a late tick plays every step due since the last one in one go.
constexpr int ReplayTickMs = 10;

// The window at size step 4 in twips; every step scales it.
constexpr double ClientWidth = 9840;
constexpr double ClientHeight = 5430;
// Grid origin and the column and row pitch of the letter cells, handed to the grid in LayOut after
// scaling.
constexpr double GridLeft = 150;
constexpr double GridTop = 105;
constexpr double GridPitch = 150;
constexpr double GridRowPitch = 240;
// Letter size of the grid and the pair cells at step 4. LayOut multiplies it by the factor at
// every step, with no floor such as DetailScale::Points keeps for small captions.
constexpr double LetterPoints = 11.25;
// Vertical distance between rows of the word and pair lists: row k is the step-4 place moved down
// by k times this.
constexpr double ListPitch = 300;
// The curve graph answers the pointer only in a band this many pixels (times the scale) above
// the window's bottom edge: the band of its plotted heights.
constexpr double HoverBandLow = 105;
// At step 1 (factor 1.357) the band runs from about 142.5 to 264.6 pixels above the bottom edge.
constexpr double HoverBandHigh = 195;

// Lap columns: lap k is moved down by k grid rows, so it starts at the same top as the k-th row of
// letters.
constexpr Place LapTime{7740, GridTop, 660, GridRowPitch, 9};
constexpr Place LapLevel{8460, GridTop, 420, GridRowPitch, 9};
constexpr Place LapMarkPlace{8910, GridTop, 300, GridRowPitch, 9};
// Boxes are placed in window coordinates; the places of their labels below are relative to the
// box, since those labels are its children.
constexpr Place ResultBox{7680, 2085, 2040, 1095, 0};
// Three-digit times ("379.900") need the room up to the unit.
constexpr Place ResultTime{30, 60, 1200, 360, 14};
constexpr Place ResultUnit{1230, 180, 240, 240, 9};
constexpr Place ResultLevel{1560, 90, 420, 330, 14};
// The narrow rank place; RankAmongLoggedRuns moves the rank and the level to the wide pair below
// when the history rank needs more room.
constexpr Place ResultRank{360, 585, 900, 240, 10};
constexpr Place ResultMisses{360, 825, 1560, 225, 9};
// Four-digit ranks and "OverFlow" need the room.
constexpr Place WideRank{120, 585, 1140, 240, 10};
constexpr Place WideRankLevel{1470, 300, 420, 330, 14};
constexpr Place AverageBox{7680, 3225, 2040, 450, 0};
constexpr Place AverageCaption{60, 120, 420, 240, 9};
// Clear of the caption.
constexpr Place AverageValue{480, 75, 630, 300, 11};
constexpr Place AverageUnit{1140, 120, 870, 240, 8};
constexpr Place LossBox{7680, 3720, 2040, 360, 0};
constexpr Place LossCaption{60, 60, 900, 240, 9};
constexpr Place LossValue{960, 60, 1020, 240, 9};
constexpr Place WhatIfBox{7680, 4125, 2040, 630, 0};
// The titles take the box's width but for the hint: at 8 points, which the smallest step keeps
// while the box shrinks, "前半最速ペース維持" still fits.
constexpr Place WhatIfTitle{45, 45, 1605, 240, 8};
constexpr Place WhatIfHint{1650, 45, 375, 240, 8};
constexpr Place WhatIfLine{60, 330, 1920, 240, 9};
constexpr Place ReplayButton{7680, 4890, 960, 390, 9};
constexpr Place OkButton{8760, 4890, 960, 390, 9};
// Graph frame in window coordinates. The graph area inside it is relative to the frame and lies
// below its caption, and the curve graph and the bars take the same area.
constexpr Place GraphFrame{60, 2085, 7560, 2850, 0};
constexpr Place GraphCaption{90, 30, 1800, 210, 8};
constexpr Place GraphArea{0, 270, 7560, 2580, 0};
// The list headings and rows fall inside the graph frame's rectangle (2085 to 4935 down), so the
// frame covers them whenever it is shown.
constexpr Place FastCaption{120, 2160, 1200, 240, 9};
constexpr Place FastTimeCaption{1560, 2160, 900, 240, 9};
constexpr Place FastWord{120, 2430, 1440, 270, 9};
constexpr Place FastTime{1560, 2430, 900, 270, 9};
constexpr Place SlowCaption{2640, 2160, 1200, 240, 9};
constexpr Place SlowTimeCaption{4080, 2160, 900, 240, 9};
constexpr Place SlowLossCaption{5040, 2160, 900, 240, 9};
constexpr Place SlowWord{2640, 2430, 1440, 270, 9};
constexpr Place SlowTime{4080, 2430, 900, 270, 9};
constexpr Place SlowLoss{5040, 2430, 900, 270, 9};
constexpr Place PairCaption{6120, 2160, 1440, 240, 9};
// Each pair is two one-letter cells side by side, the second starting where the first ends (6360 +
// 240 = 6600).
constexpr Place PairFirst{6360, 2430, 240, 270, 0};
constexpr Place PairSecond{6600, 2430, 240, 270, 0};
// Room for four-digit speeds and for the captions at the smallest step, whose 8 points do
// not shrink with the boxes.
constexpr Place TopCaption{120, 4980, 960, 210, 8};
constexpr Place TopValue{1080, 4980, 660, 210, 8};
constexpr Place TopUnit{1770, 4980, 480, 210, 8};
constexpr Place TopPlace{2250, 4980, 240, 210, 8};
constexpr Place Tilde{2490, 4980, 300, 210, 8};
constexpr Place WorstCaption{2850, 4980, 960, 210, 8};
constexpr Place WorstValue{3810, 4980, 660, 210, 8};
constexpr Place WorstUnit{4500, 4980, 480, 210, 8};
constexpr Place WorstPlace{4980, 4980, 240, 210, 8};
// Legend swatches are empty labels painted with the grid's highlight backgrounds.
constexpr Place FastSwatch{120, 5205, 300, 180, 0};
constexpr Place FastLegend{480, 5190, 1500, 210, 8};
constexpr Place SlowSwatch{2100, 5205, 300, 180, 0};
constexpr Place SlowLegend{2460, 5190, 1500, 210, 8};
constexpr Place MissMark{4080, 5190, 240, 210, 8};
constexpr Place MissLegend{4380, 5190, 1500, 210, 8};

// Red marks missed letters in the grid, during replay and in the legend; White is the background
// of played and hovered cells.
const QColor Red(0xFF, 0, 0);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Navy(0, 0, 0x80);
const QColor Blue(0, 0, 0xFF);
const QColor SeparatorGrey(0xE0, 0xE0, 0xE0);
const QColor FastBack(0xC7, 0xE3, 0xFE);
const QColor SlowBack(0xFE, 0xD8, 0xF0);
const QColor HoverYellow(0xFF, 0xFF, 0xC0);

// Grid and pair cells whose letter is this are drawn grey.
const QString Separator = u"_"_s;
// Rank text meaning no rank yet; only while the rank label shows it does F5 compute one from the
// logged runs.
const QString NoRank = u"- 位"_s;

// Seconds to the thousandth, as in "379.900".
QString Seconds3(double value) {
    return Format(value, u"##0.000"_s);
}

QString Speed(double value) {
    return Format(value, u"#0.0"_s);
}

// Changes only the family, so the label keeps the size and weight it already has.
void SetFamily(QLabel& label, const QString& family) {
    QFont font = label.font();
    font.setFamily(family);
    label.setFont(font);
}

void SetBack(QLabel& label, const QColor& colour) {
    // Without auto-fill the palette's Window colour is not painted behind the label.
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, colour);
    label.setPalette(palette);
}

QFrame* NewBox(const QString& name, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Box);
    return box;
}

} // namespace

// Load runs before anything is built; on failure the dialog keeps no controls and no timers, which
// is why Show and done check for that case.
FormD::FormD(const QString& dataDir, int set, int detailMode, const QString& externalFile, Settings& settings,
             const Clock& clock, int sizeStep, QWidget* parent, WordBookOpener openWordBook)
    : QDialog(parent), m_settings(settings), m_clock(clock), m_openWordBook(std::move(openWordBook)),
      m_dataDir(dataDir), m_set(ValidSetOrList(set)), m_scale(sizeStep) {
    setObjectName(u"FormD"_s);
    setModal(true);
    // Title bar and close box only, with no minimize or maximize, for a window whose size LayOut
    // fixes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_failed = !Load(dataDir, detailMode, externalFile);
    if (m_failed)
        return;
    setWindowTitle(Caption(detailMode, m_set, m_external));
    m_textColour = SetColourOf(m_set);
    // The button face colour is the plain cell background of the grid and the background of the
    // pair cells that are shown.
    m_face = palette().color(QPalette::Button);
    // LayOut needs every control created and its place recorded by BuildControls.
    BuildControls();
    LayOut();
    Fill();
    // Focus on the default OK button lets Enter close the window; keyPressEvent puts it back here
    // after each key.
    m_ok->setFocus();
}

FormD::~FormD() = default;

// Fills m_record and m_analysis. Returns false if a file cannot be read or if the analysis reports
// it is not usable. m_set may change when an external file is named after a set.
bool FormD::Load(const QString& dataDir, int detailMode, const QString& externalFile) {
    m_external = !externalFile.isEmpty();
    RunDetails details;
    RankingTable ranking;
    QString error;
    int record = DetailRecordIndex(detailMode);
    if (m_external) {
        // A name ending in one set's detail-file name takes that set; any other name keeps the
        // current set.
        if (const int set = ExternalFileSet(externalFile); set >= 0)
            m_set = set;
        // A file from another user: only its best run, and nothing of the ranking.
        record = 1;
        if (!ReadDetailFileAt(externalFile, &details, &error))
            return false;
    } else if (!ReadDetailFile(dataDir, m_set, &details, &error) ||
               !ReadRankingFile(dataDir, m_set, &ranking, &error)) {
        return false;
    }
    // record selects one of the records read from the details; for an external file it is always
    // 1.
    m_record = details[std::size_t(record)];
    // Counts as full when its last slot has a date; F6 passes this on when deciding whether to
    // offer the heavy-user window.
    m_rankingFull = !ranking[RankedSlots - 1].DateText.isEmpty();
    // Only the user's own runs are analysed against the ranking.
    m_analysis = AnalyseRun(m_record, record, m_external ? nullptr : &ranking);
    return m_analysis.Ok;
}

// Builds the window title. An unknown detail mode falls back to the first row, and the number of
// padding spaces before the F2 hint is looked up per mode, one count for set 0 and one for the
// others. Example: mode 2 on set 0 gives "記録詳細 〔 name 〕", 11 spaces, then the hint.
QString FormD::Caption(int detailMode, int set, bool external) {
    const QString name = WordSetInfoOf(set).Name;
    if (external)
        return u"最高記録詳細 〔 "_s + name + u" 〕 - 外部リプレイファイル"_s;
    struct Row {
        int Kind;
        const char* Prefix;
        int SpacesFirstSet; // after the bracket, for "基本英単語1500"
        int SpacesOtherSets;
    };
    static constexpr Row Rows[] = {
        {0, "前回の記録詳細", 7, 3},        {1, "最高記録詳細", 8, 5},         {2, "記録詳細", 11, 8},
        {10, "ノーミス最高記録詳細", 8, 8}, {11, "1-4ミス最高記録詳細", 8, 8},
    };
    // Rows[0] is used when no kind matches detailMode.
    const Row* row = &Rows[0];
    for (const Row& candidate : Rows) {
        if (candidate.Kind == detailMode)
            row = &candidate;
    }
    const bool firstSet = ValidSetOrList(set) == 0;
    // The last run of the basic set has no space inside its closing bracket.
    const QString close = firstSet && row->Kind == 0 ? u"〕"_s : u" 〕"_s;
    const int spaces = firstSet ? row->SpacesFirstSet : row->SpacesOtherSets;
    return QString::fromUtf8(row->Prefix) + u" 〔 "_s + name + close + QString(spaces, u' ') +
           u"[F2] : 単語帳表示"_s;
}

// Matches on the end of the path in one of two spellings, an upper-case "DTLD…LOG" or a mixed-case
// "Dtld…log" form; returns -1 when no set's suffix matches.
int FormD::ExternalFileSet(const QString& path) {
    for (int set = 0; set < WordSetCount; ++set) {
        const QString suffix = WordSetInfoOf(set).Suffix;
        if (path.endsWith(u"DTLD"_s + suffix + u".LOG"_s) || path.endsWith(u"Dtld"_s + suffix + u".log"_s))
            return set;
    }
    return -1;
}

// Creates a label and records its step-4 place. LayOut positions only what is recorded in
// m_places, so a label made some other way would not be placed.
QLabel* FormD::AddLabel(const QString& text, const QString& name, QWidget* parent, const Place& place,
                        Qt::Alignment alignment) {
    QLabel* label = NewLabel(text, name, parent);
    // Vertical centring is always added to the horizontal alignment passed in.
    label->setAlignment(alignment | Qt::AlignVCenter);
    m_places.emplace_back(label, place);
    return label;
}

void FormD::BuildControls() {
    // Set on the dialog before any child exists, so every label created below takes this font.
    setFont(Fonts::Interface(9));
    const auto right = Qt::AlignRight;
    const auto centre = Qt::AlignHCenter;

    // Beneath the graph frame: the word lists, shown while the graph is hidden.
    AddLabel(u"得意単語"_s, u"lblFastCaption"_s, this, FastCaption);
    AddLabel(u"ﾀｲﾑ/打"_s, u"lblFastTimeCaption"_s, this, FastTimeCaption, right);
    AddLabel(u"苦手単語"_s, u"lblSlowCaption"_s, this, SlowCaption);
    AddLabel(u"ﾀｲﾑ/打"_s, u"lblSlowTimeCaption"_s, this, SlowTimeCaption, right);
    AddLabel(u"ﾛｽ/打"_s, u"lblSlowLossCaption"_s, this, SlowLossCaption, right);
    AddLabel(u"遅い文字並び"_s, u"lblPairCaption"_s, this, PairCaption);
    // Row k of each list gets its own labels, named with k; each label is also registered as a
    // hover target pointing at entry k of its list.
    for (int k = 0; k < AnalysisPicks; ++k) {
        const double down = ListPitch * k;
        const QString n = QString::number(k);
        m_fastWords[k] = AddLabel(QString(), u"lblFastWord"_s + n, this, Shifted(FastWord, 0, down));
        m_fastTimes[k] = AddLabel(QString(), u"lblFastTime"_s + n, this, Shifted(FastTime, 0, down), right);
        m_slowWords[k] = AddLabel(QString(), u"lblSlowWord"_s + n, this, Shifted(SlowWord, 0, down));
        m_slowTimes[k] = AddLabel(QString(), u"lblSlowTime"_s + n, this, Shifted(SlowTime, 0, down), right);
        m_slowLosses[k] = AddLabel(QString(), u"lblSlowLoss"_s + n, this, Shifted(SlowLoss, 0, down), right);
        // A fast row has two hover labels and a slow row three, all mapped to index k of their
        // list.
        for (QLabel* label : {m_fastWords[k], m_fastTimes[k]})
            m_hoverTargets.insert(label, HoverTarget{HoverKind::FastWord, k});
        for (QLabel* label : {m_slowWords[k], m_slowTimes[k], m_slowLosses[k]})
            m_hoverTargets.insert(label, HoverTarget{HoverKind::SlowWord, k});
    }
    for (int k = 0; k < ShownPairs; ++k) {
        const double down = ListPitch * k;
        const QString n = QString::number(k);
        m_pairFirst[k] =
            AddLabel(QString(), u"lblPairFirst"_s + n, this, Shifted(PairFirst, 0, down), centre);
        m_pairSecond[k] =
            AddLabel(QString(), u"lblPairSecond"_s + n, this, Shifted(PairSecond, 0, down), centre);
        for (QLabel* label : {m_pairFirst[k], m_pairSecond[k]})
            m_hoverTargets.insert(label, HoverTarget{HoverKind::Pair, k});
    }

    m_grid = new DetailGrid(this);
    for (int k = 0; k < LapCount; ++k) {
        const double down = GridRowPitch * k;
        const QString n = QString::number(k);
        m_lapTimes[k] = AddLabel(QString(), u"lblLapTime"_s + n, this, Shifted(LapTime, 0, down), right);
        m_lapLevels[k] = AddLabel(QString(), u"lblLapLevel"_s + n, this, Shifted(LapLevel, 0, down), centre);
        m_lapMarks[k] = AddLabel(QString(), u"lblLapMark"_s + n, this, Shifted(LapMarkPlace, 0, down));
    }

    m_resultBox = NewBox(u"fraResult"_s, this);
    m_places.emplace_back(m_resultBox, ResultBox);
    m_time = AddLabel(QString(), u"lblTime"_s, m_resultBox, ResultTime, right);
    // Only the time is bold; the other result labels keep the dialog font.
    QFont bold = m_time->font();
    bold.setBold(true);
    m_time->setFont(bold);
    AddLabel(u"秒"_s, u"lblTimeUnit"_s, m_resultBox, ResultUnit);
    m_level = AddLabel(QString(), u"lblLevel"_s, m_resultBox, ResultLevel, centre);
    m_rank = AddLabel(QString(), u"lblRank"_s, m_resultBox, ResultRank);
    m_misses = AddLabel(QString(), u"lblMisses"_s, m_resultBox, ResultMisses);

    QFrame* averageBox = NewBox(u"fraAverage"_s, this);
    m_places.emplace_back(averageBox, AverageBox);
    m_averageCaption = AddLabel(u"平均"_s, u"lblAverageCaption"_s, averageBox, AverageCaption);
    m_average = AddLabel(QString(), u"lblAverage"_s, averageBox, AverageValue, right);
    m_averageUnit = AddLabel(QString(), u"lblAverageUnit"_s, averageBox, AverageUnit);
    // The three average labels are clickable: the event filter turns a press on any of them into a
    // unit switch.
    for (QLabel* label : {m_averageCaption, m_average, m_averageUnit}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }

    QFrame* lossBox = NewBox(u"fraTimeLoss"_s, this);
    m_places.emplace_back(lossBox, LossBox);
    AddLabel(u"タイムロス"_s, u"lblTimeLossCaption"_s, lossBox, LossCaption);
    m_timeLoss = AddLabel(QString(), u"lblTimeLoss"_s, lossBox, LossValue, right);
    // Right-aligned at its box's edge: on a finer screen the last glyph reaches the edge.
    m_timeLoss->setIndent(1);

    QFrame* whatIfBox = NewBox(u"fraWhatIf"_s, this);
    m_places.emplace_back(whatIfBox, WhatIfBox);
    m_whatIfTitle = AddLabel(QString(), u"lblWhatIfTitle"_s, whatIfBox, WhatIfTitle);
    AddLabel(u"[F7]"_s, u"lblWhatIfHint"_s, whatIfBox, WhatIfHint, right)->setIndent(1);
    // The line aligns its level and rank in columns: a fixed-pitch face.
    m_whatIfLine = AddLabel(QString(), u"lblWhatIfLine"_s, whatIfBox, WhatIfLine);
    SetFamily(*m_whatIfLine, Fonts::Gothic);

    QLabel* topCaption = AddLabel(u"ﾄｯﾌﾟｽﾋﾟｰﾄﾞ"_s, u"lblTopCaption"_s, this, TopCaption);
    m_topSpeed = AddLabel(QString(), u"lblTopSpeed"_s, this, TopValue, right);
    AddLabel(u"打/分"_s, u"lblTopUnit"_s, this, TopUnit);
    m_topPlace = AddLabel(QString(), u"lblTopPlace"_s, this, TopPlace);
    AddLabel(u"～"_s, u"lblTilde"_s, this, Tilde, centre);
    QLabel* worstCaption = AddLabel(u"ﾜｰｽﾄｽﾋﾟｰﾄﾞ"_s, u"lblWorstCaption"_s, this, WorstCaption);
    m_worstSpeed = AddLabel(QString(), u"lblWorstSpeed"_s, this, WorstValue, right);
    AddLabel(u"打/分"_s, u"lblWorstUnit"_s, this, WorstUnit);
    m_worstPlace = AddLabel(QString(), u"lblWorstPlace"_s, this, WorstPlace);
    // Top and worst speed targets carry index 0; the stretch they light comes from the analysis,
    // not from the index.
    for (QLabel* label : {topCaption, m_topSpeed, m_topPlace})
        m_hoverTargets.insert(label, HoverTarget{HoverKind::TopSpeed, 0});
    for (QLabel* label : {worstCaption, m_worstSpeed, m_worstPlace})
        m_hoverTargets.insert(label, HoverTarget{HoverKind::WorstSpeed, 0});

    QLabel* fastSwatch = AddLabel(QString(), u"lblFastSwatch"_s, this, FastSwatch);
    SetBack(*fastSwatch, FastBack);
    AddLabel(u"速く打った単語"_s, u"lblFastLegend"_s, this, FastLegend);
    QLabel* slowSwatch = AddLabel(QString(), u"lblSlowSwatch"_s, this, SlowSwatch);
    SetBack(*slowSwatch, SlowBack);
    AddLabel(u"遅く打った単語"_s, u"lblSlowLegend"_s, this, SlowLegend);
    QLabel* missMark = AddLabel(u"M"_s, u"lblMissMark"_s, this, MissMark, centre);
    SetTextColour(*missMark, Red);
    AddLabel(u"ミスした文字"_s, u"lblMissLegend"_s, this, MissLegend);

    // The graph frame lies over the word lists.
    m_graphFrame = NewBox(u"fraGraph"_s, this);
    // A filled background lets the frame hide the word lists under it, not just draw a border over
    // them.
    m_graphFrame->setAutoFillBackground(true);
    m_places.emplace_back(m_graphFrame, GraphFrame);
    AddLabel(u"[F1] : 表示切替"_s, u"lblGraphCaption"_s, m_graphFrame, GraphCaption);
    // Both graphs take the same area; ApplyGraphMode shows at most one of them.
    m_bars = new SpeedBars(m_graphFrame);
    m_places.emplace_back(m_bars, GraphArea);
    m_graph = new SpeedGraph(m_graphFrame);
    m_places.emplace_back(m_graph, GraphArea);

    m_replay = new QPushButton(u"Replay"_s, this);
    m_replay->setObjectName(u"cmdReplay"_s);
    m_places.emplace_back(m_replay, ReplayButton);
    // After a click the focus goes back to OK so Enter still closes and the keys still reach the
    // dialog.
    connect(m_replay, &QPushButton::clicked, this, [this] {
        ToggleReplay();
        m_ok->setFocus();
    });
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    m_ok->setDefault(true);
    m_places.emplace_back(m_ok, OkButton);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(u"ReplayClockTimer"_s);
    m_stepTimer = new QTimer(this);
    m_stepTimer->setObjectName(u"ReplayStepTimer"_s);
    // Precise timers keep the 10 ms period close; the time shown is still read from m_clock, not
    // counted from ticks.
    for (QTimer* timer : {m_clockTimer, m_stepTimer}) {
        timer->setInterval(ReplayTickMs);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(m_clockTimer, &QTimer::timeout, this, &FormD::ClockTick);
    connect(m_stepTimer, &QTimer::timeout, this, &FormD::StepTick);

    // The window follows the pointer over every control; the controls pass the moves up.
    setMouseTracking(true);
    // findChildren finds only the children that exist now, so this has to stay the last step of
    // BuildControls.
    for (QWidget* child : findChildren<QWidget*>())
        child->setMouseTracking(true);
}

// Scales the window and every recorded place by the step's factor. Example: at step 1 the factor
// is 1.357, so the window is 9840 × 1.357 ≈ 13353 twips wide before ToPixels.
void FormD::LayOut() {
    const double s = m_scale.Factor();
    setFixedSize(ToPixels(ClientWidth * s), ToPixels(ClientHeight * s));
    for (const auto& [widget, place] : m_places)
        ApplyPlace(*widget, m_scale(place));
    FitOwnText(*findChild<QLabel*>(u"lblTimeLossCaption"_s));
    m_grid->SetLayout(GridLeft * s, GridTop * s, GridPitch * s, GridRowPitch * s);

    const Settings& settings = m_settings;
    // The letter font comes from the settings; with no family set the grid uses bold fixed-pitch
    // Gothic, whatever the bold setting says.
    QString family = settings.Text(TextSlot::FontName);
    bool bold = settings.Text(TextSlot::FontBold) == u"True"_s;
    if (family.isEmpty()) {
        family = Fonts::Gothic;
        bold = true;
    }
    const QFont letters = Fonts::Named(family, LetterPoints * s, bold);
    m_grid->SetCellFont(letters);
    // Pair cells show letters of the run, so they take the grid's letter font.
    for (int k = 0; k < ShownPairs; ++k) {
        m_pairFirst[k]->setFont(letters);
        m_pairSecond[k]->setFont(letters);
    }
}

// Writes the analysis into the controls once. Later changes (replay, hover, key toggles) touch
// only colours, lap and time texts, the average and what-if lines and the graph overlays, and put
// them back from the analysis or the saved colours.
void FormD::Fill() {
    const RunAnalysis& a = m_analysis;
    FillGrid();
    ShowLaps();
    for (int k = 0; k < LapCount; ++k) {
        m_lapLevels[k]->setText(a.LapLevels[std::size_t(k)]);
        // A lap time is scaled by 8 before its face is chosen; a 5.000 s lap is looked up as
        // 40.000.
        SetFamily(*m_lapLevels[k], LevelFont(8 * m_record.Laps[std::size_t(k)]));
        const LapMark& mark = a.LapMarks[std::size_t(k)];
        m_lapMarks[k]->setText(mark.Text);
        SetTextColour(*m_lapMarks[k],
                      mark.Kind == LapMarkKind::Place ? Blue : palette().color(QPalette::ButtonText));
    }

    m_time->setText(Seconds3(a.Total));
    m_level->setText(a.Level);
    SetFamily(*m_level, LevelFont(a.Total));
    m_misses->setText(u"ミス "_s + QString::number(m_record.Misses) + u" 回"_s);
    m_rank->setText(a.RankText);
    ShowAverage();
    m_timeLoss->setText(Seconds3(a.TimeLoss) + u"秒"_s);
    ShowWhatIf();

    for (int k = 0; k < AnalysisPicks; ++k) {
        // The lists may hold fewer than AnalysisPicks entries; rows past the end are blanked
        // rather than left with earlier text.
        const bool fast = std::size_t(k) < a.FastWords.size();
        m_fastWords[k]->setText(fast ? a.FastWords[std::size_t(k)].Text : QString());
        m_fastTimes[k]->setText(fast ? a.FastWords[std::size_t(k)].TimeText : QString());
        const bool slow = std::size_t(k) < a.SlowWords.size();
        m_slowWords[k]->setText(slow ? a.SlowWords[std::size_t(k)].Text : QString());
        m_slowTimes[k]->setText(slow ? a.SlowWords[std::size_t(k)].TimeText : QString());
        m_slowLosses[k]->setText(slow ? a.SlowWords[std::size_t(k)].LossText : QString());
    }
    ShowWordTips();
    for (int k = 0; k < ShownPairs; ++k) {
        const bool shown = std::size_t(k) < a.SlowPairs.size();
        // A missing pair becomes an empty SlowPair, so its cells lose their text and tips and take
        // the window colour instead of the button face.
        const SlowPair pair = shown ? a.SlowPairs[std::size_t(k)] : SlowPair{};
        m_pairFirst[k]->setText(pair.First);
        m_pairFirst[k]->setToolTip(pair.FirstTip);
        m_pairSecond[k]->setText(pair.Second);
        m_pairSecond[k]->setToolTip(pair.SecondTip);
        for (QLabel* cell : {m_pairFirst[k], m_pairSecond[k]}) {
            SetBack(*cell, shown ? m_face : palette().color(QPalette::Window));
            SetTextColour(*cell, cell->text() == Separator ? SeparatorGrey : m_textColour);
        }
    }

    m_topSpeed->setText(Speed(a.TopSpeed));
    m_topPlace->setText(a.TopSpeedPlace);
    m_worstSpeed->setText(Speed(a.WorstSpeed));
    m_worstPlace->setText(a.WorstSpeedPlace);

    m_graph->SetRun(a, m_scale.Step(), m_scale.Factor(), m_textColour);
    m_graph->SetAverageText(Speed(a.AvgSpeed));
    m_bars->SetRun(a, m_record.Laps, m_scale.Step(), m_textColour);
    // Graph mode and stability line follow the stored settings, which the keys may have changed in
    // an earlier window.
    ApplyGraphMode();
    ApplyStabilityVisible();
}

// Missed letters are red even when they hold the separator; the background highlight is chosen on
// its own, so a missed letter in a fast word is red on the fast colour.
void FormD::FillGrid() {
    for (int i = 0; i < RunLength; ++i) {
        const auto p = std::size_t(i);
        const QString& letter = m_record.Chars[p];
        QColor fore = m_textColour;
        if (m_record.MissOffsets[p] > 0)
            fore = Red;
        else if (letter == Separator)
            fore = SeparatorGrey;
        QColor back = m_face;
        if (m_analysis.Highlights[p] == WordHighlight::Fast)
            back = FastBack;
        else if (m_analysis.Highlights[p] == WordHighlight::Slow)
            back = SlowBack;
        m_grid->SetText(i, letter, m_analysis.CellTips[p]);
        m_grid->SetColours(i, fore, back);
        // Replay and hover put these back.
        m_savedFore[p] = fore;
        m_savedBack[p] = back;
    }
}

// The Ready signal refreshes the word tips when meanings arrive later; the call here shows
// whatever the book can give now.
void FormD::UseMeanings(MeaningBook& meanings) {
    m_meanings = &meanings;
    connect(m_meanings, &MeaningBook::Ready, this, &FormD::ShowWordTips);
    ShowWordTips();
}

void FormD::ShowWordTips() {
    const auto tip = [this](const WordPick& pick) -> QString {
        // A word index outside the record's word list, including -1, gets no meaning.
        const bool known = pick.Word >= 0 && std::size_t(pick.Word) < m_record.Words.size();
        const QString meaning =
            m_meanings && known ? m_meanings->Meaning(m_record.Words[std::size_t(pick.Word)]) : QString();
        // The newline goes in only when both parts are present, so a tip never starts or ends with
        // an empty line.
        if (pick.ToolTip.isEmpty() || meaning.isEmpty())
            return pick.ToolTip + meaning;
        return pick.ToolTip + u'\n' + meaning;
    };
    const RunAnalysis& a = m_analysis;
    for (int k = 0; k < AnalysisPicks; ++k) {
        const std::size_t i = std::size_t(k);
        m_fastWords[k]->setToolTip(i < a.FastWords.size() ? tip(a.FastWords[i]) : QString());
        m_slowWords[k]->setToolTip(i < a.SlowWords.size() ? tip(a.SlowWords[i]) : QString());
    }
}

// Also used when a replay is cancelled, since the replay clears the lap times and shows them one
// by one.
void FormD::ShowLaps() {
    for (int k = 0; k < LapCount; ++k)
        m_lapTimes[k]->setText(Seconds3(m_record.Laps[std::size_t(k)]));
}

// Setting 1 shows seconds per key; any other value shows keys per second. The "[F3]" in the unit
// names the key that switches it.
void FormD::ShowAverage() {
    const float total = m_analysis.Total;
    if (m_settings.Number(NumberSlot::SpeedUnit) == 1) {
        m_average->setText(Seconds3(SecondsPerKey(total)));
        m_averageUnit->setText(u"秒/打 [F3]"_s);
    } else {
        m_average->setText(Format(KeysPerSecond(total), u"##0.00"_s));
        m_averageUnit->setText(u"打/秒 [F3]"_s);
    }
}

// m_whatIf picks one of three views, kept within 0 to 2 by CycleWhatIf. The graph's pace line
// follows the view, with none for the no-miss view.
void FormD::ShowWhatIf() {
    struct View {
        const char* Title;
        QColor Colour;
        SpeedGraph::PaceLine Line;
    };
    const View views[] = {
        {"ミスなしの場合", Navy, SpeedGraph::PaceLine::None},
        {"前半最速ペース維持", FirstHalfColour, SpeedGraph::PaceLine::FirstHalf},
        {"後半最速ペース維持", SecondHalfColour, SpeedGraph::PaceLine::SecondHalf},
    };
    const QString lines[] = {m_analysis.NoMissLine, m_analysis.FirstHalfLine, m_analysis.SecondHalfLine};
    const View& view = views[m_whatIf];
    m_whatIfTitle->setText(QString::fromUtf8(view.Title));
    m_whatIfLine->setText(lines[m_whatIf]);
    SetTextColour(*m_whatIfTitle, view.Colour);
    SetTextColour(*m_whatIfLine, view.Colour);
    m_graph->SetPaceLine(view.Line);
}

// Any value other than 1 or 2, including 0, hides the whole frame and so shows the word lists
// beneath it.
void FormD::ApplyGraphMode() {
    const int mode = m_settings.Number(NumberSlot::GraphMode);
    m_graphFrame->setVisible(mode == 1 || mode == 2);
    m_graph->setVisible(mode == 1);
    m_bars->setVisible(mode == 2);
}

void FormD::ApplyStabilityVisible() {
    m_graph->SetStabilityVisible(m_settings.Number(NumberSlot::Stability) == 1);
}

// The setting is written through the reference into Settings, so the choice carries over. Example:
// 0 → 1 → 2 → 0; a stored value outside 0 to 2 restarts at 1.
void FormD::CycleGraphMode() {
    int& mode = m_settings.Number(NumberSlot::GraphMode);
    mode = mode >= 0 && mode < GraphModes ? (mode + 1) % GraphModes : 1;
    ApplyGraphMode();
}

void FormD::SwitchUnit() {
    int& unit = m_settings.Number(NumberSlot::SpeedUnit);
    // Any value other than 1 becomes 1.
    unit = unit == 1 ? 0 : 1;
    ShowAverage();
}

void FormD::ToggleStability() {
    int& shown = m_settings.Number(NumberSlot::Stability);
    shown = shown == 1 ? 0 : 1;
    ApplyStabilityVisible();
}

// Runs once per window: afterwards the rank label no longer shows NoRank, so F5 does nothing
// again. OK and Replay stay disabled while the history is read and are enabled again at the end.
void FormD::RankAmongLoggedRuns() {
    if (m_rank->text() != NoRank || ReplayRunning())
        return;
    m_ok->setEnabled(false);
    m_replay->setEnabled(false);
    m_rank->setText(u"Wait.."_s);
    SetTextColour(*m_rank, Red);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The waiting text shows before the history is read.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The read runs on this thread; the input excluded above waits in the queue until it returns,
    // so no key can start another rank or a replay meanwhile.
    const HistoryRank rank = RankInHistory(m_dataDir, m_set, m_analysis.Total);
    QApplication::restoreOverrideCursor();
    m_rank->setText(rank.Text);
    m_rank->setToolTip(rank.ToolTip);
    SetTextColour(*m_rank, Navy);
    // Places come from the current step's scale, like every other control.
    if (rank.Overflow || rank.Rank > 999) {
        ApplyPlace(*m_rank, m_scale(WideRank));
        ApplyPlace(*m_level, m_scale(WideRankLevel));
    }
    m_ok->setEnabled(true);
    m_replay->setEnabled(true);
}

void FormD::OpenHeavyUser() {
    // Refused during a replay and whenever frmHeavy::Offered says no for this history folder and
    // ranking state.
    if (ReplayRunning() || !frmHeavy::Offered(HistoryFolder(m_dataDir), m_rankingFull))
        return;
    HeavyRecord record;
    // Only the total and the lap times are handed on.
    record.Total = m_record.Total;
    record.Laps = m_record.Laps;
    frmHeavy::Show(*this, m_dataDir, m_set, record, m_clock, m_scale.Step());
}

void FormD::CycleWhatIf() {
    if (ReplayRunning())
        return;
    // Before the pace line changes, the hover cursor goes and every curve is shown again.
    m_graph->HideCursor();
    m_graph->ShowCurvesUpTo(RunLength - 1);
    m_whatIf = (m_whatIf + 1) % 3;
    ShowWhatIf();
}

// Replay

bool FormD::ReplayRunning() const {
    // The step timer alone decides whether a replay is running; the null check covers a window
    // whose load failed and so has no timers.
    return m_stepTimer && m_stepTimer->isActive();
}

void FormD::ToggleReplay() {
    if (ReplayRunning())
        StopReplay();
    else
        StartReplay();
}

// Resets the overlays to the start of the run: plain grid cells, blank lap times, curves only up
// to FirstSpeedPosition, reset bars and no pace line, cursor or box. The timers start before the
// start time is read, but their first ticks come from the event loop after this returns.
void FormD::StartReplay() {
    m_clockTimer->start();
    m_stepTimer->start();
    m_graph->SetPaceLine(SpeedGraph::PaceLine::None);
    m_graph->ShowCurvesUpTo(FirstSpeedPosition);
    m_bars->ResetForReplay();
    for (int i = 0; i < RunLength; ++i)
        m_grid->SetColours(i, m_textColour, m_face);
    m_replayPosition = 0;
    m_replayStart = m_clock.Milliseconds();
    m_replay->setText(u"ｷｬﾝｾﾙ"_s);
    for (QLabel* lap : m_lapTimes)
        lap->clear();
    m_graph->HideCursor();
    m_graph->HideBox();
}

void FormD::ClockTick() {
    // Shows the elapsed replay time in the result box in place of the run's total.
    m_time->setText(ReplayClockText(qint64(m_clock.Milliseconds() - m_replayStart)));
}

void FormD::StepTick() {
    // Which steps are due is worked out from the position reached and the milliseconds elapsed
    // since the start.
    PlayTick(ReplayStepsDue(m_analysis, m_replayPosition, qint64(m_clock.Milliseconds() - m_replayStart)));
}

// Each played cell keeps the text colour and gets a white background, or a red one when its letter
// was missed. A step that carries a lap index shows that lap's time.
void FormD::PlayTick(const ReplayTick& tick) {
    for (const ReplayStep& step : tick.Steps) {
        const auto p = std::size_t(step.Position);
        m_bars->ShowStep(step);
        if (step.DrawsCurve)
            m_graph->ShowCurvesUpTo(step.Position + 1);
        m_grid->SetColours(step.Position, m_textColour, m_savedFore[p] == Red ? Red : White);
        if (step.LapShown >= 0)
            m_lapTimes[step.LapShown]->setText(Seconds3(m_record.Laps[std::size_t(step.LapShown)]));
    }
    // The ready text changes only when the tick asks for it; Unchanged leaves both graphs as they
    // are.
    if (tick.Ready != ReadyText::Unchanged) {
        const bool shown = tick.Ready == ReadyText::Shown;
        m_bars->SetReady(shown);
        m_graph->SetReady(shown);
    }
    // The next tick resumes from here.
    m_replayPosition = tick.NextPosition;
    if (tick.Finished)
        FinishReplay();
}

// A replay that ran to the end has already shown every lap and curve through its steps, so only
// the time, average, button, colours and what-if view are put back.
void FormD::FinishReplay() {
    m_clockTimer->stop();
    m_stepTimer->stop();
    m_bars->FinishReplay();
    m_graph->SetAverageText(Speed(m_analysis.AvgSpeed));
    m_time->setText(Seconds3(m_analysis.Total));
    m_replay->setText(u"Replay"_s);
    RestoreCells();
    ShowWhatIf();
}

// A cancelled replay never played its remaining steps, so the lap times, curves and ready text are
// put back here as well.
void FormD::StopReplay() {
    m_stepTimer->stop();
    RestoreCells();
    ShowLaps();
    m_graph->SetAverageText(Speed(m_analysis.AvgSpeed));
    m_replay->setText(u"Replay"_s);
    m_clockTimer->stop();
    m_time->setText(Seconds3(m_analysis.Total));
    m_graph->SetReady(false);
    m_bars->SetReady(false);
    m_graph->ShowCurvesUpTo(RunLength - 1);
    ShowWhatIf();
}

void FormD::RestoreCells() {
    for (int i = 0; i < RunLength; ++i)
        m_grid->SetColours(i, m_savedFore[std::size_t(i)], m_savedBack[std::size_t(i)]);
}

// Hands over the record's words 0 to LastWord, clamped to the record's list. Example: LastWord 5
// with 3 words gives words 0 to 2; a LastWord of -1 gives an empty list.
void FormD::OpenWordBook() {
    // A file from another user may be of any set and is not the user's own run.
    if (m_external || !m_openWordBook)
        return;
    QStringList words;
    const int last = std::clamp(m_analysis.LastWord, -1, int(m_record.Words.size()) - 1);
    for (int n = 0; n <= last; ++n)
        words << m_record.Words[std::size_t(n)];
    m_openWordBook(*this, words);
}

// Closing with OK, the close box or any other way passes through here, so no replay tick arrives
// after the window closes.
void FormD::done(int result) {
    // A window whose record could not be read has no timers.
    for (QTimer* timer : {m_clockTimer, m_stepTimer}) {
        if (timer)
            timer->stop();
    }
    QDialog::done(result);
}

// Keys and pointer

void FormD::keyPressEvent(QKeyEvent* event) {
    // Handled keys are accepted and never reach QDialog. Other keys go to QDialog first (Enter to
    // the default OK), and the focus returns to OK in both cases.
    switch (event->key()) {
    case Qt::Key_R:
        ToggleReplay();
        break;
    case Qt::Key_F1:
        CycleGraphMode();
        break;
    case Qt::Key_F2:
        OpenWordBook();
        break;
    case Qt::Key_F3:
        SwitchUnit();
        break;
    case Qt::Key_F4:
        ToggleStability();
        break;
    case Qt::Key_F5:
        RankAmongLoggedRuns();
        break;
    case Qt::Key_F6:
        OpenHeavyUser();
        break;
    case Qt::Key_F7:
        CycleWhatIf();
        break;
    case Qt::Key_Escape:
        // Only OK and the close box close the window.
        break;
    default:
        QDialog::keyPressEvent(event);
        // Returning here leaves the event's acceptance as QDialog set it.
        m_ok->setFocus();
        return;
    }
    event->accept();
    m_ok->setFocus();
}

// A press anywhere on the three average labels switches the unit and is consumed, so the label
// itself never sees it.
bool FormD::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_averageCaption || watched == m_average || watched == m_averageUnit)) {
        SwitchUnit();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FormD::mouseMoveEvent(QMouseEvent* event) {
    // Moves over children arrive here because every child has mouse tracking on and does not take
    // the move itself; the position is in the dialog's coordinates.
    HoverAt(event->position().toPoint());
    event->accept();
}

// Checks the grid first, then the graph, then the registered labels; anything else clears the
// hover. Nothing changes while a replay runs.
void FormD::HoverAt(QPoint point) {
    if (ReplayRunning())
        return;
    QWidget* under = childAt(point);
    if (under == m_grid) {
        const int position = m_grid->CellAt(m_grid->mapFrom(this, point));
        // Cells before FirstSpeedPosition clear the hover instead of showing speeds.
        if (position >= FirstSpeedPosition)
            HoverPosition(position);
        else
            HoverNothing();
        return;
    }
    // childAt returns the deepest child, so a widget inside the graph counts as the graph.
    if (under && (under == m_graph || m_graph->isAncestorOf(under))) {
        const double s = m_scale.Factor();
        // Measured from the window's bottom edge, not the graph's. Outside the band the earlier
        // hover stays as it was.
        const int fromBottom = height() - point.y();
        if (fromBottom < HoverBandLow * s || fromBottom > HoverBandHigh * s)
            return;
        const int position = m_graph->PositionAtPixel(m_graph->mapFrom(this, point).x());
        if (position >= 0)
            HoverPosition(position);
        else
            HoverNothing();
        return;
    }
    // Any other widget, or empty space where childAt gives null, finds no target and clears the
    // hover.
    const auto target = m_hoverTargets.constFind(under);
    if (target == m_hoverTargets.constEnd()) {
        HoverNothing();
        return;
    }
    const RunAnalysis& a = m_analysis;
    switch (target->Kind) {
    case HoverKind::TopSpeed:
        HoverStretch(a.TopStart, a.TopSpeed);
        break;
    case HoverKind::WorstSpeed:
        HoverStretch(a.WorstStart, a.WorstSpeed);
        break;
    case HoverKind::FastWord:
        if (std::size_t(target->Index) < a.FastWords.size())
            HoverWord(a.FastWords[std::size_t(target->Index)].Word);
        else
            HoverNothing();
        break;
    case HoverKind::SlowWord:
        if (std::size_t(target->Index) < a.SlowWords.size())
            HoverWord(a.SlowWords[std::size_t(target->Index)].Word);
        else
            HoverNothing();
        break;
    case HoverKind::Pair:
        HoverPair(target->Index);
        break;
    }
}

// With a stretch speed, the instant text and level come from that speed; otherwise from the
// analysis at the position. A level face is chosen from 24000 divided by the speed: a speed of 300
// gives 80.0.
void FormD::ShowSpeedsAt(int position, std::optional<float> stretchSpeed) {
    const RunAnalysis& a = m_analysis;
    SpeedGraph::BoxTexts texts;
    const double instant = stretchSpeed ? double(*stretchSpeed) : InstantSpeed(a, position);
    texts.Instant = Speed(instant) + u" st"_s;
    texts.InstantLevel = stretchSpeed ? LevelOf(24000.0f / *stretchSpeed) : InstantLevel(a, position);
    texts.InstantFont = LevelFont(float(24000.0 / instant));
    // At the last position the run's own average and level are shown rather than recomputed.
    const bool last = position == RunLength - 1;
    const double average = last ? double(a.AvgSpeed) : AverageSpeedAt(a, position);
    texts.Average = Speed(average) + u" st"_s;
    texts.AverageLevel = last ? a.Level : AverageLevelAt(a, position);
    texts.AverageFont = LevelFont(float(24000.0 / average));
    // The cursor is told whether this letter was missed.
    m_graph->ShowCursor(position, m_record.MissOffsets[std::size_t(position)] > 0);
    m_graph->ShowBox(position, texts);
}

void FormD::HoverPosition(int position) {
    RestoreCells();
    // Only this cell changes to white; RestoreCells first undoes any earlier hover.
    m_grid->SetColours(position, m_savedFore[std::size_t(position)], White);
    ShowSpeedsAt(position, std::nullopt);
}

// Lights FirstSpeedPosition + 1 cells from start and shows the box at the stretch's last cell with
// the stretch's own speed.
void FormD::HoverStretch(int start, float speed) {
    RestoreCells();
    const int last = start + FirstSpeedPosition;
    for (int i = start; i <= last; ++i)
        m_grid->SetColours(i, m_savedFore[std::size_t(i)], White);
    ShowSpeedsAt(last, speed);
}

// Lights every cell whose word slot is this word, wherever the word appears in the run.
void FormD::HoverWord(int word) {
    m_graph->HideCursor();
    m_graph->HideBox();
    RestoreCells();
    for (int i = 0; i < RunLength; ++i) {
        if (m_record.WordSlots[std::size_t(i)] == word)
            m_grid->SetColours(i, m_savedFore[std::size_t(i)], HoverYellow);
    }
}

// Lights the pair's second letter and the cell before it; an index past the list only clears.
void FormD::HoverPair(int pair) {
    m_graph->HideCursor();
    m_graph->HideBox();
    RestoreCells();
    if (std::size_t(pair) >= m_analysis.SlowPairs.size())
        return;
    const int second = m_analysis.SlowPairs[std::size_t(pair)].Position;
    for (int i : {second - 1, second})
        m_grid->SetColours(i, m_savedFore[std::size_t(i)], HoverYellow);
}

void FormD::HoverNothing() {
    m_graph->HideCursor();
    m_graph->HideBox();
    RestoreCells();
}

// Builds the dialog on the stack and runs it modally. Returns true when the record could not be
// read or when an external file was shown, and false after the user's own record.
bool FormD::Show(QWidget& owner, Program& program, const Clock& clock, int sizeStep, int detailMode,
                 QPoint at, const QString& externalFile, bool keepOnScreen, WordBookOpener openWordBook) {
    FormD form(program.DataDir(), program.CurrentSet(), detailMode, externalFile, program.Options(), clock,
               sizeStep, &owner, std::move(openWordBook));
    // Meanings are attached only to a dialog that loaded, since one that failed has no word
    // labels.
    if (!form.Failed())
        form.UseMeanings(SharedMeanings());
    if (form.Failed()) {
        MessageBox::Show(&owner, UnreadableRecordMessage());
        return true;
    }
    if (keepOnScreen) {
        // An owner with no screen falls back to the primary screen.
        const QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
        // The owner's frame size stands for the dialog's title bar and borders, so these are kept
        // on screen too.
        const QSize decoration = owner.frameGeometry().size() - owner.geometry().size();
        at = KeptOnScreen(QRect(at, form.size() + decoration), screen->geometry());
    }
    form.move(at);
    // However the dialog closes, done stops the replay timers first.
    MessageBox::Exec(form, form.objectName());
    return !externalFile.isEmpty();
}
