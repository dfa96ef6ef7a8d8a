/*
 * The main practice window: it builds the controls and menus, sizes and places itself from the
 * saved settings, and acts as the view that a PracticeSession reports to during a countdown, a run
 * and its results. READY, Enter or Space lead to Ready and the session. While the application-wide
 * filter set by SetKeyPreview is on, every key of this window goes through eventFilter to
 * PreviewKeyPress and then to the session, which calls back ShowText, ShowTyped, ShowMiss and the
 * result methods. m_program holds the settings and records, and the grid and the strip both draw
 * the shared m_cells. The frame is measured at start-up and measured again by CheckFrame whenever
 * the window manager's margins change. ShutDown saves once and gathers every failure into one
 * message.
 */
#include "ui/frmMain.h"

#include "app/ExtraSettings.h"
#include "app/Meanings.h"
#include "app/PracticeSession.h"
#include "app/UserGuide.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/WindowSystem.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/RunKeys.h"
#include "practice/WordSet.h"
#include "records/Top99Export.h"
#include "storage/RecordFile.h"
#include "ui/DesktopOpen.h"
#include "ui/Fonts.h"
#include "ui/FormD.h"
#include "ui/FormSoufu.h"
#include "ui/FormT.h"
#include "ui/GuardNotice.h"
#include "ui/KeyGuid.h"
#include "ui/MessageBox.h"
#include "ui/SendToDialog.h"
#include "ui/TargetMenus.h"
#include "ui/TestHook.h"
#include "ui/Widgets.h"
#include "ui/frmAllRireki.h"
#include "ui/frmDialog.h"
#include "ui/frmDialog2.h"
#include "ui/frmJoutatsu.h"
#include "ui/frmKeikaTime.h"
#include "ui/frmKeikoku.h"
#include "ui/frmKeyHeat.h"
#include "ui/frmKidou.h"
#include "ui/frmList.h"
#include "ui/frmMiss.h"
#include "ui/frmNigaSettei.h"
#include "ui/frmNigate.h"
#include "ui/frmOwnList.h"
#include "ui/frmReference.h"
#include "ui/frmRireki.h"
#include "ui/frmSougou.h"
#include "ui/frmWebrkg.h"
#include "ui/widgets/PaceDots.h"
#include "ui/widgets/TextGrid.h"
#include "ui/widgets/TextStrip.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Set by UseSpeakerForNewWindows and read by each frmMain constructor; while it is null a new
// window keeps the speaker it was built with.
Speaker* g_newWindowSpeaker = nullptr;

// The labels for rows and laps 1 to 8 as full-width digits; label i takes the single character at
// index i, so index 0 gives the digit 1.
const QString FullWidthDigits = u"１２３４５６７８"_s;

// One font menu item: the caption as UTF-8 text, plus the family and boldness that SetFont writes
// into the settings and ApplyCellFont compares against the settings to decide the check mark.
struct FontItem {
    const char* Caption;
    const QString& Family;
    bool Bold;
};

// The order matters: an item's index is also its index in m_fontActions and the argument of
// SetFont, and the loops over the table run to 6.
const FontItem FontItems[] = {
    {"ゴシック標準(&G)", Fonts::Gothic, false},    {"ゴシック太字(&H)", Fonts::Gothic, true},
    {"明朝標準(&M)", Fonts::Mincho, false},        {"明朝太字(&N)", Fonts::Mincho, true},
    {"UI Gothic標準(&U)", Fonts::UiGothic, false}, {"UI Gothic太字(&R)", Fonts::UiGothic, true},
};

// The settings keep boldness as text; ApplyCellFont reads only an exact "True" back as bold, so
// anything else counts as not bold.
QString BoolText(bool value) {
    return value ? u"True"_s : u"False"_s;
}

} // namespace

// Only windows constructed after the call take this speaker; existing windows keep the one they
// have.
void frmMain::UseSpeakerForNewWindows(Speaker* speaker) {
    g_newWindowSpeaker = speaker;
}

frmMain::frmMain(const QString& dataDir, const Clock& clock, Beeper& beeper, InputMethod& inputMethod,
                 Pointer& pointer, Shell& shell, QWidget* parent)
    : QMainWindow(parent), m_clock(clock), m_program(dataDir, clock), m_beeper(beeper),
      m_inputMethod(inputMethod), m_pointer(pointer), m_shell(shell),
      m_session(new PracticeSession(m_program, clock, *this, *this, *this, this)) {
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"ピコラント英単語"_s);
    if (g_newWindowSpeaker)
        m_speaker = g_newWindowSpeaker;
    // Room for one hook entry per cell of the run text, which is as many as ShowTyped can add in
    // one run.
    m_hookKeys.reserve(RunLength);

    BuildControls();
    BuildMenus();
    // The window is built at step 4; start-up measures the frame against that size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ApplySize(DefaultSizeStep);
    // StartUp comes after the build because MeasureFrame reads the menu bar's height and
    // SetSizeStep then replaces the default step 4 with the saved one.
    StartUp();
}

frmMain::~frmMain() {
    // The window may have been installed as an application event filter; removing it here keeps
    // the application from calling eventFilter on a window being destroyed.
    SetKeyPreview(false);
}

void frmMain::BuildControls() {
    // Every control is a child of m_client and is placed absolutely by ApplySize, not by a layout.
    // m_face keeps the window colour that ApplyHideOptions uses as invisible ink.
    m_client = new QWidget(this);
    m_client->setObjectName(u"Client"_s);
    m_client->setFont(Fonts::Interface(9));
    setCentralWidget(m_client);
    m_face = palette().color(QPalette::Window);

    m_ready = new QPushButton(u"READY"_s, m_client);
    m_ready->setObjectName(u"Start"_s);
    QFont readyFont = m_ready->font();
    readyFont.setBold(true);
    m_ready->setFont(readyFont);
    // Enter presses READY as well as Space.
    m_ready->setAutoDefault(true);
    connect(m_ready, &QPushButton::clicked, this, &frmMain::Ready);
    // READY's keys while idle go through eventFilter first; see the READY branch there.
    m_ready->installEventFilter(this);

    m_countdown = NewLabel(QString(), u"lblCountdown"_s, m_client);
    m_timeLabel = NewLabel(u"Time"_s, u"lblTime"_s, m_client);
    m_elapsed = NewLabel(u" 0.0 "_s, u"lblElapsed"_s, m_client);
    m_elapsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont elapsedFont = m_elapsed->font();
    elapsedFont.setBold(true);
    m_elapsed->setFont(elapsedFont);

    // The grid and the strip draw the same m_cells, so a changed cell shows in both once each is
    // updated. The strip starts hidden.
    m_grid = new TextGrid(m_cells, m_client);
    m_strip = new TextStrip(m_cells, m_client);
    m_strip->hide();

    // Eight row numbers and eight laps; label i shows digit i + 1, and ApplySize spaces them by
    // the row and lap pitch of the step.
    for (int i = 0; i < 8; ++i) {
        m_rowNumbers[i] = NewLabel(FullWidthDigits.mid(i, 1), u"lblRow%1"_s.arg(i), m_client);
        m_lapNumbers[i] = NewLabel(FullWidthDigits.mid(i, 1), u"lblLapNumber%1"_s.arg(i), m_client);
        m_laps[i] = NewLabel(QString(), u"LapTime%1"_s.arg(i), m_client);
        m_laps[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_lapLabel = NewLabel(u"Lap"_s, u"lblLap"_s, m_client);
    m_levelLabel = NewLabel(u"Level"_s, u"lblLevelCaption"_s, m_client);
    m_level = NewLabel(QString(), u"lblLevel"_s, m_client);
    m_missLabel = NewLabel(u"Miss"_s, u"lblMissCaption"_s, m_client);
    m_missCount = NewLabel(u"0"_s, u"lblMiss"_s, m_client);
    m_setLabel = NewLabel(QString(), u"lblSet"_s, m_client);
    m_targetResult = NewLabel(QString(), u"lblTargetResult"_s, m_client);
    m_targetResult->hide();
    m_target = NewLabel(QString(), u"lblTarget"_s, m_client);
    m_target->hide();
    m_version = NewLabel(u"ver2.2.0 Sep.30.2012"_s, u"lblVersion"_s, m_client);
    m_guardNotice = new GuardNotice(*m_client, this);

    for (QFrame** bar : {&m_topBar, &m_bottomBar}) {
        *bar = new QFrame(m_client);
        (*bar)->setFrameShape(QFrame::HLine);
        (*bar)->setFrameShadow(QFrame::Sunken);
    }
    m_topBar->setObjectName(u"TopBar"_s);
    m_bottomBar->setObjectName(u"BottomBar"_s);

    // See-through layers above everything else: the dots come back whenever what lies under
    // them is repainted.
    m_gridDots = new PaceDots(m_client);
    m_gridDots->setObjectName(u"GridPaceDots"_s);
    // The strip's dots are a child of the strip rather than of the client, so they move and hide
    // together with it.
    m_stripDots = new PaceDots(m_strip);
    m_stripDots->setObjectName(u"StripPaceDots"_s);
    m_guide = new KeyGuid(this);
    // When the guide closes by itself, the menu item goes back to the caption that offers to show
    // it, which keeps ToggleGuide and the caption in step.
    connect(m_guide, &KeyGuid::Closed, this, [this] { m_guideAction->setText(u"キーのガイドを表示(&G)"_s); });
    // Where the platform does not let the program place its own windows, the guide becomes part of
    // the main window instead of floating beside it.
    if (!PlacesWindows(QGuiApplication::platformName()))
        EmbedGuide();
}

// Puts m_client and the guide in one column under a new central widget. takeCentralWidget detaches
// m_client without deleting it, which setCentralWidget would otherwise do to the old central
// widget. The guide's visibility is taken first and restored last, because moving a widget to a
// new parent hides it.
void frmMain::EmbedGuide() {
    // A second call returns here, so the client is never wrapped in a second surface.
    if (m_guide->Embedded())
        return;
    const bool shown = m_guide->isVisible();
    auto* surface = new QWidget(this);
    surface->setObjectName(u"Surface"_s);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    takeCentralWidget();
    column->addWidget(m_client);
    m_guide->Embed(*surface);
    column->addWidget(m_guide, 0, Qt::AlignLeft);
    setCentralWidget(surface);
    m_guide->setVisible(shown);
}

// Builds a submenu of two exclusive checkable items for one bool member of Settings; each item
// writes its own value into m_program.Options() when triggered. trueFirst decides only which
// caption is listed first. The stored OptionToggle always records which action means true and
// which means false, so ApplyOptionChecks can check the right one. Example: for SaveAborted with
// trueFirst true, the "save aborted records too" caption comes first and is stored as WhenTrue.
QAction* frmMain::AddToggle(QMenu& menu, const QString& title, bool Settings::*value,
                            const QString& trueCaption, const QString& falseCaption, bool trueFirst) {
    QMenu* sub = menu.addMenu(title);
    auto* group = new QActionGroup(sub);
    auto add = [&](const QString& caption, bool meaning) {
        QAction* action = sub->addAction(caption);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, value, meaning] { m_program.Options().*value = meaning; });
        return action;
    };
    QAction* first = add(trueFirst ? trueCaption : falseCaption, trueFirst);
    QAction* second = add(trueFirst ? falseCaption : trueCaption, !trueFirst);
    m_toggles.push_back(OptionToggle{value, trueFirst ? first : second, trueFirst ? second : first});
    return sub->menuAction();
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(u"ファイル(&F)"_s);
    file->addAction(u"やり直し     Esc"_s, this, [this] { m_session->Abort(); });
    file->addSeparator();
    file->addAction(u"終了(&X)"_s, this, &QWidget::close);

    QMenu* sets = bar->addMenu(u"練習モード(&T)"_s);
    auto* setGroup = new QActionGroup(sets);
    // Each set gets Ctrl plus the function key of its index plus one: set 0 is Ctrl+F1, set 2 is
    // Ctrl+F3.
    for (int set = 0; set < WordSetCount; ++set) {
        QAction* action = sets->addAction(WordSetInfoOf(set).MenuText);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + set)));
        setGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, set] { SelectWordSet(set); });
        m_setActions[set] = action;
    }
    // The own-list item is in the same exclusive group, so choosing it unchecks the set items;
    // ResetPractice checks whichever set is current afterwards.
    m_ownListAction = sets->addAction(u"自分の単語リスト(&U)..."_s);
    m_ownListAction->setCheckable(true);
    setGroup->addAction(m_ownListAction);
    connect(m_ownListAction, &QAction::triggered, this, &frmMain::OpenOwnLists);
    sets->addSeparator();
    QAction* weak = sets->addAction(u"苦手英単語練習(&N)..."_s);
    weak->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(weak, &QAction::triggered, this, &frmMain::OpenWeakPractice);
    m_drillAction = sets->addAction(u"連字ドリル(&R)"_s);
    m_drillAction->setCheckable(true);
    m_drillAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_drillAction, &QAction::triggered, this, &frmMain::SetPairDrill);

    m_targets = new TargetMenus(this);
    m_targetMenu = m_targets->BarMenu();
    bar->addMenu(m_targetMenu);
    connect(m_targets, &TargetMenus::LevelPicked, this,
            [this](int level) { ApplyTarget(SetLevelTarget(level)); });
    connect(m_targets, &TargetMenus::BestPicked, this,
            [this](int mode) { ApplyTarget(SetBestTarget(mode, m_program.Ranking()[0].Time)); });
    connect(m_targets, &TargetMenus::NonePicked, this, [this] { ApplyTarget(ClearTarget()); });
    connect(m_targets, &TargetMenus::DotSizePicked, this, [this](int pixels) {
        m_program.Options().DotSize = static_cast<quint8>(pixels);
        m_targets->ShowDotSize(pixels);
    });
    {
        // Ghost settings live in ExtraSettings, not in Settings. They are handed to the session
        // and to the menu check marks before the ghost toggles are connected.
        const ExtraSettings extra = ExtraSettings::Load(m_program.DataDir());
        m_session->SetGhost(extra.Ghost, extra.GhostLapDifference);
        m_targets->ShowGhost(extra.Ghost, extra.GhostLapDifference);
    }
    // Each ghost toggle passes its own new state and reads the other one's check mark from the
    // menu, so SetGhost always gets both flags.
    connect(m_targets, &TargetMenus::GhostToggled, this,
            [this](bool on) { SetGhost(on, m_targets->GhostLapsAction(false)->isChecked()); });
    connect(m_targets, &TargetMenus::GhostLapsToggled, this,
            [this](bool on) { SetGhost(m_targets->GhostAction(false)->isChecked(), on); });

    m_resultMenu = bar->addMenu(u"結果表示(&K)"_s);
    // Result items start disabled. ResetPractice enables the ranking and detail items when there
    // is a record to show, and the items below that have none to wait for are enabled as soon as
    // they are made.
    auto addResult = [this](const QString& caption, QKeySequence key) {
        QAction* action = m_resultMenu->addAction(caption);
        action->setShortcut(key);
        action->setEnabled(false);
        return action;
    };
    m_top15 = addResult(WordSetInfoOf(0).Top15Caption, QKeySequence(Qt::Key_F5));
    connect(m_top15, &QAction::triggered, this, [this] { FormT::Show(*this, m_program, m_sizeStep, true); });
    m_top99 = addResult(WordSetInfoOf(0).Top99Caption, QKeySequence(Qt::CTRL | Qt::Key_F5));
    connect(m_top99, &QAction::triggered, this, &frmMain::ExportTop99);
    m_resultMenu->addSeparator();
    // By detail record: last run, best, best without a miss, best with 1 to 4 misses.
    m_detailActions[0] = addResult(u"前回の記録詳細(&S)"_s, QKeySequence(Qt::CTRL | Qt::Key_S));
    m_detailActions[1] = addResult(u"最高記録詳細(&B)"_s, QKeySequence(Qt::CTRL | Qt::Key_B));
    // m_detailActions is indexed by detail record, not by menu order: record 3, one to four
    // misses, is added before record 2, no miss, so it comes first in the menu.
    m_detailActions[3] = addResult(u"１-４ミス最高記録詳細(&F)"_s, QKeySequence(Qt::CTRL | Qt::Key_F));
    m_detailActions[2] = addResult(u"ノーミス最高記録詳細(&O)"_s, QKeySequence(Qt::CTRL | Qt::Key_O));
    // Record index to the mode OpenDetail passes on: record 0 gives mode 0, record 1 gives 1,
    // record 2 gives 10 and record 3 gives 11.
    const int detailModes[] = {0, 1, 10, 11};
    for (int record = 0; record < DetailRecords; ++record) {
        const int mode = detailModes[record];
        connect(m_detailActions[record], &QAction::triggered, this, [this, mode] { OpenDetail(mode); });
    }
    m_resultMenu->addSeparator();
    QAction* overall = addResult(u"総合成績(&G)"_s, QKeySequence(Qt::Key_F6));
    overall->setEnabled(true);
    connect(overall, &QAction::triggered, this, [this] { OpenOverallResults(false); });
    QAction* results = addResult(u"練習実績(&R)"_s, QKeySequence(Qt::Key_F7));
    results->setEnabled(true);
    connect(results, &QAction::triggered, this, [this] { OpenPracticeResults(false); });
    QAction* heat = addResult(u"キー別ヒートマップ(&H)"_s, QKeySequence(Qt::CTRL | Qt::Key_H));
    heat->setEnabled(true);
    connect(heat, &QAction::triggered, this, [this] { OpenKeyHeat(false); });
    QAction* chart = addResult(u"上達グラフ(&J)..."_s, QKeySequence(Qt::CTRL | Qt::Key_G));
    chart->setEnabled(true);
    connect(chart, &QAction::triggered, this, [this] { OpenProgressChart(false); });
    // Disabled at step 5.
    QAction* daily = addResult(u"日別練習履歴(&D)"_s, QKeySequence(Qt::CTRL | Qt::Key_F7));
    connect(daily, &QAction::triggered, this,
            [this] { frmAllRireki::Show(*this, m_program, m_clock.Today(), m_sizeStep, m_frame); });
    QAction* monthly = addResult(u"月別起動履歴(&M)"_s, QKeySequence(Qt::SHIFT | Qt::Key_F7));
    connect(monthly, &QAction::triggered, this,
            [this] { frmKidou::Show(*this, m_program, m_clock, m_sizeStep, m_frame); });
    m_stepFiveDisabled << daily << monthly;
    m_webRankingSeparator = m_resultMenu->addSeparator();
    m_webRanking = addResult(u"全国ランキング(&Z)"_s, QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(m_webRanking, &QAction::triggered, this,
            [this] { frmWebrkg::Show(*this, m_program, m_clock, m_shell, false); });
    m_stepFiveDisabled << m_webRanking;
    // The web ranking item and its separator stay hidden until StartUp finds EWlkg.csv in the data
    // folder.
    m_webRankingSeparator->setVisible(false);
    m_webRanking->setVisible(false);

    m_optionMenu = bar->addMenu(u"オプション(&O)"_s);
    m_guideAction = m_optionMenu->addAction(u"キーのガイドを表示(&G)"_s, this, &frmMain::ToggleGuide);
    m_optionMenu->addSeparator();
    QMenu* sizes = m_optionMenu->addMenu(u"文字・画面サイズ設定(&S)"_s);
    auto* sizeGroup = new QActionGroup(sizes);
    const QString sizeCaptions[] = {u"最大(&G)"_s, u"大(&L)"_s, u"中(&M)"_s, u"小(&S)"_s, u"最小(&M)"_s};
    // Item i selects step i + 1, so the steps run from 1 to SizeStepCount in caption order, the
    // first caption being step 1.
    for (int i = 0; i < SizeStepCount; ++i) {
        m_sizeActions[i] = sizes->addAction(sizeCaptions[i]);
        m_sizeActions[i]->setCheckable(true);
        sizeGroup->addAction(m_sizeActions[i]);
        const int step = i + 1;
        connect(m_sizeActions[i], &QAction::triggered, this, [this, step] { SetSizeStep(step); });
    }

    QMenu* fonts = m_optionMenu->addMenu(u"フォント設定(&F)"_s);
    auto* fontGroup = new QActionGroup(fonts);
    // A hand-edited pair that matches no item leaves every item unchecked.
    fontGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i = 0; i < 6; ++i) {
        m_fontActions[i] = fonts->addAction(QString::fromUtf8(FontItems[i].Caption));
        m_fontActions[i]->setCheckable(true);
        fontGroup->addAction(m_fontActions[i]);
        connect(m_fontActions[i], &QAction::triggered, this, [this, i] { SetFont(i); });
    }

    QMenu* countdown = m_optionMenu->addMenu(u"カウントダウン設定(&C)"_s);
    auto* countdownGroup = new QActionGroup(countdown);
    const QString countdownCaptions[] = {u"３秒後にスタート(&3)"_s, u"２秒後にスタート(&2)"_s,
                                         u"１秒後にスタート(&1)"_s, u"すぐにスタート(&0)"_s};
    // Choice 0 to 3 means 3 to 0 seconds, and SetCountdown maps back with 3 - seconds; for
    // example, 2 seconds is choice 1 both ways.
    for (int choice = 0; choice < 4; ++choice) {
        QAction* action = countdown->addAction(countdownCaptions[choice]);
        action->setCheckable(true);
        countdownGroup->addAction(action);
        const int seconds = 3 - choice;
        connect(action, &QAction::triggered, this, [this, seconds] { SetCountdown(seconds); });
        m_countdownActions[choice] = action;
    }

    // With trueFirst false, the caption meaning false is listed first, so the "show the detail
    // each time" caption comes above the one that hides it.
    AddToggle(*m_optionMenu, u"結果表示設定(&K)"_s, &Settings::HideDetailAfterRun,
              u"一回ごとに詳細を表示しない(&N)"_s, u"一回ごとに詳細を表示する(&Y)"_s, false);
    AddToggle(*m_optionMenu, u"キーのガイド設定(&D)"_s, &Settings::GuideMissedOnly,
              u"ミスした文字だけガイドする(&M)"_s, u"全文字ガイドする(&A)"_s, false);
    AddToggle(*m_optionMenu, u"ミスの音設定(&O)"_s, &Settings::MissSoundOff, u"音を出さない(&N)"_s,
              u"音を出す(&Y)"_s, false);
    AddToggle(*m_optionMenu, u"Esc等履歴設定(&E)"_s, &Settings::SaveAborted, u"中断した記録も保存する(&Y)"_s,
              u"中断した記録は保存しない(&N)"_s, true);
    AddToggle(*m_optionMenu, u"TOP99保存設定(&T)"_s, &Settings::Top99ByDate, u"日付単位で保存する(&H)"_s,
              u"常に上書き保存する(&U)"_s, false);

    m_optionMenu->addMenu(m_targets->DotSizeMenu());
    AddGuardItem(*m_optionMenu);

    m_optionMenu->addSeparator();
    m_optionMenu->addAction(u"経過タイム等表示設定(&Q)..."_s, this, &frmMain::OpenDisplayDialog);
    m_optionMenu->addAction(u"苦手英単語設定(&N)..."_s, this, &frmMain::OpenWeakThresholdDialog);
    m_optionMenu->addAction(u"ミス制限設定(&U)..."_s, this, &frmMain::OpenMissLimitDialog);
    m_optionMenu->addSeparator();
    // Opened with no run words, the word book lists every entry of the set.
    m_optionMenu->addAction(u"単語帳（単語一覧）(&L)..."_s, this, [this] { OpenWordBook(*this, {}); });

    m_rankingMenu = bar->addMenu(u"ランキング(&W)"_s);
    QAction* connectSite = m_rankingMenu->addAction(u"ネットランキングに接続(&H)..."_s);
    connectSite->setShortcut(QKeySequence(Qt::Key_F8));
    connect(connectSite, &QAction::triggered, this,
            [this] { FormSoufu::OpenRankingSite(*this, m_shell, m_program.DataDir(), m_sizeStep); });
    QAction* entry = m_rankingMenu->addAction(u"記録を送付してエントリーする(&E)..."_s);
    entry->setShortcut(QKeySequence(Qt::Key_F9));
    connect(entry, &QAction::triggered, this, &frmMain::OpenRecordEntry);
    // Where F8 and F9 send to, next to them.
    m_rankingMenu->addSeparator();
    m_rankingMenu->addAction(SendToDialog::Caption(), this,
                             [this] { SendToDialog::Edit(this, m_program.DataDir(), m_sizeStep); });

    m_helpMenu = bar->addMenu(u"ヘルプ(&H)"_s);
    m_helpMenu->addAction(u"ReadMe(&R)"_s, this, &frmMain::OpenReadMe);
}

// Clamps the step, then sets the client's fixed size and places each control from the step's
// table. Rows and laps share one place each, shifted by a pitch: row i moves down RowPitch × i,
// and lap i moves right LapPitch × i. The cell font comes last because its size depends on the
// step.
void frmMain::ApplySize(int step) {
    namespace L = MainLayout;
    m_sizeStep = ValidSizeStep(step);
    const L::Step& layout = L::ForStep(m_sizeStep);
    const auto& places = layout.Places;

    m_client->setFixedSize(ToPixels(layout.ClientWidth), ToPixels(layout.ClientHeight));
    ApplyPlace(*m_ready, places[L::Ready]);
    ApplyPlace(*m_countdown, places[L::Countdown]);
    ApplyPlace(*m_timeLabel, places[L::TimeLabel]);
    ApplyPlace(*m_elapsed, places[L::Elapsed]);
    for (int i = 0; i < 8; ++i) {
        ApplyPlace(*m_rowNumbers[i], Shifted(places[L::RowNumber], 0, layout.TextGrid.RowPitch * i));
        ApplyPlace(*m_lapNumbers[i], Shifted(places[L::LapNumber], layout.LapPitch * i, 0));
        FitOwnText(*m_lapNumbers[i]);
        ApplyPlace(*m_laps[i], Shifted(places[L::LapDisplay], layout.LapPitch * i, 0));
    }
    ApplyPlace(*m_lapLabel, places[L::LapLabel]);
    FitLineHeight(*m_lapLabel);
    ApplyPlace(*m_levelLabel, places[L::LevelLabel]);
    ApplyPlace(*m_level, places[L::Level]);
    ApplyPlace(*m_missLabel, places[L::MissLabel]);
    ApplyPlace(*m_missCount, places[L::MissCount]);
    ApplyPlace(*m_setLabel, places[L::SetLabel]);
    // The set label is elided to its width, so it is redone only after the label has its new
    // place.
    ShowSetLabel();
    ApplyPlace(*m_targetResult, places[L::TargetResult]);
    ApplyPlace(*m_target, places[L::Target]);
    ApplyPlace(*m_topBar, places[L::TopBar]);
    ApplyPlace(*m_bottomBar, places[L::BottomBar]);
    ApplyPlace(*m_version, places[L::Version]);
    m_grid->SetLayout(layout.TextGrid);
    m_strip->SetCellSize(QSize(ToPixels(layout.StripCellWidth), ToPixels(layout.TextGrid.CellHeight)));
    m_strip->SetVisibleCells(StripVisibleCells());
    m_guardNotice->Place(m_sizeStep, false);
    ApplyCellFont();
}

// An empty font name in the settings means Gothic bold, whatever FontBold says. The grid and the
// strip get the same font. A menu item is checked only when both its family and its boldness
// match, so a pair matching no item leaves all six unchecked.
void frmMain::ApplyCellFont() {
    const Settings& settings = m_program.Options();
    QString family = settings.Text(TextSlot::FontName);
    bool bold = settings.Text(TextSlot::FontBold) == u"True"_s;
    if (family.isEmpty()) {
        family = Fonts::Gothic;
        bold = true;
    }
    const double points = MainLayout::ForStep(m_sizeStep).TextGrid.FontPoints;
    m_grid->SetCellFont(Fonts::Named(family, points, bold));
    m_strip->SetCellFont(Fonts::Named(family, points, bold));
    for (int i = 0; i < 6; ++i)
        m_fontActions[i]->setChecked(FontItems[i].Family == family && FontItems[i].Bold == bold);
}

// Test margins take the place of the window system's; without a native window the margins are
// zero.
QMargins frmMain::FrameMargins() const {
    if (m_testFrameMargins)
        return *m_testFrameMargins;
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

// m_frame's height includes the menu bar as well as the top and bottom margins, so the client's
// height plus m_frame.Height gives the outer height PlaceWindow centres with. All three values are
// kept in twips.
void frmMain::MeasureFrame() {
    const QMargins margins = FrameMargins();
    const int menu = menuBar()->sizeHint().height();
    m_frameMargins = margins;
    m_frame.Width = ToTwips(margins.left() + margins.right());
    m_frame.Height = ToTwips(margins.top() + margins.bottom() + menu);
    m_frame.MenuBar = ToTwips(menu);
}

// Uses the saved corner unless it is unusable, in which case the window is centred on its screen.
void frmMain::PlaceWindow() {
    const Settings& settings = m_program.Options();
    const QRect screenRect = (screen() ? screen() : QGuiApplication::primaryScreen())->geometry();
    const QSize outer(m_client->width() + ToPixels(m_frame.Width),
                      m_client->height() + ToPixels(m_frame.Height));
    const double top = settings.WindowTop;
    const double left = settings.WindowLeft;
    // Unusable means: top exactly 0 or negative, top or left within 480 twips of the screen's
    // bottom or right edge, or a right edge (left plus outer width) that would lie left of 1020
    // twips. Example: with an outer width of 9000 twips, a left value below -7980 is unusable.
    const bool unusable = top == 0 || top > ToTwips(screenRect.height()) - 480 ||
                          left > ToTwips(screenRect.width()) - 480 || top < 0 ||
                          left < 1020 - ToTwips(outer.width());
    const QPoint corner = unusable ? screenRect.center() - QPoint(outer.width() / 2, outer.height() / 2)
                                   : QPoint(ToPixels(left), ToPixels(top));
    // The saved place is the frame's corner (what is saved at the end); the client sits inside
    // the frame. Placing the client directly keeps Qt from guessing a frame not yet there.
    setGeometry(QRect(corner + QPoint(m_frameMargins.left(), m_frameMargins.top()), geometry().size()));
}

// Returns at once while the margins are unchanged, so the frequent events that call it cost one
// comparison; on a change it measures again and lays the window out again.
void frmMain::CheckFrame() {
    const QMargins margins = FrameMargins();
    if (margins == m_frameMargins)
        return;
    // The first frame comes before the user can have moved the window (it has no title bar to
    // drag until then): the frame's corner goes where it was saved. While the window manager
    // reparents the window, Qt may report its place as (0, 0), so the place is not asked.
    const bool first = !m_framed && !margins.isNull();
    m_framed = m_framed || first;
    MeasureFrame();
    if (first)
        PlaceWindow();
    LayOut();
}

// Fixed margins for tests; they replace the window system's and are acted on at once.
void frmMain::UseFrameMargins(const QMargins& margins) {
    m_testFrameMargins = margins;
    CheckFrame();
}

void frmMain::StartUp() {
    MeasureFrame();
    const QStringList messages = m_program.StartUp();
    ShowMessages(messages);
    // Web pages the settings ask to have opened with the program; a failure is not reported.
    for (const QString& target : m_program.StartupLaunches())
        m_shell.Open(target);

    const bool webRanking = QFile::exists(QDir(m_program.DataDir()).filePath(u"EWlkg.csv"_s));
    m_webRankingSeparator->setVisible(webRanking);
    m_webRanking->setVisible(webRanking);

    // Placed with the frame measured at the start; the SetSizeStep that follows then resizes the
    // client for the saved step.
    PlaceWindow();
    // Out-of-range values of a hand-edited file fall back to their defaults.
    Settings& options = m_program.Options();
    const int step = ValidSizeStep(options.Number(NumberSlot::SizeStep));
    options.Number(NumberSlot::SizeStep) = step;
    // Any CompactMode other than 1 is stored back as 0, so m_compact is true only for exactly 1.
    if (options.Number(NumberSlot::CompactMode) != 1)
        options.Number(NumberSlot::CompactMode) = 0;
    m_compact = options.Number(NumberSlot::CompactMode) == 1;
    SetSizeStep(step);

    const int choice = m_program.CountdownChoice();
    // A countdown choice outside 0 to 2 checks the last item, the one that starts at once.
    m_countdownActions[choice >= 0 && choice <= 2 ? choice : 3]->setChecked(true);

    // The program's start-up has read the set's files already: what they said is said once.
    m_alreadyShown = messages;
    ResetPractice();
    // Emptied after this one reset, so later resets show every message again, even the same ones.
    m_alreadyShown.clear();
}

// Checks, for each toggle, the item matching the setting's current value. The dot size is clamped
// by ValidDotSize and written back before the menu shows it.
void frmMain::ApplyOptionChecks() {
    Settings& settings = m_program.Options();
    for (const OptionToggle& toggle : m_toggles)
        (settings.*toggle.Value ? toggle.WhenTrue : toggle.WhenFalse)->setChecked(true);
    settings.DotSize = static_cast<quint8>(ValidDotSize(settings.DotSize));
    m_targets->ShowDotSize(settings.DotSize);
}

// A nonzero hide slot paints that display's text in m_face, the window colour kept at build time;
// a zero slot gives the normal text colour back.
void frmMain::ApplyHideOptions() {
    const Settings& settings = m_program.Options();
    const QColor text = palette().color(QPalette::WindowText);
    // Hidden displays keep being updated; only their ink disappears into the face.
    auto ink = [&](NumberSlot slot) { return settings.Number(slot) != 0 ? m_face : text; };
    SetTextColour(*m_elapsed, ink(NumberSlot::HideElapsed));
    for (QLabel* lap : m_laps)
        SetTextColour(*lap, ink(NumberSlot::HideLaps));
    SetTextColour(*m_missCount, ink(NumberSlot::HideMisses));
}

// Returns the window to idle for the current set: resets the session, reloads the set's data, then
// refreshes the menus, captions, colours, displays and cells. The Top 15 and Top 99 items are
// enabled only when the first ranking entry has a first lap above zero, and each detail item only
// when its record's total is above zero. Messages from the reload are shown last, once READY has
// the focus.
void frmMain::ResetPractice() {
    m_session->Reset();

    const QStringList messages = m_program.ResetData();
    const int set = m_program.CurrentSet();
    const WordSetInfo& info = WordSetInfoOf(set);
    (set == OwnListSet ? m_ownListAction : m_setActions[set])->setChecked(true);
    m_top15->setText(info.Top15Caption);
    m_top99->setText(info.Top99Caption);
    m_top15->setEnabled(m_program.Ranking()[0].Laps[0] > 0);
    m_top99->setEnabled(m_program.Ranking()[0].Laps[0] > 0);
    for (int record = 0; record < DetailRecords; ++record)
        m_detailActions[record]->setEnabled(m_program.Details()[record].Total > 0);
    m_setColour = SetColourOf(set);
    ShowSetLabel();
    SetTextColour(*m_setLabel, m_setColour);
    setWindowTitle(m_session->PairDrillOn() ? info.Title + u" － 連字ドリル"_s : info.Title);

    ApplyHideOptions();
    ApplyOptionChecks();
    m_targetResult->hide();
    ShowTargetState();
    // The dots of the last run go; a countdown keeps none yet.
    m_gridDots->Clear();
    m_stripDots->Clear();
    m_guide->RestoreGuide();
    m_guardNotice->Hide();

    m_ready->setEnabled(true);
    SetRunMenusEnabled(true);
    m_level->clear();
    m_missCount->setText(u"0"_s);
    m_countdown->clear();
    SetTextColour(*m_countdown, Qt::black);
    m_elapsed->setText(u" 0.0 "_s);
    for (QLabel* lap : m_laps) {
        lap->clear();
        RestoreFittedFont(*lap); // a lap against the ghost may have made it smaller
    }

    // The cells show the set's colour band with no text until ShowText, and the strip goes back to
    // its first cell.
    m_cells.ShowBand(m_setColour.rgb());
    m_grid->HideMarks();
    m_grid->update();
    m_strip->Refresh();
    m_strip->ScrollTo(0);
    m_strip->SetCountdownDigit(QString());
    // In compact mode ShowGo hid READY; it comes back here and the compact layout is applied
    // again.
    if (m_compact) {
        m_ready->show();
        ApplyCompactLayout();
    }
    // Hook entries of a run that was never reported are dropped here.
    m_hookKeys.clear();
    m_ready->setFocus();

    ShowMessages(messages);
    TestHook::Idle();
}

void frmMain::OpenExternalDetail(const QString& path) {
    m_externalDetailFile = path;
    OpenDetail(1, path);
}

// The detail opens at pos() unless a place is given. A word book opened from it is owned by the
// detail window, not by this one.
void frmMain::OpenDetail(int detailMode, const QString& externalFile, std::optional<QPoint> at,
                         bool keepOnScreen) {
    // An unreadable record, or the end of an external file's window, ends the program through
    // the usual shutdown: it saves only the files this window read itself.
    const auto openWordBook = [this](QWidget& detailWindow, const QStringList& runWords) {
        OpenWordBook(detailWindow, runWords);
    };
    if (FormD::Show(*this, m_program, m_clock, m_sizeStep, detailMode, at.value_or(pos()), externalFile,
                    keepOnScreen, openWordBook))
        Quit();
}

void frmMain::ShowSetLabel() {
    // An own list's name may be longer than the label: its middle gives way, the tool tip has it all.
    const QString label = WordSetInfoOf(m_program.CurrentSet()).Label;
    m_setLabel->setText(
        m_setLabel->fontMetrics().elidedText(label, Qt::ElideMiddle, m_setLabel->contentsRect().width()));
    m_setLabel->setToolTip(m_program.CurrentSet() == OwnListSet ? label : QString());
}

void frmMain::SelectWordSet(int set) {
    // Also during a countdown or a run: the run is dropped without a trace.
    m_program.SelectWordSet(set);
    ResetPractice();
}

// The file and practice mode menus are left alone, so abort, exit and a set change stay reachable
// during a countdown or run; the other five menus are switched.
void frmMain::SetRunMenusEnabled(bool enabled) {
    for (QMenu* menu : {m_targetMenu, m_resultMenu, m_optionMenu, m_rankingMenu, m_helpMenu})
        menu->menuAction()->setEnabled(enabled);
}

// Ignored unless idle, so a repeated Enter or Space cannot start a second countdown.
void frmMain::Ready() {
    if (m_session->Phase() != RunPhase::Idle)
        return;
    // With the guard on, Caps Lock or an input method holds the countdown back once.
    if (!m_guardNotice->AllowCountdown())
        return;
    MovePointerOffText();
    m_session->Ready();
}

void frmMain::MovePointerOffText() {
    // The pointer must not cover the text: from over the text area it goes straight up
    // to the top of the client area.
    const QPoint at = m_pointer.Position();
    const QRect outer = frameGeometry();
    // The zone is the band between READY's bottom edge and the last text cell's bottom edge,
    // across the whole frame's width, in global coordinates; a pointer anywhere else is left
    // alone.
    const int readyBottom = m_ready->mapToGlobal(QPoint(0, m_ready->height())).y();
    const int textBottom = m_grid->mapToGlobal(m_grid->CellRect(RunLength - 1).bottomLeft()).y() + 1;
    if (at.x() >= outer.left() && at.x() <= outer.right() && at.y() > readyBottom && at.y() < textBottom)
        m_pointer.SetPosition(QPoint(at.x(), m_client->mapToGlobal(QPoint(0, 0)).y()));
}

// m_previewing records the state, which eventFilter uses to tell READY's idle keys from previewed
// ones, and makes a repeated call do nothing.
void frmMain::SetKeyPreview(bool on) {
    if (on == m_previewing)
        return;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    m_previewing = on;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the application during a countdown or run only: every key of this
    // window comes here first, whichever control has the focus.
    const QEvent::Type type = event->type();
    if (watched == m_ready && !m_previewing) {
        // READY's own keys while idle: the application key and F11 open the time popup,
        // F12 the reference window, F2 switches the mode; in compact mode, with no menu bar,
        // READY's keys stand in for its shortcuts.
        if (type == QEvent::ShortcutOverride && m_compact) {
            event->accept();
            return true;
        }
        // The X server turns the Caps Lock light off only when the key is released: the
        // keyboard switches are read then.
        if (type == QEvent::KeyRelease) {
            auto* release = static_cast<QKeyEvent*>(event);
            // Auto-repeats are ignored. When PutRightBy reports that the released key has put the
            // guard's concern right, the READY that was held back runs again.
            if (!release->isAutoRepeat() && m_guardNotice->PutRightBy(release->key()))
                Ready();
            return false;
        }
        if (type != QEvent::KeyPress)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_F12) {
            frmReference::Show(*this, m_program, m_sizeStep, m_frame, m_compact);
            return true;
        }
        if (key == Qt::Key_F11 || key == Qt::Key_Menu) {
            ShowTimePopup(PopupCorner());
            return true;
        }
        // Other keys READY gets, Space and Enter among them, go to ReadyKey, whose result decides
        // whether READY still sees the key.
        return ReadyKey(*keyEvent);
    }
    // From here on, while previewing: events of other windows pass through untouched. In this
    // window every key press, key release and shortcut check is swallowed, and only presses
    // without Alt reach PreviewKeyPress.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Alt on its own and Alt as a modifier both count, so an Alt combination neither opens the
    // menu bar nor reaches the run.
    const bool alt = key->key() == Qt::Key_Alt || key->modifiers().testFlag(Qt::AltModifier);
    if (type == QEvent::ShortcutOverride) {
        // Claiming Alt keeps the menu bar from taking it; other shortcuts (Ctrl+F1 …) go on.
        if (!alt)
            return false;
        event->accept();
        return true;
    }
    event->accept();
    if (type == QEvent::KeyPress && !alt)
        PreviewKeyPress(*key);
    return true;
}

// Esc aborts at any phase; in compact mode the menu key and F11 open the escape popup. Other keys
// are turned into a run code by RunKeyCode, and a key with no code is dropped. Every path returns
// true.
bool frmMain::PreviewKeyPress(QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        m_session->Abort();
        return true;
    }
    if (m_compact && (key.key() == Qt::Key_Menu || key.key() == Qt::Key_F11)) {
        ShowEscapePopup(StripCorner());
        return true;
    }
    const char16_t code = RunKeyCode(key.key(), key.text());
    if (!code)
        return true;
    if (!m_guardNotice->Watching()) {
        m_session->KeyTyped(code, static_cast<qint64>(key.timestamp()));
        return true;
    }
    // The run's first keys with the guard on: were they all Caps Lock's misses?
    const int misses = m_session->State().MissCount;
    m_session->KeyTyped(code, static_cast<qint64>(key.timestamp()));
    if (m_session->Phase() == RunPhase::Running)
        m_guardNotice->AfterKey(code, m_session->State().MissCount != misses, m_session->State().Text.Chars);
    return true;
}

// RunView

void frmMain::PhaseChanged(RunPhase phase) {
    // Only the countdown changes the window here: READY and the run menus go off and the grid
    // takes the focus from READY. ResetPractice turns them back on.
    switch (phase) {
    case RunPhase::Countdown:
        m_ready->setEnabled(false);
        SetRunMenusEnabled(false);
        m_grid->setFocus(Qt::OtherFocusReason);
        break;
    case RunPhase::Idle:
    case RunPhase::Running:
    case RunPhase::Finishing:
        break;
    }
}

// The digit moves right as it counts down through its leading spaces; any other value, 0 included,
// changes neither the label nor the strip.
void frmMain::ShowCountdown(int left) {
    switch (left) {
    case 3:
        m_countdown->setText(u" 3"_s);
        break;
    case 2:
        m_countdown->setText(u"   2"_s);
        break;
    case 1:
        m_countdown->setText(u"     1"_s);
        break;
    default:
        return;
    }
    m_strip->SetCountdownDigit(QString::number(left));
}

void frmMain::ShowText(const RunText& text) {
    // A row's end mark is shown when neither its last cell nor the first cell of the next row
    // holds '_'. Example: with 20 columns, row 0 checks cells 19 and 20.
    for (int row = 0; row < TextGrid::MarkCount; ++row) {
        const int last = TextGrid::Columns * row + TextGrid::Columns - 1;
        m_grid->SetMark(row, text.Chars[last] != u'_' && text.Chars[last + 1] != u'_');
    }
    m_cells.ShowText(text, m_setColour.rgb(), m_face.rgb());
    m_grid->update();
    m_strip->Refresh();
    // Hook entries belong to one text, so a new text drops the old ones.
    m_hookKeys.clear();
    TestHook::RunTextShown(text);
}

// The guide setting and the dot size are read at GO, so options changed while idle apply from the
// next run on.
void frmMain::ShowGo() {
    m_countdown->setText(u" GO!"_s);
    m_strip->SetCountdownDigit(QString());
    if (m_compact)
        m_ready->hide();
    SetTextColour(*m_countdown, Qt::red);
    const Settings& options = m_program.Options();
    m_guide->SetMissedOnly(options.GuideMissedOnly);
    m_guide->ShowGuide(m_session->State().Text, 0);
    for (PaceDots* dots : {m_gridDots, m_stripDots})
        dots->SetDotSize(options.DotSize);
    m_guardNotice->RunStarted();
}

void frmMain::ShowTyped(int position) {
    m_cells.Clear(position);
    m_grid->UpdateCell(position);
    // The band moves one cell on: the next character stands where this one stood.
    m_strip->ScrollTo(position + 1);
    m_guide->ShowGuide(m_session->State().Text, position + 1);
    // The position and the session's key event time are kept only while the test hook is on;
    // RunEnded pairs each entry with the run's stamp at position + 1.
    if (TestHook::Enabled())
        m_hookKeys.push_back(HookKey{position, m_session->KeyEventMs()});
}

// A miss paints the cell red in both views and marks the missed key; in BackSpace mode the guide
// shows the BackSpace key as well.
void frmMain::ShowMiss(int position) {
    m_cells.SetFore(position, qRgb(255, 0, 0));
    m_grid->UpdateCell(position);
    m_strip->UpdateCell(position);
    m_guide->MarkMissedKey(m_session->State().Text, position);
    if (m_session->Engine().Options().BackSpaceMode)
        m_guide->MarkBackSpace();
}

// Once the miss is answered, the cell goes back to the set's colour and the guide shows this
// position again.
void frmMain::ShowMissAnswered(int position) {
    m_cells.SetFore(position, m_setColour.rgb());
    m_grid->UpdateCell(position);
    m_strip->UpdateCell(position);
    m_guide->ShowGuide(m_session->State().Text, position);
}

void frmMain::ShowMissCount(int misses) {
    m_missCount->setText(QString::number(misses));
}

// The leading space matches the " 0.0 " that ResetPractice puts in the label.
void frmMain::ShowElapsed(float seconds) {
    m_elapsed->setText(u' ' + Format(seconds, u"##0.0"_s));
}

void frmMain::ShowLap(int lap, float seconds) {
    m_laps[lap]->setText(u' ' + Format(seconds, u"#0.0"_s));
}

// Rows outside the mark range are ignored.
void frmMain::HideContinuationMark(int row) {
    if (row >= 0 && row < TextGrid::MarkCount)
        m_grid->SetMark(row, false);
}

void frmMain::Beep() {
    m_beeper.Beep();
}

void frmMain::CloseInputMethod() {
    if (m_inputMethod.IsOpen())
        m_inputMethod.Close();
}

void frmMain::RunEnded(RunEnd end) {
    // The session has the run's end in hand; the window only reports it to the test hook.
    if (!TestHook::Enabled())
        return;
    const RunState& state = m_session->State();
    for (const HookKey& key : m_hookKeys)
        TestHook::KeyStamped(key.Position, state.KeyStamps[key.Position + 1], key.EventMs);
    m_hookKeys.clear();
    QString how;
    switch (end) {
    case RunEnd::Finished:
        how = u"finished"_s;
        break;
    case RunEnd::AbortedCountdown:
        how = u"aborted-countdown"_s;
        break;
    case RunEnd::AbortedRun:
        how = u"aborted"_s;
        break;
    case RunEnd::MissLimit:
        how = u"miss-limit"_s;
        break;
    case RunEnd::TooSlow:
        how = u"too-slow"_s;
        break;
    case RunEnd::LapTooSlow:
        how = u"lap-too-slow"_s;
        break;
    }
    // A finished run reports the sum of its laps; any other end reports the elapsed time at that
    // moment.
    const float total = end == RunEnd::Finished ? Program::TotalOf(state.CurrentRecord.Laps) : state.Elapsed;
    TestHook::RunEnded(how, total);
}

// Goes through close, and so through closeEvent and ShutDown.
void frmMain::Close() {
    close();
}

void frmMain::Warn(const QString& message, std::optional<double> topOffsetTwips) {
    frmKeikoku::Warn(*this, message, m_sizeStep, m_frame, topOffsetTwips, m_compact);
}

// Checks the matching item: 3 seconds is item 0 and 0 seconds is item 3.
void frmMain::SetCountdown(int seconds) {
    m_program.SetCountdownSeconds(seconds);
    m_countdownActions[3 - seconds]->setChecked(true);
}

// Stores the pick as a family and a True/False text, applies it to the cells, and resets, which
// drops any countdown or run.
void frmMain::SetFont(int index) {
    Settings& settings = m_program.Options();
    settings.Text(TextSlot::FontName) = FontItems[index].Family;
    settings.Text(TextSlot::FontBold) = BoolText(FontItems[index].Bold);
    ApplyCellFont();
    ResetPractice();
}

void frmMain::OpenMissLimitDialog() {
    frmMiss dialog(m_program.Options(), m_sizeStep, this);
    dialog.move(
        OptionDialogPosition(frameGeometry(), m_frame, MainLayout::ForStep(m_sizeStep).TopBarHeight()));
    MessageBox::Exec(dialog, dialog.windowTitle());
}

void frmMain::OpenDisplayDialog() {
    frmKeikaTime dialog(m_program.Options(), m_sizeStep, this);
    dialog.move(
        OptionDialogPosition(frameGeometry(), m_frame, MainLayout::ForStep(m_sizeStep).TopBarHeight()));
    // Only an accepted dialog applies the new hide settings to the displays.
    if (MessageBox::Exec(dialog, dialog.windowTitle()) == QDialog::Accepted)
        ApplyHideOptions();
}

void frmMain::OpenOverallResults(bool keepOnScreen) {
    frmSougou::Show(*this, m_program, m_sizeStep, m_frame, keepOnScreen);
}

void frmMain::OpenKeyHeat(bool keepOnScreen) {
    frmKeyHeat::Show(*this, m_program, m_sizeStep, m_frame, keepOnScreen);
}

void frmMain::OpenProgressChart(bool keepOnScreen) {
    frmJoutatsu::Show(*this, m_program, m_clock.Today(), m_sizeStep, m_frame, keepOnScreen);
}

void frmMain::OpenRecordEntry() {
    // The entry window covers the key guide's place: an open guide is closed first.
    const auto closeGuide = [this] {
        if (m_guide->isVisible())
            ToggleGuide();
    };
    // ExtraSettings is read from the data folder on each opening, so changes made elsewhere are
    // seen.
    FormSoufu::Show(*this, m_program, m_shell, *m_clipboard, ExtraSettings::Load(m_program.DataDir()),
                    m_sizeStep, false, m_frame, closeGuide);
}

void frmMain::OpenWeakPractice() {
    // The practice window takes the keyboard: a countdown or run is dropped first.
    if (m_session->Phase() != RunPhase::Idle)
        ResetPractice();
    // m_speaker is dereferenced here, so it must be set before this item is used.
    frmNigate::Show(*this, m_program, m_clock, m_beeper, m_inputMethod, SharedMeanings(), *m_speaker,
                    m_sizeStep, false);
}

void frmMain::OpenOwnLists() {
    if (m_session->Phase() != RunPhase::Idle)
        ResetPractice();
    frmOwnList window(m_program.DataDir(), m_program.OwnListName(), m_sizeStep, m_shell, this);
    window.move(frameGeometry().topLeft());
    MessageBox::Exec(window, window.objectName());
    // The list picked, or the list in use again for a colour changed meanwhile.
    const QString name = !window.Chosen().isEmpty() ? window.Chosen() : m_program.OwnListName();
    QString error;
    // An empty name loads no list. A failure shows its error, and the reset follows either way, so
    // the window shows whichever set is current.
    if (!name.isEmpty() && !m_program.UseOwnList(name, &error))
        MessageBox::Show(this, error);
    ResetPractice();
}

void frmMain::OpenWeakThresholdDialog() {
    // A new threshold is saved with the other settings.
    frmNigaSettei::Show(*this, m_program.Options(), m_sizeStep, m_frame);
}

void frmMain::OpenWordBook(QWidget& owner, const QStringList& runWords) {
    // The owner is this window or the detail window, so the word book centres over whichever
    // window opened it.
    frmList::Show(owner, m_program, m_shell, *m_clipboard, SharedMeanings(), *m_speaker, m_sizeStep, runWords,
                  false);
}

void frmMain::OpenReadMe() {
    // Searched with both the data folder and the program's folder; an empty result shows a message
    // instead of opening anything.
    const QString path = FindUserGuide(m_program.DataDir(), QCoreApplication::applicationDirPath());
    if (path.isEmpty()) {
        MessageBox::Show(this, u"ReadMe.txtが見つかりません。"_s);
        return;
    }
    OpenOnDesktop(this, m_shell, path);
}

// Each message gets its own box unless m_alreadyShown holds it; outside StartUp that list is
// empty.
void frmMain::ShowMessages(const QStringList& messages) {
    for (const QString& message : messages) {
        if (!m_alreadyShown.contains(message))
            MessageBox::Show(this, message);
    }
}

void frmMain::showEvent(QShowEvent* event) {
    // The first show is the earliest moment a frame can exist, so it is checked here as well as in
    // event.
    QMainWindow::showEvent(event);
    CheckFrame();
}

bool frmMain::event(QEvent* event) {
    // The base class handles the event first, so a moved window's geometry is current when
    // CheckFrame reads it.
    const bool handled = QMainWindow::event(event);
    // A window manager frames the window after it is mapped; it moves or activates it then.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::Expose:
    case QEvent::ActivationChange:
        CheckFrame();
        break;
    default:
        break;
    }
    return handled;
}

// Every close runs ShutDown and is accepted; ShutDown itself does its work only once.
void frmMain::closeEvent(QCloseEvent* event) {
    ShutDown();
    event->accept();
}

// m_shutDown keeps a second close from saving again. The session ends before the save so the run
// state no longer changes, and the place is saved as the frame's corner in twips.
void frmMain::ShutDown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_session->EndForShutdown();
    m_guide->close();
    // Every file that could not be saved, in one box rather than one box each.
    QStringList failures = m_program.SaveAtShutDown(WindowTopTwips(), WindowLeftTwips());
    failures << m_program.ShutDown();
    if (!failures.isEmpty())
        ShowMessages({failures.join(u"\n\n"_s)});
    unsetCursor();
}

void frmMain::ShutDownNow() {
    // An open modal dialog would keep the program running after the window closed.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        modal->close();
    // Closes only when the session allows it; otherwise the window stays open.
    if (m_session->MayCloseNow())
        close();
}

void frmMain::ExportTop99() {
    QString path;
    QString error;
    const Settings& settings = m_program.Options();
    // The global ::ExportTop99 is called, not this member. On success the file it wrote is opened
    // on the desktop; on failure only the error is shown.
    if (!::ExportTop99(m_program.DataDir(), m_program.CurrentSet(), settings.Top99ByDate, m_clock.Today(),
                       &path, &error)) {
        MessageBox::Show(this, error);
        return;
    }
    OpenOnDesktop(this, m_shell, path);
}

// ResultView

void frmMain::ShowTotal(const QString& text) {
    m_elapsed->setText(text);
}

// The level carries its own font family, set before the text.
void frmMain::ShowLevel(const QString& level, const QString& fontFamily) {
    QFont font = m_level->font();
    font.setFamily(fontFamily);
    m_level->setFont(font);
    m_level->setText(level);
}

// Red when the target was reached, black otherwise.
void frmMain::ShowTargetResult(const QString& text, bool reached) {
    m_targetResult->setText(text);
    SetTextColour(*m_targetResult, reached ? QColor(Qt::red) : QColor(Qt::black));
    m_targetResult->show();
}

// Skipped once a quit has been requested, like the name prompt and the compact report.
void frmMain::ShowMessage(const QString& text) {
    if (m_session->QuitRequested())
        return;
    MessageBox::Show(this, text);
}

// Gives the elapsed time, laps and miss count their normal text colour back, undoing
// ApplyHideOptions until the next reset applies it again.
void frmMain::RevealHiddenDisplays() {
    const QColor text = palette().color(QPalette::WindowText);
    SetTextColour(*m_elapsed, text);
    for (QLabel* lap : m_laps)
        SetTextColour(*lap, text);
    SetTextColour(*m_missCount, text);
}

QString frmMain::AskName(const InsertResult& result, const QString& prepared, const QString& firstDifference,
                         const QString& fifteenthDifference) {
    // With a quit requested, the prepared name is taken without asking.
    if (m_session->QuitRequested())
        return prepared;
    return frmDialog::AskName(*this, m_sizeStep, result, prepared, firstDifference, fifteenthDifference,
                              m_program.Options());
}

void frmMain::ShowCompactResult(const InsertResult& result, const QString& timeText) {
    // The compact strip frame: at 90 twips from the top, as high as its step says.
    static constexpr double StripHeights[SizeStepCount] = {585, 555, 525, 465, 435};
    CompactResult shown;
    shown.WordSet = m_program.CurrentSet();
    shown.Insert = result;
    shown.TimeText = timeText;
    shown.Level = m_level->text();
    shown.LevelFamily = m_level->font().family();
    shown.Misses = m_session->State().MissCount;
    // The result is gathered before the quit check, but nothing is shown once a quit has been
    // requested.
    if (m_session->QuitRequested())
        return;
    // StripHeights is indexed by step - 1: step 1 gives 585 twips and step 5 gives 435.
    frmDialog2::Report(*this, shown, m_sizeStep, m_frame, 90, StripHeights[m_sizeStep - 1]);
}

void frmMain::FollowBest(float time) {
    // A best-based target moves with the new best; the save that follows stores it.
    m_program.SetTarget(::FollowBest(m_program.CurrentTarget(), time));
}

// The frame's corner, as the place is restored.
int frmMain::WindowTopTwips() const {
    // The client's position minus the top frame margin, in twips and rounded; PlaceWindow reverses
    // this by adding the margins back.
    return qRound(ToTwips(geometry().y() - FrameMargins().top()));
}

int frmMain::WindowLeftTwips() const {
    return qRound(ToTwips(geometry().x() - FrameMargins().left()));
}

void frmMain::ShowFollowUp(bool top15) {
    if (m_session->QuitRequested())
        return;
    // Without a top-15 place, the detail of the run opens at once in mode 2.
    if (!top15) {
        OpenDetail(2);
        return;
    }
    // After a top-15 run the Top 15 window's OK opens the detail of the run just finished over it.
    FormT::Show(*this, m_program, m_sizeStep, false, false,
                [this](QPoint at) { OpenDetail(2, QString(), at); });
}

void frmMain::Quit() {
    // Closed from the event loop: the run's key event is still being handled here.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}
