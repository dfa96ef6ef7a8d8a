/*
 * Converts a ranking table to and from record bytes and reads or writes it in the data directory
 * under a file name built from the word set. Each record is the name text, the time, the laps, the
 * misses and the date text, in that order. SerializeRanking writes exactly the order that
 * ParseRanking reads, so the two must change together.
 */
#include "records/RankingFile.h"

#include "practice/WordSet.h"
#include "storage/RecordFile.h"

using namespace Qt::StringLiterals;

namespace {

QString RankingPath(const QString& dataDir, int set) {
    return DataPath(dataDir, RankingFileName(set));
}

} // namespace

RankingTable ParseRanking(const QByteArray& bytes) {
    RecordReader reader(bytes);
    RankingTable table;
    // A short file leaves the later records with zero numbers and texts with no bytes, because the
    // reader yields zeros past the end.
    for (TopRecord& record : table) {
        record.Name = reader.Text();
        record.Time = reader.Single();
        for (float& lap : record.Laps)
            lap = reader.Single();
        record.Misses = reader.Int32();
        record.DateText = reader.Text();
    }
    return table;
}

QByteArray SerializeRanking(const RankingTable& table) {
    RecordWriter writer;
    for (const TopRecord& record : table) {
        writer.Text(record.Name);
        writer.Single(record.Time);
        for (float lap : record.Laps)
            writer.Single(lap);
        writer.Int32(record.Misses);
        writer.Text(record.DateText);
    }
    return writer.Bytes();
}

QString RankingFileName(int set) {
    return u"Time"_s + WordSetInfoOf(ValidSetOrList(set)).Suffix + u".log"_s;
}

bool ReadRankingFile(const QString& dataDir, int set, RankingTable* table, QString* error) {
    QByteArray bytes;
    // Parsed even when the read fails: the bytes are then empty, so every field reads as zero.
    const bool read = ReadRecordFile(RankingPath(dataDir, set), &bytes, error, MaxRankingFileBytes);
    *table = ParseRanking(bytes);
    return read;
}

bool WriteRankingFile(const QString& dataDir, int set, const RankingTable& table, QString* error) {
    return WriteRecordFile(RankingPath(dataDir, set), SerializeRanking(table), error);
}
