/*
 * Shows the startup and exit log one month at a time. The constructor lists the month files found
 * by StartupLogFiles, restores the sort order from the settings, and loads the first month.
 * LoadMonth reads that month's entries and fills the nine summary boxes, and Refill rebuilds the
 * list lines in the chosen order and sets the window title. ChooseMonth and ChooseOrder move their
 * list's selection under a QSignalBlocker, so setting a row does not call them again. The column
 * captions are placed over the list by measuring spaces in the list's font, and Show reports any
 * read problem before it runs the window modally.
 */
#include "ui/frmKidou.h"

#include "app/Program.h"
#include "platform/Clock.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// The arrangement at step 4; every step scales it by the main window's factor for the step.
constexpr double ClientWidth = 9840;
constexpr double ClientHeight = 5430;
constexpr double ListPoints = 9;

// The order of these items must match the Places entries below, which are indexed by them.
enum Item { CaptionBand, List, OrderList, FirstCaption, FirstValue, MonthList, Ok, ItemCount };
constexpr std::array<Place, ItemCount> Places = {{
    {120, 90, 9600, 270, 0},    // CaptionBand: the column captions over the list
    {120, 360, 9600, 3165, 9},  // List
    {120, 3630, 1380, 1320, 9}, // OrderList
    {1620, 3630, 1230, 330, 9}, // FirstCaption: each next one SummaryPitch right, a row RowPitch down
    {2880, 3630, 990, 330, 9},  // FirstValue, likewise
    {8580, 3630, 1140, 900, 9}, // MonthList
    {8580, 4650, 1140, 375, 9}, // Ok
}};
// Summary cells go three to a row: cell 4 sits one pitch to the right of cell 0 and one row below
// it.
constexpr double SummaryPitch = 2280;
constexpr double SummaryRowPitch = 420;

// The column captions and the character of a list line each starts over.
struct ColumnCaption {
    int Column;
    const char* Text;
};
// Column counts characters into a list line. PlaceCaptions turns that count into pixels by
// measuring the same number of spaces in the list's font.
constexpr std::array<ColumnCaption, 8> ColumnCaptions = {{
    {0, "   No"},
    {6, "起動日"},
    {17, "起動時刻"},
    {30, "終了日"},
    {41, "終了時刻"},
    {53, "使用時間"},
    {66, "打切時間計・回数"},
    {83, "Esc時間計・回数"},
}};

// This order must match the values array in LoadMonth cell by cell; the cells are laid out three
// to a row.
constexpr std::array<const char*, frmKidou::SummaryCellCount> SummaryCaptions = {
    "平均使用時間", "総起動回数",  "総使用時間 m", "平均打切回数", "総打切回数",
    "総打切時間 m", "平均Esc回数", "総Esc回数",    "総Esc時間 m",
};

const QColor White(255, 255, 255);
const QColor DarkGrey(64, 64, 64);

QString OrderItemText(StartupOrder order) {
    // The list writes the Esc order with a space the caption leaves out.
    return order == ByAborts ? u"Esc 回数順"_s : StartupOrderName(order);
}

// Returns row 0 for an order that is not in OrderItems, so an unknown saved order shows the first
// item.
int OrderRow(StartupOrder order) {
    for (int row = 0; row < StartupOrderCount; ++row) {
        if (frmKidou::OrderItems[std::size_t(row)] == order)
            return row;
    }
    return 0;
}

QLabel* NewBox(const QString& text, const QString& name, const QColor& back, const QColor& fore,
               QWidget* parent) {
    QLabel* box = NewLabel(text, name, parent);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, fore);
    box->setPalette(palette);
    return box;
}

} // namespace

frmKidou::frmKidou(const QString& dataDir, QDate today, Settings& settings, int sizeStep, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_settings(settings) {
    setObjectName(u"frmKidou"_s);
    setWindowTitle(u"起動・終了全ログ"_s);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls();
    LayOut(sizeStep);

    // The row is set under a blocker, so restoring the saved order does not run ChooseOrder, which
    // would write the setting back and refill the list before any month is loaded.
    m_order = StartupOrderOf(m_settings.Number(NumberSlot::StartupLogOrder));
    {
        const QSignalBlocker blocker(m_orders);
        m_orders->setCurrentRow(OrderRow(m_order));
    }
    // A false return means the folder itself could not be read. Show then reports the problem and
    // never runs the window.
    m_folderReadable = StartupLogFiles(m_dataDir, today, &m_files, &m_problem);
    {
        // Signals are blocked so that adding items cannot reach ChooseMonth before every month is
        // listed.
        const QSignalBlocker blocker(m_months);
        for (const QString& file : m_files)
            m_months->addItem(StartupMonthItem(file));
    }
    // With no month files the list is still refilled, from the empty entries, and the fixed title
    // set above remains.
    if (!m_files.isEmpty())
        ChooseMonth(0);
    else
        Refill();
    m_ok->setFocus();
}

void frmKidou::BuildControls() {
    for (std::size_t i = 0; i < m_columnCaptions.size(); ++i) {
        QLabel* caption = NewLabel(QString::fromUtf8(ColumnCaptions[i].Text), u"lblColumn%1"_s.arg(i), this);
        SetTextColour(*caption, White);
        m_columnCaptions[i] = caption;
    }

    m_list = new QListWidget(this);
    m_list->setObjectName(u"lstLog"_s);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setTextElideMode(Qt::ElideNone);
    connect(m_list, &QListWidget::itemClicked, this, [this] { m_orders->setFocus(); });

    m_orders = new QListWidget(this);
    m_orders->setObjectName(u"lstOrder"_s);
    for (StartupOrder order : OrderItems)
        m_orders->addItem(OrderItemText(order));
    // Rows outside the order items, such as -1, are ignored.
    connect(m_orders, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < StartupOrderCount)
            ChooseOrder(OrderItems[std::size_t(row)]);
    });

    for (int cell = 0; cell < SummaryCellCount; ++cell) {
        m_captions[cell] = NewBox(QString::fromUtf8(SummaryCaptions[std::size_t(cell)]),
                                  u"lblSummaryCaption%1"_s.arg(cell), DarkGrey, White, this);
        m_captions[cell]->setAlignment(Qt::AlignCenter);
        m_values[cell] = NewBox(QString(), u"lblSummary%1"_s.arg(cell), White, Qt::black, this);
        m_values[cell]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_values[cell]->setFrameShape(QFrame::Panel);
        m_values[cell]->setFrameShadow(QFrame::Sunken);
    }

    m_months = new QListWidget(this);
    m_months->setObjectName(u"lstMonth"_s);
    connect(m_months, &QListWidget::currentRowChanged, this, [this](int row) { ChooseMonth(row); });

    m_ok = NewDefaultOk(*this);

    // Space and Enter close the window from any of its lists, as from the window itself.
    for (QWidget* child : std::initializer_list<QWidget*>{m_list, m_orders, m_months})
        child->installEventFilter(this);
}

void frmKidou::LayOut(int sizeStep) {
    const double s = MainLayout::ForStep(sizeStep).Scale;
    setFixedSize(ToPixels(ClientWidth * s), ToPixels(ClientHeight * s));
    // The band is kept in pixels, for paintEvent to fill and for PlaceCaptions to set the caption
    // height in.
    m_captionBand = ToPixels(Scaled(Places[CaptionBand], s));

    ApplyPlace(*m_list, Scaled(Places[List], s));
    m_list->setFont(Fonts::Named(Fonts::Gothic, ListPoints * s));
    ApplyPlace(*m_orders, Scaled(Places[OrderList], s));
    m_orders->setFont(Fonts::Interface(Places[OrderList].FontPoints * s));
    ApplyPlace(*m_months, Scaled(Places[MonthList], s));
    m_months->setFont(Fonts::Interface(Places[MonthList].FontPoints * s));
    ApplyPlace(*m_ok, Scaled(Places[Ok], s));
    m_ok->setFont(Fonts::Interface(Places[Ok].FontPoints * s));
    for (int cell = 0; cell < SummaryCellCount; ++cell) {
        // Three cells go on each row: cell 5 is two pitches to the right and one row down.
        const double dx = SummaryPitch * (cell % 3);
        const double dy = SummaryRowPitch * (cell / 3);
        for (auto [label, item] :
             {std::pair{m_captions[cell], FirstCaption}, std::pair{m_values[cell], FirstValue}}) {
            ApplyPlace(*label, Scaled(Shifted(Places[item], dx, dy), s));
            label->setFont(Fonts::Interface(Places[item].FontPoints * s));
        }
    }
    // This must run after the list has been placed and given its font, because it measures both.
    PlaceCaptions();
}

// Each caption starts over its field's first character in the list below.
void frmKidou::PlaceCaptions() {
    const QFont font = m_list->font();
    const QFontMetrics metrics(font);
    // Estimates where item text starts inside the list, so that each caption lines up with the
    // characters below it.
    const int textLeft = m_list->x() + m_list->frameWidth() +
                         m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    const int right = m_list->x() + m_list->width();
    for (std::size_t i = 0; i < m_columnCaptions.size(); ++i) {
        // For example, the third caption starts at column 17, so its left edge is textLeft plus
        // the width of 17 spaces. Its width runs to the fourth caption's column 30, and the last
        // caption runs to the list's right edge.
        const int left = textLeft + metrics.horizontalAdvance(QString(ColumnCaptions[i].Column, u' '));
        const int end =
            i + 1 < m_columnCaptions.size()
                ? textLeft + metrics.horizontalAdvance(QString(ColumnCaptions[i + 1].Column, u' '))
                : right;
        QLabel& caption = *m_columnCaptions[i];
        caption.setFont(font);
        caption.setGeometry(QRect(left, m_captionBand.top(), end - left, m_captionBand.height()));
    }
}

void frmKidou::ChooseMonth(int row) {
    // Rows outside the file list, such as -1, are ignored.
    if (row < 0 || row >= m_files.size())
        return;
    // The selection moves only when it differs, and under a blocker, so currentRowChanged does not
    // call back into this method.
    if (m_months->currentRow() != row) {
        const QSignalBlocker blocker(m_months);
        m_months->setCurrentRow(row);
    }
    LoadMonth(row);
}

void frmKidou::LoadMonth(int row) {
    m_shownFile = m_files[row];
    QString error;
    if (!ReadStartupLog(m_dataDir, m_shownFile, &m_entries, &error)) {
        // Shown once the window opens; a month chosen later is reported at once.
        if (isVisible())
            MessageBox::Show(this, error);
        else
            m_problem = error;
    }
    // The summary is built from whatever ReadStartupLog left in m_entries, and its figures come
    // back as ready-made texts, one per box.
    const StartupSummary summary = SummariseStartupLog(m_entries);
    const std::array<const QString*, SummaryCellCount> values = {
        &summary.AverageUsage,  &summary.Starts,      &summary.TotalUsage,
        &summary.AverageRuns,   &summary.TotalRuns,   &summary.TotalRunTime,
        &summary.AverageAborts, &summary.TotalAborts, &summary.TotalAbortTime,
    };
    for (int cell = 0; cell < SummaryCellCount; ++cell)
        m_values[cell]->setText(*values[std::size_t(cell)]);
    Refill();
}

void frmKidou::ChooseOrder(StartupOrder order) {
    // The order is written to the settings at once, not only when the window closes with OK.
    m_settings.Number(NumberSlot::StartupLogOrder) = order;
    m_order = order;
    if (m_orders->currentRow() != OrderRow(order)) {
        const QSignalBlocker blocker(m_orders);
        m_orders->setCurrentRow(OrderRow(order));
    }
    Refill();
}

void frmKidou::Refill() {
    QStringList lines;
    lines.reserve(m_entries.size());
    // StartupLogOrder yields indexes into m_entries, so the entries keep their file order and only
    // the list lines are sorted.
    for (int index : StartupLogOrder(m_entries, m_order))
        lines << StartupListLine(m_entries[index]);
    m_list->clear();
    m_list->addItems(lines);
    // Until a month is loaded, the window keeps the fixed title set in the constructor.
    if (!m_shownFile.isEmpty())
        setWindowTitle(StartupLogCaption(m_shownFile, m_order));
}

bool frmKidou::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Presses with Ctrl or Alt held pass through unchanged; plain and Shifted presses of these
        // keys close the window.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain &&
            (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Returning true consumes the key, so the list does not also act on it.
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmKidou::paintEvent(QPaintEvent* event) {
    // The grey band is painted after the base paint, beneath the white caption labels that sit on
    // it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(m_captionBand, DarkGrey);
}

void frmKidou::Show(QWidget& mainWindow, Program& program, const Clock& clock, int sizeStep,
                    const FrameSize& frame, bool keepOnScreen) {
    // The wait cursor covers construction, which reads the folder and the first month.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmKidou window(program.DataDir(), clock.Today(), program.Options(), sizeStep, &mainWindow);
    QApplication::restoreOverrideCursor();
    // When the folder is unreadable, its problem is shown and the window never opens.
    if (!window.FolderReadable()) {
        MessageBox::Show(&mainWindow, window.Problem());
        return;
    }
    // Any other problem found during construction, such as a month that failed to read, is shown
    // before the window runs.
    if (!window.Problem().isEmpty())
        MessageBox::Show(&mainWindow, window.Problem());

    // Framed like the main window, without a menu bar.
    const QSize outer = window.size() + QSize(ToPixels(frame.Width), ToPixels(frame.Height - frame.MenuBar));
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    window.move(PlaceOver(mainWindow.frameGeometry(), outer, keepOnScreen, screen->geometry()));
    MessageBox::Exec(window, window.objectName());
}

QPoint frmKidou::PlaceOver(const QRect& ownerFrame, const QSize& outer, bool keepOnScreen,
                           const QRect& screen) {
    // Centres the window over the owner's frame. For example, an owner at x 100 that is 900 pixels
    // wide and a 500-pixel window give a left edge of 300.
    const QPoint at(ownerFrame.left() + (ownerFrame.width() - outer.width()) / 2,
                    ownerFrame.top() + (ownerFrame.height() - outer.height()) / 2);
    return keepOnScreen ? KeptOnScreen(QRect(at, outer), screen) : at;
}
