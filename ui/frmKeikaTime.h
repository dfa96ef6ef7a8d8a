#pragma once

#include <QDialog>

#include <array>

struct Settings;
class QRadioButton;

// Whether the elapsed time, the lap times and the miss count show during a run.
class frmKeikaTime final : public QDialog {
    Q_OBJECT

public:
    frmKeikaTime(Settings& settings, int sizeStep, QWidget* parent = nullptr);

private:
    void Confirm();

    Settings& m_settings;
    std::array<QRadioButton*, 3> m_hide{};
};
