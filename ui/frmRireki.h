#pragma once

#include "records/PracticeLog.h"
#include "records/PracticeResults.h"

#include <QColor>
#include <QDialog>

#include <array>

class Program;
class QLabel;
class QPushButton;
struct FrameSize;

// The practice log 15 days a page: per day and word set the best time, its level and the
// number of runs; new No. 1 days in blue, the day of the current No. 1 in red; the totals
// over every logged day below.
class frmRireki final : public QDialog {
    Q_OBJECT

public:
    static constexpr int Rows = DaysPerPage;
    // The date, then time, level and count of each set.
    enum Column { Date, Time0, Level0, Count0, ColumnCount = Date + 1 + 3 * 4 };
    static constexpr int TimeColumn(int set) { return Time0 + 3 * set; }
    static constexpr int LevelColumn(int set) { return Level0 + 3 * set; }
    static constexpr int CountColumn(int set) { return Count0 + 3 * set; }

    // One painted text of the day rows.
    struct Cell {
        QRect Rect;
        QString Text;
        QColor Colour;
        QString Family;
        Qt::Alignment Alignment = Qt::AlignLeft;
        double Points = 0;
    };

    frmRireki(const PracticeLog& log, int sizeStep, QWidget* parent = nullptr);

    // Reads the practice log and runs the window modally at the main window's left and top
    // (through MessageBox, so that window tests are not held up). keepOnScreen: opened from
    // the popup menu or READY's keys, the window is moved back inside the screen.
    static void Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen = false);

    // Where the window opens: at the main window's left and top, moved back inside the screen
    // when keepOnScreen. outer: the window's size with its frame.
    static QPoint PlaceAt(const QRect& ownerFrame, const QSize& outer, bool keepOnScreen,
                          const QRect& screen);

    const Cell& DayCell(int row, int column) const { return m_cells[row][column]; }
    const PracticePages& Pages() const { return m_pages; }

    // The four buttons: oldest, older, newer, newest page.
    void GoOldest();
    void GoOlder();
    void GoNewer();
    void GoNewest();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void LayOut(int sizeStep);
    void ShowPage();
    void ShowTotals();

    PracticeLog m_log;
    PracticePages m_pages;
    std::array<int, 4> m_bestDays{};

    std::array<std::array<Cell, ColumnCount>, Rows> m_cells;
    QRect m_dateBand;
    std::array<QRect, 4> m_setBands;

    QLabel* m_dateCaption = nullptr;
    std::array<QLabel*, 4> m_setNames{};
    std::array<std::array<QLabel*, 3>, 4> m_subCaptions{};
    QLabel* m_daysCaption = nullptr;
    QLabel* m_days = nullptr;
    std::array<QLabel*, 4> m_countCaptions{};
    std::array<QLabel*, 4> m_counts{};
    QLabel* m_allCaption = nullptr;
    QLabel* m_allCount = nullptr;
    QLabel* m_page = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    QPushButton* m_ok = nullptr;
};
