/*
 * Checks the settings store that reads and writes a 418-line record: 18 fixed items, then 200
 * pairs of a number slot and a quoted text slot, with booleans written as #TRUE# or #FALSE# and
 * every line ended by CR LF. LoadSettings works on a directory. It writes a zero record when none
 * exists, moves an older 13-item Common.pql into ComEW.pql, and leaves a damaged file byte for
 * byte as it was. ParseSettings and SerializeSettings are tested directly on raw bytes for line
 * endings, bad lines, item counts and the problem text. ApplySettingsDefaults and
 * WriteSettingsFile each get a test of their own.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "practice/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets a Settings value be a QTest data column in damagedFile_data and be fetched again in
// damagedFile.
Q_DECLARE_METATYPE(Settings)

namespace {

// The all-zero record, line by line, written out from the item table by hand.
QList<QByteArray> FreshLines() {
    // The 18 fixed items come first: a text item is an empty pair of quotes, a boolean is #FALSE#
    // and a number is 0.
    QList<QByteArray> lines{"\"\"", "#FALSE#", "0",       "0",       "0",       "#FALSE#",
                            "0",    "#FALSE#", "#FALSE#", "#FALSE#", "0",       "#FALSE#",
                            "0",    "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#"};
    // Each of the 200 slots adds its number line and then its text line, so the record has 18 +
    // 400 = 418 lines.
    for (int slot = 0; slot < 200; ++slot)
        lines << "0"
              << "\"\"";
    return lines;
}

// Every line, the last one included, gets lineEnd; a caller that wants no break after the last
// line chops it off itself.
QByteArray Join(const QList<QByteArray>& lines, const QByteArray& lineEnd = "\r\n") {
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + lineEnd;
    return text;
}

// A hand-written file whose every line holds a value of its own: numbers hold their line number,
// texts "line N", the booleans alternate.
QList<QByteArray> DistinctLines() {
    QList<QByteArray> lines{"\"line 1\"", "#TRUE#", "3",       "4",      "-5",      "#FALSE#",
                            "7",          "#TRUE#", "#FALSE#", "#TRUE#", "11",      "#FALSE#",
                            "13",         "#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#", "#TRUE#"};
    for (int line = 19; line <= 418; line += 2)
        lines << QByteArray::number(line) << "\"line " + QByteArray::number(line + 1) + '"';
    return lines;
}

// The parsed form of DistinctLines: number slot n holds 19 + 2n, and text slot n holds "line "
// followed by 20 + 2n.
Settings DistinctValues() {
    Settings values;
    values.Reserved1 = u"line 1"_s;
    values.Reserved2 = true;
    values.CurrentSet = 3;
    values.WindowTop = 4;
    values.WindowLeft = -5;
    values.Reserved6 = false;
    values.DotSize = 7;
    values.HideDetailAfterRun = true;
    values.GuideMissedOnly = false;
    values.MissSoundOff = true;
    values.Reserved11 = 11;
    values.MailerManual = false;
    values.WeakMargin = 13;
    values.Initialised = true;
    values.SaveAborted = false;
    values.Top99ByDate = true;
    values.Reserved17 = false;
    values.BackSpaceMode = true;
    for (int slot = 0; slot < SettingsSlotCount; ++slot) {
        values.NumberSlots[slot] = 19 + 2 * slot;
        values.TextSlots[slot] = u"line %1"_s.arg(20 + 2 * slot);
    }
    return values;
}

// The boolean items by line number.
const struct {
    int Line;
    // Pointer to the Settings member that the line fills, so the loop in damagedFile_data can set
    // it with .* without naming each member.
    bool Settings::*Item;
} BooleanLines[] = {
    {2, &Settings::Reserved2},       {6, &Settings::Reserved6},      {8, &Settings::HideDetailAfterRun},
    {9, &Settings::GuideMissedOnly}, {10, &Settings::MissSoundOff},  {12, &Settings::MailerManual},
    {14, &Settings::Initialised},    {15, &Settings::SaveAborted},   {16, &Settings::Top99ByDate},
    {17, &Settings::Reserved17},     {18, &Settings::BackSpaceMode},
};

// Thirteen lines in the same order as the first 13 fixed items; the last one is written ".25",
// with no leading zero.
QByteArray LegacyFile() {
    return Join({"\"memo\"", "#TRUE#", "2", "1200", "-3400", "#FALSE#", "5", "#TRUE#", "#FALSE#", "#TRUE#",
                 "7", "#TRUE#", ".25"});
}

Settings LegacyValues() {
    Settings values;
    values.Reserved1 = u"memo"_s;
    values.Reserved2 = true;
    values.CurrentSet = 2;
    values.WindowTop = 1200;
    values.WindowLeft = -3400;
    values.DotSize = 5;
    values.HideDetailAfterRun = true;
    values.MissSoundOff = true;
    values.Reserved11 = 7;
    values.MailerManual = true;
    values.WeakMargin = 0.25f;
    return values;
}

} // namespace

class tst_Settings : public QObject {
    Q_OBJECT
private slots:
    // With no file in the directory, loading yields a default Settings and no problem, and writes
    // the zero record; the prefix check pins the first lines independently of FreshLines.
    void freshStartWritesTheZeroRecord() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const SettingsLoad load = LoadSettings(dir.path());
        QCOMPARE(load.Values, Settings{});
        QCOMPARE(load.Problem, QString());
        const QByteArray file = ReadBytes(dir.filePath(u"ComEW.pql"_s));
        QVERIFY(file.startsWith("\"\"\r\n#FALSE#\r\n0\r\n0\r\n0\r\n#FALSE#\r\n0\r\n"));
        // 418 breaks means every line, including the last, ends with CR LF.
        QCOMPARE(file.count("\r\n"), 418);
        QCOMPARE(file, Join(FreshLines()));
    }

    // ComEW.pql already holds 55 in number slot 1, but the result drops it: the written record is
    // a fresh record overlaid with the 13 older items, not a merge with the newer file.
    void commonFileIsMigrated() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QByteArray> newer = FreshLines();
        newer[20] = "55"; // number slot 1
        WriteBytes(dir.filePath(u"ComEW.pql"_s), Join(newer));
        WriteBytes(dir.filePath(u"Common.pql"_s), LegacyFile());

        const SettingsLoad load = LoadSettings(dir.path());
        QCOMPARE(load.Problem, QString());
        QCOMPARE(load.Values, LegacyValues());
        // Common.pql is removed once the new file has been written.
        QVERIFY(!QFile::exists(dir.filePath(u"Common.pql"_s)));
        QList<QByteArray> expected = FreshLines();
        const QList<QByteArray> migrated{"\"memo\"", "#TRUE#",  "2",      "1200", "-3400",  "#FALSE#", "5",
                                         "#TRUE#",   "#FALSE#", "#TRUE#", "7",    "#TRUE#", "0.25"};
        for (int i = 0; i < migrated.size(); ++i)
            expected[i] = migrated[i];
        QCOMPARE(ReadBytes(dir.filePath(u"ComEW.pql"_s)), Join(expected));
    }

    // ComEW.pql is made read-only so that writing the moved values fails; the loaded values still
    // come from Common.pql, neither file changes, and the problem names ComEW.pql.
    void failedMigrationKeepsTheCommonFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"ComEW.pql"_s);
        WriteBytes(path, Join(FreshLines()));
        WriteBytes(dir.filePath(u"Common.pql"_s), LegacyFile());
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));

        const SettingsLoad load = LoadSettings(dir.path());
        QVERIFY(load.Problem.contains(u"ComEW.pql"_s));
        QCOMPARE(load.Values, LegacyValues());
        QCOMPARE(ReadBytes(dir.filePath(u"Common.pql"_s)), LegacyFile());
        QCOMPARE(ReadBytes(path), Join(FreshLines()));
    }

    // Each row gives raw bytes, the Settings they should parse to, how many items were read and a
    // text the problem must contain; an empty problemLine means no problem at all.
    void damagedFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Settings>("expected");
        QTest::addColumn<int>("itemsRead");
        QTest::addColumn<QString>("problemLine");

        {
            // Only the first seven lines exist, so later items keep their defaults and exactly
            // seven items count as read.
            QList<QByteArray> lines = FreshLines().mid(0, 7);
            lines[0] = "\"r\"";
            lines[2] = "3";
            lines[4] = "200";
            lines[6] = "4";
            Settings expected;
            expected.Reserved1 = u"r"_s;
            expected.CurrentSet = 3;
            expected.WindowLeft = 200;
            expected.DotSize = 4;
            QTest::newRow("ends after seven lines") << Join(lines) << expected << 7 << u"7"_s;
        }
        {
            QList<QByteArray> lines = FreshLines();
            lines[3] = "abc";
            lines[4] = "250";
            lines[12] = ".5";
            Settings expected;
            expected.WindowLeft = 250;
            expected.WeakMargin = 0.5f;
            QTest::newRow("a bad line keeps its place") << Join(lines) << expected << 417 << u"4"_s;
        }
        {
            QList<QByteArray> lines = FreshLines();
            lines[2] = "300";
            lines[6] = "2";
            Settings expected;
            expected.DotSize = 2;
            QTest::newRow("byte out of range") << Join(lines) << expected << 417 << u"3"_s;
        }
        {
            QList<QByteArray> lines = FreshLines();
            lines[19] = "abc"; // text slot 0 without quotes
            lines[20] = "99";
            Settings expected;
            expected.NumberSlots[1] = 99;
            QTest::newRow("text without quotes") << Join(lines) << expected << 417 << u"20"_s;
        }
        {
            QList<QByteArray> lines = FreshLines();
            // Booleans match regardless of case, and a file broken by LF alone, with no break
            // after its last line, still yields all 418 items.
            lines[13] = "#true#";
            lines[417] = "\"end\"";
            Settings expected;
            expected.Initialised = true;
            expected.TextSlots[199] = u"end"_s;
            QByteArray file = Join(lines, "\n");
            file.chop(1);
            QTest::newRow("LF only, no break after the last line") << file << expected << 418 << QString();
        }
        // An empty file reads no items and still reports a problem.
        QTest::newRow("empty") << QByteArray() << Settings{} << 0 << u"0"_s;

        // The same values must come back whether lines end in CR LF, CR alone or LF alone.
        QTest::newRow("a distinct value on every line")
            << Join(DistinctLines()) << DistinctValues() << 418 << QString();
        QTest::newRow("CR only") << Join(DistinctLines(), "\r") << DistinctValues() << 418 << QString();
        QTest::newRow("LF only") << Join(DistinctLines(), "\n") << DistinctValues() << 418 << QString();
        // One row per boolean line, each with only that line true, so a swapped pair in the
        // line-to-member mapping fails a row.
        for (const auto& boolean : BooleanLines) {
            QList<QByteArray> lines = FreshLines();
            lines[boolean.Line - 1] = "#TRUE#";
            Settings expected;
            // Writes through the member pointer into this row's expected value only.
            expected.*boolean.Item = true;
            QTest::addRow("only line %d true", boolean.Line) << Join(lines) << expected << 418 << QString();
        }
        {
            QList<QByteArray> lines = FreshLines();
            // The byte range is inclusive: 256 in CurrentSet is refused and reported by line
            // number in the full problem sentence, while 255 in DotSize is kept.
            lines[2] = "256";
            lines[6] = "255";
            Settings expected;
            expected.DotSize = 255;
            QTest::newRow("byte 256 refused, 255 kept")
                << Join(lines) << expected << 417 << u"読めない行があります: 3 行目。"_s;
        }
        {
            QList<QByteArray> lines = FreshLines();
            // With twelve bad lines, 418 - 12 = 406 items are read, and the message lists only the
            // first ten line numbers followed by a count of the other two.
            for (int i = 0; i < 12; ++i)
                lines[i] = "x";
            QTest::newRow("more than ten bad lines")
                << Join(lines) << Settings{} << 406
                << u"読めない行があります: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 行目ほか 2 行。"_s;
        }
    }
    // ParseSettings is checked on bytes alone, with no file or directory involved.
    void damagedFile() {
        QFETCH(QByteArray, file);
        QFETCH(Settings, expected);
        QFETCH(int, itemsRead);
        QFETCH(QString, problemLine);
        const SettingsParse parse = ParseSettings(file);
        QCOMPARE(parse.Values, expected);
        QCOMPARE(parse.ItemsRead, itemsRead);
        if (problemLine.isEmpty())
            QCOMPARE(parse.Problem, QString());
        else
            QVERIFY2(parse.Problem.contains(problemLine), qPrintable(parse.Problem));
    }

    void damagedFileIsKeptAtLoad() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QByteArray> lines = FreshLines();
        lines[6] = "5";
        lines[20] = "x";
        const QByteArray file = Join(lines.mid(0, 100));
        WriteBytes(dir.filePath(u"ComEW.pql"_s), file);

        const SettingsLoad load = LoadSettings(dir.path());
        QCOMPARE(load.Values.DotSize, quint8(5));
        QVERIFY(load.Problem.contains(u"ComEW.pql"_s));
        QCOMPARE(ReadBytes(dir.filePath(u"ComEW.pql"_s)), file);
    }

    // Every item gets a non-default value, numbers at the ends of their ranges, so the written
    // lines and the parse can be compared item by item.
    void everyItemRoundTrips() {
        Settings values;
        values.Reserved1 = u"予約"_s;
        values.Reserved2 = true;
        values.CurrentSet = 3;
        values.WindowTop = 2147483647;
        // The minimum 32-bit int, written as -2147483647 - 1 so that the expression stays of type
        // int.
        values.WindowLeft = -2147483647 - 1;
        values.Reserved6 = true;
        values.DotSize = 255;
        values.HideDetailAfterRun = true;
        values.GuideMissedOnly = true;
        values.MissSoundOff = true;
        values.Reserved11 = 9;
        values.MailerManual = true;
        values.WeakMargin = 0.123456789f;
        values.Initialised = true;
        values.SaveAborted = true;
        values.Top99ByDate = true;
        values.Reserved17 = true;
        values.BackSpaceMode = true;
        // Texts with a comma, a backslash, embedded quotes, an empty string and non-ASCII
        // characters; slot n gets texts[n % 6] followed by n.
        const QStringList texts{u"ＭＳ ゴシック"_s, u"①～"_s, u"say \"hi\""_s, u"C:\\Program Files\\a.exe"_s,
                                QString(),          u","_s};
        for (int slot = 0; slot < SettingsSlotCount; ++slot) {
            values.NumberSlots[slot] = slot * 1000 - 77777;
            values.TextSlots[slot] = texts[slot % texts.size()] + QString::number(slot);
        }
        // These named text slots overwrite two of the numbered texts set just above.
        values.Text(TextSlot::FontName) = u"ＭＳ ゴシック"_s;
        values.Text(TextSlot::FontBold) = u"①～"_s;

        const QByteArray file = SerializeSettings(values);
        // Writing always produces exactly 418 CR LF breaks.
        QCOMPARE(file.count("\r\n"), 418);
        // Each item on its own line, in file order.
        const QList<QByteArray> lines = file.split('\n');
        QList<QByteArray> head;
        // The first 26 lines cover the 18 fixed items and the first four slot pairs; non-ASCII
        // texts are compared as raw bytes.
        for (int i = 0; i < 26; ++i)
            head << lines[i].chopped(1);
        // The float appears as 0.12345679, a shorter form that still reads back as the same float.
        QCOMPARE(head, (QList<QByteArray>{
                           QByteArray::fromHex("22 975c 96f1 22"),
                           "#TRUE#",
                           "3",
                           "2147483647",
                           "-2147483648",
                           "#TRUE#",
                           "255",
                           "#TRUE#",
                           "#TRUE#",
                           "#TRUE#",
                           "9",
                           "#TRUE#",
                           "0.12345679",
                           "#TRUE#",
                           "#TRUE#",
                           "#TRUE#",
                           "#TRUE#",
                           "#TRUE#",
                           "-77777",
                           QByteArray::fromHex("22 826c8272 20 8353 8356 8362 834e 30 22"),
                           "-76777",
                           QByteArray::fromHex("22 826c8272 20 8353 8356 8362 834e 22"),
                           "-75777",
                           QByteArray::fromHex("22 8740 8160 22"),
                           "-74777",
                           "\"C:\\Program Files\\a.exe3\"",
                       }));
        // Number slot 199 holds 199 * 1000 - 77777 = 121223.
        QCOMPARE(lines[416], "121223\r");
        QCOMPARE(lines[417], QByteArray::fromHex("22 8740 8160 313939 22 0d"));
        QVERIFY(file.contains(QByteArray::fromHex("0d0a 22 826c8272 20 8353 8356 8362 834e 22 0d0a")));
        QVERIFY(file.contains(QByteArray::fromHex("0d0a 22 8740 8160 22 0d0a")));
        // Slot 8 takes texts[2] (8 % 6 = 2); its inner quotes are written as they are, without
        // escaping, and the parse below still recovers them.
        QVERIFY(file.contains("\r\n\"say \"hi\"8\"\r\n"));

        // Parsing the written bytes must give back every item, with no problem.
        const SettingsParse parse = ParseSettings(file);
        QCOMPARE(parse.Problem, QString());
        QCOMPARE(parse.ItemsRead, SettingsItemCount);
        QCOMPARE(parse.Values, values);
    }

    // A line break in a text would move every later item: the file keeps its 418 lines.
    void lineBreakInAText_data() {
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("CR LF") << u"\r\n"_s;
        QTest::newRow("CR") << u"\r"_s;
        QTest::newRow("LF") << u"\n"_s;
    }
    // A break at the start, middle or end of a text may be rewritten in any form, as long as the
    // record stays at 418 lines and the surrounding letters survive.
    void lineBreakInAText() {
        QFETCH(QString, lineBreak);
        Settings values = DistinctValues();
        values.Reserved1 = u"a"_s + lineBreak + u"b"_s;
        values.TextSlots[0] = u"c"_s + lineBreak + u"d"_s;
        values.TextSlots[199] = lineBreak + u"e"_s + lineBreak;
        const QByteArray file = SerializeSettings(values);
        // 418 CRs, 418 LFs and 418 CR LF pairs together mean every CR and LF in the file belongs
        // to a line end.
        QCOMPARE(file.count('\r'), 418);
        QCOMPARE(file.count('\n'), 418);
        QCOMPARE(file.count("\r\n"), 418);
        const QList<QByteArray> lines = file.split('\n');
        QCOMPARE(lines[1], "#TRUE#\r");
        QCOMPARE(lines[20], "21\r");
        QCOMPARE(lines[416], "417\r");

        const SettingsParse parse = ParseSettings(file);
        QCOMPARE(parse.Problem, QString());
        QCOMPARE(parse.ItemsRead, SettingsItemCount);
        // The three texts are copied from the parse because the test pins only their letters, not
        // how the breaks were rewritten.
        Settings expected = DistinctValues();
        expected.Reserved1 = parse.Values.Reserved1;
        expected.TextSlots[0] = parse.Values.TextSlots[0];
        expected.TextSlots[199] = parse.Values.TextSlots[199];
        QCOMPARE(parse.Values, expected);
        QVERIFY(parse.Values.Reserved1.startsWith(u'a') && parse.Values.Reserved1.endsWith(u'b'));
        QVERIFY(parse.Values.TextSlots[0].startsWith(u'c') && parse.Values.TextSlots[0].endsWith(u'd'));
        QVERIFY(parse.Values.TextSlots[199].contains(u'e'));
    }

    // Floats are written in a short form that reads back exactly, with no exponent and no trailing
    // .0 on whole numbers.
    void singleLines_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("zero") << 0.0f << QByteArray("0");
        QTest::newRow("weak margin default") << 0.15f << QByteArray("0.15");
        QTest::newRow("a tenth") << 0.1f << QByteArray("0.1");
        QTest::newRow("a third") << 1.0f / 3 << QByteArray("0.33333334");
        QTest::newRow("whole") << 100.0f << QByteArray("100");
        QTest::newRow("negative") << -0.5f << QByteArray("-0.5");
        QTest::newRow("tiny, no exponent") << 1e-7f << QByteArray("0.0000001");
    }
    void singleLines() {
        QFETCH(float, value);
        QFETCH(QByteArray, line);
        Settings values;
        values.WeakMargin = value;
        const QByteArray file = SerializeSettings(values);
        QCOMPARE(file.split('\n')[12], line + '\r');
        QCOMPARE(ParseSettings(file).Values.WeakMargin, value);
    }

    // Reading accepts more than the writer produces: no leading zero, an exponent in either case,
    // and spaces around the value.
    void singleReads_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<float>("value");
        QTest::newRow("leading zero") << QByteArray("0.15") << 0.15f;
        QTest::newRow("no leading zero") << QByteArray(".15") << 0.15f;
        QTest::newRow("exponent") << QByteArray("1.5E-01") << 0.15f;
        QTest::newRow("small exponent") << QByteArray("1.5e-1") << 0.15f;
        QTest::newRow("spaces") << QByteArray(" 0.15 ") << 0.15f;
        QTest::newRow("negative, no leading zero") << QByteArray("-.5") << -0.5f;
    }
    void singleReads() {
        QFETCH(QByteArray, line);
        QFETCH(float, value);
        // The record is cut to LegacySettingsItemCount lines and parsed with that item count, so
        // these cases test float reading in the older layout.
        QList<QByteArray> lines = FreshLines().mid(0, LegacySettingsItemCount);
        lines[12] = line;
        const SettingsParse parse = ParseSettings(Join(lines), LegacySettingsItemCount);
        QCOMPARE(parse.Problem, QString());
        QCOMPARE(parse.Values.WeakMargin, value);
    }

    // Each empty item that has a default gets it, and Initialised becomes true.
    void defaultsReplaceOnlyUnsetValues() {
        Settings unset;
        ApplySettingsDefaults(unset);
        Settings expected;
        expected.Number(NumberSlot::SizeStep) = 4;
        expected.DotSize = 3;
        expected.Text(TextSlot::FontName) = u"ＭＳ ゴシック"_s;
        expected.Text(TextSlot::FontBold) = u"True"_s;
        expected.WeakMargin = 0.15f;
        expected.Initialised = true;
        expected.Number(NumberSlot::MissLimit) = 99;
        QCOMPARE(unset, expected);

        // Values already chosen are left exactly as they are, including a zero miss limit once
        // Initialised is true.
        Settings chosen;
        chosen.Number(NumberSlot::SizeStep) = 2;
        chosen.DotSize = 5;
        chosen.Text(TextSlot::FontName) = u"ＭＳ 明朝"_s;
        chosen.Text(TextSlot::FontBold) = u"False"_s;
        chosen.WeakMargin = 0.3f;
        chosen.Initialised = true; // a miss limit of 0 chosen by the user stays
        const Settings before = chosen;
        ApplySettingsDefaults(chosen);
        QCOMPARE(chosen, before);
    }

    // WriteSettingsFile truncates: bytes left after the items by an earlier write are gone.
    void writeReplacesTheWholeFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"ComEW.pql"_s);
        WriteBytes(path, Join(FreshLines()) + "old bytes after the items\r\n");
        QString error;
        QVERIFY(WriteSettingsFile(dir.path(), Settings{}, &error));
        QCOMPARE(ReadBytes(path), Join(FreshLines()));

        // A failed write returns false, names the file in the error and leaves the previous
        // contents in place.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        Settings changed;
        changed.DotSize = 1;
        QVERIFY(!WriteSettingsFile(dir.path(), changed, &error));
        QVERIFY(error.contains(u"ComEW.pql"_s));
        QCOMPARE(ReadBytes(path), Join(FreshLines()));
    }
};

PICORANT_TEST_GUILESS(tst_Settings)
#include "tst_settings.moc"
