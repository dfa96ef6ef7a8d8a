#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodePage = "windows-31j";
}

QByteArray ToAnsi(const QString& text) {
    if (text.isEmpty())
        return {};
    QStringEncoder encoder(kCodePage);
    return encoder.encode(text);
}

QString FromAnsi(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return {};
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

qsizetype AnsiLength(const QString& text) {
    return ToAnsi(text).size();
}
