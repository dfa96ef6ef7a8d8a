#pragma once

#include "analysis/ProgressChart.h"
#include "app/ExtraSettings.h"
#include "records/PracticeLog.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <optional>

class Program;
class ProgressGraph;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
struct FrameSize;

// The progress chart: per word set the best time of each day from the practice log, on request
// every run of the daily history and of the letter-pair drill as a dot, over the last 30 or 90 days or every
// day, on the level bands, with the No. 1 marked. The choices are kept in picorant.ini.
class frmJoutatsu final : public QDialog {
    Q_OBJECT

public:
    // What the chart is drawn from, taken when the window opens.
    struct Sources {
        QString DataDir;
        QDate Today;
        PracticeLog Log;
        std::array<float, 4> No1Times{}; // slot 0 of each set's ranking
        std::array<QString, 4> No1Dates;
    };

    frmJoutatsu(Sources sources, const ChartChoices& choices, int currentSet, int sizeStep,
                QWidget* parent = nullptr);

    // The main window's log and ranking, the other sets' No. 1 from their ranking files.
    static Sources Read(Program& program, QDate today);
    // Opens the window modally at the main window's left and top (moved back inside the screen
    // when keepOnScreen: opened from the popup or READY's keys).
    static void Show(QWidget& mainWindow, Program& program, QDate today, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen = false);

    void ChooseSet(int set);
    void ChooseRange(ChartRange range);
    void ShowHistory(bool shown);
    void ShowDrill(bool shown);

    int Set() const { return m_set; }
    ChartRange Range() const { return m_range; }
    bool HistoryShown() const { return m_history; }
    bool DrillShown() const { return m_drill; }
    ChartChoices Choices() const;
    const ProgressGraph& Graph() const { return *m_graph; }
    // The line under the chart: the No. 1, runs too slow for the axis, folded days and what could
    // not be read.
    QString Status() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void LayOut(int sizeStep);
    void Redraw();
    void SaveChoices();
    const ChartHistory& HistoryOf(int set, QDate from);

    Sources m_sources;
    int m_set = 0;
    ChartRange m_range = ChartRange::Days90;
    bool m_history = false;
    bool m_drill = false;
    DrillLogRuns m_drillRuns; // of the chart shown
    bool m_drillUnread = false;
    bool m_setChosen = false; // the set was picked here, not taken from the main window
    bool m_saveFailed = false;
    double m_points = 9;

    // Each set's history as far back as it was read.
    struct ReadHistory {
        QDate From; // invalid: every day
        ChartHistory Runs;
    };
    std::array<std::optional<ReadHistory>, 4> m_read;

    std::array<QPushButton*, 4> m_setButtons{};
    ProgressGraph* m_graph = nullptr;
    QLabel* m_status = nullptr;
    std::array<QRadioButton*, ChartRangeCount> m_ranges{};
    QCheckBox* m_historyBox = nullptr;
    QCheckBox* m_drillBox = nullptr;
    QPushButton* m_ok = nullptr;
};
