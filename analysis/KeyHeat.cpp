/*
 * Builds per-key miss rates and mean key times for the keyboard heat map from a set's run details
 * and its letter-pair timing records. ComputeKeyHeat counts typed and missed keystrokes over
 * distinct runs, crediting the Shift key of shifted characters as well, and takes a letter key's
 * mean time from pair samples when it has any, else from run key times. Value and Range turn the
 * figures into what a view colours, and HeatLevel scales them to 0-1. ReadKeyHeat reads both files
 * and reports for each whether it was missing, unreadable or read.
 */
#include "analysis/KeyHeat.h"

#include "practice/Format.h"
#include "records/DetailRules.h"
#include "storage/RecordFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// From this record on, record r holds samples whose second letter is (r - 1) mod 26 from "a": 27
// for "a", 28 for "b".
constexpr int FirstPairRecord = 27;
// The longest key time the analysis takes as a real one.
constexpr double LongestKeyMs = 99999;

// Rejects zero, negative, NaN, infinite and over-long times; e.g. 100000 ms is dropped.
bool RealTime(double ms) {
    return std::isfinite(ms) && ms > 0 && ms <= LongestKeyMs;
}

struct Sum {
    double Ms = 0;
    int Count = 0;
    void Add(double ms) {
        Ms += ms;
        ++Count;
    }
};

// Total is not compared; the characters, key times and miss offsets decide sameness.
bool SameRun(const RunDetail& a, const RunDetail& b) {
    return a.Chars == b.Chars && a.KeyTimes == b.KeyTimes && a.MissOffsets == b.MissOffsets;
}

// Only keys captioned by one capital A-Z may take their mean from pair samples.
bool IsLetterKey(int key) {
    const QString caption = KeyCaption(key);
    return caption.size() == 1 && caption[0] >= u'A' && caption[0] <= u'Z';
}

} // namespace

// Out-of-range keys and keys without data give no value, which keeps them apart from a real 0.
std::optional<double> KeyHeat::Value(int key, HeatView view) const {
    if (key < 0 || key >= KeyCount)
        return std::nullopt;
    const KeyFigures& figures = Keys[std::size_t(key)];
    if (view == HeatView::MissRate) {
        if (figures.Typed == 0)
            return std::nullopt;
        return double(figures.Missed) / figures.Typed;
    }
    if (figures.TimeSamples == 0)
        return std::nullopt;
    return figures.MeanMs;
}

// The miss-rate range always starts at 0, e.g. rates 0.02 and 0.10 give (0, 0.10), while the
// mean-time range starts at the lowest mean.
std::optional<std::pair<double, double>> KeyHeat::Range(HeatView view) const {
    std::optional<std::pair<double, double>> range;
    for (int key = 0; key < KeyCount; ++key) {
        const std::optional<double> value = Value(key, view);
        if (!value)
            continue;
        if (!range)
            range = std::pair(view == HeatView::MissRate ? 0.0 : *value, *value);
        range->first = std::min(range->first, *value);
        range->second = std::max(range->second, *value);
    }
    return range;
}

KeyHeat ComputeKeyHeat(const RunDetails& details, const std::vector<PairTimesRecord>& pairs) {
    KeyHeat heat;
    std::array<Sum, KeyCount> pairTimes{};
    std::array<Sum, KeyCount> runTimes{};

    // Every real sample in these records is credited to the second letter's key.
    for (int r = FirstPairRecord; r < PairRecords && r < int(pairs.size()); ++r) {
        const int second = (r - 1) % 26; // 0 for "a"
        const int key = KeyOf(QChar(u'a' + second)).Key;
        for (const float sample : pairs[std::size_t(r)]) {
            if (RealTime(sample)) {
                pairTimes[std::size_t(key)].Add(sample);
                ++heat.PairKeystrokes;
            }
        }
    }

    for (std::size_t r = 0; r < details.size(); ++r) {
        const RunDetail& run = details[r];
        // Runs without a positive total are skipped, and a run equal to an earlier counted one is
        // counted once; the check compares each run with every earlier one.
        if (!(run.Total > 0))
            continue;
        bool repeated = false;
        for (std::size_t earlier = 0; earlier < r; ++earlier)
            repeated = repeated || (details[earlier].Total > 0 && SameRun(details[earlier], run));
        if (repeated)
            continue;
        bool typedAny = false;
        for (std::size_t i = 0; i < run.Chars.size(); ++i) {
            if (run.Chars[i].size() != 1)
                continue;
            const KeyStroke stroke = KeyOf(run.Chars[i][0]);
            if (stroke.Key == NoKey)
                continue;
            typedAny = true;
            const bool missed = run.MissOffsets[i] > 0;
            // A shifted character counts as typed, and as missed, on both its key and the Shift
            // key, and both receive its time.
            for (const int key : {stroke.Key, stroke.Shift}) {
                if (key == NoKey)
                    continue;
                KeyFigures& figures = heat.Keys[std::size_t(key)];
                ++figures.Typed;
                if (missed)
                    ++figures.Missed;
                // The first character's time is never sampled.
                if (i > 0 && RealTime(run.KeyTimes[i]))
                    runTimes[std::size_t(key)].Add(run.KeyTimes[i]);
            }
        }
        // Runs counts only runs with at least one character mapped to a key.
        if (typedAny)
            ++heat.Runs;
    }

    for (int key = 0; key < KeyCount; ++key) {
        const Sum& pairSum = pairTimes[std::size_t(key)];
        // A letter key with any pair sample takes its mean from pair samples alone; other keys,
        // and letters without them, use run times, and with no samples MeanMs stays 0, which Value
        // reports as none.
        const Sum& time = IsLetterKey(key) && pairSum.Count > 0 ? pairSum : runTimes[std::size_t(key)];
        KeyFigures& figures = heat.Keys[std::size_t(key)];
        figures.TimeSamples = time.Count;
        figures.MeanMs = time.Count > 0 ? time.Ms / time.Count : 0;
    }
    return heat;
}

// Where value sits between low and high, clamped: e.g. low 100, high 300, value 250 gives 0.75; an
// empty, inverted or NaN range gives 0.
double HeatLevel(double value, double low, double high) {
    if (!(high > low))
        return 0;
    return std::clamp((value - low) / (high - low), 0.0, 1.0);
}

QString KeyName(int key) {
    switch (key) {
    case LeftShiftKey:
        return u"左Shift"_s;
    case RightShiftKey:
        return u"右Shift"_s;
    case SpaceKey:
        return u"スペース"_s;
    case BackSpaceKey:
        return u"BackSpace"_s;
    case 47:
        return u"ろ"_s;
    default:
        // The JIS yen key's caption is U+005C, which only legacy Japanese fonts draw as a yen sign.
        return KeyCaption(key).replace(u'\\', u'\u00A5');
    }
}

// E.g. a miss rate of 0.034 reads "3.4%" and a mean of 123 ms "0.123秒".
QString HeatValueText(double value, HeatView view) {
    if (view == HeatView::MissRate)
        return Format(value * 100, u"#0.0"_s) + u'%';
    return Format(value / 1000, u"#0.000"_s) + u"秒"_s;
}

// Each of the two figure lines falls back to a no-record line when its count is zero.
QString KeyHeatTip(int key, const KeyFigures& figures) {
    QString tip = KeyName(key) + u" キー\n"_s;
    if (figures.Typed > 0)
        tip += u"ミス率 %1（%2打中 %3打）\n"_s
                   .arg(HeatValueText(double(figures.Missed) / figures.Typed, HeatView::MissRate))
                   .arg(figures.Typed)
                   .arg(figures.Missed);
    else
        tip += u"ミス率 記録なし\n"_s;
    if (figures.TimeSamples > 0)
        tip += u"平均 %1（%2打）"_s.arg(HeatValueText(figures.MeanMs, HeatView::MeanTime))
                   .arg(figures.TimeSamples);
    else
        tip += u"平均 記録なし"_s;
    return tip;
}

QString KeyHeatNote(const KeyHeat& heat, HeatView view, HeatSource details, HeatSource pairs,
                    const QString& detailFile, const QString& pairFile) {
    // Miss rates come from run details only, so only the mean-time note counts pair keystrokes and
    // only that view consults the pair file below.
    if (!heat.Empty(view)) {
        if (view == HeatView::MissRate)
            return u"記録 %1回分から集計"_s.arg(heat.Runs);
        return u"連字 %1打と記録 %2回分から集計"_s.arg(heat.PairKeystrokes).arg(heat.Runs);
    }
    // Why nothing is shown: an unreadable file first, then one that holds nothing usable.
    const bool pairsCount = view == HeatView::MeanTime;
    if (details == HeatSource::Unreadable)
        return u"「%1」を読み込めませんでした。"_s.arg(detailFile);
    if (pairsCount && pairs == HeatSource::Unreadable)
        return u"「%1」を読み込めませんでした。"_s.arg(pairFile);
    if (details == HeatSource::Read)
        return u"「%1」に読み取れる記録がありません。"_s.arg(detailFile);
    if (pairsCount && pairs == HeatSource::Read)
        return u"「%1」に読み取れる記録がありません。"_s.arg(pairFile);
    return u"この単語セットの記録はまだありません。"_s;
}

namespace {

// Missing: no file or an empty one (the program makes it empty before the first run).
HeatSource ReadSource(const QString& path, QByteArray* bytes, qint64 maxBytes) {
    const QFileInfo info(path);
    // A path that exists but is not a regular file is not treated as missing; it is left to the
    // read.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return HeatSource::Missing;
    QString error;
    return ReadExistingFile(path, bytes, &error, maxBytes) ? HeatSource::Read : HeatSource::Unreadable;
}

} // namespace

KeyHeat ReadKeyHeat(const QString& dataDir, int set, HeatSource* details, HeatSource* pairs) {
    RunDetails records{};
    const QString detailPath = DataPath(dataDir, DetailFileName(set));
    const QFileInfo detailInfo(detailPath);
    // The same missing test as ReadSource, but the details go through their own parser, which
    // decides between Read and Unreadable.
    if (!detailInfo.exists() || (detailInfo.isFile() && detailInfo.size() == 0)) {
        *details = HeatSource::Missing;
    } else {
        QString error;
        *details = ReadDetailFileAt(detailPath, &records, &error) ? HeatSource::Read : HeatSource::Unreadable;
    }
    QByteArray pairBytes;
    *pairs =
        ReadSource(DataPath(dataDir, PairFileName(set)), &pairBytes, qint64(PairRecords) * PairSamples * 4);
    return ComputeKeyHeat(records, ParsePairTimes(pairBytes));
}
