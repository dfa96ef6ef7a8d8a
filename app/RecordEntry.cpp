/*
 * Builds the mailed ranking entry for the four built-in word sets from the ranking tables' best
 * runs. From copies each set's best time and date and one marker, and the other members format
 * those as time text, levels, total points and the latest date. CheckNumber folds the points, the
 * millisecond sum and the four markers into a 64-bit value and writes three two-digit groups of
 * it. EntryPreview and EntryText join the shared record lines with CRLF, the text framed by banner
 * lines.
 */
#include "app/RecordEntry.h"

#include "practice/Format.h"
#include "practice/LevelScale.h"
#include "scores/Points.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString ProgramLine = u"【ピコラント英単語】ver2.2.0"_s;
const QString SetCaptions[4] = {u"◇基本英単語1500 : "_s, u"◇拡張基本英単語A-F : "_s,
                                u"◇拡張基本英単語G-P : "_s, u"◇拡張基本英単語Q-Z : "_s};

// True for times in (0, 998]; TimeText and HasRecord go by this test.
bool Recorded(float time) {
    return time > 0.0f && time <= 998.0f;
}

// The lines both texts share: the points line and the four set lines.
QStringList RecordLines(const EntryRecord& record) {
    QStringList lines;
    lines << u"★総合ポイント : "_s + QString::number(record.TotalPoints()) + u" ☆総合レベル : "_s +
                 record.OverallLevel();
    for (int set = 0; set < 4; ++set)
        lines << SetCaptions[set] + record.TimeText(set) + u"秒 "_s + record.SetLevel(set);
    return lines;
}

} // namespace

// Slot 0 of each table gives the best time and its date; the marker is the Misses field of the
// Countdown slot.
EntryRecord EntryRecord::From(const std::array<RankingTable, 4>& tables) {
    EntryRecord record;
    for (std::size_t set = 0; set < 4; ++set) {
        record.Times[set] = tables[set][0].Time;
        record.Dates[set] = tables[set][0].DateText;
        record.Markers[set] = tables[set][RankingSlot::Countdown].Misses;
    }
    return record;
}

QString EntryRecord::TimeText(int set) const {
    const float time = Times[std::size_t(set)];
    return Recorded(time) ? Format(time, u"#0.000"_s) : u"- "_s;
}

QString EntryRecord::SetLevel(int set) const {
    const float time = Times[std::size_t(set)];
    return time > 0.0f && time < 999.0f ? LevelOf(time) : u"-"_s;
}

QString EntryRecord::OverallLevel() const {
    // Unlike the overall results, a set beyond the points still counts here.
    for (float time : Times) {
        // One set outside (0, 999] makes the whole level "-"; otherwise the level comes from
        // OverallTime of all four times.
        if (!(time > 0.0f && time <= 999.0f))
            return u"-"_s;
    }
    return LevelOf(OverallTime(Times));
}

qint32 EntryRecord::TotalPoints() const {
    return OverallPoints(Times);
}

QString EntryRecord::AchievementDate() const {
    // Dates compare as strings, so fixed-width "yy.mm.dd" texts order by date, e.g. "24.03.01"
    // beats "23.12.31"; an empty date loses to any other.
    QString latest = Dates[0];
    for (const QString& date : Dates) {
        if (date > latest)
            latest = date;
    }
    return latest;
}

qint64 EntryRecord::MillisecondSum() const {
    qint64 sum = 0;
    for (float time : Times) {
        // Only times in (0, 260) count, each rounded to milliseconds: 12.3456 adds
        // llround(12345.6) = 12346.
        if (time > 0.0f && time < 260.0f)
            sum += std::llround(double(time) * 1000.0);
    }
    return sum;
}

bool EntryRecord::HasRecord() const {
    for (float time : Times) {
        if (Recorded(time))
            return true;
    }
    return false;
}

QString CheckNumber(qint32 totalPoints, qint64 millisecondSum, const std::array<qint32, 4>& markers,
                    const CheckNumberConstants& constants) {
    // Each step is one-to-one in the running value, so changing any one input changes it.
    quint64 mixed = constants.Seed;
    // A negative input wraps to its two's-complement value; the multiply wraps modulo 2^64.
    const auto mix = [&](qint64 value) {
        mixed = (mixed ^ quint64(value)) * constants.Multiplier;
        mixed ^= mixed >> 29;
    };
    mix(totalPoints);
    mix(millisecondSum);
    for (qint32 marker : markers)
        mix(marker);
    QString number;
    // Each group takes the two lowest decimal digits, then drops them, so the first group written
    // comes from the lowest digits. With step 3 and offset 11, n = 7 gives (21 + 11) % 100 = 32.
    for (int group = 0; group < 3; ++group) {
        const quint64 n = mixed % 100;
        mixed /= 100;
        number += QString::number(
            (n * quint64(constants.SubstitutionStep) + quint64(constants.SubstitutionOffset)) % 100);
    }
    return number;
}

QString CheckNumber(const EntryRecord& record, const CheckNumberConstants& constants) {
    return CheckNumber(record.TotalPoints(), record.MillisecondSum(), record.Markers, constants);
}

QString EntryPreview(const EntryRecord& record, const QString& handleName) {
    // Without any recorded time the fixed text is returned instead of an entry.
    if (!record.HasRecord())
        return NoRecordText;
    QStringList lines;
    // Unlike EntryText, there are no banners and the check number is a placeholder.
    lines << u"◆掲載名（ハンドルネーム）: "_s + handleName << QString() << ProgramLine << RecordLines(record)
          << u"◆達成日 : "_s + record.AchievementDate() + u" ◆チェックNO.XXXXXX"_s;
    // The preview ends with a CRLF; EntryText does not.
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

QString EntryBanner(bool update) {
    return update ? u"------------　<　記録更新　>  ------------"_s
                  : u"------------　<　新規参加　>  ------------"_s;
}

QString EntryText(const EntryRecord& record, const QString& handleName, bool update,
                  const QString& checkNumber, const QString& mailAddress) {
    QStringList lines;
    lines << EntryBanner(update) << u"◆掲載名（ハンドルネーム） :  "_s + handleName << QString()
          << ProgramLine << RecordLines(record)
          << u"◆達成日 : "_s + record.AchievementDate() + u" ◆チェックNO."_s + checkNumber
          << u"※チェックNO．は記録の認証に使用します。"_s << EntryBanner(update);
    QString text = lines.join(u"\r\n"_s);
    // The address line comes after the closing banner.
    if (!mailAddress.isEmpty())
        text += u"\r\n送付先 Address : "_s + mailAddress;
    return text;
}
