#include "storage/RecordFile.h"

#include "platform/CodePage.h"
#include "platform/FileAttributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MaxTextBytes = 0xFFFF;
constexpr qint64 CopyChunk = 64 * 1024;
// A field-by-field reader takes this much at a time: a whole record of the usual size in a few
// reads, and little read for nothing before an over-long text is skipped by seeking.
constexpr qsizetype ReaderPiece = 4096;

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
    const qint64 limit = maxBytes < 0 ? std::numeric_limits<qint64>::max() : maxBytes;
    while (result.size() < limit) {
        const QByteArray chunk =
            file.read(ReadPieceSize(file, std::min<qint64>(CopyChunk, limit - result.size())));
        if (chunk.isEmpty()) {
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
    QFile file;
    QString reason;
    if (!OpenReadable(path, &file, &reason)) {
        SetError(error, ReadFailure(path, reason));
        return false;
    }
    if (!ReadOpenFile(file, bytes, maxBytes)) {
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

SaveStep g_failingStep = SaveStep::None;
SaveStepObserver g_stepObserver = nullptr;

void Completed(const QString& path, const char* step) {
    if (g_stepObserver)
        g_stepObserver(path, step);
}

// The reason a system call gave, in the words of the other messages.
QString Reason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return u"ディスクの空き容量が足りません。"_s;
    case EFBIG:
        return u"ファイルが大きすぎます。"_s;
    case EACCES:
    case EPERM:
        return u"書き込みが許可されていません。"_s;
    case EROFS:
        return u"読み取り専用の場所です。"_s;
    case ENAMETOOLONG:
        return u"ファイル名が長すぎます。"_s;
    case ENOENT:
    case ENOTDIR:
        return u"フォルダが見つかりません。"_s;
    case EISDIR:
        return u"同じ名前のフォルダがあります。"_s;
    case ELOOP:
        return u"シンボリックリンクが循環しています。"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// What stands in a file's place when it is not a regular file.
QString NotAFile(mode_t mode) {
    return S_ISDIR(mode) ? Reason(EISDIR) : u"通常のファイルではありません。"_s;
}

QString DanglingLink() {
    return u"シンボリックリンクの先が見つかりません。"_s;
}

// A step that fails on purpose fails as a full disk would.
bool Injected(SaveStep step) {
    if (g_failingStep != step)
        return false;
    errno = step == SaveStep::Open || step == SaveStep::Rename ? EACCES : ENOSPC;
    return true;
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Writes all of `data`, or fails with errno set. A short write without an error is a full disk.
bool WriteAll(int fd, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 left = size - done;
        if (Injected(SaveStep::Write)) {
            // Half of it lands, as when the disk fills mid-way.
            [[maybe_unused]] const ssize_t half = ::write(fd, data + done, size_t(left / 2));
            errno = ENOSPC;
            return false;
        }
        const ssize_t n = ::write(fd, data + done, size_t(std::min<qint64>(left, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Copies what the old file holds beyond `from` to the end of the new one.
bool CopyTail(const QString& path, qint64 from, int target, qint64* written, QString* reason) {
    if (PathMissing(path))
        return true;
    QFile old;
    if (!OpenReadable(path, &old, reason))
        return false;
    if (old.size() <= from)
        return true;
    if (!old.seek(from)) {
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
        if (!WriteAll(target, chunk.constData(), chunk.size())) {
            *reason = Reason(errno);
            return false;
        }
        *written += chunk.size();
    }
}

// The temporary file is written beside the old one, so that the rename stays in one file system
// and is atomic.
// Writes the content of a file into the temporary file `fd`, counting what it wrote.
using Content = std::function<bool(int fd, qint64* written, QString* reason)>;

bool SaveTemporary(const QString& path, const QString& temporary, const Content& content, QString* reason) {
    struct stat old = {};
    const bool oldExists = ::stat(Native(path).constData(), &old) == 0;
    const int fd = Injected(SaveStep::Open) ? -1
                                            : ::open(Native(temporary).constData(),
                                                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        *reason = Reason(errno);
        return false;
    }
    Completed(path, "open");
    if (oldExists)
        ::fchmod(fd, old.st_mode & 07777);
    qint64 written = 0;
    bool ok = content(fd, &written, reason);
    if (ok)
        Completed(path, "write");
    // Buffered data may still fail to reach the disk: only a successful sync proves it did.
    if (ok && (Injected(SaveStep::Flush) || ::fsync(fd) != 0)) {
        ok = false;
        *reason = Reason(errno);
    }
    if (ok)
        Completed(path, "sync");
    if (::close(fd) != 0 && ok) {
        ok = false;
        *reason = Reason(errno);
    }
    // The file on disk must hold every byte meant for it before it may replace the old one.
    struct stat saved = {};
    if (ok && (::stat(Native(temporary).constData(), &saved) != 0 || qint64(saved.st_size) != written)) {
        ok = false;
        *reason = u"書き込んだ大きさが合いません。"_s;
    }
    return ok;
}

// The new bytes, then (keepTail) the old file's bytes beyond them, streamed in chunks.
Content BytesThenTail(const QString& path, const QByteArray& bytes, bool keepTail) {
    return [&path, &bytes, keepTail](int fd, qint64* written, QString* reason) {
        if (!WriteAll(fd, bytes.constData(), bytes.size())) {
            *reason = Reason(errno);
            return false;
        }
        *written = bytes.size();
        return !keepTail || CopyTail(path, bytes.size(), fd, written, reason);
    };
}

// Where a save must land: the file itself, or the target of a symbolic link, so that the link
// stays a link. False (with the reason) for a link that leads nowhere and for anything but a
// regular file, which a save must never replace.
bool SaveTarget(const QString& path, QString* target, QString* reason) {
    struct stat link = {};
    if (::lstat(Native(path).constData(), &link) != 0) {
        *target = path; // missing: the save makes it
        return true;
    }
    struct stat file = {};
    if (::stat(Native(path).constData(), &file) != 0) {
        *reason = errno == ELOOP ? Reason(ELOOP) : DanglingLink();
        return false;
    }
    if (!S_ISREG(file.st_mode)) {
        *reason = NotAFile(file.st_mode);
        return false;
    }
    *target = path;
    if (S_ISLNK(link.st_mode)) {
        char* resolved = ::realpath(Native(path).constData(), nullptr);
        if (!resolved) {
            *reason = Reason(errno);
            return false;
        }
        *target = QFile::decodeName(resolved);
        std::free(resolved);
    }
    return true;
}

bool Replace(const QString& given, const Content& content, QString* error) {
    QString path;
    QString refused;
    if (!SaveTarget(given, &path, &refused)) {
        SetError(error, WriteFailure(given, refused));
        return false;
    }
    if (RefuseReadOnly(path, error))
        return false;
    const QString temporary = path + TemporarySuffix;
    QString reason;
    bool ok = SaveTemporary(path, temporary, content, &reason);
    if (ok && (Injected(SaveStep::Rename) ||
               ::rename(Native(temporary).constData(), Native(path).constData()) != 0)) {
        ok = false;
        reason = Reason(errno);
    }
    if (!ok) {
        ::unlink(Native(temporary).constData());
        SetError(error, WriteFailure(path, reason));
        return false;
    }
    Completed(path, "rename");
    // The rename itself reaches the disk with the folder's entry.
    const int folder =
        ::open(Native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    Completed(path, "folder");
    return true;
}

// Little-endian, in one append: a record file is written a few bytes at a time.
void PutBytes(QByteArray& bytes, quint32 value, int count) {
    // The first `count` bytes of the little-endian form are the value's low bytes.
    std::array<char, 4> little{};
    qToLittleEndian(value, little.data());
    bytes.append(little.data(), count);
}

bool IsLeadByte(quint8 byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest prefix within the limit that does not split a double-byte character.
qsizetype CutLength(QByteArrayView ansi, qsizetype limit = MaxTextBytes) {
    qsizetype length = 0;
    while (length < ansi.size()) {
        const qsizetype step = IsLeadByte(quint8(ansi[length])) ? 2 : 1;
        if (length + step > limit)
            break;
        length += step;
    }
    return std::min(length, ansi.size());
}

} // namespace

RecordReader::RecordReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

RecordReader::RecordReader(QIODevice* device) : m_device(device) {}

void RecordReader::Fill(qsizetype count) {
    if (!m_device || m_ended || m_pos + count <= m_bytes.size())
        return;
    if (m_pos >= m_bytes.size()) {
        m_dropped += m_pos;
        m_bytes.clear();
        m_pos = 0;
    } else if (m_pos > 0) {
        m_dropped += m_pos;
        m_bytes.remove(0, m_pos);
        m_pos = 0;
    }
    while (m_bytes.size() < count) {
        const qsizetype held = m_bytes.size();
        const qsizetype wanted = std::max<qsizetype>(ReaderPiece, count - held);
        m_bytes.resize(held + wanted);
        const qint64 n = m_device->read(m_bytes.data() + held, wanted);
        m_bytes.resize(held + std::max<qint64>(n, 0));
        if (n <= 0) {
            m_failed = m_failed || n < 0;
            m_ended = true;
            return;
        }
    }
}

void RecordReader::Skip(qint64 count) {
    const qint64 held = m_bytes.size() - m_pos;
    // Past the device's end the bytes skipped are only counted: asking its size and seeking for
    // every field of a short file would cost two system calls each.
    if (!m_device || m_ended || count <= held) {
        m_pos += qsizetype(count);
        return;
    }
    // Past what is held: let the buffer go and move the device on without keeping the bytes.
    qint64 beyond = count - std::max<qint64>(held, 0);
    m_dropped += m_pos + std::max<qint64>(held, 0) + beyond;
    m_bytes.clear();
    m_pos = 0;
    if (!m_device->isSequential()) {
        // Past the end there is nothing to read anyway.
        const qint64 from = m_device->pos();
        const qint64 to = std::min(from + beyond, std::max(m_device->size(), from));
        if (!m_device->seek(to))
            m_failed = true;
        m_ended = to < from + beyond;
        return;
    }
    char discard[4096];
    while (beyond > 0) {
        const qint64 n = m_device->read(discard, std::min<qint64>(beyond, sizeof discard));
        if (n <= 0) {
            m_ended = n == 0;
            break;
        }
        beyond -= n;
    }
}

// Little-endian unsigned value of `count` bytes; bytes past the end count as zero.
quint32 RecordReader::Take(int count) {
    // Nearly every field is held whole: one load, with no call and no loop over its bytes.
    if (m_bytes.size() - m_pos >= 4 && count == 4) {
        const quint32 value = qFromLittleEndian<quint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return value;
    }
    if (m_bytes.size() - m_pos >= 2 && count == 2) {
        const quint32 value = qFromLittleEndian<quint16>(m_bytes.constData() + m_pos);
        m_pos += 2;
        return value;
    }
    // Past the end of what there is: zero, as a short file's missing fields are.
    if (m_pos >= m_bytes.size() && (!m_device || m_ended)) {
        m_pos += count;
        return 0;
    }
    Fill(count);
    quint32 value = 0;
    // Read-only access: the buffer is never copied or checked for sharing per byte.
    const auto* bytes = reinterpret_cast<const uchar*>(m_bytes.constData());
    const qsizetype held = std::clamp<qsizetype>(m_bytes.size() - m_pos, 0, count);
    for (qsizetype i = 0; i < held; ++i)
        value |= quint32(bytes[m_pos + i]) << (8 * i);
    m_pos += count;
    return value;
}

bool RecordReader::AtEnd() {
    Fill(1);
    return m_pos >= m_bytes.size();
}

QString RecordReader::Text(qsizetype maxBytes) {
    const qsizetype length = Take(2);
    if (length == 0)
        return {};
    const qsizetype wanted = std::min(length, maxBytes);
    Fill(wanted);
    const qsizetype start = std::min(m_pos, m_bytes.size());
    const QByteArrayView held =
        QByteArrayView(m_bytes).sliced(start, std::min(wanted, m_bytes.size() - start));
    const QString text = FromAnsi(held.first(wanted < length ? CutLength(held, wanted) : held.size()));
    Skip(length);
    return text;
}

float RecordReader::Single() {
    return std::bit_cast<float>(Take(4));
}

qint16 RecordReader::Int16() {
    return qint16(quint16(Take(2)));
}

qint32 RecordReader::Int32() {
    return qint32(Take(4));
}

bool RecordReader::Boolean() {
    return Int16() != 0;
}

void RecordWriter::Text(const QString& text) {
    QByteArray ansi = ToAnsi(text);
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
    if (dataDir.isEmpty())
        return name;
    if (dataDir.endsWith(u'/'))
        return dataDir + name;
    return dataDir + u'/' + name;
}

bool PathMissing(const QString& path) {
    struct stat link = {};
    return ::lstat(Native(path).constData(), &link) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

int OpenReadable(const QString& path, QString* reason) {
    // Non-blocking, as opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int failure = errno;
        struct stat link = {};
        *reason = failure == ENOENT && ::lstat(Native(path).constData(), &link) == 0 && S_ISLNK(link.st_mode)
                      ? DanglingLink()
                  : failure == ENOENT ? u"ファイルが見つかりません。"_s
                                      : Reason(failure);
        return -1;
    }
    struct stat file = {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        *reason = NotAFile(file.st_mode);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool OpenReadable(const QString& path, QFile* file, QString* reason, bool unbuffered) {
    const int fd = OpenReadable(path, reason);
    if (fd < 0)
        return false;
    file->setFileName(path);
    const QIODevice::OpenMode mode =
        unbuffered ? QIODevice::ReadOnly | QIODevice::Unbuffered : QIODevice::ReadOnly;
    if (!file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        *reason = file->errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool ReadRecordFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) {
    bytes->clear();
    if (PathMissing(path)) {
        // Created now so that the file is there for the next save; when that fails the save
        // reports it, and for now the file reads as empty.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
        return true;
    }
    return ReadFile(path, bytes, error, maxBytes);
}

bool OpenRecordFile(const QString& path, QFile* file, QString* error, bool create) {
    file->setFileName(path);
    if (PathMissing(path)) {
        if (!create) {
            SetError(error, ReadFailure(path, u"ファイルが見つかりません。"_s));
            return false;
        }
        // As in ReadRecordFile: there for the next save, and for now it holds nothing.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file->close();
        return true;
    }
    // Unbuffered: the reader keeps its own pieces, and a skip must not read what it skips.
    QString reason;
    if (!OpenReadable(path, file, &reason, true)) {
        SetError(error, ReadFailure(path, reason));
        return false;
    }
    return true;
}

QString ReadFailureMessage(const QString& path, const QString& reason) {
    return ReadFailure(path, reason);
}

bool ReadExistingFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) {
    bytes->clear();
    if (PathMissing(path)) {
        SetError(error, ReadFailure(path, u"ファイルが見つかりません。"_s));
        return false;
    }
    return ReadFile(path, bytes, error, maxBytes);
}

bool WriteRecordFile(const QString& path, const QByteArray& records, QString* error) {
    return Replace(path, BytesThenTail(path, records, true), error);
}

bool ReplaceFile(const QString& path, const QByteArray& content, QString* error) {
    return Replace(path, BytesThenTail(path, content, false), error);
}

bool ReplaceFileWith(const QString& path, const std::function<bool(const ContentWriter& write)>& produce,
                     QString* error) {
    return Replace(
        path,
        [&produce](int fd, qint64* written, QString* reason) {
            bool failed = false;
            const ContentWriter write = [&](QByteArrayView bytes) {
                if (failed)
                    return false;
                if (!WriteAll(fd, bytes.data(), bytes.size())) {
                    *reason = Reason(errno);
                    failed = true;
                    return false;
                }
                *written += bytes.size();
                return true;
            };
            const bool produced = produce(write);
            if (!produced && !failed)
                *reason = u"書き出す内容を作れませんでした。"_s;
            return produced && !failed;
        },
        error);
}

bool AppendTextLine(const QString& given, const QString& line, QString* error) {
    QString path;
    QString refused;
    if (!SaveTarget(given, &path, &refused)) {
        SetError(error, WriteFailure(given, refused));
        return false;
    }
    if (IsReadOnly(path) && !ClearReadOnly(path)) {
        SetError(error, WriteFailure(path, u"ファイルが読み取り専用になっています。"_s));
        return false;
    }
    const int fd =
        Injected(SaveStep::Open)
            ? -1
            : ::open(Native(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, WriteFailure(path, Reason(errno)));
        return false;
    }
    // Whatever took the file's place since it was looked at: only a regular file takes a line.
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        SetError(error, WriteFailure(path, NotAFile(opened.st_mode)));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Completed(path, "open");
    struct stat before = {};
    const qint64 oldSize = ::fstat(fd, &before) == 0 ? qint64(before.st_size) : -1;
    const QByteArray bytes = ToAnsi(line) + "\r\n";
    // One write, so that readers never see half of the line.
    bool ok = WriteAll(fd, bytes.constData(), bytes.size());
    if (ok)
        Completed(path, "write");
    if (ok && (Injected(SaveStep::Flush) || ::fdatasync(fd) != 0))
        ok = false;
    if (ok)
        Completed(path, "sync");
    const int failure = errno;
    if (!ok && oldSize >= 0) {
        // A line cut short would shift every later line's fields.
        [[maybe_unused]] const int cut = ::ftruncate(fd, oldSize);
    }
    ::close(fd);
    if (!ok) {
        SetError(error, WriteFailure(path, Reason(failure)));
        return false;
    }
    return true;
}

void FailSavesAt(SaveStep step) {
    g_failingStep = step;
}

void ObserveSaveSteps(SaveStepObserver observer) {
    g_stepObserver = observer;
}

int RemoveLeftoverTemporaries(const QString& dir) {
    int removed = 0;
    QDir folder(dir);
    const QStringList leftovers =
        folder.entryList({u"*"_s + TemporarySuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers) {
        if (folder.remove(name))
            ++removed;
    }
    return removed;
}

bool LineSplitter::Feed(QByteArrayView piece, const std::function<bool(QByteArrayView line)>& take) {
    const char* at = piece.data();
    const char* const end = at + piece.size();
    while (at < end) {
        const auto* newline = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        const char* const lineEnd = newline ? newline : end;
        const qsizetype size = lineEnd - at;
        if (m_carried.isEmpty() && !m_cut && newline && size <= m_max) {
            // The common case: a whole line inside the piece, taken where it lies.
            if (!take(QByteArrayView(at, size > 0 && lineEnd[-1] == '\r' ? size - 1 : size)))
                return false;
            at = lineEnd + 1;
            continue;
        }
        if (!m_cut) {
            const qsizetype room = m_max - m_carried.size();
            m_carried.append(at, std::min(size, room));
            m_cut = size > room;
        }
        if (!newline)
            return true;
        at = lineEnd + 1;
        if (!Finish(take))
            return false;
    }
    return true;
}

bool LineSplitter::Finish(const std::function<bool(QByteArrayView line)>& take) {
    if (m_carried.isEmpty() && !m_cut)
        return true;
    if (!m_cut && m_carried.endsWith('\r'))
        m_carried.chop(1);
    const bool taking = take(m_carried);
    m_carried.clear();
    m_cut = false;
    return taking;
}

qint64 ReadPieceSize(const QFile& file, qint64 piece) {
    constexpr qint64 Room = 4096;
    if (file.isSequential())
        return piece;
    return std::min(piece, std::max<qint64>(file.size() - file.pos(), 0) + Room);
}

bool ReadFileLines(const QString& path, const std::function<bool(QByteArrayView line)>& take,
                   qsizetype maxLineBytes) {
    QFile file;
    QString reason;
    if (!OpenReadable(path, &file, &reason, true))
        return false;
    LineSplitter lines(maxLineBytes);
    QByteArray piece;
    for (;;) {
        piece.resize(ReadPieceSize(file, qint64(1) << 20));
        const qint64 read = file.read(piece.data(), piece.size());
        if (read < 0)
            return false;
        if (read == 0)
            return lines.Finish(take);
        if (!lines.Feed(QByteArrayView(piece.constData(), read), take))
            return false;
    }
}
