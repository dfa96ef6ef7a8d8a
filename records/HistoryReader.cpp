/*
 * Reads the finished-run lines of the daily history back, and avoids decoding most of them.
 * HistoryLines::Parse compares a line's bytes with the set's tag in code page 932. When the 21
 * bytes before the tag are single bytes and the tag's eight bytes match, fields are cut straight
 * from the bytes, four bytes later than their character positions. Lines of any other shape are
 * decoded and cut by character. Each field is packed into a HistoryField, two 64-bit words holding
 * up to seven UTF-16 units and a count, so fields copy and compare without allocation.
 * HistoryFolder lists and reads files. ReadLines and ReadStart register a thread-local Walk, so
 * Read calls for that file return successive pieces instead of the whole file.
 */
#include "records/HistoryReader.h"

#include "platform/CodePage.h"
#include "practice/OwnWordList.h"
#include "records/History.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Character positions in a finished-run line, from 0.
constexpr qsizetype TagAt = 21;
constexpr qsizetype TagChars = 4;
constexpr qsizetype TotalAt = 27;
constexpr qsizetype TotalChars = 7;
constexpr qsizetype FirstLapAt = 40;
constexpr qsizetype LapPitch = 8;
constexpr qsizetype LapChars = 6;
// TotalEnd is 34 and LapsEnd is 40 + 56 + 6 = 102: each is one past the last character that the
// reader needs.
constexpr qsizetype TotalEnd = TotalAt + TotalChars;
constexpr qsizetype LapsEnd = FirstLapAt + 7 * LapPitch + LapChars;
// The tag's four characters are double-byte: when the 21 characters before it are single bytes,
// every character after it lies this many bytes later.
constexpr qsizetype TagBytes = 2 * TagChars;
// ByteShift is 8 - 4 = 4. Character 27, the total, starts at byte 31, and AfterTagByte is 21 + 8 =
// 29.
constexpr qsizetype ByteShift = TagBytes - TagChars;
constexpr qsizetype AfterTagByte = TagAt + TagBytes;

// ANDing a word with this keeps each byte's top bit, so the result is non-zero exactly when one of
// the eight bytes is 0x80 or above.
constexpr quint64 HighBits = 0x8080808080808080ULL;

// memcpy reads eight bytes with no alignment requirement. The word is only masked per byte or
// compared with a word loaded the same way, so byte order does not matter.
quint64 Load8(const char* bytes) {
    quint64 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Checks [from, to) a word at a time, then the rest byte by byte. From 29 to 106, nine words cover
// bytes 29 to 100 and bytes 101 to 105 are checked singly.
bool SingleBytes(const char* bytes, qsizetype from, qsizetype to) {
    qsizetype i = from;
    for (; i + 8 <= to; i += 8) {
        if ((Load8(bytes + i) & HighBits) != 0)
            return false;
    }
    for (; i < to; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Characters [at, at + count) of a line whose characters from TagAt + TagChars on lie ByteShift
// bytes later; what lies past the end is left out.
HistoryField ShiftedField(QByteArrayView line, qsizetype at, qsizetype count) {
    // Lap 0 at character 40 starts at byte 44. A field cut short by the line's end is shortened,
    // and a field starting past the end is empty.
    const qsizetype from = at + ByteShift;
    if (from >= line.size())
        return {};
    return HistoryField::FromAscii(line.data() + from, std::min(count, line.size() - from));
}

// The same cut by character, used for decoded lines.
HistoryField DecodedField(QStringView text, qsizetype at, qsizetype count) {
    if (at >= text.size())
        return {};
    return HistoryField(text.mid(at, count));
}

} // namespace

// HistoryField

HistoryField::HistoryField(QStringView text) {
    // Characters past MaxChars are dropped. Characters 0 to 3 go to m_high at bits 48, 32, 16 and
    // 0; characters 4 to 6 go to m_low at bits 48, 32 and 16. Comparing the two words as integers
    // therefore orders fields as their texts.
    const qsizetype size = std::min(text.size(), MaxChars);
    for (qsizetype i = 0; i < size; ++i) {
        const quint64 unit = text[i].unicode();
        if (i < 4)
            m_high |= unit << (48 - 16 * i);
        else
            m_low |= unit << (48 - 16 * (i - 4));
    }
    // A count of at most 7 fits the low byte, below character 6, which starts at bit 16.
    m_low |= quint64(size);
}

HistoryField HistoryField::FromAscii(const char* bytes, qsizetype size) {
    HistoryField field;
    size = std::min(size, MaxChars);
    for (qsizetype i = 0; i < size; ++i) {
        // Each byte becomes one unit as it is, so bytes below 0x80 give the same field as decoding
        // them would.
        const quint64 unit = static_cast<unsigned char>(bytes[i]);
        if (i < 4)
            field.m_high |= unit << (48 - 16 * i);
        else
            field.m_low |= unit << (48 - 16 * (i - 4));
    }
    field.m_low |= quint64(size);
    return field;
}

QString HistoryField::Text() const {
    QString text(Size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < Size(); ++i)
        text[i] = QChar(At(i));
    return text;
}

HistoryField HistoryField::Trimmed() const {
    qsizetype from = 0;
    qsizetype to = Size();
    while (from < to && At(from) == u' ')
        ++from;
    while (to > from && At(to - 1) == u' ')
        --to;
    // A field with no outer spaces is returned as it is, without repacking.
    if (from == 0 && to == Size())
        return *this;
    // A trimmed field has at most MaxChars units, so this stack array always fits it.
    char16_t units[MaxChars];
    for (qsizetype i = from; i < to; ++i)
        units[i - from] = At(i);
    return HistoryField(QStringView(units, to - from));
}

bool HistoryField::Thousandths(qint64* value) const {
    const qsizetype size = Size();
    // The point must stand four from the end. Example: " 12.345" has size 7 and its point at 3;
    // one space is skipped, and digits 1, 2, 3, 4, 5 give 12345.
    const qsizetype point = size - 4;
    if (point < 1 || At(point) != u'.')
        return false;
    qsizetype i = 0;
    while (i < point && At(i) == u' ')
        ++i;
    // "0.500" passes, "00.500" is refused, and "  .500" is refused because only spaces stand
    // before the point.
    if (i == point || (At(i) == u'0' && i < point - 1))
        return false; // no integer digit, or a leading zero
    qint64 result = 0;
    for (; i < size; ++i) {
        if (i == point)
            continue;
        // A space after the first digit fails here, so " 1 2.345" is refused, although Number
        // would read it.
        if (!IsDigit(At(i)))
            return false;
        result = result * 10 + (At(i) - u'0');
    }
    *value = result;
    return true;
}

double HistoryField::Number() const {
    // Spaces anywhere are left out, then a sign, digits, a point and digits are taken.
    char text[MaxChars + 1];
    qsizetype size = 0;
    // " -1 2.5x" becomes "-12.5x" and gives -12.5. Non-ASCII units become '?', which ends the
    // number.
    for (qsizetype i = 0; i < Size(); ++i) {
        const char16_t c = At(i);
        if (c == u' ' || c == u'\t')
            continue;
        text[size++] = c < 0x80 ? char(c) : '?';
    }
    qsizetype end = 0;
    const auto digits = [&] {
        while (end < size && IsDigit(char16_t(text[end])))
            ++end;
    };
    const bool negative = end < size && text[end] == '-';
    // The sign is consumed here and applied afterwards, because std::from_chars does not accept a
    // leading '+'.
    if (end < size && (text[end] == '+' || text[end] == '-'))
        ++end;
    const qsizetype from = end;
    digits();
    if (end < size && text[end] == '.')
        ++end;
    digits();
    double number = 0;
    // Text with no digits, such as "abc" or ".", makes from_chars fail, which gives 0.
    if (std::from_chars(text + from, text + end, number).ec != std::errc())
        return 0;
    return negative ? -number : number;
}

int OwnListTagNumber(QStringView tag) {
    if (tag.startsWith(u' '))
        tag = tag.mid(1);
    if (tag.size() != TagChars || !tag.startsWith(u"自分"))
        return 0;
    // Full-width 0-9 and A-Z are base-36 digits. "自分０１" is 0 * 36 + 1 = 1, "自分ＺＺ" is 35 * 36 + 35
    // = 1295, and "自分００" gives 0, so it is refused.
    const auto digit = [](QChar c) {
        if (c >= u'０' && c <= u'９')
            return c.unicode() - u'０';
        if (c >= u'Ａ' && c <= u'Ｚ')
            return c.unicode() - u'Ａ' + 10;
        return -1;
    };
    const int high = digit(tag[2]);
    const int low = digit(tag[3]);
    if (high < 0 || low < 0)
        return 0;
    const int number = high * 36 + low;
    return number >= 1 && number <= MaxOwnListNumber ? number : 0;
}

// HistoryLines

HistoryLines::HistoryLines(int set, HistoryFieldSet wanted)
    : m_tag(SetTag(set).mid(1)), m_tagInBytes(ToAnsi(m_tag)),
      m_laps(wanted == HistoryFieldSet::TotalAndLaps) {
    // The word is set only for an eight-byte tag. Any other length leaves m_tagInBytes the wrong
    // size, and Parse then refuses every line.
    if (m_tagInBytes.size() == TagBytes)
        m_tagWord = Load8(m_tagInBytes.constData());
}

HistoryLines HistoryLines::EveryOwnList(HistoryFieldSet wanted) {
    // Set 0 only fills the tag members, so that Parse's eight-byte check passes; m_everyOwnList
    // then sends every line to ParseDecoded.
    HistoryLines lines(0, wanted);
    lines.m_everyOwnList = true;
    return lines;
}

bool HistoryLines::Parse(QByteArrayView line, HistoryRunFields* fields) const {
    // Fewer bytes than 21 characters and the tag's four double-byte ones: no tag.
    if (line.size() < AfterTagByte || m_tagInBytes.size() != TagBytes)
        return false;
    // Any of 1295 tags: decoded, which costs only the lines of no built-in set.
    if (m_everyOwnList)
        return ParseDecoded(line, fields);
    const char* bytes = line.data();
    // Eight bytes at a time: most lines are another set's, and this is all they cost.
    if (((Load8(bytes) | Load8(bytes + 8) | Load8(bytes + TagAt - 8)) & HighBits) != 0)
        return ParseDecoded(line, fields);
    // With 21 single bytes before it, the tag starts at byte 21, and all eight of its bytes are
    // compared in one step.
    if (Load8(bytes + TagAt) != m_tagWord)
        return false;
    // Only bytes up to the last field needed must be single bytes; a shorter line is checked only
    // up to its end.
    const qsizetype end = (m_laps ? LapsEnd : TotalEnd) + ByteShift;
    if (!SingleBytes(bytes, AfterTagByte, std::min(end, line.size())))
        return ParseDecoded(line, fields);
    fields->Total = ShiftedField(line, TotalAt, TotalChars);
    if (m_laps) {
        for (qsizetype k = 0; k < 8; ++k)
            fields->Laps[std::size_t(k)] = ShiftedField(line, FirstLapAt + LapPitch * k, LapChars);
    }
    return true;
}

// Any other line: decoded, positions by character.
bool HistoryLines::ParseDecoded(QByteArrayView line, HistoryRunFields* fields) const {
    const QString text = FromAnsi(line);
    const QStringView tag = QStringView(text).mid(TagAt, TagChars);
    // With every own list, any tag from 1 to the highest own-list number is taken; otherwise the
    // tag must match exactly.
    if (m_everyOwnList ? OwnListTagNumber(tag) == 0 : tag != m_tag)
        return false;
    fields->Total = DecodedField(text, TotalAt, TotalChars);
    if (m_laps) {
        for (qsizetype k = 0; k < 8; ++k)
            fields->Laps[std::size_t(k)] = DecodedField(text, FirstLapAt + LapPitch * k, LapChars);
    }
    return true;
}

bool HistoryLines::ReadAll(QByteArrayView bytes,
                           const std::function<bool(const HistoryRunFields&)>& take) const {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    HistoryRunFields fields;
    // A final line without LF is still parsed. After a trailing LF, `at` reaches `end` and the
    // loop stops without an empty line. `fields` is reused from line to line, and Parse overwrites
    // what it sets.
    while (at < end) {
        const auto* newline = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        const char* lineEnd = newline ? newline : end;
        const char* textEnd = lineEnd > at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        if (Parse(QByteArrayView(at, textEnd - at), &fields) && !take(fields))
            return false;
        at = lineEnd + 1;
    }
    return true;
}

// HistoryFolder

HistoryFolder::HistoryFolder(const QString& dataDir)
    : m_path(QDir(dataDir.isEmpty() ? u"."_s : dataDir).filePath(HistoryFolderName())) {}

QString HistoryFolder::FilePath(const QString& name) const {
    return DataPath(m_path, name);
}

bool HistoryFolder::Make() const {
    return QDir().mkpath(m_path);
}

QStringList HistoryFolder::FileNames() const {
    QStringList names;
    // FIFOs and dangling links too: their readers refuse them without blocking, and say so.
    QDirIterator found(m_path, QDir::Files | QDir::System);
    while (found.hasNext())
        names << found.nextFileInfo().fileName();
    // Sorting puts "yymmdd" names in date order within one century.
    std::sort(names.begin(), names.end());
    return names;
}

QStringList HistoryFolder::Ending(const QStringList& names, QStringView ending) {
    QStringList matching;
    for (const QString& name : names) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            matching << name;
    }
    return matching;
}

namespace {

// The file ReadLines is walking on this thread: Read hands its pieces.
struct Walk {
    const HistoryFolder* Folder = nullptr;
    QString Name;
    qsizetype Piece = 0;
    QFile File;
};
// Points at a Walk on the stack of ReadLines or ReadStart for as long as that call runs. Being
// thread-local, it is never seen by reads on other threads.
thread_local Walk* t_walk = nullptr;

} // namespace

bool HistoryFolder::Read(const QString& name, QByteArray* bytes) const {
    Walk* walk = t_walk;
    // Only a Read for this folder object and this name continues the walk; any other Read reads
    // its file whole.
    if (walk && walk->Folder == this && walk->Name == name) {
        QString reason;
        // The file is opened on the first piece and stays open in the Walk, so each later call
        // continues where the last one ended.
        if (!walk->File.isOpen() && !OpenReadable(FilePath(name), &walk->File, &reason, true))
            return false;
        bytes->resize(ReadPieceSize(walk->File, walk->Piece));
        const qint64 read = walk->File.read(bytes->data(), bytes->size());
        if (read < 0)
            return false;
        bytes->resize(read);
        return true;
    }
    QFile file;
    QString reason;
    if (!OpenReadable(FilePath(name), &file, &reason, true))
        return false;
    bytes->resize(file.size());
    const qint64 read = file.read(bytes->data(), bytes->size());
    if (read < 0)
        return false;
    bytes->resize(read);
    return true;
}

bool HistoryFolder::ReadStart(const QString& name, qsizetype maxBytes, QByteArray* bytes) const {
    Walk walk;
    walk.Folder = this;
    walk.Name = name;
    walk.Piece = maxBytes;
    walk.File.setFileName(FilePath(name));
    // The outer walk is saved and put back, so a take that reads another file restores the first
    // walk. t_walk is never left pointing at this stack Walk once the call returns.
    Walk* const outer = t_walk;
    t_walk = &walk;
    // With the piece size set to maxBytes, this single Read hands only the file's first piece.
    const bool read = Read(name, bytes);
    t_walk = outer;
    return read;
}

bool HistoryFolder::ReadLines(const QString& name, const std::function<bool(QByteArrayView)>& take) const {
    Walk walk;
    walk.Folder = this;
    walk.Name = name;
    walk.Piece = m_pieceBytes;
    walk.File.setFileName(FilePath(name));
    Walk* const outer = t_walk;
    t_walk = &walk;
    QByteArray piece;
    LineSplitter splitter(MaxLineBytes);
    bool ok = true;
    for (;;) {
        if (!Read(name, &piece)) {
            ok = false;
            break;
        }
        ok = splitter.Feed(piece, take);
        // A piece shorter than m_pieceBytes marks the end of the file. A file that is an exact
        // multiple of the piece size takes one more, empty, read before the loop stops.
        if (!ok || piece.size() < m_pieceBytes)
            break;
    }
    // Finish hands a final line that has no line end; it is skipped once reading failed or take
    // stopped.
    ok = ok && splitter.Finish(take);
    t_walk = outer;
    return ok;
}

bool HistoryFolder::ReadRuns(const QStringList& names, const HistoryLines& lines,
                             const std::function<bool(const HistoryRunFields&)>& take) const {
    HistoryRunFields fields;
    bool taking = true;
    for (const QString& name : names) {
        ReadLines(name, [&](QByteArrayView line) {
            // Lines of other sets are passed over and keep reading going; taking turns false only
            // when take refuses.
            taking = !lines.Parse(line, &fields) || take(fields);
            return taking;
        });
        // ReadLines' own result is not checked, so an unreadable file is skipped and the next name
        // is read.
        if (!taking)
            return false;
    }
    return true;
}
