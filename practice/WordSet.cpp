#include "practice/WordSet.h"

#include "practice/wordlists/WordListData.h"

#include <array>

using namespace Qt::StringLiterals;

static_assert(WordListSetCount == WordSetCount && WordListLength == WordsPerSet);

namespace {

// Red in the low byte, as the record files keep colours.
constexpr quint32 Rgb(quint32 red, quint32 green, quint32 blue) {
    return red | green << 8 | blue << 16;
}

// name: as in the menus ("拡張基本英単語A-F"); spaced: as in the label and title ("拡張基本英単語 A-F").
WordSetInfo MakeInfo(const QString& name, const QString& spaced, char digit, const QString& suffix,
                     quint32 colour) {
    WordSetInfo info;
    info.Name = name;
    info.MenuText = name + u"(&"_s + QLatin1Char(digit) + QLatin1Char(')');
    info.Suffix = suffix;
    info.Label = u"< "_s + spaced + u" >"_s;
    // The gap after 英単語 is the ideographic space U+3000.
    info.Title = u"ピコラント英単語\u3000（"_s + spaced + u"）"_s;
    info.Top15Caption = name + u"トップ15(&T)"_s;
    info.Top99Caption = name + u"トップ99出力(&Q)"_s;
    info.Colour = colour;
    return info;
}

struct OwnList {
    WordSetInfo Info;
    QStringList Entries;
};

// The program has one main window and one list in use at a time.
OwnList& CurrentOwnList() {
    static OwnList list;
    return list;
}

} // namespace

int ValidWordSet(int set) {
    return set >= 0 && set < WordSetCount ? set : 0;
}

int ValidSetOrList(int set) {
    return set == OwnListSet && OwnListInUse() ? set : ValidWordSet(set);
}

bool OwnListInUse() {
    return !CurrentOwnList().Entries.isEmpty();
}

void UseOwnList(const WordSetInfo& info, const QStringList& entries) {
    CurrentOwnList() = OwnList{info, entries};
}

const WordSetInfo& WordSetInfoOf(int set) {
    static const std::array<WordSetInfo, WordSetCount> table = {
        MakeInfo(u"基本英単語1500"_s, u"基本英単語1500"_s, '1', u"1500"_s, Rgb(0, 0, 128)),
        MakeInfo(u"拡張基本英単語A-F"_s, u"拡張基本英単語 A-F"_s, '2', u"A-F"_s, Rgb(10, 55, 97)),
        MakeInfo(u"拡張基本英単語G-P"_s, u"拡張基本英単語 G-P"_s, '3', u"G-P"_s, Rgb(0, 64, 74)),
        MakeInfo(u"拡張基本英単語Q-Z"_s, u"拡張基本英単語 Q-Z"_s, '4', u"Q-Z"_s, Rgb(34, 1, 88)),
    };
    if (ValidSetOrList(set) == OwnListSet)
        return CurrentOwnList().Info;
    return table[ValidWordSet(set)];
}

const QStringList& WordList(int set) {
    // Built once; 6000 short strings are cheaper to keep than to rebuild on every set change.
    static const std::array<QStringList, WordSetCount> lists = [] {
        std::array<QStringList, WordSetCount> built;
        for (int s = 0; s < WordSetCount; ++s) {
            built[s].reserve(WordsPerSet);
            for (const char* entry : WordListData[s])
                built[s].append(QString::fromLatin1(entry));
        }
        return built;
    }();
    if (ValidSetOrList(set) == OwnListSet)
        return CurrentOwnList().Entries;
    return lists[ValidWordSet(set)];
}
