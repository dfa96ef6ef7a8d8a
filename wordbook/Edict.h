#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Japanese meanings of English words, looked up the other way round in an EDICT file (the
// EDRDG's Japanese-English dictionary: one entry a line, "KANJI [KANA] /(pos) gloss/gloss/…/(P)/",
// EUC-JP). An entry means a word when one of its glosses is exactly the word, once the "(…)"
// notes and a leading "to " are set aside, in any case.
constexpr int MaxMeanings = 3;
// Longer glosses are never an entry of a word list, nor worth the memory.
constexpr int MaxIndexedGloss = 32;

QString DefaultEdictPath(); // "/usr/share/edict/edict"
QString EdictAttribution(); // "EDICT, © Electronic Dictionary Research and Development Group, CC BY-SA 4.0"
QString EdictInstallHint(); // the one line saying how to get meanings when there is no dictionary

// The index from glosses to entries, built once over the file's bytes, which it keeps: entries
// are decoded only when a lookup shows them.
class EdictIndex {
public:
    EdictIndex() = default;
    // A damaged line is left out; the rest is indexed.
    static EdictIndex Build(QByteArray bytes);
    // The file at path; an empty index (and a message) when it is missing or cannot be read, a
    // folder, a FIFO or larger than any real dictionary.
    static EdictIndex Read(const QString& path, QString* error);

    bool IsEmpty() const { return m_postings.empty(); }
    std::size_t Postings() const { return m_postings.size(); }
    std::size_t MemoryBytes() const;

    // The word's meanings, best first, at most MaxMeanings: a gloss in the word's own case before
    // one in another case, common entries ("(P)") before others, the match in an earlier sense
    // first, then the match that heads its sense, fewer senses first, archaic, obsolete and rare
    // ones last, then the shorter form. A word usually written in kana ("(uk)") shows as its kana
    // with the kanji in brackets: "りんご（林檎）". "_" in the word stands for a space, a
    // trailing "." ("May.") is dropped.
    QStringList Meanings(const QString& word) const;

    struct Posting {
        std::uint32_t Key = 0;  // the gloss's first byte in the file
        std::uint32_t Line = 0; // the entry's first byte
        std::uint8_t KeyLength = 0;
        std::uint16_t Rank = 0; // the ranking's keys, packed: smaller is better
        std::uint16_t Form = 0; // the display form's length in bytes, the last tie-break
    };

private:
    QByteArray m_bytes;
    std::vector<Posting> m_postings; // sorted by key (ASCII case folded), then rank
};

// The meanings as one text: "りんご（林檎）・リンゴ".
QString JoinMeanings(const QStringList& meanings);
