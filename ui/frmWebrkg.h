#pragma once

#include "scores/WebRanking.h"

#include <QDialog>

#include <array>
#include <functional>

class Clock;
class LevelHistogram;
class Program;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class SegmentBar;
class Shell;
struct Settings;

// The national ranking viewer: the overall ranking by points and one word set's ranking by
// time, each with the user's current and reachable positions among the participants, the
// figures of the user or of a clicked participant, two level histograms and the memo (F1).
class frmWebrkg final : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Current, Reachable, Participant };
    using Progress = std::function<void(double fraction)>;

    // `settings` keeps the memo's two summaries; `progress` follows the filling of the lists.
    frmWebrkg(const WebRanking& ranking, const WebUserValues& user, int currentSet, const QString& dataDir,
              Settings& settings, const Clock& clock, Shell& shell, const Progress& progress = {},
              QWidget* parent = nullptr);

    // Reads the four ranking files and "EWlkg.csv" (the loading window shows when this takes
    // longer than a moment) and runs the window modally, centred over the main window
    // (through MessageBox, so that window tests are not held up). keepOnScreen: opened from
    // the compact popup, the window is moved back inside the screen.
    static void Show(QWidget& mainWindow, Program& program, const Clock& clock, Shell& shell,
                     bool keepOnScreen);

    const std::array<WebTable, WebTableCount>& Tables() const { return m_tables; }
    int ShownSet() const { return m_set; }
    Mode CurrentMode() const { return m_mode; }
    bool DeviationShown() const { return m_deviation; }
    const QString& CurrentSummary() const { return m_summaries[0]; }
    const QString& ReachableSummary() const { return m_summaries[1]; }
    const LevelHistogram& OverallHistogram() const { return *m_overallHistogram; }
    const LevelHistogram& SetHistogram() const { return *m_setHistogram; }

    void SelectSet(int set);
    void SelectMode(Mode mode);
    void ToggleDeviation();
    void WriteMemo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void FillOverall(const Progress& progress);
    void FillPanel();
    void SelectRows();
    void ClickedOverall(int row);
    void ClickedSet(int row);
    // A participant's row picks them; the current or reachable position's row picks that mode.
    void ClickedRow(int table, QListWidget& list, LevelHistogram& histogram, int row);
    void SelectRow(QListWidget& list, int row);
    void EndClick();
    int RowOf(const WebTable& table, WebRowKind kind, const QString& name) const;
    bool WindowKey(QKeyEvent& key);
    void ShowSetValue(int set, float seconds, const QString& level, const QString& rank);

    std::array<WebTable, WebTableCount> m_tables;
    std::array<QList<int>, WebTableCount> m_ranks;
    std::array<SpeedStats, 4> m_stats;
    WebUserValues m_user;
    QString m_updateDate;
    int m_participants = 0;
    QString m_dataDir;
    Settings& m_settings;
    const Clock& m_clock;
    Shell& m_shell;
    std::array<QString, 2> m_summaries;

    int m_set = -1;
    Mode m_mode = Mode::Current;
    QString m_participant;
    bool m_deviation = false;
    bool m_busy = false;
    bool m_selecting = false;
    // The list between a press on its rows and the end of that click, and the row to centre then.
    QListWidget* m_pressedList = nullptr;
    int m_centreAfterClick = -1;

    QWidget* m_overallBar = nullptr;
    QWidget* m_setBar = nullptr;
    QLabel* m_setHeading = nullptr;
    QListWidget* m_overallList = nullptr;
    QListWidget* m_setList = nullptr;
    QLabel* m_setLoading = nullptr;
    SegmentBar* m_setLoadingBar = nullptr;
    QRadioButton* m_current = nullptr;
    QRadioButton* m_reachable = nullptr;
    std::array<QRadioButton*, 4> m_setOptions{};
    std::array<QLabel*, 5> m_panelHeaders{};
    std::array<QLabel*, 5> m_panelValues{};
    std::array<QLabel*, 5> m_panelLevels{};
    std::array<QLabel*, 5> m_panelRanks{};
    LevelHistogram* m_overallHistogram = nullptr;
    LevelHistogram* m_setHistogram = nullptr;
    QLabel* m_skipped = nullptr;
    QPushButton* m_ok = nullptr;
};
