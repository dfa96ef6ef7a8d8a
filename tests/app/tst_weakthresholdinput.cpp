#include "app/WeakThresholdInput.h"

#include <QTest>

class tst_WeakThresholdInput : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("seconds");
        QTest::addColumn<QString>("message");
        const QString number = QStringLiteral("数値を入れてください。");
        const QString range = QStringLiteral("0.01秒～0.50秒（小数点第２位まで）の間で設定してください。");
        QTest::newRow("default") << QStringLiteral("0.15") << true << 0.15f << QString();
        QTest::newRow("no leading zero") << QStringLiteral(".15") << true << 0.15f << QString();
        QTest::newRow("lowest") << QStringLiteral("0.01") << true << 0.01f << QString();
        QTest::newRow("highest") << QStringLiteral("0.5") << true << 0.5f << QString();
        QTest::newRow("three decimals") << QStringLiteral("0.155") << false << 0.0f << range;
        QTest::newRow("five characters") << QStringLiteral("0.5000") << false << 0.0f << range;
        QTest::newRow("zero") << QStringLiteral("0") << false << 0.0f << range;
        QTest::newRow("above") << QStringLiteral("0.6") << false << 0.0f << range;
        QTest::newRow("just below") << QStringLiteral(".009") << false << 0.0f << range;
        QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0f << number;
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

QTEST_APPLESS_MAIN(tst_WeakThresholdInput)
#include "tst_weakthresholdinput.moc"
