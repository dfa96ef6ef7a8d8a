/*
 * Tests the dictionary address editor window by writing a list file into a temporary data folder,
 * opening the window on it, driving its fields, list, buttons and function keys, and then checking
 * the window's mode, the MessageBox log and the lines left in the file. Editor bundles one window
 * with lookups for its named child widgets. It also keeps every list the window passes to its load
 * callback, so tests can count reloads. The file holds a name line followed by an address line for
 * each entry, each line ending in CRLF, converted through ToAnsi and FromAnsi. cleanup clears the
 * forced save failure and the log after every test.
 */
#include "TestMain.h"
#include "WindowTest.h"
#include "platform/CodePage.h"
#include "storage/RecordFile.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmJishoUrl.h"
#include "wordbook/DictionaryList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Question follows the quoted entry name when another entry is selected over an unsaved edit, as
// unsavedChangeOnSelecting checks, while CloseQuestion is logged alone when the window is closed
// over one.
const QString Question = u"の編集内容が保存されていません。保存しますか？"_s;
const QString CloseQuestion = u"編集内容が保存されていません。保存しますか？"_s;

// Built from the same DataPath and DictionaryFileName calls the window can use, so the tests read
// and write the file the window works on.
QString FilePath(const QTemporaryDir& dir) {
    return DataPath(dir.path(), DictionaryFileName());
}

void WriteBytes(const QTemporaryDir& dir, const QByteArray& bytes) {
    // The file may sit in a subfolder that a fresh temporary folder lacks, so the parent path is
    // made before the file is opened for writing.
    QVERIFY(QDir(dir.path()).mkpath(QFileInfo(FilePath(dir)).path()));
    QFile file(FilePath(dir));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every line gets CRLF, the last one too, so two lines give "a\r\nb\r\n"; FileLines drops the
// empty piece this leaves at the end.
void WriteLines(const QTemporaryDir& dir, const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + u"\r\n"_s;
    WriteBytes(dir, ToAnsi(text));
}

// Gives an empty array when the file cannot be opened, so FileLines then yields an empty list
// instead of failing the test.
QByteArray FileBytes(const QTemporaryDir& dir) {
    QFile file(FilePath(dir));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList FileLines(const QTemporaryDir& dir) {
    QStringList lines = FromAnsi(FileBytes(dir)).split(u"\r\n"_s);
    // Splitting "a\r\nb\r\n" gives "a", "b" and "", so only the trailing empty piece is dropped,
    // which lets the result compare equal to the lines that were written.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Six lines making three entries, with names and addresses alternating; indexes 2 and 3 are the
// second entry's name and address, which savingAnEditedEntry replaces.
const QStringList ThreeEntries = {u"英辞郎"_s, u"http://a.example/"_s, u"Longman"_s, u"http://b.example/"_s,
                                  u"Oxford"_s, u"https://c.example/"_s};

struct Editor {
    // The window's scale step is 4. Its callback appends to loads, which is declared before window
    // so that it already exists when the window loads during its own construction;
    // opensIdleAndCreatesAMissingFile expects one load at that point.
    explicit Editor(const QTemporaryDir& dir)
        : window(dir.path(), 4, [this](const DictionaryList& list) { loads << list; }) {}

    QLineEdit* Name() const { return window.findChild<QLineEdit*>(u"txtName"_s); }
    QLineEdit* Address() const { return window.findChild<QLineEdit*>(u"txtUrl"_s); }
    QListWidget* List() const { return window.findChild<QListWidget*>(u"lstJisho"_s); }
    QPushButton* Button(const char* name) const {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QStringList ListLines() const {
        QStringList lines;
        for (int row = 0; row < List()->count(); ++row)
            lines << List()->item(row)->text();
        return lines;
    }

    // One list for each call of the load callback, in call order.
    QList<DictionaryList> loads;
    frmJishoUrl window;
};

} // namespace

class tst_frmJishoUrl : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() {
        // A test that fails after forcing a save failure would otherwise leave later tests unable
        // to save.
        FailSavesAt(SaveStep::None);
        MessageBox::TakeLog();
    }

    // With no file present, constructing the window creates the file and reports one load without
    // logging any message.
    void opensIdleAndCreatesAMissingFile() {
        QTemporaryDir dir;
        Editor editor(dir);
        QCOMPARE(editor.window.windowTitle(), u"辞書URL編集"_s);
        QVERIFY(QFileInfo::exists(FilePath(dir)));
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Idle);
        QVERIFY(!editor.Name()->isEnabled());
        QVERIFY(!editor.Address()->isEnabled());
        QVERIFY(!editor.Button("cmdSave")->isEnabled());
        QVERIFY(!editor.Button("cmdDelete")->isEnabled());
        QCOMPARE(editor.loads.size(), 1);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // The result is the word book's top-left corner moved by 23 and 41: 100 + 23 = 123 and 50 + 41
    // = 91.
    void placedOnTheWordBook() { QCOMPARE(frmJishoUrl::PlaceAt(QRect(100, 50, 700, 500)), QPoint(123, 91)); }

    // Only web addresses are taken, in any case of the scheme; other schemes could start a
    // program or open a file.
    void addingChecksTheFields_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        // An empty message means the entry must be added; otherwise it is the single message the
        // save must log.
        QTest::addColumn<QString>("message"); // empty: added
        const QString url = u"URLを入力してください。"_s;
        QTest::newRow("http") << u"英辞郎"_s << u"http://a.example/?q="_s << QString();
        QTest::newRow("https") << u"英辞郎"_s << u"https://a.example/"_s << QString();
        QTest::newRow("HTTPS") << u"英辞郎"_s << u"HTTPS://A.EXAMPLE/"_s << QString();
        QTest::newRow("ftp") << u"英辞郎"_s << u"ftp://a.example/"_s << url;
        QTest::newRow("file") << u"英辞郎"_s << u"file:///C:/Windows/notepad.exe"_s << url;
        QTest::newRow("javascript") << u"英辞郎"_s << u"javascript:alert(1)"_s << url;
        QTest::newRow("no scheme") << u"英辞郎"_s << u"www.example.com"_s << url;
        QTest::newRow("no name") << QString() << u"http://a.example/"_s << u"辞書名を入力してください。"_s;
    }

    void addingChecksTheFields() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QTemporaryDir dir;
        WriteLines(dir, {u"Longman"_s, u"http://b.example/"_s});
        Editor editor(dir);
        editor.Button("cmdAdd")->click();
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Adding);
        QCOMPARE(editor.Button("cmdAdd")->text(), u"ｷｬﾝｾﾙ(F2)"_s);
        QVERIFY(!editor.List()->isEnabled());
        QVERIFY(editor.Name()->text().isEmpty());
        QCOMPARE(editor.Address()->text(), u"http://"_s);
        editor.Name()->setText(name);
        editor.Address()->setText(address);
        editor.Button("cmdSave")->click();
        if (message.isEmpty()) {
            QVERIFY(MessageBox::TakeLog().isEmpty());
            // The new entry is appended after the existing lines, name first, then address.
            QCOMPARE(FileLines(dir), (QStringList{u"Longman"_s, u"http://b.example/"_s, name, address}));
            QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Idle);
            QCOMPARE(editor.Button("cmdAdd")->text(), u"追加(F2)"_s);
            QVERIFY(editor.List()->isEnabled());
            QCOMPARE(editor.List()->count(), 2);
            QVERIFY(editor.Name()->text().isEmpty());
            QVERIFY(editor.Address()->text().isEmpty());
        } else {
            QCOMPARE(MessageBox::TakeLog(), QStringList{message});
            QCOMPARE(FileLines(dir), (QStringList{u"Longman"_s, u"http://b.example/"_s}));
            QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Adding);
            QCOMPARE(editor.Name()->text(), name);
            QCOMPARE(editor.Address()->text(), IsWebAddress(address) ? address : u"http://"_s);
        }
    }

    void cancellingAnAddition() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        // F2 starts an addition from the list; the second F2 below, pressed in the name field,
        // cancels it without writing.
        QTest::keyClick(editor.List(), Qt::Key_F2);
        editor.Name()->setText(u"Webster"_s);
        QTest::keyClick(editor.Name(), Qt::Key_F2);
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Idle);
        QCOMPARE(editor.Button("cmdAdd")->text(), u"追加(F2)"_s);
        QVERIFY(editor.Name()->text().isEmpty() && !editor.Name()->isEnabled());
        QVERIFY(editor.Address()->text().isEmpty() && !editor.Address()->isEnabled());
        QVERIFY(editor.List()->isEnabled());
        QCOMPARE(FileLines(dir), ThreeEntries);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    void selectingShowsTheEntry() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        editor.List()->setCurrentRow(1);
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Editing);
        QCOMPARE(editor.Name()->text(), u"Longman"_s);
        QCOMPARE(editor.Address()->text(), u"http://b.example/"_s);
        // 7 is the length of "Longman", so selecting an entry puts the cursor at the end of its
        // name.
        QCOMPARE(editor.Name()->cursorPosition(), 7);
        QVERIFY(editor.Button("cmdSave")->isEnabled());
        QVERIFY(editor.Button("cmdDelete")->isEnabled());
        // Nothing changed: the next selection asks nothing.
        editor.List()->setCurrentRow(2);
        QCOMPARE(editor.Name()->text(), u"Oxford"_s);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    void savingAnEditedEntry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("saved") << u"ロングマン"_s << u"https://b.example/new"_s << QString();
        QTest::newRow("no name") << QString() << u"http://b.example/"_s << u"辞書名を入力してください。"_s;
        QTest::newRow("not web") << u"Longman"_s << u"file:///etc/passwd"_s << u"URLを入力してください。"_s;
        QTest::newRow("no address") << u"Longman"_s << QString() << u"URLを入力してください。"_s;
    }

    void savingAnEditedEntry() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        editor.List()->setCurrentRow(1);
        editor.Name()->setText(name);
        editor.Address()->setText(address);
        // F3 saves the entry being edited, the same as the save button.
        QTest::keyClick(editor.Address(), Qt::Key_F3);
        QStringList expected = ThreeEntries;
        if (message.isEmpty()) {
            QVERIFY(MessageBox::TakeLog().isEmpty());
            expected[2] = name;
            expected[3] = address;
            QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Idle);
            QVERIFY(!editor.Button("cmdSave")->isEnabled());
        } else {
            QCOMPARE(MessageBox::TakeLog(), QStringList{message});
            QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Editing);
            QCOMPARE(editor.Name()->text(), name);
        }
        // On a rejected save the file keeps all six original lines.
        QCOMPARE(FileLines(dir), expected);
    }

    void deletingTheFirstOfThree() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        editor.List()->setCurrentRow(0);
        // F4 deletes the selected entry without asking anything.
        QTest::keyClick(editor.Name(), Qt::Key_F4);
        QVERIFY(MessageBox::TakeLog().isEmpty());
        // mid(2) drops the deleted first entry's name and address lines.
        QCOMPARE(FileLines(dir), ThreeEntries.mid(2));
        QCOMPARE(editor.List()->count(), 2);
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Idle);
        QVERIFY(editor.Name()->text().isEmpty());
        // F4 without a selected entry does nothing: its button is disabled.
        QTest::keyClick(editor.List(), Qt::Key_F4);
        QCOMPARE(FileLines(dir), ThreeEntries.mid(2));
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // Shown and focused as a user opens it, the editor has chosen nothing: F4 deletes nothing
    // and Esc asks nothing.
    void shownWithNothingChosen() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        QVERIFY(ShowActive(editor.window));
        editor.List()->setFocus(Qt::TabFocusReason);
        // Giving the list focus selects no row, so the window stays idle.
        QCOMPARE(editor.List()->currentRow(), -1);
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Idle);
        QVERIFY(!editor.Name()->isEnabled());
        QVERIFY(!editor.Address()->isEnabled());
        QVERIFY(!editor.Button("cmdSave")->isEnabled());
        QVERIFY(!editor.Button("cmdDelete")->isEnabled());
        QTest::keyClick(editor.List(), Qt::Key_F4);
        QCOMPARE(FileLines(dir), ThreeEntries);
        QSignalSpy finished(&editor.window, &QDialog::finished);
        // Esc closes the dialog, and finished fires once with no question because nothing was
        // edited.
        QTest::keyClick(editor.List(), Qt::Key_Escape);
        QCOMPARE(finished.size(), 1);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // A full-width character takes two of the name's 37 columns.
    void listLine_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("spaces");
        // Ten full-width characters take 20 columns, and 37 - 20 leaves 17 spaces.
        QTest::newRow("10 full-width") << QString(10, QChar(0x8F9E)) << 17;
        // 18 × 2 = 36 columns, which leaves one space.
        QTest::newRow("18 full-width") << QString(18, QChar(0x8F9E)) << 1;
        // 19 × 2 = 38 columns is past 37, so no space is added and the name is still shown whole.
        QTest::newRow("19 full-width") << QString(19, QChar(0x8F9E)) << 0;
        // Six half-width kana take one column each, so 37 - 6 leaves 31 spaces.
        QTest::newRow("half-width kana") << u"ｴｲｼﾞﾛｳ"_s << 31;
    }

    void listLine() {
        QFETCH(QString, name);
        QFETCH(int, spaces);
        QTemporaryDir dir;
        WriteLines(dir, {name, u"http://a.example/"_s});
        Editor editor(dir);
        // Each list line is the name, padded with spaces to 37 columns, followed by the address.
        QCOMPARE(editor.ListLines(), QStringList{name + QString(spaces, u' ') + u"http://a.example/"_s});
        editor.List()->setCurrentRow(0);
        QCOMPARE(editor.Name()->text(), name);
    }

    // The word book refills its drop-down from each load: on opening, on starting an addition
    // and after every write.
    void everyWriteReloads() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        // Reads the file independently of the window to show that each reported load matches what
        // is on disk.
        auto fileList = [&dir] {
            DictionaryList list;
            QString error;
            // QVERIFY returns from the function it is in, so it is wrapped in a void lambda inside
            // this lambda, which returns a list.
            [&] { QVERIFY(ReadDictionaryList(dir.path(), &list, &error)); }();
            return list;
        };
        QCOMPARE(editor.loads.size(), 1);
        QCOMPARE(editor.loads.last(), fileList());

        editor.Button("cmdAdd")->click();
        editor.Name()->setText(u"Webster"_s);
        editor.Address()->setText(u"https://d.example/"_s);
        // Counted after the add button, because starting an addition also loads; only the save's
        // own load is checked below.
        const qsizetype beforeAdd = editor.loads.size();
        editor.Button("cmdSave")->click();
        QCOMPARE(editor.loads.size(), beforeAdd + 1);
        QCOMPARE(editor.loads.last().size(), 4);
        QCOMPARE(editor.loads.last(), fileList());

        // Row 3 is the Webster entry that was just added.
        editor.List()->setCurrentRow(3);
        editor.Address()->setText(u"https://e.example/"_s);
        editor.Button("cmdSave")->click();
        QCOMPARE(editor.loads.size(), beforeAdd + 2);
        QCOMPARE(editor.loads.last().last().Address, u"https://e.example/"_s);
        QCOMPARE(editor.loads.last(), fileList());

        editor.List()->setCurrentRow(1);
        editor.Button("cmdDelete")->click();
        QCOMPARE(editor.loads.size(), beforeAdd + 3);
        QCOMPARE(editor.loads.last().size(), 3);
        QCOMPARE(editor.loads.last(), fileList());
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    void unsavedChangeOnSelecting_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void unsavedChangeOnSelecting() {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        editor.List()->setCurrentRow(0);
        editor.Name()->setText(u"英辞郎 on the WEB"_s);
        // Scripts the answer the next question box returns, so the question is logged rather than
        // shown.
        MessageBox::SetNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
        editor.List()->setCurrentRow(2);
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"\"英辞郎 on the WEB\""_s + Question});
        QStringList expected = ThreeEntries;
        if (yes)
            expected[0] = u"英辞郎 on the WEB"_s;
        QCOMPARE(FileLines(dir), expected);
        // Either way the entry clicked is the one now edited.
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Editing);
        QCOMPARE(editor.List()->currentRow(), 2);
        QCOMPARE(editor.Name()->text(), u"Oxford"_s);
        QCOMPARE(editor.Address()->text(), u"https://c.example/"_s);
        // The list line shows the new name only when the change was saved.
        QCOMPARE(editor.List()->item(0)->text().startsWith(u"英辞郎 on the WEB"_s), yes);
        // Only a change asks.
        editor.List()->setCurrentRow(1);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // Yes with a change the file cannot take keeps the entry and the user's text.
    void unsavedChangeRefusedOnSelecting() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        editor.List()->setCurrentRow(0);
        // A cleared name makes the save after Yes fail validation, so a second message follows the
        // question.
        editor.Name()->clear();
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        editor.List()->setCurrentRow(1);
        QCOMPARE(MessageBox::TakeLog(), (QStringList{u"\"\""_s + Question, u"辞書名を入力してください。"_s}));
        QCOMPARE(FileLines(dir), ThreeEntries);
        // The failed save keeps the selection on the edited entry instead of moving to the row
        // that was clicked.
        QCOMPARE(editor.List()->currentRow(), 0);
        QCOMPARE(editor.Address()->text(), u"http://a.example/"_s);
    }

    void unsavedChangeOnClosing_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void unsavedChangeOnClosing() {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        QSignalSpy finished(&editor.window, &QDialog::finished);
        editor.List()->setCurrentRow(1);
        editor.Address()->setText(u"https://b.example/new"_s);
        MessageBox::SetNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
        // Esc in the address field asks the close question, and the dialog finishes whichever
        // answer is given.
        QTest::keyClick(editor.Address(), Qt::Key_Escape);
        QCOMPARE(MessageBox::TakeLog(), QStringList{CloseQuestion});
        QCOMPARE(finished.size(), 1);
        QStringList expected = ThreeEntries;
        if (yes)
            expected[3] = u"https://b.example/new"_s;
        QCOMPARE(FileLines(dir), expected);
    }

    void closingWithEmptyFieldsAsksNothing() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        QSignalSpy finished(&editor.window, &QDialog::finished);
        // With no entry selected there is no edit to keep, so closing asks nothing.
        editor.Button("cmdClose")->click();
        QCOMPARE(finished.size(), 1);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // The message names the file; the user's text stays for another try.
    void failedSaveKeepsTheWork() {
        QTemporaryDir dir;
        WriteLines(dir, ThreeEntries);
        Editor editor(dir);
        editor.Button("cmdAdd")->click();
        editor.Name()->setText(u"Webster"_s);
        editor.Address()->setText(u"https://d.example/"_s);
        const qsizetype loads = editor.loads.size();
        // Forces the write step of the next save to fail.
        FailSavesAt(SaveStep::Write);
        editor.Button("cmdSave")->click();
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].contains(u"辞書URL.txt"_s), qPrintable(log[0]));
        QCOMPARE(FileLines(dir), ThreeEntries);
        // A failed save triggers no reload, so the word book keeps its last list.
        QCOMPARE(editor.loads.size(), loads);
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Adding);
        QCOMPARE(editor.Name()->text(), u"Webster"_s);
        QCOMPARE(editor.Address()->text(), u"https://d.example/"_s);

        // Clearing the forced failure lets the same kept text be saved on the second try.
        FailSavesAt(SaveStep::None);
        editor.Button("cmdSave")->click();
        QVERIFY(MessageBox::TakeLog().isEmpty());
        QCOMPARE(FileLines(dir), ThreeEntries + QStringList({u"Webster"_s, u"https://d.example/"_s}));
    }

    // A file that could not be read (here a folder in its place) is never replaced.
    void unreadableFileIsKept() {
        QTemporaryDir dir;
        // Making a folder at the file's path leaves nothing the window can read there.
        QVERIFY(QDir(dir.path()).mkpath(FilePath(dir)));
        Editor editor(dir);
        QCOMPARE(MessageBox::TakeLog().size(), 1);
        QCOMPARE(editor.List()->count(), 0);
        // The failed read logs one message and reports no load.
        QVERIFY(editor.loads.isEmpty());
        editor.Button("cmdAdd")->click();
        editor.Name()->setText(u"Webster"_s);
        editor.Address()->setText(u"https://d.example/"_s);
        editor.Button("cmdSave")->click();
        QCOMPARE(MessageBox::TakeLog().size(), 1);
        QCOMPARE(editor.window.CurrentMode(), frmJishoUrl::Mode::Adding);
        QCOMPARE(editor.Name()->text(), u"Webster"_s);
        // Even after a save attempt, the path is still a folder and has not been replaced by a
        // file.
        QVERIFY(QFileInfo(FilePath(dir)).isDir());
    }

    // Odd files read as far as they go.
    void oddFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        // A last name with no address line after it is still listed.
        QTest::newRow("name without address")
            << QByteArray("a\r\nhttp://a/\r\nb") << QStringList{u"a"_s, u"b"_s};
        // Reading stops at the first empty line, so the entry after it is not read.
        QTest::newRow("ends at an empty line")
            << QByteArray("a\r\nhttp://a/\r\n\r\nb\r\nhttp://b/\r\n") << QStringList{u"a"_s};
        // Bare line feeds separate lines just as CRLF does.
        QTest::newRow("bare line feeds")
            << QByteArray("a\nhttp://a/\nb\nhttp://b/\n") << QStringList{u"a"_s, u"b"_s};
        // The explicit length of 8 keeps the embedded zero byte in the array; the one expected
        // name is the first five bytes converted through FromAnsi.
        QTest::newRow("binary") << QByteArray("\xfe\xff\x81\x00z\r\n\x01", 8)
                                << QStringList{FromAnsi(QByteArray("\xfe\xff\x81\x00z", 5))};
        // An empty file gives no entries and logs no message.
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }

    void oddFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        WriteBytes(dir, bytes);
        Editor editor(dir);
        QVERIFY(MessageBox::TakeLog().isEmpty());
        QStringList read;
        for (const DictionaryEntry& entry : editor.window.Entries())
            read << entry.Name;
        QCOMPARE(read, names);
        QCOMPARE(editor.List()->count(), names.size());
        // Reading an odd file never rewrites it: its bytes stay exactly as they were written.
        QVERIFY(FileBytes(dir) == bytes);
    }
};

PICORANT_TEST_GUI(tst_frmJishoUrl)
#include "tst_frmjishourl.moc"
