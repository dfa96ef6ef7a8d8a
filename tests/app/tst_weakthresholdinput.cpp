/*
 * Checks ParseWeakThreshold against a table of typed texts. Each row gives whether the text is
 * accepted, the seconds it yields and the message returned. Accepted rows expect an empty message,
 * and rejected rows expect zero seconds.
 */
#include "TestMain.h"
#include "app/WeakThresholdInput.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_WeakThresholdInput : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("seconds");
        QTest::addColumn<QString>("message");
        const QString number = u"数値を入れてください。"_s;
        const QString range = u"0.01秒～0.50秒（小数点第２位まで）の間で設定してください。"_s;
        QTest::newRow("default") << u"0.15"_s << true << 0.15f << QString();
        QTest::newRow("no leading zero") << u".15"_s << true << 0.15f << QString();
        QTest::newRow("lowest") << u"0.01"_s << true << 0.01f << QString();
        QTest::newRow("highest") << u"0.5"_s << true << 0.5f << QString();
        // 0.155 lies between the bounds but still gets the range message, so a third decimal is
        // rejected as out of range rather than rounded.
        QTest::newRow("three decimals") << u"0.155"_s << false << 0.0f << range;
        // 0.5000 equals the highest value, yet it is rejected.
        QTest::newRow("five characters") << u"0.5000"_s << false << 0.0f << range;
        QTest::newRow("zero") << u"0"_s << false << 0.0f << range;
        QTest::newRow("above") << u"0.6"_s << false << 0.0f << range;
        // .009 falls just under the lowest value, 0.01.
        QTest::newRow("just below") << u".009"_s << false << 0.0f << range;
        // Text that is not a number gets the number message, while numbers that fail get the range
        // message.
        QTest::newRow("letters") << u"abc"_s << false << 0.0f << number;
        QTest::newRow("empty") << QString() << false << 0.0f << number;
    }
    void parse() {
        QFETCH(QString, text);
        const WeakThresholdInput input = ParseWeakThreshold(text);
        QTEST(input.Accepted, "accepted");
        QTEST(input.Seconds, "seconds");
        QTEST(input.Message, "message");
    }
};

PICORANT_TEST_APPLESS(tst_WeakThresholdInput)
#include "tst_weakthresholdinput.moc"
