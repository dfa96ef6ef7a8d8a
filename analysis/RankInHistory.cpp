#include "analysis/RankInHistory.h"

#include "platform/CodePage.h"
#include "practice/Format.h"
#include "records/History.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Character positions in a finished-run line, from 0: the set tag without its space, the time.
constexpr qsizetype TagAt = 21;
constexpr qsizetype TagChars = 4;
constexpr qsizetype TimeAt = 27;
constexpr qsizetype TimeChars = 7;
// When the 21 characters before the tag are single bytes, the tag's four double-byte characters
// take 8 bytes from byte 21 and the time field starts 4 bytes after its character position.
constexpr qsizetype TagBytes = 2 * TagChars;
constexpr qsizetype TimeByteAt = TimeAt + TagChars;
constexpr qsizetype FieldsEndByte = TimeByteAt + TimeChars;

constexpr int MaxEntries = 32767; // the count was a 16-bit integer

bool SingleBytes(const char* bytes, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

char16_t Unit(char c) {
    return static_cast<unsigned char>(c);
}
char16_t Unit(QChar c) {
    return c.unicode();
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A time as the history writes it: "#0.000" right-aligned in seven characters. Such texts sort
// in numeric order, so counting them needs no sort.
template <typename Char> bool RegularTime(const Char* field, qsizetype size, qint64* ms) {
    if (size != TimeChars || Unit(field[3]) != u'.')
        return false;
    qsizetype i = 0;
    while (i < 3 && Unit(field[i]) == u' ')
        ++i;
    if (i == 3 || (Unit(field[i]) == u'0' && i < 2))
        return false; // no integer digit, or a leading zero
    qint64 value = 0;
    for (; i < TimeChars; ++i) {
        if (i == 3)
            continue;
        if (!IsDigit(Unit(field[i])))
            return false;
        value = value * 10 + (Unit(field[i]) - u'0');
    }
    *ms = value;
    return true;
}

// The number a text starts with, spaces ignored; 0 when it starts with none.
double LeadingNumber(const QString& text) {
    QString compact = text;
    compact.remove(u' ').remove(u'\t');
    qsizetype end = 0;
    const auto digits = [&] {
        while (end < compact.size() && IsDigit(compact[end].unicode()))
            ++end;
    };
    if (end < compact.size() && (compact[end] == u'+' || compact[end] == u'-'))
        ++end;
    digits();
    if (end < compact.size() && compact[end] == u'.')
        ++end;
    digits();
    bool ok = false;
    const double value = compact.left(end).toDouble(&ok);
    return ok ? value : 0;
}

struct Tally {
    QString Tag;           // four characters
    QByteArray TagInBytes; // the same in code page 932
    quint64 TagWord = 0;   // its eight bytes as one word
    qint64 ShownMs = 0;
    bool Listing = false; // keep every field's text for the sort
    int Entries = 0;
    int Faster = 0;
    bool Equal = false;
    bool Irregular = false; // a field that would not sort in numeric order
    QStringList Fields;

    bool Full() const { return Entries > MaxEntries; }
};

void TakeField(Tally& tally, const QString& field) {
    ++tally.Entries;
    tally.Fields << field;
}

template <typename Char> void CountField(Tally& tally, const Char* field, qsizetype size) {
    ++tally.Entries;
    qint64 ms = 0;
    if (!RegularTime(field, size, &ms))
        tally.Irregular = true;
    else if (ms < tally.ShownMs)
        ++tally.Faster;
    else if (ms == tally.ShownMs)
        tally.Equal = true;
}

// Any line that is not plain single bytes where the fields are: decoded, positions by character.
void DecodedLine(Tally& tally, const char* line, qsizetype size) {
    const QString text = FromAnsi(QByteArrayView(line, size));
    if (QStringView(text).mid(TagAt, TagChars) != tally.Tag)
        return;
    const QString field = text.mid(TimeAt, TimeChars);
    if (tally.Listing)
        TakeField(tally, field);
    else
        CountField(tally, field.constData(), field.size());
}

quint64 Load8(const char* bytes) {
    quint64 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

constexpr quint64 HighBits = 0x8080808080808080ULL;

// Any length and any bytes.
void AnyLine(Tally& tally, const char* line, qsizetype size) {
    const qsizetype head = std::min(size, TagAt);
    if (!SingleBytes(line, 0, head))
        return DecodedLine(tally, line, size);
    if (size < TagAt + TagBytes || std::memcmp(line + TagAt, tally.TagInBytes.constData(), TagBytes) != 0)
        return; // the tag's characters cannot be there
    if (size < FieldsEndByte || !SingleBytes(line, TagAt + TagBytes, FieldsEndByte))
        return DecodedLine(tally, line, size);
    if (tally.Listing)
        TakeField(tally, QString::fromLatin1(line + TimeByteAt, TimeChars));
    else
        CountField(tally, line + TimeByteAt, TimeChars);
}

// The same, eight bytes at a time for the lines the history writes.
void Line(Tally& tally, const char* line, qsizetype size) {
    if (size < FieldsEndByte || tally.Listing)
        return AnyLine(tally, line, size);
    if (((Load8(line) | Load8(line + 8) | Load8(line + TagAt - 8)) & HighBits) != 0)
        return DecodedLine(tally, line, size);
    if (Load8(line + TagAt) != tally.TagWord)
        return;
    const qsizetype after = TagAt + TagBytes;
    if (((Load8(line + after) | Load8(line + FieldsEndByte - 8)) & HighBits) != 0)
        return DecodedLine(tally, line, size);
    CountField(tally, line + TimeByteAt, TimeChars);
}

void Lines(Tally& tally, const QByteArray& bytes) {
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (at < end && !tally.Full()) {
        const auto* newline = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        const char* lineEnd = newline ? newline : end;
        const char* textEnd = lineEnd > at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        Line(tally, at, textEnd - at);
        at = lineEnd + 1;
    }
}

// Files that cannot be read are left out.
void Scan(Tally& tally, const QStringList& files) {
    QByteArray bytes;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        bytes.resize(file.size());
        const qint64 read = file.read(bytes.data(), bytes.size());
        if (read < 0)
            continue;
        bytes.resize(read);
        Lines(tally, bytes);
        if (tally.Full())
            return;
    }
}

// The list sorted as texts and walked in that order, for fields that are not all regular.
int RankInSortedTexts(QStringList fields, double shown) {
    std::sort(fields.begin(), fields.end());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const double value = LeadingNumber(fields[i]);
        if (value == shown)
            return int(i) + 1;
        if (value > shown)
            return int(i);
    }
    return int(fields.size());
}

HistoryRank Result(int rank, int entries) {
    HistoryRank result;
    result.Entries = entries;
    if (entries == 0 || entries > MaxEntries) {
        result.Overflow = true;
        result.Text = u"OverFlow"_s;
        result.ToolTip = u"順位取得不可"_s;
        return result;
    }
    result.Rank = rank;
    result.Text = QString::number(rank) + u" 位"_s;
    result.ToolTip = u"打切り "_s + QString::number(entries) + u" 回"_s;
    return result;
}

} // namespace

HistoryRank RankInHistory(const QString& dataDir, int set, float shownTime) {
    QStringList files;
    QDirIterator found(QDir(dataDir.isEmpty() ? u"."_s : dataDir).filePath(HistoryFolderName()),
                       {u"*t.txt"_s}, QDir::Files);
    while (found.hasNext())
        files << found.next();

    const QString shownText = Format(shownTime, u"0.000"_s);
    const double shown = shownText.toDouble();
    Tally tally;
    tally.Tag = SetTag(set).mid(1);
    tally.TagInBytes = ToAnsi(tally.Tag);
    if (tally.TagInBytes.size() != TagBytes)
        return Result(0, 0);
    tally.TagWord = Load8(tally.TagInBytes.constData());
    tally.ShownMs = std::llround(shown * 1000);
    Scan(tally, files);
    if (tally.Full() || !tally.Irregular)
        return Result(tally.Faster + (tally.Equal ? 1 : 0), tally.Entries);

    // Hand-edited lines: take every field again as text, as the sort sees them.
    Tally listing;
    listing.Tag = tally.Tag;
    listing.TagInBytes = tally.TagInBytes;
    listing.Listing = true;
    Scan(listing, files);
    return Result(RankInSortedTexts(listing.Fields, shown), listing.Entries);
}
