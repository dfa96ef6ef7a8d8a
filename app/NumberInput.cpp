#include "app/NumberInput.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

bool ReadPlainNumber(const QString& text, double* value) {
    static const QRegularExpression number(u"^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"_s);
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}
