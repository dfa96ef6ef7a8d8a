#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// Small helpers every window uses to build and colour its controls.
QColor SetColourOf(int set);
void SetTextColour(QWidget& widget, const QColor& colour);
QLabel* NewLabel(const QString& text, const QString& name, QWidget* parent);
