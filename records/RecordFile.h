#pragma once

#include <QByteArray>
#include <QString>

// Field-by-field little-endian reads from a record file's bytes. Bytes past the end read as
// zero and texts as empty; a text whose length runs past the end reads what is there.
class RecordReader {
public:
    explicit RecordReader(QByteArray bytes);
    QString Text();
    float Single();
    qint16 Int16();
    qint32 Int32();
    bool Boolean();
    qsizetype Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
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

private:
    QByteArray m_bytes;
};

// "\Time1500.log" and the like: the data folder followed by the name.
QString DataPath(const QString& dataDir, const QString& name);

// Reads a record file whole (at most maxBytes when that is not negative); a missing file is
// created empty and reads as no bytes. False (with a message) only when an existing file
// cannot be read; the bytes are then empty.
bool ReadRecordFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = -1);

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
