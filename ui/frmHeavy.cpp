/*
 * Shows the heavy-user supplement for a record. It is a table of rows (total, laps, projections)
 * by HeavyColumn, with progress boxes, a kept count and two buttons, all placed from step-4 twips
 * through a scale object. The constructor records each widget with its place, lays them out, fills
 * the table from the record alone and focuses the fetch button. A fetch runs FetchHeavyLists on a
 * worker thread that posts box lights and its result back to the window's event loop.
 * FetchFinished joins it and refills the table, after which the digit keys switch views. Closing
 * during a fetch sets the cancel flag and joins the worker.
 */
#include "ui/frmHeavy.h"

#include "platform/Clock.h"
#include "practice/LevelScale.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The window at size step 4 in twips; the steps scale it by the record detail window's factors.
constexpr double ClientWidth = 8940;
constexpr double ClientHeight = 4590;
constexpr double Points = 9;

constexpr double HeadingTop = 90;
constexpr double RowHeight = 270;
// The total, the laps and the projections in three groups, a line between them.
constexpr double TotalTop = 420;
constexpr double FirstLapTop = 780;
constexpr double FirstProjectedTop = 3030;
// Each line lies just above the group it opens: 375 before 420, 720 before 780, 2970 before 3030.
constexpr std::array<double, 3> LineTops = {375, 720, 2970};
constexpr double TableLeft = 120;
constexpr double TableRight = 8820;

// Top is 0; RowTop or HeadingTop shifts it per row.
constexpr Place RowLabel{120, 0, 360, RowHeight, Points};

struct ColumnPlace {
    double Left;
    double Width;
    Qt::Alignment Align;
    const char16_t* Heading; // none for the marks and the Best Record pair
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// In the order of the heavy-user columns.
constexpr std::array<ColumnPlace, HeavyColumn::Count> Columns = {{
    {540, 780, Left, nullptr},    // Mark: "+", "*", "w/o 3 8"
    {1320, 840, Right, u"Time"},  // Time
    {2220, 420, Centre, u"Lv"},   // Level
    {2640, 840, Right, u"Speed"}, // Speed: up to "2000.00"
    {3540, 720, Right, u"％(a)"}, // PercentA
    {4260, 600, Right, u"順(a)"}, // RankA: up to "9999"
    {4920, 720, Right, u"％(b)"}, // PercentB
    {5640, 600, Right, u"順(b)"}, // RankB
    {6360, 840, Right, nullptr},  // BestTime, under "Best Record"
    {7200, 420, Centre, nullptr}, // BestLevel
    {7620, 840, Right, u"Speed"}, // BestSpeed
    {8460, 360, Right, u"順"},    // BestRank
}};
// Spans BestTime and BestLevel, the pair without headings: 6360 + 840 + 420 = 7620, where
// BestSpeed starts.
constexpr Place BestHeadingPlace{6360, HeadingTop, 1260, RowHeight, Points};

constexpr double BoxLeft = 120;
constexpr double BoxPitch = 270;
// Box n lies at 120 + 270n twips, 210 square.
constexpr Place Box{BoxLeft, 3720, 210, 210, 0};
constexpr Place CutOffCaption{6000, 3690, 600, RowHeight, Points};
constexpr Place KeptBox{6600, 3675, 900, 300, Points};
constexpr Place TimesCaption{7560, 3690, 300, RowHeight, Points};
constexpr Place FetchButton{6120, 4080, 1320, 390, Points};
constexpr Place CloseButton{7500, 4080, 1320, 390, Points};

const QColor Red(0xFF, 0, 0);
const QColor Blue(0, 0, 0xFF);
const QColor Unlit(0xFF, 0xFF, 0xFF);

// Lap rows lie 270 apart from 780 and projection rows from 3030. For example, a lap row two past
// HeavyFirstLapRow sits at 780 + 540 = 1320.
double RowTop(int row) {
    if (row == 0)
        return TotalTop;
    if (row < HeavyProjectedRow)
        return FirstLapTop + RowHeight * (row - HeavyFirstLapRow);
    return FirstProjectedTop + RowHeight * (row - HeavyProjectedRow);
}

// Lap rows are numbered from 1; projection rows share one name.
QString RowName(int row) {
    if (row == 0)
        return u"全"_s;
    if (row < HeavyProjectedRow)
        return QString::number(row - HeavyFirstLapRow + 1);
    return u"参"_s;
}

void SetBack(QLabel& label, const QColor& colour) {
    // Without auto-fill a label does not paint its Window colour.
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, colour);
    label.setPalette(palette);
}

// Only the family changes; size and weight stay.
void SetFamily(QLabel& label, const QString& family) {
    QFont font = label.font();
    font.setFamily(family);
    label.setFont(font);
}

} // namespace

// m_scale, built from the size step, is applied to each place by LayOut. m_lightColour, the colour
// lit boxes take, comes from the set.
frmHeavy::frmHeavy(const QString& detailCaption, const HeavyRecord& record, const HistoryFolder& folder,
                   int set, QDate today, int sizeStep, QWidget* parent)
    : QDialog(parent), m_record(record), m_folder(folder), m_set(set), m_today(today), m_scale(sizeStep),
      m_lightColour(SetColourOf(set)) {
    setObjectName(u"frmHeavy"_s);
    setWindowTitle(Caption(detailCaption));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls();
    LayOut();
    // Before any fetch the table comes from the record alone.
    ShowTable(HeavyTableOf(m_record));
    m_fetch->setFocus();
}

frmHeavy::~frmHeavy() {
    // A worker still running holds this window; a std::thread still joinable when destroyed would
    // call std::terminate.
    StopWorker();
}

QString frmHeavy::Caption(const QString& detailCaption) {
    // Keeps the caption up to the closing bracket plus one character, then appends the
    // supplement's title. A caption without the bracket is kept whole.
    const qsizetype bracket = detailCaption.indexOf(u'〕');
    const QString head = bracket < 0 ? detailCaption : detailCaption.left(bracket + 2);
    return head + u"補足データ"_s;
}

bool frmHeavy::Offered(const HistoryFolder& folder, bool rankingFull) {
    // Offered only with a full ranking and at least 30 finished-run files.
    return rankingFull && folder.FinishedRunFiles().size() > 29;
}

void frmHeavy::BuildControls() {
    setFont(Fonts::Interface(Points));
    // Widgets are only recorded here; LayOut scales and applies their places.
    auto place = [this](QWidget* widget, const Place& at) { m_places.emplace_back(widget, at); };

    QLabel* rowHeading = NewLabel(u"行"_s, u"lblHeadRow"_s, this);
    rowHeading->setAlignment(Centre);
    place(rowHeading, Shifted(RowLabel, 0, HeadingTop));
    for (int column = 0; column < HeavyColumn::Count; ++column) {
        const ColumnPlace& c = Columns[std::size_t(column)];
        // Mark, BestTime and BestLevel have no heading; m_bestHeading stands over the Best pair.
        if (!c.Heading)
            continue;
        QLabel* heading = NewLabel(QString::fromUtf16(c.Heading), u"lblHead%1"_s.arg(column), this);
        heading->setAlignment(Centre);
        place(heading, Place{c.Left, HeadingTop, c.Width, RowHeight, Points});
    }
    m_bestHeading = NewLabel(QString(), u"lblBestHeading"_s, this);
    m_bestHeading->setAlignment(Centre);
    m_bestHeading->setToolTip(u"Press Number"_s);
    place(m_bestHeading, BestHeadingPlace);

    for (std::size_t i = 0; i < LineTops.size(); ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(u"Line%1"_s.arg(i + 1));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        place(line, Place{TableLeft, LineTops[i], TableRight - TableLeft, 15, 0});
    }

    for (int row = 0; row < HeavyRowCount; ++row) {
        const double top = RowTop(row);
        QLabel* name = NewLabel(RowName(row), u"lblRow%1"_s.arg(row), this);
        name->setAlignment(Centre);
        place(name, Shifted(RowLabel, 0, top));
        for (int column = 0; column < HeavyColumn::Count; ++column) {
            const ColumnPlace& c = Columns[std::size_t(column)];
            // One empty label per row and column, kept in m_cells for ShowTable.
            QLabel* cell = NewLabel(QString(), u"lblCell%1_%2"_s.arg(row).arg(column), this);
            cell->setAlignment(c.Align);
            place(cell, Place{c.Left, top, c.Width, RowHeight, Points});
            m_cells[std::size_t(row)][std::size_t(column)] = cell;
        }
    }

    for (int box = 0; box < HeavyProgressBoxes; ++box) {
        QLabel* light = NewLabel(QString(), u"lblProgress%1"_s.arg(box), this);
        light->setFrameShape(QFrame::Box);
        // Every box starts white until LightBox paints it.
        SetBack(*light, Unlit);
        place(light, Shifted(Box, BoxPitch * box, 0));
        m_boxes[std::size_t(box)] = light;
    }
    QLabel* cutOff = NewLabel(u"打切り"_s, u"lblCutOff"_s, this);
    cutOff->setAlignment(Right);
    place(cutOff, CutOffCaption);
    m_kept = NewLabel(QString(), u"lblKept"_s, this);
    m_kept->setFrameShape(QFrame::Box);
    m_kept->setAlignment(Right);
    place(m_kept, KeptBox);
    place(NewLabel(u"回"_s, u"lblTimes"_s, this), TimesCaption);

    m_fetch = new QPushButton(u"データ取得"_s, this);
    m_fetch->setObjectName(u"cmdFetch"_s);
    place(m_fetch, FetchButton);
    connect(m_fetch, &QPushButton::clicked, this, &frmHeavy::StartFetch);
    m_close = new QPushButton(u"閉じる"_s, this);
    m_close->setObjectName(u"cmdClose"_s);
    place(m_close, CloseButton);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void frmHeavy::LayOut() {
    const double s = m_scale.Factor();
    setFixedSize(ToPixels(ClientWidth * s), ToPixels(ClientHeight * s));
    for (const auto& [widget, place] : m_places)
        ApplyPlace(*widget, m_scale(place));
}

void frmHeavy::PlaceOver(const QWidget& owner) {
    const QRect outer = owner.frameGeometry();
    move(outer.left() + (outer.width() - width()) / 2, outer.top() + (outer.height() - height()) / 2);
}

void frmHeavy::ShowTable(const HeavyTable& table) {
    for (int row = 0; row < HeavyRowCount; ++row) {
        const HeavyRow& values = table.Rows[std::size_t(row)];
        for (int column = 0; column < HeavyColumn::Count; ++column) {
            QLabel& cell = *m_cells[std::size_t(row)][std::size_t(column)];
            const HeavyCell& value = values.Cells[std::size_t(column)];
            cell.setText(value.Text);
            // Any colour other than Red or Blue falls back to the normal text colour, so a cell
            // coloured in one view is reset in the next.
            const QColor text = value.Colour == HeavyColour::Red    ? Red
                                : value.Colour == HeavyColour::Blue ? Blue
                                                                    : palette().color(QPalette::WindowText);
            SetTextColour(cell, text);
        }
        // Only positive seconds change the level cells' family.
        if (values.LevelSeconds > 0)
            SetFamily(*m_cells[std::size_t(row)][HeavyColumn::Level], LevelFont(values.LevelSeconds));
        if (values.BestLevelSeconds > 0)
            SetFamily(*m_cells[std::size_t(row)][HeavyColumn::BestLevel], LevelFont(values.BestLevelSeconds));
    }
    m_bestHeading->setText(table.BestHeading);
    m_kept->setText(table.Kept);
}

void frmHeavy::LightBox(int box) {
    // Out-of-range or already lit boxes do nothing, so repeated posts from the worker and the
    // cache pass below are ignored.
    if (box < 0 || box >= HeavyProgressBoxes || m_lit[std::size_t(box)])
        return;
    m_lit[std::size_t(box)] = true;
    SetBack(*m_boxes[std::size_t(box)], m_lightColour);
}

void frmHeavy::StartFetch() {
    // A second click, or one after a finished fetch, does nothing: each window fetches at most
    // once.
    if (m_fetching || m_fetched)
        return;
    m_fetching = true;
    m_fetch->setEnabled(false);
    // With Close disabled and Escape swallowed, the close box is the only way out during the
    // fetch.
    m_close->setEnabled(false);
    setCursor(Qt::WaitCursor);
    HeavyFetchHooks hooks;
    // StopWorker sets the flag this points to before joining.
    hooks.Cancel = &m_cancel;
    // The worker only posts to the window: what it reports is shown on the window's thread.
    hooks.Light = [this](int box) {
        QMetaObject::invokeMethod(
            this, [this, box] { LightBox(box); }, Qt::QueuedConnection);
    };
    // The worker reads m_folder, m_set and m_today from the window; done and the destructor join
    // it before the window goes.
    m_worker = std::thread([this, hooks] {
        auto result =
            std::make_shared<const HeavyFetchResult>(FetchHeavyLists(m_folder, m_set, m_today, hooks));
        QMetaObject::invokeMethod(
            this, [this, result] { FetchFinished(*result); }, Qt::QueuedConnection);
    });
}

void frmHeavy::FetchFinished(const HeavyFetchResult& result) {
    if (!m_fetching || result.Cancelled)
        return; // the window let go of it on closing
    // The worker posts this as its last act, so the join returns promptly and leaves nothing for
    // StopWorker to join.
    m_worker.join();
    m_fetching = false;
    m_lists = result.Lists;
    // HeavyFetchedView is the view shown first after the fetch; the digit keys pick others.
    const HeavyTable table = HeavyTableOf(m_record, m_lists, HeavyFetchedView);
    ShowTable(table);
    // The boxes of a fetch that started from a cache: one per lap row, then the last.
    if (result.CacheUsed) {
        for (int box = 12; box < HeavyProgressBoxes; ++box)
            LightBox(box);
    }
    m_fetched = true;
    // Close comes back but fetch stays disabled, since m_fetched blocks a second fetch.
    unsetCursor();
    m_close->setEnabled(true);
    m_close->setFocus();
}

void frmHeavy::StopWorker() {
    // Nothing to do if no worker was started or FetchFinished has already joined it.
    if (!m_worker.joinable())
        return;
    m_cancel = true;
    m_worker.join();
    // Cleared so that a FetchFinished still queued returns at once.
    m_fetching = false;
}

void frmHeavy::done(int result) {
    // Closing during a fetch lets go of it: nothing of it is written, the old cache stays.
    if (m_fetching) {
        StopWorker();
        unsetCursor();
    }
    QDialog::done(result);
}

void frmHeavy::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape && m_fetching) {
        event->accept(); // "閉じる" is disabled while the fetch runs
        return;
    }
    // After a fetch, keys 0 to 9 pass views 0 to 9 to HeavyTableOf; before it they go to QDialog.
    if (m_fetched && key >= Qt::Key_0 && key <= Qt::Key_9) {
        ShowTable(HeavyTableOf(m_record, m_lists, key - Qt::Key_0));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmHeavy::Show(QWidget& detailWindow, const QString& dataDir, int set, const HeavyRecord& record,
                    const Clock& clock, int sizeStep) {
    const HistoryFolder folder(dataDir);
    frmHeavy window(detailWindow.windowTitle(), record, folder, set, clock.Today(), sizeStep, &detailWindow);
    // Centres the client size in the owner's frame, without counting the dialog's own decoration.
    window.PlaceOver(detailWindow);
    MessageBox::Exec(window, window.objectName());
}
