/*
 * Builds the lines of the daily history files and appends them. FinishedRunLine and AbortedRunLine
 * lay out right-aligned, comma-separated fields at fixed character positions: date, time, set tag,
 * total, level or dash, eight laps, misses, rank and stability. HistoryReader cuts fields back out
 * by those positions, so the widths here must stay in step with its offsets. FinishedRunAppend and
 * AbortedRunAppend add the run to RunCounters while they build the entry. LogFinishedRun and
 * LogAbortedRun then append the entry through Append, which creates the folder and protects
 * against a last line that lost its line end. The counters are raised before the write, so a run
 * is counted even when its append fails.
 */
#include "records/History.h"

#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "practice/WordSet.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Width 9, comma, width 9, comma make 20 characters. The tag's leading space therefore lands at
// position 20 and its four characters at 21 to 24, which is where HistoryReader's TagAt expects
// them.
QString LineStart(QDate date, QTime time, int set) {
    return RightAlign(Format(date, u"mmm.dd.yy"_s), 9) + u',' + RightAlign(Format(time, u"hh:nn:ss"_s), 9) +
           u',' + SetTag(set) + u',';
}

// Seven characters plus the comma give each lap eight positions, the LapPitch the reader steps by.
QString LapField(float lap) {
    return RightAlign(Format(lap, u"#0.000"_s), 7);
}

// Returns the largest absolute gap between any lap and the average, or 0 when every lap equals the
// average.
float LargestDeviation(float average, const std::array<float, 8>& laps) {
    float deviation = 0;
    for (const float lap : laps)
        deviation = std::max(deviation, std::fabs(average - lap));
    return deviation;
}

bool Append(const QString& dataDir, const HistoryAppend& entry, QString* error) {
    // An empty dataDir means the current folder. The mkpath result is not checked; a folder that
    // could not be made shows up as a failed append.
    QDir(dataDir.isEmpty() ? u"."_s : dataDir).mkpath(HistoryFolderName());
    return AppendTextLine(entry.Path, OnItsOwnLine(entry.Path, entry.Line), error);
}

} // namespace

QString SetTag(int set) {
    static const std::array<QString, WordSetCount> tags{u" 基本単語"_s, u" 拡張ＡＦ"_s, u" 拡張ＧＰ"_s,
                                                        u" 拡張ＱＺ"_s};
    // An own list takes its own tag; any other number goes through ValidWordSet before it indexes
    // the four built-in tags.
    if (ValidSetOrList(set) == OwnListSet)
        return WordSetInfoOf(OwnListSet).HistoryTag;
    return tags[std::size_t(ValidWordSet(set))];
}

float LapStability(float time, const std::array<float, 8>& laps) {
    // With a time of 40 the average lap is 5; a largest deviation of 1 gives (5 - 1) * 100 / 5 =
    // 80.
    const float average = time / 8;
    return (average - LargestDeviation(average, laps)) * 100 / average;
}

QString LapStabilityText(float time, const std::array<float, 8>& laps) {
    const float average = time / 8;
    // For an average lap of 5, a lap of 10.5 strays by 5.5, so the text reads "0.000" rather than
    // a negative percentage.
    if (LargestDeviation(average, laps) >= average)
        return u"0.000"_s;
    return Format(LapStability(time, laps), u"#0.000"_s);
}

QString FinishedRunLine(QDate date, QTime time, int set, const TopRecord& run, const InsertResult& result) {
    // The total is eight wide ("  12.345"), and the reader takes the last seven of those
    // characters. The level comes next, three wide.
    QString line = LineStart(date, time, set) + RightAlign(Format(run.Time, u"#0.000"_s), 8) + u',' +
                   RightAlign(LevelOf(run.Time), 3) + u',';
    for (const float lap : run.Laps)
        line += LapField(lap) + u',';
    const QString rank =
        result.InsertPos >= RankedSlots ? u"-"_s : QString::number(ShownRankIndex(result) + 1);
    line += RightAlign(QString::number(run.Misses), 3) + u',' + RightAlign(rank, 3) + u',' +
            RightAlign(LapStabilityText(run.Time, run.Laps), 8) + u'%';
    return line;
}

QString AbortedRunLine(QDate date, QTime time, int set, float elapsed, const std::array<float, 8>& laps) {
    QStringList lapFields;
    for (const float lap : laps)
        lapFields << (lap == 0 ? u"    -  "_s : LapField(lap));
    // "  -" takes the level's three-character place.
    return LineStart(date, time, set) + RightAlign(Format(elapsed, u"#0.000"_s), 8) + u",  -," +
           lapFields.join(u',');
}

QString OnItsOwnLine(const QString& path, const QString& line) {
    QFile file;
    QString reason;
    // Only the last byte is checked. A file that cannot be opened, or an empty one, gets the line
    // as given; a file ending in anything other than LF gets CR LF first.
    if (OpenReadable(path, &file, &reason) && file.size() > 0 && file.seek(file.size() - 1) &&
        file.read(1) != "\n")
        return u"\r\n"_s + line;
    return line;
}

QString HistoryFolderName() {
    return u"EW全履歴"_s;
}

QString FinishedRunFileName(QDate date) {
    return HistoryFolderName() + u'/' + Format(date, u"yymmdd"_s) + u"t.txt"_s;
}

QString AbortedRunFileName(QDate date) {
    return HistoryFolderName() + u'/' + Format(date, u"yymmdd"_s) + u"e.txt"_s;
}

HistoryAppend FinishedRunAppend(const QString& dataDir, QDate date, QTime time, int set, const TopRecord& run,
                                const InsertResult& result, RunCounters& counters) {
    // The run is counted here, before any write, so an entry held back while its file cannot be
    // written is already in the totals.
    counters.FinishedRunSeconds += run.Time;
    ++counters.FinishedRunCount;
    return {DataPath(dataDir, FinishedRunFileName(date)), FinishedRunLine(date, time, set, run, result)};
}

std::optional<HistoryAppend> AbortedRunAppend(const QString& dataDir, bool saveAborted, QDate date,
                                              QTime time, int set, float elapsed,
                                              const std::array<float, 8>& laps, RunCounters& counters) {
    // With aborted runs not saved, nothing is counted either.
    if (!saveAborted)
        return std::nullopt;
    counters.AbortedRunSeconds += elapsed;
    ++counters.AbortedRunCount;
    return HistoryAppend{DataPath(dataDir, AbortedRunFileName(date)),
                         AbortedRunLine(date, time, set, elapsed, laps)};
}

bool LogFinishedRun(const QString& dataDir, QDate date, QTime time, int set, const TopRecord& run,
                    const InsertResult& result, RunCounters& counters, QString* error) {
    return Append(dataDir, FinishedRunAppend(dataDir, date, time, set, run, result, counters), error);
}

bool LogAbortedRun(const QString& dataDir, bool saveAborted, QDate date, QTime time, int set, float elapsed,
                   const std::array<float, 8>& laps, RunCounters& counters, QString* error) {
    const std::optional<HistoryAppend> entry =
        AbortedRunAppend(dataDir, saveAborted, date, time, set, elapsed, laps, counters);
    // No entry counts as success: there was nothing to write.
    return !entry || Append(dataDir, *entry, error);
}
