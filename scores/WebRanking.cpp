/*
 * Reads the national ranking CSV into an overall section and four set sections, and derives the
 * user's current and reachable values from their own ranking tables. It then places the user's two
 * position rows among the participants, ranks every row, and works out speed statistics and level
 * bins. It also formats the list lines and appends a memo block whenever the summaries change.
 * ParseWebRanking's tables go through InsertPositionRows before CompetitionRanks and
 * PositionFiguresOf use them; those two find the user's rows by their kind, so without insertion
 * the user's rank reads 0.
 */
#include "scores/WebRanking.h"

#include "platform/CodePage.h"
#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "records/RankingRules.h"
#include "scores/Points.h"
#include "storage/RecordFile.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The Value text of an inserted position row; no number can be read from it, and ranking and
// insertion pick these rows out by their kind, not by this text.
const QString CurrentMarker = u"cu"_s;
const QString ReachableMarker = u"ka"_s;
// Compared as text: a set row whose value is exactly "999" is shown as a dash and left out of the
// speed statistics.
const QString NoTimeText = u"999"_s;
// A user's time above this has no record; the table's own "999" too.
constexpr float MissingAbove = 799.0f;
// A file larger than this is not a ranking table: only its start is read.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

// Such a line ends a section, and it is never parsed as a participant.
bool IsSeparator(const QString& line) {
    return line.startsWith(QLatin1String("--"));
}

// The byte-order mark picks the decoding; the UTF-8 mark is cut off before decoding, and the
// UTF-16 decoder reads its mark to choose the byte order.
QString Decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16);
        return decoder.decode(bytes);
    }
    return FromAnsi(bytes);
}

// A participant line: three fields at the first two commas and a value with a leading number.
std::optional<WebRankingRow> ParseRow(const QString& line) {
    // The name is everything before the first comma, and the level takes the rest, later commas
    // included. For example "abc,12345,ZA" gives "abc", "12345" and "ZA", while "abc,x,ZA" is
    // rejected because "x" has no leading number.
    const qsizetype first = line.indexOf(u',');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf(u',', first + 1);
    if (second < 0)
        return std::nullopt;
    WebRankingRow row;
    row.Name = line.left(first);
    row.Value = line.mid(first + 1, second - first - 1).trimmed();
    row.Level = line.mid(second + 1).trimmed();
    if (!LeadingNumber(row.Value))
        return std::nullopt;
    return row;
}

// Views into the decoded text, which must outlive them; Take copies a line out and moves the
// cursor on.
struct Lines {
    QList<QStringView> Items;
    qsizetype Next = 0;
    bool AtEnd() const { return Next >= Items.size(); }
    QString Take() { return Items[Next++].toString(); }
};

// Maps 0, negatives and anything above 799 to WebNoTime, so that every kind of missing time scores
// nothing and tests as missing. For example 812.5 becomes 999.
float ValidTime(float seconds) {
    return seconds > 0.0f && seconds <= MissingAbove ? seconds : WebNoTime;
}

// One missing set gives " -", with a leading space; otherwise the level is taken from the weighted
// overall time.
QString LevelOfTimes(const std::array<float, 4>& times) {
    for (const float time : times) {
        if (MissingTime(time))
            return u" -"_s;
    }
    return LevelOf(OverallTime(times));
}

// A missing time has no level, not the fastest one.
QString TimeLevel(float seconds) {
    return MissingTime(seconds) ? u"-"_s : LevelOf(seconds);
}

QString TimeText(float seconds) {
    return Format(seconds, u"#0.000"_s);
}

} // namespace

// Takes an optional sign, digits and an optional fraction, and needs at least one digit in either
// part; anything after the number is ignored. For example " 12.5秒" gives 12.5, while "." and "cu"
// give none.
std::optional<double> LeadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    qsizetype digits = 0;
    while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9') {
        ++end;
        ++digits;
    }
    if (end < trimmed.size() && trimmed[end] == u'.') {
        ++end;
        while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9') {
            ++end;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

WebRanking ParseWebRanking(const QByteArray& bytes) {
    WebRanking ranking;
    const QString text = Decode(bytes);
    Lines lines;
    // Splitting on '\n' and dropping a trailing '\r' reads both CRLF and LF files.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.Items << line;
    }
    // A final line break leaves one empty piece after it.
    if (!lines.Items.isEmpty() && lines.Items.last().isEmpty())
        lines.Items.removeLast();
    if (lines.AtEnd())
        return ranking;

    // The first line is the header whatever it holds: the site writes commas into it too.
    ranking.UpdateDate = lines.Take().left(8);

    WebTable& overall = ranking.Tables[WebOverallTable];
    // Counts every line, unreadable ones included, so the cap is on lines examined, not on rows
    // kept.
    int examined = 0;
    while (!lines.AtEnd()) {
        const QString line = lines.Take();
        if (IsSeparator(line))
            break;
        if (examined++ >= WebMaxParticipants) {
            // Beyond the lines examined: passed over up to the separator.
            ++ranking.SkippedLines;
            continue;
        }
        if (auto row = ParseRow(line))
            overall << *row;
        else
            ++ranking.SkippedLines;
    }
    // Only rows that parsed count as participants, and this count caps each set section below.
    ranking.Participants = int(overall.size());

    // Sections 1 to 4 follow in order; if the file ends early, the remaining tables stay empty.
    for (int table = 1; table < WebTableCount && !lines.AtEnd(); ++table) {
        WebTable& rows = ranking.Tables[table];
        while (!lines.AtEnd()) {
            const QString line = lines.Take();
            if (IsSeparator(line))
                break;
            // Checked before parsing, so a surplus row is skipped even when it is readable.
            if (rows.size() >= ranking.Participants) {
                // More rows than participants: the rest of the section is not read.
                ++ranking.SkippedLines;
                continue;
            }
            if (auto row = ParseRow(line))
                rows << *row;
            else
                ++ranking.SkippedLines;
        }
    }
    // Whatever follows the last section.
    while (!lines.AtEnd()) {
        if (!lines.Take().trimmed().isEmpty())
            ++ranking.SkippedLines;
    }
    return ranking;
}

QString WebRankingFileName() {
    return u"EWlkg.csv"_s;
}

bool LoadWebRanking(const QString& dataDir, WebRanking* ranking, QString* error) {
    QByteArray bytes;
    if (!ReadExistingFile(DataPath(dataDir, WebRankingFileName()), &bytes, error, MaxFileBytes)) {
        *ranking = {};
        return false;
    }
    *ranking = ParseWebRanking(bytes);
    return true;
}

// For each set, the first entry of the table is the best run, and the reachable time is the sum of
// the first eight best laps. An unreadable set keeps WebNoTime in both, which scores no points.
WebUserValues ComputeUserValues(const std::array<std::optional<RankingTable>, 4>& tables) {
    WebUserValues user;
    for (int set = 0; set < 4; ++set) {
        user.CurrentTimes[set] = WebNoTime;
        user.ReachableTimes[set] = WebNoTime;
        if (!tables[set])
            continue;
        const RankingTable& table = *tables[set];
        user.CurrentTimes[set] = ValidTime(table[0].Time);
        const auto laps = TenListOf(table, RankingSlot::BestLaps);
        float sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += laps[i];
        user.ReachableTimes[set] = ValidTime(sum);
    }
    user.CurrentTotal = OverallPoints(user.CurrentTimes);
    user.ReachableTotal = OverallPoints(user.ReachableTimes);
    user.CurrentLevel = LevelOfTimes(user.CurrentTimes);
    user.ReachableLevel = LevelOfTimes(user.ReachableTimes);
    return user;
}

WebTable InsertPositionRows(const WebTable& table, double current, double reachable, WebValueKind kind) {
    // The first participant the value reaches; the table's size when none.
    const auto placeOf = [&](double value) {
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (table[i].IsPosition())
                continue;
            const double theirs = LeadingNumber(table[i].Value).value_or(0);
            if (kind == WebValueKind::Points ? theirs <= value : theirs >= value - 1e-4)
                return i;
        }
        return table.size();
    };
    const qsizetype currentAt = placeOf(current);
    const qsizetype reachableAt = placeOf(reachable);
    WebTable rows;
    rows.reserve(table.size() + 2);
    // Running to table.size() inclusive lets a row be placed at the end. When both rows fall on
    // the same index, the reachable row goes first.
    for (qsizetype i = 0; i <= table.size(); ++i) {
        if (i == reachableAt)
            rows << WebRankingRow{QString(), ReachableMarker, QString(), WebRowKind::Reachable};
        if (i == currentAt)
            rows << WebRankingRow{QString(), CurrentMarker, QString(), WebRowKind::Current};
        if (i < table.size())
            rows << table[i];
    }
    return rows;
}

// Rows tie when their Value texts match, so "800" and "800.0" do not tie. Points 900, 800, 800,
// 700 rank 1, 2, 2, 4. A position row takes participants + 1 and leaves lastValue alone, so a tie
// carries on across it.
QList<int> CompetitionRanks(const WebTable& table) {
    QList<int> ranks;
    ranks.reserve(table.size());
    int participants = 0;
    int lastRank = 0;
    const QString* lastValue = nullptr;
    for (const WebRankingRow& row : table) {
        if (row.IsPosition()) {
            ranks << participants + 1;
            continue;
        }
        ++participants;
        lastRank = lastValue && *lastValue == row.Value ? lastRank : participants;
        lastValue = &row.Value;
        ranks << lastRank;
    }
    return ranks;
}

// Uses population statistics: the variance is the mean of the squares minus the square of the
// mean. For example, times 20 and 30 give speeds 1200 and 800, a mean of 1000, a variance of 40000
// and a deviation of 200.
SpeedStats ComputeSpeedStats(const WebTable& table) {
    double sum = 0;
    double squares = 0;
    SpeedStats stats;
    for (const WebRankingRow& row : table) {
        if (row.IsPosition() || row.Value == NoTimeText)
            continue;
        const double time = LeadingNumber(row.Value).value_or(0);
        if (!(time > 0))
            continue;
        const double speed = 24000.0 / time;
        sum += speed;
        squares += speed * speed;
        ++stats.Count;
    }
    if (stats.Count == 0)
        return stats;
    stats.Mean = sum / stats.Count;
    const double variance = squares / stats.Count - stats.Mean * stats.Mean;
    // Equal speeds can leave a rounding residue, even a negative one.
    stats.Deviation = variance > 1e-9 * stats.Mean * stats.Mean ? std::sqrt(variance) : 0.0;
    return stats;
}

std::optional<float> DeviationValue(float seconds, const SpeedStats& stats) {
    if (MissingTime(seconds) || stats.Count == 0 || !(stats.Deviation > 0))
        return std::nullopt;
    // A faster time scores higher. With the stats above, 20 s gives a speed of 1200, so 50 + 10 ×
    // 200 / 200 = 60.
    return float(50.0 + 10.0 * (24000.0 / double(seconds) - stats.Mean) / stats.Deviation);
}

QString DeviationText(float seconds, const SpeedStats& stats) {
    const auto value = DeviationValue(seconds, stats);
    return value ? Format(*value, u"#0.00"_s) : u"-"_s;
}

bool MissingTime(double seconds) {
    // !(seconds > 0) is also true for NaN. Anything ValidTime rejects becomes 999, which lies
    // above 998.
    return !(seconds > 0) || seconds > 998;
}

// The static table is built once, on first use. Index 0, ZS, is never inserted, so it finds no
// bin, and neither does " -".
std::optional<int> LevelBin(const QString& level) {
    // Looked up for every participant: a hash rather than a walk along the scale.
    static const QHash<QString, int> Bins = [] {
        QHash<QString, int> bins{{u"-"_s, 0}};
        // The scale runs from ZS to J; the bins from J up to ZF, which also takes ZE to ZA.
        for (int index = LevelCount - 1; index >= 1; --index)
            bins.insert(LevelCode(index), std::min(LevelCount - index, LevelBinCount - 1));
        return bins;
    }();
    const auto found = Bins.constFind(level);
    if (found == Bins.cend())
        return std::nullopt;
    return *found;
}

bool BeyondZf(const QString& level) {
    for (const char* code : {"ZE", "ZD", "ZC", "ZB", "ZA"}) {
        if (level == QLatin1String(code))
            return true;
    }
    return false;
}

QString LevelBinText(int bin, bool beyondZf) {
    if (bin <= 0)
        return u"-"_s;
    if (bin >= LevelBinCount - 1)
        return beyondZf ? u"ZF+"_s : u"ZF"_s;
    // This inverts LevelBin: bin 1 gives LevelCode(LevelCount - 1).
    return LevelCode(LevelCount - bin);
}

void LevelDistribution::Add(const QString& level) {
    // Unknown texts, ZS and " -" are ignored. Once set, the beyond-ZF flag stays set.
    if (const auto bin = LevelBin(level)) {
        ++Counts[*bin];
        BeyondZf = BeyondZf || ::BeyondZf(level);
    }
}

QString OverallLine(const WebRankingRow& row, int rank, qint32 total, const QString& level) {
    const QString rankText = QString::number(rank);
    // Participant lines show the row's own value; position rows break out of the switch and show
    // the user's total, level and rank instead.
    switch (row.Kind) {
    case WebRowKind::Participant:
        return RightAlign(rankText, 4) + RightAlign(row.Value, 8) + RightAlign(row.Level, 3) + u' ' +
               row.Name;
    case WebRowKind::Current:
    case WebRowKind::Reachable:
        break;
    }
    const QString prefix = row.Kind == WebRowKind::Current ? u"*** 現在の位置（"_s : u"*** 到達可位置（"_s;
    return prefix + RightAlign(QString::number(total), 7) + u"点"_s + RightAlign(level, 3) +
           RightAlign(rankText, 5) + u"位）***"_s;
}

QString SetLine(const WebRankingRow& row, int rank, float userTime) {
    const QString rankText = QString::number(rank);
    if (!row.IsPosition()) {
        // The value is reformatted to three decimals, so "31.5" shows as "31.500".
        const QString time = row.Value == NoTimeText
                                 ? u"    -   "_s
                                 : RightAlign(TimeText(float(LeadingNumber(row.Value).value_or(0))), 8);
        return RightAlign(rankText, 4) + time + RightAlign(row.Level, 3) + u' ' + row.Name;
    }
    // A position row shows the user's own time and its level.
    QString line = row.Kind == WebRowKind::Current ? u"*** 現在の位置（"_s : u"*** 到達可位置（"_s;
    line += MissingTime(userTime) ? u"    -   秒"_s : RightAlign(TimeText(userTime), 7) + u"秒"_s;
    return line + RightAlign(TimeLevel(userTime), 3) + RightAlign(rankText, 5) + u"位）***"_s;
}

QString BuildPositionSummary(const PositionFigures& figures) {
    QString text = u" ("_s + RightAlign(QString::number(figures.Total), 7) + u"点"_s +
                   RightAlign(figures.Level, 3) + RightAlign(QString::number(figures.Rank), 5) + u"位) "_s;
    // Each of the four sets appends its time, level and rank, in set order.
    for (int set = 0; set < 4; ++set) {
        const float time = figures.Times[set];
        text += MissingTime(time) ? u"(   -   秒"_s : u"("_s + RightAlign(TimeText(time), 7) + u"秒"_s;
        text +=
            RightAlign(TimeLevel(time), 3) + RightAlign(QString::number(figures.SetRanks[set]), 5) + u"位)"_s;
    }
    return text;
}

PositionFigures PositionFiguresOf(const std::array<WebTable, WebTableCount>& tables, WebRowKind kind,
                                  const WebUserValues& user) {
    // Ranks are recomputed for each table. The result is 0 when a table holds no row of this kind.
    const auto rankIn = [kind](const WebTable& table) {
        const QList<int> ranks = CompetitionRanks(table);
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (table[i].Kind == kind)
                return ranks[i];
        }
        return 0;
    };
    const bool current = kind == WebRowKind::Current;
    PositionFigures figures;
    figures.Total = current ? user.CurrentTotal : user.ReachableTotal;
    figures.Level = current ? user.CurrentLevel : user.ReachableLevel;
    figures.Rank = rankIn(tables[WebOverallTable]);
    for (int set = 0; set < 4; ++set) {
        figures.Times[set] = current ? user.CurrentTimes[set] : user.ReachableTimes[set];
        // Offset by one: table 0 is the overall ranking.
        figures.SetRanks[set] = rankIn(tables[set + 1]);
    }
    return figures;
}

QString MemoFileName() {
    return u"EWmemo.txt"_s;
}

QString MemoHeader(const QString& updateDate, int participants, const QDate& today) {
    return u"-------- ランキング更新日："_s + updateDate + u"、参加者："_s +
           RightAlign(QString::number(participants), 4) + u"名、出力日："_s + Format(today, u"yy.mm.dd"_s) +
           u" ---------------------------------------------"_s;
}

bool AppendMemo(const QString& dataDir, const MemoInput& input, Settings& kept, bool* wrote, QString* error) {
    *wrote = false;
    QString& keptCurrent = kept.Text(TextSlot::CurrentSummary);
    QString& keptReachable = kept.Text(TextSlot::ReachableSummary);
    const QString path = DataPath(dataDir, MemoFileName());
    // Only summaries that differ from the kept ones are written.
    bool current = input.Current != keptCurrent;
    bool reachable = input.Reachable != keptReachable;
    if (!current && !reachable) {
        // When nothing changed and the memo is gone, both summaries are written so the new file
        // starts with a full block.
        if (!PathMissing(path))
            return true;
        current = reachable = true;
    }
    // One append for the block, so that a failure leaves no half block behind.
    QStringList lines{QString(), MemoHeader(input.UpdateDate, input.Participants, input.Today)};
    if (current)
        lines << u"カレント"_s + input.Current;
    if (reachable)
        lines << u"到達可能"_s + input.Reachable;
    if (!AppendTextLine(path, lines.join(u"\r\n"_s), error))
        return false;
    // The kept texts are updated only after a successful append, so a failed block is offered
    // again next time.
    if (current)
        keptCurrent = input.Current;
    if (reachable)
        keptReachable = input.Reachable;
    *wrote = true;
    return true;
}
