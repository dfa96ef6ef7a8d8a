/*
 * Turns a month's start-up log bytes into fixed-position entries, and those into list lines,
 * totals and orderings for a window. ParseStartupLog decodes code page 932, splits the lines,
 * masks control characters and cuts fields with ParseStartupLogLine. SummariseStartupLog and
 * StartupListLine read numbers back out of the field texts with FieldValue. StartupLogOrder
 * returns index permutations and leaves the entries as they are. StartupLogFiles makes sure the
 * folder and this month's file exist and lists the names newest first; ReadStartupLog reads one
 * file, capped at MaxStartupLogBytes.
 */
#include "records/StartupLogView.h"

#include "platform/CodePage.h"
#include "practice/Format.h"
#include "records/StartupLog.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Characters from..to of a line, counted from 1; what lies past the end reads as nothing.
QString Cut(const QString& line, int from, int to) {
    // Cut(line, 1, 9) is mid(0, 9); a field starting past the end is empty, and one running past
    // the end is cut short by mid.
    if (from > line.size())
        return {};
    return line.mid(from - 1, to - from + 1);
}

// The shown parts of a time: each at least two digits.
QString Part(double value) {
    return Format(value, u"00"_s);
}

// Round half away from zero, as Format "#0" shows a value.
double Whole(double value) {
    return std::isfinite(value) ? std::round(value) : value;
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A lead byte at the very end has no trail byte to pair with; the decoder would hold it back
// for more and the line would lose it. It reads as it does before a line end: as the
// decoder's stand-in, which the lines show as the replacement character.
QString DecodedLog(const QByteArray& bytes) {
    if (bytes.isEmpty() || quint8(bytes.back()) < 0x80)
        return FromAnsi(bytes);
    QString text = FromAnsi(QByteArray(bytes + '\n'));
    // The newline added for the decoder comes back as the last character and is removed, so the
    // text holds the same lines as the bytes.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

StartupEntry ParseStartupLogLine(const QString& line, int index) {
    StartupEntry entry;
    // Index 0 gives "   1".
    entry.No = RightAlign(QString::number(index + 1), 4);
    entry.StartDate = Cut(line, 1, 9);
    entry.StartTime = Cut(line, 12, 19);
    entry.EndDate = u' ' + Cut(line, 22, 30);
    entry.EndTime = Cut(line, 33, 40);
    // The positions follow StartupLogLine's layout. The usage field 42..48 takes the space of the
    // preceding ", " plus the six-wide number, seven characters in all; the run and abort seconds
    // fields likewise include a leading space.
    entry.UsageSeconds = Cut(line, 42, 48);
    entry.RunSeconds = Cut(line, 50, 55);
    entry.RunCount = Cut(line, 57, 61);
    entry.AbortSeconds = Cut(line, 63, 68);
    entry.AbortCount = Cut(line, 70, 74);
    return entry;
}

QList<StartupEntry> ParseStartupLog(const QByteArray& bytes) {
    const QString text = DecodedLog(bytes);
    QList<StartupEntry> entries;
    qsizetype from = 0;
    // Empty bytes give no entries. A final line end adds no empty entry, because from then equals
    // the size. A blank line in the middle still gives an entry with empty fields.
    while (from < text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).sliced(from, end - from);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only the first 74 characters are ever shown: a runaway line costs no more. A binary or
        // damaged file must not draw control codes.
        QString shown = line.left(80).toString();
        for (QChar& c : shown) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QChar::ReplacementCharacter;
        }
        // The number is the count of entries so far, so blank lines are numbered too.
        entries << ParseStartupLogLine(shown, int(entries.size()));
        from = end + 1;
    }
    return entries;
}

double FieldValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    // A lone "-" is taken as a sign. For "    -" no digits follow, so the field reads as 0.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
    }
    // For example "-" or "." gives 0, "12abc" gives 12 and "-.5" gives -0.5. No exponent is read,
    // so "1e3" gives 1.
    if (i == digits || (i == digits + 1 && text[digits] == u'.'))
        return 0;
    bool ok = false;
    const double value = QStringView(text).sliced(start, i - start).toDouble(&ok);
    return ok ? value : 0;
}

QString DurationText(double x, bool keepSeconds) {
    auto dashed = [](QString part) { return part == u"00"_s ? u"--"_s : part; };
    // Whole seconds, as the log holds them, are split without the general number format: a
    // month's list makes thousands of these texts.
    if (x >= 0 && x < 1e9 && x == std::floor(x)) {
        const auto whole = qint64(x);
        auto two = [](qint64 value) { return QString::number(value).rightJustified(2, u'0'); };
        const QString seconds = two(whole % 60);
        return dashed(two(whole / 3600)) + u'h' + dashed(two(whole % 3600 / 60)) + u'm' +
               (keepSeconds ? seconds : dashed(seconds)) + u's';
    }
    // Negative, fractional or very large values take this path. For -30, hours are -1, minutes 59
    // and seconds 30 before formatting; a fraction stays in the seconds.
    const double hours = std::floor(x / 3600);
    const double minutes = std::floor((x - hours * 3600) / 60);
    const double seconds = x - std::floor(x / 60) * 60;
    const QString secondsText = keepSeconds ? Part(seconds) : dashed(Part(seconds));
    return dashed(Part(hours)) + u'h' + dashed(Part(minutes)) + u'm' + secondsText + u's';
}

QString HoursMinutes(double seconds) {
    // Hours are not wrapped at a day: 90000 seconds gives 25:00.
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::floor((seconds - hours * 3600) / 60);
    return Part(hours) + u':' + Part(minutes);
}

StartupSummary SummariseStartupLog(const QList<StartupEntry>& entries) {
    double usageSum = 0;
    double runCountSum = 0;
    double runSecSum = 0;
    qint64 escLines = 0;
    double escCountSum = 0;
    double escSecSum = 0;
    for (const StartupEntry& entry : entries) {
        usageSum += FieldValue(entry.UsageSeconds);
        runCountSum += FieldValue(entry.RunCount);
        runSecSum += FieldValue(entry.RunSeconds);
        // Lines written without aborted-run logging count toward starts and runs, but not toward
        // the abort sums or the abort average.
        if (entry.AbortCount != u"    -"_s) {
            ++escLines;
            escCountSum += FieldValue(entry.AbortCount);
            escSecSum += FieldValue(entry.AbortSeconds);
        }
    }
    const auto lines = double(entries.size());
    StartupSummary summary;
    // The average is rounded before it is split, so the seconds part is whole. Usage sums of 7261
    // over two lines give 3630.5, which becomes 3631 and is shown as 01:00:31.
    const double average = entries.isEmpty() ? 0 : Whole(usageSum / lines);
    const double hours = std::floor(average / 3600);
    const double minutes = std::floor((average - hours * 3600) / 60);
    summary.AverageUsage =
        Part(hours) + u':' + Part(minutes) + u':' + Part(average - hours * 3600 - minutes * 60);
    summary.Starts = QString::number(entries.size());
    // The totals cut off whole minutes and are not rounded.
    summary.TotalUsage = HoursMinutes(usageSum);
    // An empty file reads "0" in every average instead of dividing by zero.
    summary.AverageRuns = entries.isEmpty() ? u"0"_s : Format(runCountSum / lines, u"#0"_s);
    summary.TotalRuns = Format(runCountSum, u"#0"_s);
    summary.TotalRunTime = HoursMinutes(runSecSum);
    summary.AverageAborts = escLines == 0 ? u"0"_s : Format(escCountSum / double(escLines), u"#0"_s);
    summary.TotalAborts = Format(escCountSum, u"#0"_s);
    summary.TotalAbortTime = HoursMinutes(escSecSum);
    return summary;
}

StartupOrder StartupOrderOf(int code) {
    return code >= 0 && code < StartupOrderCount ? StartupOrder(code) : NewestFirst;
}

QString StartupOrderName(StartupOrder order) {
    static const std::array<QString, StartupOrderCount> names = {
        u"日付降順"_s, u"日付昇順"_s, u"使用時間順"_s, u"打切回数順"_s, u"Esc回数順"_s};
    // The names are listed in enum order. StartupOrderOf never yields StartupOrderCount, so the
    // index stays in range.
    return names[std::size_t(order)];
}

QList<int> StartupLogOrder(const QList<StartupEntry>& entries, StartupOrder order) {
    QList<int> indices(entries.size());
    for (int i = 0; i < int(indices.size()); ++i)
        indices[i] = i;
    if (order == OldestFirst)
        return indices;
    if (order == NewestFirst) {
        std::reverse(indices.begin(), indices.end());
        return indices;
    }
    // Every order other than the two date orders and ByUsage or ByRuns uses the abort count.
    const auto key = [order](const StartupEntry& entry) -> const QString& {
        return order == ByUsage ? entry.UsageSeconds : order == ByRuns ? entry.RunCount : entry.AbortCount;
    };
    // Largest text first; among equal texts the later line first. Right-aligned digits compare
    // as their numbers, and "    -" falls behind every count.
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        // This compares UTF-16 code units. With equal widths, a leading space sorts below a digit,
        // so "  100" beats "   12". Short fields from damaged lines are compared as text, not as
        // numbers. The a > b tie-break makes the order total.
        const int c = QString::compare(key(entries[a]), key(entries[b]));
        return c != 0 ? c > 0 : a > b;
    });
    return indices;
}

QString StartupListLine(const StartupEntry& e) {
    return e.No + u"  "_s + e.StartDate + u"  "_s + e.StartTime + u"  - "_s + e.EndDate + u"  "_s +
           e.EndTime + u"    "_s + DurationText(FieldValue(e.UsageSeconds), true) + u"    "_s +
           DurationText(FieldValue(e.RunSeconds), false) + e.RunCount + u"   "_s +
           DurationText(FieldValue(e.AbortSeconds), false) + e.AbortCount;
}

QString StartupLogCaption(const QString& fileName, StartupOrder order) {
    return u"月別起動終了履歴　-　"_s + fileName.left(4) + StartupOrderName(order);
}

QStringList StartupLogMonths(QStringList fileNames) {
    std::sort(fileNames.begin(), fileNames.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Ties of case-insensitive comparison are broken case-sensitively, so the order is the
        // same on every run. With a yymm prefix, "1210Boot.txt" comes before "1209Boot.txt".
        return c != 0 ? c > 0 : QString::compare(a, b) > 0;
    });
    return fileNames;
}

QString StartupMonthItem(const QString& fileName) {
    // The first four characters of the name are the yymm prefix.
    return fileName.left(4) + u"log"_s;
}

bool StartupLogFiles(const QString& dataDir, QDate today, QStringList* files, QString* error) {
    files->clear();
    const QString folder = DataPath(dataDir, StartupLogFolderName());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = u"フォルダを作成できませんでした。\n"_s + Shown(folder);
        return false;
    }
    const QFileInfo info(folder);
    // Both permissions are checked up front, so a folder that cannot be listed is reported instead
    // of showing as an empty list.
    if (!info.isReadable() || !info.isExecutable()) {
        if (error)
            *error = u"「%1」フォルダを読み込めませんでした。"_s.arg(Shown(folder));
        return false;
    }
    // The current month is listed before its first shutdown, empty.
    const QString thisMonth = DataPath(dataDir, StartupLogFileName(today));
    if (!QFileInfo::exists(thisMonth)) {
        QFile file(thisMonth);
        // NewOnly never truncates a file that appeared in the meantime. A failed create is
        // ignored, and the list then simply lacks this month.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
    }
    *files = StartupLogMonths(QDir(folder).entryList(QDir::Files, QDir::NoSort));
    return true;
}

bool ReadStartupLog(const QString& dataDir, const QString& fileName, QList<StartupEntry>* entries,
                    QString* error) {
    QByteArray bytes;
    const bool read = ReadExistingFile(DataPath(dataDir, StartupLogFolderName() + u'/' + fileName), &bytes,
                                       error, MaxStartupLogBytes);
    *entries = ParseStartupLog(bytes);
    return read;
}
