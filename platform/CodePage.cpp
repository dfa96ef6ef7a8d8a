#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>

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

// Printable ASCII, tab and the line ends are the same bytes in the code page, and most texts of
// the record files hold nothing else: they need no converter. (Some other controls are swapped.)
constexpr bool IsPlainAscii(char16_t c) {
    return (c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\n' || c == u'\r';
}

// UTF-16 units of the character at i: a surrogate pair is one character.
qsizetype CharacterLength(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Whether the code page holds one character; its bytes appended when it does. Through a buffer
// on the stack: a text the code page lacks characters of is encoded one character at a time.
bool EncodeCharacter(QStringView character, QByteArray* bytes) {
    SharedEncoder& encoder = SharedEncoder::Fresh();
    QVarLengthArray<char, 16> buffer(encoder.requiredSpace(character.size()));
    const char* end = encoder.appendToBuffer(buffer.data(), character);
    if (encoder.hasError() || end == buffer.data())
        return false;
    bytes->append(buffer.data(), end - buffer.data());
    return true;
}

} // namespace

QByteArray ToAnsi(const QString& text) {
    if (text.isEmpty())
        return {};
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return IsPlainAscii(c.unicode()); }))
        return text.toLatin1();
    SharedEncoder& encoder = SharedEncoder::Fresh();
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // The converter writes a code the code page leaves undefined for what it lacks; Windows
    // writes "?" for each such character, and so do we.
    bytes.clear();
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        if (IsPlainAscii(view[i].unicode())) {
            bytes += char(view[i].unicode());
            ++i;
            continue;
        }
        const qsizetype length = CharacterLength(view, i);
        if (!EncodeCharacter(view.sliced(i, length), &bytes))
            bytes += '?';
        i += length;
    }
    return bytes;
}

QString FromAnsi(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return {};
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return IsPlainAscii(char16_t(uchar(c))); }))
        return QString::fromLatin1(bytes);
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
