/*
 * Shows the progress graph for one word set in a modal window. The window has a button for each
 * set, a choice of range, and two boxes that add the full history and the drill runs. Read gathers
 * the sources once: the data folder, today, the practice log, and each set's No.1 time and date.
 * The constructor takes these with the saved chart choices. Each change of choice goes through
 * Redraw, which rebuilds the chart and status line, then through SaveChoices, which stores the
 * choices in the extra settings. The full history of each set is cached in m_read, so going back
 * to a set or narrowing the range does not read it again.
 */
#include "ui/frmJoutatsu.h"

#include "app/Program.h"
#include "practice/Format.h"
#include "practice/WordSet.h"
#include "records/HistoryReader.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "ui/widgets/ProgressGraph.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// The arrangement at step 4 (the main window's client area, 9840 × 5430); every other step takes
// the main window's client area and scales these places by its factor.
constexpr Place FirstSet{120, 90, 2340, 375, 9}; // each next one SetPitch on
// Set button n is FirstSet shifted right by n × 2400 twips; for example, set 2 starts at 120 +
// 4800 = 4920.
constexpr double SetPitch = 2400;
constexpr Place GraphPlace{120, 570, 9600, 3930, 0};
constexpr Place StatusPlace{120, 4560, 9600, 300, 9};
constexpr std::array<Place, ChartRangeCount> RangePlaces = {{
    {120, 4950, 1200, 375, 9},
    {1380, 4950, 1200, 375, 9},
    {2640, 4950, 1350, 375, 9},
}};
constexpr Place HistoryPlace{4050, 4950, 2100, 375, 9};
constexpr Place DrillPlace{6200, 4950, 2200, 375, 9};
constexpr Place OkPlace{8490, 4950, 1230, 375, 9};
constexpr double GraphPoints = 8;

const QColor White(255, 255, 255);

// "&" marks the Alt access key in a Qt caption. The order gives the button ids, which are read as
// ChartRange values.
const char* const RangeCaptions[] = {"30日(&3)", "90日(&9)", "全期間(&A)"};

// The first record of a ranking file, never creating or writing it: a missing or unreadable file
// has no No. 1.
TopRecord FirstRanked(const QString& dataDir, int set) {
    QByteArray bytes;
    // One record holds two texts of at most 65535 bytes and 44 bytes besides.
    constexpr qint64 RecordBytes = 2 * (2 + 0xFFFF) + 44;
    if (!ReadExistingFile(DataPath(dataDir, RankingFileName(set)), &bytes, nullptr, RecordBytes))
        return {};
    return ParseRanking(bytes)[0];
}

} // namespace

frmJoutatsu::frmJoutatsu(Sources sources, const ChartChoices& choices, int currentSet, int sizeStep,
                         QWidget* parent)
    : QDialog(parent), m_sources(std::move(sources)) {
    setObjectName(u"frmJoutatsu"_s);
    setWindowTitle(u"ピコラント英単語　　上達グラフ"_s);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A saved set is used only when it is in range. Otherwise the current set is shown and
    // m_setChosen stays false, so Choices stores -1. An out-of-range saved range falls back to 90
    // days.
    m_setChosen = choices.Set >= 0 && choices.Set < WordSetCount;
    m_set = m_setChosen ? choices.Set : ValidWordSet(currentSet);
    m_range = choices.Range >= 0 && choices.Range < ChartRangeCount ? ChartRange(choices.Range)
                                                                    : ChartRange::Days90;
    m_history = choices.History;
    m_drill = choices.Drill;
    BuildControls();
    LayOut(sizeStep);
    // Must follow LayOut, because Redraw passes m_points, which LayOut sets, to the graph.
    Redraw();
    m_ok->setFocus();
}

void frmJoutatsu::BuildControls() {
    auto* sets = new QButtonGroup(this);
    for (int set = 0; set < WordSetCount; ++set) {
        auto* button = new QPushButton(WordSetInfoOf(set).Name, this);
        button->setObjectName(u"cmdSet%1"_s.arg(set));
        button->setCheckable(true);
        button->setAutoDefault(false);
        sets->addButton(button, set);
        m_setButtons[std::size_t(set)] = button;
    }
    // The button ids are the set indexes, so idClicked hands the set straight to ChooseSet.
    connect(sets, &QButtonGroup::idClicked, this, &frmJoutatsu::ChooseSet);

    m_graph = new ProgressGraph(this);
    m_status = NewLabel(QString(), u"lblStatus"_s, this);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* ranges = new QButtonGroup(this);
    for (int range = 0; range < ChartRangeCount; ++range) {
        auto* option = new QRadioButton(QString::fromUtf8(RangeCaptions[range]), this);
        option->setObjectName(u"optRange%1"_s.arg(range));
        ranges->addButton(option, range);
        m_ranges[std::size_t(range)] = option;
    }
    connect(ranges, &QButtonGroup::idClicked, this, [this](int range) { ChooseRange(ChartRange(range)); });

    m_historyBox = new QCheckBox(u"全履歴も表示(&H)"_s, this);
    m_historyBox->setObjectName(u"chkHistory"_s);
    // clicked, not toggled: Redraw's setChecked calls then do not start another redraw and save.
    connect(m_historyBox, &QCheckBox::clicked, this, &frmJoutatsu::ShowHistory);
    m_drillBox = new QCheckBox(u"連字ドリルも表示(&D)"_s, this);
    m_drillBox->setObjectName(u"chkDrill"_s);
    connect(m_drillBox, &QCheckBox::clicked, this, &frmJoutatsu::ShowDrill);

    m_ok = NewDefaultOk(*this);
}

void frmJoutatsu::LayOut(int sizeStep) {
    const MainLayout::Step& step = MainLayout::ForStep(sizeStep);
    const double s = step.Scale;
    // The size is the main window's client area at this step, not a size derived from the places.
    setFixedSize(ToPixels(step.ClientWidth), ToPixels(step.ClientHeight));
    auto place = [s](QWidget& widget, const Place& at, bool bold = false) {
        PlaceScaled(widget, at, s, bold);
    };
    for (int set = 0; set < WordSetCount; ++set)
        place(*m_setButtons[std::size_t(set)], Shifted(FirstSet, SetPitch * set, 0), true);
    place(*m_graph, GraphPlace);
    place(*m_status, StatusPlace);
    for (int range = 0; range < ChartRangeCount; ++range)
        place(*m_ranges[std::size_t(range)], RangePlaces[std::size_t(range)]);
    place(*m_historyBox, HistoryPlace);
    place(*m_drillBox, DrillPlace);
    place(*m_ok, OkPlace);
    m_points = GraphPoints * s;
}

ChartChoices frmJoutatsu::Choices() const {
    // -1 for a set that was never picked.
    return ChartChoices{m_setChosen ? m_set : -1, int(m_range), m_history, m_drill};
}

// Reads again when nothing is cached, or when the cached read began at a date and the new start is
// earlier or unbounded. For example, with 30 days cached, asking for 90 reads again; asking for 30
// afterwards reuses the 90-day runs. The reference points into m_read and stays valid until that
// set is read again.
const ChartHistory& frmJoutatsu::HistoryOf(int set, QDate from) {
    std::optional<ReadHistory>& read = m_read[std::size_t(set)];
    // What was read once covers every shorter range.
    if (!read || (read->From.isValid() && (!from.isValid() || from < read->From)))
        read =
            ReadHistory{from, ReadChartHistory(HistoryFolder(m_sources.DataDir), set, from, m_sources.Today)};
    return read->Runs;
}

void frmJoutatsu::Redraw() {
    const auto k = std::size_t(m_set);
    for (int set = 0; set < WordSetCount; ++set) {
        QPushButton& button = *m_setButtons[std::size_t(set)];
        const bool chosen = set == m_set;
        button.setChecked(chosen);
        // The chosen set on its colour, the others in their colour on the face.
        QPalette palette = QGuiApplication::palette();
        if (chosen) {
            palette.setColor(QPalette::Button, SetColourOf(set));
            palette.setColor(QPalette::ButtonText, White);
        } else {
            palette.setColor(QPalette::ButtonText, SetColourOf(set));
        }
        button.setPalette(palette);
    }
    m_ranges[std::size_t(m_range)]->setChecked(true);
    m_historyBox->setChecked(m_history);
    m_drillBox->setChecked(m_drill);

    const int days = ChartRangeDays(m_range);
    // For 30 days, from is today − 29, so today is one of the 30 days; a range with no day count
    // gets an invalid date, meaning no start.
    const QDate from = days > 0 ? m_sources.Today.addDays(-(days - 1)) : QDate();
    const ChartHistory* history = m_history ? &HistoryOf(m_set, from) : nullptr;
    // Drill runs are not cached but read afresh on every redraw; m_drillUnread is true when that
    // read fails.
    m_drillRuns = {};
    m_drillUnread =
        m_drill && !ReadDrillLog(m_sources.DataDir, m_set, from, m_sources.Today, &m_drillRuns, nullptr);
    ProgressChart chart =
        ProgressChartOf(m_sources.Log, m_set, m_range, m_sources.Today, m_sources.No1Times[k],
                        m_sources.No1Dates[k], history, m_drill ? &m_drillRuns.Runs : nullptr);
    m_graph->SetChart(std::move(chart), SetColourOf(m_set), m_points);
    m_status->setText(Status());
    // The status line gives only the count; the tool tip gives the whole sentence.
    const qint64 offChart = m_graph->Chart().OffChart;
    m_status->setToolTip(offChart > 0 ? u"遅すぎてグラフの下に外れた記録が %1回あります。"_s.arg(offChart)
                                      : QString());
}

QString frmJoutatsu::Status() const {
    const ProgressChart& chart = m_graph->Chart();
    QStringList parts;
    // Shown only when a No.1 time is above zero, with its date only when that date is valid.
    if (chart.No1 > 0) {
        QString no1 = u"◆No.1 %1 秒"_s.arg(Format(chart.No1, u"#0.000"_s));
        if (chart.No1Date.isValid())
            no1 += u" (%1)"_s.arg(Format(chart.No1Date, u"yy.mm.dd"_s));
        parts << no1;
    }
    // Short, as the line is full at its widest; the tool tip says it whole.
    if (chart.OffChart > 0)
        parts << u"▼枠外 %1回"_s.arg(chart.OffChart);
    // Older days folded into the chart are reported only for the whole-period range.
    if (m_range == ChartRange::All && chart.FoldedDays > 0)
        parts << u"ほかに古い記録 %1日 %2回"_s.arg(chart.FoldedDays).arg(chart.FoldedRuns);
    // Sums the chart's damaged days and lines, the set's unread history files when history is
    // shown and cached, and the drill log's damaged lines plus one if the drill log could not be
    // read. For example, 2 damaged days, 1 damaged line and a failed drill read give 4.
    qint64 unread = chart.DamagedDays + chart.DamagedLines;
    if (m_history && m_read[std::size_t(m_set)])
        unread += m_read[std::size_t(m_set)]->Runs.UnreadFiles;
    if (m_drill)
        unread += m_drillRuns.DamagedLines + (m_drillUnread ? 1 : 0);
    if (unread > 0)
        parts << u"読めない記録 %1件"_s.arg(unread);
    return parts.join(u"　"_s);
}

void frmJoutatsu::ChooseSet(int set) {
    m_set = ValidWordSet(set);
    m_setChosen = true;
    Redraw();
    SaveChoices();
}

void frmJoutatsu::ChooseRange(ChartRange range) {
    m_range = range;
    Redraw();
    SaveChoices();
}

void frmJoutatsu::ShowHistory(bool shown) {
    m_history = shown;
    Redraw();
    SaveChoices();
}

void frmJoutatsu::ShowDrill(bool shown) {
    m_drill = shown;
    Redraw();
    SaveChoices();
}

void frmJoutatsu::SaveChoices() {
    // The settings are loaded fresh so that their other values are written back unchanged, and
    // nothing is written when the choices match.
    ExtraSettings extra = ExtraSettings::Load(m_sources.DataDir);
    if (extra.Chart == Choices())
        return;
    extra.Chart = Choices();
    QString error;
    if (!extra.Save(m_sources.DataDir, &error) && !m_saveFailed) {
        // Once: the chart works on without its choices kept.
        m_saveFailed = true;
        MessageBox::Show(this, error);
    }
}

void frmJoutatsu::keyPressEvent(QKeyEvent* event) {
    // Ctrl+F1 to Ctrl+F4 pick the set, as they do in the main window.
    const int key = event->key();
    // Ctrl+F1 gives set 0, Ctrl+F2 set 1, and so on; ChooseSet passes the number through
    // ValidWordSet.
    if (event->modifiers() == Qt::ControlModifier && key >= Qt::Key_F1 && key <= Qt::Key_F4) {
        ChooseSet(key - Qt::Key_F1);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

frmJoutatsu::Sources frmJoutatsu::Read(Program& program, QDate today) {
    Sources sources;
    sources.DataDir = program.DataDir();
    sources.Today = today;
    sources.Log = program.PracticeDays();
    for (int set = 0; set < WordSetCount; ++set) {
        const TopRecord first =
            set == program.CurrentSet() ? program.Ranking()[0] : FirstRanked(program.DataDir(), set);
        sources.No1Times[std::size_t(set)] = first.Time;
        sources.No1Dates[std::size_t(set)] = first.DateText;
    }
    return sources;
}

void frmJoutatsu::Show(QWidget& mainWindow, Program& program, QDate today, int sizeStep,
                       const FrameSize& frame, bool keepOnScreen) {
    frmJoutatsu window(Read(program, today), ExtraSettings::Load(program.DataDir()).Chart,
                       program.CurrentSet(), sizeStep, &mainWindow);
    // Falls back to the primary screen when the main window has no screen.
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    // Framed like the main window, without a menu bar.
    const QSize outer = window.size() + QSize(ToPixels(frame.Width), ToPixels(frame.Height - frame.MenuBar));
    const QPoint at = mainWindow.frameGeometry().topLeft();
    // The window's corner is at the main window's corner unless keepOnScreen sends the rectangle
    // through KeptOnScreen with the screen's geometry.
    window.move(keepOnScreen ? KeptOnScreen(QRect(at, outer), screen->geometry()) : at);
    MessageBox::Exec(window, window.objectName());
}
