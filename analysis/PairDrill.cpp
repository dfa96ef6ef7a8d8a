/*
 * Turns the slowest-pair picks into a drill: FindPairDrill keeps each distinct pick that is two
 * lowercase letters and lists the indices of the words holding any of them, setting Reason when
 * either list comes out empty, and BuildPairDrill draws a run text among those indices only when
 * nothing set a Reason.
 */
#include "analysis/PairDrill.h"

using namespace Qt::StringLiterals;

namespace {

bool IsPair(const QString& letters) {
    return letters.size() == 2 && letters[0] >= u'a' && letters[0] <= u'z' && letters[1] >= u'a' &&
           letters[1] <= u'z';
}

} // namespace

PairDrill FindPairDrill(const QStringList& words, const std::array<PairPick, SlowPairCount>& picks,
                        LastEntry last) {
    PairDrill drill;
    // A short file repeats its last pick; an empty one gives picks without letters.
    for (const PairPick& pick : picks) {
        if (IsPair(pick.Letters) && !drill.Pairs.contains(pick.Letters))
            drill.Pairs << pick.Letters;
    }
    if (drill.Pairs.isEmpty()) {
        drill.Reason = u"データが不足しています。"_s;
        return drill;
    }
    // With NeverDrawn the last word is left out of the search, so 10 words give indices 0 to 8; an
    // empty list gives -1 and the loop does not run.
    const int drawable = static_cast<int>(words.size()) - (last == LastEntry::NeverDrawn ? 1 : 0);
    for (int k = 0; k < drawable; ++k) {
        const QString& word = words.at(k);
        for (const QString& pair : std::as_const(drill.Pairs)) {
            // The break lists a word once even when it holds several of the pairs.
            if (word.contains(pair)) {
                drill.Entries << k;
                break;
            }
        }
    }
    if (drill.Entries.isEmpty())
        drill.Reason = u"注意すべき文字の並びを含む単語がありません。"_s;
    return drill;
}

PairDrill BuildPairDrill(const QStringList& words, const std::array<PairPick, SlowPairCount>& picks,
                         LastEntry last, RandomSource& random, double clockMs) {
    PairDrill drill = FindPairDrill(words, picks, last);
    if (drill.Ready())
        BuildRunTextAmong(drill.Text, words, drill.Entries, random, clockMs);
    return drill;
}
