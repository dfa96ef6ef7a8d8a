#pragma once

#include "analysis/KeyHeat.h"
#include "ui/Layout.h"

#include <QDialog>

class KeyHeatPicture;
class Program;
class QLabel;
class QPushButton;
class QRadioButton;

// The key heat map: the key guide's keyboard with each key coloured by how often it was missed
// or by how long it took, in the current set, with a legend and each key's numbers on hover.
// The view choice is kept in "picorant.ini".
class frmKeyHeat final : public QDialog {
    Q_OBJECT

public:
    frmKeyHeat(const QString& dataDir, int set, int sizeStep, const FrameSize& frame,
               QWidget* parent = nullptr);

    // Runs the window modally (through MessageBox, so that window tests are not held up):
    // at the main window's top-left corner in compact mode, else centred over it.
    // keepOnScreen: opened from the compact popup or READY's key, it is moved back inside the screen.
    static void Show(QWidget& mainWindow, Program& program, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen);

    HeatView View() const { return m_view; }
    // Colours by the view and keeps the choice; a failed save is told once.
    void SetView(HeatView view);
    const KeyHeat& Heat() const { return m_heat; }
    QColor KeyColour(int key) const;
    QString KeyTip(int key) const;
    // The picture's widget, to hover over its keys.
    QWidget& Picture() const;
    QRect KeyRect(int key) const;
    QSize OuterSize() const { return m_outer; }

    // The colour of a level from 0 (coolest) to 1 (hottest), and of a key without a figure.
    static QColor HeatColour(double level);
    static QColor NoFigureColour();

private:
    void LayOut();
    void Refresh();

    QString m_dataDir;
    double m_factor;
    int m_sizeStep;
    HeatView m_view = HeatView::MissRate;
    KeyHeat m_heat;
    HeatSource m_details = HeatSource::Missing;
    HeatSource m_pairs = HeatSource::Missing;
    QString m_detailFile;
    QString m_pairFile;
    QSize m_outer;
    bool m_saveFailureTold = false;

    QLabel* m_viewCaption = nullptr;
    QRadioButton* m_byMisses = nullptr;
    QRadioButton* m_byTime = nullptr;
    KeyHeatPicture* m_picture = nullptr;
    QLabel* m_low = nullptr;
    QWidget* m_scale = nullptr;
    QLabel* m_high = nullptr;
    QWidget* m_noFigure = nullptr;
    QLabel* m_noFigureCaption = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_ok = nullptr;
};
