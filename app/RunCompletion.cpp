#include "app/RunCompletion.h"

#include "app/Program.h"
#include "platform/Clock.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "records/DetailRules.h"
#include "records/DrillLog.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int NamedPlaces = 15;
constexpr double SecondsPerDay = 86400;
// Beyond this the two clocks are not compared: long runs are never rejected.
constexpr float CheckedRunSeconds = 40;

} // namespace

RunCompletion::RunCompletion(Program& program, const Clock& clock, ResultView& view)
    : m_program(program), m_clock(clock), m_view(view) {}

bool RunCompletion::ClockDisturbed(float time, double wallStart, double wallEnd) {
    double wallSpan = wallEnd - wallStart;
    if (wallSpan < 0)
        wallSpan += SecondsPerDay; // across midnight
    return std::fabs(wallSpan - time) > 0.5 && time < CheckedRunSeconds;
}

QString RunCompletion::TargetResultText(float time, float targetPerLap, bool* reached) {
    const float target = 8 * targetPerLap;
    *reached = time < target;
    if (*reached)
        return u"目標達成！"_s;
    return u"目標まであと　"_s + Format(double(time - target) + 0.001, u"#0.000"_s) + u"　秒"_s;
}

void RunCompletion::FillLastRunDetail(RunDetail& record, const RunState& state, const TopRecord& run) {
    for (int i = 0; i < RunLength; ++i) {
        record.Chars[i] = QString(state.Text.Chars[i]);
        record.KeyTimes[i] = static_cast<float>(state.KeyStamps[i + 1] - state.KeyStamps[i]);
        record.WordSlots[i] = state.Text.WordSlots[i];
        // Earlier runs' misses are stamped before this run's keys: zero or negative here.
        record.MissOffsets[i] = static_cast<float>(state.MissStamps[i] - state.KeyStamps[i]);
    }
    record.Total = run.Time;
    record.Laps = run.Laps;
    record.Misses = state.MissCount;
    record.Words = state.Text.Words;
}

void RunCompletion::FinishRun(const RunState& state, bool compactMode, bool finishAfterNext) {
    // The engine's finishing phase has already stopped the run clock and the pace marker.
    TopRecord run = state.CurrentRecord;
    run.Time = Program::TotalOf(run.Laps);
    if (!ShowGrade(run.Time, state.WallStart))
        return;
    run.Misses = state.MissCount;
    run.DateText = Format(m_clock.Today(), u"yy.mm.dd"_s);
    run.Name.clear();

    const QString& dataDir = m_program.DataDir();
    const int set = m_program.CurrentSet();
    RunDetail& record = m_program.Details()[0];
    FillLastRunDetail(record, state, run);
    UpdateSpeedLists(m_program.Ranking(), record);
    Report(m_program.AddPairTimes(record));
    Report(m_program.AddWeakWords(record, state.Text.WordIndex));
    UpdateBestLaps(m_program.Ranking(), run.Laps);
    // The reset inside ShowResult reads record 0 back from a detail file that could not be read;
    // the text dump is of this run all the same.
    const RunDetail lastRun = record;

    const InsertResult result = ShowResult(run, compactMode);

    QString error;
    Report(WriteDetailText(dataDir, set, lastRun, &error), error);
    Report(m_program.LogPracticeDay(run.Time, run.DateText, result.InsertPos));
    // After the failures of this run, if any: once, that what they could not save waits.
    Report(m_program.UnsavedNote());
    QuitIfAsked(finishAfterNext);
}

bool RunCompletion::ShowGrade(float time, double wallStart) {
    const double wallEnd = m_clock.SecondsSinceMidnight();
    m_view.ShowTotal(u' ' + Format(time, u"##0.0"_s));
    if (ClockDisturbed(time, wallStart, wallEnd)) {
        m_view.ShowMessage(u"動作が不安定になっています。記録の保存に失敗しました。"_s);
        m_view.ResetPractice();
        return false;
    }
    m_view.ShowLevel(LevelOf(time), LevelFont(time));
    if (const float perLap = m_program.TargetPerLap(); perLap != 0) {
        bool reached = false;
        const QString text = TargetResultText(time, perLap, &reached);
        m_view.ShowTargetResult(text, reached);
    }
    return true;
}

void RunCompletion::QuitIfAsked(bool finishAfterNext) {
    if (finishAfterNext) {
        m_view.ShowMessage(u"終了します。"_s);
        m_view.Quit();
    }
}

void RunCompletion::FinishDrill(const RunState& state, const QStringList& pairs, bool finishAfterNext) {
    const float time = Program::TotalOf(state.CurrentRecord.Laps);
    if (!ShowGrade(time, state.WallStart))
        return;
    m_view.RevealHiddenDisplays();
    const DrillRun run{
        m_clock.Today(), m_clock.TimeOfDay(), m_program.CurrentSet(), time, state.MissCount, pairs};
    QString error;
    Report(AppendDrillRun(m_program.DataDir(), run, &error), error);
    m_view.ShowMessage(DrillResultText(time, state.MissCount, pairs));
    m_view.ResetPractice();
    QuitIfAsked(finishAfterNext);
}

QString RunCompletion::DrillResultText(float time, int misses, const QStringList& pairs) {
    return u"連字ドリルの結果\n\nタイム：%1 秒（レベル %2）\nミス：%3\n文字の並び：%4\n\n"
           "ランキングと記録には入りません。"_s.arg(Format(time, u"#0.000"_s), LevelOf(time))
               .arg(misses)
               .arg(pairs.join(u' '));
}

InsertResult RunCompletion::ShowResult(const TopRecord& run, bool compactMode) {
    m_view.RevealHiddenDisplays();

    RankingTable& ranking = m_program.Ranking();
    RunDetails& details = m_program.Details();
    // Against a ranking that could not be read every run would look like a new best: the run
    // is shown and logged unranked, and no record file is touched.
    const bool ranked = m_program.RankingReadable();
    const InsertResult result =
        ranked ? InsertRun(ranking, run, m_program.Options().BackSpaceMode) : InsertResult{};
    m_program.LatestInsert() = result;
    details[0].RankOrDay = ShownRankIndex(result);

    const bool topPlace = result.InsertPos < NamedPlaces;
    const QString prepared = m_program.LastName();
    if (compactMode) {
        // No name is asked for: the last name, or the time of day.
        if (topPlace)
            NameTopEntry(ranking, result, prepared, m_clock.TimeOfDay(), m_program.LastName());
        m_view.ShowCompactResult(result, u"Time:"_s + RightAlign(Format(run.Time, u"#0.000"_s), 7) + u's');
    } else if (topPlace) {
        const QTime now = m_clock.TimeOfDay();
        const QString accepted = m_view.AskName(result, prepared, QString(), QString());
        NameTopEntry(ranking, result, accepted, now, m_program.LastName());
    } else if (ranked) {
        m_view.AskName(result, prepared, DifferenceText(run.Time, ranking[0].Time),
                       DifferenceText(run.Time, ranking[NamedPlaces - 1].Time));
    } else {
        m_view.AskName(result, prepared, u"--"_s, u"--"_s);
    }

    const QDate today = m_clock.Today();
    // A time equal to the old No. 1 is ranked second and is not a new best.
    if (result.InsertPos == 0) {
        MarkNewBest(ranking, run.Time);
        m_view.FollowBest(run.Time);
        CopyBestDetail(details, 1, today);
    }
    if (ranked)
        UpdateBestDetails(details, today);

    // Ranked runs are logged before the save, unranked ones after it.
    if (result.InsertPos < RankedSlots) {
        LogFinished(run, result);
        SaveRecords();
    } else {
        SaveRecords();
        LogFinished(run, result);
    }

    m_view.ResetPractice();
    // The detail of an unranked run was not kept, so there is none to show after the reset.
    if (!compactMode && ranked) {
        if (topPlace)
            m_view.ShowFollowUp(true);
        else if (!m_program.Options().HideDetailAfterRun)
            m_view.ShowFollowUp(false);
    }
    return result;
}

void RunCompletion::LogFinished(const TopRecord& run, const InsertResult& result) {
    Report(m_program.LogFinishedRun(run, result));
}

void RunCompletion::SaveRecords() {
    Report(m_program.SaveRecords(m_view.WindowTopTwips(), m_view.WindowLeftTwips()));
}

void RunCompletion::Report(bool done, const QString& error) {
    if (!done)
        m_view.ShowMessage(error);
}

void RunCompletion::Report(const QStringList& messages) {
    for (const QString& message : messages)
        m_view.ShowMessage(message);
}
