#pragma once

#include <functional>

#include "records/RankingFile.h"
#include "records/RankingRules.h"

#include <QColor>
#include <QDialog>

#include <array>

class Program;
class QLabel;
class QPushButton;
class QTimer;

// The 15 best runs of the current word set with their laps, one of the four all-time
// ten-entry lists below them, the time made of the eight best laps and the set's points.
// After a run it shows the new entry in red and sweeps over it.
class FormT final : public QDialog {
    Q_OBJECT

public:
    static constexpr int Rows = 15;
    static constexpr int ListCells = 10;
    // The columns of a row, in the order the sweep passes them.
    enum Column { Rank, Name, Time, Level, Lap1, Misses = Lap1 + 8, Date, ColumnCount };
    enum ListView { TopLap, TopSpeed, WorstSpeed, FirstSpeed, ListViewCount };

    // One painted text of the table or the lower list.
    struct Cell {
        QRect Rect;
        QString Text;
        QString ToolTip;
        QColor Colour;
        QString Family;
        Qt::Alignment Alignment = Qt::AlignLeft;
        bool Underline = false;
        double Points = 0; // the font size the cell is painted in
    };

    // fromMenu: opened for viewing; otherwise right after the run that went to
    // insert.InsertPos. detailAfterRun: the option to show the record detail after each run.
    FormT(int set, const RankingTable& table, const InsertResult& insert, bool fromMenu, bool detailAfterRun,
          int sizeStep, QWidget* parent = nullptr);

    // Reads the current set's ranking file and runs the window modally at the main window's
    // left and top (through MessageBox, so that window tests are not held up). keepOnScreen:
    // opened from the popup menu or READY's keys, the window is moved back inside the screen.
    // After a run, OK (or Esc) calls openDetail with this window's top-left corner when the
    // record detail of the run just finished is wanted, and closes only once it returns: the
    // detail window opens over this one. True when openDetail was called.
    using DetailOpener = std::function<void(QPoint topLeft)>;
    static bool Show(QWidget& mainWindow, Program& program, int sizeStep, bool fromMenu,
                     bool keepOnScreen = false, const DetailOpener& openDetail = {});

    // What OK leads to: the record detail window of the run just finished.
    bool OpensDetail() const { return !m_fromMenu && m_detailAfterRun; }

    const Cell& RowCell(int row, Column column) const { return m_rows[row][column]; }
    const Cell& ListCell(int index) const { return m_list[index]; }
    const Cell& PlaceNumber(int index) const { return m_places[index]; }
    bool SpeedMode() const { return m_speedMode; }
    ListView ShownList() const { return m_listView; }
    bool LevelView() const { return m_levelView; }

    void ToggleSpeedMode();
    void NextList();
    void ToggleLevelView();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void Finish();
    void ClearRows();
    void FillRows();
    void ShowSpeeds();
    void MarkNewLaps();
    void ShowList();
    void NumberPlaces();
    void Sweep();
    QColor NewEntryColour(int column) const;
    void PaintCell(QPainter& painter, const Cell& cell) const;

    int m_set;
    RankingTable m_table;
    bool m_fromMenu;
    bool m_detailAfterRun;
    DetailOpener m_openDetail;
    bool m_detailOpened = false;
    int m_sizeStep;
    QColor m_setColour;
    int m_newRow = -1; // the run's row after a run into the top 15
    int m_filledRows = 0;

    bool m_speedMode = false;
    ListView m_listView = TopLap;
    bool m_levelView = false;
    std::array<QColor, ListCells> m_listColours;
    int m_sweepTicks = 0;

    std::array<std::array<Cell, ColumnCount>, Rows> m_rows;
    std::array<Cell, ListCells> m_list;
    std::array<Cell, ListCells> m_places;
    QRect m_upperBand;
    QRect m_lowerBand;

    std::array<QLabel*, ColumnCount> m_captions{};
    QLabel* m_title = nullptr;
    QLabel* m_upperSet = nullptr;
    QLabel* m_listCaption = nullptr;
    QLabel* m_lowerSet = nullptr;
    QLabel* m_f1Caption = nullptr;
    QLabel* m_f2Caption = nullptr;
    QLabel* m_f3Caption = nullptr;
    QPushButton* m_f1 = nullptr;
    QPushButton* m_f2 = nullptr;
    QPushButton* m_f3 = nullptr;
    QLabel* m_possibleCaption = nullptr;
    QLabel* m_possible = nullptr;
    QLabel* m_possibleLevel = nullptr;
    QLabel* m_points = nullptr;
    QPushButton* m_ok = nullptr;
    QTimer* m_sweepTimer = nullptr;
};
