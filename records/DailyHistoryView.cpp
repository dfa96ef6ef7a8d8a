/*
 * Turns a daily history file's bytes into what the history window shows. HistoryFileLines decodes
 * and splits the bytes, and CutHistoryFile cuts each line into a HistoryEntry by fixed character
 * columns. ListedEntries picks and orders entry indices by filter and sort, and HistoryListLine
 * and AveragesOf build the list rows and the Average row from those indices. The code pairs turn
 * the filter and sort into settings slot values and back. The remaining functions build file
 * items, captions and the folder listing.
 */
#include "records/DailyHistoryView.h"

#include "platform/CodePage.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/WordSet.h"
#include "records/History.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Characters first to first + count - 1 of a line, counted from 1. Code page 932 decodes to
// single UTF-16 units only, so a unit is a character here.
QString Chars(const QString& line, qsizetype first, qsizetype count) {
    // mid starts at first - 1 because columns count from 1. A line shorter than the column gives
    // an empty or shorter piece rather than an error.
    return line.mid(first - 1, count);
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

HistoryEntry CutHistoryLine(const QString& line, int index) {
    HistoryEntry entry;
    // The number comes from the line's place in the file, not its text: index 0 shows as "   1".
    entry.No = RightAlign(QString::number(index + 1), 4);
    entry.Date = Chars(line, 1, 9);
    entry.Time = Chars(line, 12, 8);
    entry.Set = u' ' + Chars(line, 22, 4);
    entry.Total = Chars(line, 28, 7);
    entry.Level = Chars(line, 37, 2);
    // Lap k takes six characters from column 41 + 8k: lap index 3 reads columns 65 to 70, and the
    // last lap, index 7, reads 97 to 102.
    for (std::size_t lap = 0; lap < entry.Laps.size(); ++lap)
        entry.Laps[lap] = Chars(line, 41 + 8 * qsizetype(lap), 6);
    entry.Misses = Chars(line, 105, 2);
    entry.Rank = Chars(line, 109, 2);
    // A rank of 100 is written "100": its last two characters would read as rank 0.
    if (entry.Rank == u"00"_s)
        entry.Rank = u" -"_s;
    entry.Stability = Chars(line, 113, 8);
    return entry;
}

QStringList HistoryFileLines(const QByteArray& bytes, bool* cut) {
    QByteArrayView shown(bytes);
    const bool over = shown.size() > MaxHistoryFileBytes;
    if (over) {
        shown = shown.first(MaxHistoryFileBytes);
        // Keeps bytes up to and including the last LF inside the limit; with no LF there,
        // lastIndexOf gives -1, so the length is 0 and no line is shown.
        shown = shown.first(shown.lastIndexOf('\n') + 1);
    }
    // cut is optional; when given, it is written in both cases, false for a file within the limit.
    if (cut)
        *cut = over;
    // Byte 0x0A is never part of a double-byte character, so the text splits where the bytes do.
    QStringList lines = FromAnsi(shown).split(u'\n');
    // A file ending in LF leaves an empty last piece, and an empty file splits into one empty
    // piece; dropping it gives an empty file no lines.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        // Chopping CR line by line makes CRLF and bare LF line ends read the same.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

std::vector<HistoryEntry> CutHistoryFile(const QByteArray& bytes, bool* cut) {
    const QStringList lines = HistoryFileLines(bytes, cut);
    std::vector<HistoryEntry> entries;
    entries.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        entries.push_back(CutHistoryLine(line, int(entries.size())));
    return entries;
}

QString HistoryPartNote(const QString& fileName, int shown) {
    return u"日別履歴ファイル「%1」は大きすぎるため、先頭の %2 件だけを表示します（平均もその %2 件のものです）。"_s
        .arg(fileName)
        .arg(shown);
}

// The codes do not follow enum order: TimeAscending, enumerator 0, is stored as 1, and
// TimeDescending as 0.
int SortCode(HistorySort sort) {
    switch (sort) {
    case HistorySort::TimeAscending:
        return 1;
    case HistorySort::TimeDescending:
        return 0;
    case HistorySort::Total:
        return 2;
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

HistorySort SortOfCode(int code) {
    switch (code) {
    case 1:
        return HistorySort::TimeAscending;
    case 2:
        return HistorySort::Total;
    default:
        return HistorySort::TimeDescending;
    }
}

// Only all sets versus one set is stored; FilterOfCode rebuilds which set from the set in use.
int FilterCode(HistoryFilter filter) {
    return filter == HistoryFilter::AllSets ? 0 : 1;
}

// Example: code 1 with currentSet 2 gives HistoryFilter(3), Set2; with an own list in use and
// currentSet OwnListSet, code 1 gives OwnList.
HistoryFilter FilterOfCode(int code, int currentSet) {
    if (code == 0)
        return HistoryFilter::AllSets;
    if (ValidSetOrList(currentSet) == OwnListSet)
        return HistoryFilter::OwnList;
    return HistoryFilter(1 + std::clamp(currentSet, 0, WordSetCount - 1));
}

int FilterSet(HistoryFilter filter) {
    // Set0 to Set3 are enumerators 1 to 4, so subtracting 1 gives sets 0 to 3; AllSets would give
    // -1.
    return filter == HistoryFilter::OwnList ? OwnListSet : int(filter) - 1;
}

std::vector<int> ListedEntries(const std::vector<HistoryEntry>& entries, HistoryFilter filter,
                               HistorySort sort) {
    std::vector<int> listed;
    listed.reserve(entries.size());
    // Entries match only when their Set text equals the tag exactly, so a line with damaged tag
    // columns is listed under AllSets only.
    const QString tag = filter == HistoryFilter::AllSets ? QString() : SetTag(FilterSet(filter));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (filter == HistoryFilter::AllSets || entries[i].Set == tag)
            listed.push_back(int(i));
    }
    // File order is run order, as a day file grows one line per run: ascending keeps it and
    // descending reverses it.
    if (sort == HistorySort::TimeDescending)
        std::reverse(listed.begin(), listed.end());
    else if (sort == HistorySort::Total)
        std::stable_sort(listed.begin(), listed.end(), [&entries](int a, int b) {
            return entries[std::size_t(a)].Total < entries[std::size_t(b)].Total;
        });
    return listed;
}

QString HistoryListLine(const HistoryEntry& entry) {
    const QString gap = u"  "_s;
    QString line;
    line.reserve(HistoryListCells::Width);
    line += entry.No + entry.Set + gap + entry.Total + gap + entry.Level;
    for (const QString& lap : entry.Laps)
        line += gap + lap;
    // Date, Time and Stability are cut from the line but are not part of the list row.
    line += gap + entry.Misses + gap + entry.Rank;
    return line;
}

double HistoryFieldValue(const QString& text) {
    // Read in place: the averages take ten fields of every listed line.
    bool negative = false;
    bool started = false;
    bool point = false;
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    int dropped = 0; // whole-number digits beyond what the mantissa keeps exactly
    // Whitespace is skipped before any other test, so it neither starts nor ends the number. A
    // sign counts only before any digit or point. Any other character, a second point or a later
    // sign ends the read.
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (!started && (c == u'+' || c == u'-')) {
            negative = c == u'-';
        } else if (IsDigit(c)) {
            // Fifteen digits keep the mantissa below 10^15, which a double holds exactly, so
            // converting it adds no rounding. Later digits are not kept, and only whole-number
            // ones are counted to scale the result.
            if (digits < 15) {
                mantissa = mantissa * 10 + (c.unicode() - u'0');
                ++digits;
                decimals += point ? 1 : 0;
            } else if (!point) {
                ++dropped;
            }
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        started = true;
    }
    // Whole numbers a double holds exactly: one division rounds as reading the text would.
    const double value = double(mantissa) / std::pow(10.0, decimals) * std::pow(10.0, dropped);
    // Example: " 12.345" gives mantissa 12345 with 3 decimals, so 12.345; "-0.000" gives 0, not
    // negative zero.
    return negative && value != 0 ? -value : value;
}

HistoryAverages AveragesOf(const std::vector<HistoryEntry>& entries, const std::vector<int>& listed,
                           bool abortedRunFile) {
    HistoryAverages averages;
    // Returning here also keeps the divisor n below from being zero.
    if (abortedRunFile || listed.empty()) {
        averages.Total = averages.Level = averages.Misses = NoAverage;
        averages.Laps.fill(NoAverage);
        return averages;
    }
    double total = 0;
    std::array<double, 8> laps{};
    double misses = 0;
    for (const int i : listed) {
        const HistoryEntry& entry = entries[std::size_t(i)];
        total += HistoryFieldValue(entry.Total);
        for (std::size_t lap = 0; lap < laps.size(); ++lap)
            laps[lap] += HistoryFieldValue(entry.Laps[lap]);
        misses += HistoryFieldValue(entry.Misses);
    }
    // Example: totals 100.500 and 101.500 give 202 / 2, shown as 101.000.
    const double n = double(listed.size());
    averages.Total = Format(total / n, u"#0.000"_s);
    for (std::size_t lap = 0; lap < laps.size(); ++lap)
        averages.Laps[lap] = Format(laps[lap] / n, u"#0.000"_s);
    // The level cell is derived from the mean total through LevelOf, not averaged from the lines'
    // Level fields.
    averages.Level = LevelOf(float(total / n));
    averages.Misses = Format(misses / n, u"#0"_s);
    return averages;
}

bool IsAbortedRunFile(const QString& fileName) {
    // Index 6 is the seventh character; a name shorter than seven characters counts as a
    // finished-run file.
    return fileName.size() >= 7 && (fileName[6] == u'e' || fileName[6] == u'E');
}

QString HistoryFileItem(const QString& fileName) {
    return fileName.left(6) + (IsAbortedRunFile(fileName) ? u"Escape"_s : u"Record"_s);
}

QString HistoryFileStem(const QString& fileName) {
    return fileName.left(6) + (IsAbortedRunFile(fileName) ? u"(Escape)"_s : QString());
}

QString HistoryCaption(const QString& stem, HistoryFilter filter, HistorySort sort) {
    // Indexed by the filter's enumerator, AllSets to Set3. OwnList, the sixth, takes the own
    // list's name instead, so the five-entry array is never indexed past its end.
    static const std::array<QString, HistoryFilterCount - 1> sets = {
        u"全種目"_s, u"基本英単語1500"_s, u"拡張基本英単語A-F"_s, u"拡張基本英単語G-P"_s,
        u"拡張基本英単語Q-Z"_s};
    // In enumerator order: time ascending, time descending, by total.
    static const std::array<QString, HistorySortCount> orders = {u"時刻昇順リスト"_s, u"時刻降順リスト"_s,
                                                                 u"タイム順リスト"_s};
    const QString& set =
        filter == HistoryFilter::OwnList ? WordSetInfoOf(OwnListSet).Name : sets[std::size_t(filter)];
    // Example: stem "121003" with AllSets and TimeDescending gives "日別練習履歴 - 121003全種目時刻降順リスト".
    return u"日別練習履歴 - "_s + stem + set + orders[std::size_t(sort)];
}

QString HistoryRecordNumber(int record, int count) {
    return u"個別記録　Record No. %1 / %2"_s.arg(record).arg(count);
}

QStringList HistoryHelpLines() {
    // The rule is 12 spaces then 77 hyphens; it frames the note that follows the three empty
    // lines.
    const QString rule = QString(12, u' ') + QString(77, u'-');
    return {QString(),
            QString(),
            QString(),
            rule,
            u"　　 　　　　「全履歴」フォルダに入っている日別履歴ファイルは CSV形式で保存されています。"_s,
            u"　 　　　　　そのため表計算ソフトを利用して加工することができます。"_s,
            QString(),
            u"　　 　　　　加工する場合は、加工したいファイルを別のディレクトリにコピーして、拡張子を"_s,
            u"　　　 　　　\".txt\"から\".csv\"に変更してください。日別履歴ファイルは直接編集しないように"_s,
            u"　　　 　　　注意してください。直接編集するとリストが正しく表示されなくなります。"_s,
            rule};
}

bool ListHistoryFiles(const QString& dataDir, QDate today, QStringList* names, QString* error) {
    // Cleared first, so every failure return leaves the list empty.
    names->clear();
    const QString folder = DataPath(dataDir, HistoryFolderName());
    // An empty dataDir means the working directory; mkpath also succeeds when the folder already
    // exists.
    const bool made = QDir(dataDir.isEmpty() ? u"."_s : dataDir).mkpath(HistoryFolderName());
    const QFileInfo info(folder);
    if (!made || !info.isDir() || !info.isReadable()) {
        if (error)
            *error = u"「%1」フォルダを読み込めませんでした。"_s.arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Made now so that today's item is there; if it cannot be, today reads as empty.
    QFile todayFile(DataPath(dataDir, FinishedRunFileName(today)));
    // NewOnly never truncates an existing file, and a failed open is ignored.
    if (!todayFile.exists() && todayFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        todayFile.close();

    *names = QDir(folder).entryList({u"*.txt"_s}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Descending text order: with the six-digit stem first, "121003t.txt" sorts before
    // "120930t.txt".
    std::sort(names->begin(), names->end(), std::greater<>());
    return true;
}
