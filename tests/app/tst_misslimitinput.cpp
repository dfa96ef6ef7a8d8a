/*
 * Checks ParseMissLimit, which turns the miss-limit field's text into an accepted whole number
 * from 0 to 99, or a refusal with one of two messages: one for text that is not a number, one for
 * a number outside the range. Limit is compared only on accepted rows.
 */
#include "TestMain.h"
#include "app/MissLimitInput.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_MissLimitInput : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("message");

        const QString number = u"数値を入れてください。"_s;
        const QString range = u"0回 ～ 99回の間で設定してください。"_s;
        // The text is read as a number and rounded: "5." gives 5, and ".5" rounds half to even,
        // giving 0.
        QTest::newRow("trailing point") << u"5."_s << true << 5 << QString();
        QTest::newRow("half rounds to even") << u".5"_s << true << 0 << QString();
        QTest::newRow("zero") << u"0"_s << true << 0 << QString();
        QTest::newRow("top") << u"99"_s << true << 99 << QString();
        QTest::newRow("leading blank") << u" 7"_s << true << 7 << QString();
        QTest::newRow("three digits") << u"100"_s << false << 0 << range;
        QTest::newRow("negative") << u"-1"_s << false << 0 << range;
        // "1e1" is ten in exponent form, yet it is refused with the range message rather than
        // taken as 10.
        QTest::newRow("short but long form") << u"1e1"_s << false << 0 << range;
        QTest::newRow("letters") << u"ab"_s << false << 0 << number;
        QTest::newRow("empty") << QString() << false << 0 << number;
        // A named value like "inf" gets the not-a-number message, not the range one.
        QTest::newRow("not a number name") << u"inf"_s << false << 0 << number;
    }

    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, limit);
        QFETCH(QString, message);

        const MissLimitInput input = ParseMissLimit(text);
        QCOMPARE(input.Accepted, accepted);
        // A refused input's Limit is left unchecked; only its message matters.
        if (accepted)
            QCOMPARE(input.Limit, limit);
        QCOMPARE(input.Message, message);
    }
};

PICORANT_TEST_APPLESS(tst_MissLimitInput)
#include "tst_misslimitinput.moc"
