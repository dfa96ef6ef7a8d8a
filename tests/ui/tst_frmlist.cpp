/*
 * Exercises the word-book window frmList: each slot builds a window over the data directory for
 * one word set and drives it with keys, mouse clicks and direct model edits. It then checks three
 * things: the book file's bytes, the window's rows and fields, and the messages MessageBox logged.
 * The member settings, shell, clipboard and speaker go to every window and are reset by init()
 * before each slot, so a slot sees only its own opened addresses, clipboard text and spoken words.
 * MessageBox::TakeLog() returns the log and empties it, so slots call it right after the step
 * whose messages they check. The helpers FileLines and Line read the book back and rebuild its
 * 14-column lines for exact comparison.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Meanings.h"
#include "app/Program.h"
#include "platform/CodePage.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/FakeSpeech.h"
#include "practice/Settings.h"
#include "storage/RecordFile.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmList.h"
#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Tail of the unsaved-note question; the log holds the quoted word followed by this text, e.g.
// "\"apple\"" + Unsaved, and tests match it whole.
const QString Unsaved = u"の編集内容が保存されていません。保存しますか？"_s;

// Splits the decoded file on CRLF only, so a bare LF stays inside a line. One trailing CRLF is
// dropped first so that "a\r\nb\r\n" gives ["a", "b"] rather than a third empty element.
QStringList FileLines(const QString& path) {
    QString text = FromAnsi(ReadBytes(path));
    if (text.endsWith(u"\r\n"_s))
        text.chop(2);
    return text.split(u"\r\n"_s);
}

// A hand-made word book line: the word in 14 columns, a space, the mark, ":" and the note.
QString Line(const QString& word, bool ticked, const QString& note) {
    // Example: Line("apple", true, "x") is "apple" padded to 14 characters, a space, "*", ":" and
    // "x", so the mark sits at index 15. leftJustified does not cut a longer word, which would
    // push the mark right.
    return word.leftJustified(14) + u' ' + (ticked ? u'*' : u' ') + u':' + note;
}

// Looks a line edit up by object name; tests dereference the result directly, so a renamed field
// fails with a null pointer rather than a comparison.
QLineEdit* Field(const frmList& window, const char* name) {
    return window.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The label's text, which can differ from the line's word: the line "May." shows as "May".
QString Word(const frmList& window) {
    return window.findChild<QLabel*>(u"lblWord"_s)->text();
}

// The row listing the line of this word, or -1.
int RowOf(const frmList& window, const QString& word) {
    for (int row = 0; row < window.Rows().size(); ++row) {
        if (WordOf(window.Lines()[window.Rows()[row]]) == word)
            return row;
    }
    return -1;
}

// The words in view order, as filtered by the window's current list mode.
QStringList ListedWords(const frmList& window) {
    QStringList words;
    for (int n : window.Rows())
        words << WordOf(window.Lines()[n]);
    return words;
}

// Sends a press and release to the given widget; slots pass either the window or a field,
// depending on which one must receive the key.
void Key(QWidget* widget, Qt::Key key) {
    QTest::keyClick(widget, key);
}

} // namespace

// Each slot builds its own window on the stack, so the book is written when the window closes or
// goes out of scope, and later checks in the same slot read the result.
class tst_frmList : public WindowTest {
    Q_OBJECT

private slots:
    // Runs before every slot: it empties the recorded opens, clipboard and speech, clears the
    // failure switches and drains any message left by an earlier slot.
    void init() {
        m_settings = Settings{};
        m_shell.Opened.clear();
        m_shell.Fails = false;
        m_clipboard.Contents.clear();
        m_speaker.Spoken.clear();
        m_speaker.Stopped = 0;
        m_speaker.Unavailable = false;
        FailSavesAt(SaveStep::None);
        MessageBox::TakeLog();
    }

    // Runs after every slot even when one fails midway, so an injected save failure never reaches
    // the next slot.
    void cleanup() { FailSavesAt(SaveStep::None); }

    // A first opening writes the set's book: 1500 unticked lines without notes, sorted without
    // regard to case, the word in 14 columns, two spaces and ":".
    void firstOpeningCreatesTheBook_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("file");
        // Set 0 keeps "March.", "May." and "may" as three lines, and a two-word entry such as
        // "good morning" keeps its space inside the 14 columns.
        QTest::newRow("basic set") << 0 << u"基本英単語1500 単語帳"_s
                                   << QStringList{u"March.          :"_s, u"May.            :"_s,
                                                  u"may             :"_s, u"good morning    :"_s}
                                   << u"Word1500.txt"_s;
        QTest::newRow("G-P") << 2 << u"拡張基本英単語G-P 単語帳"_s
                             << QStringList{u"ice cream       :"_s, u"march           :"_s}
                             << u"WordG-P.txt"_s;
    }
    void firstOpeningCreatesTheBook() {
        QFETCH(int, set);
        QFETCH(QString, file);
        // No book exists yet, so constructing the window writes the full one and must log nothing.
        frmList window(DataDir(), set, m_settings, m_shell, m_clipboard, 4, {});
        QTEST(window.windowTitle(), "caption");
        QCOMPARE(MessageBox::TakeLog(), QStringList());
        const QString path = DataFile(u"EW単語帳/"_s + file);
        const QByteArray bytes = ReadBytes(path);
        // Exactly 1500 CRLF pairs, with the last at the very end, means 1500 lines and nothing
        // after them.
        QCOMPARE(bytes.count("\r\n"), 1500);
        QVERIFY(bytes.endsWith("\r\n"));
        const QStringList lines = FileLines(path);
        QCOMPARE(lines.size(), 1500);
        // 17 characters: a non-space first character, 13 more of the word's columns, a space where
        // the mark goes, another space, then ":" with an empty note.
        static const QRegularExpression Shape(u"^[^ ].{13}  :$"_s);
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(Shape.match(lines[i]).hasMatch(), qPrintable(lines[i]));
            if (i > 0)
                QVERIFY(QString::compare(lines[i - 1], lines[i], Qt::CaseInsensitive) <= 0);
        }
        QFETCH(QStringList, held);
        for (const QString& line : held)
            QVERIFY2(lines.contains(line), qPrintable(line));
        QCOMPARE(window.Rows().size(), 1500);
        QCOMPARE(window.CurrentRow(), 0);
        QCOMPARE(Word(window), WordOf(lines[0]));
        // An empty note shows as the placeholder text rather than an empty field.
        QCOMPARE(Field(window, "txtNote")->text(), u"未入力"_s);
        // A row reads as its line: the word's 14 columns and ":", then the note.
        const QAbstractItemModel* model = window.findChild<QTreeView*>()->model();
        // The first column shows the 14 word columns plus ":", leaving out the space and the mark,
        // which the check box carries.
        QCOMPARE(model->index(0, 0).data().toString(), lines[0].left(14) + u':');
        QCOMPARE(model->headerData(0, Qt::Horizontal), QVariant(u"単語"_s));
        QCOMPARE(window.findChild<QTreeView*>()->model()->headerData(1, Qt::Horizontal),
                 QVariant(u"意味・メモ等"_s));
    }

    // A ticked box reaches column 16 of its own line when the window closes.
    void tickAndCloseWritesTheMark() {
        const QString path = DataFile(u"EW単語帳/WordA-F.txt"_s);
        {
            frmList window(DataDir(), 1, m_settings, m_shell, m_clipboard, 4, {});
            QAbstractItemModel* model = window.findChild<QTreeView*>()->model();
            const int row = RowOf(window, u"fairy tale"_s);
            QVERIFY(row >= 0);
            // Ticking goes through the model as a check-box click would.
            QVERIFY(model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole));
            // Ticking alone writes nothing; the mark reaches the file only when the window closes.
            QVERIFY(!FileLines(path).contains(Line(u"fairy tale"_s, true, QString())));
            window.reject();
        }
        const QStringList lines = FileLines(path);
        QCOMPARE(lines.size(), 1500);
        QVERIFY(lines.contains(Line(u"fairy tale"_s, true, QString())));
        // A "*" at index 15 marks a ticked line; exactly one line carries it after the single
        // tick.
        QCOMPARE(lines.filter(QRegularExpression(u"^.{15}\\*"_s)).size(), 1);

        // Reopening reads the mark back into the check state.
        frmList again(DataDir(), 1, m_settings, m_shell, m_clipboard, 4, {});
        QAbstractItemModel* model = again.findChild<QTreeView*>()->model();
        QCOMPARE(model->data(model->index(RowOf(again, u"fairy tale"_s), 0), Qt::CheckStateRole),
                 QVariant(Qt::Checked));
    }

    // Typed or pasted into the field, saved with Enter, kept on one line in code page 932.
    void noteIsSavedOnOneLine_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        QTest::newRow("Japanese") << u"りんご（果物）、ｱｯﾌﾟﾙ"_s << u"りんご（果物）、ｱｯﾌﾟﾙ"_s;
        // Each of CR, LF, CRLF and tab becomes one space, so the CRLF pair gives a single space
        // between "first" and "second".
        QTest::newRow("pasted lines") << u"first\r\nsecond\nthird\ttab"_s << u"first second third tab"_s;
        // Typing the placeholder itself saves an empty note.
        QTest::newRow("placeholder") << u"未入力"_s << QString();
    }
    void noteIsSavedOnOneLine() {
        QFETCH(QString, typed);
        QFETCH(QString, note);
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        {
            frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
            window.MakeCurrent(RowOf(window, u"apple"_s));
            QLineEdit* field = Field(window, "txtNote");
            field->selectAll();
            // selectAll then insert replaces the whole text the way a paste does.
            field->insert(typed);
            QVERIFY(!field->text().contains(u'\n'));
            QVERIFY(!field->text().contains(u'\t'));
            // Return in the note field saves at once, with no question.
            Key(field, Qt::Key_Return);
            QCOMPARE(MessageBox::TakeLog(), QStringList());
        }
        const QByteArray bytes = ReadBytes(path);
        QCOMPARE(bytes.count("\r\n"), 1500);
        // The count of '\n' matching the CRLF count shows that no bare LF slipped into the note.
        QCOMPARE(bytes.count('\n'), 1500);
        // The line is bracketed by CRLF so that only a whole line matches, encoded as the book is.
        QVERIFY(bytes.contains(ToAnsi(u"\r\n"_s + Line(u"apple"_s, false, note) + u"\r\n"_s)));

        frmList again(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        again.MakeCurrent(RowOf(again, u"apple"_s));
        // An empty saved note reads back as the placeholder.
        QCOMPARE(Field(again, "txtNote")->text(), note.isEmpty() ? u"未入力"_s : note);
    }

    // A character the code page lacks is named and nothing is written.
    void noteOutsideTheCodePageIsRefused_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("named");
        QTest::newRow("emoji") << u"good 😀 luck"_s << u"😀"_s;
        // Both notes hold a character code page 932 cannot encode; the second is a kanji outside
        // the BMP.
        QTest::newRow("kanji") << u"𠮷野家"_s << u"𠮷"_s;
    }
    void noteOutsideTheCodePageIsRefused() {
        QFETCH(QString, note);
        QFETCH(QString, named);
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        const QByteArray before = ReadBytes(path);
        window.MakeCurrent(RowOf(window, u"apple"_s));
        Field(window, "txtNote")->setText(note);
        // F3 saves the note of the current word.
        Key(&window, Qt::Key_F3);
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        // The message quotes the first character that cannot be encoded, inside 「」.
        QVERIFY2(log[0].contains(u"「"_s + named + u"」"_s), qPrintable(log[0]));
        QCOMPARE(ReadBytes(path), before);
        // The refused note stays in the field for the user to change.
        QCOMPARE(Field(window, "txtNote")->text(), note);
        // Moving on asks, and Yes cannot save it either: the row and the note stay.
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        Key(&window, Qt::Key_Down);
        // Two messages: the unsaved-note question, then the refusal again after Yes tried to save.
        QCOMPARE(MessageBox::TakeLog().size(), 2);
        QCOMPARE(Word(window), u"apple"_s);
        QCOMPARE(Field(window, "txtNote")->text(), note);
        QCOMPARE(ReadBytes(path), before);
    }

    // The first row from the top whose text matches the prefix pattern becomes current.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("message");
        // "MA" matches without case and lands on "machine", the first line in sorted order that
        // starts with "ma".
        QTest::newRow("prefix, any case") << u"MA"_s << u"machine"_s << QString();
        // "?" stands for one character, so "m?y" finds "may".
        QTest::newRow("wildcards") << u"m?y"_s << u"may"_s << QString();
        QTest::newRow("joined entry") << u"good m"_s << u"good morning"_s << QString();
        // A failed search logs the not-found message and leaves the first row, whose word is "a",
        // current.
        QTest::newRow("digit") << u"#"_s << u"a"_s << u"該当する単語は見つかりませんでした。"_s;
        QTest::newRow("unclosed bracket") << u"[ab"_s << u"a"_s << u"該当する単語は見つかりませんでした。"_s;
        // An empty search box asks for text instead of searching.
        QTest::newRow("empty") << QString() << u"a"_s << u"検索する文字を入力してください。"_s;
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        QLineEdit* field = Field(window, "txtSearch");
        field->setText(text);
        Key(field, Qt::Key_Return);
        QCOMPARE(MessageBox::TakeLog(), message.isEmpty() ? QStringList() : QStringList{message});
        // Whether the search found a row or not, the check reads the current row's own line.
        QTEST(WordOf(window.Lines()[window.Rows()[window.CurrentRow()]]), "word");
    }

    // "ma": the first entry starting with "ma" in the sorted list, and F5 finds it too.
    void searchMa() {
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        Field(window, "txtSearch")->setText(u"ma"_s);
        // F5 runs the search as Return in the field does.
        Key(&window, Qt::Key_F5);
        int expected = -1;
        // The expected row is found independently: the first listed line that starts with "ma",
        // ignoring case.
        for (int row = 0; row < window.Rows().size() && expected < 0; ++row) {
            if (window.Lines()[window.Rows()[row]].startsWith(u"ma"_s, Qt::CaseInsensitive))
                expected = row;
        }
        QCOMPARE(window.CurrentRow(), expected);
        QCOMPARE(Word(window), u"machine"_s);
    }

    // The words of one run, each once, up to the first empty word; F6 without a ticked one
    // says so and lists the run's words again.
    void recordMode() {
        // The run mixes a repeated word, case variants, an underscore, a word with no entry, and
        // an empty word followed by one more word.
        const QStringList run = {u"apple"_s, u"May"_s, u"dining_room"_s, u"apple"_s,
                                 u"may"_s,   u"zzz"_s, QString(),        u"book"_s};
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, run);
        // The list follows book order, not run order. "May" lists "May." and "dining_room" lists
        // "dining room"; the second "apple" adds nothing, "zzz" has no entry, and "book" after the
        // empty word is not listed.
        const QStringList listed = {u"apple"_s, u"dining room"_s, u"may"_s, u"May."_s};
        QCOMPARE(ListedWords(window), listed);
        QCOMPARE(Word(window), u"apple"_s);
        // F6 lists only ticked words; with none ticked it says so and leaves the run's list.
        Key(&window, Qt::Key_F6);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"チェック済の単語はありません。"_s});
        QCOMPARE(ListedWords(window), listed);
        // F7 does the same for words with a note.
        Key(&window, Qt::Key_F7);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"入力済の単語はありません。"_s});
        QCOMPARE(ListedWords(window), listed);

        // Ticked and noted among the run's words only.
        QAbstractItemModel* model = window.findChild<QTreeView*>()->model();
        // Row 2 is "may" in the listed order above.
        QVERIFY(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
        Key(&window, Qt::Key_F6);
        QCOMPARE(ListedWords(window), QStringList{u"may"_s});
        // F4 brings back the run's own list, not the whole book.
        Key(&window, Qt::Key_F4);
        QCOMPARE(ListedWords(window), listed);
    }

    // "May." keeps its full stop in the file; the label and the copy read "May".
    void mayKeepsItsFullStop() {
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        // The label drops the full stop while the row still points at the "May." line.
        window.MakeCurrent(RowOf(window, u"May."_s));
        QCOMPARE(Word(window), u"May"_s);
        Field(window, "txtNote")->setText(u"五月"_s);
        // F3 saves the note and F8 copies the shown word, so the clipboard gets "May".
        Key(&window, Qt::Key_F3);
        Key(&window, Qt::Key_F8);
        QCOMPARE(m_clipboard.Contents, u"May"_s);
        const QStringList lines = FileLines(path);
        QVERIFY(lines.contains(Line(u"May."_s, false, u"五月"_s)));
        // The separate "may" line keeps its empty note.
        QVERIFY(lines.contains(Line(u"may"_s, false, QString())));
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    void copyWithoutAWord() {
        // With a run whose only word has no entry, the list is empty and no row is current.
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {u"zzz"_s});
        QVERIFY(window.Rows().isEmpty());
        Key(&window, Qt::Key_F8);
        // F8 with no current word asks for a choice and copies nothing.
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"コピーする単語を選択してください。"_s});
        Key(&window, Qt::Key_F3);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"編集する単語を選択してください。"_s});
        QVERIFY(m_clipboard.Contents.isEmpty());
    }

    // Entries that differ only in case stay tied to their own lines; a line whose word is no
    // set entry keeps its note; a short book is completed with the entries it lacks.
    void linesKeepTheirIdentity() {
        QVERIFY(QDir(DataDir()).mkpath(u"EW単語帳"_s));
        const QString path = DataFile(u"EW単語帳/WordA-F.txt"_s);
        // Case variants of one word, a word that no set entry has, and a line too short to have
        // the layout.
        const QStringList fixture = {Line(u"eve"_s, false, u"前夜"_s), Line(u"Eve"_s, true, u"イブ"_s),
                                     Line(u"gone word"_s, false, u"kept"_s), u"odd"_s};
        WriteBytes(path, ToAnsi(fixture.join(u"\r\n"_s) + u"\r\n"_s));
        frmList window(DataDir(), 1, m_settings, m_shell, m_clipboard, 4, {});
        QCOMPARE(MessageBox::TakeLog(), QStringList());
        // The short book is completed to 1500 lines with the set's missing entries.
        QCOMPARE(window.Lines().size(), 1500);
        // Existing lines keep their text and order at the top; completed entries follow them.
        QCOMPARE(window.Lines().mid(0, 4), fixture);
        QVERIFY(RowOf(window, u"gone word"_s) >= 0);

        const int eve = RowOf(window, u"Eve"_s);
        // Editing "Eve" must leave "eve" and its note untouched.
        window.MakeCurrent(eve);
        QCOMPARE(Field(window, "txtNote")->text(), u"イブ"_s);
        Field(window, "txtNote")->setText(u"クリスマスイブ"_s);
        Key(&window, Qt::Key_F3);
        window.MakeCurrent(RowOf(window, u"eve"_s));
        QCOMPARE(Field(window, "txtNote")->text(), u"前夜"_s);
        // Closing writes the book: only Eve's line changes, and the odd line comes back as it was.
        window.reject();
        const QStringList lines = FileLines(path);
        QCOMPARE(lines.size(), 1500);
        QCOMPARE(lines.mid(0, 4),
                 (QStringList{Line(u"eve"_s, false, u"前夜"_s), Line(u"Eve"_s, true, u"クリスマスイブ"_s),
                              Line(u"gone word"_s, false, u"kept"_s), u"odd"_s}));
        // An entry added during completion is written unticked and without a note.
        QVERIFY(lines.contains(Line(u"fairy tale"_s, false, QString())));
    }

    // Leaving an edited note asks; Yes saves it, No lets it go.
    void unsavedNoteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Down, yes") << int(QMessageBox::Yes) << false << u"果物"_s;
        QTest::newRow("Down, no") << int(QMessageBox::No) << false << QString();
        QTest::newRow("click, yes") << int(QMessageBox::Yes) << true << u"果物"_s;
        QTest::newRow("click, no") << int(QMessageBox::No) << true << QString();
    }
    void unsavedNoteQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, click);
        QFETCH(QString, saved);
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        // The view needs to be laid out before visualRect gives a point to click.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int row = RowOf(window, u"apple"_s);
        window.MakeCurrent(row);
        Field(window, "txtNote")->setText(u"果物"_s);
        MessageBox::SetNextAnswer(answer);
        if (click) {
            auto* list = window.findChild<QTreeView*>();
            // Clicks the next row's note column, the spot a user would click.
            const QRect next = list->visualRect(list->model()->index(row + 1, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, next.center());
        } else {
            Key(Field(window, "txtNote"), Qt::Key_Down);
        }
        // Exactly one question, naming the word being left.
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"\"apple\""_s + Unsaved});
        // The move goes ahead whatever the answer.
        QCOMPARE(window.CurrentRow(), row + 1);
        QCOMPARE(Word(window), WordOf(window.Lines()[window.Rows()[row + 1]]));
        // With No, apple's line keeps its empty note; with Yes it carries the typed one.
        QVERIFY(FileLines(path).contains(Line(u"apple"_s, false, saved)));
        // Nothing changed since: closing asks nothing.
        window.reject();
        // The note was saved or dropped when the row changed, so closing has nothing left to ask.
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    // The "意味" column and the current word's meaning fill in once the dictionary is read; F11
    // copies the meaning into an empty note only, F12 says the word.
    void meanings() {
        // Three entries: two gloss "apple" and one glosses "book".
        WriteEdict(DataFile(u"edict"_s),
                   {u"林檎 [りんご] /(n) (1) (uk) apple (fruit)/(n) (2) (uk) apple tree/(P)/"_s,
                    u"アップル /(n) apple/"_s, u"本 [ほん] /(n) (1) book/(P)/"_s});
        // The dictionary is read in the background; Wait() below blocks until the reading is done.
        MeaningBook meanings(DataFile(u"edict"_s));
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        window.UseMeanings(meanings, m_speaker);
        const int apple = RowOf(window, u"apple"_s);
        const QAbstractItemModel* model = window.findChild<QTreeView*>()->model();
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), u"意味"_s);
        // Read on the worker: nothing until the window hears that it is ready.
        QCOMPARE(model->index(apple, 2).data().toString(), QString());
        QVERIFY(ShowActive(window));
        window.MakeCurrent(apple);
        meanings.Wait();
        // Both entries glossed "apple" contribute: 林檎 with reading りんご shows as りんご（林檎）, and アップル
        // as itself, joined by ・.
        const QString meaning = u"りんご（林檎）・アップル"_s;
        QCOMPARE(model->index(apple, 2).data().toString(), meaning);
        QCOMPARE(window.findChild<QLabel*>(u"lblMeaning"_s)->text(), meaning);
        // Once the dictionary is in use, the status line carries its attribution.
        QVERIFY(window.findChild<QLabel*>(u"lblStatus"_s)->text().contains(EdictAttribution()));
        // Read-only: the note column is the user's own.
        QVERIFY(!(model->flags(model->index(apple, 2)) & Qt::ItemIsEditable));

        // The note is empty, showing only the placeholder, so F11 copies the meaning into it.
        Key(Field(window, "txtNote"), Qt::Key_F11);
        QCOMPARE(Field(window, "txtNote")->text(), meaning);
        Key(Field(window, "txtNote"), Qt::Key_Return);
        QVERIFY(FileLines(DataFile(u"EW単語帳/Word1500.txt"_s)).contains(Line(u"apple"_s, false, meaning)));
        window.MakeCurrent(RowOf(window, u"book"_s));
        Field(window, "txtNote")->setText(u"本・書籍"_s);
        // The note already holds text, so F11 refuses and explains once.
        Key(Field(window, "txtNote"), Qt::Key_F11);
        QCOMPARE(Field(window, "txtNote")->text(), u"本・書籍"_s);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"意味・メモ等が入力済みのため、意味は写しません。"_s});
        // The field goes back to the placeholder before the speech keys are tried.
        Field(window, "txtNote")->setText(u"未入力"_s);

        Key(Field(window, "txtNote"), Qt::Key_F12);
        QTest::mouseClick(window.findChild<QPushButton*>(u"cmdSpeak"_s), Qt::LeftButton);
        // F12 and the speak button each say the current word once.
        QCOMPARE(m_speaker.Spoken, (QStringList{u"book"_s, u"book"_s}));
    }

    // Without a dictionary or a voice nothing is lost: the status line says what to install, and
    // the keys that need them are off.
    void withoutDictionaryOrVoice() {
        // The dictionary path does not exist, and the speaker reports that it cannot speak.
        MeaningBook meanings(DataFile(u"missing/edict"_s));
        m_speaker.Unavailable = true;
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        window.UseMeanings(meanings, m_speaker);
        QVERIFY(ShowActive(window));
        meanings.Wait();
        // The status line shows only the install hint.
        QCOMPARE(window.findChild<QLabel*>(u"lblStatus"_s)->text(), EdictInstallHint());
        QVERIFY(!window.findChild<QPushButton*>(u"cmdCopyMeaning"_s)->isEnabled());
        auto* speak = window.findChild<QPushButton*>(u"cmdSpeak"_s);
        QVERIFY(!speak->isEnabled());
        // The disabled speak button's tooltip carries an install command.
        QVERIFY(speak->toolTip().contains(u"sudo apt install"_s));
        Key(Field(window, "txtNote"), Qt::Key_F12);
        // F12 with speech unavailable says nothing and logs nothing.
        QCOMPARE(m_speaker.Spoken, QStringList());
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    // Closing with an edited note asks too.
    void closingAsks() {
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        window.MakeCurrent(RowOf(window, u"book"_s));
        Field(window, "txtNote")->setText(u"本"_s);
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        // Escape closes the dialog, which asks about the edited note first; Yes writes it.
        Key(&window, Qt::Key_Escape);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"\"book\""_s + Unsaved});
        QVERIFY(FileLines(path).contains(Line(u"book"_s, false, u"本"_s)));
    }

    void pageKeys() {
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        // Here PageDown moves 14 rows, from 0 to 14.
        Key(&window, Qt::Key_PageDown);
        QCOMPARE(window.CurrentRow(), 14);
        Key(&window, Qt::Key_Up);
        QCOMPARE(window.CurrentRow(), 13);
        // PageUp from row 13 stops at the first row instead of going negative.
        Key(&window, Qt::Key_PageUp);
        QCOMPARE(window.CurrentRow(), 0);
        Key(&window, Qt::Key_Up);
        QCOMPARE(window.CurrentRow(), 0);
        // From row 1490, PageDown stops at the last row, 1499, rather than 1504.
        window.MakeCurrent(1490);
        Key(&window, Qt::Key_PageDown);
        QCOMPARE(window.CurrentRow(), 1499);
        Key(&window, Qt::Key_Down);
        QCOMPARE(window.CurrentRow(), 1499);
        QCOMPARE(MessageBox::TakeLog(), QStringList());
    }

    // F10: the chosen dictionary's web address goes to the desktop, nothing else does; a desktop
    // that cannot open it is named in a message.
    void webDictionary_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("desktopFails");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("opened");
        // Name and address pairs in order: two entries, the second with an address that is not a
        // web one.
        const QStringList two = {u"英辞郎"_s, u"https://eow.example.jp/"_s, u"Local"_s,
                                 u"file:///etc/passwd"_s};
        // With no entries at all, F10 asks the user to set an address up.
        QTest::newRow("no names") << QStringList() << -1 << false
                                  << QStringList{u"「URL編集」で接続するURLを設定してください。"_s}
                                  << QStringList();
        QTest::newRow("none chosen") << two << -1 << false
                                     << QStringList{u"接続する辞書を選択してください。"_s} << QStringList();
        QTest::newRow("https") << two << 0 << false << QStringList()
                               << QStringList{u"https://eow.example.jp/"_s};
        // A refused open is still recorded as tried; the message puts the address on its own line.
        QTest::newRow("https, the desktop cannot open it")
            << two << 0 << true << QStringList{u"接続できませんでした。\nhttps://eow.example.jp/"_s}
            << QStringList{u"https://eow.example.jp/"_s};
        // A non-web address is refused by name before anything reaches the desktop.
        QTest::newRow("file")
            << two << 1 << false
            << QStringList{u"「Local」のURLはWebのアドレスではありません。「URL編集」でhttp://かhttps://で始まるURLを入力してください。"_s}
            << QStringList();
    }
    void webDictionary() {
        QFETCH(QStringList, lines);
        QFETCH(int, chosen);
        QFETCH(bool, desktopFails);
        m_shell.Fails = desktopFails;
        // Writes the list to the book folder so the window finds it on opening.
        const DictionaryList list = ParseDictionaryList(lines);
        QString error;
        QVERIFY(QDir(DataDir()).mkpath(u"EW単語帳"_s));
        QVERIFY2(WriteDictionaryList(DataDir(), list, &error), qPrintable(error));
        // The window takes its chosen index from settings slot 199 when it opens.
        m_settings.NumberSlots[199] = chosen;
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        auto* box = window.findChild<QComboBox*>();
        QCOMPARE(box->count(), list.size());
        QCOMPARE(box->currentIndex(), chosen);
        // Drops any messages logged while the window was being constructed.
        MessageBox::TakeLog();
        // Typing into the drop-down picks nothing.
        QTest::keyClicks(box, u"L"_s);
        QCOMPARE(box->currentIndex(), chosen);
        Key(&window, Qt::Key_F10);
        QTEST(MessageBox::TakeLog(), "log");
        QTEST(m_shell.Opened, "opened");
        // Closing writes the current choice back, replacing the value set here.
        m_settings.NumberSlots[199] = 7;
        window.reject();
        QCOMPARE(m_settings.NumberSlots[199], chosen);
    }

    // F9 opens the dictionary editor, which hands the word book the list it loads: the names
    // are refilled and none is chosen.
    void dictionaryEditorRefillsTheNames() {
        QString error;
        QVERIFY(QDir(DataDir()).mkpath(u"EW単語帳"_s));
        // The window opens with one entry chosen.
        QVERIFY(WriteDictionaryList(DataDir(), {{u"A"_s, u"http://a.example/"_s}}, &error));
        m_settings.NumberSlots[199] = 0;
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        auto* box = window.findChild<QComboBox*>();
        QCOMPARE(box->currentIndex(), 0);
        const DictionaryList now = {{u"B"_s, u"https://b.example/"_s}, {u"C"_s, u"https://c.example/"_s}};
        // The file changes after the window has read it, so only the editor's reload can show the
        // new list.
        QVERIFY(WriteDictionaryList(DataDir(), now, &error));
        Key(&window, Qt::Key_F9);
        // F9 opens the editor, whose title is logged as it runs.
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"辞書URL編集"_s});
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(1), u"C"_s);
        // After the refill, no entry is chosen, even though index 0 was chosen before.
        QCOMPARE(box->currentIndex(), -1);
        Key(&window, Qt::Key_F10);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"接続する辞書を選択してください。"_s});
    }

    // The entry point centres the window over its owner; from the compact popup it is kept on
    // the screen. The hourglass is gone by the time the window runs.
    void openedOverTheOwner_data() {
        QTest::addColumn<bool>("keepOnScreen");
        QTest::newRow("menu") << false;
        QTest::newRow("popup") << true;
    }
    void openedOverTheOwner() {
        QFETCH(bool, keepOnScreen);
        QWidget owner;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Near the screen's bottom right corner, so that a centred window hangs over its edges.
        owner.setGeometry(screen.width() - 300, screen.height() - 200, 400, 300);
        owner.show();
        FakeClock clock;
        Program program(DataDir(), clock);
        QRect placed;
        bool busy = true;
        // Runs while a dialog is open; for frmList it records where the window sits and whether an
        // override cursor is still set.
        MessageBox::SetWhileOpen([&](const QString& what) {
            if (auto* window = owner.findChild<frmList*>(); window && what == u"frmList"_s) {
                // The window's outer place: framed like its owner.
                placed = QRect(window->pos(),
                               window->size() + owner.frameGeometry().size() - owner.geometry().size());
                busy = QGuiApplication::overrideCursor() != nullptr;
            }
        });
        MeaningBook meanings(DataFile(u"no-dictionary"_s));
        // Show returns once the window has closed, and the callback has fired by then.
        frmList::Show(owner, program, m_shell, m_clipboard, meanings, m_speaker, 4, {}, keepOnScreen);
        MessageBox::SetWhileOpen({});
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmList"_s});
        QVERIFY(!busy);
        QVERIFY(placed.isValid());
        if (keepOnScreen) {
            QVERIFY(screen.contains(placed));
        } else {
            // Centres match within one pixel, allowing for halving odd sizes.
            QVERIFY(qAbs(placed.center().x() - owner.frameGeometry().center().x()) <= 1);
            QVERIFY(qAbs(placed.center().y() - owner.frameGeometry().center().y()) <= 1);
        }
    }

    // A stored index past the list selects nothing.
    void storedIndexPastTheList() {
        QString error;
        QVERIFY(QDir(DataDir()).mkpath(u"EW単語帳"_s));
        QVERIFY(WriteDictionaryList(DataDir(), {{u"A"_s, u"http://a.example/"_s}}, &error));
        // Slot 199 points one past the only entry.
        m_settings.NumberSlots[199] = 1;
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        QCOMPARE(window.findChild<QComboBox*>()->currentIndex(), -1);
        window.reject();
        // Closing stores -1, so the out-of-range index is not kept.
        QCOMPARE(m_settings.NumberSlots[199], -1);
    }

    // A save that fails names the file, leaves the old file whole and keeps the note in the
    // window; the next try writes it.
    void failedSaveKeepsTheNotes_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("open") << int(SaveStep::Open);
        QTest::newRow("write") << int(SaveStep::Write);
        QTest::newRow("rename") << int(SaveStep::Rename);
    }
    void failedSaveKeepsTheNotes() {
        QFETCH(int, step);
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        const QByteArray before = ReadBytes(path);
        window.MakeCurrent(RowOf(window, u"apple"_s));
        Field(window, "txtNote")->setText(u"りんご"_s);
        // The next save fails at the given step: opening, writing or renaming.
        FailSavesAt(SaveStep(step));
        Key(&window, Qt::Key_F3);
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].contains(u"Word1500.txt"_s), qPrintable(log[0]));
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(Field(window, "txtNote")->text(), u"りんご"_s);
        // The window's line already holds the new note even though the file does not.
        QVERIFY(window.Lines().contains(Line(u"apple"_s, false, u"りんご"_s)));
        // Closing tries again, fails, and keeps the window open once.
        window.show();
        // Closing retries the save, fails with one message and stays open.
        window.reject();
        QCOMPARE(MessageBox::TakeLog().size(), 1);
        QVERIFY(window.isVisible());
        FailSavesAt(SaveStep::None);
        // With saves working, the second close writes the book and closes.
        window.reject();
        QVERIFY(!window.isVisible());
        QVERIFY(FileLines(path).contains(Line(u"apple"_s, false, u"りんご"_s)));
    }

    // A damaged book is shown as far as it reads and never written back.
    void damagedBookIsNotWritten_data() {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray binary;
        // Arbitrary bytes that do not read as a book.
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 37 + 11) % 256));
        QTest::newRow("binary") << binary;
        // The explicit length keeps the NUL inside the array.
        QTest::newRow("NUL in a line") << QByteArray("apple           :a\0b\r\nbook            :\r\n", 40);
        // Bytes that code page 932 cannot decode.
        QTest::newRow("not the code page") << QByteArray("apple          *:\x81\xff\x82\r\n");
    }
    void damagedBookIsNotWritten() {
        QFETCH(QByteArray, bytes);
        QVERIFY(QDir(DataDir()).mkpath(u"EW単語帳"_s));
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        WriteBytes(path, bytes);
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].contains(u"Word1500.txt"_s), qPrintable(log[0]));
        QVERIFY(!window.Writable());
        // The window still holds 1500 lines, shown as far as the book could be read.
        QCOMPARE(window.Lines().size(), 1500);
        // Every key that might write is tried: search, paging, saving a note, both filters and
        // closing.
        Field(window, "txtSearch")->setText(u"*"_s);
        Key(&window, Qt::Key_F5);
        Key(&window, Qt::Key_PageDown);
        Field(window, "txtNote")->setText(u"memo"_s);
        Key(&window, Qt::Key_F3);
        Key(&window, Qt::Key_F6);
        Key(&window, Qt::Key_F7);
        window.reject();
        // The damaged file is byte for byte as it was.
        QCOMPARE(ReadBytes(path), bytes);
    }

    // A book that cannot be read at all (here a folder in its place) shows the set's entries,
    // says so once, and is never replaced.
    void unreadableBookIsNotWritten() {
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        // A folder at the book's path cannot be read as a file.
        QVERIFY(QDir().mkpath(path));
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].contains(u"Word1500.txt"_s), qPrintable(log[0]));
        QVERIFY(!window.Writable());
        // The list shows the set's full 1500 entries.
        QCOMPARE(window.Rows().size(), 1500);
        Field(window, "txtNote")->setText(u"memo"_s);
        Key(&window, Qt::Key_F3);
        Key(&window, Qt::Key_F4);
        window.reject();
        // The failure is reported once, on opening; later saves and closing add nothing.
        QCOMPARE(MessageBox::TakeLog(), QStringList());
        QVERIFY(QFileInfo(path).isDir());
    }

    // Lines after the 1500th are no entries but are written back as they were.
    void linesAfterTheBookAreKept() {
        QVERIFY(QDir(DataDir()).mkpath(u"EW単語帳"_s));
        const QString path = DataFile(u"EW単語帳/Word1500.txt"_s);
        // The 1500 lines a first opening would write for set 0.
        const QStringList book = NewWordBook(0);
        // The tail includes an empty line, which must survive too.
        const QStringList tail = {u"extra line"_s, QString(), u"メモの続き"_s};
        WriteBytes(path, ToAnsi((book + tail).join(u"\r\n"_s) + u"\r\n"_s));
        frmList window(DataDir(), 0, m_settings, m_shell, m_clipboard, 4, {});
        // The tail is not part of the window's lines.
        QCOMPARE(window.Lines(), book);
        QCOMPARE(window.Rows().size(), 1500);
        window.MakeCurrent(0);
        Field(window, "txtNote")->setText(u"最初"_s);
        Key(&window, Qt::Key_F3);
        QCOMPARE(MessageBox::TakeLog(), QStringList());
        QStringList expected = book;
        expected[0] = SavedLine(WordOf(book[0]), false, u"最初"_s);
        // Only the first line changes, and the tail follows the book unchanged.
        QCOMPARE(FileLines(path), expected + tail);
    }

private:
    // Given to every window and reset by init(); slots read them afterwards to see what the window
    // stored, opened, copied or said.
    Settings m_settings;
    FakeShell m_shell;
    FakeClipboard m_clipboard;
    FakeSpeaker m_speaker;
};

PICORANT_TEST_GUI(tst_frmList)
#include "tst_frmlist.moc"
