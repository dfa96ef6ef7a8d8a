#pragma once

#include "analysis/RunAnalysis.h"
#include "records/DetailFile.h"
#include "ui/DetailScale.h"

#include <QColor>
#include <QDialog>
#include <QHash>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Clock;
class MeaningBook;
class DetailGrid;
class Program;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class SpeedBars;
class SpeedGraph;
struct ReplayTick;
struct Settings;

// The record detail window: one stored run of a word set in full, with its figures, its speed
// graph and a replay that plays the keystrokes back at their recorded times.
class FormD final : public QDialog {
    Q_OBJECT

public:
    static constexpr int LapCount = 8;
    static constexpr int ShownPairs = 6;

    // Opens the word book for the words of the run shown (F2); empty: F2 does nothing.
    using WordBookOpener = std::function<void(QWidget& detailWindow, const QStringList& runWords)>;

    // detailMode: 0 last run, 1 best, 2 the run just finished, 10 best without a miss, 11 best
    // with 1 to 4 misses. externalFile: a run detail file named on the command line; its record 1
    // is shown, its word set comes from its name and no ranking is read. Reads the files at once;
    // Failed() tells whether the record could be shown.
    FormD(const QString& dataDir, int set, int detailMode, const QString& externalFile, Settings& settings,
          const Clock& clock, int sizeStep, QWidget* parent = nullptr, WordBookOpener openWordBook = {});
    ~FormD() override;

    // Opens the window modally at `at` (through MessageBox, so that window tests are not held
    // up). True when the program must end: the record could not be read (the message has been
    // shown), or the window of an external file has closed.
    // keepOnScreen: opened from the compact popup or READY's keys, the window is moved back
    // inside the screen.
    static bool Show(QWidget& owner, Program& program, const Clock& clock, int sizeStep, int detailMode,
                     QPoint at, const QString& externalFile = QString(), bool keepOnScreen = false,
                     WordBookOpener openWordBook = {});

    static QString Caption(int detailMode, int set, bool external);
    // The word set an external file belongs to by its name, or -1 when the name is not one of
    // the two recognised forms.
    static int ExternalFileSet(const QString& path);

    // The fast and slow words' tool tips add each word's meaning, once the book has it.
    void UseMeanings(MeaningBook& meanings);

    bool Failed() const { return m_failed; }
    int WordSet() const { return m_set; }

    const DetailGrid& Grid() const { return *m_grid; }
    const SpeedGraph& Graph() const { return *m_graph; }
    const SpeedBars& Bars() const { return *m_bars; }
    bool ReplayRunning() const;
    // 0 no misses, 1 best first-half pace, 2 best second-half pace.
    int WhatIfView() const { return m_whatIf; }

    void ToggleReplay();
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class HoverKind { TopSpeed, WorstSpeed, FastWord, SlowWord, Pair };
    struct HoverTarget {
        HoverKind Kind;
        int Index;
    };

    bool Load(const QString& dataDir, int detailMode, const QString& externalFile);
    void BuildControls();
    QLabel* AddLabel(const QString& text, const QString& name, QWidget* parent, const Place& place,
                     Qt::Alignment alignment = Qt::AlignLeft);
    void LayOut();
    void Fill();
    void FillGrid();
    void ShowLaps();
    void ShowWordTips();
    void ShowAverage();
    void ShowWhatIf();
    void ApplyGraphMode();
    void ApplyStabilityVisible();

    void CycleGraphMode();
    void SwitchUnit();
    void ToggleStability();
    void RankAmongLoggedRuns();
    void OpenHeavyUser();
    void CycleWhatIf();
    void OpenWordBook();

    void StartReplay();
    void StopReplay();
    void ClockTick();
    void StepTick();
    void PlayTick(const ReplayTick& tick);
    void FinishReplay();
    void RestoreCells();

    void HoverAt(QPoint point);
    // The speed box and cursor line at a position; a stretch shows its own speed as the instant one.
    void ShowSpeedsAt(int position, std::optional<float> stretchSpeed);
    void HoverPosition(int position);
    void HoverStretch(int start, float speed);
    void HoverWord(int word);
    void HoverPair(int pair);
    void HoverNothing();

    Settings& m_settings;
    const Clock& m_clock;
    WordBookOpener m_openWordBook;
    MeaningBook* m_meanings = nullptr;
    QString m_dataDir;
    int m_set = 0;
    bool m_external = false;
    bool m_rankingFull = false; // all 100 places taken
    DetailScale m_scale;
    bool m_failed = false;
    RunDetail m_record;
    RunAnalysis m_analysis;
    QColor m_textColour;
    QColor m_face;
    std::array<QColor, 400> m_savedFore;
    std::array<QColor, 400> m_savedBack;
    int m_whatIf = 0;
    int m_replayPosition = 0;
    double m_replayStart = 0;

    // Every control with its place at step 4, in its parent's twips.
    std::vector<std::pair<QWidget*, Place>> m_places;
    QHash<const QWidget*, HoverTarget> m_hoverTargets;

    DetailGrid* m_grid = nullptr;
    std::array<QLabel*, LapCount> m_lapTimes{};
    std::array<QLabel*, LapCount> m_lapLevels{};
    std::array<QLabel*, LapCount> m_lapMarks{};
    QLabel* m_time = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_misses = nullptr;
    QLabel* m_rank = nullptr;
    QLabel* m_averageCaption = nullptr;
    QLabel* m_average = nullptr;
    QLabel* m_averageUnit = nullptr;
    QLabel* m_timeLoss = nullptr;
    QLabel* m_whatIfTitle = nullptr;
    QLabel* m_whatIfLine = nullptr;
    std::array<QLabel*, AnalysisPicks> m_fastWords{};
    std::array<QLabel*, AnalysisPicks> m_fastTimes{};
    std::array<QLabel*, AnalysisPicks> m_slowWords{};
    std::array<QLabel*, AnalysisPicks> m_slowTimes{};
    std::array<QLabel*, AnalysisPicks> m_slowLosses{};
    std::array<QLabel*, ShownPairs> m_pairFirst{};
    std::array<QLabel*, ShownPairs> m_pairSecond{};
    QLabel* m_topSpeed = nullptr;
    QLabel* m_topPlace = nullptr;
    QLabel* m_worstSpeed = nullptr;
    QLabel* m_worstPlace = nullptr;
    QFrame* m_resultBox = nullptr;
    QFrame* m_graphFrame = nullptr;
    SpeedGraph* m_graph = nullptr;
    SpeedBars* m_bars = nullptr;
    QPushButton* m_replay = nullptr;
    QPushButton* m_ok = nullptr;
    QTimer* m_clockTimer = nullptr;
    QTimer* m_stepTimer = nullptr;
};
