/*
 * Tests frmKidou, the monthly start-up log window. The window lists the month files of the EW起動ログ
 * folder, shows one month's lines in a chosen order, and sums them in nine summary cells. It keeps
 * the order code in the Settings number slot StartupLogOrder. Fixtures write September's file
 * (1209Boot.txt) by hand with Line, and each window gets the data folder, a date standing for
 * today, Settings and a size step. The tests cover captions, the empty file made for the current
 * month, each order and its persistence, closing keys, sizes and column alignment, garbled input,
 * and the static Show and PlaceOver.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Program.h"
#include "platform/FakeClock.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/frmKidou.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Today for most tests: month 1210, which has no file until the window makes one.
const QDate October3(2012, 10, 3);

// A start-up log line written out by hand from the layout.
QByteArray Line(int day, int usage, int runSeconds, int runs, int abortSeconds, const char* aborts) {
    // The day is zero-padded to two digits; usage is padded to six columns, and the other three
    // numbers to five. So usage 3723 becomes "  3723" and day 1 becomes "Sep.01.12". The aborts
    // text is used as given.
    return u"Sep.%1.12, 23:50:00, Oct.01.12, 00:10:00, "_s.arg(day, 2, 10, QChar(u'0')).toLatin1() +
           QByteArray::number(usage).rightJustified(6, ' ') + ", " +
           QByteArray::number(runSeconds).rightJustified(5, ' ') + "," +
           QByteArray::number(runs).rightJustified(5, ' ') + ", " +
           QByteArray::number(abortSeconds).rightJustified(5, ' ') + "," + aborts + "\r\n";
}

// Three sessions of September: the second did not log aborted runs.
QByteArray September() {
    // Usage 3723, 59 and 1200 s; runs 12, 0 and 12; aborts 3, unlogged ("-") and 5.
    return Line(1, 3723, 345, 12, 20, "    3") + Line(2, 59, 0, 0, 0, "    -") +
           Line(3, 1200, 120, 12, 60, "    5");
}

// Makes the log folder, writes September's file and returns the data folder path.
QString DataWithSeptember(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath(u"EW起動ログ"_s);
    WriteBytes(dir.filePath(u"EW起動ログ/1209Boot.txt"_s), September());
    return dir.path();
}

QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items << list.item(row)->text();
    return items;
}

QStringList Numbers(const QListWidget& list) {
    // Takes each line's first four characters, the right-aligned No column, so "   3" gives "3".
    QStringList numbers;
    for (const QString& line : Items(list))
        numbers << line.left(4).trimmed();
    return numbers;
}

QStringList SummaryTexts(const frmKidou& window) {
    QStringList texts;
    for (int cell = 0; cell < frmKidou::SummaryCellCount; ++cell)
        texts << window.Summary(frmKidou::SummaryCell(cell)).text();
    return texts;
}

} // namespace

class tst_frmKidou : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() { MessageBox::TakeLog(); }

    void captions() {
        QTemporaryDir dir;
        Settings settings;
        const frmKidou window(DataWithSeptember(dir), October3, settings, 4);
        QStringList columns;
        for (int i = 0; i < 8; ++i)
            columns << window.findChild<QLabel*>(u"lblColumn%1"_s.arg(i))->text();
        QCOMPARE(columns, (QStringList{u"   No"_s, u"起動日"_s, u"起動時刻"_s, u"終了日"_s, u"終了時刻"_s,
                                       u"使用時間"_s, u"打切時間計・回数"_s, u"Esc時間計・回数"_s}));
        QCOMPARE(Items(window.Orders()), (QStringList{u"日付昇順"_s, u"日付降順"_s, u"使用時間順"_s,
                                                      u"打切回数順"_s, u"Esc 回数順"_s}));
        QStringList summary;
        for (int i = 0; i < frmKidou::SummaryCellCount; ++i)
            summary << window.findChild<QLabel*>(u"lblSummaryCaption%1"_s.arg(i))->text();
        QCOMPARE(summary, (QStringList{u"平均使用時間"_s, u"総起動回数"_s, u"総使用時間 m"_s,
                                       u"平均打切回数"_s, u"総打切回数"_s, u"総打切時間 m"_s,
                                       u"平均Esc回数"_s, u"総Esc回数"_s, u"総Esc時間 m"_s}));
        // The lines use the Gothic font, which the column alignment in sizes() relies on.
        QCOMPARE(window.Lines().font().family(), Fonts::Gothic);
    }

    // This month has no file before its first shutdown: it is made, listed first and shown empty.
    void opensThisMonthEmpty() {
        QTemporaryDir dir;
        Settings settings;
        frmKidou window(DataWithSeptember(dir), October3, settings, 4);
        QVERIFY(window.Problem().isEmpty());
        // The current month's file is created on opening, even though it is empty.
        QVERIFY(QFileInfo::exists(dir.filePath(u"EW起動ログ/1210Boot.txt"_s)));
        // Months are listed newest first, and the current month is selected.
        QCOMPARE(Items(window.Months()), (QStringList{u"1210log"_s, u"1209log"_s}));
        QCOMPARE(window.Months().currentRow(), 0);
        QCOMPARE(window.Lines().count(), 0);
        QCOMPARE(window.windowTitle(), u"月別起動終了履歴　-　1210日付降順"_s);
        // An empty month sums to zeros in every cell.
        QCOMPARE(SummaryTexts(window), (QStringList{u"00:00:00"_s, u"0"_s, u"00:00"_s, u"0"_s, u"0"_s,
                                                    u"00:00"_s, u"0"_s, u"0"_s, u"00:00"_s}));

        // Row 1 is September. Its sums are 4982 / 3 ≈ 1660.7 s, shown as 00:27:41, and 4982 s as
        // 01:23. Runs give 24 / 3 = 8 and 465 s as 00:07. Aborts 3 + 5 = 8, averaged over the two
        // logged lines only, give 4; 80 s shows as 00:01.
        window.ChooseMonth(1);
        QCOMPARE(window.windowTitle(), u"月別起動終了履歴　-　1209日付降順"_s);
        // Usage 1200 s prints as "--h20m00s" and 120 s of runs as "--h02m--s", with dashes in the
        // blank places.
        QCOMPARE(Items(window.Lines()).first(),
                 u"   3  Sep.03.12  23:50:00  -  Oct.01.12  00:10:00    --h20m00s    "
                 u"--h02m--s   12   --h01m--s    5"_s);
        QCOMPARE(Numbers(window.Lines()), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
        // Usage 4982 s over 3 starts; 24 runs in 465 s; aborted runs of lines 1 and 3 only.
        QCOMPARE(SummaryTexts(window), (QStringList{u"00:27:41"_s, u"3"_s, u"01:23"_s, u"8"_s, u"24"_s,
                                                    u"00:07"_s, u"4"_s, u"8"_s, u"00:01"_s}));
    }

    // The order kept in number slot 4 is shown first; choosing one keeps its code there.
    void orders_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("name");
        // Stored code 0 is list row 1: row 0 is code 1 (date ascending).
        QTest::newRow("date descending") << 0 << 1 << QStringList{u"3"_s, u"2"_s, u"1"_s} << u"日付降順"_s;
        QTest::newRow("date ascending") << 1 << 0 << QStringList{u"1"_s, u"2"_s, u"3"_s} << u"日付昇順"_s;
        QTest::newRow("usage") << 2 << 2 << QStringList{u"1"_s, u"3"_s, u"2"_s} << u"使用時間順"_s;
        QTest::newRow("finished runs, the later first")
            << 3 << 3 << QStringList{u"3"_s, u"1"_s, u"2"_s} << u"打切回数順"_s;
        QTest::newRow("aborted runs, unlogged last")
            << 4 << 4 << QStringList{u"3"_s, u"1"_s, u"2"_s} << u"Esc回数順"_s;
        // An unknown code falls back to date descending, row 1.
        QTest::newRow("unknown code") << 12 << 1 << QStringList{u"3"_s, u"2"_s, u"1"_s} << u"日付降順"_s;
    }
    void orders() {
        QFETCH(int, stored);
        QFETCH(int, row);
        QTemporaryDir dir;
        Settings settings;
        settings.Number(NumberSlot::StartupLogOrder) = stored;
        // The 30th of September makes 1209 the current month, so its lines are shown at once.
        frmKidou window(DataWithSeptember(dir), QDate(2012, 9, 30), settings, 4);
        QCOMPARE(window.Orders().currentRow(), row);
        QTEST(Numbers(window.Lines()), "numbers");
        QFETCH(QString, name);
        QCOMPARE(window.windowTitle(), u"月別起動終了履歴　-　1209"_s + name);
        QCOMPARE(settings.Number(NumberSlot::StartupLogOrder), stored); // kept until one is chosen

        // Choosing by the list: its code goes to slot 4 and the list refills.
        auto& orders = const_cast<QListWidget&>(window.Orders());
        // Each row writes its OrderItems code to the slot and re-sorts. The loop ends on the last
        // row, the aborts order.
        for (int pick = 0; pick < StartupOrderCount; ++pick) {
            orders.setCurrentRow(pick);
            QCOMPARE(settings.Number(NumberSlot::StartupLogOrder),
                     int(frmKidou::OrderItems[std::size_t(pick)]));
            QCOMPARE(window.Order(), frmKidou::OrderItems[std::size_t(pick)]);
        }
        QCOMPARE(Numbers(window.Lines()), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
        orders.setCurrentRow(0);
        // Row 0 writes code 1, date ascending.
        QCOMPARE(settings.Number(NumberSlot::StartupLogOrder), 1);
        QCOMPARE(Numbers(window.Lines()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(window.windowTitle(), u"月別起動終了履歴　-　1209日付昇順"_s);
    }

    // Space or Enter close the window from the lists; clicking a line moves to the order list.
    void keys_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        // Three keys in each of the three lists: nine rows.
        for (const char* list : {"lstLog", "lstOrder", "lstMonth"}) {
            QTest::addRow("%s, Space", list) << QString::fromLatin1(list) << int(Qt::Key_Space);
            QTest::addRow("%s, Enter", list) << QString::fromLatin1(list) << int(Qt::Key_Return);
            QTest::addRow("%s, keypad Enter", list) << QString::fromLatin1(list) << int(Qt::Key_Enter);
        }
    }
    void keys() {
        QFETCH(QString, list);
        QFETCH(int, key);
        QTemporaryDir dir;
        Settings settings;
        frmKidou window(DataWithSeptember(dir), QDate(2012, 9, 30), settings, 4);
        // The window must be active for key clicks to reach the focused list.
        QVERIFY(ShowActive(window));
        auto* widget = window.findChild<QListWidget*>(list);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Down); // moving in a list keeps the window open
        QVERIFY(window.isVisible());
        QTest::keyClick(widget, Qt::Key(key));
        QVERIFY(!window.isVisible());
        // Closing by key accepts the dialog.
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void clickOnALineFocusesTheOrders() {
        QTemporaryDir dir;
        Settings settings;
        frmKidou window(DataWithSeptember(dir), QDate(2012, 9, 30), settings, 4);
        QVERIFY(ShowActive(window));
        auto& lines = const_cast<QListWidget&>(window.Lines());
        const QRect second = lines.visualItemRect(lines.item(1));
        // Clicks the second line of the log list.
        QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, second.center());
        // Focus moves to the order list and the window stays open.
        QCOMPARE(QApplication::focusWidget(), &window.Orders());
        QVERIFY(window.isVisible());
    }

    // Each size step: the main window's factor; the widest line fits without a horizontal
    // scroll; each caption stands over its field; the order list shows its five items.
    void sizes_data() {
        QTest::addColumn<int>("step");
        // One row for each size step, from 1 to SizeStepCount.
        for (int step = 1; step <= SizeStepCount; ++step)
            QTest::addRow("step %d", step) << step;
    }
    void sizes() {
        QFETCH(int, step);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"EW起動ログ"_s);
        // The widest values a line takes: a day of use less a second, five-digit fields.
        WriteBytes(dir.filePath(u"EW起動ログ/1210Boot.txt"_s),
                   Line(30, 86399, 99999, 99999, 99999, "99999") + Line(30, 0, 0, 0, 0, "    -"));
        Settings settings;
        frmKidou window(dir.path(), October3, settings, step);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Window size is a fixed base size times the step's Scale, converted with ToPixels.
        const double s = MainLayout::ForStep(step).Scale;
        QCOMPARE(window.size(), QSize(ToPixels(9840 * s), ToPixels(5430 * s)));

        const QListWidget& lines = window.Lines();
        QCOMPARE(lines.count(), 2);
        const QFontMetrics metrics(lines.font());
        const int textLeft = lines.visualItemRect(lines.item(0)).left();
        const QString widest = lines.item(0)->text();
        // The widest line is 97 characters long.
        QCOMPARE(widest.size(), 97);
        // Text width, the left inset counted on both sides, and 8 spare pixels must all fit in the
        // viewport, so no horizontal scroll bar is needed.
        QVERIFY2(metrics.horizontalAdvance(widest) + 2 * textLeft + 8 <= lines.viewport()->width(),
                 qPrintable(u"%1 + margins > %2"_s.arg(metrics.horizontalAdvance(widest))
                                .arg(lines.viewport()->width())));

        const QPoint origin = lines.viewport()->mapTo(&window, QPoint(0, 0));
        // Character offsets where each field starts in a line, e.g. 6 for the start date and 30
        // for the end date.
        const int columns[] = {0, 6, 17, 30, 41, 53, 66, 83};
        for (int i = 0; i < 8; ++i) {
            const auto* caption = window.findChild<QLabel*>(u"lblColumn%1"_s.arg(i));
            const int fieldLeft = origin.x() + textLeft + metrics.horizontalAdvance(widest.left(columns[i]));
            // Each caption's text must start within 4 px of its field's start, measured in the
            // list's font.
            QVERIFY2(qAbs(caption->x() + caption->contentsRect().left() - fieldLeft) <= 4,
                     qPrintable(caption->text() + u" at "_s + QString::number(caption->x())));
            // Every caption stands above the list.
            QVERIFY(caption->geometry().bottom() < lines.geometry().top());
        }

        const QListWidget& orders = window.Orders();
        // The fifth order item must be fully inside the order list's viewport.
        const QRect last = orders.visualItemRect(orders.item(StartupOrderCount - 1));
        QVERIFY(orders.viewport()->rect().contains(last));
        QVERIFY(window.rect().contains(window.findChild<QPushButton*>(u"cmdOK"_s)->geometry()));
    }

    // A binary month file shows garbled lines; the window opens and sorts them.
    void binaryMonth() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"EW起動ログ"_s);
        // A repeatable pattern of non-text bytes, the first of them zero.
        QByteArray noise(3000, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919) % 251);
        WriteBytes(dir.filePath(u"EW起動ログ/1210Boot.txt"_s), noise);
        Settings settings;
        // Order 4 sorts on the aborts field, which is garbled here.
        settings.Number(NumberSlot::StartupLogOrder) = 4;
        frmKidou window(dir.path(), October3, settings, 4);
        QVERIFY(window.Problem().isEmpty());
        QVERIFY(window.Lines().count() > 0);
        for (const QString& line : Items(window.Lines()))
            QVERIFY(std::none_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x20; }));
    }

    // Show: the folder is made when missing, and the window opens centred on the main window.
    void showMakesTheFolder() {
        QTemporaryDir dir;
        FakeClock clock;
        clock.SetDate(October3);
        // A program on an empty data folder, with its clock set to the third of October.
        Program program(dir.path(), clock);
        QWidget mainWindow;
        mainWindow.setGeometry(100, 80, 700, 400);
        QPoint openedAt;
        QSize openedSize;
        // The callback is run during Show, logged as "frmKidou". It finds the window as a child of
        // mainWindow and records its place and size before Show returns.
        MessageBox::SetWhileOpen([&](const QString&) {
            auto* window = mainWindow.findChild<frmKidou*>();
            QVERIFY(window);
            openedAt = window->pos();
            openedSize = window->size();
            // Only the current month is listed, since the folder was empty.
            QCOMPARE(Items(window->Months()), QStringList{u"1210log"_s});
        });
        frmKidou::Show(mainWindow, program, clock, 4, FrameSize{});
        MessageBox::SetWhileOpen({});
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmKidou"_s});
        QVERIFY(QFileInfo(dir.filePath(u"EW起動ログ"_s)).isDir());
        const QRect owner = mainWindow.frameGeometry();
        // Centred on the owner's frame with integer halves.
        QCOMPARE(openedAt, QPoint(owner.left() + (owner.width() - openedSize.width()) / 2,
                                  owner.top() + (owner.height() - openedSize.height()) / 2));
    }

    // A folder that cannot be read: a message names it and the window does not open.
    void unreadableFolder() {
        QTemporaryDir dir;
        // A plain file takes the folder's name, so the folder cannot be made or read.
        WriteBytes(dir.filePath(u"EW起動ログ"_s), "a file where the folder belongs");
        FakeClock clock;
        clock.SetDate(October3);
        Program program(dir.path(), clock);
        QWidget mainWindow;
        frmKidou::Show(mainWindow, program, clock, 4, FrameSize{});
        const QStringList log = MessageBox::TakeLog();
        QCOMPARE(log.size(), 1);
        // The single message names the folder with native separators.
        QVERIFY2(log[0].contains(QDir::toNativeSeparators(dir.filePath(u"EW起動ログ"_s))),
                 qPrintable(log[0]));
    }

    void placement_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QPoint>("at");
        // x = 100 + (700 − 680) / 2 = 110, and y = 80 + (420 − 400) / 2 = 90.
        QTest::newRow("centred") << QRect(100, 80, 700, 420) << false << QPoint(110, 90);
        // Without keep, y = 600 + 10 = 610, even though the bottom (1010) is below the 768 px
        // screen.
        QTest::newRow("centred, low") << QRect(100, 600, 700, 420) << false << QPoint(110, 610);
        // With keep, the window is pulled up so its bottom lies 33 px above the screen's bottom: y
        // = 335, and x stays 110.
        QTest::newRow("kept on screen") << QRect(100, 600, 700, 420) << true << QPoint(110, 768 - 33 - 400);
    }
    void placement() {
        QFETCH(QRect, owner);
        QFETCH(bool, keep);
        QTEST(frmKidou::PlaceOver(owner, QSize(680, 400), keep, QRect(0, 0, 1024, 768)), "at");
    }
};

PICORANT_TEST_GUI(tst_frmKidou)
#include "tst_frmkidou.moc"
