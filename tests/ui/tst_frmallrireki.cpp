/*
 * Tests the daily practice-history window by driving its widgets. Each test writes a history
 * folder into a temporary directory and builds the window over it with a fixed day, a set index, a
 * Settings object and a size step. It then reads the title, the lists and the labels back by
 * object name. The Settings slots HistoryFilter and HistorySort are state shared by the window and
 * the tests: their values on entry choose the opening filter and sort, and clicks write new codes
 * back. MessageBox's log collects the messages the window raises, and cleanup drains it after
 * every test.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Program.h"
#include "platform/CodePage.h"
#include "platform/FakeClock.h"
#include "practice/Settings.h"
#include "records/DailyHistoryView.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "ui/frmAllRireki.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Passed to every window in place of the clock, so the opening file (121003t.txt) and the title
// stay fixed.
const QDate Today(2012, 10, 3);

// Finished-run lines written out by hand from the layout: set tag, total and the first lap vary.
QString Finished(const QString& time, const QString& tag, const QString& total, const QString& lap1,
                 const QString& misses, const QString& rank) {
    // Gives date, time, set tag, total, level SE, lap 1, then seven laps of 8.000, misses, rank
    // and an 88.500% stability field, so only the given fields differ from run to run.
    return u"Oct.03.12, "_s + time + u","_s + tag + u", "_s + total + u", SE,"_s + lap1 + u","_s +
           QString(u"  8.000,"_s).repeated(7) + misses + u","_s + rank + u",  88.500%"_s;
}

const QStringList TodayLines = {
    Finished(u"09:00:00"_s, u" 基本単語"_s, u" 40.001"_s, u"  5.001"_s, u"  1"_s, u"  5"_s),
    Finished(u"10:00:00"_s, u" 拡張ＡＦ"_s, u" 35.123"_s, u"  4.123"_s, u"  0"_s, u"  1"_s),
    Finished(u"11:00:00"_s, u" 基本単語"_s, u"100.000"_s, u" 12.000"_s, u"  9"_s, u"  -"_s),
    Finished(u"12:00:00"_s, u" 基本単語"_s, u" 99.999"_s, u" 11.999"_s, u" 10"_s, u"100"_s),
};
// A run of a different, shorter layout: dashes stand in for level, rank and laps 3 to 8, and there
// are no misses or stability fields. It is written to a file whose name ends in 'e'.
const QString AbortedLine = u"Oct.02.12, 21:10:00, 拡張ＧＰ,  12.345,  -,  4.390,  4.391,    -  ,    -  ,"
                            u"    -  ,    -  ,    -  ,    -  "_s;

// Each line goes through ToAnsi and is ended with CRLF, the last one included.
QByteArray FileOf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToAnsi(line) + "\r\n";
    return bytes;
}

// Today's file of four runs, an aborted-run file and an empty day.
void WriteHistory(const QTemporaryDir& dir) {
    // A failed QVERIFY here only returns from this helper; the test marks the failure and goes on.
    QVERIFY(QDir(dir.path()).mkpath(u"EW全履歴"_s));
    WriteBytes(dir.filePath(u"EW全履歴/121003t.txt"_s), FileOf(TodayLines));
    WriteBytes(dir.filePath(u"EW全履歴/121002e.txt"_s), FileOf({AbortedLine}));
    // A day file of zero bytes, which holds no records at all.
    WriteBytes(dir.filePath(u"EW全履歴/121001t.txt"_s), QByteArray());
}

QString Text(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : u"<none>"_s;
}

// Eleven cells in the order time, level, laps 1 to 8, misses, which is the order QStringList(11,
// NoAverage) is compared against.
QStringList AverageCells(const QWidget& window) {
    QStringList cells{Text(window, "lblAvgTime"), Text(window, "lblAvgLevel")};
    for (int lap = 1; lap <= 8; ++lap)
        cells << Text(window, QByteArray("lblAvgLap" + QByteArray::number(lap)).constData());
    cells << Text(window, "lblAvgMiss");
    return cells;
}

// Total, level, rank, misses, stability, lap 1, date, time and the record number.
QStringList Detail(const QWidget& window) {
    return {Text(window, "lblTime"), Text(window, "lblLevel"),  Text(window, "lblRank"),
            Text(window, "lblMiss"), Text(window, "lblStable"), Text(window, "lblLap1"),
            Text(window, "lblDate"), Text(window, "lblClock"),  Text(window, "lblRecordNo")};
}

// Dereferences the findChild result unchecked, so the named list must exist.
QListWidget& ListNamed(const QWidget& window, const char* name) {
    return *window.findChild<QListWidget*>(QString::fromLatin1(name));
}

QListView& Records(const QWidget& window) {
    return *window.findChild<QListView*>(u"lstRecord"_s);
}

// The window colours its bands through the palette's Window role, so this is the colour the tests
// compare.
QColor Background(const QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}

QColor BandColour(const QWidget& window) {
    return Background(*window.findChild<QWidget*>(u"picHeader"_s));
}

// Clicks the centre of the item's visual rectangle on the viewport; the tests that click show the
// window first.
void ClickItem(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

} // namespace

// Each slot makes its own temporary directory, Settings and window, so none depends on another's
// files.
class tst_frmAllRireki : public WindowTest {
    Q_OBJECT

private slots:
    // TakeLog both returns and empties the log, so messages from one test are not seen by the
    // next.
    void cleanup() { MessageBox::TakeLog(); }

    void opensOnToday() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        // The last argument is the size step, the same value the sizes test varies from 1 to 5.
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        QCOMPARE(window.windowTitle(), u"日別練習履歴 - 121003全種目時刻降順リスト"_s);
        // Files are listed newest first: a 't' file shows as Record and an 'e' file shows as
        // Escape.
        QCOMPARE(ListNamed(window, "lstFiles").count(), 3);
        QCOMPARE(ListNamed(window, "lstFiles").item(0)->text(), u"121003Record"_s);
        QCOMPARE(ListNamed(window, "lstFiles").item(1)->text(), u"121002Escape"_s);
        QCOMPARE(ListNamed(window, "lstFiles").item(2)->text(), u"121001Record"_s);
        QCOMPARE(ListNamed(window, "lstFiles").currentRow(), 0);
        QCOMPARE(ListNamed(window, "lstFilter").currentItem()->text(), u"全　種目"_s);
        QCOMPARE(ListNamed(window, "lstSort").currentItem()->text(), u"時刻降順"_s);

        // ListedRecords gives record indices in display order. Descending time over four runs
        // gives 3, 2, 1, 0.
        QCOMPARE(window.ListedRecords(), (std::vector<int>{3, 2, 1, 0}));
        QCOMPARE(window.ListLines().first(),
                 u"   4 基本単語   99.999  SE  11.999   8.000   8.000   8.000   8.000"
                 u"   8.000   8.000   8.000  10   -"_s);
        // The latest run is chosen; rank 100 reads " -".
        QCOMPARE(Records(window).currentIndex().row(), 0);
        // Record 3 is shown. Its rank 100 reads " -", and "4 / 4" is its one-based number out of
        // the file's four records.
        QCOMPARE(Detail(window),
                 (QStringList{u" 99.999"_s, u"SE"_s, u" -"_s, u"10"_s, u" 88.500%"_s, u"11.999"_s,
                              u"Oct.03.12"_s, u"12:00:00"_s, u"個別記録　Record No. 4 / 4"_s}));
        // 275.123 / 4 s is level SE; 20 misses / 4.
        QCOMPARE(AverageCells(window),
                 (QStringList{u"68.781"_s, u"SE"_s, u"8.281"_s, u"8.000"_s, u"8.000"_s, u"8.000"_s,
                              u"8.000"_s, u"8.000"_s, u"8.000"_s, u"8.000"_s, u"5"_s}));
        // Under the all-sets filter the header band is black whatever the set argument is.
        QCOMPARE(BandColour(window), QColor(Qt::black));
        QCOMPARE(Background(*window.findChild<QLabel*>(u"lblAverage"_s)), QColor(Qt::black));
        QCOMPARE(Text(window, "lblRankNote"), u"記録達成時順位"_s);
        QCOMPARE(Text(window, "lblFiles"), u"日別履歴ファイル"_s);
        QCOMPARE(window.findChild<QPushButton*>(u"cmdHelp"_s)->text(), u"?"_s);
        // Opening with both codes at 0 leaves them at 0.
        QCOMPARE(settings.Number(NumberSlot::HistoryFilter), 0);
        QCOMPARE(settings.Number(NumberSlot::HistorySort), 0);
    }

    void columnCaptions() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        const frmAllRireki window(dir.path(), Today, 0, settings, 4);
        QStringList captions;
        // findChildren returns children in creation order, so this also checks the order the
        // header labels were made in.
        for (const QLabel* label : window.findChild<QWidget*>(u"picHeader"_s)->findChildren<QLabel*>())
            captions << label->text();
        QCOMPARE(captions,
                 (QStringList{u"   No"_s, u"Mode"_s, u"Time"_s, u"Lvl"_s, u"Lap1"_s, u"Lap2"_s, u"Lap3"_s,
                              u"Lap4"_s, u"Lap5"_s, u"Lap6"_s, u"Lap7"_s, u"Lap8"_s, u"Mis"_s, u"Ju"_s}));
        QStringList detail;
        for (const char* name : {"lblCapTime", "lblCapLevel", "lblCapRank", "lblCapLap1", "lblCapLap8",
                                 "lblCapMiss", "lblCapStable"})
            detail << Text(window, name);
        QCOMPARE(detail, (QStringList{u"Time"_s, u"Level"_s, u"Rank"_s, u"Lap1"_s, u"Lap8"_s, u"Miss"_s,
                                      u"Stable"_s}));
        QCOMPARE(Text(window, "lblAverage"), u"Average"_s);
        QStringList filters;
        // The own list's row waits hidden while a built-in set is in use.
        for (int row = 0; row < ListNamed(window, "lstFilter").count(); ++row) {
            if (!ListNamed(window, "lstFilter").item(row)->isHidden())
                filters << ListNamed(window, "lstFilter").item(row)->text();
        }
        // Five rows show; the filter row for the set at index n is row n + 1.
        QCOMPARE(filters,
                 (QStringList{u"全　種目"_s, u"基本単語"_s, u"拡張ＡＦ"_s, u"拡張ＧＰ"_s, u"拡張ＱＺ"_s}));
        QStringList sorts;
        for (int row = 0; row < ListNamed(window, "lstSort").count(); ++row)
            sorts << ListNamed(window, "lstSort").item(row)->text();
        // The sort codes do not follow these rows: row 1 (descending) stores 0, row 0 (ascending)
        // stores 1, and row 2 (by total) stores 2.
        QCOMPARE(sorts, (QStringList{u"時刻昇順"_s, u"時刻降順"_s, u"タイム順"_s}));
    }

    void storedChoices_data() {
        QTest::addColumn<int>("filterSlot");
        QTest::addColumn<int>("sortSlot");
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<std::vector<int>>("listed");
        QTest::addColumn<int>("storedFilter");
        QTest::addColumn<int>("storedSort");
        // 99.999 before 100.000.
        QTest::newRow("current set by total")
            << 1 << 2 << 0 << u"基本単語"_s << u"タイム順"_s
            << u"日別練習履歴 - 121003基本英単語1500タイム順リスト"_s << std::vector<int>{0, 3, 2} << 1 << 2;
        // Filter code 0 shows all sets even though set 2 is passed, and sort code 1 lists in
        // ascending time.
        QTest::newRow("all ascending")
            << 0 << 1 << 2 << u"全　種目"_s << u"時刻昇順"_s << u"日別練習履歴 - 121003全種目時刻昇順リスト"_s
            << std::vector<int>{0, 1, 2, 3} << 0 << 1;
        // Filter code 1 means one set, and the set argument picks it: set 1 lists only record 1.
        QTest::newRow("set 1 descending")
            << 1 << 0 << 1 << u"拡張ＡＦ"_s << u"時刻降順"_s
            << u"日別練習履歴 - 121003拡張基本英単語A-F時刻降順リスト"_s << std::vector<int>{1} << 1 << 0;
        // Codes 7 and 9 fall back to filter 1 and sort 0, and those fallback values are written
        // back into Settings.
        QTest::newRow("hand-edited codes")
            << 7 << 9 << 0 << u"基本単語"_s << u"時刻降順"_s
            << u"日別練習履歴 - 121003基本英単語1500時刻降順リスト"_s << std::vector<int>{3, 2, 0} << 1 << 0;
    }
    void storedChoices() {
        QFETCH(int, filterSlot);
        QFETCH(int, sortSlot);
        QFETCH(int, set);
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QString, caption);
        QFETCH(std::vector<int>, listed);
        QFETCH(int, storedFilter);
        QFETCH(int, storedSort);
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        settings.Number(NumberSlot::HistoryFilter) = filterSlot;
        settings.Number(NumberSlot::HistorySort) = sortSlot;
        // Built after both slots are set, since the constructor reads them to choose the opening
        // rows.
        const frmAllRireki window(dir.path(), Today, set, settings, 4);
        QCOMPARE(ListNamed(window, "lstFilter").currentItem()->text(), filter);
        QCOMPARE(ListNamed(window, "lstSort").currentItem()->text(), sort);
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.ListedRecords(), listed);
        QCOMPARE(settings.Number(NumberSlot::HistoryFilter), storedFilter);
        QCOMPARE(settings.Number(NumberSlot::HistorySort), storedSort);
        // Filter code 0 paints the band black; any single-set filter paints it in the set's
        // colour.
        QCOMPARE(BandColour(window), filterSlot == 0 ? QColor(Qt::black) : SetColourOf(set));
    }

    // A set with no runs that day: the panel is cleared and every average is a dash.
    void emptyFilterOnOpening() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        settings.Number(NumberSlot::HistoryFilter) = 1;
        // Set 3 has no run in today's file, so the list is empty. The record count still reads 4,
        // and the lap 1 cell keeps its trailing spaces.
        const frmAllRireki window(dir.path(), Today, 3, settings, 4);
        QVERIFY(window.ListLines().isEmpty());
        QCOMPARE(Detail(window), (QStringList{u"-"_s, u"-"_s, QString(), QString(), QString(), u"-  "_s,
                                              u"-"_s, u"-"_s, u"個別記録　Record No. 0 / 4"_s}));
        QCOMPARE(AverageCells(window), QStringList(11, NoAverage));
        QCOMPARE(BandColour(window), SetColourOf(3));
    }

    void clicksStoreTheirCodes() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        window.show();
        // Row 2 is set 1's filter. The click stores code 1 and recolours the band and the header
        // captions such as lblCapLap3 in set 1's colour.
        ClickItem(ListNamed(window, "lstFilter"), 2);
        QCOMPARE(settings.Number(NumberSlot::HistoryFilter), 1);
        QCOMPARE(BandColour(window), SetColourOf(1));
        QCOMPARE(Background(*window.findChild<QLabel*>(u"lblCapLap3"_s)), SetColourOf(1));
        QCOMPARE(window.ListedRecords(), std::vector<int>{1});
        QCOMPARE(window.windowTitle(), u"日別練習履歴 - 121003拡張基本英単語A-F時刻降順リスト"_s);
        // Averages of the listed runs only.
        QCOMPARE(Text(window, "lblAvgTime"), u"35.123"_s);
        QCOMPARE(Text(window, "lblAvgMiss"), u"0"_s);

        // Row 0, ascending time, stores sort code 1.
        ClickItem(ListNamed(window, "lstSort"), 0);
        QCOMPARE(settings.Number(NumberSlot::HistorySort), 1);
        ClickItem(ListNamed(window, "lstFilter"), 0);
        QCOMPARE(settings.Number(NumberSlot::HistoryFilter), 0);
        QCOMPARE(BandColour(window), QColor(Qt::black));
        QCOMPARE(window.ListedRecords(), (std::vector<int>{0, 1, 2, 3}));
        ClickItem(ListNamed(window, "lstSort"), 2);
        QCOMPARE(settings.Number(NumberSlot::HistorySort), 2);
        // By total: 35.123 (record 1), 40.001 (0), 99.999 (3), 100.000 (2).
        QCOMPARE(window.ListedRecords(), (std::vector<int>{1, 0, 3, 2}));
        QCOMPARE(window.windowTitle(), u"日別練習履歴 - 121003全種目タイム順リスト"_s);
    }

    void clickOnARunShowsIt() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        window.show();
        // The run list is a model-based view, so its row is found through the model's index rather
        // than an item.
        QListView& list = Records(window);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(2, 0)).center());
        // Third line of the descending list: the second run of the day.
        QCOMPARE(Detail(window),
                 (QStringList{u" 35.123"_s, u"SE"_s, u" 1"_s, u" 0"_s, u" 88.500%"_s, u" 4.123"_s,
                              u"Oct.03.12"_s, u"10:00:00"_s, u"個別記録　Record No. 2 / 4"_s}));
    }

    void otherFiles() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        window.show();
        // Row 1 is the Escape file, and the title carries "(Escape)" after its date.
        ClickItem(ListNamed(window, "lstFiles"), 1);
        QCOMPARE(window.windowTitle(), u"日別練習履歴 - 121002(Escape)全種目時刻降順リスト"_s);
        QCOMPARE(window.ListLines(),
                 QStringList{u"   1 拡張ＧＰ   12.345   -   4.390   4.391     -       -       -"
                             u"       -       -       -      "_s});
        // The averages stay dashes for this file even with one run listed.
        QCOMPARE(AverageCells(window), QStringList(11, NoAverage));
        QCOMPARE(Detail(window),
                 (QStringList{u" 12.345"_s, u" -"_s, QString(), QString(), QString(), u" 4.390"_s,
                              u"Oct.02.12"_s, u"21:10:00"_s, u"個別記録　Record No. 1 / 1"_s}));

        // An empty day: only the date and time show that nothing is listed.
        ClickItem(ListNamed(window, "lstFiles"), 2);
        QCOMPARE(window.windowTitle(), u"日別練習履歴 - 121001全種目時刻降順リスト"_s);
        QVERIFY(window.ListLines().isEmpty());
        QCOMPARE(Text(window, "lblDate"), u"-"_s);
        QCOMPARE(Text(window, "lblClock"), u"-"_s);
        QCOMPARE(AverageCells(window), QStringList(11, NoAverage));

        // Going back to today's file restores the full list and averages, and none of the three
        // switches logged a message.
        ClickItem(ListNamed(window, "lstFiles"), 0);
        QCOMPARE(window.ListedRecords(), (std::vector<int>{3, 2, 1, 0}));
        QCOMPARE(Text(window, "lblAvgTime"), u"68.781"_s);
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    // A file that went away after the folder was listed is named; the list is then empty.
    void vanishedFileIsNamed() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        window.show();
        // The file is removed after the window has listed the folder, so its row is still there to
        // click.
        QVERIFY(QFile::remove(dir.filePath(u"EW全履歴/121002e.txt"_s)));
        ClickItem(ListNamed(window, "lstFiles"), 1);
        const QStringList log = MessageBox::TakeLog();
        // Exactly one message, and it names the missing file.
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains(u"121002e.txt"_s), qPrintable(log.first()));
        QVERIFY(window.ListLines().isEmpty());
    }

    void helpText() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        window.show();
        // The help button puts help text into the run list in place of the runs: three blank
        // lines, a rule, the text and another rule.
        window.findChild<QPushButton*>(u"cmdHelp"_s)->click();
        // The rule is 12 spaces then 77 dashes.
        const QString rule = QString(12, u' ') + QString(77, u'-');
        QCOMPARE(
            window.ListLines(),
            (QStringList{
                QString(), QString(), QString(), rule,
                u"　　 　　　　「全履歴」フォルダに入っている日別履歴ファイルは CSV形式で保存されています。"_s,
                u"　 　　　　　そのため表計算ソフトを利用して加工することができます。"_s, QString(),
                u"　　 　　　　加工する場合は、加工したいファイルを別のディレクトリにコピーして、拡張子を"_s,
                u"　　　 　　　\".txt\"から\".csv\"に変更してください。日別履歴ファイルは直接編集しないように"_s,
                u"　　　 　　　注意してください。直接編集するとリストが正しく表示されなくなります。"_s,
                rule}));
        // While help shows, the run list is disabled and the averages are dashes.
        QVERIFY(!Records(window).isEnabled());
        QCOMPARE(AverageCells(window), QStringList(11, NoAverage));

        // A click on the filter already chosen brings the runs back.
        ClickItem(ListNamed(window, "lstFilter"), 0);
        QVERIFY(Records(window).isEnabled());
        QCOMPARE(window.ListedRecords(), (std::vector<int>{3, 2, 1, 0}));
        QCOMPARE(Text(window, "lblAvgTime"), u"68.781"_s);

        // A click on a sort row also brings the runs back after help.
        window.findChild<QPushButton*>(u"cmdHelp"_s)->click();
        ClickItem(ListNamed(window, "lstSort"), 1);
        QVERIFY(Records(window).isEnabled());
        QCOMPARE(window.ListLines().size(), 4);
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // Space, Return and keypad Enter accept the dialog; Esc and Down leave it open.
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
        QTest::newRow("Down") << int(Qt::Key_Down) << false;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        // A new window is built for each control because an accepted window is closed; the one
        // Settings object is shared by all of them.
        for (const char* focus : {"lstRecord", "lstFiles", "lstFilter", "cmdHelp", "cmdOK"}) {
            frmAllRireki window(dir.path(), Today, 0, settings, 4);
            // The window must be shown and active before setFocus, or the key would not reach the
            // control.
            QVERIFY(ShowActive(window));
            QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(focus));
            control->setFocus();
            QTest::keyClick(control, Qt::Key(key));
            QVERIFY2(window.isVisible() != closes, focus);
            if (closes)
                QCOMPARE(window.result(), int(QDialog::Accepted));
        }
    }

    void okCloses() {
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        window.show();
        window.findChild<QPushButton*>(u"cmdOK"_s)->click();
        QVERIFY(!window.isVisible());
    }

    // At every size step the whole line shows, and the captions and averages stand over and
    // under the characters of their fields.
    void sizes_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("client");
        // Each step has a fixed client size, and the window must match it exactly.
        QTest::newRow("step 1") << 1 << QSize(877, 619);
        QTest::newRow("step 2") << 2 << QSize(831, 586);
        QTest::newRow("step 3") << 3 << QSize(739, 522);
        QTest::newRow("step 4") << 4 << QSize(646, 456);
        QTest::newRow("step 5") << 5 << QSize(600, 424);
    }
    void sizes() {
        QFETCH(int, step);
        QFETCH(QSize, client);
        QTemporaryDir dir;
        WriteHistory(dir);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, step);
        window.show();
        QCOMPARE(window.size(), client);
        QListView& list = Records(window);
        // A maximum of 0 means the line fits without horizontal scrolling.
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);

        // Where the list paints a line's text, and how far a field reaches in its font.
        const QString line = window.ListLines().first();
        const QRect first = list.visualRect(list.model()->index(0, 0));
        // The text is taken to start 2 pixels in from the item's left edge, in window coordinates.
        const int textLeft = list.viewport()->mapTo(&window, first.topLeft()).x() + 2;
        const QFontMetricsF metrics(list.font());
        // Finds where a field's last character ends by measuring the prefix through that field in
        // the list's font; from lets a later occurrence be chosen.
        auto endOf = [&](const QString& field, qsizetype from = 0) {
            const qsizetype at = line.indexOf(field, from);
            return textLeft + metrics.horizontalAdvance(line.left(at + field.size()));
        };
        // The whole line must end inside the viewport's width.
        QVERIFY(textLeft + metrics.horizontalAdvance(line) <=
                list.viewport()->mapTo(&window, QPoint()).x() + list.viewport()->width());
        // Uses left + width, one pixel past QRect::right, so it matches the advance-based field
        // ends.
        auto rightOf = [&window](const char* name) {
            const QRect r = window.findChild<QWidget*>(QString::fromLatin1(name))->geometry();
            return double(r.left() + r.width());
        };
        // The centre of the widget in window coordinates, found by mapping its top-left through
        // its parent.
        auto mapped = [&window](const char* name) {
            const QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
            return w->parentWidget()->mapTo(&window, w->geometry().topLeft()).x() + w->width() / 2.0;
        };
        // Numbers end where the list's fields end.
        QVERIFY(std::abs(rightOf("lblAvgTime") - endOf(u"99.999"_s)) <= 1);
        QVERIFY(std::abs(rightOf("lblAvgLap1") - endOf(u"11.999"_s)) <= 1);
        // The last "8.000" in the line is lap 8's field, and 5 is its length.
        const qsizetype lap8 = line.lastIndexOf(u"8.000"_s);
        QVERIFY(std::abs(rightOf("lblAvgLap8") -
                         (textLeft + metrics.horizontalAdvance(line.left(lap8 + 5)))) <= 1);
        // Captions are centred over their fields.
        const double lap1Centre = endOf(u"11.999"_s) - metrics.horizontalAdvance(u"11.999"_s) / 2;
        QVERIFY2(std::abs(mapped("lblHeadLap1") - lap1Centre) <= 1.5,
                 qPrintable(u"%1 %2"_s.arg(mapped("lblHeadLap1")).arg(lap1Centre)));
        // The rank " -" ends the line, so its centre is half its width back from the line's end.
        const double rankCentre =
            textLeft + metrics.horizontalAdvance(line) - metrics.horizontalAdvance(u" -"_s) / 2;
        // Centres may be off by 1.5 pixels, ends by 1.
        QVERIFY(std::abs(mapped("lblHeadJu") - rankCentre) <= 1.5);
    }

    // With no history folder at all, the window makes the folder and an empty file for today. It
    // lists that one file with a count of 0 / 0 and logs nothing.
    void missingFolderIsCreated() {
        QTemporaryDir dir;
        Settings settings;
        const frmAllRireki window(dir.path(), Today, 0, settings, 4);
        QVERIFY(QFileInfo(dir.filePath(u"EW全履歴/121003t.txt"_s)).isFile());
        QCOMPARE(ListNamed(window, "lstFiles").count(), 1);
        QCOMPARE(window.windowTitle(), u"日別練習履歴 - 121003全種目時刻降順リスト"_s);
        QCOMPARE(Detail(window), (QStringList{u"-"_s, u"-"_s, QString(), QString(), QString(), u"-  "_s,
                                              u"-"_s, u"-"_s, u"個別記録　Record No. 0 / 0"_s}));
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    void unreadableFolderIsNamed() {
        QTemporaryDir dir;
        // A plain file takes the folder's path, so the folder can neither be read nor made.
        WriteBytes(dir.filePath(u"EW全履歴"_s), "a file where the folder should be");
        Settings settings;
        const frmAllRireki window(dir.path(), Today, 0, settings, 4);
        const QStringList log = MessageBox::TakeLog();
        // One message, naming the folder by its native path; no files and no runs are listed.
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains(QDir::toNativeSeparators(dir.filePath(u"EW全履歴"_s))),
                 qPrintable(log.first()));
        QCOMPARE(ListNamed(window, "lstFiles").count(), 0);
        QVERIFY(window.ListLines().isEmpty());
    }

    // Binary, other encodings, long and short lines: shown garbled, one record a line.
    void badFile() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"EW全履歴"_s));
        // The first line is ANSI and the second is UTF-8, so the same kind of line comes in two
        // encodings.
        QByteArray bytes = FileOf({TodayLines[0]}) + TodayLines[1].toUtf8() + "\r\n";
        // Every byte value from 0 to 255, with '\n' replaced by 0 so the run stays on one line.
        for (int i = 0; i < 256; ++i)
            bytes += char(i == '\n' ? 0 : i);
        // Then a 5000-character line, a short line, and a last line with no CRLF that ends in the
        // middle of a character. That makes six lines in all.
        bytes += "\r\n" + QByteArray(5000, '9') + "\r\nshort\r\nx\x82";
        WriteBytes(dir.filePath(u"EW全履歴/121002t.txt"_s), bytes);
        Settings settings;
        frmAllRireki window(dir.path(), Today, 0, settings, 4);
        window.show();
        ClickItem(ListNamed(window, "lstFiles"), 1);
        QCOMPARE(window.ListLines().size(), 6);
        // Every sort order must keep all six lines.
        for (int row = 0; row < 3; ++row)
            ClickItem(ListNamed(window, "lstSort"), row);
        QCOMPARE(window.ListLines().size(), 6);
        ClickItem(ListNamed(window, "lstFilter"), 1);
        // Only record 0 matches the 基本単語 filter.
        QCOMPARE(window.ListedRecords(), std::vector<int>{0});
        // A non-null grab shows the window can paint these lines.
        QVERIFY(!window.grab().isNull());
    }

    void placement() {
        const QRect owner(100, 50, 800, 600);
        const QSize outer(700, 500);
        const QRect screen(0, 0, 1024, 768);
        // Centred over the owner: x = 100 + (800 − 700) / 2 = 150, y = 50 + (600 − 500) / 2 = 100.
        QCOMPARE(frmAllRireki::PlaceOver(owner, outer, false, screen), QPoint(150, 100));
        // Kept 33 pixels (495 twips) clear of the screen's bottom.
        const QRect low(100, 400, 800, 600);
        // Without the flag, the low owner gives y = 400 + 50 = 450 even though the window runs off
        // the screen.
        QCOMPARE(frmAllRireki::PlaceOver(low, outer, false, screen), QPoint(150, 450));
        // With the flag, the bottom would reach 950, past 768 − 33, so y = 768 − 33 − 500 = 235.
        QCOMPARE(frmAllRireki::PlaceOver(low, outer, true, screen), QPoint(150, 768 - 33 - 500));
    }

    void showFromTheMainWindow() {
        QTemporaryDir dir;
        WriteHistory(dir);
        FakeClock clock;
        Program program(dir.path(), clock);
        // Code 5 is not a sort code, so Show stores 0 in its place.
        program.Options().Number(NumberSlot::HistorySort) = 5;
        QWidget owner;
        owner.setGeometry(100, 100, 656, 500);
        frmAllRireki::Show(owner, program, Today, 4, FrameSize{}, false);
        // Show leaves one log entry, the window's name, and nothing else.
        QCOMPARE(MessageBox::TakeLog(), QStringList{u"frmAllRireki"_s});
        QCOMPARE(program.Options().Number(NumberSlot::HistorySort), 0);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output is included after it.
PICORANT_TEST_GUI(tst_frmAllRireki)
#include "tst_frmallrireki.moc"
