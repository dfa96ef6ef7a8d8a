#pragma once

#include "records/DailyHistoryView.h"
#include "ui/Layout.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <vector>

class Program;
struct Settings;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QStringListModel;

// The runs of one day's history file: filtered by set, in the order of the time of day or of
// the total, with the averages of the listed runs and the detail of the chosen run. Any
// earlier day file or aborted-run file of the history folder can be chosen.
class frmAllRireki final : public QDialog {
    Q_OBJECT

public:
    // Opens on today's finished-run file. The filter and sort choices are read from and kept in
    // the settings' number slots.
    frmAllRireki(const QString& dataDir, QDate today, int currentSet, Settings& settings, int sizeStep,
                 QWidget* parent = nullptr);

    // Runs the window modally, centred over the main window (through MessageBox, so that window
    // tests are not held up). keepOnScreen: opened from the compact popup or READY's keys.
    static void Show(QWidget& mainWindow, Program& program, QDate today, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen = false);

    // Where a window of outer size `outer` opens: centred over the owner's frame.
    static QPoint PlaceOver(const QRect& ownerFrame, QSize outer, bool keepOnScreen, const QRect& screen);

    // What the list shows, line by line, and the record of each line (-1 for the help text).
    QStringList ListLines() const;
    const std::vector<int>& ListedRecords() const { return m_listed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void LayOut(double factor);
    // Where a character cell of the list's lines starts, in this window's coordinates.
    int CellX(int cell) const;
    void LoadFile(const QString& fileName, bool created);
    void FilterClicked(int row);
    void SortClicked(int row);
    void FileChosen(int row);
    void Redraw();
    void ShowAverages(const HistoryAverages& averages);
    void ShowHelp();
    void ShowRecord(int row);
    void ClearDetail();
    void PaintBands();

    QString m_dataDir;
    Settings& m_settings;
    int m_currentSet;
    QString m_todayFile;
    QStringList m_fileNames; // as the file list shows them, newest first
    QString m_fileName;      // the file shown
    std::vector<HistoryEntry> m_entries;
    std::vector<int> m_listed;
    HistoryFilter m_filter = HistoryFilter::AllSets;
    HistorySort m_sort = HistorySort::TimeDescending;
    bool m_helpShown = false;
    double m_cellWidth = 0; // of a half-width character in the list's font, in pixels

    QWidget* m_band = nullptr;
    std::vector<QLabel*> m_columnCaptions;
    QListView* m_list = nullptr;
    QStringListModel* m_model = nullptr;
    QLabel* m_averageLabel = nullptr;
    QLabel* m_averageTotal = nullptr;
    QLabel* m_averageLevel = nullptr;
    std::array<QLabel*, 8> m_averageLaps{};
    QLabel* m_averageMisses = nullptr;

    std::vector<QLabel*> m_detailCaptions;
    QLabel* m_total = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_rank = nullptr;
    QLabel* m_rankNote = nullptr;
    QLabel* m_misses = nullptr;
    QLabel* m_stability = nullptr;
    std::array<QLabel*, 8> m_laps{};
    QLabel* m_date = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_recordNumber = nullptr;

    QLabel* m_filesCaption = nullptr;
    QPushButton* m_help = nullptr;
    QListWidget* m_files = nullptr;
    QListWidget* m_filters = nullptr;
    QListWidget* m_sorts = nullptr;
    QPushButton* m_ok = nullptr;
};
