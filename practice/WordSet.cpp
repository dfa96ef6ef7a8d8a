#include "practice/WordSet.h"

#include "practice/wordlists/WordListData.h"

#include <array>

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
    info.MenuText = name + QStringLiteral("(&") + QLatin1Char(digit) + QLatin1Char(')');
    info.Suffix = suffix;
    info.Label = QStringLiteral("< ") + spaced + QStringLiteral(" >");
    // The gap after 英単語 is the ideographic space U+3000.
    info.Title = QStringLiteral("ピコラント英単語\u3000（") + spaced + QStringLiteral("）");
    info.Top15Caption = name + QStringLiteral("トップ15(&T)");
    info.Top99Caption = name + QStringLiteral("トップ99出力(&Q)");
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
        MakeInfo(QStringLiteral("基本英単語1500"), QStringLiteral("基本英単語1500"), '1',
                 QStringLiteral("1500"), Rgb(0, 0, 128)),
        MakeInfo(QStringLiteral("拡張基本英単語A-F"), QStringLiteral("拡張基本英単語 A-F"), '2',
                 QStringLiteral("A-F"), Rgb(10, 55, 97)),
        MakeInfo(QStringLiteral("拡張基本英単語G-P"), QStringLiteral("拡張基本英単語 G-P"), '3',
                 QStringLiteral("G-P"), Rgb(0, 64, 74)),
        MakeInfo(QStringLiteral("拡張基本英単語Q-Z"), QStringLiteral("拡張基本英単語 Q-Z"), '4',
                 QStringLiteral("Q-Z"), Rgb(34, 1, 88)),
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
