/*
 * Declares the modal dialog that edits the miss limit and BackSpace mode, writing them back only
 * on OK.
 */
#pragma once

#include <QDialog>

struct Settings;
class QCheckBox;
class QLabel;
class QLineEdit;

// The miss limit and BackSpace mode.
class frmMiss final : public QDialog {
    Q_OBJECT

public:
    frmMiss(Settings& settings, int sizeStep, QWidget* parent = nullptr);

private:
    void Confirm();

    Settings& m_settings;
    QLabel* m_info;
    QLineEdit* m_limit;
    QCheckBox* m_backSpace;
};
