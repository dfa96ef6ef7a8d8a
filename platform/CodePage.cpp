#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char* kCodePage = "windows-31j";

// Opening a converter costs far more than converting a field, and a record file holds
// thousands of texts: each thread keeps one encoder and one decoder, reset before every text.
// Stateless: a lone high surrogate at the end counts as an error instead of waiting for more.
class SharedEncoder : public QStringEncoder {
public:
    SharedEncoder() : QStringEncoder(kCodePage, QStringConverter::Flag::Stateless) {}

    // A reset keeps the error of the last text that had one; it is cleared by hand so that
    // every text reports the characters the code page lacks on its own.
    static SharedEncoder& Fresh() {
        thread_local SharedEncoder encoder;
        encoder.resetState();
        encoder.state.invalidChars = 0;
        return encoder;
    }
};

// Nothing of the last text (a lead byte held back at its end) reaches the next.
QStringDecoder& SharedDecoder() {
    thread_local QStringDecoder decoder(kCodePage);
    decoder.resetState();
    return decoder;
}

// UTF-16 units of the character at i: a surrogate pair is one character.
qsizetype CharacterLength(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Whether the code page holds one character; its bytes when it does.
bool EncodeCharacter(QStringView character, QByteArray* bytes) {
    SharedEncoder& encoder = SharedEncoder::Fresh();
    *bytes = encoder.encode(character);
    return !encoder.hasError() && !bytes->isEmpty();
}

} // namespace

QByteArray ToAnsi(const QString& text) {
    if (text.isEmpty())
        return {};
    SharedEncoder& encoder = SharedEncoder::Fresh();
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // The converter writes a code the code page leaves undefined for what it lacks; Windows
    // writes "?" for each such character, and so do we.
    bytes.clear();
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        const qsizetype length = CharacterLength(view, i);
        QByteArray one;
        bytes += EncodeCharacter(view.sliced(i, length), &one) ? one : QByteArray(1, '?');
        i += length;
    }
    return bytes;
}

QString FromAnsi(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return {};
    return SharedDecoder().decode(bytes);
}

qsizetype AnsiLength(const QString& text) {
    return ToAnsi(text).size();
}

QString FirstNonAnsiCharacter(const QString& text) {
    SharedEncoder& encoder = SharedEncoder::Fresh();
    const QByteArray whole = encoder.encode(text);
    if (!encoder.hasError() && !whole.isEmpty())
        return {};
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        const qsizetype length = CharacterLength(view, i);
        QByteArray one;
        if (!EncodeCharacter(view.sliced(i, length), &one))
            return view.sliced(i, length).toString();
        i += length;
    }
    return {};
}
