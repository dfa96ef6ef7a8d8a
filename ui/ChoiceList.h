#pragma once

#include <QListWidget>

// A list whose rows are chosen only by the user. A plain list makes its first row current when
// it gets the focus with none current, and a window that acts on the current row would then
// act on a row nobody picked (edit or delete it, drill it, show it).
class ChoiceList : public QListWidget {
public:
    explicit ChoiceList(QWidget* parent = nullptr) : QListWidget(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override;
};
