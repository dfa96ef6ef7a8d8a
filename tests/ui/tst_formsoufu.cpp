/*
 * Tests the entry-sending window FormSoufu by working its widgets against a fake shell, clipboard
 * and clock, then checking what it copied, opened, stored and showed. Each window test builds an
 * Entry, which owns a temporary folder, settings, the fakes and the window itself. MessageBox
 * serves as a hook: SetWhileOpen runs a callback while a message or modal window is open,
 * SetNextAnswer fixes its answer, and TakeLog returns what was shown. cleanup resets these hooks
 * after every test. The static helpers OpenRankingSite, Show, PlaceAt and Factor are called
 * directly, and the same file also checks SendToDialog's validation and frmCopyOK's title.
 */
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "records/RankingFile.h"
#include "ui/DesktopOpen.h"
#include "ui/Fonts.h"
#include "ui/FormSoufu.h"
#include "ui/MessageBox.h"
#include "ui/SendToDialog.h"
#include "ui/frmCopyOK.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The configured entry mail address. The automatic mailer opens it as mailto:, and the manual
// mailer appends it to the copied text.
const QString Mail = u"entry@example.jp"_s;
// The mailed text opens and closes with the same banner, one for a new entry and one for an
// update.
const QString NewBanner = u"------------\u3000<\u3000新規参加\u3000>  ------------"_s;
const QString UpdateBanner = u"------------\u3000<\u3000記録更新\u3000>  ------------"_s;

// A record with a time, date and marker only in the basic set, index 0. send also passes it to
// CheckNumber to get the number the mailed text must carry.
EntryRecord BasicOnly() {
    EntryRecord record;
    record.Times = {30.0f, 0, 0, 0};
    record.Dates = {u"12.09.30"_s, {}, {}, {}};
    record.Markers = {3, 0, 0, 0};
    return record;
}

// All three addresses are set, so no missing-address message interrupts a test. missingAddress
// passes an empty ExtraSettings instead.
ExtraSettings Configured() {
    ExtraSettings extra;
    extra.EntryMailAddress = Mail;
    extra.EntryPageAddress = u"http://example.jp/entry/"_s;
    extra.RankingSiteAddress = u"https://example.jp/"_s;
    return extra;
}

// A window over hand-made values, with the fakes a test looks at afterwards.
struct Entry {
    // Members are built in declaration order, so dir, settings, shell and clipboard all exist
    // before window takes references to them and reads dir.path(). The 4 is the step, the argument
    // that size varies. The lambda counts how many times the window calls back when it closes the
    // guide.
    explicit Entry(const EntryRecord& record = BasicOnly(), const ExtraSettings& extra = Configured(),
                   const Settings& stored = {}, const RankingTable& basic = {})
        : settings(stored),
          window(record, settings, basic, extra, dir.path(), shell, clipboard, 4, [this] { ++guideClosed; }) {
    }

    // findChild looks the widget up by object name and returns nullptr if that name is absent, so
    // a renamed widget makes the test crash here.
    QLineEdit* Name() const { return window.findChild<QLineEdit*>(u"txtName"_s); }
    QLabel* Link(const char* name) const { return window.findChild<QLabel*>(QString::fromLatin1(name)); }
    QRadioButton* Option(const char* name) const {
        return window.findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    // Returns the preview's plain text. The window shows the XXXXXX placeholder there in place of
    // the check number.
    QString Preview() const { return window.findChild<QPlainTextEdit*>(u"txtPreview"_s)->toPlainText(); }
    // A real left mouse click on a label, which is how the window's link labels are activated.
    void Click(const char* link) const { QTest::mouseClick(Link(link), Qt::LeftButton); }

    QTemporaryDir dir; // its picorant.ini is where addresses set from the window go
    Settings settings;
    FakeShell shell;
    FakeClipboard clipboard;
    // send expects 1 after a completed send, and refused expects 0.
    int guideClosed = 0;
    FormSoufu window;
};

// Reads the WindowText role, which these tests use both for the red chosen options and for the
// blue or white links.
QColor TextColour(const QWidget& widget) {
    return widget.palette().color(QPalette::WindowText);
}

} // namespace

// Needed so that QTest::addColumn<EntryRecord> and QFETCH can carry records in refused_data.
Q_DECLARE_METATYPE(EntryRecord)

class tst_FormSoufu : public WindowTest {
    Q_OBJECT

private slots:
    // Runs after each test function. It drops the callback, restores the Accepted answer and takes
    // the log, so one test's messages never reach the next test.
    void cleanup() {
        MessageBox::SetWhileOpen({});
        MessageBox::SetNextAnswer(QDialog::Accepted);
        MessageBox::TakeLog();
    }

    // The rows cover new and update entries, the automatic and manual mailer, and a name with
    // leading blanks, which must reach the text unchanged.
    void send_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("byHand");
        QTest::newRow("new, mail program started") << u"Pico"_s << false << false;
        QTest::newRow("update, mail program started") << u"ぴこ"_s << true << false;
        QTest::newRow("update, mail program by hand") << u"Pico"_s << true << true;
        QTest::newRow("leading blanks kept") << u"  Pico"_s << false << true;
    }
    // Sets the name and both options, clicks the mail link, then checks the clipboard text, the
    // stored choices, the window's result and what was shown or opened.
    void send() {
        QFETCH(QString, name);
        QFETCH(bool, update);
        QFETCH(bool, byHand);
        Entry entry;
        entry.window.show();
        entry.Name()->setText(name);
        entry.Option(update ? "optUpdate" : "optNew")->click();
        entry.Option(byHand ? "optManual" : "optAuto")->click();
        bool hiddenWhileNotice = false;
        QString clipboardWhileNotice;
        // This runs while the copy notice is open. It records whether the window was already
        // hidden and the clipboard already filled at that moment.
        MessageBox::SetWhileOpen([&](const QString&) {
            hiddenWhileNotice = !entry.window.isVisible();
            clipboardWhileNotice = entry.clipboard.Contents;
        });
        entry.Click("lblMail");

        const QString text = entry.clipboard.Contents;
        const QString banner = update ? UpdateBanner : NewBanner;
        // The first line is the banner, then CRLF and the name line with the name exactly as
        // typed.
        QVERIFY(text.startsWith(banner + u"\r\n◆掲載名（ハンドルネーム） :  "_s + name + u"\r\n"_s));
        // Only the manual mailer adds the address line, and it comes after the closing banner.
        const QString tail = byHand ? u"\r\n送付先 Address : "_s + Mail : QString();
        QVERIFY2(text.endsWith(u"\r\n"_s + banner + tail), qPrintable(text));
        // The mailed text carries the computed number, never the preview's placeholder.
        const QRegularExpression number(u"◆チェックNO\\.(\\d{3,6})\r\n"_s);
        const QRegularExpressionMatch match = number.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // With default constants the number is the one CheckNumber computes from BasicOnly. The
        // pattern accepts three to six digits.
        QCOMPARE(match.captured(1), CheckNumber(BasicOnly(), CheckNumberConstants{}));
        QVERIFY(!text.contains(u"XXXXXX"_s));

        QCOMPARE(entry.guideClosed, 1);
        // A send stores the name in TextSlots[0], the kind in NumberSlots[0] (1 for update, 0 for
        // new) and the mailer choice in MailerManual.
        QCOMPARE(entry.settings.TextSlots[0], name);
        QCOMPARE(entry.settings.NumberSlots[0], update ? 1 : 0);
        QCOMPARE(entry.settings.MailerManual, byHand);
        QVERIFY(!entry.window.isVisible());
        QCOMPARE(entry.window.result(), int(QDialog::Accepted));
        // With the manual mailer the frmCopyOK notice appears and nothing is opened. With the
        // automatic mailer no message appears and mailto: plus the address is opened.
        if (byHand) {
            QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmCopyOK"_s});
            QVERIFY(hiddenWhileNotice);
            QCOMPARE(clipboardWhileNotice, text);
            QVERIFY(entry.shell.Opened.isEmpty());
        } else {
            QCOMPARE(MessageBox::TakeLog(), QStringList());
            QCOMPARE(entry.shell.Opened, QStringList{u"mailto:"_s + Mail});
        }
    }

    // What stops a send: nothing is stored, copied, opened or closed.
    void refused_data() {
        // nameAfter is what the name field must hold after the refusal; an empty value means it
        // was cleared.
        QTest::addColumn<QString>("name");
        QTest::addColumn<EntryRecord>("record");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("nameAfter");
        // A full-width space plus an ordinary space counts as blank, just like an empty name. The
        // field ends empty in both cases.
        QTest::newRow("blank name") << u"　 "_s << BasicOnly() << Mail << EntryMessages::NoName << QString();
        QTest::newRow("empty name") << QString() << BasicOnly() << Mail << EntryMessages::NoName << QString();
        // An empty record is refused with NoRecordText, and the typed name is kept.
        QTest::newRow("no record") << u"Pico"_s << EntryRecord{} << Mail << NoRecordText << u"Pico"_s;
        // An address carrying CR LF and a second header is refused. The message is NotOpenable
        // followed by the address itself.
        QTest::newRow("address with a second header")
            << u"Pico"_s << BasicOnly() << u"a@example.jp?\r\nBcc:b@example.jp"_s
            << EntryMessages::NotOpenable + u"a@example.jp?\r\nBcc:b@example.jp"_s << u"Pico"_s;
    }
    // The stored name "Old" and the clipboard text "kept" are planted so that any write during the
    // refused send would show up.
    void refused() {
        QFETCH(QString, name);
        QFETCH(EntryRecord, record);
        QFETCH(QString, mail);
        QFETCH(QString, message);
        QFETCH(QString, nameAfter);
        ExtraSettings extra = Configured();
        extra.EntryMailAddress = mail;
        Settings stored;
        stored.TextSlots[0] = u"Old"_s;
        Entry entry(record, extra, stored);
        entry.window.show();
        entry.clipboard.Contents = u"kept"_s;
        entry.Name()->setText(name);
        entry.Click("lblMail");
        QCOMPARE(MessageBox::TakeLog(), QStringList{message});
        QCOMPARE(entry.Name()->text(), nameAfter);
        if (nameAfter.isEmpty())
            QVERIFY(entry.Name()->hasFocus() || QApplication::focusWidget() == nullptr);
        QCOMPARE(entry.clipboard.Contents, u"kept"_s);
        QVERIFY(entry.shell.Opened.isEmpty());
        QCOMPARE(entry.guideClosed, 0);
        QCOMPARE(entry.settings.TextSlots[0], u"Old"_s);
        QVERIFY(entry.window.isVisible());
    }

    // The stored name and kind, or without a stored name those of the basic set's slot 108.
    void openingChoices_data() {
        // storedKind is written to NumberSlots[0]: 0 means new and 1 means update.
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<int>("storedKind");
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("update");
        QTest::newRow("stored new") << u"Pico"_s << 0 << false << u"Pico"_s << false;
        QTest::newRow("stored update, by hand") << u"Pico"_s << 1 << true << u"Pico"_s << true;
        // With no stored name, the field takes the name in basic[BestLaps] and Update is checked,
        // even though the stored kind is 0.
        QTest::newRow("from the ranking") << QString() << 0 << false << u"ランカー"_s << true;
        // A 20-character stored name shows as 15 characters in the field.
        QTest::newRow("longer than the field")
            << QString(20, u'W') << 0 << false << QString(15, u'W') << false;
    }
    // The window is never shown. The choices must already be in place straight after construction.
    void openingChoices() {
        QFETCH(QString, storedName);
        QFETCH(int, storedKind);
        QFETCH(bool, byHand);
        QFETCH(QString, name);
        QFETCH(bool, update);
        Settings stored;
        stored.TextSlots[0] = storedName;
        stored.NumberSlots[0] = storedKind;
        stored.MailerManual = byHand;
        RankingTable basic{};
        basic[RankingSlot::BestLaps].Name = u"ランカー"_s;
        basic[RankingSlot::BestLaps].Misses = 1;
        Entry entry(BasicOnly(), Configured(), stored, basic);
        QCOMPARE(entry.Name()->text(), name);
        QCOMPARE(entry.Option("optUpdate")->isChecked(), update);
        QCOMPARE(entry.Option("optNew")->isChecked(), !update);
        QCOMPARE(entry.Option("optManual")->isChecked(), byHand);
        // The chosen options in red, the promise of a started mail program struck through by hand.
        const QColor red(255, 0, 0);
        // The checked option of each pair is red. For the kind pair, the unchecked option must not
        // be red.
        QCOMPARE(TextColour(*entry.Option(update ? "optUpdate" : "optNew")), red);
        QVERIFY(TextColour(*entry.Option(update ? "optNew" : "optUpdate")) != red);
        QCOMPARE(TextColour(*entry.Option(byHand ? "optManual" : "optAuto")), red);
        QCOMPARE(entry.Link("lblInfo2")->font().strikeOut(), byHand);
        // The preview names the entry as stored, before the field cuts it to its length.
        const QString previewName = storedName.isEmpty() ? u"ランカー"_s : storedName;
        // Carriage returns are removed so the first line can be compared up to a plain newline.
        QVERIFY(
            entry.Preview().remove(u'\r').startsWith(u"◆掲載名（ハンドルネーム）: "_s + previewName + u'\n'));
        QVERIFY(entry.Preview().contains(u" ◆チェックNO.XXXXXX"_s));
    }

    // Choosing the mailer is stored at once, also when the window is then cancelled.
    void mailerStoredAtOnce() {
        // Leaves the Settings with its defaults, so the stored name starts empty.
        Entry entry;
        entry.window.show();
        // A click on the mailer option writes MailerManual at once, and strikes through lblInfo2
        // when set to manual.
        entry.Option("optManual")->click();
        QVERIFY(entry.settings.MailerManual);
        QVERIFY(entry.Link("lblInfo2")->font().strikeOut());
        entry.Option("optNew")->click();
        entry.Name()->setText(u"Other"_s);
        // Escape closes the window without sending, so the name and kind choices are neither
        // stored nor copied.
        QTest::keyClick(&entry.window, Qt::Key_Escape);
        QVERIFY(!entry.window.isVisible());
        QVERIFY(entry.settings.MailerManual);
        QVERIFY(entry.settings.TextSlots[0].isEmpty());
        QVERIFY(entry.clipboard.Contents.isEmpty());
        // The option still writes the setting after the window has closed.
        entry.Option("optAuto")->click();
        QVERIFY(!entry.settings.MailerManual);
    }

    // For a record with no times, the whole preview is exactly NoRecordText.
    void noRecordPreview() {
        Entry entry(EntryRecord{});
        QCOMPARE(entry.Preview(), NoRecordText);
    }

    // Rows: a configured page is opened. When the desktop reports failure, the open is still
    // attempted and CannotOpenMessage is shown. A local program path is never passed to the shell.
    void entryPage_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("desktopFails");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("configured") << u"http://example.jp/entry/"_s << false
                                    << QStringList{u"http://example.jp/entry/"_s} << QStringList();
        QTest::newRow("the desktop cannot open it")
            << u"http://example.jp/entry/"_s << true << QStringList{u"http://example.jp/entry/"_s}
            << QStringList{CannotOpenMessage(u"http://example.jp/entry/"_s)};
        QTest::newRow("a local program")
            << u"C:\\Windows\\calc.exe"_s << false << QStringList()
            << QStringList{EntryMessages::NotOpenable + u"C:\\Windows\\calc.exe"_s};
    }
    // The entry page link only opens the page. The window stays open and the clipboard is left
    // untouched.
    void entryPage() {
        QFETCH(QString, address);
        QFETCH(bool, desktopFails);
        ExtraSettings extra = Configured();
        extra.EntryPageAddress = address;
        Entry entry(BasicOnly(), extra);
        entry.shell.Fails = desktopFails;
        entry.window.show();
        entry.Click("lblPage");
        QTEST(entry.shell.Opened, "opened");
        QTEST(MessageBox::TakeLog(), "log");
        QVERIFY(entry.window.isVisible());
        QVERIFY(entry.clipboard.Contents.isEmpty());
    }

    // The same cases as entryPage, for the ranking site. A file: URL is refused before reaching
    // the shell.
    void rankingSite_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("desktopFails");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("configured") << u"https://example.jp/"_s << false
                                    << QStringList{u"https://example.jp/"_s} << QStringList();
        QTest::newRow("the desktop cannot open it")
            << u"https://example.jp/"_s << true << QStringList{u"https://example.jp/"_s}
            << QStringList{CannotOpenMessage(u"https://example.jp/"_s)};
        QTest::newRow("a file") << u"file:///etc/passwd"_s << false << QStringList()
                                << QStringList{EntryMessages::NotOpenable + u"file:///etc/passwd"_s};
    }
    // OpenRankingSite takes no ExtraSettings argument and reads the address from the given folder,
    // so the address is saved to DataDir first.
    void rankingSite() {
        QFETCH(QString, address);
        QFETCH(bool, desktopFails);
        ExtraSettings extra;
        extra.RankingSiteAddress = address;
        QString error;
        QVERIFY2(extra.Save(DataDir(), &error), qPrintable(error));
        FakeShell shell;
        shell.Fails = desktopFails;
        QWidget mainWindow;
        FormSoufu::OpenRankingSite(mainWindow, shell, DataDir(), 4);
        QTEST(shell.Opened, "opened");
        QTEST(MessageBox::TakeLog(), "log");
    }

    // The entry is on the clipboard even when no mail program starts, and the message says so.
    void mailProgramThatCannotStart() {
        Entry entry;
        // With Fails set, the fake shell reports that the open did not succeed.
        entry.shell.Fails = true;
        entry.window.show();
        entry.Name()->setText(u"Pico"_s);
        entry.Option("optAuto")->click();
        entry.Click("lblMail");
        QCOMPARE(
            MessageBox::TakeLog(),
            QStringList{u"メールソフトを起動できませんでした。記録はクリップボードにコピーされています。"_s});
        // The text is copied before the mailer is started, so it remains on the clipboard after
        // the failure.
        QVERIFY(entry.clipboard.Contents.contains(u"◆チェックNO."_s));
    }

    // A missing address: the message names picorant.ini by its full path and offers the send-to
    // settings; what is set there is saved and used at once.
    void missingAddress_data() {
        QTest::addColumn<QString>("link"); // the mail or entry page link, or F8's ranking site
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("opened");
        // OK only closes the message. ChooseSettings opens SendToDialog with the typed value. If
        // the box is left empty, nothing is saved or opened.
        QTest::newRow("mail, OK") << u"lblMail"_s << false << QString() << QStringList();
        QTest::newRow("mail, set") << u"lblMail"_s << true << Mail << QStringList{u"mailto:"_s + Mail};
        QTest::newRow("mail, left empty") << u"lblMail"_s << true << QString() << QStringList();
        QTest::newRow("entry page, OK") << u"lblPage"_s << false << QString() << QStringList();
        QTest::newRow("entry page, set") << u"lblPage"_s << true << u"http://example.jp/entry/"_s
                                         << QStringList{u"http://example.jp/entry/"_s};
        QTest::newRow("ranking site, OK") << u"F8"_s << false << QString() << QStringList();
        QTest::newRow("ranking site, set")
            << u"F8"_s << true << u"https://example.jp/"_s << QStringList{u"https://example.jp/"_s};
    }
    // box is the SendToDialog field that belongs to the link under test.
    void missingAddress() {
        QFETCH(QString, link);
        QFETCH(bool, settings);
        QFETCH(QString, typed);
        const QString box = link == u"lblMail"_s   ? u"txtMail"_s
                            : link == u"lblPage"_s ? u"txtPage"_s
                                                   : u"txtSite"_s;
        QWidget mainWindow;
        Entry entry(BasicOnly(), ExtraSettings{});
        // F8 reads picorant.ini from DataDir, while the window links read it from the entry's
        // temporary folder.
        const QString dir = link == u"F8"_s ? DataDir() : entry.dir.path();
        // Answering the missing-address message with ChooseSettings makes the code open
        // SendToDialog next.
        MessageBox::SetNextAnswer(settings ? SendToDialog::ChooseSettings : int(QMessageBox::Ok));
        // Fills the dialog while it is modal and presses OK, since control returns here only after
        // it closes.
        MessageBox::SetWhileOpen([&](const QString& what) {
            if (what != u"SendToDialog"_s)
                return;
            // For F8 the dialog belongs to the main window, and otherwise to the entry window.
            auto* dialog = (link == u"F8"_s ? static_cast<QWidget&>(mainWindow) : entry.window)
                               .findChild<SendToDialog*>();
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(box)->setText(typed);
            dialog->findChild<QPushButton*>(u"cmdOK"_s)->click();
        });
        if (link == u"F8"_s) {
            FormSoufu::OpenRankingSite(mainWindow, entry.shell, dir, 4);
        } else {
            entry.window.show();
            entry.Name()->setText(u"Pico"_s);
            entry.Click(link.toLatin1().constData());
        }
        const QString message = link == u"lblMail"_s   ? EntryMessages::NoMailAddress(dir)
                                : link == u"lblPage"_s ? EntryMessages::NoEntryPage(dir)
                                                       : EntryMessages::NoRankingSite(dir);
        const QString path = QDir::toNativeSeparators(QDir(dir).filePath(u"picorant.ini"_s));
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(message.contains(SendToDialog::Caption()));
        // With settings chosen, the log holds the message followed by the dialog's name.
        const QStringList log = settings ? QStringList{message, u"SendToDialog"_s} : QStringList{message};
        QCOMPARE(MessageBox::TakeLog(), log);
        QTEST(entry.shell.Opened, "opened");
        const ExtraSettings saved = ExtraSettings::Load(dir);
        // Every row sets at most one address, so the three saved values joined together must equal
        // the typed text.
        QCOMPARE(saved.EntryMailAddress + saved.EntryPageAddress + saved.RankingSiteAddress, typed);
        if (link != u"F8"_s && !typed.isEmpty())
            QVERIFY(entry.Link(link.toLatin1().constData())->text().contains(typed.left(10)));
    }

    // The send-to settings keep only what the entry and F8 would open, and leave picorant.ini's
    // other keys as they were.
    void sendToSettings_data() {
        // Each row fills the three boxes and names the box a refusal must leave focused.
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("refusedIn"); // the box that keeps the focus; empty when saved
        // An upper-case HTTPS scheme is accepted as it is typed.
        QTest::newRow("all three") << Mail << u"http://example.jp/entry/"_s << u"HTTPS://example.jp/"_s
                                   << QString();
        QTest::newRow("all empty") << QString() << QString() << QString() << QString();
        // Blanks around the mail address are trimmed before it is saved.
        QTest::newRow("blanks around") << u" "_s + Mail + u" "_s << QString() << QString() << QString();
        // The refused rows are: a mail address with no dot in its domain, a mail address with a
        // query header, a file: page, a page containing a blank, a mailto: site and a site with no
        // scheme.
        QTest::newRow("mail without a domain")
            << u"entry@localhost"_s << QString() << QString() << u"txtMail"_s;
        QTest::newRow("mail with a header")
            << u"a@example.jp?bcc=b@example.jp"_s << QString() << QString() << u"txtMail"_s;
        QTest::newRow("page is a file") << Mail << u"file:///etc/passwd"_s << QString() << u"txtPage"_s;
        QTest::newRow("page with a blank") << Mail << u"http://example.jp/ -x"_s << QString() << u"txtPage"_s;
        QTest::newRow("site is a mail address")
            << Mail << QString() << u"mailto:a@example.jp"_s << u"txtSite"_s;
        QTest::newRow("site without a scheme") << Mail << QString() << u"www.example.jp"_s << u"txtSite"_s;
    }
    // KeyboardGuard is set to false beforehand, so the test can see that saving leaves other keys
    // alone.
    void sendToSettings() {
        QFETCH(QString, mail);
        QFETCH(QString, page);
        QFETCH(QString, site);
        QFETCH(QString, refusedIn);
        ExtraSettings before;
        before.KeyboardGuard = false;
        before.EntryPageAddress = u"http://old.example.jp/"_s;
        QString error;
        QVERIFY2(before.Save(DataDir(), &error), qPrintable(error));
        SendToDialog dialog(DataDir(), 4);
        QVERIFY(ShowActive(dialog));
        // The dialog opens with the addresses already saved in the file.
        QCOMPARE(dialog.findChild<QLineEdit*>(u"txtPage"_s)->text(), before.EntryPageAddress);
        dialog.findChild<QLineEdit*>(u"txtMail"_s)->setText(mail);
        dialog.findChild<QLineEdit*>(u"txtPage"_s)->setText(page);
        dialog.findChild<QLineEdit*>(u"txtSite"_s)->setText(site);
        dialog.findChild<QPushButton*>(u"cmdOK"_s)->click();
        const ExtraSettings after = ExtraSettings::Load(DataDir());
        // The key that is not an address survives both a save and a refusal.
        QVERIFY(!after.KeyboardGuard);
        if (refusedIn.isEmpty()) {
            QCOMPARE(MessageBox::TakeLog(), QStringList());
            QVERIFY(dialog.WasSaved());
            QVERIFY(!dialog.isVisible());
            // Only the mail address is trimmed. The page and site are saved exactly as typed.
            QCOMPARE(after.EntryMailAddress, mail.trimmed());
            QCOMPARE(after.EntryPageAddress, page);
            QCOMPARE(after.RankingSiteAddress, site);
        } else {
            // A refusal shows a single message, keeps the dialog open, writes nothing and puts
            // focus on the offending box.
            QCOMPARE(MessageBox::TakeLog().size(), 1);
            QVERIFY(!dialog.WasSaved());
            QVERIFY(dialog.isVisible());
            QCOMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit*>(refusedIn));
            QCOMPARE(after.EntryPageAddress, before.EntryPageAddress);
            QCOMPARE(after.EntryMailAddress, QString());
        }
    }

    // Links turn white under the pointer and blue again when it leaves.
    void linkHover() {
        // The window is not shown. Enter and Leave events are sent straight to each label.
        Entry entry;
        // Each link starts blue, turns white on Enter, turns blue again on Leave, and stays
        // underlined throughout.
        for (const char* name : {"lblMail", "lblPage"}) {
            QLabel* link = entry.Link(name);
            QCOMPARE(TextColour(*link), QColor(0, 0, 255));
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(link, &enter);
            QCOMPARE(TextColour(*link), QColor(Qt::white));
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(link, &leave);
            QCOMPARE(TextColour(*link), QColor(0, 0, 255));
            QVERIFY(link->font().underline());
        }
        QCOMPARE(entry.Link("lblMail")->toolTip(), u" クリック！"_s);
    }

    // The window reads the four rankings when it opens; one it cannot read gives its set no
    // record and is named in a message; missing ones are created empty.
    void showReadsTheRankings() {
        // Set 0 and set 1 get files, set 2 gets a folder that cannot be read, and set 3 gets
        // nothing.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RankingTable basic{};
        basic[0] = {u"Pico"_s, 30.0f, {}, 0, u"12.09.30"_s};
        RankingTable other{};
        other[0] = {u"Pico"_s, 45.5f, {}, 0, u"12.10.02"_s};
        QString error;
        QVERIFY(WriteRankingFile(dir.path(), 0, basic, &error));
        QVERIFY(WriteRankingFile(dir.path(), 1, other, &error));
        // A folder where a ranking file should be cannot be read, whoever runs the test.
        QVERIFY(QDir(dir.path()).mkdir(RankingFileName(2)));
        FakeClock clock;
        // The Program reads its rankings from this folder and uses the fake clock.
        Program program(dir.path(), clock);
        QWidget mainWindow;
        // Moving the main window makes the expected placement depend on its position.
        mainWindow.move(40, 30);
        FakeShell shell;
        FakeClipboard clipboard;
        EntryRecord seen;
        QPoint openedAt;
        // Show keeps the window open until it returns, so the record and position are captured
        // while the log entry FormSoufu is open.
        MessageBox::SetWhileOpen([&](const QString& what) {
            if (what != u"FormSoufu"_s)
                return;
            auto* window = mainWindow.findChild<FormSoufu*>();
            QVERIFY(window);
            seen = window->Record();
            openedAt = window->pos();
        });
        // The second value, 810, is the frame height that PlaceAt uses.
        const FrameSize frame{120, 810, 300};
        FormSoufu::Show(mainWindow, program, shell, clipboard, Configured(), 4, false, frame);
        const QStringList log = MessageBox::TakeLog();
        // The unreadable set is reported first, and only then does the window open.
        QCOMPARE(log.size(), 2);
        QVERIFY2(log[0].contains(RankingFileName(2)), qPrintable(log[0]));
        QCOMPARE(log[1], u"FormSoufu"_s);
        // Sets 0 and 1 supply their times. Set 2 cannot be read and set 3 is new, so both give 0.
        QCOMPARE(seen.Times, (std::array<float, 4>{30.0f, 45.5f, 0, 0}));
        QCOMPARE(seen.Dates[0], u"12.09.30"_s);
        QVERIFY(QFile::exists(QDir(dir.path()).filePath(RankingFileName(3))));
        QCOMPARE(openedAt, FormSoufu::PlaceAt(mainWindow.frameGeometry(), frame, 4));
    }

    // Over the main window: its left edge, its top plus the frame less the thin rule.
    void placement_data() {
        // at is the window's top-left corner for the main window's frame rectangle at (100, 200).
        QTest::addColumn<int>("step");
        QTest::addColumn<QPoint>("at");
        // Frame height 810 twips = 54 px; the rule is 45 twips (3 px) at step 4.
        QTest::newRow("step 4") << 4 << QPoint(100, 200 + 54 - 3);
        // At step 1 the same 45-twip rule comes to 4 px, so y is 200 + 54 - 4 = 250.
        QTest::newRow("step 1") << 1 << QPoint(100, 200 + 54 - 4);
    }
    void placement() {
        QFETCH(int, step);
        QTEST(FormSoufu::PlaceAt(QRect(100, 200, 700, 500), FrameSize{120, 810, 300}, step), "at");
    }

    // The height grows by (factor - 1) x 4620 twips from step 4; the width is the main window's.
    void size_data() {
        // Factor returns these values exactly; step 4 is the base at 1.0.
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("factor");
        QTest::newRow("1") << 1 << 1.351;
        QTest::newRow("2") << 2 << 1.294;
        QTest::newRow("3") << 3 << 1.143;
        QTest::newRow("4") << 4 << 1.0;
        QTest::newRow("5") << 5 << 0.94;
    }
    // For step 1: 5280 + 0.351 x 4620 = 5280 + 1621.62 = 6901.62 twips, which ToPixels converts.
    // Step 5 gives 5280 - 277.2 = 5002.8.
    void size() {
        QFETCH(int, step);
        QFETCH(double, factor);
        QCOMPARE(FormSoufu::Factor(step), factor);
        FakeShell shell;
        FakeClipboard clipboard;
        Settings settings;
        FormSoufu window(BasicOnly(), settings, {}, Configured(), DataDir(), shell, clipboard, step);
        QCOMPARE(window.height(), ToPixels(5280 + (factor - 1) * 4620));
        // The width comes from the main layout's client width for the same step.
        QCOMPARE(window.width(), ToPixels(MainLayout::ForStep(step).ClientWidth));
        // The copy notice is built at the same step, and its title is checked.
        frmCopyOK notice(step);
        QCOMPARE(notice.windowTitle(), u"記録をお待ちしています"_s);
    }
};

PICORANT_TEST_GUI(tst_FormSoufu)
#include "tst_formsoufu.moc"
