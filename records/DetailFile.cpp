#include "records/DetailFile.h"

#include "practice/WordSet.h"
#include "records/RecordFile.h"

using namespace Qt::StringLiterals;

namespace {

// The most one record can take: 601 texts of the longest length and the numbers.
constexpr qint64 MaxTextField = 2 + 0xFFFF;
constexpr qint64 MaxRecordBytes = (400 + 201) * MaxTextField + 3 * 400 * 4 + 4 + 8 * 4 + 4 + 4;
constexpr qint64 MaxFileBytes = DetailRecords * MaxRecordBytes;

QString DetailPath(const QString& dataDir, int set) {
    return DataPath(dataDir, DetailFileName(set));
}

} // namespace

RunDetails ParseDetails(const QByteArray& bytes) {
    RecordReader reader(bytes);
    RunDetails details;
    for (RunDetail& detail : details) {
        for (QString& text : detail.Chars)
            text = reader.Text();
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
            word = reader.Text();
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
    return u"Dtld"_s + WordSetInfoOf(ValidWordSet(set)).Suffix + u".log"_s;
}

bool ReadDetailFile(const QString& dataDir, int set, RunDetails* details, QString* error) {
    QByteArray bytes;
    const bool read = ReadRecordFile(DetailPath(dataDir, set), &bytes, error, MaxFileBytes);
    *details = ParseDetails(bytes);
    return read;
}

bool ReadDetailFileAt(const QString& path, RunDetails* details, QString* error) {
    QByteArray bytes;
    const bool read = ReadExistingFile(path, &bytes, error, MaxFileBytes);
    *details = ParseDetails(bytes);
    return read;
}

bool WriteDetailFile(const QString& dataDir, int set, const RunDetails& details, QString* error) {
    return WriteRecordFile(DetailPath(dataDir, set), SerializeDetails(details), error);
}
