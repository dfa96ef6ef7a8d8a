#include "practice/LevelScale.h"

#include <QTest>

class tst_LevelScale : public QObject {
    Q_OBJECT
private slots:
    void levelOf_data() {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("font");
        const QString gothic = QStringLiteral("ＭＳ ゴシック");
        const QString proportional = QStringLiteral("ＭＳ Ｐゴシック");
        QTest::newRow("placeholder 0") << 0.0f << "ZS" << gothic;
        QTest::newRow("just under 14") << 13.999f << "ZS" << gothic;
        QTest::newRow("14 is the next level") << 14.0f << "ZA" << gothic;
        QTest::newRow("XX") << 35.0f << "XX" << gothic;
        QTest::newRow("XJ") << 57.99f << "XJ" << gothic;
        QTest::newRow("SS") << 58.0f << "SS" << gothic;
        QTest::newRow("SJ below 80") << 79.999f << "SJ" << gothic;
        QTest::newRow("80 is A in the proportional face") << 80.0f << "A" << proportional;
        QTest::newRow("wider steps") << 97.9f << "C" << proportional;
        QTest::newRow("J") << 209.999f << "J" << proportional;
        QTest::newRow("210 is beyond the scale") << 210.0f << "-" << proportional;
        QTest::newRow("empty ranking slot") << 999.9f << "-" << proportional;
    }
    void levelOf() {
        QFETCH(float, seconds);
        QFETCH(QString, level);
        QFETCH(QString, font);
        QCOMPARE(LevelOf(seconds), level);
        QCOMPARE(LevelFont(seconds), font);
    }
};

QTEST_APPLESS_MAIN(tst_LevelScale)
#include "tst_levelscale.moc"
