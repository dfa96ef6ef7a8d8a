/*
 * Checks the own-word-list window: listing the list files in its folder, sorting the chosen list's
 * lines into usable entries and left-out lines with reasons, refusing practice for lists that are
 * too short, saving a colour choice at once, and creating a list from a word book's marks. Each
 * test works in its own temporary data folder with a fake shell that records the paths it is asked
 * to open.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/OwnLists.h"
#include "platform/FakeDesktop.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmOwnList.h"
#include "wordbook/WordBook.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void WriteList(const QString& dataDir, const QString& name, const QByteArray& bytes) {
    // Creates the own-list folder first, because the list file is written inside it.
    QDir(dataDir).mkpath(OwnListFolderName());
    WriteBytes(OwnListPath(dataDir, name), bytes);
}

// Builds count distinct CRLF-ended entries, "word" plus two letters: entry 0 is wordaa, entry 1
// wordba, entry 26 wordab.
QByteArray Entries(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "word" + QByteArray(1, char('a' + i % 26)) + QByteArray(1, char('a' + i / 26)) + "\r\n";
    return bytes;
}

} // namespace

class tst_frmOwnList : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() { MessageBox::TakeLog(); }

    // The lists of the folder; the chosen one's usable entries and left-out lines; a list that
    // cannot be used cannot be practised; a colour is kept at once.
    void showsTheLists() {
        QTemporaryDir dir;
        WriteList(dir.path(), u"英検 準2級"_s, "ice cream\r\n" + Entries(25) + "hello!\r\nwordaa\r\n");
        WriteList(dir.path(), u"short"_s, Entries(3));
        FakeShell shell;
        frmOwnList window(dir.path(), u"英検 準2級"_s, 4, shell);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* names = Child<QListWidget>(window, u"lstNames"_s);
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->currentItem()->text(), u"英検 準2級"_s);
        QCOMPARE(Child<QLabel>(window, u"lblStatus"_s)->text(), u"「英検 準2級」　使える単語 25語"_s);
        auto* leftOut = Child<QListWidget>(window, u"lstLeftOut"_s);
        QCOMPARE(leftOut->count(), 3);
        QCOMPARE(leftOut->item(0)->text(),
                 u"1行目　ice cream　… 空白があります（2語以上は _ でつなぎます）。"_s);
        QCOMPARE(leftOut->item(2)->text(), u"28行目　wordaa　… 2行目と同じです。"_s);
        QVERIFY(Child<QPushButton>(window, u"cmdPractise"_s)->isEnabled());

        const auto select = [names](const QString& name) {
            names->setCurrentItem(names->findItems(name, Qt::MatchExactly).value(0));
        };
        select(u"short"_s);
        // Three entries is below the 20 required, so Practise is disabled.
        QVERIFY(Child<QLabel>(window, u"lblStatus"_s)->text().contains(u"少なくとも20語必要です"_s));
        QVERIFY(!Child<QPushButton>(window, u"cmdPractise"_s)->isEnabled());

        select(u"英検 準2級"_s);
        Child<QPushButton>(window, u"cmdColour4"_s)->click();
        // The colour is saved by the click itself, before practice is chosen.
        QCOMPARE(LoadOwnListChoice(dir.path(), u"英検 準2級"_s).Colour, 4);
        QVERIFY(Child<QPushButton>(window, u"cmdColour4"_s)->isChecked());
        Child<QPushButton>(window, u"cmdPractise"_s)->click();
        QCOMPARE(window.Chosen(), u"英検 準2級"_s);

        Child<QPushButton>(window, u"cmdFolder"_s)->click();
        // The folder button asks the shell to open the own-list folder inside the data folder.
        QCOMPARE(shell.Opened, QStringList{QDir(dir.path()).filePath(OwnListFolderName())});
    }

    // No list yet: the window says how to make one, and makes one from a word book's marks.
    void fromTheWordBook() {
        QTemporaryDir dir;
        FakeShell shell;
        frmOwnList window(dir.path(), QString(), 4, shell);
        QVERIFY(Child<QLabel>(window, u"lblStatus"_s)->text().startsWith(u"リストがありません。"_s));
        QVERIFY(!Child<QPushButton>(window, u"cmdPractise"_s)->isEnabled());
        // The failed attempt is reported by exactly one message.
        QVERIFY(!window.CreateFromWordBook(1, u"marks"_s)); // a new word book has no marks
        QCOMPARE(MessageBox::TakeLog().size(), 1);

        QStringList book = NewWordBook(1);
        // Marks every 30th line, 40 in all, so the new list has 40 entries, above the 20 needed.
        for (int i = 0; i < 40; ++i)
            book[i * 30] = SavedLine(WordOf(book[i * 30]), true, QString());
        QString error;
        QVERIFY(WriteWordBook(dir.path(), 1, book, &error));
        QVERIFY(window.CreateFromWordBook(1, u"marks"_s));
        QCOMPARE(window.Shown().Name, u"marks"_s);
        QCOMPARE(window.Shown().Entries.size(), 40);
        QVERIFY(Child<QPushButton>(window, u"cmdPractise"_s)->isEnabled());
        QVERIFY(!window.CreateFromWordBook(1, u"marks"_s)); // never over an existing list
        QCOMPARE(MessageBox::TakeLog().size(), 1);
    }
};

PICORANT_TEST_GUI(tst_frmOwnList)
#include "tst_frmownlist.moc"
