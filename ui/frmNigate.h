#pragma once

#include "app/WeakDrill.h"
#include "practice/Settings.h"

#include <QDialog>
#include <QFont>

#include <array>
#include <memory>

class Beeper;
class Clock;
class DrillGrid;
class InputMethod;
class MeaningBook;
class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class Speaker;

// Weak-word practice: the set's weak words, one of them drilled ten times in a row against a
// pacer at the 1st place's pace; done in time, the word leaves the list.
class frmNigate final : public QDialog {
    Q_OBJECT

public:
    frmNigate(const QString& dataDir, int set, const QStringList& words, const Settings& settings,
              const Clock& clock, Beeper& beeper, InputMethod& inputMethod, MeaningBook& meanings,
              Speaker& speaker, int sizeStep, QWidget* parent = nullptr);
    ~frmNigate() override;

    // Messages for the files that could not be read when the window opened.
    const QStringList& Problems() const { return m_problems; }

    // Runs the window modally over the main window, at its top-left corner and of its size,
    // for the current set (through MessageBox, so that window tests are not held up).
    static void Show(QWidget& mainWindow, Program& program, const Clock& clock, Beeper& beeper,
                     InputMethod& inputMethod, MeaningBook& meanings, Speaker& speaker, int sizeStep,
                     bool keepOnScreen);

    const WeakDrill& Drill() const { return m_drill; }
    const DrillGrid& Grid() const { return *m_grid; }
    // The pacer's 50 ms tick, for tests that move a fake clock.
    void PacerTick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void LayOut(double factor);
    void Sync();
    void FillList();
    bool WindowKey(int key);
    void ShowMeaning(bool bookChanged = false);
    // The chosen word, said when it is chosen and once more when it is mastered; never while the
    // pacer runs.
    void Speak(WeakDrill::Phase phase);

    WeakDrill m_drill;
    QString m_dataDir;
    MeaningBook& m_meanings;
    Speaker& m_speaker;
    QString m_spokenWord; // the word last chosen
    QStringList m_problems;
    QTimer* m_pacer = nullptr;
    DrillGrid* m_grid = nullptr;
    QGroupBox* m_listFrame = nullptr;
    QGroupBox* m_drillFrame = nullptr;
    QGroupBox* m_commentFrame = nullptr;
    QGroupBox* m_pairFrame = nullptr;
    QLabel* m_listHeading = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_prompt = nullptr;
    QLabel* m_comment = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_meaning = nullptr;
    QFont m_meaningFont;
    QString m_meaningWord; // the word whose meaning is shown
    QCheckBox* m_speak = nullptr;
    std::array<QLabel*, SlowPairCount> m_pairs{};
    enum Figure { Target, MeanTime, MeanLoss, Samples, Count, TimeLimit, FigureCount };
    std::array<QLabel*, FigureCount> m_captions{};
    std::array<QLabel*, FigureCount> m_values{};
    std::array<QLabel*, FigureCount> m_units{};
    QPushButton* m_start = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_syncing = false;
    WeakDrill::Phase m_shownPhase = WeakDrill::Phase::NoWord;
};
