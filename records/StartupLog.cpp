/*
 * Builds one comma-separated line per session from its start, end, time in use and run counters,
 * and appends it to a per-month file under the data folder. AppendStartupLog makes the folder,
 * picks the file by the end date's month, and hands the line through OnItsOwnLine to
 * AppendTextLine.
 */
#include "records/StartupLog.h"

#include "practice/Format.h"
#include "storage/RecordFile.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

constexpr double SecondsPerDay = 86400;

QString WholeSeconds(double seconds, int width) {
    return RightAlign(Format(seconds, u"#0"_s), width);
}

} // namespace

QString StartupLogLine(const QString& startDate, const QString& startTime, double startClock, QDate endDate,
                       QTime endTime, double endClock, const RunCounters& counters, bool saveAborted) {
    double usage = endClock - startClock;
    // A session from clock 86000 to clock 400 gives -85600; adding one day makes it 800 seconds.
    if (usage < 0)
        usage += SecondsPerDay;
    // The dash text is five characters, as wide as a right-aligned count, so every line keeps the
    // fixed positions ParseStartupLogLine cuts by.
    const QString abortedCount =
        saveAborted ? RightAlign(QString::number(counters.AbortedRunCount), 5) : u"    -"_s;
    return startDate + u", " + startTime + u", " + Format(endDate, u"mmm.dd.yy"_s) + u", " +
           Format(endTime, u"hh:nn:ss"_s) + u", " + WholeSeconds(usage, 6) + u", " +
           WholeSeconds(counters.FinishedRunSeconds, 5) + u',' +
           RightAlign(QString::number(counters.FinishedRunCount), 5) + u", " +
           WholeSeconds(counters.AbortedRunSeconds, 5) + u',' + abortedCount;
}

QString StartupLogFolderName() {
    return u"EW起動ログ"_s;
}

QString StartupLogFileName(QDate endDate) {
    return StartupLogFolderName() + u'/' + Format(endDate, u"yymm"_s) + u"Boot.txt"_s;
}

bool AppendStartupLog(const QString& dataDir, const QString& startDate, const QString& startTime,
                      double startClock, QDate endDate, QTime endTime, double endClock,
                      const RunCounters& counters, bool saveAborted, QString* error) {
    // An empty data folder means the current directory. The result of mkpath is not checked here.
    QDir(dataDir.isEmpty() ? u"."_s : dataDir).mkpath(StartupLogFolderName());
    const QString path = DataPath(dataDir, StartupLogFileName(endDate));
    return AppendTextLine(path,
                          OnItsOwnLine(path, StartupLogLine(startDate, startTime, startClock, endDate,
                                                            endTime, endClock, counters, saveAborted)),
                          error);
}
