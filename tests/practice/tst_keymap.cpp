/*
 * Checks the keyboard map used by practice. KeyOf gives each character a KeyStroke of key number
 * and Shift key, and KeyCaption gives the label printed on a key. LetterNumber turns a single
 * lowercase letter into 1–26, and NumberLetter turns such a number back into a letter or keeps the
 * previous one. A further test requires every character of every word list to have a key.
 */
#include "TestMain.h"
#include "practice/KeyMap.h"
#include "practice/WordSet.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_KeyMap : public QObject {
    Q_OBJECT
private slots:
    void keyOf_data() {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("caption"); // printed on the key

        // Each row is named by code point and caption, for example "U+0051 Q" for the capital and
        // "U+0071 Q" for q, since both share one key and caption.
        const auto row = [](char16_t c, int key, int shift, const char* caption) {
            QTest::addRow("U+%04X %s", unsigned(c), caption)
                << QChar(c) << key << shift << QString::fromUtf8(caption);
        };
        // Letter keys are numbered by row: q–p are 13–22, a–l are 25–33 and z–m are 37–43.
        const struct {
            char16_t Letter;
            int Key;
        } letters[] = {
            {u'q', 13}, {u'w', 14}, {u'e', 15}, {u'r', 16}, {u't', 17}, {u'y', 18}, {u'u', 19},
            {u'i', 20}, {u'o', 21}, {u'p', 22}, {u'a', 25}, {u's', 26}, {u'd', 27}, {u'f', 28},
            {u'g', 29}, {u'h', 30}, {u'j', 31}, {u'k', 32}, {u'l', 33}, {u'z', 37}, {u'x', 38},
            {u'c', 39}, {u'v', 40}, {u'b', 41}, {u'n', 42}, {u'm', 43},
        };
        // Capitals typed by the left hand take the right Shift and the other way round.
        const QString rightShifted = u"ABCDEFGQRSTVWXZ"_s;
        for (const auto& l : letters) {
            const QChar capital = QChar(l.Letter).toUpper();
            const QByteArray caption = QString(capital).toLatin1();
            row(l.Letter, l.Key, NoKey, caption.constData());
            // The shift key depends on the list above: A is in it and takes RightShiftKey, while Y
            // is not and takes LeftShiftKey.
            row(capital.unicode(), l.Key, rightShifted.contains(capital) ? RightShiftKey : LeftShiftKey,
                caption.constData());
        }
        // The index is the key number, so '1' is key 0 and '0' is key 9, followed by '-' on key
        // 10.
        const char16_t digits[] = u"1234567890";
        for (int i = 0; i < 10; ++i) {
            const QByteArray caption = QString(QChar(digits[i])).toLatin1();
            row(digits[i], i, NoKey, caption.constData());
        }
        row(u'-', 10, NoKey, "-");
        row(u',', 44, NoKey, ",");
        row(u'.', 45, NoKey, ".");
        // An underscore is typed with SpaceKey and no shift, and that key's caption is empty.
        row(u'_', SpaceKey, NoKey, "");
        // '$' and the apostrophe are shifted digit keys, so their captions are the digits 4 and 7.
        row(u'$', 3, RightShiftKey, "4");
        row(u'\'', 6, LeftShiftKey, "7");

        // Neighbours of the letter and digit ranges, a space and a Japanese character have no key.
        for (char16_t c : {u'@', u'[', u'`', u'{', u'/', u':', u' ', u'あ', u'\0'})
            row(c, NoKey, NoKey, "");
    }
    void keyOf() {
        QFETCH(QChar, character);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(QString, caption);
        // The parentheses keep the comma inside the KeyStroke braces from splitting the macro's
        // arguments.
        QCOMPARE(KeyOf(character), (KeyStroke{key, shift}));
        QCOMPARE(KeyCaption(key), caption);
    }

    // Walks every set from 0 to WordSetCount - 1 and fails on the first character without a key,
    // naming the set, the word and the character.
    void everyWordListCharacterHasAKey() {
        for (int set = 0; set < WordSetCount; ++set) {
            for (const QString& word : WordList(set)) {
                for (const QChar c : word) {
                    if (KeyOf(c).Key == NoKey)
                        QFAIL(qPrintable(u"set %1, \"%2\": no key for '%3'"_s.arg(set).arg(word, c)));
                }
            }
        }
    }

    // Only a single lowercase ASCII letter yields a number. Capitals, neighbouring characters,
    // empty text, two letters, digits and the full-width a all give 0.
    void letterNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("a") << "a" << 1;
        QTest::newRow("b") << "b" << 2;
        QTest::newRow("z") << "z" << 26;
        QTest::newRow("capital A") << "A" << 0;
        QTest::newRow("capital Z") << "Z" << 0;
        QTest::newRow("before a") << "`" << 0;
        QTest::newRow("after z") << "{" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("two letters") << "ab" << 0;
        QTest::newRow("digit") << "1" << 0;
        QTest::newRow("separator") << "_" << 0;
        QTest::newRow("full-width a") << "ａ" << 0;
    }
    void letterNumber() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(LetterNumber(text), number);
    }

    // Plain digits from 1 to 26 give a letter, so "10" gives j. Anything else returns the previous
    // letter unchanged, including 0, 27, a leading zero, a sign, a space or trailing text.
    void numberLetter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("letter");
        QTest::newRow("1") << "1"
                           << "q"
                           << "a";
        QTest::newRow("9") << "9"
                           << "q"
                           << "i";
        QTest::newRow("10") << "10"
                            << "q"
                            << "j";
        QTest::newRow("26") << "26"
                            << "q"
                            << "z";
        QTest::newRow("0 keeps") << "0"
                                 << "q"
                                 << "q";
        QTest::newRow("27 keeps") << "27"
                                  << "q"
                                  << "q";
        QTest::newRow("100 keeps") << "100"
                                   << "q"
                                   << "q";
        QTest::newRow("leading zero keeps") << "01"
                                            << "q"
                                            << "q";
        QTest::newRow("sign keeps") << "-1"
                                    << "q"
                                    << "q";
        QTest::newRow("space keeps") << " 1"
                                     << "q"
                                     << "q";
        QTest::newRow("trailing letter keeps") << "1a"
                                               << "q"
                                               << "q";
        QTest::newRow("letter keeps") << "a"
                                      << "q"
                                      << "q";
        QTest::newRow("empty keeps") << ""
                                     << "q"
                                     << "q";
        // With no previous letter, an out-of-range number yields an empty string.
        QTest::newRow("nothing before") << "27"
                                        << ""
                                        << "";
    }
    void numberLetter() {
        QFETCH(QString, text);
        QFETCH(QString, previous);
        QFETCH(QString, letter);
        QCOMPARE(NumberLetter(text, previous), letter);
    }
};

PICORANT_TEST_APPLESS(tst_KeyMap)
#include "tst_keymap.moc"
