#include "app/RecordExport.h"

#include "analysis/ProgressChart.h"
#include "app/OwnLists.h"
#include "platform/CodePage.h"
#include "practice/WordSet.h"
#include "records/DetailFile.h"
#include "records/History.h"
#include "records/HistoryReader.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

QString Number(float value) {
    return QString::number(double(value), 'f', 3);
}

// An empty cell where the record holds no value, so that a spreadsheet counts no zero.
QString NumberOrEmpty(float value) {
    return value > 0 ? Number(value) : QString();
}

QString IsoDate(QDate date, const QString& original) {
    // A date edited into something else by hand is kept as it stands.
    return date.isValid() ? date.toString(Qt::ISODate) : original;
}

// "Dec.13.26", as the history writes its dates.
QDate HistoryLineDay(const QString& text) {
    static const QStringList months{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                                    u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};
    const qsizetype month = months.indexOf(text.left(3));
    if (text.size() != 9 || month < 0)
        return {};
    return LogDay(text.mid(7, 2) + u'.' + QString::number(month + 1).rightJustified(2, u'0') + u'.' +
                  text.mid(4, 2));
}

// A set as the CSVs name it: by its name inside every file, by its file part in the file names.
struct ExportSet {
    QString Name; // "基本英単語1500", or an own list's name
    QString Part; // "1500", or an own list's "U…"
    QString Tag;  // its tag in the daily history, without the spaces; empty when unknown

    // Every per-set record file is named the same way: "Time1500.log", "TimeU….log".
    QString RecordFile(const QString& kind) const { return kind + Part + u".log"_s; }
};

QList<ExportSet> ExportSets(const QString& dataDir) {
    QList<ExportSet> sets;
    for (int set = 0; set < WordSetCount; ++set)
        sets.append({WordSetInfoOf(set).Name, WordSetInfoOf(set).Suffix, SetTag(set).trimmed()});
    for (const KnownOwnList& list : KnownOwnLists(dataDir))
        sets.append({list.Name, list.Part, list.Number > 0 ? OwnListTag(list.Number).trimmed() : QString()});
    return sets;
}

// Rows are kept, or with `out` handed on in pieces, so that a long export is never held whole.
class CsvText {
public:
    explicit CsvText(const QStringList& header, const ContentWriter* out = nullptr) : m_out(out) {
        // A byte-order mark: without it spreadsheet programs read UTF-8 as the local code page.
        m_text += QChar(0xFEFF);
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

QByteArray RankingCsv(const QString& dataDir, const ExportSet& set) {
    CsvText csv(QStringList{u"set"_s, u"rank"_s, u"name"_s, u"time"_s} + LapHeader() +
                QStringList{u"misses"_s, u"date"_s, u"backspace"_s});
    const RankingTable table =
        ParseRanking(RecordBytes(DataPath(dataDir, set.RecordFile(u"Time"_s)), MaxRankingFileBytes));
    for (int i = 0; i < RankedSlots; ++i) {
        const TopRecord& record = table[std::size_t(i)];
        if (record.Time <= 0 || record.Time >= EmptyRankTime)
            continue;
        // The ranking marks a run in BackSpace mode with " *" after its date.
        const bool backSpace = record.DateText.trimmed().endsWith(u'*');
        const QString date = backSpace ? record.DateText.trimmed().chopped(1).trimmed() : record.DateText;
        csv.Row(QStringList{set.Name, QString::number(i + 1), record.Name, Number(record.Time)} +
                Laps(record.Laps) +
                QStringList{QString::number(record.Misses), IsoDate(LogDay(record.DateText), date),
                            backSpace ? u"1"_s : u"0"_s});
    }
    return csv.Bytes();
}

QByteArray DetailCsv(const QString& dataDir, const ExportSet& set) {
    static const std::array<QString, DetailRecords> kinds{u"last"_s, u"best"_s, u"best_no_miss"_s,
                                                          u"best_1_to_4_misses"_s};
    CsvText csv({u"set"_s, u"record"_s, u"total"_s, u"position"_s, u"char"_s, u"key_ms"_s, u"miss_ms"_s});
    // Read field by field: a detail file can be far larger than what its records hold.
    RunDetails details;
    const QString path = DataPath(dataDir, set.RecordFile(u"Dtld"_s));
    if (QFileInfo(path).isFile())
        ReadDetailFileAt(path, &details, nullptr);
    for (int r = 0; r < DetailRecords; ++r) {
        const RunDetail& detail = details[std::size_t(r)];
        if (detail.Total <= 0)
            continue;
        for (int i = 0; i < int(detail.Chars.size()); ++i) {
            if (detail.Chars[std::size_t(i)].isEmpty())
                continue;
            // A key without a miss in this run keeps the stamp of an older one: zero or negative.
            csv.Row({set.Name, kinds[std::size_t(r)], Number(detail.Total), QString::number(i + 1),
                     detail.Chars[std::size_t(i)], Number(detail.KeyTimes[std::size_t(i)]),
                     NumberOrEmpty(detail.MissOffsets[std::size_t(i)])});
        }
    }
    return csv.Bytes();
}

// One row per day and set practised, newest day first as the log keeps them.
QByteArray PracticeLogCsv(const QString& dataDir, const QList<ExportSet>& sets) {
    CsvText csv({u"date"_s, u"set"_s, u"best"_s, u"new_top"_s, u"runs"_s});
    const QStringList found = QDir(dataDir).entryList({u"PastE.log"_s}, QDir::Files | QDir::Hidden);
    if (found.isEmpty())
        return csv.Bytes();
    const PracticeLog log =
        ParsePracticeLog(RecordBytes(DataPath(dataDir, found.first()), MaxPracticeLogBytes));
    for (int d = 0; d < PracticeLogDays; ++d) {
        const DayRecord& day = log[std::size_t(d)];
        if (day.DateText.isEmpty())
            continue;
        const QString date = IsoDate(LogDay(day.DateText), day.DateText);
        for (int set = 0; set < WordSetCount; ++set) {
            const auto s = std::size_t(set);
            if (day.Count[s] <= 0 && day.Best[s] <= 0)
                continue;
            csv.Row({date, sets[set].Name, NumberOrEmpty(day.Best[s]), day.NewTop[s] ? u"1"_s : u"0"_s,
                     QString::number(day.Count[s])});
        }
    }
    return csv.Bytes();
}

// The finished-run lines as their comma-separated fields, without the padding, written out as
// they are read.
bool WriteHistoryCsv(const QString& dataDir, const QList<ExportSet>& sets, const ContentWriter& write) {
    CsvText csv(QStringList{u"file"_s, u"date"_s, u"time"_s, u"set"_s, u"total"_s, u"level"_s} + LapHeader() +
                    QStringList{u"misses"_s, u"rank"_s, u"stability"_s},
                &write);
    const HistoryFolder folder(dataDir);
    if (!QFileInfo(folder.Path()).isDir())
        return csv.Flush();
    QHash<QString, QString> names; // by tag
    for (const ExportSet& set : sets) {
        if (!set.Tag.isEmpty())
            names.insert(set.Tag, set.Name);
    }
    for (const QString& file : folder.FinishedRunFiles()) {
        folder.ReadLines(file, [&](QByteArrayView line) {
            const QString text = FromAnsi(line);
            if (text.trimmed().isEmpty())
                return true;
            QStringList row{file};
            for (const QString& field : text.split(u','))
                row << field.trimmed();
            row[1] = IsoDate(HistoryLineDay(row[1]), row[1]);
            if (row.size() > 3)
                row[3] = names.value(row[3], row[3]);
            // An unranked run: "-".
            if (row.size() > 15 && row[15] == u"-")
                row[15].clear();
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

QList<ExportFile> ExportFiles(const QString& dataDir) {
    // Each file is made as it is written, one at a time.
    const auto whole = [](std::function<QByteArray()> csv) {
        return [csv = std::move(csv)](const ContentWriter& write) { return write(csv()); };
    };
    QList<ExportFile> files;
    const QList<ExportSet> sets = ExportSets(dataDir);
    for (const ExportSet& set : sets) {
        files.append({u"ranking-"_s + set.Part + u".csv"_s,
                      whole([dataDir, set] { return RankingCsv(dataDir, set); })});
        files.append({u"details-"_s + set.Part + u".csv"_s,
                      whole([dataDir, set] { return DetailCsv(dataDir, set); })});
    }
    files.append({u"practice-log.csv"_s, whole([dataDir, sets] { return PracticeLogCsv(dataDir, sets); })});
    files.append({u"history.csv"_s, [dataDir, sets](const ContentWriter& write) {
                      return WriteHistoryCsv(dataDir, sets, write);
                  }});
    return files;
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
    for (const ExportFile& file : ExportFiles(dataDir)) {
        const QString path = QDir(targetDir).filePath(file.Name);
        if (!ReplaceFileWith(path, file.Write, error))
            return false;
        *written << path;
    }
    return true;
}
