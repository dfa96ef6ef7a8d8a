#include "practice/RunKeys.h"

#include <QChar>
#include <Qt>

char16_t RunKeyCode(int qtKey, QStringView text) {
    if (qtKey == Qt::Key_Backspace)
        return 8;
    if (qtKey == Qt::Key_Space)
        return 32;
    if (text.size() != 1)
        return 0;
    const QChar typed = text.front();
    // Delete (0x7F) and the C0 and C1 controls have a text but type nothing.
    if (!typed.isPrint() || typed.category() == QChar::Other_Control)
        return 0;
    return typed.unicode();
}
