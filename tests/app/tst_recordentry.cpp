/*
 * Tests the ranking entry built from the four word sets' best times: the entry text and its
 * preview, the overall points, level and millisecond sum, and the check number computed from them.
 * It also tests the optional extra settings file and its address checks. EntryRecord holds a time,
 * a date and a marker for each set, and From fills it from the ranking tables. TotalPoints,
 * MillisecondSum and the markers feed CheckNumber together with CheckNumberConstants, which
 * ExtraSettings can load from its file. The known-entry test ties the default constants to a fixed
 * result, while the other tests check that each input changes it.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "app/ExtraSettings.h"
#include "app/RecordEntry.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Times = std::array<float, 4>;
using Markers = std::array<qint32, 4>;

// Dates default to empty strings and markers to zeros, so most rows need to give only the times.
EntryRecord Record(Times times, std::array<QString, 4> dates = {}, Markers markers = {}) {
    EntryRecord record;
    record.Times = times;
    record.Dates = dates;
    record.Markers = markers;
    return record;
}

// All four sets recorded, the latest date in a set other than the first.
EntryRecord FullRecord() {
    // Its times sum to 30123 + 45500 + 61000 + 259999 = 396622 ms and its points are 873255, the
    // inputs used in checkNumberOfAKnownEntry.
    return Record({30.123f, 45.5f, 61.0f, 259.999f},
                  {u"12.09.30"_s, u"12.10.02"_s, u"11.12.31"_s, u"12.10.01"_s}, {1, 1, 0, 1});
}

} // namespace

// QFETCH and QTest::addColumn need these types registered with the meta-type system.
Q_DECLARE_METATYPE(EntryRecord)
Q_DECLARE_METATYPE(CheckNumberConstants)
Q_DECLARE_METATYPE(ExtraSettings)
Q_DECLARE_METATYPE(Markers)

class tst_RecordEntry : public QObject {
    Q_OBJECT

private slots:
    // The whole entry text, line by line, with the banners' ideographic spaces.
    void entryTextIsExact_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        const QString body = u"◆掲載名（ハンドルネーム） :  　ぴこ太郎\r\n"
                             "\r\n"
                             "【ピコラント英単語】ver2.2.0\r\n"
                             "★総合ポイント : 873255 ☆総合レベル : B\r\n"
                             "◇基本英単語1500 : 30.123秒 ZI\r\n"
                             "◇拡張基本英単語A-F : 45.500秒 XD\r\n"
                             "◇拡張基本英単語G-P : 61.000秒 SA\r\n"
                             "◇拡張基本英単語Q-Z : 259.999秒 -\r\n"
                             "◆達成日 : 12.10.02 ◆チェックNO.123\r\n"
                             "※チェックNO．は記録の認証に使用します。\r\n"_s;
        // The two banners differ only in their middle word and frame the body above and below;
        // when an address is given for sending by hand, a line naming it follows the closing
        // banner.
        const QString fresh = u"------------\u3000<\u3000新規参加\u3000>  ------------"_s;
        const QString update = u"------------\u3000<\u3000記録更新\u3000>  ------------"_s;
        QTest::newRow("new, mail program started") << false << QString() << fresh + u"\r\n"_s + body + fresh;
        QTest::newRow("update, mail program started")
            << true << QString() << update + u"\r\n"_s + body + update;
        QTest::newRow("update, mail program by hand")
            << true << u"entry@example.jp"_s
            << update + u"\r\n"_s + body + update + u"\r\n送付先 Address : entry@example.jp"_s;
    }
    void entryTextIsExact() {
        QFETCH(bool, update);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        // The name passed in starts with an ideographic space, and the text keeps it right after
        // the colon and two spaces.
        const QString text = EntryText(FullRecord(), u"　ぴこ太郎"_s, update, u"123"_s, address);
        QCOMPARE(text, expected);
        // The mail body is typed in the code page the rest of the program writes.
        QCOMPARE(FromAnsi(ToAnsi(text)), expected);
    }

    void preview_data() {
        QTest::addColumn<EntryRecord>("record");
        QTest::addColumn<QString>("expected");
        // Sets at 0 s or at 999.9 s get a dash instead of a time and a level, and the preview
        // keeps the check number masked.
        QTest::newRow("only the basic set")
            << Record({30.0f, 0, 999.9f, 0}, {u"12.09.30"_s, {}, {}, {}})
            << u"◆掲載名（ハンドルネーム）: Pico\r\n\r\n【ピコラント英単語】ver2.2.0\r\n"
               "★総合ポイント : 460000 ☆総合レベル : -\r\n"
               "◇基本英単語1500 : 30.000秒 ZI\r\n"
               "◇拡張基本英単語A-F : - 秒 -\r\n"
               "◇拡張基本英単語G-P : - 秒 -\r\n"
               "◇拡張基本英単語Q-Z : - 秒 -\r\n"
               "◆達成日 : 12.09.30 ◆チェックNO.XXXXXX\r\n"_s;
        // With no usable time in any set, the preview is a single message instead of the entry.
        QTest::newRow("no record") << Record({0, 999.9f, 0, 0}) << u"記録がありません。"_s;
        // Negative, absurdly large and not-a-number times count as no time at all.
        QTest::newRow("times of a damaged file") << Record({-5.0f, 1.0e30f, 0, 0}) << u"記録がありません。"_s;
        QTest::newRow("not a number")
            << Record({std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}) << u"記録がありません。"_s;
    }
    void preview() {
        QFETCH(EntryRecord, record);
        QTEST(EntryPreview(record, u"Pico"_s), "expected");
    }

    void overallLevel_data() {
        QTest::addColumn<EntryRecord>("record");
        QTest::addColumn<QString>("level");
        QTest::newRow("all four") << FullRecord() << u"B"_s;
        // A level needs all four sets: a zero time, 999.9 s or not a number in any of them gives
        // "-".
        QTest::newRow("a set missing") << Record({30.0f, 40.0f, 40.0f, 0}) << u"-"_s;
        QTest::newRow("an empty ranking") << Record({30.0f, 40.0f, 40.0f, 999.9f}) << u"-"_s;
        QTest::newRow("not a number")
            << Record({30.0f, std::numeric_limits<float>::quiet_NaN(), 40.0f, 40.0f}) << u"-"_s;
        // A set beyond the points still gives a level here: (60 + 300 + 300 + 300) / 5 = 192, a J.
        QTest::newRow("sets above 260 s") << Record({30.0f, 300.0f, 300.0f, 300.0f}) << u"J"_s;
    }
    void overallLevel() {
        QFETCH(EntryRecord, record);
        QTEST(record.OverallLevel(), "level");
    }

    void totalPoints_data() {
        QTest::addColumn<EntryRecord>("record");
        QTest::addColumn<qint32>("points");
        QTest::addColumn<qint64>("milliseconds");
        // Points depend on the set: 30 s in the basic set gives 460000, while 20 s in the last set
        // gives 240000.
        QTest::newRow("basic set only") << Record({30.0f, 0, 0, 0}) << 460000 << qint64(30000);
        QTest::newRow("all four") << FullRecord() << 873255 << qint64(30123 + 45500 + 61000 + 259999);
        // Times of 260 s and above, and the empty 999.9, add neither points nor milliseconds, so
        // only the last set's 20 s counts.
        QTest::newRow("at 260 s and beyond")
            << Record({260.0f, 300.0f, 999.9f, 20.0f}) << 240000 << qint64(20000);
        QTest::newRow("nothing") << Record({}) << 0 << qint64(0);
    }
    void totalPoints() {
        QFETCH(EntryRecord, record);
        QTEST(record.TotalPoints(), "points");
        QTEST(record.MillisecondSum(), "milliseconds");
    }

    // Slot 0 gives time and date, slot 107 the marker; the other slots are not read.
    void fromTables() {
        std::array<RankingTable, 4> tables{};
        // Slot 1 of the same table holds a different time and date, and From must ignore both.
        tables[1][0] = {u"x"_s, 45.5f, {}, 3, u"12.10.02"_s};
        tables[1][1] = {u"x"_s, 50.0f, {}, 0, u"12.10.03"_s};
        tables[1][RankingSlot::Countdown].Misses = 7;
        tables[2][0].Time = EmptyRankTime;
        // Tables 0 and 3 stay zeroed, so their times read 0, while table 2's slot 0 passes
        // EmptyRankTime through unchanged.
        const EntryRecord record = EntryRecord::From(tables);
        QCOMPARE(record.Times, (Times{0, 45.5f, EmptyRankTime, 0}));
        QCOMPARE(record.Dates[1], u"12.10.02"_s);
        QCOMPARE(record.Markers, (Markers{0, 7, 0, 0}));
        QCOMPARE(record.AchievementDate(), u"12.10.02"_s);
        // The empty rank time is shown as a dash followed by a space.
        QCOMPARE(record.TimeText(2), u"- "_s);
    }

    void checkNumberIsStable_data() {
        QTest::addColumn<EntryRecord>("record");
        QTest::newRow("all four") << FullRecord();
        QTest::newRow("nothing") << Record({});
        QTest::newRow("basic set only") << Record({30.0f, 0, 0, 0}, {}, {5, 0, 0, 0});
    }
    void checkNumberIsStable() {
        QFETCH(EntryRecord, record);
        // No randomness may enter: the same record and constants give the same number, even for an
        // empty record.
        const QString number = CheckNumber(record, CheckNumberConstants{});
        QCOMPARE(CheckNumber(record, CheckNumberConstants{}), number);
        QVERIFY2(number.size() >= 3 && number.size() <= 6, qPrintable(number));
        for (const QChar c : number)
            QVERIFY(c.isDigit());
    }

    // The ranking's operator checks with the same rule and constants: a change to either is caught here.
    void checkNumberOfAKnownEntry() {
        // Points 873255, milliseconds 396622 and markers {1, 1, 0, 1} are exactly FullRecord's
        // values.
        QCOMPARE(CheckNumber(873255, 396622, {1, 1, 0, 1}, CheckNumberConstants{}), u"40277"_s);
    }

    void checkNumberFollowsEveryInput_data() {
        QTest::addColumn<qint32>("points");
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<Markers>("markers");
        // Each row moves one input away from the known entry, or one constant when the last column
        // is 0 to 3, and the number must then differ from the known one.
        QTest::addColumn<int>("constant"); // which constant is changed, -1 none
        QTest::newRow("points") << 873256 << qint64(396622) << Markers{1, 1, 0, 1} << -1;
        QTest::newRow("points by 100") << 873355 << qint64(396622) << Markers{1, 1, 0, 1} << -1;
        QTest::newRow("milliseconds") << 873255 << qint64(396623) << Markers{1, 1, 0, 1} << -1;
        QTest::newRow("milliseconds by a million") << 873255 << qint64(1396622) << Markers{1, 1, 0, 1} << -1;
        QTest::newRow("marker 1500") << 873255 << qint64(396622) << Markers{0, 1, 0, 1} << -1;
        QTest::newRow("marker A-F") << 873255 << qint64(396622) << Markers{1, 2, 0, 1} << -1;
        QTest::newRow("marker G-P") << 873255 << qint64(396622) << Markers{1, 1, 1, 1} << -1;
        QTest::newRow("marker Q-Z") << 873255 << qint64(396622) << Markers{1, 1, 0, -1} << -1;
        // Swapping two markers keeps their sum yet must still change the number, so each marker
        // counts by its place.
        QTest::newRow("markers swapped") << 873255 << qint64(396622) << Markers{1, 0, 1, 1} << -1;
        QTest::newRow("seed") << 873255 << qint64(396622) << Markers{1, 1, 0, 1} << 0;
        QTest::newRow("multiplier") << 873255 << qint64(396622) << Markers{1, 1, 0, 1} << 1;
        QTest::newRow("substitution step") << 873255 << qint64(396622) << Markers{1, 1, 0, 1} << 2;
        QTest::newRow("substitution offset") << 873255 << qint64(396622) << Markers{1, 1, 0, 1} << 3;
    }
    void checkNumberFollowsEveryInput() {
        QFETCH(qint32, points);
        QFETCH(qint64, milliseconds);
        QFETCH(Markers, markers);
        QFETCH(int, constant);
        CheckNumberConstants changed;
        // The seed grows by 1, the multiplier by 2, the substitution step goes from its default of
        // 37 to 39, and the offset grows by 1.
        if (constant == 0)
            changed.Seed += 1;
        else if (constant == 1)
            changed.Multiplier += 2;
        else if (constant == 2)
            changed.SubstitutionStep = 39;
        else if (constant == 3)
            changed.SubstitutionOffset += 1;
        const QString base = CheckNumber(873255, 396622, {1, 1, 0, 1}, CheckNumberConstants{});
        QVERIFY(CheckNumber(points, milliseconds, markers, changed) != base);
    }

    // Over many entries the three groups take many values: no group is stuck.
    void checkNumbersSpread() {
        QSet<QString> numbers;
        // 500 consecutive point totals with a fixed time and fixed markers must give at least 491
        // different numbers, so nearby totals seldom collide.
        for (qint32 points = 400000; points < 400500; ++points)
            numbers << CheckNumber(points, 30000, {1, 1, 1, 1}, CheckNumberConstants{});
        QVERIFY2(numbers.size() > 490, qPrintable(QString::number(numbers.size())));
    }

    void extraSettings_data() {
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("site");
        QTest::addColumn<CheckNumberConstants>("check");
        const CheckNumberConstants defaults;
        // Constants the loader accepts, given in the order Seed, Multiplier, SubstitutionStep,
        // SubstitutionOffset, as the file row below shows.
        CheckNumberConstants own{11, 13, 7, 3};
        QTest::newRow("no file") << QByteArray() << QString() << QString() << defaults;
        // Spaces around a value are trimmed, and keys from different groups are read out of the
        // same file.
        QTest::newRow("addresses")
            << QByteArray(
                   "[Entry]\nMailAddress = entry@example.jp \n[Ranking]\nSiteAddress=https://example.jp/r/\n")
            << u"entry@example.jp"_s << u"https://example.jp/r/"_s << defaults;
        QTest::newRow("own constants")
            << QByteArray("[CheckNumber]\nSeed=11\nMultiplier=13\nSubstitutionStep=7\nSubstitutionOffset=3\n")
            << QString() << QString() << own;
        // This group of values, with a seed that is not a number, yields all four default
        // constants.
        QTest::newRow("constants that make no rule")
            << QByteArray(
                   "[CheckNumber]\nSeed=x\nMultiplier=12\nSubstitutionStep=25\nSubstitutionOffset=100\n")
            << QString() << QString() << defaults;
        // Nine bytes of binary junk with NULs still load, as all defaults with empty addresses.
        QTest::newRow("binary") << QByteArray("\x00\xff\x81[\x00\n=\xfe", 9) << QString() << QString()
                                << defaults;
    }
    void extraSettings() {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        if (!file.isEmpty())
            WriteBytes(QDir(dir.path()).filePath(ExtraSettings::FileName()), file);
        const ExtraSettings extra = ExtraSettings::Load(dir.path());
        QTEST(extra.EntryMailAddress, "mail");
        QTEST(extra.RankingSiteAddress, "site");
        // None of these files sets the page address, so it must stay empty in every row.
        QVERIFY(extra.EntryPageAddress.isEmpty());
        QTEST(extra.CheckNumber, "check");
    }

    void extraSettingsSavedAndLoaded() {
        QTemporaryDir dir;
        ExtraSettings extra;
        extra.EntryMailAddress = u"entry@example.jp"_s;
        extra.EntryPageAddress = u"https://example.jp/参加者/"_s;
        extra.RankingSiteAddress = u"http://example.jp/"_s;
        // The largest unsigned 64-bit value and one with both its top and bottom bits set must
        // survive the text file unchanged, as must a non-ASCII page address.
        extra.CheckNumber = {~quint64(0), 0x8000000000000001ULL, 99, 0};
        QString error;
        QVERIFY(extra.Save(dir.path(), &error));
        QCOMPARE(ExtraSettings::Load(dir.path()), extra);
    }

    // Every key of picorant.ini as written, with its default and with another value.
    void extraSettingsFile_data() {
        QTest::addColumn<ExtraSettings>("values");
        QTest::addColumn<QByteArray>("text");
        // Groups and their keys come out in alphabetical order, and an empty address is still
        // written as a key with no value.
        QTest::newRow("defaults") << ExtraSettings{}
                                  << QByteArray("[CheckNumber]\nMultiplier=11400714819323198485\nSeed=4241\n"
                                                "SubstitutionOffset=59\nSubstitutionStep=37\n\n"
                                                "[Entry]\nMailAddress=\nPageAddress=\n\n"
                                                "[Ghost]\nLapDifference=false\nOn=false\n\n"
                                                "[KeyHeat]\nView=MissRate\n\n[Keyboard]\nGuard=true\n\n"
                                                "[Meanings]\nDictionary=\n\n"
                                                "[ProgressChart]\nDrill=false\nHistory=false\nRange=90\n\n"
                                                "[Ranking]\nSiteAddress=\n\n[Speech]\nPractice=true\n");
        ExtraSettings changed;
        changed.EntryMailAddress = u"entry@example.jp"_s;
        changed.EntryPageAddress = u"https://example.jp/new/"_s;
        changed.RankingSiteAddress = u"https://example.jp/"_s;
        changed.CheckNumber = {11, 13, 7, 3};
        // These chart values write Range=all and a Set=G-P key under ProgressChart, a key the
        // defaults leave out.
        changed.Chart = {2, 2, true, true};
        changed.KeyHeatByTime = true;
        changed.KeyboardGuard = false;
        changed.Ghost = true;
        changed.GhostLapDifference = true;
        changed.MeaningsDictionary = u"/srv/edict"_s;
        changed.SpeakPractice = false;
        QTest::newRow("every key changed")
            << changed
            << QByteArray(
                   "[CheckNumber]\nMultiplier=13\nSeed=11\nSubstitutionOffset=3\nSubstitutionStep=7\n\n"
                   "[Entry]\nMailAddress=entry@example.jp\nPageAddress=https://example.jp/new/\n\n"
                   "[Ghost]\nLapDifference=true\nOn=true\n\n[KeyHeat]\nView=MeanTime\n\n"
                   "[Keyboard]\nGuard=false\n\n[Meanings]\nDictionary=/srv/edict\n\n"
                   "[ProgressChart]\nDrill=true\nHistory=true\nRange=all\nSet=G-P\n\n"
                   "[Ranking]\nSiteAddress=https://example.jp/\n\n[Speech]\nPractice=false\n");
    }
    void extraSettingsFile() {
        QFETCH(ExtraSettings, values);
        QTemporaryDir dir;
        QVERIFY(values.Save(dir.path(), nullptr));
        QFile file(QDir(dir.path()).filePath(ExtraSettings::FileName()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Line endings are turned into \n before the comparison, so only keys and values are
        // checked, not whether the file uses CRLF.
        QTEST(file.readAll().replace("\r\n", "\n"), "text");
        // Loading what was saved gives back the same values, so every key written is also read.
        QCOMPARE(ExtraSettings::Load(dir.path()), values);
    }

    void openableAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        // Only http, https in any case, and mailto with something after the scheme pass; a blank
        // or line break anywhere refuses the whole address.
        QTest::newRow("http") << u"http://example.jp/"_s << true;
        QTest::newRow("https, capitals") << u"HTTPS://example.jp/a?b=c"_s << true;
        QTest::newRow("mailto") << u"mailto:entry@example.jp"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("scheme alone") << u"mailto:"_s << false;
        QTest::newRow("no scheme") << u"www.example.jp"_s << false;
        QTest::newRow("file") << u"file:///c:/windows/system32/calc.exe"_s << false;
        QTest::newRow("local path") << u"C:\\Program Files\\x.exe"_s << false;
        QTest::newRow("other scheme") << u"javascript:alert(1)"_s << false;
        // The scheme must start the string; one found later does not count.
        QTest::newRow("scheme later") << u"x http://example.jp/"_s << false;
        QTest::newRow("line break") << u"mailto:a@example.jp\r\nBcc:b@example.jp"_s << false;
        QTest::newRow("blank") << u"http://example.jp/ -x"_s << false;
    }
    void openableAddress() {
        QFETCH(QString, address);
        QTEST(IsOpenableAddress(address), "openable");
    }

    // What the send-to settings take as the entry's mail address.
    void mailAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("plausible");
        // A plausible address has one @, a name before it and a dotted domain after it that does
        // not end in a dot, with no blank, comma, question mark, line break or scheme.
        QTest::newRow("plain") << u"entry@example.jp"_s << true;
        QTest::newRow("dots and plus") << u"pico.rant+entry@mail.example.ne.jp"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no at") << u"entry.example.jp"_s << false;
        QTest::newRow("no name") << u"@example.jp"_s << false;
        QTest::newRow("two ats") << u"a@b@example.jp"_s << false;
        QTest::newRow("domain without a dot") << u"entry@localhost"_s << false;
        QTest::newRow("domain ends in a dot") << u"entry@example."_s << false;
        QTest::newRow("a second recipient") << u"a@example.jp,b@example.jp"_s << false;
        QTest::newRow("a header") << u"a@example.jp?bcc=b@example.jp"_s << false;
        QTest::newRow("blank") << u"a @example.jp"_s << false;
        QTest::newRow("line break") << u"a@example.jp\r\nBcc:b@example.jp"_s << false;
        QTest::newRow("with the scheme") << u"mailto:a@example.jp"_s << false;
    }
    void mailAddress() {
        QFETCH(QString, address);
        QTEST(IsMailAddress(address), "plausible");
    }
};

PICORANT_TEST_APPLESS(tst_RecordEntry)
#include "tst_recordentry.moc"
