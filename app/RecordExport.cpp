#include "app/RecordExport.h"

#include "platform/CodePage.h"
#include "practice/WordSet.h"
#include "records/DetailFile.h"
#include "records/History.h"
#include "records/HistoryReader.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "records/RecordFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString Number(float value) {
    return QString::number(double(value), 'f', 3);
}

// Rows are kept, or with `out` handed on in pieces, so that a long export is never held whole.
class CsvText {
public:
    explicit CsvText(const QStringList& header, const ContentWriter* out = nullptr) : m_out(out) {
        Row(header);
    }
    void Row(const QStringList& fields) {
        QStringList quoted;
        quoted.reserve(fields.size());
        for (const QString& field : fields)
            quoted << CsvField(field);
        m_text += quoted.join(u',') + u"\r\n"_s;
        if (m_out && m_text.size() >= PieceChars)
            Flush();
    }
    QByteArray Bytes() const { return m_text.toUtf8(); }
    bool Ok() const { return m_ok; }
    // False once a piece could not be written.
    bool Flush() {
        if (m_out && m_ok && !m_text.isEmpty())
            m_ok = (*m_out)(m_text.toUtf8());
        m_text.clear();
        return m_ok;
    }

private:
    static constexpr qsizetype PieceChars = 64 * 1024;
    const ContentWriter* m_out = nullptr;
    QString m_text;
    bool m_ok = true;
};

QStringList Laps(const std::array<float, 8>& laps) {
    QStringList fields;
    for (float lap : laps)
        fields << Number(lap);
    return fields;
}

QStringList LapHeader() {
    QStringList fields;
    for (int k = 1; k <= 8; ++k)
        fields << u"lap%1"_s.arg(k);
    return fields;
}

// The bytes of an existing record file, at most what its layout can take; a missing one reads as no
// records, and nothing is created.
QByteArray RecordBytes(const QString& path, qint64 layoutBytes) {
    QByteArray bytes;
    if (QFileInfo(path).isFile())
        ReadExistingFile(path, &bytes, nullptr, layoutBytes);
    return bytes;
}

QByteArray RankingCsv(const QString& dataDir, int set) {
    CsvText csv(QStringList{u"rank"_s, u"name"_s, u"time"_s} + LapHeader() +
                QStringList{u"misses"_s, u"date"_s});
    const RankingTable table =
        ParseRanking(RecordBytes(DataPath(dataDir, RankingFileName(set)), MaxRankingFileBytes));
    for (int i = 0; i < RankedSlots; ++i) {
        const TopRecord& record = table[std::size_t(i)];
        if (record.Time <= 0 || record.Time >= EmptyRankTime)
            continue;
        csv.Row(QStringList{QString::number(i + 1), record.Name, Number(record.Time)} + Laps(record.Laps) +
                QStringList{QString::number(record.Misses), record.DateText});
    }
    return csv.Bytes();
}

QByteArray DetailCsv(const QString& dataDir, int set) {
    static const std::array<QString, DetailRecords> kinds{u"last"_s, u"best"_s, u"best_no_miss"_s,
                                                          u"best_1_to_4_misses"_s};
    CsvText csv({u"record"_s, u"total"_s, u"position"_s, u"char"_s, u"key_ms"_s, u"miss_ms"_s});
    // Read field by field: a detail file can be far larger than what its records hold.
    RunDetails details;
    const QString path = DataPath(dataDir, DetailFileName(set));
    if (QFileInfo(path).isFile())
        ReadDetailFileAt(path, &details, nullptr);
    for (int r = 0; r < DetailRecords; ++r) {
        const RunDetail& detail = details[std::size_t(r)];
        if (detail.Total <= 0)
            continue;
        for (int i = 0; i < int(detail.Chars.size()); ++i) {
            if (detail.Chars[std::size_t(i)].isEmpty())
                continue;
            csv.Row({kinds[std::size_t(r)], Number(detail.Total), QString::number(i + 1),
                     detail.Chars[std::size_t(i)], Number(detail.KeyTimes[std::size_t(i)]),
                     Number(detail.MissOffsets[std::size_t(i)])});
        }
    }
    return csv.Bytes();
}

QByteArray PracticeLogCsv(const QString& dataDir) {
    QStringList header{u"date"_s};
    for (int set = 0; set < WordSetCount; ++set) {
        const QString suffix = WordSetInfoOf(set).Suffix;
        header << u"best_"_s + suffix << u"new_top_"_s + suffix << u"runs_"_s + suffix;
    }
    CsvText csv(header);
    const QStringList found = QDir(dataDir).entryList({u"PastE.log"_s}, QDir::Files | QDir::Hidden);
    if (found.isEmpty())
        return csv.Bytes();
    const PracticeLog log =
        ParsePracticeLog(RecordBytes(DataPath(dataDir, found.first()), MaxPracticeLogBytes));
    for (int d = 0; d < PracticeLogDays; ++d) {
        const DayRecord& day = log[std::size_t(d)];
        if (day.DateText.isEmpty())
            continue;
        QStringList row{day.DateText};
        for (int set = 0; set < WordSetCount; ++set) {
            row << Number(day.Best[std::size_t(set)]) << (day.NewTop[std::size_t(set)] ? u"1"_s : u"0"_s)
                << QString::number(day.Count[std::size_t(set)]);
        }
        csv.Row(row);
    }
    return csv.Bytes();
}

// The finished-run lines as their comma-separated fields, without the padding, written out as
// they are read.
bool WriteHistoryCsv(const QString& dataDir, const ContentWriter& write) {
    CsvText csv(QStringList{u"file"_s, u"date"_s, u"time"_s, u"set"_s, u"total"_s, u"level"_s} + LapHeader() +
                    QStringList{u"misses"_s, u"rank"_s, u"stability"_s},
                &write);
    const HistoryFolder folder(dataDir);
    if (!QFileInfo(folder.Path()).isDir())
        return csv.Flush();
    for (const QString& file : folder.FinishedRunFiles()) {
        folder.ReadLines(file, [&](QByteArrayView line) {
            const QString text = FromAnsi(line);
            if (text.trimmed().isEmpty())
                return true;
            QStringList row{file};
            for (const QString& field : text.split(u','))
                row << field.trimmed();
            csv.Row(row);
            return csv.Ok();
        });
        if (!csv.Ok())
            return false;
    }
    return csv.Flush();
}

bool IsInside(const QString& path, const QString& folder) {
    const QString inner = QFileInfo(path).absoluteFilePath();
    const QString outer = QFileInfo(folder).absoluteFilePath();
    const QString innerReal = QFileInfo(inner).canonicalFilePath();
    const QString outerReal = QFileInfo(outer).canonicalFilePath();
    const auto within = [](const QString& a, const QString& b) {
        return !a.isEmpty() && !b.isEmpty() && (a == b || a.startsWith(b + u'/'));
    };
    return within(QDir::cleanPath(inner), QDir::cleanPath(outer)) || within(innerReal, outerReal);
}

} // namespace

QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

bool ExportRecords(const QString& dataDir, const QString& targetDir, QStringList* written, QString* error) {
    written->clear();
    if (IsInside(targetDir, dataDir)) {
        *error = u"書き出し先「%1」はデータフォルダの中です。データフォルダの外を指定してください。"_s.arg(
            QDir::toNativeSeparators(targetDir));
        return false;
    }
    if (!QDir().mkpath(targetDir)) {
        *error = u"書き出し先「%1」を作成できません。"_s.arg(QDir::toNativeSeparators(targetDir));
        return false;
    }
    // Checked again once the folder exists: a symbolic link may lead into the data folder.
    if (IsInside(targetDir, dataDir)) {
        *error = u"書き出し先「%1」はデータフォルダの中です。"_s.arg(QDir::toNativeSeparators(targetDir));
        return false;
    }
    // Each file is made as it is written, one at a time.
    using Csv = std::function<QByteArray()>;
    QList<std::pair<QString, Csv>> files;
    for (int set = 0; set < WordSetCount; ++set) {
        const QString suffix = WordSetInfoOf(set).Suffix;
        files.append(
            {u"ranking-"_s + suffix + u".csv"_s, [&dataDir, set] { return RankingCsv(dataDir, set); }});
        files.append(
            {u"details-"_s + suffix + u".csv"_s, [&dataDir, set] { return DetailCsv(dataDir, set); }});
    }
    files.append({u"practice-log.csv"_s, [&dataDir] { return PracticeLogCsv(dataDir); }});
    for (const auto& [name, csv] : files) {
        const QString path = QDir(targetDir).filePath(name);
        if (!ReplaceFile(path, csv(), error))
            return false;
        *written << path;
    }
    const QString history = QDir(targetDir).filePath(u"history.csv"_s);
    if (!ReplaceFileWith(
            history, [&dataDir](const ContentWriter& write) { return WriteHistoryCsv(dataDir, write); },
            error))
        return false;
    *written << history;
    return true;
}
