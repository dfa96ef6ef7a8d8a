// The monthly start-up logs "EW起動ログ/yymmBoot.txt" as parsed in memory: the window's lines,
// totals and orders. Found, read and appended to on real files in the harness "saves".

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
    StartupLogCaption(StartupLogFileName(QDate(2026, 12, 13)).section(u'/', -1), NewestFirst);
    return 0;
}
