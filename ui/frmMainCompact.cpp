// The main window's compact one-line mode, its size steps and its two popup menus.

#include "ui/frmMain.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "practice/Format.h"
#include "practice/WordSet.h"
#include "ui/FormD.h"
#include "ui/FormT.h"
#include "ui/GuardNotice.h"
#include "ui/KeyGuid.h"
#include "ui/Widgets.h"
#include "ui/frmRireki.h"
#include "ui/widgets/TextGrid.h"
#include "ui/widgets/TextStrip.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Popup captions carry their key as text, lined up by spaces in code-page bytes.
QString WithKey(const QString& caption, int column, const QString& key) {
    // The key starts at the given column, measured in code-page bytes by AnsiLength, and at least
    // one space always separates it from the caption. For example, a 20-byte caption at column 29
    // gets 9 spaces. A 30-byte caption gets 1 space.
    const qsizetype pad = std::max<qsizetype>(1, column - AnsiLength(caption));
    return caption + QString(pad, u' ') + key;
}

// These are indexed by step minus 1, so they run from step 1 to step 5.
const QString SizeCaptions[] = {u"最大(&G)"_s, u"大(&L)"_s, u"中(&M)"_s, u"小(&S)"_s, u"最小(&M)"_s};
// The popup's last size item differs from the menu bar's.
const QString PopupSizeCaptions[] = {u"最大(&G)"_s, u"大(&L)"_s, u"中(&M)"_s, u"小(&S)"_s, u"最小(&A)"_s};

} // namespace

QString frmMain::SizeCaption(int step) {
    // ValidSizeStep's result is used as an index minus 1, so it must lie between 1 and the five
    // captions.
    return SizeCaptions[ValidSizeStep(step) - 1];
}

void frmMain::LayOut() {
    // The normal branch only sizes and places controls. Widgets hidden in compact mode are brought
    // back by LeaveCompactLayout, which has to run first.
    if (m_compact)
        ApplyCompactLayout();
    else
        ApplySize(m_sizeStep);
    // The pace layers copy the client and strip rectangles, so they are placed after the layout
    // above has set those rectangles.
    PlacePaceLayers();
    // A hidden guide is neither resized nor placed. ToggleGuide does both when it shows the guide.
    if (m_guide->isVisible()) {
        m_guide->ApplySize(m_sizeStep);
        PlaceGuide();
    }
}

QList<QWidget*> frmMain::NormalOnlyWidgets() const {
    // These widgets are hidden on entering compact mode and shown again on leaving it. m_target is
    // not in the list because ShowTargetState sets its visibility from the target and the mode.
    QList<QWidget*> widgets{m_grid,      m_timeLabel, m_lapLabel, m_levelLabel, m_level,   m_missLabel,
                            m_missCount, m_setLabel,  m_topBar,   m_bottomBar,  m_version, m_countdown};
    for (int i = 0; i < 8; ++i)
        widgets << m_rowNumbers[i] << m_lapNumbers[i];
    return widgets;
}

void frmMain::ApplyCompactLayout() {
    namespace C = CompactLayout;
    // Places come from the compact table, but cell sizes and scale come from the normal table.
    // This keeps the strip's cells the same size as the grid's at each step.
    const C::Step& layout = C::ForStep(m_sizeStep);
    const MainLayout::Step& normal = MainLayout::ForStep(m_sizeStep);
    menuBar()->hide();
    for (QWidget* widget : NormalOnlyWidgets())
        widget->hide();
    m_target->hide();
    m_targetResult->hide();

    // The client's width depends on the window frame's width as well as on the step.
    m_client->setFixedSize(ToPixels(layout.ClientWidth(m_frame.Width)), ToPixels(layout.ClientHeight()));
    m_strip->setGeometry(ToPixels(Place{C::StripLeft, C::StripTop, layout.StripWidth, layout.StripHeight}));
    m_strip->SetCellSize(QSize(ToPixels(normal.StripCellWidth), ToPixels(normal.TextGrid.CellHeight)));
    m_strip->SetBandTop(ToPixels(45 * normal.Scale));
    // Steps 1 and 2 show 26 cells, and steps 3 to 5 show 25. StripVisibleCells applies the same
    // rule, and the ghost and pace dots depend on the two agreeing.
    m_strip->SetVisibleCells(m_sizeStep <= 2 ? 26 : 25);
    m_strip->show();

    ApplyPlace(*m_elapsed, layout.Elapsed);
    // Compact mode uses plain, left-aligned elapsed text. LeaveCompactLayout restores bold,
    // right-aligned text.
    QFont elapsedFont = m_elapsed->font();
    elapsedFont.setBold(false);
    m_elapsed->setFont(elapsedFont);
    m_elapsed->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < 8; ++i)
        ApplyPlace(*m_laps[i], layout.LapPlace(i));

    // READY takes the elapsed display's place with its own point size, so it sits exactly over
    // that display.
    Place ready = layout.Elapsed;
    ready.FontPoints = layout.ReadyPoints;
    ApplyPlace(*m_ready, ready);
    QFont readyFont = m_ready->font();
    readyFont.setBold(false);
    m_ready->setFont(readyFont);
    m_ready->setText(u"ready"_s);
    // READY covers the elapsed display whole until GO hides it.
    m_ready->setAutoFillBackground(true);
    // Raising keeps READY above the elapsed label and the strip.
    m_ready->raise();
    // The guard notice is placed for the compact window at the current step.
    m_guardNotice->Place(m_sizeStep, true);
}

// Only the fonts, texts, fill and visibility that compact mode changed are restored here. Sizes
// and places come back through ApplySize in the LayOut call that follows.
void frmMain::LeaveCompactLayout() {
    menuBar()->show();
    m_strip->hide();
    for (QWidget* widget : NormalOnlyWidgets())
        widget->show();
    QFont elapsedFont = m_elapsed->font();
    elapsedFont.setBold(true);
    m_elapsed->setFont(elapsedFont);
    m_elapsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont readyFont = m_ready->font();
    readyFont.setBold(true);
    m_ready->setFont(readyFont);
    m_ready->setText(u"READY"_s);
    m_ready->setAutoFillBackground(false);
    m_ready->show();
}

void frmMain::ToggleCompact() {
    // Switching modes is refused during a countdown or a run, and it does so silently.
    if (m_session->Phase() != RunPhase::Idle)
        return;
    m_compact = !m_compact;
    // The mode is stored in the options as 1 or 0.
    m_program.Options().Number(NumberSlot::CompactMode) = m_compact ? 1 : 0;
    // Leaving compact mode has to come before LayOut, because LayOut's normal branch does not show
    // the hidden widgets.
    if (!m_compact)
        LeaveCompactLayout();
    LayOut();
    // The practice restarts, so the new layout begins from a fresh run.
    ResetPractice();
}

void frmMain::SetSizeStep(int step) {
    // The stored value, the checked item and the layout all use the validated step. An
    // out-of-range request therefore never indexes past m_sizeActions.
    m_sizeStep = ValidSizeStep(step);
    m_program.Options().Number(NumberSlot::SizeStep) = m_sizeStep;
    m_sizeActions[m_sizeStep - 1]->setChecked(true);
    // Actions listed in m_stepFiveDisabled are unavailable at step 5 and available at every other
    // step.
    for (QAction* action : m_stepFiveDisabled)
        action->setEnabled(m_sizeStep != 5);
    LayOut();
    // Cell fonts are applied after LayOut, so they fit the cells that LayOut has just sized.
    ApplyCellFont();
}

QPoint frmMain::StripCorner() const {
    // The strip's top-left corner in screen coordinates, used for popups opened from the keyboard.
    return m_strip->mapToGlobal(QPoint(0, 0));
}

QPoint frmMain::PopupCorner() const {
    // In normal mode, a keyboard popup opens at the top-left of the grid's first cell.
    return m_compact ? StripCorner() : m_grid->mapToGlobal(m_grid->CellRect(0).topLeft());
}

void frmMain::contextMenuEvent(QContextMenuEvent* event) {
    // The time popup belongs to the idle window; during a run only compact mode has a popup.
    // The application key arrives here too (before its key press), and opens the popups at
    // their corners rather than at the pointer.
    const bool key = event->reason() == QContextMenuEvent::Keyboard;
    const RunPhase phase = m_session->Phase();
    if (phase == RunPhase::Idle)
        ShowTimePopup(key ? PopupCorner() : event->globalPos());
    else if (m_compact && (phase == RunPhase::Countdown || phase == RunPhase::Running))
        ShowEscapePopup(key ? StripCorner() : event->globalPos());
    // The event is accepted even when no popup is shown, for example during a run in normal mode,
    // so it does not travel on to a parent.
    event->accept();
}

void frmMain::ShowEscapePopup(QPoint at) {
    QMenu popup(this);
    popup.addAction(u"やり直し     Esc"_s, this, [this] { m_session->Abort(); });
    // exec blocks until an item is chosen or the menu is dismissed. The menu lives on the stack
    // and is destroyed on return.
    popup.exec(at);
}

void frmMain::ShowTimePopup(QPoint at) {
    QMenu popup(this);
    // The submenu's caption shows the time elapsed since start-up.
    QMenu* time = popup.addMenu(TimePopupCaption(m_clock.SecondsSinceMidnight(), m_program.StartupClock()));
    QAction* goOn = time->addAction(u"練習続行(&C)"_s);
    QAction* last = time->addAction(u"あと１回で終了(&O)"_s);
    // The two items are exclusive through a group owned by the submenu, so the group is deleted
    // along with the popup.
    auto* group = new QActionGroup(time);
    for (QAction* action : {goOn, last}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    (m_session->FinishAfterNext() ? last : goOn)->setChecked(true);
    connect(goOn, &QAction::triggered, this, [this] { m_session->SetFinishAfterNext(false); });
    connect(last, &QAction::triggered, this, [this] { m_session->SetFinishAfterNext(true); });
    time->addSeparator();
    time->addAction(u"終了(&X)"_s, this, &QWidget::close);
    popup.addSeparator();
    // The item's caption names the mode it switches to.
    popup.addAction(m_compact ? u"通常モード(&N)              F2"_s : u"コンパクトモード(&C)        F2"_s,
                    this, &frmMain::ToggleCompact);
    // Compact mode has no menu bar, so its popup also carries the menu bar's practice, target,
    // result and size items.
    if (m_compact)
        AddCompactPopupItems(popup);
    popup.exec(at);
}

QString frmMain::TimePopupCaption(double nowSeconds, double startupSeconds) {
    double seconds = nowSeconds - startupSeconds;
    // A negative difference means midnight has passed since start-up, so one day is added. For
    // example, a start at 85800 s with the time now 1200 s gives -84600 + 86400 = 1800 s, which is
    // 30 minutes and reads as hour 00, minute 30.
    if (seconds < 0)
        seconds += 86400;
    const int minutes = static_cast<int>(seconds) / 60;
    // Within one day: 25 hours after start-up reads 01時間 again.
    return Format(minutes / 60, u"00"_s) + u"時間 "_s + Format(minutes % 60, u"00"_s) + u"分 経過(&J)"_s;
}

void frmMain::AddCompactPopupItems(QMenu& popup) {
    // The phase is checked when the item is triggered, not when the popup is built. An idle window
    // restarts the practice, and a run is aborted.
    popup.addAction(u"やり直し                     Esc"_s, this, [this] {
        if (m_session->Phase() == RunPhase::Idle)
            ResetPractice();
        else
            m_session->Abort();
    });
    popup.addSeparator();

    QMenu* sets = popup.addMenu(u"練習モード(&T)"_s);
    // Word-set items show Ctrl+F1 onward and select set 0 onward. ReadyKey maps Ctrl+F1 to Ctrl+F4
    // to sets 0 to 3. The checks are not grouped, so they only show which set was current when the
    // popup was built.
    for (int set = 0; set < WordSetCount; ++set) {
        QAction* action =
            sets->addAction(WithKey(WordSetInfoOf(set).MenuText, 29, u"Ctrl+F%1"_s.arg(set + 1)), this,
                            [this, set] { SelectWordSet(set); });
        action->setCheckable(true);
        action->setChecked(set == m_program.CurrentSet());
    }
    QAction* ownList = sets->addAction(u"自分の単語リスト(&U)..."_s, this, &frmMain::OpenOwnLists);
    ownList->setCheckable(true);
    ownList->setChecked(m_program.CurrentSet() == OwnListSet);
    sets->addSeparator();
    // The checkable item's triggered signal carries its new checked state to SetPairDrill. That
    // function refuses outside Idle and resets the check.
    QAction* drill =
        sets->addAction(WithKey(u"連字ドリル(&R)"_s, 29, u"Ctrl+R"_s), this, &frmMain::SetPairDrill);
    drill->setCheckable(true);
    drill->setChecked(m_session->PairDrillOn());

    AddTargetPopupItems(popup);

    QMenu* results = popup.addMenu(u"結果表示(&K)"_s);
    QAction* top15 =
        results->addAction(u"トップ15(&T)...                       F5"_s, this, [this] { OpenTop15(true); });
    // Each result item copies the enabled state of its menu-bar counterpart, so the popup and the
    // menu bar offer the same items.
    top15->setEnabled(m_top15->isEnabled());
    QAction* top99 =
        results->addAction(WithKey(u"トップ99(&Q)"_s, 36, u"Ctrl+F5"_s), this, &frmMain::ExportTop99);
    top99->setEnabled(m_top99->isEnabled());
    // Record indexes m_detailActions to check availability, and Mode is passed to OpenDetail.
    // ReadyKey has a matching table, and the two must stay in step.
    const struct {
        const char* Caption;
        const char* Key;
        int Record;
        int Mode;
    } details[] = {{"前回の記録詳細(&S)", "Ctrl+S", 0, 0},
                   {"最高記録詳細(&B)", "Ctrl+B", 1, 1},
                   {"１-４ミス最高記録詳細(&F)", "Ctrl+F", 3, 11},
                   {"ノーミス最高記録詳細(&O)", "Ctrl+O", 2, 10}};
    for (const auto& item : details) {
        const int mode = item.Mode;
        QAction* action =
            results->addAction(WithKey(QString::fromUtf8(item.Caption), 38, QString::fromLatin1(item.Key)),
                               this, [this, mode] { OpenDetail(mode, QString(), std::nullopt, true); });
        action->setEnabled(m_detailActions[item.Record]->isEnabled());
    }
    results->addAction(WithKey(u"総合成績(&G)"_s, 38, u"F6"_s), this, [this] { OpenOverallResults(true); });
    results->addAction(WithKey(u"練習実績(&R)"_s, 34, u"F7"_s), this, [this] { OpenPracticeResults(true); });
    results->addAction(WithKey(u"キー別ヒートマップ(&H)"_s, 38, u"Ctrl+H"_s), this,
                       [this] { OpenKeyHeat(true); });
    results->addAction(WithKey(u"上達グラフ(&J)..."_s, 38, u"Ctrl+G"_s), this,
                       [this] { OpenProgressChart(true); });
    popup.addSeparator();

    QMenu* sizes = popup.addMenu(u"文字・画面サイズ設定(&S)"_s);
    // Size items form an exclusive group with the current step checked. Choosing one goes through
    // SetSizeStep, which stores the step and lays the window out again.
    auto* group = new QActionGroup(sizes);
    for (int step = 1; step <= SizeStepCount; ++step) {
        QAction* action =
            sizes->addAction(PopupSizeCaptions[step - 1], this, [this, step] { SetSizeStep(step); });
        action->setCheckable(true);
        action->setChecked(step == m_sizeStep);
        group->addAction(action);
    }
}

void frmMain::OpenPracticeResults(bool keepOnScreen) {
    frmRireki::Show(*this, m_program, m_sizeStep, m_frame, keepOnScreen);
}

void frmMain::OpenTop15(bool keepOnScreen) {
    // When Top 15 is disabled, the F5 key and the popup item do nothing.
    if (m_top15->isEnabled())
        FormT::Show(*this, m_program, m_sizeStep, true, keepOnScreen);
}

bool frmMain::ReadyKey(QKeyEvent& key) {
    const int code = key.key();
    // Only Ctrl, Shift and Alt are kept. Other modifiers, such as the keypad flag, do not block a
    // match.
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // F2 without Ctrl switches modes from either mode, with or without Shift or Alt. ToggleCompact
    // still refuses outside Idle.
    if (code == Qt::Key_F2 && !(mods & Qt::ControlModifier)) {
        ToggleCompact();
        return true;
    }
    if (!m_compact)
        return false;
    // Compact mode has no menu bar: READY's keys do what its items would.
    if (mods == Qt::ControlModifier && code >= Qt::Key_F1 && code <= Qt::Key_F4) {
        // Qt's F-key codes are consecutive, so Ctrl+F1 gives set 0 and Ctrl+F4 gives set 3.
        SelectWordSet(code - Qt::Key_F1);
        return true;
    }
    if (mods == Qt::ControlModifier && code == Qt::Key_F5) {
        ExportTop99(); // also on an empty ranking
        return true;
    }
    if (mods == Qt::NoModifier && code == Qt::Key_F5) {
        OpenTop15(true);
        return true;
    }
    if (mods == Qt::NoModifier && code == Qt::Key_F6) {
        OpenOverallResults(true);
        return true;
    }
    if (mods == Qt::NoModifier && code == Qt::Key_F7) {
        OpenPracticeResults(true);
        return true;
    }
    if (mods == Qt::ControlModifier && code == Qt::Key_H) {
        OpenKeyHeat(true);
        return true;
    }
    if (mods == Qt::ControlModifier && code == Qt::Key_G) {
        OpenProgressChart(true);
        return true;
    }
    if (mods == Qt::ControlModifier && code == Qt::Key_R) {
        // Ctrl+R flips the drill. Outside Idle, SetPairDrill leaves it unchanged.
        SetPairDrill(!m_session->PairDrillOn());
        return true;
    }
    const struct {
        int Key;
        int Record;
        int Mode;
    } details[] = {{Qt::Key_S, 0, 0}, {Qt::Key_B, 1, 1}, {Qt::Key_F, 3, 11}, {Qt::Key_O, 2, 10}};
    // The key is consumed even when its record is unavailable, so it is never passed on to other
    // handling.
    for (const auto& item : details) {
        if (mods == Qt::ControlModifier && code == item.Key) {
            if (m_detailActions[item.Record]->isEnabled())
                OpenDetail(item.Mode, QString(), std::nullopt, true);
            return true;
        }
    }
    // False leaves the key to the caller. In normal mode every key except F2 ends up here.
    return false;
}
