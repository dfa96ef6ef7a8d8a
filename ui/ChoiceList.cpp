#include "ui/ChoiceList.h"

#include <QFocusEvent>

void ChoiceList::focusInEvent(QFocusEvent* event) {
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(event);
        return;
    }
    // The view leaves the current row alone only for a focus that comes with a click, which
    // chooses a row by itself.
    QFocusEvent asClick(event->type(), Qt::MouseFocusReason);
    QListWidget::focusInEvent(&asClick);
}
