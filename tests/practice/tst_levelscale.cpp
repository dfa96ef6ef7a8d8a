/*
 * Checks the mapping from a time in seconds to a level code and to the font the code is drawn in.
 * The data function lists hand-picked rows first. It then adds two rows for every code of the
 * scale: one just under the code's upper limit, which expects that code, and one at the limit
 * itself, which expects the next code, or "-" past the last. The test function compares both
 * LevelOf and LevelFont against each row.
 */
#include "TestMain.h"
#include "practice/LevelScale.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_LevelScale : public QObject {
    Q_OBJECT
private slots:
    void levelOf_data() {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("font");
        // Codes below 80 s are expected in the fixed-width face and codes from 80 s on in the
        // proportional one, so 79.999 gives SJ in gothic and 80 gives A in proportional.
        const QString gothic = u"ＭＳ ゴシック"_s;
        const QString proportional = u"ＭＳ Ｐゴシック"_s;
        QTest::newRow("placeholder 0") << 0.0f << "ZS" << gothic;
        QTest::newRow("just under 14") << 13.999f << "ZS" << gothic;
        QTest::newRow("14 is the next level") << 14.0f << "ZA" << gothic;
        QTest::newRow("XX") << 35.0f << "XX" << gothic;
        QTest::newRow("XJ") << 57.99f << "XJ" << gothic;
        QTest::newRow("SS") << 58.0f << "SS" << gothic;
        QTest::newRow("SJ below 80") << 79.999f << "SJ" << gothic;
        QTest::newRow("80 is A in the proportional face") << 80.0f << "A" << proportional;
        // 97.9 lies past B's limit of 90 and under C's limit of 98, so it expects C.
        QTest::newRow("wider steps") << 97.9f << "C" << proportional;
        QTest::newRow("J") << 209.999f << "J" << proportional;
        QTest::newRow("210 is beyond the scale") << 210.0f << "-" << proportional;
        QTest::newRow("empty ranking slot") << 999.9f << "-" << proportional;

        // Every code just under its limit, and the next code (or "-") at the limit itself.
        const struct {
            const char* Code;
            float Limit;
        } scale[] = {
            {"ZS", 14}, {"ZA", 16}, {"ZB", 18}, {"ZC", 20}, {"ZD", 22}, {"ZE", 24}, {"ZF", 26}, {"ZG", 28},
            {"ZH", 30}, {"ZI", 32}, {"ZJ", 34}, {"XX", 36}, {"XS", 38}, {"XA", 40}, {"XB", 42}, {"XC", 44},
            {"XD", 46}, {"XE", 48}, {"XF", 50}, {"XG", 52}, {"XH", 54}, {"XI", 56}, {"XJ", 58}, {"SS", 60},
            {"SA", 62}, {"SB", 64}, {"SC", 66}, {"SD", 68}, {"SE", 70}, {"SF", 72}, {"SG", 74}, {"SH", 76},
            {"SI", 78}, {"SJ", 80}, {"A", 84},  {"B", 90},  {"C", 98},  {"D", 108}, {"E", 120}, {"F", 134},
            {"G", 150}, {"H", 168}, {"I", 188}, {"J", 210},
        };
        const int codes = int(std::size(scale));
        for (int i = 0; i < codes; ++i) {
            // Subtracting 0.001 keeps each row inside its own band: for ZS, 13.999 expects ZS and
            // 14 expects ZA; for J, 209.999 expects J and 210 expects "-" because no entry
            // follows.
            const float under = scale[i].Limit - 0.001f;
            const QString next = i + 1 < codes ? QString::fromLatin1(scale[i + 1].Code) : u"-"_s;
            QTest::addRow("%s at %g", scale[i].Code, double(under))
                << under << QString::fromLatin1(scale[i].Code) << (under < 80 ? gothic : proportional);
            QTest::addRow("%s limit %g", scale[i].Code, double(scale[i].Limit))
                << scale[i].Limit << next << (scale[i].Limit < 80 ? gothic : proportional);
        }
    }
    void levelOf() {
        QFETCH(float, seconds);
        QFETCH(QString, level);
        QFETCH(QString, font);
        QCOMPARE(LevelOf(seconds), level);
        QCOMPARE(LevelFont(seconds), font);
    }
};

PICORANT_TEST_APPLESS(tst_LevelScale)
#include "tst_levelscale.moc"
