#include "wordbook/Edict.h"

#include "storage/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The real dictionary is about 19 MB; a file many times larger is not one.
constexpr qint64 MaxEdictBytes = 128 * 1024 * 1024;

// The ranking's keys, most significant first: marked archaic, obsolete or rare; not common; the
// sense of the match; whether the match heads its sense (a synonym further down, "航路:
// route/course/line/run", is a looser translation than the gloss that heads one, "走る: to
// run"); the number of senses.
constexpr int MarkedBit = 15;
constexpr int UncommonBit = 14;
constexpr int SenseShift = 10;
constexpr int MaxSense = 15;
constexpr int PositionShift = 8;
constexpr int MaxPosition = 1;
constexpr int MaxSenses = 255;

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Keys compared with ASCII letters case folded.
int CompareFolded(const char* a, int aLength, const char* b, int bLength) {
    const int common = std::min(aLength, bLength);
    for (int i = 0; i < common; ++i) {
        const char x = Folded(a[i]);
        const char y = Folded(b[i]);
        if (x != y)
            return (unsigned char)x < (unsigned char)y ? -1 : 1;
    }
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

struct Span {
    qsizetype Begin = 0;
    qsizetype End = 0;
    qsizetype Size() const { return End - Begin; }
};

// What the tags of a gloss say, as bits.
enum TagFlag : unsigned { Marked = 1, UsuallyKana = 2 };

unsigned FlagsOfTag(QByteArrayView tag) {
    unsigned flags = 0;
    qsizetype from = 0;
    while (from <= tag.size()) {
        qsizetype to = tag.indexOf(',', from);
        if (to < 0)
            to = tag.size();
        const QByteArrayView one = tag.sliced(from, to - from).trimmed();
        if (one == "arch" || one == "obs" || one == "ok" || one == "rare")
            flags |= Marked;
        else if (one == "uk")
            flags |= UsuallyKana;
        from = to + 1;
    }
    return flags;
}

bool IsSenseNumber(QByteArrayView tag) {
    return !tag.isEmpty() && tag.size() <= 3 &&
           std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A heading's first written form: "KANJI;KANJI2(oK)" gives "KANJI".
QByteArrayView FirstForm(QByteArrayView forms) {
    qsizetype end = forms.indexOf(';');
    if (end < 0)
        end = forms.size();
    const qsizetype note = forms.first(end).indexOf('(');
    if (note >= 0)
        end = note;
    return forms.first(end).trimmed();
}

struct Heading {
    QByteArrayView Written; // kanji, or the kana of an entry without kanji
    QByteArrayView Reading; // empty when the entry has no kanji
};

bool SplitHeading(QByteArrayView heading, Heading* out) {
    const qsizetype open = heading.indexOf('[') - 1;
    if (open < 0 || heading[open] != ' ') {
        out->Written = FirstForm(heading);
        out->Reading = {};
    } else {
        const qsizetype close = heading.indexOf(']', open);
        if (close < 0)
            return false;
        out->Written = FirstForm(heading.first(open));
        out->Reading = FirstForm(heading.sliced(open + 2, close - open - 2));
    }
    return !out->Written.isEmpty();
}

QStringDecoder& EucDecoder() {
    // Stateless: a lead byte cut off at the end of a form shows as U+FFFD instead of being held
    // back for bytes that never come.
    thread_local QStringDecoder decoder("EUC-JP", QStringConverter::Flag::Stateless);
    return decoder;
}

QString Decoded(QByteArrayView bytes) {
    QStringDecoder& decoder = EucDecoder();
    decoder.resetState();
    return decoder.decode(bytes);
}

// Katakana folded to hiragana: "リンゴ" and "りんご" are one reading.
QString FoldedReading(QString text) {
    for (QChar& c : text) {
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(char16_t(c.unicode() - 0x60));
    }
    return text;
}

// The key's hash, ASCII case folded: postings are sorted by it, so that building and looking up
// compare integers, and equal hashes are told apart by their keys.
std::uint32_t FoldedHash(const char* key, int length) {
    std::uint32_t hash = 2166136261u;
    for (int i = 0; i < length; ++i) {
        hash ^= (unsigned char)Folded(key[i]);
        hash *= 16777619u;
    }
    return hash;
}

// Where the heading ends: the first " /". A plain search for one byte, which the library's
// search for two bytes is many times slower than over a whole dictionary.
qsizetype HeadingEnd(QByteArrayView line) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    for (const char* at = begin; at < end;) {
        const auto* slash = static_cast<const char*>(std::memchr(at, '/', std::size_t(end - at)));
        if (!slash)
            return -1;
        if (slash > begin && slash[-1] == ' ')
            return slash - 1 - begin;
        at = slash + 1;
    }
    return -1;
}

class LineIndexer {
public:
    LineIndexer(const QByteArray& bytes, std::vector<EdictIndex::Posting>* postings)
        : m_bytes(bytes), m_postings(*postings) {}

    void Index(Span line);

private:
    struct Found {
        Span Gloss;
        int Sense;
        int Position; // of the gloss within its sense
        unsigned Flags;
    };

    void AddGloss(const Found& found);

    const QByteArray& m_bytes;
    std::vector<EdictIndex::Posting>& m_postings;
    // Kept from line to line: a dictionary has some 180,000 lines.
    std::vector<Span> m_glosses;
    std::vector<Found> m_found;
    std::size_t m_lineStart = 0; // the line's first posting
    qsizetype m_line = 0;
    bool m_common = false;
    int m_senses = 1;
    qsizetype m_writtenSize = 0;
    qsizetype m_readingSize = 0;
};

void LineIndexer::Index(Span line) {
    const QByteArrayView text = QByteArrayView(m_bytes).sliced(line.Begin, line.Size());
    const qsizetype slash = HeadingEnd(text);
    Heading heading;
    if (slash <= 0 || !text.endsWith('/') || !SplitHeading(text.first(slash), &heading))
        return; // damaged
    m_line = line.Begin;
    m_lineStart = m_postings.size();
    m_writtenSize = heading.Written.size();
    m_readingSize = heading.Reading.size();

    // The fields between the slashes; "(P)" marks a common entry, "EntL…" is an entry number.
    m_common = false;
    m_senses = 1;
    m_glosses.clear();
    qsizetype from = line.Begin + slash + 2;
    while (from < line.End) {
        const qsizetype to = m_bytes.indexOf('/', from);
        if (to < 0 || to >= line.End)
            break;
        const QByteArrayView field = QByteArrayView(m_bytes).sliced(from, to - from);
        if (field == "(P)")
            m_common = true;
        else if (!field.isEmpty() && !field.startsWith("EntL"))
            m_glosses.push_back({from, to});
        from = to + 1;
    }

    // Tags before the first sense number are the entry's; each number starts a sense whose
    // tags last until the next.
    unsigned entryFlags = 0;
    unsigned senseFlags = 0;
    int sense = 1;
    int position = 0;
    bool numbered = false;
    m_found.clear();
    for (std::size_t g = 0; g < m_glosses.size(); ++g) {
        const Span& field = m_glosses[g];
        qsizetype at = field.Begin;
        unsigned fieldFlags = 0;
        bool newSense = false;
        for (;;) {
            while (at < field.End && m_bytes[at] == ' ')
                ++at;
            if (at >= field.End || m_bytes[at] != '(')
                break;
            const qsizetype close = m_bytes.indexOf(')', at);
            if (close < 0 || close >= field.End)
                break;
            const QByteArrayView tag = QByteArrayView(m_bytes).sliced(at + 1, close - at - 1);
            // A note that opens the gloss, "(something) off", is part of it, not a tag.
            if (tag.contains(' ') && !tag.contains(','))
                break;
            if (IsSenseNumber(tag)) {
                sense = tag.toInt();
                if (!numbered && g == 0)
                    entryFlags |= fieldFlags;
                numbered = true;
                newSense = true;
                senseFlags = 0;
                position = 0;
            } else {
                const unsigned flags = FlagsOfTag(tag);
                fieldFlags |= flags;
                if (newSense)
                    senseFlags |= flags;
            }
            at = close + 1;
        }
        if (!numbered && g == 0)
            entryFlags |= fieldFlags;
        m_senses = std::max(m_senses, sense);
        m_found.push_back({{at, field.End}, sense, position++, entryFlags | senseFlags | fieldFlags});
    }
    for (const Found& found : m_found)
        AddGloss(found);
}

void LineIndexer::AddGloss(const Found& found) {
    // Trailing notes go: "apple (fruit)" is "apple".
    const Span gloss = found.Gloss;
    qsizetype end = gloss.End;
    for (;;) {
        while (end > gloss.Begin && m_bytes[end - 1] == ' ')
            --end;
        if (end <= gloss.Begin || m_bytes[end - 1] != ')')
            break;
        const qsizetype open = QByteArrayView(m_bytes).first(end).lastIndexOf('(');
        if (open < gloss.Begin)
            return;
        end = open;
    }
    qsizetype begin = gloss.Begin;
    if (end - begin > 3 && QByteArrayView(m_bytes).sliced(begin, 3) == "to ")
        begin += 3;
    const qsizetype length = end - begin;
    if (length <= 0 || length > MaxIndexedGloss)
        return;
    for (qsizetype i = begin; i < end; ++i) {
        const char c = m_bytes[i];
        if ((unsigned char)c >= 0x80 || c == '(' || c == ')' || c < ' ')
            return;
    }
    // One posting an entry and gloss: the first sense that has it.
    const char* key = m_bytes.constData() + begin;
    const std::uint32_t hash = FoldedHash(key, int(length));
    for (std::size_t p = m_lineStart; p < m_postings.size(); ++p) {
        const EdictIndex::Posting& other = m_postings[p];
        if (other.Hash == hash &&
            CompareFolded(m_bytes.constData() + other.Key, other.KeyLength, key, int(length)) == 0)
            return;
    }
    const bool usuallyKana = (found.Flags & UsuallyKana) && m_readingSize > 0;
    const qsizetype form = usuallyKana ? m_readingSize + m_writtenSize + 4 : m_writtenSize;
    EdictIndex::Posting posting;
    posting.Hash = hash;
    posting.Key = std::uint32_t(begin);
    posting.KeyLength = std::uint8_t(length);
    posting.Line = std::uint32_t(m_line);
    posting.Rank =
        std::uint16_t(((found.Flags & Marked) ? 1u << MarkedBit : 0u) | (m_common ? 0u : 1u << UncommonBit) |
                      unsigned(std::min(found.Sense, MaxSense)) << SenseShift |
                      unsigned(std::min(found.Position, MaxPosition)) << PositionShift |
                      unsigned(std::min(m_senses, MaxSenses)));
    // The top bit: shown by its kana.
    posting.Form = std::uint16_t(std::min<qsizetype>(form, 0x7FFF) | (usuallyKana ? 0x8000 : 0));
    m_postings.push_back(posting);
}

} // namespace

QString DefaultEdictPath() {
    return u"/usr/share/edict/edict"_s;
}

QString EdictAttribution() {
    return u"EDICT, © Electronic Dictionary Research and Development Group, CC BY-SA 4.0"_s;
}

QString EdictInstallHint() {
    return u"英単語の意味を表示するには辞書をインストールしてください: sudo apt install edict"_s;
}

QString JoinMeanings(const QStringList& meanings) {
    return meanings.join(u'・');
}

EdictIndex EdictIndex::Build(QByteArray bytes) {
    EdictIndex index;
    // Offsets are 32 bits.
    if (bytes.size() > MaxEdictBytes)
        return index;
    index.m_bytes = std::move(bytes);
    const QByteArray& data = index.m_bytes;
    // The real dictionary has a posting for every 36 bytes: reserved, a large vector need not grow.
    index.m_postings.reserve(std::size_t(data.size() / 34));
    LineIndexer indexer(data, &index.m_postings);
    qsizetype from = 0;
    while (from < data.size()) {
        qsizetype to = data.indexOf('\n', from);
        if (to < 0)
            to = data.size();
        qsizetype end = to;
        if (end > from && data[end - 1] == '\r')
            --end;
        indexer.Index({from, end});
        from = to + 1;
    }
    // Keys of one hash together, best first; the file's order last, so that equal ranks keep it.
    const auto order = [](const Posting& p) {
        return std::uint64_t(p.Hash) << 32 | std::uint64_t(p.Rank) << 16 | (p.Form & 0x7FFFu);
    };
    std::sort(index.m_postings.begin(), index.m_postings.end(), [&](const Posting& a, const Posting& b) {
        const std::uint64_t x = order(a);
        const std::uint64_t y = order(b);
        return x != y ? x < y : a.Line < b.Line;
    });
    // Copied to their size only when the guess was far off: the copy would double the peak.
    if (index.m_postings.capacity() - index.m_postings.size() > index.m_postings.size() / 8)
        index.m_postings.shrink_to_fit();
    return index;
}

EdictIndex EdictIndex::Read(const QString& path, QString* error) {
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        *error = EdictInstallHint();
        return {};
    }
    QFile file;
    QString reason;
    if (!OpenReadable(path, &file, &reason)) {
        *error = ReadFailureMessage(path, reason);
        return {};
    }
    const qint64 size = file.size();
    if (size > MaxEdictBytes) {
        *error = u"辞書ファイルが大きすぎます: %1"_s.arg(path);
        return {};
    }
    // Read at its size in one piece: no copies while it grows, and no room to spare kept.
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const qint64 read = file.read(bytes.data() + got, size - got);
        if (read < 0) {
            *error = ReadFailureMessage(path, file.errorString());
            return {};
        }
        if (read == 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    EdictIndex index = Build(std::move(bytes));
    if (index.IsEmpty())
        *error = u"辞書ファイルに見出しがありません: %1"_s.arg(path);
    return index;
}

std::size_t EdictIndex::MemoryBytes() const {
    return std::size_t(m_bytes.capacity()) + m_postings.capacity() * sizeof(Posting);
}

QStringList EdictIndex::Meanings(const QString& word) const {
    QString wanted = word;
    wanted.replace(u'_', u' ');
    wanted = wanted.trimmed();
    if (wanted.endsWith(u'.'))
        wanted.chop(1);
    wanted = wanted.trimmed();
    if (wanted.isEmpty() || wanted.size() > MaxIndexedGloss)
        return {};
    for (const QChar c : std::as_const(wanted)) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x80)
            return {};
    }
    const QByteArray key = wanted.toLatin1();
    const char* data = m_bytes.constData();
    const std::uint32_t hash = FoldedHash(key.constData(), int(key.size()));
    const auto first = std::partition_point(m_postings.begin(), m_postings.end(),
                                            [&](const Posting& p) { return p.Hash < hash; });
    auto last = first;
    while (last != m_postings.end() && last->Hash == hash)
        ++last;
    QStringList meanings;
    QSet<QString> readings;
    const auto take = [&](const Posting& p) {
        const QByteArrayView line = QByteArrayView(m_bytes).sliced(p.Line);
        const qsizetype headingEnd = HeadingEnd(line);
        Heading heading;
        if (headingEnd < 0 || !SplitHeading(line.first(headingEnd), &heading))
            return;
        const QString written = Decoded(heading.Written);
        const QString reading = Decoded(heading.Reading);
        const QString shown = (p.Form & 0x8000) ? reading + u'（' + written + u'）' : written;
        // One word written twice ("りんご（林檎）" and "リンゴ") is shown once, and so is one
        // form with two readings ("河" read かわ and がわ).
        const QString same = FoldedReading(reading.isEmpty() ? written : reading);
        if (written.isEmpty() || readings.contains(same) || meanings.contains(shown))
            return;
        readings.insert(same);
        meanings << shown;
    };
    // The gloss in the word's own case first ("May" is the month before "may" is かも), among
    // the unmarked entries and then among the marked ones.
    const auto marked =
        std::partition_point(first, last, [](const Posting& p) { return !(p.Rank >> MarkedBit); });
    for (const auto& [from, to] : {std::pair(first, marked), std::pair(marked, last)}) {
        for (int exact = 1; exact >= 0; --exact) {
            for (auto p = from; p != to && meanings.size() < MaxMeanings; ++p) {
                if (CompareFolded(data + p->Key, p->KeyLength, key.constData(), int(key.size())) != 0)
                    continue; // another key of the same hash
                const bool same = QByteArrayView(data + p->Key, p->KeyLength) == QByteArrayView(key);
                if (same == bool(exact))
                    take(*p);
            }
        }
    }
    return meanings;
}
