#include "app/MissLimitInput.h"

#include <QTest>

class tst_MissLimitInput : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("message");

        const QString number = QStringLiteral("数値を入れてください。");
        const QString range = QStringLiteral("0回 ～ 99回の間で設定してください。");
        QTest::newRow("trailing point") << QStringLiteral("5.") << true << 5 << QString();
        QTest::newRow("half rounds to even") << QStringLiteral(".5") << true << 0 << QString();
        QTest::newRow("zero") << QStringLiteral("0") << true << 0 << QString();
        QTest::newRow("top") << QStringLiteral("99") << true << 99 << QString();
        QTest::newRow("leading blank") << QStringLiteral(" 7") << true << 7 << QString();
        QTest::newRow("three digits") << QStringLiteral("100") << false << 0 << range;
        QTest::newRow("negative") << QStringLiteral("-1") << false << 0 << range;
        QTest::newRow("short but long form") << QStringLiteral("1e1") << false << 0 << range;
        QTest::newRow("letters") << QStringLiteral("ab") << false << 0 << number;
        QTest::newRow("empty") << QString() << false << 0 << number;
        QTest::newRow("not a number name") << QStringLiteral("inf") << false << 0 << number;
    }

    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, limit);
        QFETCH(QString, message);

        const MissLimitInput input = ParseMissLimit(text);
        QCOMPARE(input.Accepted, accepted);
        if (accepted)
            QCOMPARE(input.Limit, limit);
        QCOMPARE(input.Message, message);
    }
};

QTEST_APPLESS_MAIN(tst_MissLimitInput)
#include "tst_misslimitinput.moc"
