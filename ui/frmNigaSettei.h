#pragma once

#include <QDialog>

struct FrameSize;
struct Settings;
class QLabel;
class QLineEdit;

// The weak-word threshold: how many seconds a key slower than the 1st-place pace makes a
// word weak.
class frmNigaSettei final : public QDialog {
    Q_OBJECT

public:
    frmNigaSettei(Settings& settings, int sizeStep, QWidget* parent = nullptr);

    // Modal, just under the main window's top bar, 4600 twips in; keepOnScreen: opened from the
    // compact popup or READY's keys. True when the threshold changed (the caller saves the settings).
    static bool Show(QWidget& mainWindow, Settings& settings, int sizeStep, const FrameSize& frame,
                     bool keepOnScreen = false);

    static double Factor(int sizeStep);

private:
    void Confirm();

    Settings& m_settings;
    QLabel* m_info;
    QLineEdit* m_input;
};
