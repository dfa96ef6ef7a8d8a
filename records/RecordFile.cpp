/*
 * Stores records as little-endian fixed-width numbers and texts with a two-byte length prefix, and
 * reads or replaces whole files. RecordReader walks its buffer by a position that may run past the
 * end, where every field reads as zero; RecordWriter only appends. Replacements go through
 * QSaveFile, so the old file stays until commit. WriteRecordFile also keeps any old bytes beyond
 * the new content. AppendTextLine adds one CRLF line and cuts the file back after a short write.
 */
#include "records/RecordFile.h"

#include "platform/CodePage.h"
#include "platform/FileAttributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The largest length the two-byte prefix can hold.
constexpr qsizetype MaxTextBytes = 0xFFFF;
constexpr qint64 CopyChunk = 64 * 1024;

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString ReadFailure(const QString& path, const QString& reason) {
    return u"「%1」を読み込めませんでした。\n%2"_s.arg(Shown(path), reason);
}

QString WriteFailure(const QString& path, const QString& reason) {
    return u"「%1」に保存できませんでした。前の内容はそのまま残っています。\n%2"_s.arg(Shown(path), reason);
}

void SetError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

// Reads in chunks so that a device without a size (or a huge file) cannot make us allocate
// more than the caller can ever use.
bool ReadOpenFile(QFile& file, QByteArray* bytes, qint64 maxBytes) {
    QByteArray result;
    // A negative maxBytes means no limit.
    const qint64 limit = maxBytes < 0 ? std::numeric_limits<qint64>::max() : maxBytes;
    while (result.size() < limit) {
        // Asks for no more than what remains under the limit, so the result never exceeds
        // maxBytes. Bytes beyond the limit are left unread, and the read still succeeds.
        const QByteArray chunk = file.read(std::min<qint64>(CopyChunk, limit - result.size()));
        if (chunk.isEmpty()) {
            // An empty chunk means either the end of the file or a failure; only error() tells
            // them apart.
            if (file.error() != QFileDevice::NoError)
                return false;
            break;
        }
        result += chunk;
    }
    *bytes = result;
    return true;
}

bool ReadFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, ReadFailure(path, file.errorString()));
        return false;
    }
    if (!ReadOpenFile(file, bytes, maxBytes)) {
        // A partial read is discarded, so the caller sees no bytes at all.
        bytes->clear();
        SetError(error, ReadFailure(path, file.errorString()));
        return false;
    }
    return true;
}

bool RefuseReadOnly(const QString& path, QString* error) {
    if (!IsReadOnly(path))
        return false;
    SetError(error, WriteFailure(path, u"ファイルが読み取り専用になっています。"_s));
    return true;
}

// Copies what the old file holds beyond `from` to the end of the new one.
bool CopyTail(const QString& path, qint64 from, QSaveFile& target, QString* reason) {
    QFile old(path);
    // The old file can still be read here because QSaveFile writes to a separate file until
    // commit. Nothing is kept when the old file is no longer than the new content.
    if (!old.exists() || QFileInfo(path).size() <= from)
        return true;
    if (!old.open(QIODevice::ReadOnly) || !old.seek(from)) {
        *reason = old.errorString();
        return false;
    }
    for (;;) {
        const QByteArray chunk = old.read(CopyChunk);
        if (chunk.isEmpty()) {
            if (old.error() != QFileDevice::NoError) {
                *reason = old.errorString();
                return false;
            }
            return true;
        }
        if (target.write(chunk) != chunk.size()) {
            *reason = target.errorString();
            return false;
        }
    }
}

bool Replace(const QString& path, const QByteArray& content, bool keepTail, QString* error) {
    if (RefuseReadOnly(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, WriteFailure(path, file.errorString()));
        return false;
    }
    QString reason;
    // A short write counts as a failure.
    bool written = file.write(content) == content.size();
    if (!written)
        reason = file.errorString();
    else if (keepTail)
        written = CopyTail(path, content.size(), file, &reason);
    if (!written) {
        // Discards the new copy, which leaves the old file untouched.
        file.cancelWriting();
        SetError(error, WriteFailure(path, reason));
        return false;
    }
    if (!file.commit()) {
        SetError(error, WriteFailure(path, file.errorString()));
        return false;
    }
    return true;
}

// Little-endian unsigned value of `count` bytes; bytes past the end count as zero.
quint32 TakeBytes(const QByteArray& bytes, qsizetype& pos, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = pos + i;
        // Missing bytes add nothing, but pos still advances, so every later read also falls past
        // the end.
        if (at < bytes.size())
            value |= quint32(quint8(bytes[at])) << (8 * i);
    }
    pos += count;
    return value;
}

void PutBytes(QByteArray& bytes, quint32 value, int count) {
    for (int i = 0; i < count; ++i)
        bytes.append(char(quint8(value >> (8 * i))));
}

bool IsLeadByte(quint8 byte) {
    // A lead byte is followed by a second byte of the same character, so CutLength steps over both
    // together.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest prefix within the limit that does not split a double-byte character.
qsizetype CutLength(const QByteArray& ansi) {
    qsizetype length = 0;
    while (length < ansi.size()) {
        const qsizetype step = IsLeadByte(quint8(ansi[length])) ? 2 : 1;
        // With length 65534 and a lead byte next, 65536 exceeds 65535, so the cut stays at 65534.
        if (length + step > MaxTextBytes)
            break;
        length += step;
    }
    // A lead byte as the final byte would step one past the end; the min keeps the result within
    // the text.
    return std::min(length, ansi.size());
}

} // namespace

RecordReader::RecordReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

QString RecordReader::Text() {
    // The position moves by the full stated length even when fewer bytes remain, so a truncated
    // text makes every later field read as zero. start is clamped so that sliced stays in range.
    const qsizetype length = TakeBytes(m_bytes, m_pos, 2);
    const qsizetype start = std::min(m_pos, m_bytes.size());
    const qsizetype available = std::min(length, m_bytes.size() - start);
    m_pos += length;
    return FromAnsi(QByteArrayView(m_bytes).sliced(start, available));
}

float RecordReader::Single() {
    return std::bit_cast<float>(TakeBytes(m_bytes, m_pos, 4));
}

qint16 RecordReader::Int16() {
    // Going through quint16 makes the two bytes come back as a signed value, so 0xFFFF reads as
    // -1.
    return qint16(quint16(TakeBytes(m_bytes, m_pos, 2)));
}

qint32 RecordReader::Int32() {
    return qint32(TakeBytes(m_bytes, m_pos, 4));
}

bool RecordReader::Boolean() {
    // Any nonzero value counts as true; the writer stores true as -1.
    return Int16() != 0;
}

void RecordWriter::Text(const QString& text) {
    QByteArray ansi = ToAnsi(text);
    // Truncated so that the length fits the two-byte prefix.
    if (ansi.size() > MaxTextBytes)
        ansi.truncate(CutLength(ansi));
    PutBytes(m_bytes, quint32(ansi.size()), 2);
    m_bytes += ansi;
}

void RecordWriter::Single(float value) {
    PutBytes(m_bytes, std::bit_cast<quint32>(value), 4);
}

void RecordWriter::Int16(qint16 value) {
    PutBytes(m_bytes, quint16(value), 2);
}

void RecordWriter::Int32(qint32 value) {
    PutBytes(m_bytes, quint32(value), 4);
}

void RecordWriter::Boolean(bool value) {
    Int16(value ? -1 : 0);
}

QString DataPath(const QString& dataDir, const QString& name) {
    // An empty dataDir yields a path relative to the current directory.
    if (dataDir.isEmpty())
        return name;
    if (dataDir.endsWith(u'/'))
        return dataDir + name;
    return dataDir + u'/' + name;
}

bool ReadRecordFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) {
    bytes->clear();
    if (!QFileInfo::exists(path)) {
        // Created now so that the file is there for the next save; when that fails the save
        // reports it, and for now the file reads as empty.
        QFile file(path);
        // NewOnly makes the open fail if the file appeared in the meantime, so existing content is
        // never truncated.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
        return true;
    }
    return ReadFile(path, bytes, error, maxBytes);
}

bool ReadExistingFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) {
    bytes->clear();
    if (!QFileInfo::exists(path)) {
        SetError(error, ReadFailure(path, u"ファイルが見つかりません。"_s));
        return false;
    }
    return ReadFile(path, bytes, error, maxBytes);
}

bool WriteRecordFile(const QString& path, const QByteArray& records, QString* error) {
    // Old bytes beyond the records stay. A 100-byte file written with 60 bytes keeps its old bytes
    // 60-99 after the new ones.
    return Replace(path, records, true, error);
}

bool ReplaceFile(const QString& path, const QByteArray& content, QString* error) {
    return Replace(path, content, false, error);
}

bool AppendTextLine(const QString& path, const QString& line, QString* error) {
    // Unlike Replace, appending tries to clear the read-only mark instead of refusing.
    if (IsReadOnly(path) && !ClearReadOnly(path)) {
        SetError(error, WriteFailure(path, u"ファイルが読み取り専用になっています。"_s));
        return false;
    }
    QFile file(path);
    // Unbuffered: the line reaches the file in one write, so readers never see half of it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        SetError(error, WriteFailure(path, file.errorString()));
        return false;
    }
    // Taken before the write, so that a failed write can cut the file back to this size.
    const qint64 oldSize = file.size();
    const QByteArray bytes = ToAnsi(line) + "\r\n";
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        // A line cut short would shift every later line's fields.
        file.resize(oldSize);
        SetError(error, WriteFailure(path, reason));
        return false;
    }
    return true;
}
