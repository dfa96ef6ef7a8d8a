// The monthly start-up logs "EW起動ログ/yymmBoot.txt": the window's lines, totals and orders, and
// a session's line appended.

#include "FuzzSupport.h"

#include "records/StartupLog.h"
#include "records/StartupLogView.h"

using namespace Qt::StringLiterals;

namespace {

void Window(const QList<StartupEntry>& entries) {
    SummariseStartupLog(entries);
    for (int order = 0; order < StartupOrderCount; ++order) {
        const QList<int> listed = StartupLogOrder(entries, StartupOrderOf(order));
        FUZZ_CHECK(listed.size() == entries.size());
    }
    for (const StartupEntry& entry : entries) {
        StartupListLine(entry);
        DurationText(FieldValue(entry.UsageSeconds), true);
        DurationText(FieldValue(entry.RunSeconds), false);
        HoursMinutes(FieldValue(entry.AbortSeconds));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    Window(ParseStartupLog(bytes));

    const QString dir = fuzz::DataFolder();
    const QDate day(2026, 12, 13);
    const QString name = StartupLogFileName(day);
    const QString fileName = name.section(u'/', -1);
    fuzz::Put(dir, name, bytes);
    QStringList files;
    QString error;
    FUZZ_CHECK(StartupLogFiles(dir, day, &files, &error) && files.contains(fileName));
    QList<StartupEntry> entries;
    FUZZ_CHECK(ReadStartupLog(dir, fileName, &entries, &error));
    Window(entries);
    StartupLogCaption(fileName, NewestFirst);

    // A session's line appended: one more entry. A lead byte alone at the end of the file reads as
    // it does before the line end the append puts after it, as one stand-in character, so the
    // lines before stay as they were.
    FUZZ_CHECK(AppendStartupLog(dir, u"Dec.13.26"_s, u"09:00:00"_s, 32400, day, QTime(10, 0), 36000,
                                RunCounters{61, 2, 12, 1}, true, &error));
    QList<StartupEntry> after;
    FUZZ_CHECK(ReadStartupLog(dir, fileName, &after, &error));
    FUZZ_CHECK(after.size() == entries.size() + 1);
    Window(after);
    return 0;
}
