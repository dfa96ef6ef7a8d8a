#include "practice/KeyMap.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Captions of keys 0 to 46 in index order: the four rows of the JIS keyboard.
constexpr char16_t Captions[] = u"1234567890-^\\"
                                u"QWERTYUIOP@["
                                u"ASDFGHJKL;:]"
                                u"ZXCVBNM,./";
constexpr int CaptionedKeys = int(std::size(Captions)) - 1;
static_assert(CaptionedKeys == 47);

int KeyCaptioned(char16_t caption) {
    for (int key = 0; key < CaptionedKeys; ++key) {
        if (Captions[key] == caption)
            return key;
    }
    return NoKey;
}

// Capitals whose key the left hand types; they take the right Shift, all others the left.
constexpr QStringView LeftHandCapitals = u"ABCDEFGQRSTVWXZ";

} // namespace

KeyStroke KeyOf(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'a' && c <= u'z')
        return {KeyCaptioned(c - u'a' + u'A'), NoKey};
    if (c >= u'A' && c <= u'Z')
        return {KeyCaptioned(c), LeftHandCapitals.contains(character) ? RightShiftKey : LeftShiftKey};
    if ((c >= u'0' && c <= u'9') || c == u'-' || c == u',' || c == u'.')
        return {KeyCaptioned(c), NoKey};
    switch (c) {
    case u'_':
        return {SpaceKey, NoKey};
    case u'$': // Shift+4
        return {KeyCaptioned(u'4'), RightShiftKey};
    case u'\'': // Shift+7
        return {KeyCaptioned(u'7'), LeftShiftKey};
    default:
        return {};
    }
}

QString KeyCaption(int key) {
    if (key == BackSpaceKey)
        return u"BS"_s;
    if (key < 0 || key >= CaptionedKeys)
        return QString();
    return QString(QChar(Captions[key]));
}

int LetterNumber(QStringView text) {
    if (text.size() != 1)
        return 0;
    const char16_t c = text.front().unicode();
    return c >= u'a' && c <= u'z' ? c - u'a' + 1 : 0;
}

QString NumberLetter(QStringView text, const QString& previous) {
    // Only the plain decimal texts: "01", "+1" or " 1" are not among them.
    if (text.isEmpty() || text.size() > 2 || text.front() == u'0')
        return previous;
    int number = 0;
    for (const QChar digit : text) {
        if (digit < u'0' || digit > u'9')
            return previous;
        number = number * 10 + (digit.unicode() - u'0');
    }
    if (number > 26)
        return previous;
    return QString(QChar(u'a' + number - 1));
}
