#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QFile;
class QIODevice;

// Field-by-field little-endian reads from a record file's bytes, or from an open file in bounded
// pieces, so that a reader holds only what it keeps. Bytes past the end read as zero and texts as
// empty; a text whose length runs past the end reads what is there.
class RecordReader {
public:
    // The longest text a record file can hold.
    static constexpr qsizetype MaxText = 0xFFFF;

    explicit RecordReader(QByteArray bytes);
    // Reads from the device's current position on; the device stays open and owned by the caller.
    explicit RecordReader(QIODevice* device);
    // At most maxBytes of the text are kept (never half of a double-byte character); the rest of
    // its bytes is skipped without being held.
    QString Text(qsizetype maxBytes = MaxText);
    float Single();
    qint16 Int16();
    qint32 Int32();
    bool Boolean();
    // Bytes taken so far, skipped ones included.
    qint64 Position() const { return m_dropped + m_pos; }
    bool AtEnd();
    // A read from the device failed; what followed read as zeros.
    bool Failed() const { return m_failed; }

private:
    quint32 Take(int count);
    // Makes `count` bytes from m_pos available when the device still has them.
    void Fill(qsizetype count);
    void Skip(qint64 count);

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    qint64 m_dropped = 0; // bytes before m_bytes that were read and let go
    QIODevice* m_device = nullptr;
    bool m_failed = false;
    bool m_ended = false; // the device had no more: past its end nothing is asked of it again
};

class RecordWriter {
public:
    // Texts longer than 65535 bytes in code page 932 are cut there.
    void Text(const QString& text);
    void Single(float value);
    void Int16(qint16 value);
    void Int32(qint32 value);
    void Boolean(bool value); // 0 or -1 in 16 bits
    const QByteArray& Bytes() const { return m_bytes; }
    void Reserve(qsizetype bytes) { m_bytes.reserve(bytes); }

private:
    QByteArray m_bytes;
};

// "\Time1500.log" and the like: the data folder followed by the name.
QString DataPath(const QString& dataDir, const QString& name);

// Nothing at all is at the path. A symbolic link whose target is gone is not missing: it is a
// file that cannot be read, and it must never be replaced by a new file.
bool PathMissing(const QString& path);

// Opens a file to be read without ever blocking: anything but a regular file (or a link to
// one) is refused with the reason in words, a FIFO and a folder among them. Returns the
// descriptor, or -1.
int OpenReadable(const QString& path, QString* reason);
// The same into a QFile, which owns the descriptor then.
bool OpenReadable(const QString& path, QFile* file, QString* reason, bool unbuffered = false);

// Reads a record file whole (at most maxBytes when that is not negative); a missing file is
// created empty and reads as no bytes. False (with a message) only when an existing file
// cannot be read; the bytes are then empty.
bool ReadRecordFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = -1);

// Opens a record file to be read field by field (RecordReader on the file), under the same rules as
// ReadRecordFile (create) or ReadExistingFile. A missing file that was created is left closed: it
// holds no bytes.
bool OpenRecordFile(const QString& path, QFile* file, QString* error, bool create);
// The message for a file that could not be read, as ReadRecordFile gives it.
QString ReadFailureMessage(const QString& path, const QString& reason);

// The same for a file that is only looked at: never created or written; a missing file is
// an error with a message.
bool ReadExistingFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = -1);

// Replaces a record file atomically: the new bytes go to a temporary file beside it, which
// replaces the old file only once every byte is proven on the disk. The file never gets shorter: the old
// file's bytes beyond the new records are written after them. On failure (a read-only file among them) the
// old file is untouched and the message names the file.
bool WriteRecordFile(const QString& path, const QByteArray& records, QString* error);

// Replaces a whole file atomically with exactly these bytes.
bool ReplaceFile(const QString& path, const QByteArray& content, QString* error);

// The same for content made piece by piece, so that it is never held whole: produce hands each piece
// to write, which returns false once the save has failed; produce then returns false too.
using ContentWriter = std::function<bool(QByteArrayView bytes)>;
bool ReplaceFileWith(const QString& path, const std::function<bool(const ContentWriter& write)>& produce,
                     QString* error);

// How much to read from a file next: at most piece, and no more than the file says is left, with a
// little room for a file that grew or tells no size. Most files read are far smaller than a piece,
// and a buffer of a piece for each would cost more than reading them.
qint64 ReadPieceSize(const QFile& file, qint64 piece);

// Hands every line of a file (without its line end, LF with or without CR) to take, reading the
// file in pieces; a line longer than maxLineBytes is cut there. False when the file cannot be read
// or take returned false.
bool ReadFileLines(const QString& path, const std::function<bool(QByteArrayView line)>& take,
                   qsizetype maxLineBytes = 4096);

// Splits bytes that arrive in pieces into lines (LF with or without CR left off), each cut at
// maxLineBytes, holding at most one cut line between pieces.
class LineSplitter {
public:
    explicit LineSplitter(qsizetype maxLineBytes) : m_max(maxLineBytes) {}
    // False once take returned false.
    bool Feed(QByteArrayView piece, const std::function<bool(QByteArrayView line)>& take);
    // The last line when the bytes did not end with a line end.
    bool Finish(const std::function<bool(QByteArrayView line)>& take);

private:
    qsizetype m_max;
    QByteArray m_carried; // the start of a line that goes on in the next piece
    bool m_cut = false;   // the carried line reached the cap; the rest of it is skipped
};

// Appends one line of text and CR LF, in code page 932, as one write; a missing file is created
// and a read-only one made writable first. On failure the message names the file and the file
// keeps what it held.
bool AppendTextLine(const QString& path, const QString& line, QString* error);

// The temporary file of a save in progress is the file's name with this ending; one left by a
// crash is removed at the next start (see RemoveLeftoverTemporaries).
inline constexpr char16_t TemporarySuffix[] = u".picorant-saving";
int RemoveLeftoverTemporaries(const QString& dir);

// Test seam: every save and append after this fails at `step`, as on a full disk, until it is
// set back to None.
enum class SaveStep { None, Open, Write, Flush, Rename };
void FailSavesAt(SaveStep step);

// Test seam: called after each step of every save and append has completed ("open", "write",
// "sync", "rename", "folder"), so that a test can end the program at exactly that point.
using SaveStepObserver = void (*)(const QString& path, const char* step);
void ObserveSaveSteps(SaveStepObserver observer);
