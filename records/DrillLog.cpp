/*
 * Writes and reads the letter-pair drill log. DrillLogLine turns a DrillRun into one
 * comma-separated line. AppendDrillRun appends that line through OnItsOwnLine, so a last line that
 * lost its line end is not joined to the new one. ReadDrillLog reads the file line by line through
 * ParseDrillLogLine and counts unparsable lines as damaged instead of stopping. It keeps only runs
 * of the asked set and date range, and at most MaxDrillRunsPerDay runs per day. SetOfSuffix maps a
 * stored file-name part back to a set number, including own lists that are not in use.
 */
#include "records/DrillLog.h"

#include "platform/CodePage.h"
#include "practice/Format.h"
#include "practice/WordSet.h"
#include "records/History.h"
#include "storage/RecordFile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The longest line the program writes is about 70 characters; anything far longer is damage.
constexpr qsizetype MaxLineBytes = 1024;

// The set of a file-name part: 0 to 3, OwnListSet for the own list in use, -1 for another own
// list ("U" and 16 hex digits), -2 for anything else.
int SetOfSuffix(QStringView suffix) {
    // Built-in sets are tried first, so a suffix that a built-in set shares with an own list reads
    // as the built-in set.
    for (int set = 0; set < WordSetCount; ++set) {
        if (WordSetInfoOf(set).Suffix == suffix)
            return set;
    }
    // The own list in use is matched only while one is active; otherwise its suffix falls through
    // to the pattern below and reads as -1.
    if (OwnListInUse() && WordSetInfoOf(OwnListSet).Suffix == suffix)
        return OwnListSet;
    // Exactly 17 characters, "U" then 16 lowercase hex digits; the same with uppercase hex digits
    // gives -2.
    const bool ownList = suffix.size() == 17 && suffix.startsWith(u'U') &&
                         std::all_of(suffix.begin() + 1, suffix.end(), [](QChar c) {
                             return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
                         });
    return ownList ? -1 : -2;
}

} // namespace

QString DrillLogFileName() {
    return u"PairDrill.log"_s;
}

QString DrillLogLine(const DrillRun& run) {
    // Seconds are written to the thousandth, so 12.3456 is stored as "12.346". The pairs share the
    // last field, joined by spaces.
    return Format(run.Date, u"yy.mm.dd"_s) + u',' + run.Time.toString(u"HH:mm:ss"_s) + u',' +
           WordSetInfoOf(run.Set).Suffix + u',' + QString::number(double(run.Seconds), 'f', 3) + u',' +
           QString::number(run.Misses) + u',' + run.Pairs.join(u' ');
}

bool ParseDrillLogLine(QStringView line, DrillRun* run) {
    // Trimming first keeps the CR of a CR LF line out of the pairs field. A pair holding a comma
    // would make more than six fields, and the line is refused.
    const QList<QStringView> fields = line.trimmed().split(u',');
    if (fields.size() != 6)
        return false;
    DrillRun parsed;
    // Two-digit years are this century's, as in the other logs.
    parsed.Date = QDate::fromString(u"20"_s + fields[0].toString(), u"yyyy.MM.dd"_s);
    parsed.Time = QTime::fromString(fields[1].toString(), u"HH:mm:ss"_s);
    parsed.Set = SetOfSuffix(fields[2]);
    bool secondsOk = false, missesOk = false;
    parsed.Seconds = fields[3].toFloat(&secondsOk);
    parsed.Misses = fields[4].toInt(&missesOk);
    // Set -2 (an unknown file-name part) refuses the line, while -1 (another own list) is kept. A
    // time must be finite and above zero, and misses must not be negative.
    if (!parsed.Date.isValid() || !parsed.Time.isValid() || parsed.Set < -1 || !secondsOk || !missesOk ||
        !std::isfinite(parsed.Seconds) || parsed.Seconds <= 0 || parsed.Misses < 0)
        return false;
    // Empty parts are skipped, so an empty last field gives no pairs rather than one empty pair.
    for (QStringView pair : fields[5].split(u' ', Qt::SkipEmptyParts))
        parsed.Pairs << pair.toString();
    *run = parsed;
    return true;
}

bool AppendDrillRun(const QString& dataDir, const DrillRun& run, QString* error) {
    const QString path = DataPath(dataDir, DrillLogFileName());
    return AppendTextLine(path, OnItsOwnLine(path, DrillLogLine(run)), error);
}

bool ReadDrillLog(const QString& dataDir, int set, QDate from, QDate to, DrillLogRuns* runs, QString* error) {
    *runs = {};
    const QString path = DataPath(dataDir, DrillLogFileName());
    if (PathMissing(path))
        return true;
    // Counts only runs that passed the set and date filter, so another set's runs on the same day
    // do not use up this set's daily cap.
    QHash<QDate, int> perDay;
    const bool read = ReadFileLines(
        path,
        [&](QByteArrayView bytes) {
            // Blank lines are skipped without counting as damaged.
            if (bytes.trimmed().isEmpty())
                return true;
            DrillRun run;
            if (!ParseDrillLogLine(FromAnsi(bytes), &run)) {
                ++runs->DamagedLines;
                return true;
            }
            // An invalid `from` sets no lower bound, while `to` is always compared.
            if (run.Set != set || (from.isValid() && run.Date < from) || run.Date > to)
                return true;
            // The cap keeps a day's earliest lines in file order: with a cap of 200, that day's
            // 201st matching run and every later one only raise LeftOut.
            if (++perDay[run.Date] > MaxDrillRunsPerDay) {
                ++runs->LeftOut;
                return true;
            }
            runs->Runs.push_back(run);
            return true;
        },
        MaxLineBytes);
    // The message reads "could not read «path»". The callback always returns true, so a false
    // result can only come from reading the file.
    if (!read && error)
        *error = u"「%1」を読み込めませんでした。"_s.arg(path);
    return read;
}
