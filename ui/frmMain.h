#pragma once

#include "app/PracticeSession.h"
#include "app/Program.h"
#include "app/RunCompletion.h"
#include "platform/QtDesktop.h"
#include "platform/QtSpeech.h"
#include "practice/RunEngine.h"
#include "practice/RunText.h"
#include "ui/Layout.h"
#include "ui/widgets/TextCells.h"

#include <QColor>
#include <QMainWindow>
#include <QMargins>

#include <array>
#include <optional>
#include <vector>

class Beeper;
class Clock;
class InputMethod;
class KeyboardState;
class GuardNotice;
class Pointer;
class Shell;
class QAction;
class QActionGroup;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TextGrid;
class TextStrip;
class TargetMenus;
class PaceDots;
class KeyGuid;

// The practice screen. Owns the program-wide state and the run session (app/PracticeSession,
// which holds the run engine and its timers), hands it the keys, and shows what it reports.
class frmMain final : public QMainWindow, private RunView, private ResultView, private SessionWindow {
    Q_OBJECT

public:
    frmMain(const QString& dataDir, const Clock& clock, Beeper& beeper, InputMethod& inputMethod,
            Pointer& pointer, Shell& shell, QWidget* parent = nullptr);
    ~frmMain() override;

    // A run detail file named on the command line: shown in the record detail window, after
    // which the program ends.
    void OpenExternalDetail(const QString& path);
    // The record detail window at this window's left and top; detailMode picks the record
    // (0 last run, 1 best, 2 the run just finished, 10 best without a miss, 11 best with 1-4 misses).
    // At the main window's top-left corner unless `at` is given.
    // keepOnScreen: opened from the compact popup or READY's keys.
    void OpenDetail(int detailMode, const QString& externalFile = QString(), std::optional<QPoint> at = {},
                    bool keepOnScreen = false);
    // Back to idle for the current word set.
    void ResetPractice() override;
    void SelectWordSet(int set);
    // The clipboard the word book copies to; the desktop's unless a test gives its own.
    void UseClipboard(ClipboardAccess& clipboard) { m_clipboard = &clipboard; }
    // The voice the word book and the weak-word practice speak with; the desktop's unless a
    // test gives its own.
    void UseSpeaker(Speaker& speaker) { m_speaker = &speaker; }
    // Every main window made after this starts with `speaker` (null: the desktop's voice), so that
    // no window of a test ever reaches for the desktop's speech engine and its sound server.
    static void UseSpeakerForNewWindows(Speaker* speaker);
    // The keyboard READY reads when the Caps Lock guard is on: main gives the X server's, a test
    // its own; without one the keyboard counts as right.
    void UseKeyboardState(KeyboardState& keyboard);
    // Does what closing the window does, for a caller outside the window's events.
    void ShutDownNow();
    // Tests: the frame a window manager puts around the window, in place of the platform's.
    void UseFrameMargins(const QMargins& margins);
    // The key guide as a part of this window, under the client area, where the platform cannot
    // place a window of its own (Wayland) and it would land over the text. Tests call it too.
    void EmbedGuide();

    Program& Data() { return m_program; }
    const RunEngine& Engine() const { return m_session->Engine(); }
    const FrameSize& Frame() const { return m_frame; }
    int SizeStep() const { return m_sizeStep; }
    bool CompactMode() const { return m_compact; }

    // The time popup's first caption: hours and minutes since start-up within one day.
    static QString TimePopupCaption(double nowSeconds, double startupSeconds);
    static QString SizeCaption(int step);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OptionToggle {
        bool Settings::*Value;
        QAction* WhenTrue;
        QAction* WhenFalse;
    };
    struct HookKey {
        int Position;
        qint64 EventMs;
    };

    // RunView
    void PhaseChanged(RunPhase phase) override;
    void ShowCountdown(int left) override;
    void ShowText(const RunText& text) override;
    void ShowGo() override;
    void ShowTyped(int position) override;
    void ShowMiss(int position) override;
    void ShowMissAnswered(int position) override;
    void ShowMissCount(int misses) override;
    void ShowElapsed(float seconds) override;
    void ShowLap(int lap, float seconds) override;
    void HideContinuationMark(int row) override;
    void Beep() override;
    void CloseInputMethod() override;
    void RunEnded(RunEnd end) override;

    // The start-up steps that need the window: run by the constructor, before the first show.
    void StartUp();
    // ResultView
    void ShowTotal(const QString& text) override;
    void ShowLevel(const QString& level, const QString& fontFamily) override;
    void ShowTargetResult(const QString& text, bool reached) override;
    void ShowMessage(const QString& text) override;
    void RevealHiddenDisplays() override;
    QString AskName(const InsertResult& result, const QString& prepared, const QString& firstDifference,
                    const QString& fifteenthDifference) override;
    void ShowCompactResult(const InsertResult& result, const QString& timeText) override;
    void FollowBest(float time) override;
    int WindowTopTwips() const override;
    int WindowLeftTwips() const override;
    void ShowFollowUp(bool top15) override;
    void Quit() override;

    void BuildControls();
    void ShowTimePopup(QPoint at);
    void ShowEscapePopup(QPoint at);
    void AddCompactPopupItems(QMenu& popup);
    void AddTargetPopupItems(QMenu& popup);
    QPoint StripCorner() const;
    QPoint PopupCorner() const;
    // Compact mode and the size steps.
    void LayOut();
    void ApplyCompactLayout();
    void LeaveCompactLayout();
    QList<QWidget*> NormalOnlyWidgets() const;
    void ToggleCompact();
    void SetSizeStep(int step);
    void OpenTop15(bool keepOnScreen);
    void OpenPracticeResults(bool keepOnScreen);
    // READY's keys while idle; true when taken.
    bool ReadyKey(QKeyEvent& key);
    void ExportTop99();
    void BuildMenus();
    QAction* AddToggle(QMenu& menu, const QString& title, bool Settings::*value, const QString& trueCaption,
                       const QString& falseCaption, bool trueFirst);
    void ApplySize(int step);
    void ApplyCellFont();
    void ApplyOptionChecks();
    void ApplyHideOptions();
    void MeasureFrame();
    QMargins FrameMargins() const;
    void CheckFrame();
    void PlaceWindow();

    void Ready();
    void MovePointerOffText();
    bool PreviewKeyPress(QKeyEvent& key);
    // SessionWindow
    void SetKeyPreview(bool on) override;
    void Warn(const QString& message, std::optional<double> topOffsetTwips = std::nullopt) override;
    void ShowMessages(const QStringList& messages) override;
    void Close() override;
    void MovePaceDots(double elapsed, const MarkerPaces& paces) override;
    void MoveGhost(int position) override;
    void ShowGhostLap(int lap, const QString& difference) override;
    // Targets: the menus' picks, and what the label and menus show after a reset.
    void ApplyTarget(const Target& target);
    void ShowTargetState();
    // The ghost's two menu items, kept in picorant.ini.
    void SetGhost(bool on, bool lapDifference);
    int StripVisibleCells() const;
    void ToggleGuide();
    void PlaceGuide();
    void PlacePaceLayers();
    void SetRunMenusEnabled(bool enabled);
    // The Caps Lock and input-method guard's menu item, kept in picorant.ini.
    void AddGuardItem(QMenu& menu);
    void SetKeyboardGuard(bool on);
    // The letter-pair drill: READY's runs are drill runs while it is on.
    void SetPairDrill(bool on);

    void SetCountdown(int seconds);
    void SetFont(int index);
    void OpenMissLimitDialog();
    void OpenDisplayDialog();
    void OpenReadMe();
    void OpenOverallResults(bool keepOnScreen);
    void OpenKeyHeat(bool keepOnScreen);
    void OpenProgressChart(bool keepOnScreen);
    void OpenRecordEntry();
    void OpenWeakPractice();
    // The own word lists' window; a list picked there takes the set's place.
    void OpenOwnLists();
    void ShowSetLabel();
    void OpenWeakThresholdDialog();
    void OpenWordBook(QWidget& owner, const QStringList& runWords);
    void ShutDown();

    const Clock& m_clock;
    Program m_program;
    Beeper& m_beeper;
    InputMethod& m_inputMethod;
    Pointer& m_pointer;
    Shell& m_shell;
    QtClipboard m_desktopClipboard;
    ClipboardAccess* m_clipboard = &m_desktopClipboard;
    QtSpeaker m_desktopSpeaker;
    Speaker* m_speaker = &m_desktopSpeaker;
    PracticeSession* m_session;

    FrameSize m_frame;
    // The frame is known only once a window manager has framed the window, which may be well
    // after it is shown; the place is then set again for the frame's corner.
    QMargins m_frameMargins;
    std::optional<QMargins> m_testFrameMargins;
    bool m_framed = false;
    int m_sizeStep = DefaultSizeStep;
    bool m_compact = false;
    // Disabled at step 5.
    QList<QAction*> m_stepFiveDisabled;
    QColor m_setColour;
    QColor m_face;
    TextCells m_cells;
    bool m_previewing = false;
    bool m_shutDown = false;
    std::vector<HookKey> m_hookKeys;
    QString m_externalDetailFile;
    QStringList m_alreadyShown;

    QWidget* m_client = nullptr;
    QPushButton* m_ready = nullptr;
    QLabel* m_countdown = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_elapsed = nullptr;
    TextGrid* m_grid = nullptr;
    TextStrip* m_strip = nullptr;
    std::array<QLabel*, 8> m_rowNumbers{};
    std::array<QLabel*, 8> m_lapNumbers{};
    std::array<QLabel*, 8> m_laps{};
    QLabel* m_lapLabel = nullptr;
    QLabel* m_levelLabel = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_missLabel = nullptr;
    QLabel* m_missCount = nullptr;
    QLabel* m_setLabel = nullptr;
    QLabel* m_targetResult = nullptr;
    QLabel* m_target = nullptr;
    QFrame* m_topBar = nullptr;
    QFrame* m_bottomBar = nullptr;
    QLabel* m_version = nullptr;

    QMenu* m_targetMenu = nullptr;
    TargetMenus* m_targets = nullptr;
    PaceDots* m_gridDots = nullptr;
    PaceDots* m_stripDots = nullptr;
    KeyGuid* m_guide = nullptr;
    GuardNotice* m_guardNotice = nullptr;
    QAction* m_guardAction = nullptr;
    QAction* m_drillAction = nullptr;
    QAction* m_guideAction = nullptr;
    QMenu* m_resultMenu = nullptr;
    QMenu* m_optionMenu = nullptr;
    QMenu* m_rankingMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    std::array<QAction*, 4> m_setActions{};
    QAction* m_ownListAction = nullptr;
    std::array<QAction*, 4> m_countdownActions{};
    std::array<QAction*, 5> m_sizeActions{};
    std::array<QAction*, 6> m_fontActions{};
    QAction* m_top15 = nullptr;
    QAction* m_top99 = nullptr;
    std::array<QAction*, DetailRecords> m_detailActions{};
    QAction* m_webRanking = nullptr;
    QAction* m_webRankingSeparator = nullptr;
    std::vector<OptionToggle> m_toggles;
};
