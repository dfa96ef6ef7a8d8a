/*
 * Shows the runs of one history file in a modal dialog, with a detail panel for the chosen run and
 * a row of averages under the list. The constructor builds the controls, scales the step-4 layout
 * to the size step, lists the history folder and loads today's file. It then reads the filter and
 * sort from the settings and calls Redraw. Redraw turns m_entries into m_listed (indexes into
 * m_entries, filtered and sorted) and into the model's lines, and the list's current row drives
 * ShowRecord. ShowHelp puts help lines in the list and sets m_helpShown, which blocks ShowRecord
 * until Redraw clears it. Space and Enter close the window from any control; Esc is swallowed.
 */
#include "ui/frmAllRireki.h"

#include "app/Program.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "records/History.h"
#include "storage/RecordFile.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The main window's scale for each size step.
constexpr SizeFactors Factors = {1.357, 1.286, 1.144, 1.0, 0.929};

// The arrangement at step 4. The list is as wide as a whole line in its font, with room for a
// scroll bar; the header captions and the Average cells follow its character columns.
constexpr double ClientWidth = 9690;
// The window's client size at step 4, in the same units as Places; the constructor multiplies it
// by the step's factor and converts it with ToPixels.
constexpr double ClientHeight = 6840;

// Indexes into Places; ControlCount sizes that array, so a new control needs an entry in both, in
// the same order.
enum Control {
    Band,
    List,
    AverageRow, // top, height and font; the list's columns give the rest
    RecordNumber,
    Date,
    TimeOfDay,
    RankNote,
    FilesCaption,
    Help,
    Files,
    Filters,
    Sorts,
    Ok,
    ControlCount
};

// Each entry is left, top, width, height and font points at step 4. AverageRow's width is 0
// because LayOut takes only its top and height.
constexpr std::array<Place, ControlCount> Places = {{
    {120, 120, 9450, 270, 9},    // Band
    {120, 390, 9450, 3330, 9},   // List
    {120, 3780, 0, 270, 9},      // AverageRow
    {120, 5430, 3300, 255, 9},   // RecordNumber
    {3540, 5430, 1140, 255, 9},  // Date
    {4740, 5430, 1020, 255, 9},  // TimeOfDay
    {3000, 4455, 1200, 240, 8},  // RankNote
    {6480, 4170, 1470, 255, 9},  // FilesCaption
    {7980, 4140, 360, 300, 9},   // Help
    {6480, 4470, 1860, 1800, 9}, // Files
    {8460, 4170, 1110, 1260, 9}, // Filters
    {8460, 5520, 1110, 750, 9},  // Sorts
    {8460, 6360, 1110, 360, 9},  // Ok
}};

// The detail panel: a caption box over each value.
struct DetailPlace {
    double Left;
    double Top; // of the caption; the value lies under it
    double Width;
    // Caption is the box's text; Name is appended to "lblCap" for the caption box and to "lbl" for
    // the value under it.
    const char* Caption;
    const char* Name;
};
// A value box starts where its caption ends: the Time caption spans 4170–4425 and its value spans
// 4425–4695, before scaling.
constexpr double CaptionHeight = 255;
constexpr double ValueHeight = 270;
constexpr double DetailPoints = 9;

// Indexes both DetailPlaces and the values array in BuildControls and LayOut. The eight laps
// follow DetailLap1, so DetailCount is 5 + 8 = 13.
enum DetailCell {
    DetailTime,
    DetailLevel,
    DetailRank,
    DetailMiss,
    DetailStable,
    DetailLap1,
    DetailCount = DetailLap1 + 8
};

// Must stay in DetailCell order, because BuildControls and LayOut match these entries to labels by
// index.
constexpr std::array<DetailPlace, DetailCount> DetailPlaces = {{
    {120, 4170, 900, "Time", "Time"},
    {1080, 4170, 900, "Level", "Level"},
    {2040, 4170, 900, "Rank", "Rank"},
    {4260, 4170, 900, "Miss", "Miss"},
    {5220, 4170, 1080, "Stable", "Stable"},
    {120, 4800, 720, "Lap1", "Lap1"},
    {900, 4800, 720, "Lap2", "Lap2"},
    {1680, 4800, 720, "Lap3", "Lap3"},
    {2460, 4800, 720, "Lap4", "Lap4"},
    {3240, 4800, 720, "Lap5", "Lap5"},
    {4020, 4800, 720, "Lap6", "Lap6"},
    {4800, 4800, 720, "Lap7", "Lap7"},
    {5580, 4800, 720, "Lap8", "Lap8"},
}};

// A box over the list's character columns: first cell and width in half-width cells.
struct Columns {
    // First is the index of the first half-width character cell of a list line; Cells is how many
    // cells the box spans.
    int First;
    int Cells;
};

// `lap` is 0-based. Lap 2 starts at cell FirstLap + 2 × LapPitch and spans six cells.
Columns LapColumns(int lap) {
    return {HistoryListCells::FirstLap + HistoryListCells::LapPitch * lap, 6};
}

// A header caption and the character columns it sits over.
struct ColumnCaption {
    const char* Text;
    Columns Cells;
};

// "   No" keeps its spaces; the others are centred over their fields.
const std::array<ColumnCaption, 12> ColumnCaptions = {{
    {"   No", {0, 5}},
    {"Mode", {5, 9}},
    {"Time", {14, 8}},
    {"Lvl", {22, 6}},
    {"Lap1", LapColumns(0)},
    {"Lap2", LapColumns(1)},
    {"Lap3", LapColumns(2)},
    {"Lap4", LapColumns(3)},
    {"Lap5", LapColumns(4)},
    {"Lap6", LapColumns(5)},
    {"Lap7", LapColumns(6)},
    {"Lap8", LapColumns(7)},
}};
// Added after the twelve array entries, so m_columnCaptions holds 14 labels. LayOut rebuilds the
// cells in the same order to pair each cell with its label.
const ColumnCaption MissCaption = {"Mis", {90, 5}};
const ColumnCaption RankCaption = {"Ju", {95, 4}};

// Average cells: wide enough for "   -  ", numbers ending where the list's fields end.
constexpr Columns AverageCaptionCells = {0, 13};
// Total and Level cover the same cells as the Time and Lvl captions. Misses takes six cells, one
// more than the Mis caption.
constexpr Columns AverageTotalCells = {14, 8};
constexpr Columns AverageLevelCells = {22, 6};
constexpr Columns AverageMissCells = {90, 6};

// Pixels between the list's frame and its text.
constexpr int Indent = 2;

// Text colour of every caption drawn on a set-coloured background.
const QColor White(255, 255, 255);

// Paints each line in one pass in the list's fixed-pitch font, so that the fields stand in the
// character columns the captions above and the averages below are placed by.
class LineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Must be given the list's font before the list asks for sizes. The line height leaves 2 px
    // between lines, and the width covers HistoryListCells::Width cells of '0' plus the indent on
    // both sides. With a 7.5 px '0' and 100 cells, that is 750 + 4 = 754 px.
    void SetFont(const QFont& font) {
        const QFontMetrics metrics(font);
        m_ascent = metrics.ascent();
        m_lineHeight = metrics.height() + 2;
        m_lineWidth = 2 * Indent +
                      int(std::ceil(QFontMetricsF(font).horizontalAdvance(u'0') * HistoryListCells::Width));
    }

    // Draws the whole line as a single string instead of using the style's item drawing. The
    // colour group follows the view's state, so the help text, shown while the list is disabled,
    // takes the disabled colours.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette::ColorGroup group = !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                           : option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                         : QPalette::Inactive;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        // Centres the line in the row and places the text in the middle of the 2 px gap. A 20 px
        // row with an 18 px line puts top at rect.top() + 2, and the baseline falls m_ascent below
        // that.
        const int top = option.rect.top() + (option.rect.height() - m_lineHeight) / 2 + 1;
        painter->drawText(QPoint(option.rect.left() + Indent, top + m_ascent), index.data().toString());
    }

    // Every row reports the same size, which matches setUniformItemSizes on the list.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(m_lineWidth, m_lineHeight);
    }

private:
    int m_ascent = 0;
    int m_lineHeight = 0;
    int m_lineWidth = 0;
};

// An empty label, always centred vertically, aligned horizontally as the caller asks.
QLabel* NewCell(const QString& name, QWidget* parent, Qt::Alignment alignment) {
    QLabel* label = NewLabel(QString(), name, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// A box painted in the band's colour with a white caption.
QLabel* NewCaptionBox(const QString& text, const QString& name, QWidget* parent) {
    QLabel* label = NewLabel(text, name, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    SetTextColour(*label, White);
    return label;
}

// Sets the Window role, which only shows on widgets that fill their background; the band and the
// caption boxes turn that on.
void SetBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

// Return is the main keyboard's key; Enter is the keypad's.
bool Closes(const QKeyEvent& key) {
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The text after the last '/'; a name without a slash comes back whole.
QString FileNameOf(const QString& relativePath) {
    return relativePath.section(u'/', -1);
}

} // namespace

// BuildControls must come before LayOut, which places and sizes the widgets it creates.
frmAllRireki::frmAllRireki(const QString& dataDir, QDate today, int currentSet, Settings& settings,
                           int sizeStep, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_settings(settings), m_currentSet(currentSet),
      m_todayFile(FileNameOf(FinishedRunFileName(today))) {
    setObjectName(u"frmAllRireki"_s);
    setWindowTitle(u"全履歴"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    const double factor = FactorAt(Factors, sizeStep);
    // At step 0 (factor 1.357) the width is 9690 × 1.357 ≈ 13149 units before ToPixels.
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
    LayOut(factor);

    QString error;
    // A listing error is reported, but the window still opens with whatever names were listed.
    if (!ListHistoryFiles(dataDir, today, &m_fileNames, &error))
        MessageBox::Show(parent ? parent : this, error);
    QStringList items;
    items.reserve(m_fileNames.size());
    for (const QString& name : std::as_const(m_fileNames))
        items << HistoryFileItem(name);
    {
        // Without the blocker, setting the row would run FileChosen and load the file without the
        // create flag. If today's file is not in the list, indexOf gives -1 and no row is current.
        const QSignalBlocker blocker(m_files);
        m_files->addItems(items);
        m_files->setCurrentRow(int(m_fileNames.indexOf(m_todayFile)));
    }
    // created = true: today's finished-run file is made if it is missing.
    LoadFile(m_todayFile, true);

    // The filter depends on the current set, because the own-list row only applies when that set
    // is an own list.
    m_sort = SortOfCode(m_settings.Number(NumberSlot::HistorySort));
    m_filter = FilterOfCode(m_settings.Number(NumberSlot::HistoryFilter), m_currentSet);
    {
        // Blocked so that setting the rows does not call Redraw and PaintBands once per list; both
        // run once below.
        const QSignalBlocker sortBlocker(m_sorts);
        const QSignalBlocker filterBlocker(m_filters);
        m_sorts->setCurrentRow(int(m_sort));
        m_filters->setCurrentRow(int(m_filter));
    }
    // What the two clicks would do, once.
    m_settings.Number(NumberSlot::HistorySort) = SortCode(m_sort);
    m_settings.Number(NumberSlot::HistoryFilter) = FilterCode(m_filter);
    // If the filter leaves nothing, Redraw only resets date and time, so ClearDetail resets the
    // rest and shows record 0 of the total.
    PaintBands();
    Redraw();
    if (m_listed.empty())
        ClearDetail();
    // The buttons are not auto-default, so the key filter, not a default button, gives Enter its
    // meaning.
    m_ok->setFocus();
}

// Creates every control but places none of them; LayOut sets geometry and fonts later.
void frmAllRireki::BuildControls() {
    m_band = new QWidget(this);
    m_band->setObjectName(u"picHeader"_s);
    m_band->setAutoFillBackground(true);
    auto addCaption = [this](const ColumnCaption& caption) {
        const QString text = QString::fromLatin1(caption.Text);
        // Object names come from the trimmed caption, so "   No" becomes "lblHeadNo".
        QLabel* label = NewLabel(text, u"lblHead"_s + text.trimmed(), m_band);
        // Only the "   No" caption starts at cell 0. It is left-aligned so that its leading spaces
        // line up with the number field.
        label->setAlignment(caption.Cells.First == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        SetTextColour(*label, White);
        m_columnCaptions.push_back(label);
    };
    for (const ColumnCaption& caption : ColumnCaptions)
        addCaption(caption);
    addCaption(MissCaption);
    addCaption(RankCaption);

    m_model = new QStringListModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(u"lstRecord"_s);
    m_list->setModel(m_model);
    // The delegate belongs to the list, and LayOut gives it the list's font.
    m_list->setItemDelegate(new LineDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Any change of the current row, by keys, by click or from Redraw, updates the detail panel.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ShowRecord(current.row()); });

    m_averageLabel = NewCaptionBox(u"Average"_s, u"lblAverage"_s, this);
    m_averageTotal = NewCell(u"lblAvgTime"_s, this, Qt::AlignRight);
    m_averageLevel = NewCell(u"lblAvgLevel"_s, this, Qt::AlignHCenter);
    // Named lblAvgLap1 to lblAvgLap8.
    for (std::size_t lap = 0; lap < m_averageLaps.size(); ++lap)
        m_averageLaps[lap] = NewCell(u"lblAvgLap%1"_s.arg(lap + 1), this, Qt::AlignRight);
    m_averageMisses = NewCell(u"lblAvgMiss"_s, this, Qt::AlignHCenter);

    // Filled in DetailCell order and then handed out to the named members; the lap labels follow
    // DetailLap1.
    std::array<QLabel*, DetailCount> values{};
    for (int i = 0; i < DetailCount; ++i) {
        const DetailPlace& place = DetailPlaces[std::size_t(i)];
        const QString name = QString::fromLatin1(place.Name);
        m_detailCaptions.push_back(
            NewCaptionBox(QString::fromLatin1(place.Caption), u"lblCap"_s + name, this));
        values[std::size_t(i)] = NewCell(u"lbl"_s + name, this, Qt::AlignHCenter);
    }
    m_total = values[DetailTime];
    m_level = values[DetailLevel];
    m_rank = values[DetailRank];
    m_misses = values[DetailMiss];
    m_stability = values[DetailStable];
    for (std::size_t lap = 0; lap < m_laps.size(); ++lap)
        m_laps[lap] = values[DetailLap1 + lap];
    m_rankNote = NewLabel(u"記録達成時順位"_s, u"lblRankNote"_s, this);
    m_date = NewCell(u"lblDate"_s, this, Qt::AlignHCenter);
    m_time = NewCell(u"lblClock"_s, this, Qt::AlignHCenter);
    m_recordNumber = NewCell(u"lblRecordNo"_s, this, Qt::AlignLeft);

    m_filesCaption = NewLabel(u"日別履歴ファイル"_s, u"lblFiles"_s, this);
    m_help = new QPushButton(u"?"_s, this);
    m_help->setObjectName(u"cmdHelp"_s);
    m_help->setAutoDefault(false);
    connect(m_help, &QPushButton::clicked, this, &frmAllRireki::ShowHelp);

    m_files = new QListWidget(this);
    m_files->setObjectName(u"lstFiles"_s);
    m_files->setUniformItemSizes(true);
    // Picking a file in the list loads and redraws it, unless it is the file already shown.
    connect(m_files, &QListWidget::currentRowChanged, this, &frmAllRireki::FileChosen);

    m_filters = new QListWidget(this);
    m_filters->setObjectName(u"lstFilter"_s);
    // Row order must follow HistoryFilter, since FilterClicked converts the row number to that
    // enum.
    m_filters->addItems({u"全　種目"_s, u"基本単語"_s, u"拡張ＡＦ"_s, u"拡張ＧＰ"_s, u"拡張ＱＺ"_s});
    // The own list in use, by its tag as its lines carry it.
    m_filters->addItem(SetTag(OwnListSet).mid(1));
    // The own-list row exists in every case but stays hidden unless the current set resolves to
    // OwnListSet. FilterClicked ignores a hidden row.
    m_filters->item(int(HistoryFilter::OwnList))->setHidden(ValidSetOrList(m_currentSet) != OwnListSet);
    connect(m_filters, &QListWidget::currentRowChanged, this, &frmAllRireki::FilterClicked);
    // A click on the chosen item brings the list back after the help text.
    connect(m_filters, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_helpShown)
            FilterClicked(m_filters->row(item));
    });

    m_sorts = new QListWidget(this);
    m_sorts->setObjectName(u"lstSort"_s);
    // Row order must follow HistorySort, since SortClicked converts the row number to that enum.
    m_sorts->addItems({u"時刻昇順"_s, u"時刻降順"_s, u"タイム順"_s});
    connect(m_sorts, &QListWidget::currentRowChanged, this, &frmAllRireki::SortClicked);
    // After the help text, clicking the row already chosen does not change the row, so this click
    // is what redraws the list.
    connect(m_sorts, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_helpShown)
            SortClicked(m_sorts->row(item));
    });

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    m_ok->setAutoDefault(false);
    // OK is the only control that accepts by click; Space and Enter accept through the key
    // handling below.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The window sees the keys before its controls.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_list, m_files, m_filters, m_sorts, m_help, m_ok})
        control->installEventFilter(this);
}

// The list must be placed before the captions and averages, which CellX positions from the list's
// position and frame.
void frmAllRireki::LayOut(double factor) {
    const std::pair<Control, QWidget*> placed[] = {{Band, m_band},
                                                   {List, m_list},
                                                   {RecordNumber, m_recordNumber},
                                                   {Date, m_date},
                                                   {TimeOfDay, m_time},
                                                   {RankNote, m_rankNote},
                                                   {FilesCaption, m_filesCaption},
                                                   {Help, m_help},
                                                   {Files, m_files},
                                                   {Filters, m_filters},
                                                   {Sorts, m_sorts},
                                                   {Ok, m_ok}};
    for (const auto& [control, widget] : placed)
        ApplyPlace(*widget, Scaled(Places[control], factor));
    // Fields of fixed width read in the fixed-pitch font; names and buttons in the interface font.
    const QFont fixed = Fonts::Named(Fonts::Gothic, Places[List].FontPoints * factor);
    m_list->setFont(fixed);
    // The delegate's line size must come from the same font the list draws with.
    static_cast<LineDelegate*>(m_list->itemDelegate())->SetFont(fixed);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_date, m_time, m_recordNumber})
        widget->setFont(fixed);
    const QFont interface = Fonts::Interface(Places[Files].FontPoints * factor);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_filesCaption, m_help, m_files, m_filters, m_sorts, m_ok})
        widget->setFont(interface);
    m_rankNote->setFont(Fonts::Interface(Places[RankNote].FontPoints * factor));

    for (int i = 0; i < DetailCount; ++i) {
        const DetailPlace& place = DetailPlaces[std::size_t(i)];
        m_detailCaptions[std::size_t(i)]->setGeometry(
            ToPixels(Scaled(Place{place.Left, place.Top, place.Width, CaptionHeight, 0}, factor)));
        m_detailCaptions[std::size_t(i)]->setFont(Fonts::Interface(DetailPoints * factor));
    }
    const std::array<QLabel*, DetailCount> values = {m_total,   m_level,   m_rank,    m_misses,  m_stability,
                                                     m_laps[0], m_laps[1], m_laps[2], m_laps[3], m_laps[4],
                                                     m_laps[5], m_laps[6], m_laps[7]};
    for (int i = 0; i < DetailCount; ++i) {
        const DetailPlace& place = DetailPlaces[std::size_t(i)];
        values[std::size_t(i)]->setGeometry(ToPixels(
            Scaled(Place{place.Left, place.Top + CaptionHeight, place.Width, ValueHeight, 0}, factor)));
        values[std::size_t(i)]->setFont(fixed);
    }

    // Must be set before span and CellX below use it.
    m_cellWidth = QFontMetricsF(fixed).horizontalAdvance(u'0');
    // Only the row's top and height are used; the columns come from the list's character cells.
    const Place averageRow = Scaled(Places[AverageRow], factor);
    const QRect row = ToPixels(averageRow);
    for (QLabel* cell : m_columnCaptions)
        cell->setFont(fixed);
    for (QLabel* cell :
         std::initializer_list<QLabel*>{m_averageLabel, m_averageTotal, m_averageLevel, m_averageMisses})
        cell->setFont(fixed);
    for (QLabel* cell : m_averageLaps)
        cell->setFont(fixed);

    // Each edge is rounded separately, so boxes on adjacent cells meet without gaps. With 7.5 px
    // cells and CellX(0) = 15, cells 14–22 span 120 to 180, a width of 60 px.
    const auto span = [this](Columns columns, int top, int height) {
        const int left = CellX(columns.First);
        return QRect(left, top, CellX(columns.First + columns.Cells) - left, height);
    };
    std::vector<Columns> captionCells;
    for (const ColumnCaption& caption : ColumnCaptions)
        captionCells.push_back(caption.Cells);
    captionCells.push_back(MissCaption.Cells);
    captionCells.push_back(RankCaption.Cells);
    // The captions are children of the band, so the window coordinates from CellX are shifted left
    // by the band's x.
    for (std::size_t i = 0; i < m_columnCaptions.size(); ++i)
        m_columnCaptions[i]->setGeometry(
            span(captionCells[i], 0, m_band->height()).translated(-m_band->x(), 0));

    m_averageLabel->setGeometry(span(AverageCaptionCells, row.top(), row.height()));
    m_averageTotal->setGeometry(span(AverageTotalCells, row.top(), row.height()));
    m_averageLevel->setGeometry(span(AverageLevelCells, row.top(), row.height()));
    // Each lap average sits under the same six cells as its lap caption.
    for (int lap = 0; lap < 8; ++lap)
        m_averageLaps[std::size_t(lap)]->setGeometry(span(LapColumns(lap), row.top(), row.height()));
    m_averageMisses->setGeometry(span(AverageMissCells, row.top(), row.height()));
}

// The list's left edge, its frame, and the same Indent the delegate draws at, plus cell ×
// m_cellWidth rounded to the nearest pixel.
int frmAllRireki::CellX(int cell) const {
    return m_list->x() + m_list->frameWidth() + Indent + int(std::lround(cell * m_cellWidth));
}

QStringList frmAllRireki::ListLines() const {
    return m_model->stringList();
}

// Sets m_fileName before reading, even if the read fails. Callers must Redraw afterwards, since
// this only replaces m_entries.
void frmAllRireki::LoadFile(const QString& fileName, bool created) {
    m_fileName = fileName;
    const QString path = DataPath(m_dataDir, HistoryFolderName() + u'/' + fileName);
    QByteArray bytes;
    QString error;
    // Today's file is made when missing; a chosen one was there when the folder was listed.
    // One byte past the limit tells whether the file goes on.
    const bool read = created ? ReadRecordFile(path, &bytes, &error, MaxHistoryFileBytes + 1)
                              : ReadExistingFile(path, &bytes, &error, MaxHistoryFileBytes + 1);
    // While the constructor runs, the window is not yet visible, so messages go to the parent.
    QWidget* const owner = isVisible() ? this : parentWidget();
    if (!read)
        MessageBox::Show(owner, error);
    bool cut = false;
    // `cut` reports that the file held more than the limit. The note gives how many entries were
    // kept.
    m_entries = CutHistoryFile(bytes, &cut);
    if (cut)
        MessageBox::Show(owner, HistoryPartNote(fileName, int(m_entries.size())));
}

// Rows outside the filter list and the hidden own-list row are ignored. A valid choice is written
// to the settings at once.
void frmAllRireki::FilterClicked(int row) {
    if (row < 0 || row >= HistoryFilterCount || m_filters->item(row)->isHidden())
        return;
    m_filter = HistoryFilter(row);
    m_settings.Number(NumberSlot::HistoryFilter) = FilterCode(m_filter);
    PaintBands();
    Redraw();
}

// Only the order changes, so the band colours stay as they are.
void frmAllRireki::SortClicked(int row) {
    if (row < 0 || row >= HistorySortCount)
        return;
    m_sort = HistorySort(row);
    m_settings.Number(NumberSlot::HistorySort) = SortCode(m_sort);
    Redraw();
}

// Choosing the file already shown does nothing, so a click on it does not reload the file.
void frmAllRireki::FileChosen(int row) {
    if (row < 0 || row >= m_fileNames.size() || m_fileNames[row] == m_fileName)
        return;
    LoadFile(m_fileNames[row], false);
    Redraw();
}

// Also ends the help view: it clears the flag and enables the list again.
void frmAllRireki::Redraw() {
    m_helpShown = false;
    m_list->setEnabled(true);
    m_listed = ListedEntries(m_entries, m_filter, m_sort);
    QStringList lines;
    lines.reserve(qsizetype(m_listed.size()));
    for (const int record : m_listed)
        lines << HistoryListLine(m_entries[std::size_t(record)]);
    m_model->setStringList(lines);
    setWindowTitle(HistoryCaption(HistoryFileStem(m_fileName), m_filter, m_sort));
    // An aborted-run file is passed on as such to AveragesOf.
    ShowAverages(AveragesOf(m_entries, m_listed, IsAbortedRunFile(m_fileName)));
    // Only date and time are reset here; the other detail labels keep their texts.
    if (m_listed.empty()) {
        m_date->setText(u"-"_s);
        m_time->setText(u"-"_s);
        return;
    }
    // Setting the current row may already call ShowRecord through the signal. The explicit call
    // makes sure the first record shows either way.
    m_list->setCurrentIndex(m_model->index(0));
    ShowRecord(0);
}

// Lap averages go through SetFittedText, which shrinks the font of a text too wide for its six
// cells.
void frmAllRireki::ShowAverages(const HistoryAverages& averages) {
    m_averageTotal->setText(averages.Total);
    m_averageLevel->setText(averages.Level);
    for (std::size_t lap = 0; lap < m_averageLaps.size(); ++lap)
        SetFittedText(*m_averageLaps[lap], averages.Laps[lap]);
    m_averageMisses->setText(averages.Misses);
}

// m_listed gets one -1 per help line, so ListedRecords pairs each help line with no record. The
// averages are computed over no listed runs.
void frmAllRireki::ShowHelp() {
    const QStringList lines = HistoryHelpLines();
    m_model->setStringList(lines);
    m_listed.assign(std::size_t(lines.size()), -1);
    m_list->setEnabled(false);
    m_helpShown = true;
    ShowAverages(AveragesOf(m_entries, {}, true));
}

// The row indexes m_listed, and that gives the entry. The number shown is 1-based: the third entry
// of 12 gives HistoryRecordNumber(3, 12).
void frmAllRireki::ShowRecord(int row) {
    if (m_helpShown || row < 0 || std::size_t(row) >= m_listed.size())
        return;
    const int record = m_listed[std::size_t(row)];
    const HistoryEntry& entry = m_entries[std::size_t(record)];
    m_total->setText(entry.Total);
    for (std::size_t lap = 0; lap < m_laps.size(); ++lap)
        m_laps[lap]->setText(entry.Laps[lap]);
    m_level->setText(entry.Level);
    m_rank->setText(entry.Rank);
    m_misses->setText(entry.Misses);
    m_stability->setText(entry.Stability);
    m_date->setText(entry.Date);
    m_time->setText(entry.Time);
    m_recordNumber->setText(HistoryRecordNumber(record + 1, int(m_entries.size())));
}

// Record 0 marks that no run is chosen; the total count still shows.
void frmAllRireki::ClearDetail() {
    for (QLabel* label : {m_total, m_level, m_date, m_time})
        label->setText(u"-"_s);
    for (QLabel* lap : m_laps)
        lap->setText(u"-  "_s);
    for (QLabel* label : {m_rank, m_misses, m_stability})
        label->clear();
    m_recordNumber->setText(HistoryRecordNumber(0, int(m_entries.size())));
}

// Black for all sets, otherwise the colour of the filter's set. The band, the Average box and
// every detail caption share it.
void frmAllRireki::PaintBands() {
    const QColor colour =
        m_filter == HistoryFilter::AllSets ? QColor(Qt::black) : SetColourOf(FilterSet(m_filter));
    SetBackground(*m_band, colour);
    SetBackground(*m_averageLabel, colour);
    for (QLabel* caption : m_detailCaptions)
        SetBackground(*caption, colour);
}

// Installed on the list, the three list widgets and both buttons. Space or Enter on any of them
// accepts, so Space on "?" closes the window instead of pressing it. Esc is swallowed before the
// dialog would reject.
bool frmAllRireki::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (Closes(key)) {
            accept();
            return true;
        }
        if (key.key() == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The same keys when the dialog itself receives them.
void frmAllRireki::keyPressEvent(QKeyEvent* event) {
    if (Closes(*event)) {
        accept();
        return;
    }
    // Only Space, Enter and "OK" close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// An owner frame at (100, 100) sized 800×600 and an outer size of 400×300 give (300, 250).
// KeptOnScreen then adjusts that rectangle to the screen if asked.
QPoint frmAllRireki::PlaceOver(const QRect& ownerFrame, QSize outer, bool keepOnScreen, const QRect& screen) {
    const QPoint centred(ownerFrame.left() + (ownerFrame.width() - outer.width()) / 2,
                         ownerFrame.top() + (ownerFrame.height() - outer.height()) / 2);
    return keepOnScreen ? KeptOnScreen(QRect(centred, outer), screen) : centred;
}

// The window lives on the stack for the whole modal run. The outer size adds the main window's
// frame border minus its menu bar, since this dialog has none. Without a screen for the main
// window, the primary screen is used.
void frmAllRireki::Show(QWidget& mainWindow, Program& program, QDate today, int sizeStep,
                        const FrameSize& frame, bool keepOnScreen) {
    frmAllRireki window(program.DataDir(), today, program.CurrentSet(), program.Options(), sizeStep,
                        &mainWindow);
    // The frame is not known before the window shows: the main window's stands in for it.
    const QSize outer = window.size() + QSize(ToPixels(frame.Width), ToPixels(frame.Height - frame.MenuBar));
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    window.move(PlaceOver(mainWindow.frameGeometry(), outer, keepOnScreen, screen->geometry()));
    MessageBox::Exec(window, window.objectName());
}
