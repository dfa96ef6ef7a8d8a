#pragma once

#include "ui/Layout.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

// The warning that ends a run: a dark red message and OK.
class frmKeikoku final : public QDialog {
    Q_OBJECT

public:
    // compactOwnerWidth: in compact mode the warning covers the main window exactly, as wide as
    // this (outer, twips) and as high as the strip frame's bottom allows.
    frmKeikoku(const QString& message, int sizeStep, const FrameSize& frame, QWidget* parent = nullptr,
               std::optional<double> compactOwnerWidth = std::nullopt);

    // Centred over the owner; topOffsetTwips puts its top that far below the owner's top instead.
    void PlaceOver(const QWidget& owner, std::optional<double> topOffsetTwips = std::nullopt);

    // Places and runs the warning modally (through MessageBox, so tests need no click).
    static void Warn(QWidget& owner, const QString& message, int sizeStep, const FrameSize& frame,
                     std::optional<double> topOffsetTwips = std::nullopt, bool compact = false);

private:
    void LayOutCompact(const KeikokuLayout::Step& step, QSize client);

    QLabel* m_message;
    QPushButton* m_ok;
    QSize m_outer; // the table's outer size: the frame is not known before the dialog shows
    bool m_compact = false;
};
