#pragma once

#include <QDialog>

// Tells the user that the entry is on the clipboard for the mail they start by hand.
class frmCopyOK final : public QDialog {
    Q_OBJECT

public:
    explicit frmCopyOK(int sizeStep, QWidget* parent = nullptr);

    // Modal, centred over owner (over the screen without one).
    static void Show(QWidget* owner, int sizeStep);
};
