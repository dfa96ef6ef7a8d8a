#include "records/PracticeLog.h"

#include "practice/WordSet.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtNumeric>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString LogName = u"PastE.log"_s;
const QString LegacyName = u"Past.Log"_s;

// The file of that name in any letter case when one exists, else the name as given.
QString PathIgnoringCase(const QString& dataDir, const QString& name) {
    const QString exact = DataPath(dataDir, name);
    if (!PathMissing(exact))
        return exact;
    // Wildcard name filters match without regard to case unless asked otherwise.
    const QStringList found = QDir(dataDir.isEmpty() ? u"."_s : dataDir)
                                  .entryList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return found.isEmpty() ? exact : DataPath(dataDir, found.first());
}

void SetError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

// The day count kept as text in the last record; anything else counts as no days.
qint64 FoldedDays(const QString& text) {
    bool ok = false;
    const qint64 days = text.trimmed().toLongLong(&ok);
    return ok ? days : 0;
}

// Counts from the file may sit at the limits of their type: a sum stops there.
template <typename T> T SaturatedSum(T a, T b) {
    T sum = 0;
    if (!qAddOverflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace

PracticeLog ParsePracticeLog(const QByteArray& bytes) {
    RecordReader reader(bytes);
    PracticeLog log;
    for (DayRecord& day : log) {
        day.DateText = reader.Text();
        for (int set = 0; set < WordSetCount; ++set) {
            day.Best[set] = reader.Single();
            day.NewTop[set] = reader.Boolean();
            day.Count[set] = reader.Int32();
        }
    }
    return log;
}

QByteArray SerializePracticeLog(const PracticeLog& log) {
    RecordWriter writer;
    for (const DayRecord& day : log) {
        writer.Text(day.DateText);
        for (int set = 0; set < WordSetCount; ++set) {
            writer.Single(day.Best[set]);
            writer.Boolean(day.NewTop[set]);
            writer.Int32(day.Count[set]);
        }
    }
    return writer.Bytes();
}

bool LoadPracticeLog(const QString& dataDir, PracticeLog* log, QString* error) {
    const QString path = PathIgnoringCase(dataDir, LogName);
    const QString legacy = PathIgnoringCase(dataDir, LegacyName);
    QString legacyError;
    if (!PathMissing(legacy)) {
        QByteArray bytes;
        if (ReadExistingFile(legacy, &bytes, &legacyError, MaxPracticeLogBytes)) {
            *log = ParsePracticeLog(bytes);
            if (!WritePracticeLog(dataDir, *log, error))
                return false;
            if (!QFile::remove(legacy)) {
                // Left in place it would be moved in again over newer days at the next start.
                SetError(error, u"「%1」を削除できませんでした。"_s.arg(QDir::toNativeSeparators(legacy)));
                return false;
            }
            return true;
        }
        // Unreadable: keep both files and go on with the current log.
    }
    QByteArray bytes;
    const bool read = ReadRecordFile(path, &bytes, error, MaxPracticeLogBytes);
    *log = ParsePracticeLog(bytes);
    if (!legacyError.isEmpty()) {
        SetError(error, legacyError);
        return false;
    }
    return read;
}

void UpdatePracticeLog(PracticeLog& log, int set, float time, const QString& dateText, int insertPos) {
    const int k = ValidWordSet(set);
    if (dateText != log[0].DateText) {
        const DayRecord& oldest = log[PracticeLogDays - 1];
        DayRecord& folded = log[FoldedDaysRecord];
        if (!oldest.DateText.isEmpty()) {
            for (int s = 0; s < WordSetCount; ++s)
                folded.Count[s] = SaturatedSum(folded.Count[s], oldest.Count[s]);
            folded.DateText = QString::number(SaturatedSum(FoldedDays(folded.DateText), qint64(1)));
        }
        std::move_backward(log.begin(), log.begin() + PracticeLogDays - 1, log.begin() + PracticeLogDays);
        log[0] = DayRecord{};
        log[0].DateText = dateText;
        log[0].Best[k] = time;
        log[0].NewTop[k] = insertPos == 0;
        log[0].Count[k] = 1;
        return;
    }
    DayRecord& today = log[0];
    if (today.Best[k] == 0 || today.Best[k] > time)
        today.Best[k] = time;
    if (insertPos == 0)
        today.NewTop[k] = true;
    today.Count[k] = SaturatedSum(today.Count[k], 1);
}

bool WritePracticeLog(const QString& dataDir, const PracticeLog& log, QString* error) {
    return WriteRecordFile(PathIgnoringCase(dataDir, LogName), SerializePracticeLog(log), error);
}
