#include "records/DetailFile.h"

#include "practice/WordSet.h"
#include "storage/RecordFile.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Caps on the texts kept from a record. A character slot holds one character (at most two bytes in
// code page 932) and a word slot one entry of a word list (at most 14 characters, 28 bytes even if
// every one were double-byte); the caps leave ample room over that, so they never cut a text the
// program writes. Longer texts are damage: what lies past the cap is skipped, not held, and a
// later save writes the cut text back.
constexpr qsizetype MaxCharBytes = 16;
constexpr qsizetype MaxWordBytes = 255;

QString DetailPath(const QString& dataDir, int set) {
    return DataPath(dataDir, DetailFileName(set));
}

// The records straight from the file: memory and time stay those of the layout, however long its
// texts or whatever follows the four records.
bool ReadDetailsFrom(const QString& path, bool create, RunDetails* details, QString* error) {
    QFile file;
    *details = RunDetails{};
    if (!OpenRecordFile(path, &file, error, create))
        return false;
    if (!file.isOpen())
        return true;
    RecordReader reader(&file);
    const RunDetails read = ParseDetails(reader);
    if (reader.Failed()) {
        if (error)
            *error = ReadFailureMessage(path, file.errorString());
        return false;
    }
    *details = read;
    return true;
}

} // namespace

RunDetails ParseDetails(const QByteArray& bytes) {
    RecordReader reader(bytes);
    return ParseDetails(reader);
}

RunDetails ParseDetails(RecordReader& reader) {
    RunDetails details;
    for (RunDetail& detail : details) {
        for (QString& text : detail.Chars)
            text = reader.Text(MaxCharBytes);
        for (float& time : detail.KeyTimes)
            time = reader.Single();
        for (qint32& slot : detail.WordSlots)
            slot = reader.Int32();
        for (float& offset : detail.MissOffsets)
            offset = reader.Single();
        detail.Total = reader.Single();
        for (float& lap : detail.Laps)
            lap = reader.Single();
        detail.Misses = reader.Int32();
        for (QString& word : detail.Words)
            word = reader.Text(MaxWordBytes);
        detail.RankOrDay = reader.Int32();
    }
    return details;
}

QByteArray SerializeDetails(const RunDetails& details) {
    RecordWriter writer;
    for (const RunDetail& detail : details) {
        for (const QString& text : detail.Chars)
            writer.Text(text);
        for (float time : detail.KeyTimes)
            writer.Single(time);
        for (qint32 slot : detail.WordSlots)
            writer.Int32(slot);
        for (float offset : detail.MissOffsets)
            writer.Single(offset);
        writer.Single(detail.Total);
        for (float lap : detail.Laps)
            writer.Single(lap);
        writer.Int32(detail.Misses);
        for (const QString& word : detail.Words)
            writer.Text(word);
        writer.Int32(detail.RankOrDay);
    }
    return writer.Bytes();
}

QString DetailFileName(int set) {
    return u"Dtld"_s + WordSetInfoOf(ValidSetOrList(set)).Suffix + u".log"_s;
}

bool ReadDetailFile(const QString& dataDir, int set, RunDetails* details, QString* error) {
    return ReadDetailsFrom(DetailPath(dataDir, set), true, details, error);
}

bool ReadDetailFileAt(const QString& path, RunDetails* details, QString* error) {
    return ReadDetailsFrom(path, false, details, error);
}

bool WriteDetailFile(const QString& dataDir, int set, const RunDetails& details, QString* error) {
    return WriteRecordFile(DetailPath(dataDir, set), SerializeDetails(details), error);
}
