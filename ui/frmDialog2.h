#pragma once

#include "records/RankingRules.h"
#include "ui/Layout.h"

#include <QDialog>

class QLabel;
class QPushButton;

// What the compact result shows of a finished run.
struct CompactResult {
    int WordSet = 0;
    InsertResult Insert;
    QString TimeText;    // "Time:" and the time, as run completion formats it
    QString Level;       // the main window's level label: its text
    QString LevelFamily; // and its font
    int Misses = 0;
};

// The one-line result of a run in compact mode; it covers the main window exactly.
class frmDialog2 final : public QDialog {
    Q_OBJECT

public:
    // stripTop and stripHeight: the main window's strip frame in twips; the dialog is as high as
    // the strip's bottom, as wide as the owner and lies on it.
    frmDialog2(const CompactResult& result, int sizeStep, const FrameSize& frame, double stripTop,
               double stripHeight, QWidget& owner);

    // Runs the dialog modally (through MessageBox, so that window tests are not held up).
    static void Report(QWidget& owner, const CompactResult& result, int sizeStep, const FrameSize& frame,
                       double stripTop, double stripHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_rank;
    QLabel* m_time;
    QLabel* m_level;
    QLabel* m_misses;
    QPushButton* m_ok;
};
