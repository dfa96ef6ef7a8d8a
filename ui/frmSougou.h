#pragma once

#include "scores/Points.h"
#include "ui/Layout.h"

#include <QDialog>
#include <QStringList>

#include <array>

class Program;
class QGroupBox;
class QLabel;
class QPushButton;

// The overall results: each set's best time, level and points, their sum, the overall level
// with the points still needed for the next one, and the rank title; over all runs, over runs
// with at most 1 % misses or over runs without a miss (F2 cycles).
class frmSougou final : public QDialog {
    Q_OBJECT

public:
    frmSougou(const QString& dataDir, int sizeStep, const FrameSize& frame, QWidget* parent = nullptr);

    // Runs the window modally (through MessageBox, so that window tests are not held up):
    // at the main window's top-left corner in compact mode, else centred over it.
    // keepOnScreen: opened from the compact popup or with F6, it is moved back inside the screen.
    static void Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen);

    // Where the window opens; outer: its size with the frame.
    static QPoint PlaceAt(const QRect& ownerFrame, const QSize& outer, bool compact, bool keepOnScreen,
                          const QRect& screen);

    ResultsView View() const { return m_view; }
    void NextView();
    // Read errors of the files the last refreshes could not read, each once, in order.
    QStringList TakeProblems();
    QSize OuterSize() const { return m_outer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOut();
    void Refresh();
    void ShowLadder(const QString& level, qint32 total, float overallTime);
    bool HandleKey(QKeyEvent* event);

    QString m_dataDir;
    int m_sizeStep;
    double m_factor;
    ResultsView m_view = ResultsView::AllRuns;
    QSize m_outer;
    QStringList m_problems;
    QStringList m_told;

    QGroupBox* m_upper = nullptr;
    QGroupBox* m_lower = nullptr;
    QLabel* m_hint = nullptr;
    std::array<QLabel*, 4> m_headers{};
    std::array<QLabel*, 4> m_times{};
    std::array<QLabel*, 4> m_seconds{};
    std::array<QLabel*, 4> m_levels{};
    std::array<QLabel*, 4> m_points{};
    std::array<QLabel*, 4> m_pointUnits{};
    std::array<QLabel*, 4> m_dates{};
    QLabel* m_totalCaption = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_totalDate = nullptr;
    QLabel* m_levelCaption = nullptr;
    QLabel* m_above = nullptr;
    QLabel* m_below = nullptr;
    QLabel* m_leftLevel = nullptr;
    QLabel* m_rightLevel = nullptr;
    QLabel* m_marker = nullptr;
    QWidget* m_bar = nullptr;
    QWidget* m_aboveTick = nullptr;
    QWidget* m_belowTick = nullptr;
    QLabel* m_neededCaption = nullptr;
    QLabel* m_needed = nullptr;
    QLabel* m_neededUnit = nullptr;
    QLabel* m_notice = nullptr;
    std::array<QLabel*, 4> m_titles{};
    QPushButton* m_ok = nullptr;
};
