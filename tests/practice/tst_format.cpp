/*
 * Checks Format, which writes a text, date, time, float or double through a pattern. For numbers,
 * # and 0 mark digit places, @ marks a right-aligned character slot, and yy, mm, mmm, dd, hh, nn
 * and ss mark date and time fields. The German default locale set first shows that the results do
 * not follow the locale.
 */
#include "TestMain.h"
#include "practice/Format.h"

#include <QLocale>
#include <QTest>
#include <QVariant>

using namespace Qt::StringLiterals;

class tst_Format : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A decimal comma and German month names must not leak into any pattern.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Values are carried as QVariant so one table can hold every type, and format() picks the
    // overload from the stored type.
    void format_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const QVariant& value, const QString& pattern,
                            const QString& expected) { QTest::newRow(name) << value << pattern << expected; };
        row("run time", QVariant(35.123f), u"#0.000"_s, u"35.123"_s);
        // 1.0005f is stored just under 1.0005, yet the expected 1.001 shows that rounding follows
        // the decimal value as written.
        row("single just below half in binary", QVariant(1.0005f), u"0.000"_s, u"1.001"_s);
        // 2.675 is held as 2.67499999…, so rounding the binary value would give 2.67, but 2.68 is
        // expected.
        row("double just below half in binary", QVariant(2.675), u"0.00"_s, u"2.68"_s);
        // Halves go away from zero, so 2.5 becomes 3, not the 2 of round-half-to-even.
        row("half rounds away from zero", QVariant(2.5), u"0"_s, u"3"_s);
        row("negative half rounds away from zero", QVariant(-1.25), u"#0.0"_s, u"-1.3"_s);
        // -0.0004 rounds to 0.000 and must lose its minus sign.
        row("rounds to zero without a sign", QVariant(-0.0004), u"0.000"_s, u"0.000"_s);
        // The float run time is widened to double before dividing: 24000 / 35.123 ≈ 683.31, which
        // becomes 683.3.
        row("speed from a single", QVariant(24000 / double(35.123f)), u"#0.0"_s, u"683.3"_s);
        row("empty ranking place", QVariant(999.9f), u"##0.0"_s, u"999.9"_s);
        // 999.96 rounds to 1000.0, which needs a fourth digit beyond the three places in ##0.
        row("carry into a new digit", QVariant(999.96), u"##0.0"_s, u"1000.0"_s);
        // Each 0 place is padded with a zero, while a # place prints nothing when empty, as the
        // next rows show.
        row("leading zeros", QVariant(7.0), u"#00.0"_s, u"07.0"_s);
        row("two digits", QVariant(5), u"00"_s, u"05"_s);
        // Digits beyond the pattern are kept, never cut.
        row("more digits than the pattern", QVariant(123), u"00"_s, u"123"_s);
        row("zero before the point", QVariant(0.25), u"#0.000"_s, u"0.250"_s);
        // A pattern with no 0 before the point drops the leading zero: 0.25 becomes .25.
        row("no digit before the point", QVariant(0.25), u"#.00"_s, u".25"_s);
        row("whole number", QVariant(4.5f), u"#0"_s, u"5"_s);
        row("large", QVariant(12345678.0), u"0"_s, u"12345678"_s);
        row("number right-aligned", QVariant(12), u"@@@"_s, u" 12"_s);
        row("text right-aligned", QVariant(u"A"_s), u"@@"_s, u" A"_s);
        // Width is counted in characters, so the two circled digits take two of the four slots.
        row("right-aligned by characters", QVariant(u"①②"_s), u"@@@@"_s, u"  ①②"_s);
        row("longer text stays whole", QVariant(u"1234"_s), u"@@"_s, u"1234"_s);
        row("date", QVariant(QDate(2012, 9, 30)), u"yy.mm.dd"_s, u"12.09.30"_s);
        row("date of year 2000", QVariant(QDate(2000, 12, 31)), u"yy.mm.dd"_s, u"00.12.31"_s);
        row("compact date", QVariant(QDate(2012, 9, 30)), u"yymmdd"_s, u"120930"_s);
        row("month", QVariant(QDate(2012, 9, 30)), u"yymm"_s, u"1209"_s);
        // mmm writes an English month abbreviation even under the German default locale.
        row("English month", QVariant(QDate(2012, 9, 30)), u"mmm.dd.yy"_s, u"Sep.30.12"_s);
        row("January", QVariant(QDate(2009, 1, 5)), u"mmm.dd.yy"_s, u"Jan.05.09"_s);
        row("time", QVariant(QTime(21, 5, 33)), u"hh:nn:ss"_s, u"21:05:33"_s);
        // After hh, mm means minutes, just as nn does.
        row("time with mm", QVariant(QTime(21, 5, 33)), u"hh:mm:ss"_s, u"21:05:33"_s);
        row("midnight", QVariant(QTime(0, 0, 7)), u"hh:nn:ss"_s, u"00:00:07"_s);
    }
    void format() {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        switch (value.typeId()) {
        case QMetaType::QString:
            QCOMPARE(Format(value.toString(), pattern), expected);
            break;
        case QMetaType::QDate:
            QCOMPARE(Format(value.toDate(), pattern), expected);
            break;
        case QMetaType::QTime:
            QCOMPARE(Format(value.toTime(), pattern), expected);
            break;
        // Float gets its own case so the float overload is exercised. Integer values such as 5,
        // 123 and 12 fall to the default and go through the double overload.
        case QMetaType::Float:
            QCOMPARE(Format(value.toFloat(), pattern), expected);
            break;
        default:
            QCOMPARE(Format(value.toDouble(), pattern), expected);
        }
    }
};

PICORANT_TEST_APPLESS(tst_Format)
#include "tst_format.moc"
