#include "app/RecordCheck.h"

#include "analysis/WeakWords.h"
#include "app/OwnLists.h"
#include "platform/CodePage.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/HistoryReader.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "records/StartupLog.h"
#include "storage/RecordFile.h"
#include "wordbook/WordBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A run of records: `texts` length-prefixed texts, then `fixedBytes` of numbers, in that order.
struct LayoutPart {
    int Texts = 0;
    qint64 FixedBytes = 0;
};

// Where the records of a layout end in these bytes (past their size when the file is short).
qint64 LayoutEnd(const QByteArray& bytes, int records, std::initializer_list<LayoutPart> parts) {
    qint64 pos = 0;
    const auto size = qint64(bytes.size());
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (int r = 0; r < records; ++r) {
        for (const LayoutPart& part : parts) {
            for (int t = 0; t < part.Texts; ++t) {
                if (pos + 2 > size)
                    return pos + 2 + (qint64(records - r) * 2); // short anyway; how far is no matter
                pos += 2 + (qint64(data[pos]) | qint64(data[pos + 1]) << 8);
            }
            pos += part.FixedBytes;
        }
    }
    return pos;
}

bool IsBadTime(float value) {
    return !std::isfinite(value) || value < 0;
}

class Checker {
public:
    explicit Checker(const QString& dataDir) : m_dir(dataDir) {}

    RecordCheck Result() const { return m_result; }

    // The bytes of a file that exists; false (nothing reported) when it does not, false with a
    // report when it cannot be read.
    // At most maxBytes are read: a layout never needs more than its largest records.
    bool Read(const QString& name, QByteArray* bytes, qint64 maxBytes = -1) {
        const QString path = DataPath(m_dir, name);
        // A FIFO, a folder or a dangling link where the file belongs is reported, not passed over.
        if (PathMissing(path))
            return false;
        QString error;
        if (!ReadExistingFile(path, bytes, &error, maxBytes)) {
            Report(name, u"読み込めません: "_s + error.section(u'\n', -1));
            return false;
        }
        ++m_result.FilesChecked;
        return true;
    }

    void Report(const QString& name, const QString& what) { m_result.Problems.append({name, what}); }

    // An empty file is one the program created and never saved into: no fault.
    bool ReportShort(const QString& name, const QByteArray& bytes, qint64 needed) {
        return ReportShort(name, qint64(bytes.size()), needed);
    }
    bool ReportShort(const QString& name, qint64 size, qint64 needed) {
        if (size == 0 || size >= needed)
            return false;
        Report(name, u"短すぎます: %1 バイト（記録には %2 バイト必要です）"_s.arg(size).arg(needed));
        return true;
    }

    void CheckRanking(const QString& name) {
        QByteArray bytes;
        if (!Read(name, &bytes, MaxRankingFileBytes) || bytes.isEmpty())
            return;
        if (ReportShort(name, bytes, LayoutEnd(bytes, RankingSlots, {{1, 40}, {1, 0}})))
            return;
        const RankingTable table = ParseRanking(bytes);
        for (int i = 0; i < RankedSlots; ++i) {
            const TopRecord& record = table[std::size_t(i)];
            bool bad = IsBadTime(record.Time) || record.Misses < 0;
            for (float lap : record.Laps)
                bad = bad || IsBadTime(lap);
            if (bad) {
                Report(name, u"%1 位の記録が壊れています"_s.arg(i + 1));
                return;
            }
            if (i > 0 && record.Time < table[std::size_t(i - 1)].Time) {
                Report(name, u"%1 位のタイムが %2 位より速く、順位が食い違っています"_s.arg(i + 1).arg(i));
                return;
            }
        }
    }

    // Read field by field: a damaged detail file can be far larger than what its records hold.
    void CheckDetails(const QString& name) {
        QFile file;
        QString error;
        if (PathMissing(DataPath(m_dir, name)))
            return;
        if (!OpenRecordFile(DataPath(m_dir, name), &file, &error, false)) {
            Report(name, u"読み込めません: "_s + error.section(u'\n', -1));
            return;
        }
        RecordReader reader(&file);
        const RunDetails details = ParseDetails(reader);
        if (reader.Failed()) {
            Report(name, u"読み込めません: "_s + file.errorString());
            return;
        }
        ++m_result.FilesChecked;
        // Where the records end, past the file's size when it is short.
        if (file.size() == 0 || ReportShort(name, file.size(), reader.Position()))
            return;
        for (int r = 0; r < DetailRecords; ++r) {
            const RunDetail& detail = details[std::size_t(r)];
            bool bad = IsBadTime(detail.Total) || detail.Misses < 0;
            for (float time : detail.KeyTimes)
                bad = bad || IsBadTime(time);
            // Zero or negative where the key had no miss in this run.
            for (float offset : detail.MissOffsets)
                bad = bad || !std::isfinite(offset);
            for (float lap : detail.Laps)
                bad = bad || IsBadTime(lap);
            if (bad) {
                Report(name, u"記録 %1 が壊れています"_s.arg(r));
                return;
            }
        }
    }

    // Files of single-precision samples only, of a fixed size.
    void CheckSamples(const QString& name, qint64 size) {
        QByteArray bytes;
        if (!Read(name, &bytes, size) || bytes.isEmpty())
            return;
        if (ReportShort(name, QFileInfo(DataPath(m_dir, name)).size(), size))
            return;
        for (qint64 i = 0; i + 4 <= size; i += 4) {
            quint32 word = 0;
            for (int k = 3; k >= 0; --k)
                word = word << 8 | uchar(bytes[i + k]);
            if (IsBadTime(std::bit_cast<float>(word))) {
                Report(name, u"%1 バイト目からの値が壊れています"_s.arg(i));
                return;
            }
        }
    }

    void CheckWordBook(int set) {
        const QString name = WordBookFileName(set);
        const QString path = DataPath(m_dir, name);
        if (PathMissing(path) || (QFileInfo(path).isFile() && QFileInfo(path).size() == 0))
            return;
        // Counted line by line, and only as far as a full book goes.
        qsizetype lines = 0;
        if (!ReadFileLines(path, [&lines](QByteArrayView) { return ++lines < WordBookLines; }) &&
            lines < WordBookLines) {
            Report(name, u"読み込めません"_s);
            return;
        }
        ++m_result.FilesChecked;
        if (lines < WordBookLines)
            Report(name, u"%1 行しかありません（%2 行あるはずです）"_s.arg(lines).arg(WordBookLines));
    }

    void CheckSettings() {
        const QString name = u"ComEW.pql"_s;
        QByteArray bytes;
        if (!Read(name, &bytes, MaxSettingsFileBytes()))
            return;
        const SettingsParse parse = ParseSettings(bytes);
        if (!parse.Problem.isEmpty())
            Report(name, parse.Problem);
    }

    void CheckPracticeLog() {
        // Found in any letter case, as the program finds it.
        const QStringList found =
            QDir(m_dir).entryList({u"PastE.log"_s}, QDir::Files | QDir::Hidden | QDir::System);
        if (found.isEmpty())
            return;
        const QString name = found.first();
        QByteArray bytes;
        if (!Read(name, &bytes, MaxPracticeLogBytes) || bytes.isEmpty())
            return;
        if (ReportShort(name, bytes, LayoutEnd(bytes, PracticeLogRecords, {{1, 4 * (4 + 2 + 4)}})))
            return;
        const PracticeLog log = ParsePracticeLog(bytes);
        for (int d = 0; d < PracticeLogDays; ++d) {
            const DayRecord& day = log[std::size_t(d)];
            bool bad = false;
            for (int set = 0; set < WordSetCount; ++set)
                bad = bad || IsBadTime(day.Best[std::size_t(set)]) || day.Count[std::size_t(set)] < 0;
            if (bad) {
                Report(name, u"%1 番目の日の記録が壊れています"_s.arg(d + 1));
                return;
            }
        }
    }

    // Every line must be a run line of one of the sets with a readable time.
    void CheckHistory() {
        HistoryFolder folder(m_dir);
        if (!QFileInfo(folder.Path()).isDir())
            return;
        // The total only: reading the laps of 300,000 lines would double the cost of the check.
        std::vector<HistoryLines> sets;
        for (int set = 0; set < WordSetCount; ++set)
            sets.emplace_back(set, HistoryFieldSet::Total);
        // Last: only the lines of no built-in set are looked at again.
        sets.push_back(HistoryLines::EveryOwnList(HistoryFieldSet::Total));
        // A folder where a day's file belongs is named like any file that cannot be read.
        for (const QString& file :
             QDir(folder.Path()).entryList({u"*t.txt"_s, u"*e.txt"_s}, QDir::Dirs | QDir::NoDotAndDotDot))
            Report(HistoryFolderName() + u'/' + file, u"読み込めません: 同じ名前のフォルダがあります。"_s);
        const QStringList names = folder.FileNames();
        for (const QString& file : names) {
            const bool isFinished = file.endsWith(u"t.txt"_s, Qt::CaseInsensitive);
            if (!isFinished && !file.endsWith(u"e.txt"_s, Qt::CaseInsensitive))
                continue;
            const QString name = HistoryFolderName() + u'/' + file;
            // Line by line, up to the first bad one.
            int number = 0;
            int bad = 0;
            const bool read = folder.ReadLines(file, [&](QByteArrayView line) {
                ++number;
                if (line.isEmpty() || IsRunLine(line, sets))
                    return true;
                bad = number;
                return false;
            });
            if (!read && bad == 0) {
                Report(name, u"読み込めません"_s);
                continue;
            }
            ++m_result.FilesChecked;
            if (bad > 0)
                Report(name, u"%1 行目が履歴の行として読めません"_s.arg(bad));
        }
    }

    void CheckStartupLogs() {
        const QDir folder(DataPath(m_dir, StartupLogFolderName()));
        if (!folder.exists())
            return;
        for (const QString& file :
             folder.entryList({u"*Boot.txt"_s}, QDir::Files | QDir::System, QDir::Name)) {
            const QString name = StartupLogFolderName() + u'/' + file;
            const QString path = DataPath(m_dir, name);
            int number = 0;
            int bad = 0;
            const bool read = ReadFileLines(path, [&](QByteArrayView line) {
                ++number;
                // Start, end, seconds in use, finished and aborted runs: nine fields.
                if (FromAnsi(line).count(u',') == 8)
                    return true;
                bad = number;
                return false;
            });
            if (!read && bad == 0) {
                Report(name, u"読み込めません"_s);
                continue;
            }
            ++m_result.FilesChecked;
            if (bad > 0)
                Report(name, u"%1 行目が起動ログの行として読めません"_s.arg(bad));
        }
    }

    void CheckLeftovers() {
        const QString pattern = u"*"_s + QString::fromUtf16(TemporarySuffix);
        for (const QString& file : QDir(m_dir).entryList({pattern}, QDir::Files | QDir::Hidden))
            Report(file, u"中断された保存の一時ファイルが残っています（次の起動で消されます）"_s);
    }

private:
    static bool IsRunLine(QByteArrayView line, const std::vector<HistoryLines>& sets) {
        HistoryRunFields fields;
        for (const HistoryLines& set : sets) {
            if (set.Parse(line, &fields)) {
                qint64 value = 0;
                return fields.Total.Thousandths(&value);
            }
        }
        return false;
    }

    QString m_dir;
    RecordCheck m_result;
};

} // namespace

RecordCheck CheckRecords(const QString& dataDir) {
    Checker checker(dataDir);
    checker.CheckSettings();
    const auto checkSet = [&checker](const QString& ranking, const QString& details, const QString& pairs,
                                     const QString& weakWords) {
        checker.CheckRanking(ranking);
        checker.CheckDetails(details);
        checker.CheckSamples(pairs, qint64(PairRecords) * PairSamples * 4);
        checker.CheckSamples(weakWords, qint64(WordsPerSet) * WeakWordSamples * 2 * 4);
    };
    for (int set = 0; set < WordSetCount; ++set) {
        checkSet(RankingFileName(set), DetailFileName(set), PairFileName(set), WeakWordFileName(set));
        checker.CheckWordBook(set);
    }
    // An own list's files have the built-in sets' layouts under the list's file part.
    for (const KnownOwnList& list : KnownOwnLists(dataDir)) {
        const auto file = [&list](const QString& kind) -> QString { return kind + list.Part + u".log"_s; };
        checkSet(file(u"Time"_s), file(u"Dtld"_s), file(u"Bptn"_s), file(u"Poor"_s));
    }
    checker.CheckPracticeLog();
    checker.CheckHistory();
    checker.CheckStartupLogs();
    checker.CheckLeftovers();
    return checker.Result();
}
