#pragma once

#include "analysis/Reference.h"
#include "ui/Layout.h"

#include <QDialog>

#include <array>

class Program;
class QLabel;
class QPushButton;

// The current set's key results side by side: last, best and best-with-few-misses runs,
// times made of best laps and best speeds, each with a score that rewards accuracy and
// allows for the reaction before the first key.
class frmReference final : public QDialog {
    Q_OBJECT

public:
    static constexpr int Rows = static_cast<int>(std::tuple_size_v<decltype(ReferenceTable::Rows)>);
    enum Column { Item, Time, Speed, Level, Misses, Convert, Adjust, ColumnCount };

    frmReference(int set, const RankingTable& ranking, const RunDetails& details, int sizeStep,
                 const FrameSize& frame, QWidget* parent = nullptr);

    // Centred over the owner; opened from READY's keys in compact mode, kept on the screen.
    static QPoint PlaceOver(const QRect& ownerFrame, const QSize& outer, bool keepOnScreen,
                            const QRect& screen);

    // Runs the window modally over the main window for the current set, when the set's
    // records allow it (through MessageBox, so that window tests are not held up).
    static void Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen);

    const QLabel& Cell(int row, Column column) const { return *m_cells[row][column]; }

private:
    void LayOut(double factor);
    void Fill(const ReferenceTable& table);

    std::array<std::array<QLabel*, ColumnCount>, Rows> m_cells{};
    std::array<QLabel*, ColumnCount> m_headings{};
    std::array<QWidget*, 3> m_lines{};
    QLabel* m_formula = nullptr;
    QPushButton* m_ok = nullptr;
    QSize m_outer; // the table's outer size: the frame is not known before the window shows
};
