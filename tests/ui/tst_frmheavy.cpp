#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "platform/FakeClock.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "records/RankingFile.h"
#include "ui/Fonts.h"
#include "ui/FormD.h"
#include "ui/MessageBox.h"
#include "ui/frmHeavy.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;
using namespace HeavyColumn;

namespace {

const QDate FirstDay(2012, 9, 1);
const QByteArray Basic = QByteArray::fromHex("208aee967b92508cea"); // " 基本単語" in code page 932

QString DayName(QDate day) {
    return day.toString(u"yyMMdd"_s) + u"t.txt"_s;
}

// `days` daily files from 1 September 2012, each of five runs of the basic set laid out by hand;
// the totals and laps grow with the day.
void WriteHistory(const QString& dataDir, int days) {
    QDir folder(dataDir);
    QVERIFY(folder.mkpath(u"EW全履歴"_s) && folder.cd(u"EW全履歴"_s));
    for (int day = 0; day < days; ++day) {
        QByteArray bytes;
        for (int run = 0; run < 5; ++run) {
            const double lap = 4.0 + day * 0.01 + run * 0.002;
            char line[160];
            std::snprintf(line, sizeof line, "Sep.30.12, 21:05:33,%s,%8.3f, SS", Basic.constData(), 8 * lap);
            bytes += line;
            for (int k = 0; k < 8; ++k) {
                std::snprintf(line, sizeof line, ",%7.3f", lap);
                bytes += line;
            }
            bytes += ",  0,  -, 100.000%\r\n";
        }
        WriteBytes(folder.filePath(DayName(FirstDay.addDays(day))), bytes);
    }
}

// A cache of set 0 laid out by hand: one total of 35 s and one lap of 4.4 s in every column.
QByteArray SoundCache() {
    QByteArray bytes;
    for (int record = 0; record < 10001; ++record) {
        for (int column = 0; column < 10; ++column) {
            const QByteArray text =
                record > 0 ? QByteArray() : QByteArray(column == 0 ? " 35.000" : " 4.400");
            bytes += char(text.size());
            bytes += '\0';
            bytes += text;
        }
    }
    return bytes;
}

// 32.8 s in laps of 4.1 s but for a lap 2 of 4.0 s and a lap 7 of 4.2 s.
HeavyRecord Record() {
    return {32.8f, {4.1f, 4.0f, 4.1f, 4.1f, 4.1f, 4.1f, 4.2f, 4.1f}};
}

// Holds the fetch inside its second day until the window lets go of it.
class HoldingFolder final : public HistoryFolder {
public:
    using HistoryFolder::HistoryFolder;
    void HoldUntil(const std::atomic<bool>* release) { m_release = release; }
    bool Holding() const { return m_holding; }

    bool Read(const QString& name, QByteArray* bytes) const override {
        if (name.endsWith(u"t.txt"_s) && ++m_days == 2) {
            m_holding = true;
            // Bounded, so that a window that never lets go fails the test instead of hanging it.
            for (int wait = 0; wait < 10000 && !*m_release; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return HistoryFolder::Read(name, bytes);
    }

private:
    const std::atomic<bool>* m_release = nullptr;
    mutable std::atomic<int> m_days{0};
    mutable std::atomic<bool> m_holding{false};
};

QStringList Texts(const frmHeavy& window, Column column) {
    QStringList texts;
    for (int row = 0; row < HeavyRowCount; ++row)
        texts << window.Cell(row, column).text();
    return texts;
}

QList<int> LitBoxes(const frmHeavy& window) {
    QList<int> lit;
    for (int box = 0; box < HeavyProgressBoxes; ++box) {
        if (window.BoxLit(box))
            lit << box;
    }
    return lit;
}

QList<int> Boxes(int first, int last) {
    QList<int> boxes;
    for (int box = first; box <= last; ++box)
        boxes << box;
    return boxes;
}

void Key(QWidget& window, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

// A record for the detail window: 80 words of four letters, keys of 100 ms, laps of 5 s.
RunDetail Run() {
    RunDetail run;
    for (int n = 0; n < 80; ++n) {
        const QString word = u"ab"_s + QChar(u'a' + n % 26) + QChar(u'a' + n / 26);
        run.Words[std::size_t(n)] = word;
        for (int k = 0; k < 4; ++k) {
            run.Chars[std::size_t(5 * n + k)] = word.mid(k, 1);
            run.WordSlots[std::size_t(5 * n + k)] = n;
        }
        run.Chars[std::size_t(5 * n + 4)] = u"_"_s;
        run.WordSlots[std::size_t(5 * n + 4)] = 400;
    }
    run.KeyTimes.fill(100);
    run.Laps.fill(5.0f);
    run.Total = 40.0f;
    return run;
}

} // namespace

class tst_frmHeavy : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() { MessageBox::TakeLog(); }

    void caption() {
        QCOMPARE(frmHeavy::Caption(FormD::Caption(1, 0, false)),
                 u"最高記録詳細 〔 基本英単語1500 〕 補足データ"_s);
        QCOMPARE(frmHeavy::Caption(FormD::Caption(0, 0, false)),
                 u"前回の記録詳細 〔 基本英単語1500〕 補足データ"_s);
    }

    // Without a cache the boxes light one by one as the days are read, from left to right;
    // a second window the same day starts from the cache and shows the same table.
    void fetchFillsTheTable() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path(), 31);
        const HistoryFolder folder(dir.path());
        const QDate today = FirstDay.addDays(31);
        QStringList firstTimes;
        for (const bool cached : {false, true}) {
            frmHeavy window(FormD::Caption(1, 0, false), Record(), folder, 0, today, 4);
            window.show();
            QVERIFY(Texts(window, BestTime).join(QString()).isEmpty());
            QCOMPARE(window.Cell(9, Time).text(), u"32.686"_s); // without lap 7, 28.6 s × 8 / 7
            window.findChild<QPushButton*>(u"cmdFetch"_s)->click();
            QVERIFY(window.Fetching());
            QTRY_VERIFY(window.Fetched());
            QCOMPARE(LitBoxes(window), cached ? Boxes(0, 20) : Boxes(0, 19));
            QCOMPARE(window.Kept().text(), u"155"_s);
            QCOMPARE(window.Cell(0, BestTime).text(), u"32.000"_s);
            QCOMPARE(window.Cell(2, BestTime).text(), u"4.000"_s);
            QCOMPARE(window.Cell(2, BestRank).text(), u"1"_s);
            QVERIFY(!window.findChild<QPushButton*>(u"cmdFetch"_s)->isEnabled());
            QVERIFY(window.findChild<QPushButton*>(u"cmdClose"_s)->isEnabled());
            if (cached)
                QCOMPARE(Texts(window, BestTime), firstTimes);
            firstTimes = Texts(window, BestTime);

            Key(window, Qt::Key_0);
            QCOMPARE(window.BestHeading().text(), u"Average 99"_s);
            Key(window, Qt::Key_2);
            QCOMPARE(window.BestHeading().text(), u"2nd Record"_s);
            QCOMPARE(window.Cell(0, BestTime).text(), u"32.016"_s);
        }
    }

    // Closing while the fetch reads lets go of it: the old cache stays as it was, no new one is
    // written, and nothing ends the program.
    void closingDuringAFetchKeepsTheOldCache() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path(), 31);
        const QString folderPath = dir.path() + u"/EW全履歴/"_s;
        const QByteArray cache = SoundCache();
        WriteBytes(folderPath + u"1209100.pql"_s, cache);
        HoldingFolder folder(dir.path());
        frmHeavy window(FormD::Caption(1, 0, false), Record(), folder, 0, FirstDay.addDays(31), 4);
        folder.HoldUntil(&window.CancelRequested());
        window.show();
        window.findChild<QPushButton*>(u"cmdFetch"_s)->click();
        QTRY_VERIFY(folder.Holding());
        window.reject();

        QVERIFY(!window.isVisible());
        QVERIFY(!window.Fetching());
        QVERIFY(!window.Fetched());
        QCOMPARE(ReadBytes(folderPath + u"1209100.pql"_s), cache);
        QCOMPARE(QDir(folderPath).entryList({u"*.pql*"_s}, QDir::Files), QStringList{u"1209100.pql"_s});
        QVERIFY(MessageBox::TakeLog().isEmpty());
    }

    void sizes_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("close");
        // Twips × the step's factor ÷ 15.
        QTest::newRow("step 1") << 1 << QSize(809, 415) << QRect(679, 369, 119, 35);
        QTest::newRow("step 2") << 2 << QSize(766, 394) << QRect(643, 350, 113, 33);
        QTest::newRow("step 3") << 3 << QSize(682, 350) << QRect(572, 311, 101, 30);
        QTest::newRow("step 4") << 4 << QSize(596, 306) << QRect(500, 272, 88, 26);
        QTest::newRow("step 5") << 5 << QSize(554, 284) << QRect(465, 253, 81, 24);
    }
    void sizes() {
        QFETCH(int, step);
        QFETCH(QSize, client);
        QFETCH(QRect, close);
        QTemporaryDir dir;
        const HistoryFolder folder(dir.path());
        const frmHeavy window(FormD::Caption(1, 0, false), Record(), folder, 0, FirstDay, step);
        QCOMPARE(window.size(), client);
        QCOMPARE(window.findChild<QPushButton*>(u"cmdClose"_s)->geometry(), close);
    }

    // F6 in the record detail window: more than 29 days logged and all 100 places taken.
    void f6InTheDetailWindow_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("ranked");
        QTest::addColumn<bool>("opens");
        QTest::newRow("30 days, 100 ranked") << 30 << 100 << true;
        QTest::newRow("29 days") << 29 << 100 << false;
        QTest::newRow("99 ranked") << 30 << 99 << false;
    }
    void f6InTheDetailWindow() {
        QFETCH(int, days);
        QFETCH(int, ranked);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteHistory(dir.path(), days);
        RunDetails details;
        details[1] = Run();
        RankingTable ranking;
        for (int slot = 0; slot < RankedSlots; ++slot) {
            ranking[std::size_t(slot)].Time = slot < ranked ? 30.0f + float(slot) * 0.1f : EmptyRankTime;
            if (slot < ranked)
                ranking[std::size_t(slot)].DateText = u"12.09.30"_s;
        }
        QString error;
        QVERIFY(WriteDetailFile(dir.path(), 0, details, &error));
        QVERIFY(WriteRankingFile(dir.path(), 0, ranking, &error));
        Settings settings;
        FakeClock clock;
        FormD form(dir.path(), 0, 1, QString(), settings, clock, 4);
        QVERIFY(!form.Failed());
        Key(form, Qt::Key_F6);
        QCOMPARE(MessageBox::TakeLog().contains(u"frmHeavy"_s), opens);
    }
};

PICORANT_TEST_GUI(tst_frmHeavy)
#include "tst_frmheavy.moc"
