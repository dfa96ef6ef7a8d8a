#pragma once

#include "analysis/HeavyTable.h"
#include "analysis/HeavyUser.h"
#include "ui/DetailScale.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <atomic>
#include <thread>

class Clock;
class QLabel;
class QPushButton;

// The heavy-user window: the record of the detail window set against every logged run of its
// set. The fetch runs on a worker thread, so that the window keeps painting while years of
// history are read; its result is shown on the window's thread.
class frmHeavy final : public QDialog {
    Q_OBJECT

public:
    // detailCaption: the record detail window's caption, which names the record and its set.
    // The folder must outlive the window.
    frmHeavy(const QString& detailCaption, const HeavyRecord& record, const HistoryFolder& folder, int set,
             QDate today, int sizeStep, QWidget* parent = nullptr);
    ~frmHeavy() override;

    // Opens the window modally, centred over the record detail window (through MessageBox, so
    // that window tests are not held up).
    static void Show(QWidget& detailWindow, const QString& dataDir, int set, const HeavyRecord& record,
                     const Clock& clock, int sizeStep);
    // Offered once more than 29 days are logged and the set's ranking is full.
    static bool Offered(const HistoryFolder& folder, bool rankingFull);

    // The caption up to the character after "〕", then "補足データ".
    static QString Caption(const QString& detailCaption);

    void PlaceOver(const QWidget& owner);
    void StartFetch();
    bool Fetching() const { return m_fetching; }
    bool Fetched() const { return m_fetched; }
    const QLabel& Cell(int row, HeavyColumn::Column column) const {
        return *m_cells[std::size_t(row)][column];
    }
    const QLabel& BestHeading() const { return *m_bestHeading; }
    const QLabel& Kept() const { return *m_kept; }
    bool BoxLit(int box) const { return m_lit[std::size_t(box)]; }
    // Set once the window lets go of a fetch it closes during.
    const std::atomic<bool>& CancelRequested() const { return m_cancel; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void ShowTable(const HeavyTable& table);
    void LightBox(int box);
    void FetchFinished(const HeavyFetchResult& result);
    void StopWorker();

    HeavyRecord m_record;
    const HistoryFolder& m_folder;
    int m_set = 0;
    QDate m_today;
    DetailScale m_scale;
    QColor m_lightColour;
    HeavyLists m_lists;
    bool m_fetching = false;
    bool m_fetched = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;

    std::vector<std::pair<QWidget*, Place>> m_places;
    std::array<std::array<QLabel*, HeavyColumn::Count>, HeavyRowCount> m_cells{};
    QLabel* m_bestHeading = nullptr;
    std::array<QLabel*, HeavyProgressBoxes> m_boxes{};
    std::array<bool, HeavyProgressBoxes> m_lit{};
    QLabel* m_kept = nullptr;
    QPushButton* m_fetch = nullptr;
    QPushButton* m_close = nullptr;
};
