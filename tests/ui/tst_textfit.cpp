/*
 * Builds each window of the program at each size step with the widest real data, and checks that
 * every visible text fits its control and that no two sibling controls overlap. Fitting walks a
 * window's visible widget tree on each Check and measures labels, group titles, buttons and line
 * edits against the room their style gives them. CheckPainted measures texts a window draws itself
 * against their boxes. Problems are collected as strings without duplicates. Windows pairs each
 * row name with a builder: it writes fixtures into a temporary folder, builds the window, drives
 * it through its states with a Check after each, and returns the problems. A second test checks
 * that the settings' font names resolve to the installed fonts.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "WindowTest.h"
#include "app/Meanings.h"
#include "app/OwnLists.h"
#include "platform/CodePage.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/FakeKeyboardState.h"
#include "platform/FakeSpeech.h"
#include "practice/RunEngine.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/History.h"
#include "records/RankingFile.h"
#include "ui/Fonts.h"
#include "ui/FormD.h"
#include "ui/FormSoufu.h"
#include "ui/FormT.h"
#include "ui/KeyGuid.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/SendToDialog.h"
#include "ui/Widgets.h"
#include "ui/frmAllRireki.h"
#include "ui/frmCopyOK.h"
#include "ui/frmDialog.h"
#include "ui/frmDialog2.h"
#include "ui/frmHeavy.h"
#include "ui/frmJishoUrl.h"
#include "ui/frmJoutatsu.h"
#include "ui/frmKeikaTime.h"
#include "ui/frmKeikoku.h"
#include "ui/frmKeyHeat.h"
#include "ui/frmKidou.h"
#include "ui/frmList.h"
#include "ui/frmMain.h"
#include "ui/frmMiss.h"
#include "ui/frmNigaSettei.h"
#include "ui/frmNigate.h"
#include "ui/frmOwnList.h"
#include "ui/frmReference.h"
#include "ui/frmRireki.h"
#include "ui/frmSougou.h"
#include "ui/frmWebrkg.h"
#include "ui/widgets/DetailGrid.h"
#include "ui/widgets/DrillGrid.h"
#include "ui/widgets/LevelHistogram.h"
#include "ui/widgets/ProgressGraph.h"
#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The longest name the rank-in dialog takes, in its widest letter: twelve bytes, six full-width.
const QString WideName = u"ＷＷＷＷＷＷ"_s;

// A desktop's frame: 4-pixel borders, a 30-pixel title bar over a 20-pixel menu bar.
constexpr FrameSize DesktopFrame{120, 810, 300};

// Joins the object names from the widget up to, but not including, the window, skipping unnamed
// ancestors. An unnamed widget stands by its class name. For example, lblMiss inside an unnamed
// frame inside "panel" gives "panel/lblMiss".
QString PathOf(const QWidget& widget, const QWidget& window) {
    QString path = widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                                 : widget.objectName();
    for (const QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget()) {
        if (!up->objectName().isEmpty())
            path = up->objectName() + u'/' + path;
    }
    return path;
}

// The widest line of a text in a font.
int TextWidth(const QFont& font, const QString& text) {
    // Multi-line text is split on '\n' and the widest line counts; an empty text measures 0.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Where a label may draw its text: its contents, less its margin, and less its indent on
// the side it aligns to (a framed label indents by half an "x" unless told otherwise).
QRect LabelRoom(const QLabel& label) {
    // Starts from the contents rectangle, with the margin taken off all four sides.
    QRect room =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    int indent = label.indent();
    // A negative indent means Qt chooses: half the width of "x" for a framed label, none
    // otherwise.
    if (indent < 0)
        indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(u'x') / 2 : 0;
    // Resolves leading and trailing alignment to left or right for the layout direction, so the
    // indent comes off the correct side.
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    return room;
}

// Keeps a reference to the window, which must outlive it. Problems accumulate across every Check,
// so one Fitting reports all the states of its window.
class Fitting {
public:
    explicit Fitting(QWidget& window) : m_window(window) {}

    // Every visible control of the window in the state it is in now.
    void Check(const QString& state) {
        // Becomes the prefix of every problem found until the next Check.
        m_state = state;
        // Activating the layout first makes the geometries follow texts set just before, without
        // waiting for events.
        if (m_window.layout())
            m_window.layout()->activate();
        // The counter serves one Check only; a Check that measures nothing is itself reported, so
        // a hidden or empty state cannot pass unnoticed.
        m_measured = 0;
        CheckChildren(m_window);
        if (m_measured == 0)
            m_problems << state + u": no text to measure"_s;
    }

    // A text the window paints itself into a box.
    void CheckPainted(const QString& what, const QString& text, const QFont& font, const QRect& box) {
        // Counts toward the current state's measurements, though Check has already done its own
        // count.
        ++m_measured;
        const int width = TextWidth(font, text);
        if (width > box.width())
            Add(what, text, width, box.width());
    }

    // Returns a copy, in the order the problems were found.
    QStringList Problems() const { return m_problems; }

private:
    // Duplicates are dropped. The countdown loop, for example, checks four times under the same
    // state name, so a label that fails each time is listed once.
    void Add(const QString& what, const QString& text, int needs, int has) {
        const QString problem =
            u"%1: %2 \"%3\" needs %4 px, has %5"_s.arg(m_state, what, text).arg(needs).arg(has);
        if (!m_problems.contains(problem))
            m_problems << problem;
    }

    // Direct child widgets only: other windows and anything not visible relative to the checked
    // window are skipped. isVisibleTo also works when the window itself is not shown.
    void CheckChildren(QWidget& parent) {
        QList<QWidget*> shown;
        for (QObject* child : parent.children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow() || !widget->isVisibleTo(&m_window))
                continue;
            shown << widget;
            // Text is measured before deciding whether to descend, so a button's own caption is
            // still checked.
            CheckText(*widget);
            // The insides of the standard controls are theirs to arrange.
            if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
                !widget->inherits("QMenuBar"))
                CheckChildren(*widget);
        }
        // Overlaps are compared only among siblings of this parent, in child order.
        CheckOverlaps(shown);
    }

    // The first type that matches decides how the text is measured, and only that one; other
    // widgets only contribute their children.
    void CheckText(QWidget& widget) {
        const QString what = PathOf(widget, m_window);
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            const QString text = label->text();
            if (text.isEmpty())
                return;
            ++m_measured;
            const QRect room = LabelRoom(*label);
            if (label->wordWrap()) {
                // Laid out at the room's width with an unlimited height, the bounding rectangle
                // gives the height the wrapped text needs; only the height can fail here.
                const QRect needed = label->fontMetrics().boundingRect(
                    QRect(0, 0, room.width(), 100000), int(Qt::TextWordWrap | label->alignment()), text);
                if (needed.height() > room.height())
                    Add(what + u" (height)"_s, text, needed.height(), room.height());
                return;
            }
            const int width = TextWidth(label->font(), text);
            if (width > room.width())
                Add(what, text, width, room.width());
            return;
        }
        if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
            if (group->title().isEmpty())
                return;
            ++m_measured;
            // The style places the title, so its left edge comes from the label sub-control and
            // the title's width is added to it.
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            const int width = TextWidth(group->font(), group->title());
            // The title starts where the style puts it and must end inside the frame.
            if (title.left() + width > group->width())
                Add(what, group->title(), title.left() + width, group->width());
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            if (button->text().isEmpty())
                return;
            ++m_measured;
            // Push-button contents are the default; radio buttons and check boxes use their own
            // contents rectangles, which leave room for the indicator.
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            if (qobject_cast<QRadioButton*>(button))
                contents = QStyle::SE_RadioButtonContents;
            else if (qobject_cast<QCheckBox*>(button))
                contents = QStyle::SE_CheckBoxContents;
            const QRect room = button->style()->subElementRect(contents, &option, button);
            // Mnemonic '&' markers are not drawn, so they are removed before measuring.
            const QString text = QString(button->text()).remove(u'&');
            const int width = TextWidth(button->font(), text);
            if (width > room.width())
                Add(what, text, width, room.width());
            return;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
            // The frame width is passed as the style draws it, so the contents rectangle excludes
            // the frame.
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth =
                edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            // The line edit keeps two pixels clear on each side of its text.
            ++m_measured;
            // The 4 covers the two clear pixels each side. An empty line edit still counts as
            // measured but can never be reported.
            const int width = TextWidth(edit->font(), edit->text()) + 4;
            if (!edit->text().isEmpty() && width > room.width())
                Add(what, edit->text(), width, room.width());
        }
    }

    // Controls of one parent must not share pixels, unless the one above covers the other whole
    // with its own background: a panel laid over controls that show when it hides.
    void CheckOverlaps(const QList<QWidget*>& shown) {
        // Each unordered pair is compared once. The later child in children(), which follows the
        // stacking order, is taken as the one on top.
        for (int upper = 0; upper < shown.size(); ++upper) {
            for (int lower = 0; lower < upper; ++lower) {
                const QWidget& a = *shown[lower];
                const QWidget& b = *shown[upper];
                if (!a.geometry().intersects(b.geometry()))
                    continue;
                // A panel that fills its own background and wholly contains the lower control
                // hides it entirely, so the overlap is allowed.
                if (b.autoFillBackground() && b.geometry().contains(a.geometry()))
                    continue;
                // A see-through layer drawn over the others (the pace dots) hides nothing.
                if (a.testAttribute(Qt::WA_TransparentForMouseEvents) ||
                    b.testAttribute(Qt::WA_TransparentForMouseEvents))
                    continue;
                // A problem names both controls with their rectangles in parent coordinates.
                const QString problem =
                    u"%1: %2 %3 overlaps %4 %5"_s.arg(m_state, PathOf(a, m_window), Rect(a.geometry()),
                                                      PathOf(b, m_window), Rect(b.geometry()));
                if (!m_problems.contains(problem))
                    m_problems << problem;
            }
        }
    }

    // For example, a rectangle at (20,40) sized 600x280 reads "(20,40 600x280)".
    static QString Rect(const QRect& r) {
        return u"(%1,%2 %3x%4)"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // Referenced, not owned; every measurement and name path is taken relative to this window.
    QWidget& m_window;
    // The state name from the latest Check, which prefixes problems found by later checks and
    // painted texts.
    QString m_state;
    // Texts measured since the latest Check.
    int m_measured = 0;
    // Problems in the order they were found, without duplicates.
    QStringList m_problems;
};

// The words of a set that take the most room in a font, widest first.
QStringList WidestWords(int set, const QFont& font) {
    // The stable sort keeps the list order among words of equal width, so first() is the same on
    // every run.
    QStringList words = WordList(set);
    const QFontMetrics metrics(font);
    std::stable_sort(words.begin(), words.end(), [&metrics](const QString& a, const QString& b) {
        return metrics.horizontalAdvance(a) > metrics.horizontalAdvance(b);
    });
    return words;
}

// A run made of the given words, each key taking keyMs(position) milliseconds; every
// (400 / misses)-th key missed.
RunDetail Run(const QStringList& words, const std::function<int(int)>& keyMs, int misses) {
    // Fills the RunLength character slots with the words in turn, each followed by a "_" slot
    // whose word slot is RunLength, a value no word index takes. The last word may be cut off when
    // the slots run out.
    RunDetail run;
    int position = 0;
    for (int n = 0; position < RunLength; ++n) {
        const QString word = words[n % words.size()];
        run.Words[std::size_t(n)] = word;
        for (int k = 0; k < word.size() && position < RunLength; ++k, ++position) {
            run.Chars[std::size_t(position)] = word.mid(k, 1);
            run.WordSlots[std::size_t(position)] = n;
        }
        if (position < RunLength) {
            run.Chars[std::size_t(position)] = u"_"_s;
            run.WordSlots[std::size_t(position)] = RunLength;
            ++position;
        }
    }
    // Milliseconds accumulate per lap and are turned into seconds every 50 keys.
    qint64 lapMs = 0;
    for (int i = 0; i < RunLength; ++i) {
        run.KeyTimes[std::size_t(i)] = float(keyMs(i));
        lapMs += keyMs(i);
        // Misses fall at offset 1 of each period of RunLength / misses keys. With 400 keys and 4
        // misses, the period is 100 and the misses fall on keys 1, 101, 201 and 301. With 99
        // misses the period is 4, and the second condition stops them after the 99th, at key 393.
        if (misses > 0 && i % (RunLength / misses) == 1 && i / (RunLength / misses) < misses)
            run.MissOffsets[std::size_t(i)] = float(keyMs(i)) / 2;
        if (i % 50 == 49) {
            // For example, 50 keys of 1998 ms give a lap of 99.9 s.
            run.Laps[std::size_t(i / 50)] = float(lapMs) / 1000.0f;
            lapMs = 0;
        }
    }
    // The total is the sum of the laps, not of the key times, so it follows the same rounding.
    for (float lap : run.Laps)
        run.Total += lap;
    run.Misses = misses;
    return run;
}

// The ten values fill the first five laps of two consecutive slots: values 0 to 4 go to firstSlot
// and 5 to 9 to the slot after it. lastPlace goes into lap 7 of firstSlot for every list except
// BestLaps.
void PutList(RankingTable& table, int firstSlot, const std::array<float, 10>& values, float lastPlace) {
    for (int i = 0; i < 5; ++i) {
        table[firstSlot].Laps[std::size_t(i)] = values[std::size_t(i)];
        table[firstSlot + 1].Laps[std::size_t(i)] = values[std::size_t(i + 5)];
    }
    if (firstSlot != RankingSlot::BestLaps)
        table[firstSlot].Laps[7] = lastPlace;
}

// Fifteen ranked runs from 16 s (1500 keys a minute) to 379.9 s with laps of up to 99.9 s and
// 99 misses, all under the longest name; four-digit speeds in every list.
RankingTable WideRanking() {
    // Every ranked slot is first marked empty, so only the fifteen rows filled below count as
    // runs.
    RankingTable table;
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[std::size_t(slot)].Time = EmptyRankTime;
    for (int row = 0; row < 15; ++row) {
        TopRecord& record = table[std::size_t(row)];
        record.Name = WideName;
        // Only the first row has no misses; every other row has the widest count, 99.
        record.Misses = row == 0 ? 0 : 99;
        record.DateText = u"12.09.30 *"_s;
        if (row < 7) {
            // Rows 0 to 6 take 16 to 22 s, each lap an eighth of the time: 16 s gives laps of 2 s.
            record.Time = 16.0f + float(row);
            record.Laps.fill(record.Time / 8);
        } else {
            // Rows 7 to 14 take 379.9 s: a first lap of 99.9 s plus seven laps of 40 s.
            record.Time = 379.9f;
            record.Laps = {99.9f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f};
        }
    }
    PutList(table, RankingSlot::BestLaps,
            {98.888f, 98.888f, 98.999f, 98.999f, 98.999f, 98.999f, 98.999f, 98.999f, 99.999f, 99.999f}, 0);
    PutList(table, RankingSlot::TopSpeed,
            {1500.0f, 1488.8f, 1488.8f, 1400.4f, 1400.4f, 1400.4f, 1400.4f, 1400.4f, 1400.4f, 1400.4f}, 3);
    PutList(table, RankingSlot::WorstSpeed,
            {1400.0f, 1388.8f, 1388.8f, 1300.4f, 1300.4f, 1300.4f, 1300.4f, 1300.4f, 1300.4f, 1300.4f}, 9);
    PutList(table, RankingSlot::FirstKey,
            {88.888f, 98.888f, 98.888f, 99.999f, 99.999f, 99.999f, 99.999f, 99.999f, 99.999f, 99.999f}, 1);
    table[RankingSlot::LastName].Name = WideName;
    return table;
}

// Takes a point in another widget's coordinates and sends it to the window as a mouse move without
// buttons, so the window reacts as if the pointer stood there.
void Hover(QWidget& window, QWidget& over, QPoint at) {
    const QPoint point = over.mapTo(&window, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(window.mapToGlobal(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

// Sends only a key press, with no text and no release.
void Key(QWidget& window, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

} // namespace

class tst_TextFit : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() { MessageBox::TakeLog(); }

    // Every text of every window, at its widest real value, fits its control, and no two
    // controls share pixels, at every size step.
    void textsFitTheirControls_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("step");
        for (const Window& window : Windows()) {
            const QString name = QString::fromLatin1(window.Name);
            if (!window.Scales) {
                QTest::addRow("%s", window.Name) << name << DefaultSizeStep;
                continue;
            }
            for (int step = 1; step <= SizeStepCount; ++step)
                QTest::addRow("%s, step %d", window.Name, step) << name << step;
        }
    }

    // Looks the row's builder up by name; every problem is printed on its own line before the
    // single failure, which gives only the count.
    void textsFitTheirControls() {
        QFETCH(QString, window);
        QFETCH(int, step);
        QStringList problems;
        for (const Window& each : Windows()) {
            if (window == QString::fromLatin1(each.Name))
                problems = each.Problems(step);
        }
        for (const QString& problem : problems)
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), qPrintable(u"%1 problems, listed above"_s.arg(problems.size())));
    }

    // The settings' font names reach the font set this run has: the IPA fonts, or the Noto CJK
    // fonts where they are all there is (FONTCONFIG_FILE names which).
    void fontNamesReachTheInstalledSet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ipa");
        QTest::addColumn<QString>("noto");
        QTest::newRow("gothic") << Fonts::Gothic << u"IPAGothic"_s << u"Noto Sans Mono CJK JP"_s;
        QTest::newRow("proportional gothic") << Fonts::PGothic << u"IPAPGothic"_s << u"Noto Sans CJK JP"_s;
        QTest::newRow("interface") << Fonts::UiGothic << u"IPAPGothic"_s << u"Noto Sans CJK JP"_s;
        QTest::newRow("mincho") << Fonts::Mincho << u"IPAMincho"_s << u"Noto Serif CJK JP"_s;
    }

    void fontNamesReachTheInstalledSet() {
        QFETCH(QString, name);
        QFETCH(QString, ipa);
        QFETCH(QString, noto);
        // Which set is expected depends on the fontconfig file chosen for the run: one ending in
        // noto.conf means the second set.
        const bool notoOnly = qEnvironmentVariable("FONTCONFIG_FILE").endsWith(u"noto.conf"_s);
        // The family actually resolved for the named font at 12 points must be the expected one,
        // not a fallback.
        QCOMPARE(QFontInfo(Fonts::Named(name, 12)).family(), notoOnly ? noto : ipa);
    }

private:
    // Every window looked at: its name in the rows, whether it scales with the size step (else it
    // is looked at once), and what builds it at a step and lists what does not fit.
    struct Window {
        // The row name, which also picks the window in textsFitTheirControls.
        const char* Name;
        // False means one row at the default step only.
        bool Scales;
        // Builds the window at the given step and returns its problems; an empty list passes.
        std::function<QStringList(int step)> Problems;
    };
    // Builds a new list on each call; the lambdas capture this, so they run only on this test
    // object.
    std::vector<Window> Windows() {
        return {
            {"frmMain", true, [this](int step) { return MainWindow(step, false); }},
            {"frmMain compact", true, [this](int step) { return MainWindow(step, true); }},
            {"FormD fast", true, [this](int step) { return DetailWindow(step, FastRun()); }},
            {"FormD slow", true, [this](int step) { return DetailWindow(step, SlowRun()); }},
            {"FormT", true, [this](int step) { return Top15(step); }},
            {"frmReference", true, [this](int step) { return Reference(step); }},
            {"frmDialog", true, [this](int step) { return RankIn(step); }},
            {"frmDialog2", true, [this](int step) { return CompactLine(step); }},
            {"frmKeikoku", true, [this](int step) { return Warning(step, false); }},
            {"frmKeikoku compact", true, [this](int step) { return Warning(step, true); }},
            {"frmMiss", true, [this](int step) { return MissLimit(step); }},
            {"frmKeikaTime", true, [this](int step) { return Displays(step); }},
            {"frmRireki", true, [this](int step) { return PracticeResults(step); }},
            {"frmKidou", true, [this](int step) { return StartupLog(step); }},
            {"frmAllRireki", true, [this](int step) { return DailyHistory(step); }},
            {"frmHeavy", true, [this](int step) { return HeavyUser(step); }},
            {"frmSougou", true, [this](int step) { return OverallResults(step); }},
            {"frmNigate", true, [this](int step) { return WeakWordPractice(step); }},
            {"frmList", true, [this](int step) { return WordBookWindow(step); }},
            {"frmJishoUrl", true, [this](int step) { return DictionaryEditor(step); }},
            {"frmNigaSettei", true, [this](int step) { return WeakThreshold(step); }},
            {"frmWebrkg", false, [this](int) { return WebRankingViewer(); }},
            {"FormSoufu", true, [this](int step) { return RecordEntry(step); }},
            {"frmCopyOK", true, [this](int step) { return CopyNotice(step); }},
            {"SendToDialog", true, [this](int step) { return SendTo(step); }},
            {"frmKeyHeat", true, [this](int step) { return KeyHeatWindow(step); }},
            {"frmJoutatsu", true, [this](int step) { return ProgressChartWindow(step); }},
            {"frmOwnList", true, [this](int step) { return OwnListWindow(step); }},
        };
    }

    // 1500 keys a minute with a stretch at 2000 and one at 1333, and the longest words.
    static RunDetail FastRun() {
        // The 40 widest words of set 1 in the 9-point interface font.
        const QStringList words = WidestWords(1, Fonts::Interface(9)).mid(0, 40);
        return Run(
            words,
            [](int i) {
                // The first key takes 400 ms. Keys 100 to 119 take 30 ms (2000 a minute), the rest
                // take 40 ms (1500 a minute) up to key 300 and 45 ms (about 1333 a minute) after
                // it; 4 misses.
                if (i == 0)
                    return 400;
                if (i >= 100 && i < 120)
                    return 30;
                return i < 300 ? 40 : 45;
            },
            4);
    }

    // A first lap of 99.9 s, the others 40 s: 379.9 s with 99 misses.
    static RunDetail SlowRun() {
        // The 40 widest words of set 0. The first 50 keys at 1998 ms make the 99.9 s first lap,
        // and every later lap is 50 keys at 800 ms, 40 s; 99 misses.
        const QStringList words = WidestWords(0, Fonts::Interface(9)).mid(0, 40);
        return Run(
            words, [](int i) { return i < 50 ? 1998 : 800; }, 99);
    }

    // Builds the main window from a settings file written into a temporary folder, with fakes for
    // the clock and the other system services. It checks the countdown, the ghost lap differences,
    // the keyboard notices and every word set.
    QStringList MainWindow(int step, bool compact) {
        QTemporaryDir dir;
        Settings settings;
        settings.Initialised = true;
        settings.Number(NumberSlot::SizeStep) = step;
        settings.Number(NumberSlot::MissLimit) = 99;
        settings.Number(NumberSlot::CompactMode) = compact ? 1 : 0;
        QString error;
        // A settings file that cannot be written becomes the window's only problem.
        if (!WriteSettingsFile(dir.path(), settings, &error))
            return {error};
        FakeClock clock;
        FakeBeeper beeper;
        FakeInputMethod inputMethod;
        FakePointer pointer;
        FakeShell shell;
        frmMain window(dir.path(), clock, beeper, inputMethod, pointer, shell);
        Fitting fitting(window);
        // What a run shows at its widest: a 3-digit total, laps of 99.9 s, 99 misses.
        auto set = [&window](const char* name, const QString& text) {
            // Looks a label up by object name; the names used here must exist in the main window.
            window.findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
        };
        set("lblElapsed", u" 999.9"_s);
        // The eight lap labels LapTime0 to LapTime7 all get the widest lap.
        for (int lap = 0; lap < 8; ++lap)
            set(QByteArray("LapTime" + QByteArray::number(lap)).constData(), u" 99.9"_s);
        set("lblMiss", u"99"_s);
        auto* level = window.findChild<QLabel*>(u"lblLevel"_s);
        QFont levelFont = level->font();
        // The level label is switched to the gothic family before "XX" is set.
        levelFont.setFamily(Fonts::Gothic);
        level->setFont(levelFont);
        level->setText(u"XX"_s);
        // Each countdown text is checked in turn, each with its own padding.
        for (const char* countdown : {" 3", "   2", "     1", " GO!"}) {
            set("lblCountdown", QString::fromLatin1(countdown));
            fitting.Check(u"countdown"_s);
        }
        // Laps against the ghost's, as the window shows them: at most 99.9 s either way.
        for (const QString& difference : {u" −99.90"_s, u" +99.90"_s, u" ±0.00"_s}) {
            // The differences go through SetFittedText, as the window shows them.
            for (int lap = 0; lap < 8; ++lap)
                SetFittedText(*window.findChild<QLabel*>(u"LapTime%1"_s.arg(lap)), difference);
            fitting.Check(u"ghost laps"_s);
        }
        // The lap labels' fonts are restored, so later states are measured in their normal font.
        for (int lap = 0; lap < 8; ++lap)
            RestoreFittedFont(*window.findChild<QLabel*>(u"LapTime%1"_s.arg(lap)));
        // The keyboard guard's notices, shown by READY as they are in use.
        FakeKeyboardState keyboard;
        window.UseKeyboardState(keyboard);
        // Turns the keyboard check on through its menu action, found by caption, unless it is
        // already on.
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == u"CapsLock・日本語入力を確認する(&J)"_s && !action->isChecked())
                action->trigger();
        }
        // Caps Lock alone, composing alone, then both.
        const std::pair<bool, bool> keyboards[] = {{true, false}, {false, true}, {true, true}};
        for (const auto& [capsLock, composing] : keyboards) {
            keyboard.CapsLock = capsLock;
            keyboard.ImeComposing = composing;
            // Each state starts from a reset practice; a notice missing or hidden after Start ends
            // the window's checks with that one problem.
            window.ResetPractice();
            window.findChild<QPushButton*>(u"Start"_s)->click();
            const QLabel* notice = window.findChild<QLabel*>(u"lblGuardNotice"_s);
            if (!notice || notice->isHidden())
                return {u"no keyboard notice"_s};
            fitting.Check(u"keyboard notice"_s);
        }
        window.ResetPractice();
        // The elapsed label is set to its widest again after each set is chosen, so every set is
        // checked with it.
        for (int wordSet = 0; wordSet < WordSetCount; ++wordSet) {
            window.SelectWordSet(wordSet);
            set("lblElapsed", u" 999.9"_s);
            fitting.Check(WordSetInfoOf(wordSet).Name);
        }
        return fitting.Problems();
    }

    QStringList DetailWindow(int step, const RunDetail& run) {
        QTemporaryDir dir;
        RunDetails details;
        // The record is put in slot 1, the slot the form is opened on.
        details[1] = run;
        details[1].RankOrDay = 99; // "100 位"
        QString error;
        // 99 runs of 16 to 22 s and one of 399.9 s: a slow run's what-if times rank 100th.
        RankingTable ranking = WideRanking();
        // Slot times rise by 0.06 s from 16 s: slot 98 gets 16 + 98 × 0.06 = 21.88 s. The last
        // slot is then set to 399.9 s.
        for (int slot = 0; slot < RankedSlots; ++slot)
            ranking[std::size_t(slot)].Time = 16.0f + float(slot) * 0.06f;
        ranking[RankedSlots - 1].Time = 399.9f;
        // Failing to write either file becomes the window's only problem.
        if (!WriteDetailFile(dir.path(), 0, details, &error) ||
            !WriteRankingFile(dir.path(), 0, ranking, &error))
            return {error};
        Settings settings;
        settings.NumberSlots[101] = 1; // stability shown
        FakeClock clock;
        FormD form(dir.path(), 0, 1, QString(), settings, clock, step);
        // A form that could not show the record has nothing to measure.
        if (form.Failed())
            return {u"the record could not be shown"_s};
        Fitting fitting(form);
        // Both units, each with its three what-if states: F7 between what-if checks, and F3 after
        // each unit.
        for (int unit : {0, 1}) {
            for (int whatIf = 0; whatIf < 3; ++whatIf) {
                fitting.Check(u"unit %1, what-if %2"_s.arg(unit).arg(whatIf));
                Key(form, Qt::Key_F7);
            }
            Key(form, Qt::Key_F3);
        }
        // Graph modes 1 and 2; the hover box over the grid, the top and the worst speed.
        for (int mode = 1; mode <= 2; ++mode) {
            Key(form, Qt::Key_F1);
            fitting.Check(u"graph mode %1"_s.arg(mode));
            // Grid() returns a const reference; Hover needs a plain widget for its coordinates.
            QWidget& grid = const_cast<DetailGrid&>(form.Grid());
            for (const char* label : {"lblTopSpeed", "lblWorstSpeed"}) {
                QLabel* over = form.findChild<QLabel*>(QString::fromLatin1(label));
                Hover(form, *over, over->rect().center());
                fitting.Check(u"graph mode %1, over %2"_s.arg(mode).arg(QString::fromLatin1(label)));
            }
            Hover(form, grid, QPoint(grid.width() - 2, grid.height() - 2));
            fitting.Check(u"graph mode %1, over the last letter"_s.arg(mode));
        }
        return fitting.Problems();
    }

    // Every word set's top 15, with all problems gathered.
    QStringList Top15(int step) {
        QStringList problems;
        for (int set = 0; set < WordSetCount; ++set)
            problems << Top15(step, set);
        return problems;
    }

    // Insert position 3 gives the form a fourth row to mark.
    QStringList Top15(int step, int set) {
        InsertResult insert;
        insert.InsertPos = 3;
        FormT form(set, WideRanking(), insert, false, true, step);
        Fitting fitting(form);
        // Checks the form's widgets, then every painted row cell, list cell and place number, in
        // each cell's own family, size and underline.
        auto paintedCells = [&form, &fitting, set](const QString& view) {
            const QString state = WordSetInfoOf(set).Name + u", "_s + view;
            fitting.Check(state);
            auto check = [&](const QString& what, const FormT::Cell& cell) {
                // Empty cells are skipped and not counted.
                if (cell.Text.isEmpty())
                    return;
                QFont font = Fonts::Named(cell.Family, cell.Points);
                font.setUnderline(cell.Underline);
                fitting.CheckPainted(state + u": "_s + what, cell.Text, font, cell.Rect);
            };
            for (int row = 0; row < FormT::Rows; ++row) {
                for (int column = 0; column < FormT::ColumnCount; ++column)
                    check(u"row %1 column %2"_s.arg(row).arg(column),
                          form.RowCell(row, FormT::Column(column)));
            }
            for (int i = 0; i < FormT::ListCells; ++i) {
                check(u"list cell %1"_s.arg(i), form.ListCell(i));
                check(u"place %1"_s.arg(i), form.PlaceNumber(i));
            }
        };
        paintedCells(u"times"_s);
        // Speed mode is toggled on and off again, so the list views start from the times.
        form.ToggleSpeedMode();
        paintedCells(u"speeds"_s);
        form.ToggleSpeedMode();
        // For each list view: the plain view, then the level view, then NextList.
        for (int view = 0; view < FormT::ListViewCount; ++view) {
            paintedCells(u"list %1"_s.arg(view));
            form.ToggleLevelView();
            paintedCells(u"list %1, levels"_s.arg(view));
            form.NextList();
        }
        return fitting.Problems();
    }

    QStringList Reference(int step) {
        // Four details: a slow run of 379.9 s with 99 misses, and three runs of 16 to 17 s, the
        // last with 4 misses.
        RankingTable ranking = WideRanking();
        RunDetails details;
        details[0].Total = 379.9f;
        details[0].Misses = 99;
        details[1].Total = 16.0f;
        details[2].Total = 16.5f;
        details[3].Total = 17.0f;
        details[3].Misses = 4;
        frmReference window(0, ranking, details, step, DesktopFrame);
        Fitting fitting(window);
        fitting.Check(u"reference"_s);
        return fitting.Problems();
    }

    // Seven-digit totals, six-digit set points, the longest times, dates with their mark, both
    // notices, every ladder label and the three views' captions.
    QStringList OverallResults(int step) {
        // Each fixture gets its own folder, with one ranking and one detail file for each set;
        // fixture times are given for four sets.
        struct Fixture {
            const char* State;
            std::array<float, 4> Times;
        };
        const Fixture fixtures[] = {
            {"level ZS", {0.001f, 13.999f, 13.999f, 13.999f}},
            {"sets without points", {259.999f, 209.999f, 998.999f, 100.5f}},
            {"level J", {209.999f, 209.999f, 209.999f, 209.999f}},
            {"below J", {259.999f, 259.999f, 259.999f, 259.999f}},
            {"level SS, left box", {59.999f, 59.999f, 59.999f, 59.999f}},
            {"level XX, right box", {35.9f, 35.9f, 35.9f, 35.9f}},
        };
        QStringList problems;
        for (const Fixture& fixture : fixtures) {
            QTemporaryDir dir;
            for (int set = 0; set < WordSetCount; ++set) {
                // Value-initialised, so only the first row has a time and a date.
                RankingTable table{};
                table[0].Time = fixture.Times[std::size_t(set)];
                table[0].DateText = u"12.12.31 *"_s;
                QFile file(dir.filePath(RankingFileName(set)));
                // Any fixture file that cannot be written becomes the only problem for all the
                // fixtures.
                if (!file.open(QIODevice::WriteOnly) || file.write(SerializeRanking(table)) < 0)
                    return {u"fixture not written"_s};
                RunDetails details{};
                details[2].Total = fixture.Times[std::size_t(set)];
                details[2].RankOrDay = 41274; // 12.12.31
                QFile detailFile(dir.filePath(DetailFileName(set)));
                if (!detailFile.open(QIODevice::WriteOnly) || detailFile.write(SerializeDetails(details)) < 0)
                    return {u"fixture not written"_s};
            }
            frmSougou window(dir.path(), step, DesktopFrame);
            Fitting fitting(window);
            // Each of the three views, moved to by NextView.
            for (int view = 0; view < 3; ++view) {
                fitting.Check(u"%1, view %2"_s.arg(QString::fromLatin1(fixture.State)).arg(view));
                window.NextView();
            }
            problems << fitting.Problems();
        }
        return problems;
    }

    QStringList RankIn(int step) {
        struct Case {
            int InsertPos;
            int TiedAbove;
        };
        // Insert positions give places 1, 15, 100 and 101, some with a tie above.
        const Case cases[] = {{0, 0}, {14, 0}, {14, 1}, {99, 0}, {99, 1}, {100, 0}};
        QStringList problems;
        for (const Case& c : cases) {
            Settings settings;
            frmDialog dialog(step, InsertResult{c.InsertPos, c.TiedAbove, c.TiedAbove > 0}, WideName,
                             u"383.900 秒"_s, u"363.900 秒"_s, settings);
            Fitting fitting(dialog);
            const QString state = u"place %1, tie %2"_s.arg(c.InsertPos + 1).arg(c.TiedAbove);
            fitting.Check(state);
            // For places up to 15, two names are tried with OK: one of seven full-width letters,
            // one past the longest, and one with a character outside the basic plane. Each state
            // that follows is checked.
            if (c.InsertPos <= 14) {
                auto* box = dialog.findChild<QLineEdit*>(u"txtName"_s);
                box->setText(WideName + u"Ｗ"_s);
                dialog.findChild<QPushButton*>(u"cmdOK"_s)->click();
                fitting.Check(state + u", too long"_s);
                box->setText(u"Ｗ😀"_s);
                dialog.findChild<QPushButton*>(u"cmdOK"_s)->click();
                fitting.Check(state + u", not kept"_s);
            }
            problems << fitting.Problems();
        }
        return problems;
    }

    QStringList CompactLine(int step) {
        // Strip sizes for steps 1 to 5, turned into pixels by ToPixels; the step indexes them from
        // 1.
        static constexpr double StripWidths[SizeStepCount] = {7080, 6720, 5970, 5220, 4845};
        static constexpr double StripHeights[SizeStepCount] = {585, 555, 525, 465, 435};
        QWidget owner;
        // The owner is as wide as the strip plus 270 and 60 pixels high.
        owner.setGeometry(0, 0, ToPixels(StripWidths[step - 1] + 270), 60);
        QStringList problems;
        // Places 1, 100 and 101.
        for (int insertPos : {0, 99, 100}) {
            ::CompactResult result;
            result.WordSet = 1;
            result.Insert = InsertResult{insertPos, 0, false};
            result.TimeText = u"Time:379.900s"_s;
            result.Level = u"XX"_s;
            result.LevelFamily = Fonts::Gothic;
            result.Misses = 99;
            frmDialog2 dialog(result, step, DesktopFrame, 90, StripHeights[step - 1], owner);
            Fitting fitting(dialog);
            fitting.Check(u"place %1"_s.arg(insertPos + 1));
            problems << fitting.Problems();
        }
        return problems;
    }

    // Checks the miss-limit warning with 99, 0 and 98 misses, and one fixed message, each in its
    // own warning window.
    QStringList Warning(int step, bool compact = false) {
        QStringList problems;
        for (const QString& message :
             {RunEngine::MissLimitMessage(99), RunEngine::MissLimitMessage(0),
              RunEngine::MissLimitMessage(98), u"遅過ぎます。始めからやり直してください。"_s}) {
            // In compact mode it covers the compact main window: strip width + 270 twips.
            const std::optional<double> ownerWidth =
                compact ? std::optional<double>(CompactLayout::ForStep(step).StripWidth + 270) : std::nullopt;
            frmKeikoku warning(message, step, DesktopFrame, nullptr, ownerWidth);
            Fitting fitting(warning);
            fitting.Check(message);
            problems << fitting.Problems();
        }
        return problems;
    }

    QStringList MissLimit(int step) {
        Settings settings;
        settings.Number(NumberSlot::MissLimit) = 99;
        // The miss limit starts at 99, the widest value the box shows.
        frmMiss dialog(settings, step);
        Fitting fitting(dialog);
        fitting.Check(u"opened"_s);
        auto* box = dialog.findChild<QLineEdit*>(u"txtLimit"_s);
        // Each typed value is confirmed with OK, and the state that follows is checked.
        for (const QString& typed : {u"100"_s, u"ab"_s}) {
            box->setText(typed);
            dialog.findChild<QPushButton*>(u"cmdOK"_s)->click();
            fitting.Check(u"after "_s + typed);
        }
        return fitting.Problems();
    }

    QStringList Displays(int step) {
        Settings settings;
        frmKeikaTime dialog(settings, step);
        Fitting fitting(dialog);
        fitting.Check(u"opened"_s);
        return fitting.Problems();
    }

    // A day of 1,000 runs of every set at their widest: 379.9 s with laps of 99.9 s, 99 misses,
    // 100th place; and a day of aborted runs.
    QStringList DailyHistory(int step) {
        // Writes a day's finished-run file and aborted-run file, then checks the list's lines
        // against the room they are painted in.
        QTemporaryDir dir;
        const QDate today(2012, 9, 30);
        if (!QDir(dir.path()).mkpath(HistoryFolderName()))
            return {u"no history folder"_s};
        TopRecord slow;
        slow.Time = 379.9f;
        slow.Laps = {99.9f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f};
        slow.Misses = 99;
        QByteArray finished;
        // The sets cycle with n, and insert positions alternate between 99 and 98, places 100 and
        // 99; lines are converted by ToAnsi and end with CRLF.
        for (int n = 0; n < 1000; ++n)
            finished += ToAnsi(FinishedRunLine(today, QTime(23, 59, 59), n % WordSetCount, slow,
                                               InsertResult{n % 2 == 0 ? 99 : 98, 0, false})) +
                        "\r\n";
        const QByteArray aborted = ToAnsi(AbortedRunLine(today, QTime(23, 59, 59), 2, 399.999f,
                                                         {99.9f, 99.9f, 99.9f, 0, 0, 0, 0, 0})) +
                                   "\r\n";
        QFile dayFile(dir.filePath(FinishedRunFileName(today)));
        QFile abortFile(dir.filePath(AbortedRunFileName(today)));
        // A short write counts as a failure too.
        if (!dayFile.open(QIODevice::WriteOnly) || dayFile.write(finished) != finished.size() ||
            !abortFile.open(QIODevice::WriteOnly) || abortFile.write(aborted) != aborted.size())
            return {u"the history could not be written"_s};
        // Closing flushes the files before the window reads them.
        dayFile.close();
        abortFile.close();

        Settings settings;
        frmAllRireki window(dir.path(), today, 0, settings, step);
        Fitting fitting(window);
        const auto& list = *window.findChild<QListView*>(u"lstRecord"_s);
        auto check = [&](const QString& state) {
            fitting.Check(state);
            // The list paints its lines 2 pixels in from its frame, beside its scroll bar.
            const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
            // The room: 2 pixels in from the frame on the left, with the scroll bar's width taken
            // off the right.
            const QRect room = list.contentsRect().adjusted(2, 0, -scrollBar, 0);
            for (const QString& line : window.ListLines())
                fitting.CheckPainted(state + u": list line"_s, line, list.font(), room);
        };
        check(u"all sets"_s);
        auto* filters = window.findChild<QListWidget*>(u"lstFilter"_s);
        // Row 0 was checked above as all sets; each other filter row is checked under its own
        // text.
        for (int row = 1; row < filters->count(); ++row) {
            filters->setCurrentRow(row);
            check(filters->currentItem()->text());
        }
        // After the help state, the filter goes back to row 0 and the second file is chosen,
        // giving the aborted runs.
        window.findChild<QPushButton*>(u"cmdHelp"_s)->click();
        check(u"help"_s);
        filters->setCurrentRow(0);
        window.findChild<QListWidget*>(u"lstFiles"_s)->setCurrentRow(1);
        check(u"aborted runs"_s);
        return fitting.Problems();
    }

    // A full log with years of folded days: the slowest time a run can take, four-digit daily
    // counts, counts near their limit in the totals.
    QStringList PracticeResults(int step) {
        // Records alternate between a best of 399.999 s and 78.888 s, the first two are marked new
        // tops, and each set's count is 9999.
        PracticeLog log;
        for (int record = 0; record < PracticeLogDays; ++record) {
            DayRecord& day = log[std::size_t(record)];
            day.DateText = u"12.12.28"_s;
            for (int set = 0; set < WordSetCount; ++set) {
                day.Best[std::size_t(set)] = record % 2 ? 399.999f : 78.888f;
                day.NewTop[std::size_t(set)] = record < 2;
                day.Count[std::size_t(set)] = 9999;
            }
        }
        // The folded-days record takes the five-digit date field and nine-digit counts.
        log[FoldedDaysRecord].DateText = u"99999"_s;
        log[FoldedDaysRecord].Count.fill(999999999);
        frmRireki window(log, step);
        Fitting fitting(window);
        // Page 1, then whatever GoOldest shows, checked under the name page 24; every day cell is
        // measured in its own font.
        for (int page : {1, 24}) {
            const QString state = u"page %1"_s.arg(page);
            fitting.Check(state);
            for (int row = 0; row < frmRireki::Rows; ++row) {
                for (int column = 0; column < frmRireki::ColumnCount; ++column) {
                    const frmRireki::Cell& cell = window.DayCell(row, column);
                    fitting.CheckPainted(state + u": row %1 column %2"_s.arg(row).arg(column), cell.Text,
                                         Fonts::Named(cell.Family, cell.Points), cell.Rect);
                }
            }
            window.GoOldest();
        }
        return fitting.Problems();
    }

    // The progress chart: the widest status line (the slowest No. 1 with its date, the most folded
    // days and runs, a damaged record), an axis from the fastest level to 1000 s over 360 days,
    // each set in turn; then a set with nothing to draw.
    QStringList ProgressChartWindow(int step) {
        // Dates count back a day per record from today; best times alternate between 999.999 s and
        // 13.5 s, and every count is at its widest.
        QTemporaryDir dir;
        frmJoutatsu::Sources sources;
        sources.DataDir = dir.path();
        sources.Today = QDate(2012, 12, 28);
        for (int record = 0; record < PracticeLogDays; ++record) {
            DayRecord& day = sources.Log[std::size_t(record)];
            day.DateText = sources.Today.addDays(-record).toString(u"yy.MM.dd"_s);
            day.Best.fill(record % 2 ? 999.999f : 13.5f);
            day.Count.fill(999999999);
            day.NewTop.fill(record < 2);
        }
        // One record gets a date no calendar has.
        sources.Log[5].DateText = u"12.99.99"_s;
        sources.Log[FoldedDaysRecord].DateText = u"99999"_s;
        sources.Log[FoldedDaysRecord].Count.fill(999999999);
        sources.No1Times.fill(399.999f);
        sources.No1Dates.fill(u"12.12.28 *"_s);
        frmJoutatsu window(sources, ChartChoices{0, 2, false}, 0, step);
        // Shown so that the graph has real geometry when its texts are placed.
        window.show();
        Fitting fitting(window);
        auto check = [&](const QString& state) {
            fitting.Check(state);
            const ProgressGraph& graph = window.Graph();
            // Each text the graph paints is checked against its own box in the graph's font.
            for (const ProgressGraph::Text& text : graph.Texts())
                fitting.CheckPainted(state + u": "_s + text.Value, text.Value, graph.TextFont(), text.Box);
        };
        for (int set = 0; set < WordSetCount; ++set) {
            window.ChooseSet(set);
            check(u"set %1, every day"_s.arg(set));
        }
        window.ChooseRange(ChartRange::Days30);
        check(u"30 days"_s);

        // Only the folder and the date; the log and the No. 1 data stay empty.
        frmJoutatsu empty(frmJoutatsu::Sources{dir.path(), sources.Today, {}, {}, {}}, ChartChoices{}, 0,
                          step);
        empty.show();
        Fitting emptyFitting(empty);
        emptyFitting.Check(u"no days"_s);
        // Problems from both windows, the full one first.
        return fitting.Problems() + emptyFitting.Problems();
    }

    // The own lists' window: no list yet; a list of 1500 entries under the longest name; a list
    // that cannot be used, its reason with a long path.
    QStringList OwnListWindow(int step) {
        QTemporaryDir dir;
        FakeShell shell;
        QStringList problems;
        {
            frmOwnList empty(dir.path(), QString(), step, shell);
            empty.show();
            Fitting fitting(empty);
            fitting.Check(u"no list"_s);
            problems << fitting.Problems();
            // A hint cut to its box would pass the check above.
            if (const QString hint = Child<QLabel>(empty, u"lblStatus"_s)->text(); hint.contains(u'…'))
                problems << u"no list: the hint is cut: "_s + hint;
        }
        QDir(dir.path()).mkpath(OwnListFolderName());
        QByteArray entries;
        // 1500 entries of 14 characters, plus one more entry.
        for (int i = 0; i < 1500; ++i)
            entries += "abcdefghijklm" + QByteArray::number(i % 10) + '\n';
        // A list name of 40 characters.
        const QString longName = QString(40, u'語');
        QFile list(OwnListPath(dir.path(), longName));
        if (!list.open(QIODevice::WriteOnly) || list.write(entries + "ice cream\n") < 0)
            return {u"fixture not written"_s};
        list.close();
        // A folder given a list file's name, so selecting it gives a list that cannot be used.
        QDir(dir.path()).mkpath(OwnListFolderName() + u'/' + QString(60, u'長') + u".txt"_s);
        frmOwnList window(dir.path(), longName, step, shell);
        window.show();
        Fitting fitting(window);
        fitting.Check(u"1500 entries"_s);
        window.SelectList(QString(60, u'長'));
        fitting.Check(u"a folder in a list's place"_s);
        return problems + fitting.Problems();
    }

    // The key heat map: the widest figures (100.0 %, 99.999 s) and the longest notes (four runs, every
    // letter pair full) in both views; then each reason for an empty picture.
    QStringList KeyHeatWindow(int step) {
        QTemporaryDir full;
        RunDetails details{};
        // Every detail record alternates its characters, has key times of 99999 less the record
        // number, and has misses on the odd keys.
        for (int r = 0; r < DetailRecords; ++r) {
            RunDetail& run = details[std::size_t(r)];
            for (int i = 0; i < RunLength; ++i) {
                run.Chars[std::size_t(i)] = i % 2 ? u"Q"_s : u"a"_s;
                run.KeyTimes[std::size_t(i)] = float(99999 - r);
                run.MissOffsets[std::size_t(i)] = i % 2 ? 1.0f : 0.0f;
            }
            run.Total = 399.9f;
        }
        // Zero-filled, 4 bytes per sample. From record 27 on, each sample holds the float 99999,
        // copied in host byte order.
        QByteArray pairs(PairRecords * PairSamples * 4, '\0');
        const float slowest = 99999;
        for (int record = 27; record < PairRecords; ++record) {
            for (int sample = 0; sample < PairSamples; ++sample)
                std::memcpy(pairs.data() + (record * PairSamples + sample) * 4, &slowest, 4);
        }
        QFile detailFile(QDir(full.path()).filePath(DetailFileName(0)));
        QFile pairFile(QDir(full.path()).filePath(PairFileName(0)));
        if (!detailFile.open(QIODevice::WriteOnly) || detailFile.write(SerializeDetails(details)) < 0 ||
            !pairFile.open(QIODevice::WriteOnly) || pairFile.write(pairs) < 0)
            return {u"fixture not written"_s};
        detailFile.close();
        pairFile.close();

        // Folders stand where the files should be, so the window cannot read them.
        QTemporaryDir unreadable;
        for (int set = 0; set < WordSetCount; ++set) {
            if (!QDir(unreadable.path()).mkdir(DetailFileName(set)) ||
                !QDir(unreadable.path()).mkdir(PairFileName(set)))
                return {u"fixture not written"_s};
        }
        // An empty folder: no files at all.
        QTemporaryDir none;

        QStringList problems;
        // Holds references; the three folders outlive the loop.
        const struct {
            const QTemporaryDir& Dir;
            int Set;
            const char* State;
        } cases[] = {{full, 0, "figures"},
                     {unreadable, 0, "unreadable"},
                     {unreadable, 1, "unreadable"},
                     {none, 3, "no files"}};
        for (const auto& c : cases) {
            frmKeyHeat window(c.Dir.path(), c.Set, step, DesktopFrame);
            window.show();
            Fitting fitting(window);
            // Both views are checked, and each key's caption is measured in the step's caption
            // font against the key's rectangle.
            for (const HeatView view : {HeatView::MissRate, HeatView::MeanTime}) {
                window.SetView(view);
                const QString state =
                    u"%1, set %2, view %3"_s.arg(QString::fromLatin1(c.State)).arg(c.Set).arg(int(view));
                fitting.Check(state);
                for (int key = 0; key < KeyCount; ++key)
                    fitting.CheckPainted(state + u", key %1"_s.arg(key), KeyGuid::CaptionAt(key),
                                         KeyGuid::CaptionFontAt(step), window.KeyRect(key));
            }
            problems << fitting.Problems();
        }
        return problems;
    }

    // A month of the widest lines: a day of use less a second, five-digit fields; a month of
    // use in the totals.
    QStringList StartupLog(int step) {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"EW起動ログ"_s);
        QFile file(dir.filePath(u"EW起動ログ/1210Boot.txt"_s));
        if (!file.open(QIODevice::WriteOnly))
            return {u"the month file could not be written"_s};
        // The month file gets 31 identical lines, each at its widest.
        for (int line = 0; line < 31; ++line)
            file.write("Oct.31.12, 23:59:59, Nov.01.12, 23:59:58,  86399, 99999,99999, 99999,99999\r\n");
        file.close();
        Settings settings;
        frmKidou window(dir.path(), QDate(2012, 10, 31), settings, step);
        // The list lays out its viewport when it shows.
        window.show();
        Fitting fitting(window);
        // Taken once; the same list is read after each order.
        const QListWidget& lines = window.Lines();
        for (int order = 0; order < StartupOrderCount; ++order) {
            window.ChooseOrder(StartupOrder(order));
            const QString state = StartupOrderName(StartupOrder(order));
            fitting.Check(state);
            // Four pixels are kept clear on each side of the viewport.
            const QRect room = lines.viewport()->rect().adjusted(4, 0, -4, 0);
            for (int row = 0; row < lines.count(); ++row)
                fitting.CheckPainted(state + u": line %1"_s.arg(row + 1), lines.item(row)->text(),
                                     lines.font(), room);
        }
        return fitting.Problems();
    }

    // 10,000 logged runs from 16 s (laps of 1.5 s) to 375.928 s (laps of 91.482 s): a record as
    // fast as the fastest, with four-digit speeds, and one as slow as the 9999th, with
    // four-digit ranks; before the fetch and under every number key.
    QStringList HeavyUser(int step) {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"EW全履歴"_s);
        const QByteArray tag = ToAnsi(SetTag(0));
        // Runs go to the daily files in turn: run r lands in file r % 30, so the 30 files hold
        // 10,000 runs.
        for (int day = 0; day < 30; ++day) {
            QFile file(dir.filePath(u"EW全履歴/1209%1t.txt"_s.arg(day + 1, 2, 10, QChar(u'0'))));
            if (!file.open(QIODevice::WriteOnly))
                return {u"the history could not be written"_s};
            for (int run = day; run < 10000; run += 30) {
                char line[160];
                // Run r takes 16 + 0.036 × r seconds: run 0 takes 16.000 s and run 9998 takes
                // 375.928 s.
                std::snprintf(line, sizeof line, "Sep.30.12, 21:05:33,%s,%8.3f,  J", tag.constData(),
                              (16000 + 36 * run) / 1000.0);
                file.write(line);
                for (int lap = 0; lap < 8; ++lap) {
                    // All eight laps of run r are (1500 + 9 × r) ms; run 9998 gives 91.482 s, the
                    // slow record's first lap.
                    std::snprintf(line, sizeof line, ",%7.3f", (1500 + 9 * run) / 1000.0);
                    file.write(line);
                }
                file.write(", 99, 99,   0.000%\r\n");
            }
        }
        const HistoryFolder folder(dir.path());
        // The fast record ties the fastest logged run's 16 s.
        const HeavyRecord fast{16.0f, {1.5f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.5f}};
        const HeavyRecord slow{375.928f, {91.482f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f, 40.0f, 45.0f}};
        QStringList problems;
        // Each record is checked before the fetch, after it, and under each number key.
        for (const HeavyRecord& record : {fast, slow}) {
            frmHeavy window(FormD::Caption(11, 1, false), record, folder, 0, QDate(2012, 10, 1), step);
            Fitting fitting(window);
            const QString which = record.Total < 20 ? u"fast record"_s : u"slow record"_s;
            fitting.Check(which + u", before the fetch"_s);
            window.StartFetch();
            // The fetch gets up to 60 s; one that does not end becomes the only problem.
            if (!QTest::qWaitFor([&window] { return window.Fetched(); }, 60000))
                return {u"the fetch did not end"_s};
            fitting.Check(which + u", fetched"_s);
            for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6,
                                      Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0}) {
                Key(window, key);
                // The state names the digit: key - Qt::Key_0 runs from 1 to 9, then 0.
                fitting.Check(which + u", key "_s + QString::number(key - Qt::Key_0));
            }
            problems << fitting.Problems();
        }
        return problems;
    }

    // Each set's widest entry as the current word and in its row, a note of 40 full-width
    // characters, and a dictionary name of 18 full-width letters (the most the editor's name
    // column shows).
    QStringList WordBookWindow(int step) {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(WordBookFolderName());
        QString error;
        // One dictionary with an 18-letter full-width name.
        if (!WriteDictionaryList(dir.path(), {{QString(18, u'Ｗ'), u"https://example.jp/"_s}}, &error))
            return {error};
        Settings settings;
        FakeShell shell;
        FakeClipboard clipboard;
        QStringList problems;
        for (int set = 0; set < WordSetCount; ++set) {
            frmList window(dir.path(), set, settings, shell, clipboard, step, {});
            // The first dictionary is chosen so that its name shows in the box.
            window.findChild<QComboBox*>()->setCurrentIndex(0);
            window.show();
            const auto* list = window.findChild<QTreeView*>();
            // The widest word is measured in the list's own font.
            const QString widest = WidestWords(set, list->font()).first();
            int row = 0;
            // Finds the row whose word is the widest word's display form.
            while (row < window.Rows().size() &&
                   WordOf(window.Lines()[window.Rows()[row]]) != DisplayForm(set, widest))
                ++row;
            window.MakeCurrent(row);
            window.findChild<QLineEdit*>(u"txtNote"_s)->setText(QString(40, u'語'));
            window.findChild<QLineEdit*>(u"txtSearch"_s)->setText(QString(14, u'W'));
            Fitting fitting(window);
            const QString state = WordSetInfoOf(set).Name;
            fitting.Check(state);
            const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
            // The word cell is the row's first column, less the indicator's width and 8 pixels on
            // the left.
            const QRect cell =
                list->visualRect(list->model()->index(row, 0)).adjusted(indicator + 8, 0, 0, 0);
            fitting.CheckPainted(state + u": word column"_s, list->model()->index(row, 0).data().toString(),
                                 list->font(), cell);
            const auto* box = window.findChild<QComboBox*>();
            QStyleOptionComboBox option;
            option.initFrom(box);
            // The dictionary name is checked against the combo box's edit field, as the style
            // places it.
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            fitting.CheckPainted(state + u": dictionary"_s, box->currentText(), box->font(), field);
            problems << fitting.Problems();
            // Closes the window before the next set.
            window.reject();
        }
        return problems;
    }

    // Every word of a set weak (a four-digit count), its widest entry the slowest and drilled,
    // the slowest target an empty ranking gives (2.500 s a key: a limit of 375.000 s), and
    // the longest comments.
    QStringList WeakWordPractice(int step) {
        // The 4 raw bytes of a float in host byte order, as the fixture files store them.
        const auto single = [](float value) {
            char bytes[4];
            std::memcpy(bytes, &value, 4);
            return QByteArray(bytes, 4);
        };
        QStringList problems;
        const MainLayout::Step& main = MainLayout::ForStep(step);
        // The main window's client size, with the menu bar's height added.
        const QSize mainSize(ToPixels(main.ClientWidth), ToPixels(main.ClientHeight + DesktopFrame.MenuBar));
        for (int set = 0; set < WordSetCount; ++set) {
            QTemporaryDir dir;
            const QString suffix = WordSetInfoOf(set).Suffix;
            const QStringList& words = WordList(set);
            const QString widest = WidestWords(set, Fonts::Interface(12)).first();
            QByteArray weak;
            // Two 40-byte records for each word: the first starts with 9.999 for the widest word
            // and 5.0 for the others, the second with 1.5.
            for (int r = 0; r < WordsPerSet; ++r) {
                weak += single(words[r] == widest ? 9.999f : 5.0f) + QByteArray(9 * 4, '\0');
                weak += single(1.5f) + QByteArray(9 * 4, '\0');
            }
            // Two zero bytes, then the time 999.9.
            QByteArray ranking = QByteArray(2, '\0') + single(999.9f);
            // 703 zero records of 80 bytes each; records 27 to 702 start with their own index as a
            // float.
            QByteArray pairs(703 * 80, '\0');
            for (int i = 27; i < 703; ++i)
                pairs.replace(i * 80, 4, single(float(i)));
            const std::array<std::pair<QString, QByteArray>, 3> files = {
                {{u"Poor"_s, weak}, {u"Time"_s, ranking}, {u"Bptn"_s, pairs}}};
            for (const auto& [name, bytes] : files) {
                // Each file's name is its kind plus the set's suffix and ".log".
                QFile file(dir.filePath(name + suffix + u".log"_s));
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                    return {u"the fixtures could not be written"_s};
            }
            FakeClock clock;
            FakeBeeper beeper;
            FakeInputMethod inputMethod;
            // Three long meanings of the drilled word, each shown by its kana and its kanji.
            const QString dictionary = dir.filePath(u"edict"_s);
            // The gloss is the widest word with spaces for underscores.
            const QString gloss = QString(widest).replace(u'_', u' ');
            WriteEdict(dictionary,
                       {u"西洋林檎果樹園 [せいようりんごかじゅえん] /(n) (uk) %1/(P)/"_s.arg(gloss),
                        u"東洋蜜柑果樹園 [とうようみかんかじゅえん] /(n) (uk) %1/(P)/"_s.arg(gloss),
                        u"南洋葡萄果樹園 [なんようぶどうかじゅえん] /(n) (uk) %1/(P)/"_s.arg(gloss)});
            MeaningBook meanings(dictionary);
            // Waits for the meanings to load before the window uses them.
            meanings.Wait();
            FakeSpeaker speaker;
            frmNigate window(dir.path(), set, words, Settings{}, clock, beeper, inputMethod, meanings,
                             speaker, step);
            window.resize(mainSize);
            window.show();
            Fitting fitting(window);
            const QString state = WordSetInfoOf(set).Name;
            fitting.Check(state + u", opened"_s);
            auto* list = window.findChild<QListWidget*>();
            list->setCurrentRow(0);
            fitting.Check(state + u", chosen"_s);
            const DrillGrid& grid = window.Grid();
            // Row 9's cells from column 0 through widest.size(), one more column than the word has
            // letters.
            for (int column = 0; column <= widest.size(); ++column)
                fitting.CheckPainted(state + u", cell"_s, QString(window.Drill().At(9, column).Char),
                                     grid.CellFont(), grid.CellRect(9, column));
            fitting.CheckPainted(state + u", pacer dot"_s, u"・"_s, grid.DotFont(), grid.DotRect(0));
            auto* start = window.findChild<QPushButton*>(u"Start"_s);
            start->click();
            // The clock is advanced 10 s a tick until the drill leaves Running, which gives the
            // out-of-time state.
            while (window.Drill().CurrentPhase() == WeakDrill::Phase::Running) {
                clock.Advance(10000);
                window.PacerTick();
            }
            fitting.Check(state + u", out of time"_s);
            Key(window, Qt::Key_Escape);
            start->click();
            QString typed;
            for (int r = 0; r < 10; ++r)
                typed += QString(widest).replace(u'_', u' ') + u' ';
            // The widest word, ten times, each followed by a space. Letters go as Key_A carrying
            // the character as text, so the text is what matters.
            for (const QChar c : typed) {
                QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier,
                                QString(c));
                QApplication::sendEvent(&window, &press);
            }
            // A drill that does not succeed ends the checks with that one problem.
            if (window.Drill().CurrentPhase() != WeakDrill::Phase::Succeeded)
                return {state + u": the drill did not succeed"_s};
            fitting.Check(state + u", success"_s);
            problems << fitting.Problems();
        }
        return problems;
    }

    // Names of 18 full-width letters (the most the name column holds) and a long address, in
    // the list and in the fields; then the fields of a new entry.
    QStringList DictionaryEditor(int step) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(DictionaryFileName());
        QDir(dir.path()).mkpath(QFileInfo(path).path());
        // Two entries: 18 full-width letters and 36 plain letters, each with a long address.
        const DictionaryList list = {
            {QString(18, u'Ｗ'), u"https://dictionary.cambridge.org/ja/dictionary/english/"_s},
            {QString(36, u'W'), u"HTTP://WWW.WEBSTERS-ONLINE-DICTIONARY.EXAMPLE.COM/W/"_s}};
        QString error;
        if (!WriteDictionaryList(dir.path(), list, &error))
            return {error};
        frmJishoUrl editor(dir.path(), step, nullptr);
        Fitting fitting(editor);
        fitting.Check(u"opened"_s);
        auto* entries = editor.findChild<QListWidget*>(u"lstJisho"_s);
        // Each entry is selected and checked while it is being edited.
        for (int row = 0; row < list.size(); ++row) {
            entries->setCurrentRow(row);
            fitting.Check(u"editing entry %1"_s.arg(row));
        }
        // A new entry is given the first entry's name before the adding state is checked.
        editor.findChild<QPushButton*>(u"cmdAdd"_s)->click();
        editor.findChild<QLineEdit*>(u"txtName"_s)->setText(list[0].Name);
        fitting.Check(u"adding"_s);
        MessageBox::TakeLog();
        return fitting.Problems();
    }

    // The hint line in navy, then red with each of its two messages.
    QStringList WeakThreshold(int step) {
        Settings settings;
        // The margin starts at 0.15.
        settings.WeakMargin = 0.15f;
        frmNigaSettei dialog(settings, step);
        Fitting fitting(dialog);
        fitting.Check(u"opened"_s);
        auto* box = dialog.findChild<QLineEdit*>(u"txtMargin"_s);
        // Each typed value is confirmed with OK, and the state that follows is checked.
        for (const QString& typed : {u"0.6"_s, u"abc"_s}) {
            box->setText(typed);
            dialog.findChild<QPushButton*>(u"cmdOK"_s)->click();
            fitting.Check(u"after "_s + typed);
        }
        return fitting.Problems();
    }

    // Fifteen full-width letters in the name and the preview, seven-digit points, two-letter levels
    // and the longest time with a level, long addresses; then each choice and the links under the
    // pointer.
    QStringList RecordEntry(int step) {
        EntryRecord record;
        record.Times = {0.001f, 13.999f, 13.999f, 209.999f};
        record.Dates = {u"12.09.30"_s, u"12.12.31"_s, u"12.10.10"_s, u"12.11.11"_s};
        Settings settings;
        settings.TextSlots[0] = QString(15, u'Ｗ');
        ExtraSettings extra;
        extra.EntryMailAddress = u"picorant-ranking-entry.mailbox@mail.example-provider.ne.jp"_s;
        extra.EntryPageAddress =
            u"http://www.example-provider.ne.jp/~picorant/ranking/entry/participants.html"_s;
        FakeShell shell;
        FakeClipboard clipboard;
        QTemporaryDir dir;
        FormSoufu window(record, settings, {}, extra, dir.path(), shell, clipboard, step);
        Fitting fitting(window);
        auto* preview = window.findChild<QPlainTextEdit*>(u"txtPreview"_s);
        // The viewport is laid out only when shown: the frame's inside less the document's margin.
        const int margin = int(preview->document()->documentMargin());
        // The preview's lines are measured against the frame's inside, less the document margin;
        // the viewport is not laid out yet.
        const QRect lines = preview->contentsRect().adjusted(margin, margin, -margin, -margin);
        // Carriage returns are removed and a trailing empty line dropped, so only drawn lines are
        // measured.
        QStringList previewLines = preview->toPlainText().remove(u'\r').split(u'\n');
        if (previewLines.last().isEmpty())
            previewLines.removeLast();
        for (const QString& line : previewLines)
            fitting.CheckPainted(u"txtPreview"_s, line, preview->font(), lines);
        // All the lines must also fit the height; too many ends the checks with that one problem.
        if (preview->fontMetrics().lineSpacing() * previewLines.size() > lines.height())
            return {u"txtPreview: %1 lines need %2 px, have %3"_s.arg(previewLines.size())
                        .arg(preview->fontMetrics().lineSpacing() * previewLines.size())
                        .arg(lines.height())};
        fitting.Check(u"opened"_s);
        // Update is chosen, then manual, and the state that follows is checked.
        window.findChild<QRadioButton*>(u"optUpdate"_s)->click();
        window.findChild<QRadioButton*>(u"optManual"_s)->click();
        fitting.Check(u"update, mail program by hand"_s);
        // An Enter event on each link label puts it in its hovered state, as if under the pointer.
        for (const char* link : {"lblMail", "lblPage"}) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(window.findChild<QLabel*>(QString::fromLatin1(link)), &enter);
        }
        fitting.Check(u"links under the pointer"_s);
        return fitting.Problems();
    }

    // Long addresses in the boxes and a data folder deep enough that its path is cut.
    QStringList SendTo(int step) {
        QTemporaryDir dir;
        // Three more levels of long folder names under the temporary folder.
        const QString deep =
            dir.path() + u"/ピコラント英単語のデータ/とても長いフォルダ名/さらに長いフォルダ名"_s;
        if (!QDir().mkpath(deep))
            return {u"no folder "_s + deep};
        ExtraSettings extra;
        extra.EntryMailAddress = u"picorant-ranking-entry.mailbox@mail.example-provider.ne.jp"_s;
        extra.EntryPageAddress = u"http://www.example-provider.ne.jp/~picorant/ranking/entry/index.html"_s;
        extra.RankingSiteAddress = u"https://www.example-provider.ne.jp/~picorant/ranking/index.html"_s;
        QString error;
        // The addresses are saved into the deep folder, which the dialog opens.
        if (!extra.Save(deep, &error))
            return {error};
        SendToDialog dialog(deep, step);
        Fitting fitting(dialog);
        fitting.Check(u"opened"_s);
        return fitting.Problems();
    }

    QStringList CopyNotice(int step) {
        frmCopyOK notice(step);
        Fitting fitting(notice);
        fitting.Check(u"opened"_s);
        return fitting.Problems();
    }

    // One size at every step: four-digit ranks, names longer than the lists, the widest panel
    // figures (seven-digit points, three-digit times and deviation values) in every mode, and
    // the note of skipped lines with a four-digit count.
    QStringList WebRankingViewer() {
        // The overall list: a header line, 1200 entries with points from 1299999 falling by 700
        // (the last is 460699), and levels alternating between XX and "-".
        QStringList lines{u"12.09.30更新"_s};
        const QString longName = QString(16, u'Ｗ') + u"_WWWWWWWWWW"_s;
        for (int i = 0; i < 1200; ++i)
            lines
                << u"%1%2,%3,%4"_s.arg(longName).arg(i).arg(1299999 - i * 700).arg(i % 2 ? u"XX"_s : u"-"_s);
        // 1234 lines the loader cannot read.
        for (int i = 0; i < 1234; ++i)
            lines << u"unreadable"_s;
        for (int set = 0; set < WordSetCount; ++set) {
            lines << u"--"_s;
            // Each set follows a "--" line: times of 14 + 0.7 × i s for the first 1100 entries (up
            // to 783.3 s), then 999.000 s.
            for (int i = 0; i < 1200; ++i)
                lines << u"%1%2,%3,%4"_s.arg(longName)
                             .arg(i)
                             .arg(i < 1100 ? 14.0 + i * 0.7 : 999.0, 0, 'f', 3)
                             .arg(u"ZF"_s);
        }
        QStringList problems;
        QTemporaryDir dir;
        QFile file(dir.filePath(u"EWlkg.csv"_s));
        // Lines are joined with CRLF and converted by ToAnsi; a short write counts as a failure.
        const QByteArray bytes = ToAnsi(lines.join(u"\r\n"_s));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {u"fixture not written"_s};
        file.close();
        WebRanking ranking;
        QString error;
        if (!LoadWebRanking(dir.path(), &ranking, &error))
            return {error};
        // A slow table: a No. 1 time of 798.999 s and the first five laps of two slots at 99.888.
        RankingTable slow{};
        slow[0].Time = 798.999f;
        for (int i = 0; i < 5; ++i) {
            slow[RankingSlot::BestLaps].Laps[std::size_t(i)] = 99.888f;
            slow[RankingSlot::BestLaps + 1].Laps[std::size_t(i)] = 99.888f;
        }
        RankingTable fast{};
        fast[0].Time = 13.999f;
        // Fast and slow tables alternate over the four sets.
        const WebUserValues user = ComputeUserValues({fast, slow, fast, slow});
        Settings settings;
        FakeClock clock;
        FakeShell shell;
        frmWebrkg window(ranking, user, 3, dir.path(), settings, clock, shell);
        window.show();
        Fitting fitting(window);
        // Each histogram group's text is checked against its box, on both sides, before the
        // window's controls.
        const auto check = [&](const QString& state) {
            for (int side = 0; side < 2; ++side) {
                const LevelHistogram& histogram =
                    side == 0 ? window.OverallHistogram() : window.SetHistogram();
                for (int group = 0; group < LevelHistogram::GroupCount(); ++group)
                    fitting.CheckPainted(state + u", histogram group"_s, histogram.GroupText(group),
                                         histogram.GroupFont(), histogram.GroupRect(group));
            }
            fitting.Check(state);
        };
        for (int set = 0; set < WordSetCount; ++set) {
            window.SelectSet(set);
            // Times, then deviation values, in each mode; the second ToggleDeviation brings the
            // times back for the next set.
            for (bool deviation : {false, true}) {
                const QString shown = u"set %1, %2"_s.arg(set).arg(deviation ? u"deviation"_s : u"times"_s);
                window.SelectMode(frmWebrkg::Mode::Current);
                check(shown + u", current"_s);
                window.SelectMode(frmWebrkg::Mode::Reachable);
                check(shown + u", reachable"_s);
                // Row 1150 stands for a participant far down the list.
                window.findChild<QListWidget*>(u"lstSet"_s)->setCurrentRow(1150);
                check(shown + u", participant"_s);
                window.ToggleDeviation();
            }
        }
        problems << fitting.Problems();
        return problems;
    }
};

PICORANT_TEST_GUI(tst_TextFit)
#include "tst_textfit.moc"
