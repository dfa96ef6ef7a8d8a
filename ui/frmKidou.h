#pragma once

#include "records/StartupLogView.h"

#include <QDate>
#include <QDialog>

#include <array>

class Clock;
class Program;
class QLabel;
class QListWidget;
class QPushButton;
struct FrameSize;
struct Settings;

// One month of the start-up log: a line per session with its start, end, time in use and the
// runs finished and aborted, in five orders, with totals and averages below.
class frmKidou final : public QDialog {
    Q_OBJECT

public:
    enum SummaryCell {
        AverageUsage,
        Starts,
        TotalUsage,
        AverageRuns,
        TotalRuns,
        TotalRunTime,
        AverageAborts,
        TotalAborts,
        TotalAbortTime,
        SummaryCellCount
    };

    // Reads the log folder of dataDir (made, with this month's file, when missing) and shows
    // the newest month in the order kept in the settings, where a chosen order is kept too.
    frmKidou(const QString& dataDir, QDate today, Settings& settings, int sizeStep,
             QWidget* parent = nullptr);

    // Runs the window modally, centred over the main window (through MessageBox, so that window
    // tests are not held up). A folder that cannot be read is reported instead. keepOnScreen:
    // opened from the popup menu or READY's keys, the window is moved back inside the screen.
    static void Show(QWidget& mainWindow, Program& program, const Clock& clock, int sizeStep,
                     const FrameSize& frame, bool keepOnScreen = false);

    // Where the window opens: centred over the main window's frame, moved back inside the
    // screen when keepOnScreen. outer: the window's size with its frame.
    static QPoint PlaceOver(const QRect& ownerFrame, const QSize& outer, bool keepOnScreen,
                            const QRect& screen);

    // The message when the folder could not be read, or the shown month file not: empty when
    // all went well.
    const QString& Problem() const { return m_problem; }
    bool FolderReadable() const { return m_folderReadable; }

    const QListWidget& Lines() const { return *m_list; }
    const QListWidget& Orders() const { return *m_orders; }
    const QListWidget& Months() const { return *m_months; }
    const QLabel& Summary(SummaryCell cell) const { return *m_values[cell]; }
    StartupOrder Order() const { return m_order; }

    // The items of the order list, as the user picks them.
    void ChooseOrder(StartupOrder order);
    void ChooseMonth(int row);

    // The order list's items from the top, by their codes.
    static constexpr std::array<StartupOrder, StartupOrderCount> OrderItems = {OldestFirst, NewestFirst,
                                                                               ByUsage, ByRuns, ByAborts};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void LayOut(int sizeStep);
    void PlaceCaptions();
    void LoadMonth(int row);
    void Refill();

    QString m_dataDir;
    Settings& m_settings;
    QStringList m_files;
    QString m_shownFile;
    QList<StartupEntry> m_entries;
    StartupOrder m_order = NewestFirst;
    QString m_problem;
    bool m_folderReadable = true;

    QRect m_captionBand;
    std::array<QLabel*, 8> m_columnCaptions{};
    QListWidget* m_list = nullptr;
    QListWidget* m_orders = nullptr;
    QListWidget* m_months = nullptr;
    std::array<QLabel*, SummaryCellCount> m_captions{};
    std::array<QLabel*, SummaryCellCount> m_values{};
    QPushButton* m_ok = nullptr;
};
