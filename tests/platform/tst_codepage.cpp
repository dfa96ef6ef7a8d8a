#include "TestMain.h"
#include "platform/CodePage.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The codes of code page 932: every single byte, and every lead byte with every trail byte.
QList<QByteArray> AllCodes() {
    QList<QByteArray> codes;
    for (int byte = 0; byte <= 0xFF; ++byte)
        codes << QByteArray(1, char(byte));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail != 0x7F)
                codes << QByteArray(1, char(lead)) + char(trail);
        }
    }
    return codes;
}

// One character that is not the decoder's stand-in for an undefined code: U+FFFD, or U+001A
// for a code outside the ASCII controls.
bool IsRealCharacter(const QByteArray& code, const QString& decoded) {
    const bool single = decoded.size() == 1 || (decoded.size() == 2 && decoded[0].isHighSurrogate());
    const bool ascii = code.size() == 1 && uchar(code[0]) < 0x80;
    return single && decoded != QChar(QChar::ReplacementCharacter) && (decoded != QChar(0x1A) || ascii);
}

} // namespace

class tst_CodePage : public QObject {
    Q_OBJECT

private slots:
    // Whatever a code decodes to encodes back to that code, or, for the characters that have two
    // codes, to the other one, which decodes to the same character.
    void wholeTableRoundTrips() {
        int characters = 0;
        int doubleByte = 0;
        int duplicates = 0;
        for (const QByteArray& code : AllCodes()) {
            const QString decoded = FromAnsi(code);
            if (!IsRealCharacter(code, decoded))
                continue;
            ++characters;
            doubleByte += code.size() == 2;
            const QByteArray encoded = ToAnsi(decoded);
            if (encoded == code)
                continue;
            ++duplicates;
            QVERIFY2(encoded.size() == 2 && FromAnsi(encoded) == decoded,
                     QByteArray(code.toHex() + " -> " + encoded.toHex()).constData());
        }
        // JIS X 0208 (6879), NEC row 13 (83), NEC-selected IBM (374), IBM (388) and the
        // user-defined area (1880); ASCII and half-width katakana. 398 characters have two codes.
        QCOMPARE(doubleByte, 6879 + 83 + 374 + 388 + 1880);
        QCOMPARE(characters - doubleByte, 128 + 63);
        QCOMPARE(duplicates, 398);
    }

    // Characters with two codes are written with the one Windows writes.
    void duplicatesTakeThePreferredCode_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("NEC-selected IBM kanji") << "\xED\x40"_ba
                                                << "\xFA\x5C"_ba;
        QTest::newRow("NEC-selected IBM small roman numeral") << "\xEE\xEF"_ba
                                                              << "\xFA\x40"_ba;
        QTest::newRow("NEC row 13 nearly equal") << "\x87\x90"_ba
                                                 << "\x81\xE0"_ba;
        QTest::newRow("NEC row 13 because") << "\x87\x9A"_ba
                                            << "\x81\xE6"_ba;
        QTest::newRow("IBM not sign") << "\xFA\x54"_ba
                                      << "\x81\xCA"_ba;
        QTest::newRow("IBM roman numeral one") << "\xFA\x4A"_ba
                                               << "\x87\x54"_ba;
    }

    void duplicatesTakeThePreferredCode() {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, written);
        QCOMPARE(ToAnsi(FromAnsi(code)), written);
        QCOMPARE(FromAnsi(written), FromAnsi(code));
    }

    // What the code page lacks is written as "?", one for each character, never as bytes that
    // read back as something else.
    void missingCharactersBecomeQuestionMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first"); // the first character the code page lacks
        QTest::newRow("e acute") << u"é"_s << "?"_ba << u"é"_s;
        QTest::newRow("minus sign") << u"\u2212"_s << "?"_ba << u"\u2212"_s;
        QTest::newRow("emoji: one character") << u"😀"_s << "?"_ba << u"😀"_s;
        QTest::newRow("replacement character") << u"\uFFFD"_s << "?"_ba << u"\uFFFD"_s;
        QTest::newRow("lone high surrogate at the end")
            << u"a"_s + QChar(0xD83D) << "a?"_ba << QString(QChar(0xD83D));
        QTest::newRow("lone low surrogate") << QChar(0xDE00) + u"b"_s << "?b"_ba << QString(QChar(0xDE00));
        QTest::newRow("amid kana and ASCII") << u"Café－ｶﾌｪ😀x"_s << "Caf?\x81\x7C\xB6\xCC\xAA?x"_ba << u"é"_s;
        QTest::newRow("all held") << u"Sato佐藤ｻﾄｳ①"_s << "Sato\x8D\xB2\x93\xA1\xBB\xC4\xB3\x87\x40"_ba
                                  << QString();
    }

    void missingCharactersBecomeQuestionMarks() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ToAnsi(text), bytes);
        QCOMPARE(AnsiLength(text), bytes.size());
        QTEST(FirstNonAnsiCharacter(text), "first");
    }
};

PICORANT_TEST_APPLESS(tst_CodePage)
#include "tst_codepage.moc"
