// The letter-pair drill's log "PairDrill.log": its runs read for the progress chart, each written
// back and read again, and a run appended.

#include "FuzzSupport.h"

#include "analysis/ProgressChart.h"
#include "records/DrillLog.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString dir = fuzz::DataFolder();
    fuzz::Put(dir, DrillLogFileName(), bytes);
    const QDate today(2026, 12, 13);
    DrillLogRuns runs;
    QString error;
    FUZZ_CHECK(ReadDrillLog(dir, 0, {}, today, &runs, &error));
    for (const DrillRun& run : runs.Runs) {
        FUZZ_CHECK(run.Set == 0 && run.Date <= today && run.Seconds > 0);
        // Written to the thousandth: a time that rounds to nothing is not a run.
        DrillRun back;
        const bool parsed = ParseDrillLogLine(DrillLogLine(run), &back);
        FUZZ_CHECK(parsed || run.Seconds < 0.0005f);
        FUZZ_CHECK(!parsed || (back.Date == run.Date && back.Time == run.Time && back.Set == run.Set &&
                               back.Misses == run.Misses && back.Pairs == run.Pairs));
    }

    const ProgressChart chart =
        ProgressChartOf(PracticeLog{}, 0, ChartRange::All, today, 0, {}, nullptr, &runs.Runs);
    FUZZ_CHECK(chart.DrillDots.size() <= runs.Runs.size());
    for (const ChartDot& dot : chart.DrillDots)
        ChartDotTip(dot);

    // A run appended stands on a line of its own, whatever the file ended with.
    FUZZ_CHECK(AppendDrillRun(dir, DrillRun{today, QTime(9, 30), 0, 41.5f, 2, {u"th"_s}}, &error));
    DrillLogRuns after;
    FUZZ_CHECK(ReadDrillLog(dir, 0, {}, today, &after, &error));
    FUZZ_CHECK(after.DamagedLines == runs.DamagedLines);
    FUZZ_CHECK(std::size_t(after.LeftOut) + after.Runs.size() ==
               std::size_t(runs.LeftOut) + runs.Runs.size() + 1);
    return 0;
}
