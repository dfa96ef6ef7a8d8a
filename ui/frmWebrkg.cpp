/*
 * Shows a modal national-ranking dialog with two lists, a per-table panel and two level
 * histograms. The dialog lists an overall points table next to one word set's time table, with the
 * user's current and reachable positions placed among the participants. The constructor inserts
 * the position rows into each table, computes competition ranks and speed statistics, builds the
 * widgets, fills the overall list and picks a set and then a mode. Choosing a position, a set or a
 * list row sets m_mode, m_participant and m_set, which SelectRows and FillPanel read to highlight
 * rows, place histogram markers and fill the five-block panel. m_selecting stops the list and
 * radio signals that the code raises itself from acting as user choices. m_busy blocks input while
 * a set list is rebuilt. Show reads the ranking files, builds the dialog with a loading window's
 * progress and places it over the main window.
 */
#include "ui/frmWebrkg.h"

#include "app/Program.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"
#include "ui/ChoiceList.h"
#include "ui/DesktopOpen.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "ui/frmLoad.h"
#include "ui/widgets/LevelHistogram.h"
#include "ui/widgets/SegmentBar.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// One size for every size step. Places in twips.
constexpr double ClientWidth = 12600;
constexpr double ClientHeight = 7080;
constexpr double ListPoints = 9;
constexpr double TextPoints = 9;

// The fields are left, top, width, height and font points, with 0 points for widgets that show no
// text. The list below starts at 405 = 120 + 285, so it sits flush under its heading bar.
constexpr Place OverallBar{120, 120, 5100, 285, 0};
constexpr Place SetBar{5340, 120, 5100, 285, 0};
constexpr Place OverallList{120, 405, 5100, 4200, ListPoints};
constexpr Place SetList{5340, 405, 5100, 4200, ListPoints};
// This place lies inside SetList's area: 6090 − 5340 leaves 750 twips on each side of the
// 3600-wide label. The label shows only while the set list is hidden.
constexpr Place SetLoading{6090, 2070, 3600, 420, 12};
constexpr Place SetLoadingBar{6090, 2550, 3600, 225, 0};
constexpr Place CurrentOption{180, 4665, 2220, 285, TextPoints};
constexpr Place ReachableOption{2520, 4665, 2520, 285, TextPoints};
constexpr std::array<Place, 4> SetOptions = {{
    {5400, 4665, 2460, 285, TextPoints},
    {7920, 4665, 2460, 285, TextPoints},
    {5400, 4950, 2460, 285, TextPoints},
    {7920, 4950, 2460, 285, TextPoints},
}};
// Headings inside the bars; the list's columns are 90 twips a character.
constexpr Place RankHeading{45, 30, 480, 225, TextPoints};
constexpr Place ValueHeading{525, 30, 780, 225, TextPoints};
constexpr Place NameHeading{1485, 30, 600, 225, TextPoints};
constexpr Place TableHeading{3660, 30, 1380, 225, TextPoints};
// The panel: a block per table, stacked.
constexpr double PanelLeft = 10560;
constexpr double PanelWidth = 1920;
constexpr double PanelTop = 120;
// Block n starts at PanelTop + 930·n. Block 4, for example, starts at 3840, and its rank row ends
// at 3840 + 570 + 270 = 4680, just above Skipped at 4800.
constexpr double BlockPitch = 930;
constexpr Place BlockHeader{0, 0, PanelWidth, 255, TextPoints};
constexpr Place BlockValue{0, 285, PanelWidth, 270, 10.5};
constexpr Place BlockLevel{0, 570, 600, 270, 10.5};
// Starts where BlockLevel ends (600) and takes the rest of the panel width, 1920 − 600 = 1320.
constexpr Place BlockRank{600, 570, PanelWidth - 600, 270, 10.5};
// Absolute, not shifted like the block places, and below the last block.
constexpr Place Skipped{10560, 4800, 1920, 900, 8};
// The strip of the two histograms.
constexpr Place Strip{120, 5340, 10320, 1620, 0};
// Relative to Strip, because the histograms are its children; 240 + 1110 = 1350 stays inside the
// strip's 1620 height.
constexpr Place OverallHistogramPlace{120, 240, 4080, 1110, 0};
constexpr Place SetHistogramPlace{4320, 240, 4080, 1110, 0};
constexpr Place StripCaption{8520, 240, 1680, 255, TextPoints};
constexpr Place StripLeft{8520, 570, 1680, 255, TextPoints};
constexpr Place StripRight{8520, 900, 1680, 255, TextPoints};
// The button's bottom edge is at 6480 + 480 = 6960, inside ClientHeight 7080.
constexpr Place Ok{10740, 6480, 1740, 480, TextPoints};

const QColor DarkGrey(64, 64, 64);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Indexed by set 0 to 3, the same order as SetHeadings and as the tables at set + 1; the &1 to &4
// mnemonics match the Alt+1 to Alt+4 keys that WindowKey also takes.
const std::array<const char*, 4> SetOptionTexts = {"基本英単語1500(&1)", "拡張英単語A-F(&2)",
                                                   "拡張英単語G-P(&3)", "拡張英単語Q-Z(&4)"};
const std::array<const char*, 4> SetHeadings = {"（基本1500）", "（拡張 A-F）", "（拡張 G-P）",
                                                "（拡張 Q-Z）"};
// Five entries: index 0 is the overall block and 1 to 4 are the sets, matching the panel arrays
// and the table index set + 1.
const std::array<const char*, 5> BlockHeaders = {"総  合", "基本1500", "拡張 A-F", "拡張 G-P", "拡張 Q-Z"};

// Auto-fill is needed for the Window colour to be painted at all. White is set as the bar's
// window-text colour alongside the fill.
QWidget* NewBar(const QString& name, const QColor& colour, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    return bar;
}

// Changes only the Window role, so it shows only on widgets that auto-fill their background, as
// the bars and panel headers do.
void SetBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

// The font size comes from the place itself, so a label's geometry and font are both set from one
// constant.
QLabel* PlacedLabel(const QString& text, const QString& name, QWidget* parent, const Place& place,
                    bool bold = false) {
    auto* label = NewLabel(text, name, parent);
    label->setFont(Fonts::Interface(place.FontPoints, bold));
    ApplyPlace(*label, place);
    return label;
}

// A missing time gives "-" instead of a level, both on the panel and for the set histogram's
// marker.
QString TimeLevel(float seconds) {
    return MissingTime(seconds) ? u"-"_s : LevelOf(seconds);
}

// The thresholds are strict: 1,200,000 points gives Red, 1,050,000 gives Blue, and exactly
// 1,000,000 keeps the normal colour.
QColor PointsColour(double points, const QColor& normal) {
    if (points > 1100000)
        return Red;
    return points > 1000000 ? Blue : normal;
}

// A missing time is tested first, so it always keeps the normal colour. Otherwise 35 s gives Red,
// 45 s gives Blue and exactly 60 s gives the normal colour.
QColor TimeColour(float seconds, const QColor& normal) {
    if (MissingTime(seconds))
        return normal;
    if (seconds < 40)
        return Red;
    return seconds < 60 ? Blue : normal;
}

} // namespace

frmWebrkg::frmWebrkg(const WebRanking& ranking, const WebUserValues& user, int currentSet,
                     const QString& dataDir, Settings& settings, const Clock& clock, Shell& shell,
                     const Progress& progress, QWidget* parent)
    : QDialog(parent), m_user(user), m_updateDate(ranking.UpdateDate), m_participants(ranking.Participants),
      m_dataDir(dataDir), m_settings(settings), m_clock(clock), m_shell(shell) {
    setObjectName(u"frmWebrkg"_s);
    setModal(true);
    // CustomizeWindowHint drops the default decorations, so only the title and close button are
    // shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The title names the F1 and F2 keys, which WindowKey handles.
    setWindowTitle(u"全国ランキング　"_s + m_updateDate + u"現在　参加者"_s +
                   QString::number(m_participants) + u"名  [F1]：成績メモ  [F2]：タイム⇔偏差値切替"_s);

    // Overall positions go in by points and set positions by time. Every later lookup of the
    // user's rows relies on these inserted Current and Reachable rows.
    m_tables[WebOverallTable] = InsertPositionRows(ranking.Tables[WebOverallTable], user.CurrentTotal,
                                                   user.ReachableTotal, WebValueKind::Points);
    for (int set = 0; set < 4; ++set) {
        m_tables[set + 1] = InsertPositionRows(ranking.Tables[set + 1], user.CurrentTimes[set],
                                               user.ReachableTimes[set], WebValueKind::Time);
        // Computed from the table after the position rows are in; m_stats is indexed by set 0 to
        // 3, while the tables use set + 1.
        m_stats[set] = ComputeSpeedStats(m_tables[set + 1]);
    }
    // Ranks are computed after insertion, so the positions rank among the participants. Each rank
    // list runs parallel to its table's rows.
    for (int table = 0; table < WebTableCount; ++table)
        m_ranks[table] = CompetitionRanks(m_tables[table]);

    // Every step below touches widgets, so the controls must exist first; m_skipped in particular
    // only exists after this call.
    BuildControls();
    if (ranking.SkippedLines > 0) {
        m_skipped->setText(u"EWlkg.csv の読めない %1 行を飛ばしました。"_s.arg(ranking.SkippedLines));
        m_skipped->show();
    }
    // Progress runs 0 to 0.5 while the overall list fills, 0.75 after the set list, and 1.0 once
    // the memo summaries are built.
    FillOverall(progress);
    SelectSet(ValidWordSet(currentSet));
    if (progress)
        progress(0.75);
    // Comes after SelectSet because SelectRows does nothing while m_set is negative.
    SelectMode(Mode::Current);
    // Built once here for the current and reachable positions. WriteMemo uses them as they are,
    // whatever the mode, participant or F2 view shown later.
    m_summaries[0] = BuildPositionSummary(PositionFiguresOf(m_tables, WebRowKind::Current, m_user));
    m_summaries[1] = BuildPositionSummary(PositionFiguresOf(m_tables, WebRowKind::Reachable, m_user));
    if (progress)
        progress(1.0);
}

void frmWebrkg::BuildControls() {
    // The dialog has a fixed size, so all the absolute places below stay valid.
    setFixedSize(ToPixels(ClientWidth), ToPixels(ClientHeight));

    // The heading labels are the bar's children, which is why RankHeading and the other heading
    // places are relative to the bar.
    m_overallBar = NewBar(u"picOverallBar"_s, DarkGrey, this);
    ApplyPlace(*m_overallBar, OverallBar);
    PlacedLabel(u"順位"_s, u"lblOverallRank"_s, m_overallBar, RankHeading);
    PlacedLabel(u"ポイント"_s, u"lblOverallPoints"_s, m_overallBar, ValueHeading)
        ->setAlignment(Qt::AlignRight);
    PlacedLabel(u"名前"_s, u"lblOverallName"_s, m_overallBar, NameHeading);
    PlacedLabel(u"（総  合）"_s, u"lblOverallHeading"_s, m_overallBar, TableHeading)
        ->setAlignment(Qt::AlignRight);

    // Starts in the first set's colour; SelectSet recolours the bar and fills m_setHeading for the
    // set chosen.
    m_setBar = NewBar(u"picSetBar"_s, SetColourOf(0), this);
    ApplyPlace(*m_setBar, SetBar);
    PlacedLabel(u"順位"_s, u"lblSetRank"_s, m_setBar, RankHeading);
    PlacedLabel(u"タイム"_s, u"lblSetTime"_s, m_setBar, ValueHeading)->setAlignment(Qt::AlignRight);
    PlacedLabel(u"名前"_s, u"lblSetName"_s, m_setBar, NameHeading);
    m_setHeading = PlacedLabel(QString(), u"lblSetHeading"_s, m_setBar, TableHeading);
    m_setHeading->setAlignment(Qt::AlignRight);

    const QFont listFont = Fonts::Named(Fonts::Gothic, ListPoints);
    // Uniform item sizes let a long ranking list lay out without measuring each row. Single
    // selection keeps one highlighted row per list.
    const auto newList = [&](const QString& name, const Place& place) {
        auto* list = new ChoiceList(this);
        list->setObjectName(name);
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setAutoFillBackground(true);
        ApplyPlace(*list, place);
        list->setFont(listFont);
        return list;
    };
    m_overallList = newList(u"lstOverall"_s, OverallList);
    // Behind the set list: shown while it is rebuilt.
    m_setLoading = PlacedLabel(u"Now Loading ...."_s, u"lblSetLoading"_s, this, SetLoading, true);
    m_setLoading->setAlignment(Qt::AlignCenter);
    m_setLoadingBar = new SegmentBar(this);
    ApplyPlace(*m_setLoadingBar, SetLoadingBar);
    // Created after the loading label and bar, so it stacks above them and hides them until
    // SelectSet hides the list.
    m_setList = newList(u"lstSet"_s, SetList);
    // Both signals are connected: clicking the row that is already current emits no
    // currentRowChanged, and itemClicked covers that case. Keyboard moves come through
    // currentRowChanged alone.
    connect(m_overallList, &QListWidget::currentRowChanged, this, &frmWebrkg::ClickedOverall);
    connect(m_setList, &QListWidget::currentRowChanged, this, &frmWebrkg::ClickedSet);
    connect(m_overallList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ClickedOverall(m_overallList->row(item)); });
    connect(m_setList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ClickedSet(m_setList->row(item)); });

    auto* positions = new QButtonGroup(this);
    m_current = new QRadioButton(u"現在の位置(C)"_s, this);
    m_current->setObjectName(u"optCurrent"_s);
    m_reachable = new QRadioButton(u"到達可能位置(P)"_s, this);
    m_reachable->setObjectName(u"optReachable"_s);
    for (auto [option, place, mode] : {std::tuple{m_current, CurrentOption, Mode::Current},
                                       std::tuple{m_reachable, ReachableOption, Mode::Reachable}}) {
        positions->addButton(option);
        ApplyPlace(*option, place);
        option->setFont(Fonts::Interface(place.FontPoints));
        // Captured as a copy of its own: not every compiler captures a structured binding.
        connect(option, &QRadioButton::toggled, this, [this, mode = mode](bool on) {
            if (on && !m_selecting && !m_busy)
                SelectMode(mode);
        });
    }
    auto* sets = new QButtonGroup(this);
    for (int set = 0; set < 4; ++set) {
        auto* option = new QRadioButton(QString::fromUtf8(SetOptionTexts[set]), this);
        option->setObjectName(u"optSet%1"_s.arg(set + 1));
        sets->addButton(option);
        ApplyPlace(*option, SetOptions[set]);
        option->setFont(Fonts::Interface(SetOptions[set].FontPoints));
        // No m_busy test is needed here because SelectSet ignores calls while busy.
        connect(option, &QRadioButton::toggled, this, [this, set](bool on) {
            if (on && !m_selecting)
                SelectSet(set);
        });
        m_setOptions[set] = option;
    }

    for (int block = 0; block < 5; ++block) {
        const double top = PanelTop + BlockPitch * block;
        const auto at = [&](const Place& place) { return Shifted(place, PanelLeft, top); };
        // Block 2's top, for example, is 120 + 2·930 = 1980, and its header takes the colour of
        // set 1.
        const QColor colour = block == 0 ? DarkGrey : SetColourOf(block - 1);
        auto* header = PlacedLabel(QString::fromUtf8(BlockHeaders[block]), u"lblPanelHeader%1"_s.arg(block),
                                   this, at(BlockHeader), true);
        header->setAlignment(Qt::AlignCenter);
        header->setAutoFillBackground(true);
        SetBackground(*header, colour);
        SetTextColour(*header, Qt::white);
        m_panelHeaders[block] = header;
        m_panelValues[block] =
            PlacedLabel(QString(), u"lblPanelValue%1"_s.arg(block), this, at(BlockValue), true);
        m_panelValues[block]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_panelLevels[block] =
            PlacedLabel(QString(), u"lblPanelLevel%1"_s.arg(block), this, at(BlockLevel), true);
        m_panelLevels[block]->setAlignment(Qt::AlignCenter);
        m_panelRanks[block] = PlacedLabel(QString(), u"lblPanelRank%1"_s.arg(block), this, at(BlockRank));
        m_panelRanks[block]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Kept hidden; the constructor fills and shows it only when the ranking file had skipped
    // lines.
    m_skipped = PlacedLabel(QString(), u"lblSkipped"_s, this, Skipped);
    m_skipped->setWordWrap(true);
    m_skipped->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(*m_skipped, QColor(128, 0, 0));
    m_skipped->hide();

    // The histograms and captions are the strip's children, so their places are relative to
    // Strip's corner.
    auto* strip = new QWidget(this);
    strip->setObjectName(u"fraStrip"_s);
    ApplyPlace(*strip, Strip);
    m_overallHistogram = new LevelHistogram(strip);
    m_overallHistogram->setObjectName(u"picOverallHistogram"_s);
    ApplyPlace(*m_overallHistogram, OverallHistogramPlace);
    m_setHistogram = new LevelHistogram(strip);
    m_setHistogram->setObjectName(u"picSetHistogram"_s);
    ApplyPlace(*m_setHistogram, SetHistogramPlace);
    PlacedLabel(u"<到達者比>"_s, u"lblStripCaption"_s, strip, StripCaption);
    PlacedLabel(u"左：総 　合"_s, u"lblStripLeft"_s, strip, StripLeft);
    PlacedLabel(u"右：ﾓｰﾄﾞ別"_s, u"lblStripRight"_s, strip, StripRight);

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    // Return and Enter are handled by WindowKey, so the button should not take them as a default
    // button.
    m_ok->setAutoDefault(false);
    m_ok->setFont(Fonts::Interface(Ok.FontPoints));
    ApplyPlace(*m_ok, Ok);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // Covers every child existing now, list viewports included. The viewports matter because
    // eventFilter watches their presses; widgets created later are not filtered.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // The pointer moving over the window itself also puts the histograms' boxes away.
    setMouseTracking(true);
    installEventFilter(this);
}

// Rows that are positions are left out of the distribution, so the histogram counts only
// participants.
void frmWebrkg::FillOverall(const Progress& progress) {
    const WebTable& table = m_tables[WebOverallTable];
    const QList<int>& ranks = m_ranks[WebOverallTable];
    LevelDistribution distribution;
    QStringList lines;
    lines.reserve(table.size());
    // Progress is reported every 500 rows and scaled to the first half. With 2000 rows, i = 499
    // reports about 0.125 and i = 1999 about 0.4999, before the final 0.5.
    constexpr int Chunk = 500;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const WebRankingRow& row = table[i];
        const bool current = row.Kind == WebRowKind::Current;
        // The Current row gets the current total and level; every other row, participants
        // included, is passed the reachable ones.
        lines << OverallLine(row, ranks[i], current ? m_user.CurrentTotal : m_user.ReachableTotal,
                             current ? m_user.CurrentLevel : m_user.ReachableLevel);
        if (!row.IsPosition())
            distribution.Add(row.Level);
        if (progress && i % Chunk == Chunk - 1)
            progress(0.5 * double(i) / double(table.size()));
    }
    // All lines are added in one call, not row by row.
    m_overallList->addItems(lines);
    m_overallHistogram->SetDistribution(distribution);
    if (progress)
        progress(0.5);
}

void frmWebrkg::SelectSet(int set) {
    set = ValidWordSet(set);
    // Choosing the set already shown does not rebuild its list.
    if (m_busy || set == m_set)
        return;
    m_busy = true;
    m_set = set;
    // The controls that could start another rebuild or a click are disabled until the list is
    // refilled.
    for (QWidget* widget : {static_cast<QWidget*>(m_current), static_cast<QWidget*>(m_reachable),
                            static_cast<QWidget*>(m_overallList)})
        widget->setEnabled(false);
    for (QRadioButton* option : m_setOptions)
        option->setEnabled(false);
    const QColor colour = SetColourOf(set);
    m_setList->hide();
    m_setLoadingBar->SetColour(colour);
    m_setLoadingBar->SetFraction(0);
    m_setHistogram->SetDistribution({});

    m_setHeading->setText(QString::fromUtf8(SetHeadings[set]));
    SetBackground(*m_setBar, colour);

    const WebTable& table = m_tables[set + 1];
    const QList<int>& ranks = m_ranks[set + 1];
    LevelDistribution distribution;
    QStringList lines;
    lines.reserve(table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        const WebRankingRow& row = table[i];
        const float user =
            row.Kind == WebRowKind::Current ? m_user.CurrentTimes[set] : m_user.ReachableTimes[set];
        lines << SetLine(row, ranks[i], user);
        if (!row.IsPosition())
            distribution.Add(row.Level);
    }
    // Clearing the list emits currentRowChanged(-1) and setChecked emits toggled. The flag keeps
    // ClickedSet and the set option's handler from treating these as user choices.
    m_selecting = true;
    m_setList->clear();
    m_setList->addItems(lines);
    m_setOptions[set]->setChecked(true);
    m_selecting = false;
    m_setLoadingBar->SetFraction(1);
    m_setHistogram->SetDistribution(distribution);
    m_setList->show();

    for (QWidget* widget : {static_cast<QWidget*>(m_current), static_cast<QWidget*>(m_reachable),
                            static_cast<QWidget*>(m_overallList)})
        widget->setEnabled(true);
    for (QRadioButton* option : m_setOptions)
        option->setEnabled(true);
    m_busy = false;
    // Selects the current mode's rows again in the new list and moves the set histogram's marker.
    SelectRows();
}

// Choosing a position drops any clicked participant. The radio button is checked under m_selecting
// so its toggled handler does not call back here.
void frmWebrkg::SelectMode(Mode mode) {
    if (m_busy)
        return;
    m_mode = mode;
    m_participant.clear();
    m_selecting = true;
    (mode == Mode::Current ? m_current : m_reachable)->setChecked(true);
    m_selecting = false;
    SelectRows();
    FillPanel();
}

// Returns the first matching row, or -1. For Current and Reachable rows the name is ignored; for
// participants the first row with that name wins.
int frmWebrkg::RowOf(const WebTable& table, WebRowKind kind, const QString& name) const {
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table[i].Kind == kind && (kind != WebRowKind::Participant || table[i].Name == name))
            return int(i);
    }
    return -1;
}

// m_selecting keeps the currentRowChanged raised here from being taken as a click.
void frmWebrkg::SelectRow(QListWidget& list, int row) {
    m_selecting = true;
    if (row < 0) {
        list.clearSelection();
        list.setCurrentRow(-1);
    } else {
        list.setCurrentRow(row);
        // A list still handling a press selects the row under the pointer afterwards: centring
        // now would move another row there. It is centred once the click is over.
        if (m_pressedList == &list)
            m_centreAfterClick = row;
        else
            list.scrollToItem(list.item(row), QAbstractItemView::PositionAtCenter);
    }
    m_selecting = false;
}

// Runs queued after a release, once the list has finished its own selection. It centres the row
// only if it is still in range and still current.
void frmWebrkg::EndClick() {
    QListWidget* list = m_pressedList;
    const int row = m_centreAfterClick;
    m_pressedList = nullptr;
    m_centreAfterClick = -1;
    if (list && row >= 0 && row < list->count() && list->currentRow() == row)
        list->scrollToItem(list->item(row), QAbstractItemView::PositionAtCenter);
}

// Participant rows move a histogram marker only when the name is found in that table; otherwise
// the marker stays where it was.
void frmWebrkg::SelectRows() {
    if (m_set < 0)
        return;
    const WebRowKind kind = m_mode == Mode::Current     ? WebRowKind::Current
                            : m_mode == Mode::Reachable ? WebRowKind::Reachable
                                                        : WebRowKind::Participant;
    const WebTable& overall = m_tables[WebOverallTable];
    const WebTable& set = m_tables[m_set + 1];
    const int overallRow = RowOf(overall, kind, m_participant);
    const int setRow = RowOf(set, kind, m_participant);
    SelectRow(*m_overallList, overallRow);
    SelectRow(*m_setList, setRow);
    const bool current = m_mode == Mode::Current;
    if (kind != WebRowKind::Participant) {
        m_overallHistogram->SetMarker(current ? m_user.CurrentLevel : m_user.ReachableLevel);
        m_setHistogram->SetMarker(
            TimeLevel(current ? m_user.CurrentTimes[m_set] : m_user.ReachableTimes[m_set]));
        return;
    }
    if (overallRow >= 0)
        m_overallHistogram->SetMarker(overall[overallRow].Level);
    if (setRow >= 0)
        m_setHistogram->SetMarker(set[setRow].Level);
}

// set is 0 to 3 and fills panel block set + 1. The colour follows the raw seconds even when the
// deviation is shown.
void frmWebrkg::ShowSetValue(int set, float seconds, const QString& level, const QString& rank) {
    QLabel& value = *m_panelValues[set + 1];
    const QString unit = m_deviation ? u"偏"_s : u"秒"_s;
    // Empty deviation statistics also give "-", in the same way as a missing time.
    if (MissingTime(seconds))
        value.setText(u"-   "_s + unit);
    else if (!m_deviation)
        value.setText(Format(seconds, u"#0.000"_s) + unit);
    else if (const auto deviation = DeviationValue(seconds, m_stats[set]))
        value.setText(Format(*deviation, u"#0.00"_s) + unit);
    else
        value.setText(u"-   "_s + unit);
    m_panelLevels[set + 1]->setText(level);
    m_panelRanks[set + 1]->setText(rank);
    const QColor colour = TimeColour(seconds, palette().color(QPalette::WindowText));
    SetTextColour(value, colour);
    SetTextColour(*m_panelLevels[set + 1], colour);
}

// For the position modes, QList::value returns 0 for a row of -1, so a position absent from a
// table shows as "0位".
void frmWebrkg::FillPanel() {
    const QColor normal = palette().color(QPalette::WindowText);
    const auto rankText = [](int rank) -> QString { return QString::number(rank) + u"位"_s; };
    const WebTable& overall = m_tables[WebOverallTable];
    if (m_mode != Mode::Participant) {
        const bool current = m_mode == Mode::Current;
        const WebRowKind kind = current ? WebRowKind::Current : WebRowKind::Reachable;
        const qint32 total = current ? m_user.CurrentTotal : m_user.ReachableTotal;
        m_panelValues[0]->setText(QString::number(total));
        m_panelLevels[0]->setText((current ? m_user.CurrentLevel : m_user.ReachableLevel).trimmed());
        m_panelRanks[0]->setText(rankText(m_ranks[0].value(RowOf(overall, kind, {}))));
        SetTextColour(*m_panelValues[0], PointsColour(total, normal));
        SetTextColour(*m_panelLevels[0], PointsColour(total, normal));
        for (int set = 0; set < 4; ++set) {
            const float time = current ? m_user.CurrentTimes[set] : m_user.ReachableTimes[set];
            const int row = RowOf(m_tables[set + 1], kind, {});
            ShowSetValue(set, time, TimeLevel(time), rankText(m_ranks[set + 1].value(row)));
        }
        return;
    }
    const int overallRow = RowOf(overall, WebRowKind::Participant, m_participant);
    if (overallRow >= 0) {
        const WebRankingRow& row = overall[overallRow];
        m_panelValues[0]->setText(row.Value);
        m_panelLevels[0]->setText(row.Level);
        // The overall rank is read from the first four characters of the row's list line, not from
        // m_ranks.
        m_panelRanks[0]->setText(m_overallList->item(overallRow)->text().left(4) + u"位"_s);
        // A value with no leading number counts as 0 points and keeps the normal colour.
        const QColor colour = PointsColour(LeadingNumber(row.Value).value_or(0), normal);
        SetTextColour(*m_panelValues[0], colour);
        SetTextColour(*m_panelLevels[0], colour);
    } else {
        // Someone in a set's ranking but not in the overall one.
        m_panelValues[0]->setText(u"-"_s);
        m_panelLevels[0]->setText(u"-"_s);
        m_panelRanks[0]->setText(u"-位"_s);
        SetTextColour(*m_panelValues[0], normal);
        SetTextColour(*m_panelLevels[0], normal);
    }
    for (int set = 0; set < 4; ++set) {
        const WebTable& table = m_tables[set + 1];
        const int row = RowOf(table, WebRowKind::Participant, m_participant);
        if (row < 0) {
            ShowSetValue(set, WebNoTime, u"-"_s, u"-位"_s);
            continue;
        }
        // A value of "999" is treated as no time; any other value is read from its leading number,
        // or 0 if it has none.
        const float time =
            table[row].Value == u"999"_s ? WebNoTime : float(LeadingNumber(table[row].Value).value_or(0));
        ShowSetValue(set, time, table[row].Level, rankText(m_ranks[set + 1][row]));
    }
}

void frmWebrkg::ClickedOverall(int row) {
    if (m_selecting || m_busy)
        return;
    ClickedRow(WebOverallTable, *m_overallList, *m_overallHistogram, row);
}

void frmWebrkg::ClickedSet(int row) {
    if (m_selecting || m_busy || m_set < 0)
        return;
    ClickedRow(m_set + 1, *m_setList, *m_setHistogram, row);
}

// Clicking a position row switches to that position's mode, so both lists then select the user's
// rows for it.
void frmWebrkg::ClickedRow(int table, QListWidget& list, LevelHistogram& histogram, int row) {
    if (row < 0 || row >= m_tables[table].size())
        return;
    const WebRankingRow& clicked = m_tables[table][row];
    if (clicked.Kind == WebRowKind::Current || clicked.Kind == WebRowKind::Reachable) {
        SelectMode(clicked.Kind == WebRowKind::Current ? Mode::Current : Mode::Reachable);
        return;
    }
    m_mode = Mode::Participant;
    m_participant = clicked.Name;
    m_selecting = true;
    // Neither position is chosen now.
    auto* group = m_current->group();
    // An exclusive group will not let its checked button be unchecked, so exclusivity is off while
    // both are cleared.
    group->setExclusive(false);
    m_current->setChecked(false);
    m_reachable->setChecked(false);
    group->setExclusive(true);
    m_selecting = false;
    // The clicked row stays the chosen one even when the name appears twice.
    SelectRows();
    SelectRow(list, row);
    // This overrides the marker that SelectRows set from the first row with this name.
    histogram.SetMarker(clicked.Level);
    FillPanel();
}

// Only the panel's set values change between seconds and deviation; the lists stay as they are.
void frmWebrkg::ToggleDeviation() {
    m_deviation = !m_deviation;
    FillPanel();
}

void frmWebrkg::WriteMemo() {
    const MemoInput input{m_updateDate, m_participants, m_clock.Today(), m_summaries[0], m_summaries[1]};
    bool wrote = false;
    QString error;
    // On failure only the error is shown and the memo file is not opened.
    if (!AppendMemo(m_dataDir, input, m_settings, &wrote, &error)) {
        MessageBox::Show(this, error);
        return;
    }
    OpenOnDesktop(this, m_shell, DataPath(m_dataDir, MemoFileName()));
}

bool frmWebrkg::WindowKey(QKeyEvent& key) {
    const bool alt = key.modifiers() & Qt::AltModifier;
    const int k = key.key();
    // Space, Return, Enter, F1 and F2 count with any modifier. C and P count only without Alt, and
    // digits 1 to 4 only with it.
    const bool handled = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F1 ||
                         k == Qt::Key_F2 || (!alt && (k == Qt::Key_C || k == Qt::Key_P)) ||
                         (alt && k >= Qt::Key_1 && k <= Qt::Key_4);
    if (!handled)
        return false;
    // Handled keys are still consumed while a set is rebuilt, so they do not reach the focused
    // widget.
    if (m_busy)
        return true;
    if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter)
        accept();
    else if (k == Qt::Key_F1)
        WriteMemo();
    else if (k == Qt::Key_F2)
        ToggleDeviation();
    else if (k == Qt::Key_C)
        SelectMode(Mode::Current);
    else if (k == Qt::Key_P)
        SelectMode(Mode::Reachable);
    else
        SelectSet(k - Qt::Key_1);
    return true;
}

bool frmWebrkg::eventFilter(QObject* watched, QEvent* event) {
    for (QListWidget* list : {m_overallList, m_setList}) {
        if (watched != list->viewport())
            continue;
        // A press or double-click on a list's viewport marks that list as pressed, which SelectRow
        // checks before centring.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_pressedList = list;
        else if (event->type() == QEvent::MouseButtonRelease && m_pressedList == list)
            QMetaObject::invokeMethod(
                this, [this] { EndClick(); }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only key presses for widgets in this dialog are taken, and a key that WindowKey handles
        // stops there.
        if (widget && widget->window() == this && WindowKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (event->type() == QEvent::MouseMove && watched != m_overallHistogram && watched != m_setHistogram) {
        // The pointer over anything else puts the histograms' boxes away.
        m_overallHistogram->HoverAt(QPoint(-1, -1));
        m_setHistogram->HoverAt(QPoint(-1, -1));
    }
    return QDialog::eventFilter(watched, event);
}

void frmWebrkg::keyPressEvent(QKeyEvent* event) {
    // Keys WindowKey does not handle go to QDialog's own handling.
    if (!WindowKey(*event))
        QDialog::keyPressEvent(event);
}

void frmWebrkg::Show(QWidget& mainWindow, Program& program, const Clock& clock, Shell& shell,
                     bool keepOnScreen) {
    frmLoad loading(mainWindow, SetColourOf(program.CurrentSet()));
    QStringList problems;
    std::array<std::optional<RankingTable>, 4> rankings;
    for (int set = 0; set < 4; ++set) {
        RankingTable table{};
        QString error;
        // A set whose file cannot be read stays empty in rankings, and its error is shown once the
        // dialog is built.
        if (ReadRankingFile(program.DataDir(), set, &table, &error))
            rankings[set] = table;
        else
            problems << error; // that set then counts as having no record
    }
    WebRanking ranking;
    QString error;
    // Without the web ranking there is nothing to show, so the set problems collected above are
    // not reported.
    if (!LoadWebRanking(program.DataDir(), &ranking, &error)) {
        MessageBox::Show(&mainWindow, error);
        return;
    }
    loading.Step(0);
    frmWebrkg window(
        ranking, ComputeUserValues(rankings), program.CurrentSet(), program.DataDir(), program.Options(),
        clock, shell, [&loading](double fraction) { loading.Step(fraction); }, &mainWindow);
    loading.close();
    for (const QString& problem : problems)
        MessageBox::Show(&mainWindow, problem);
    const QRect outer = mainWindow.frameGeometry();
    // Centres the dialog over the main window's frame.
    QPoint at = outer.center() - QPoint(window.width() / 2, window.height() / 2);
    if (keepOnScreen) {
        // Falls back to the primary screen when the main window reports none.
        const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
        at = KeptOnScreen(QRect(at, window.frameGeometry().size()), screen->geometry());
    }
    window.move(at);
    MessageBox::Exec(window, window.objectName());
}
