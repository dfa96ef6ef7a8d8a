/*
 * A modal weak-word drill window built around a WeakDrill object that holds the drill's state and
 * does its timing and scoring. Every input goes to the drill first and then calls Sync, which
 * copies the drill's state into the labels, buttons, list selection, focus, speech and meaning.
 * These inputs are button clicks, list picks, keys taken by an application-wide event filter, and
 * a 50 ms pacer timer. The flag m_syncing marks list changes the window makes itself, so they are
 * not taken for user picks. The filter is installed in the constructor and removed in the
 * destructor. done stops the timer and the speech and closes the drill before the dialog ends.
 */
#include "ui/frmNigate.h"

#include "app/ExtraSettings.h"
#include "app/Meanings.h"
#include "app/Program.h"
#include "platform/Speech.h"
#include "practice/RunKeys.h"
#include "practice/WordSet.h"
#include "ui/ChoiceList.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "ui/widgets/DrillGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The scale factors for size steps 1 to 5. Step 4 is 1.0 because Places are given for that step.
constexpr SizeFactors Factors = {1.357, 1.286, 1.143, 1.0, 0.929};
// The pacer's period. While the drill runs, each timeout calls Tick and then Sync.
constexpr int PacerMs = 50;
// This margin is used whenever the saved WeakMargin is zero or negative.
constexpr float DefaultThreshold = 0.15f;

// The arrangement at step 4, in twips. Places inside a frame count from its corner.
enum Control {
    ListFrame,
    ListHeading,
    List,
    Prompt,
    DrillFrame,
    Cells,
    CommentFrame,
    CommentText,
    PairFrame,
    FirstPair, // each next one lies PairPitch to the right
    Note,
    Meaning,
    SpeakBox,
    Start,
    Retry,
    Cancel,
    ControlCount
};

// clang-format off
constexpr std::array<Place, ControlCount> Places = {{
    {120, 45, 2640, 5295, 9},     // ListFrame
    {90, 255, 2460, 255, 9},      // ListHeading
    {90, 540, 2460, 4650, 12},    // List
    {2850, 45, 4290, 270, 9},     // Prompt
    {2850, 330, 4290, 3675, 9},   // DrillFrame
    {90, 285, 4080, 3300, 0},    // Cells
    {2850, 4065, 4290, 630, 9},   // CommentFrame
    {120, 255, 4050, 315, 12},    // CommentText
    {2850, 4755, 4290, 585, 9},   // PairFrame
    {120, 255, 375, 270, 10},     // FirstPair
    {7230, 1590, 2550, 1020, 9},  // Note
    {7230, 3870, 2550, 720, 9},   // Meaning
    {7230, 4605, 2550, 315, 9},   // SpeakBox
    {7230, 3450, 1200, 375, 9},   // Start
    {8580, 3450, 1200, 375, 9},   // Retry
    {8580, 4965, 1200, 375, 9},   // Cancel
}};
// clang-format on
constexpr double PairPitch = 405;

// The figures right of the drill: caption, value and unit on one line each.
constexpr double CaptionLeft = 7230;
constexpr double CaptionWidth = 1110;
constexpr double ValueLeft = 8340;
constexpr double ValueWidth = 810;
constexpr double UnitLeft = 9210;
constexpr double UnitWidth = 570;
constexpr double FigureHeight = 255;
constexpr double FigurePoints = 9;
// These are the tops of the six figure rows, in the same order as the figure indices. The larger
// gap after the fourth row leaves room for Note between the figure rows.
constexpr std::array<double, 6> FigureTops = {420, 705, 990, 1275, 2715, 3000};

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

QString CaptionOf(int set) {
    return u"ピコラント英単語 （"_s + WordSetInfoOf(set).Name + u"） 苦手練習"_s;
}

QGroupBox* NewFrame(const QString& title, const QString& name, QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    return frame;
}

QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter never presses a button: only Space on the focused one does.
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmNigate::frmNigate(const QString& dataDir, int set, const QStringList& words, const Settings& settings,
                     const Clock& clock, Beeper& beeper, InputMethod& inputMethod, MeaningBook& meanings,
                     Speaker& speaker, int sizeStep, QWidget* parent)
    : QDialog(parent),
      m_drill(dataDir, set, words,
              WeakDrill::Options{settings.BackSpaceMode, settings.MissSoundOff,
                                 settings.WeakMargin > 0 ? settings.WeakMargin : DefaultThreshold},
              clock, beeper, inputMethod),
      m_dataDir(dataDir), m_meanings(meanings), m_speaker(speaker) {
    setObjectName(u"frmNigate"_s);
    setWindowTitle(CaptionOf(set));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The program's interface face; each control's size comes from its place.
    setFont(Fonts::Interface(9));

    m_listFrame = NewFrame(u"苦手単語リスト"_s, u"fraList"_s, this);
    m_listFrame->setToolTip(u"[Esc]でやり直し、[F1]でひとつ上を選択、[F2]でひとつ下を選択できます。"_s);
    m_listHeading = NewLabel(u"< 苦手順 (最大100個) >"_s, u"lblListHeading"_s, m_listFrame);
    m_list = new ChoiceList(m_listFrame);
    m_list->setObjectName(u"lstWords"_s);
    m_prompt = NewLabel(u"リストから練習する単語を選択してください。"_s, u"lblPrompt"_s, this);

    m_drillFrame = NewFrame(u"苦手単語練習"_s, u"fraDrill"_s, this);
    m_grid = new DrillGrid(m_drill, m_drillFrame);
    m_grid->SetBandColour(SetColourOf(set));

    m_commentFrame = NewFrame(u"コメント"_s, u"fraComment"_s, this);
    m_comment = NewLabel(QString(), u"lblComment"_s, m_commentFrame);
    m_pairFrame = NewFrame(u"注意すべき文字の並び"_s, u"fraPairs"_s, this);
    for (int i = 0; i < SlowPairCount; ++i) {
        m_pairs[std::size_t(i)] = NewLabel(QString(), u"lblPair%1"_s.arg(i), m_pairFrame);
        m_pairs[std::size_t(i)]->setAlignment(Qt::AlignCenter);
    }

    const std::array<QString, FigureCount> captions = {u"目標スピード"_s, u"今のスピード"_s, u"タイム ロス"_s,
                                                       u"サンプル数"_s,   u"苦手単語総数"_s, u"制限時間"_s};
    const std::array<QString, FigureCount> units = {u"秒/打"_s, u"秒/打"_s, u"秒/打"_s,
                                                    QString(),  QString(),  u"秒"_s};
    const std::array<const char*, FigureCount> names = {"Target",  "MeanTime", "MeanLoss",
                                                        "Samples", "Count",    "TimeLimit"};
    for (int i = 0; i < FigureCount; ++i) {
        const QString name = QString::fromLatin1(names[std::size_t(i)]);
        m_captions[std::size_t(i)] = NewLabel(captions[std::size_t(i)], u"lbl%1Caption"_s.arg(name), this);
        m_values[std::size_t(i)] = NewLabel(QString(), u"lbl%1"_s.arg(name), this);
        m_values[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Samples and Count have an empty unit, so their m_units entries get no label; LayOut
        // checks for that before placing a unit.
        if (!units[std::size_t(i)].isEmpty())
            m_units[std::size_t(i)] = NewLabel(units[std::size_t(i)], u"lbl%1Unit"_s.arg(name), this);
    }
    m_note =
        NewLabel(u"選択した苦手単語10個を制限時間内に打ち終わると、その単語は苦手リストから削除されます。"_s,
                 u"lblNote"_s, this);
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_meaning = NewLabel(QString(), u"lblMeaning"_s, this);
    m_meaning->setWordWrap(true);
    m_meaning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_speak = new QCheckBox(u"単語を読み上げる(&S)"_s, this);
    m_speak->setObjectName(u"chkSpeak"_s);
    // Space belongs to "スタート"; the box is ticked with the mouse or Alt+S.
    m_speak->setFocusPolicy(Qt::NoFocus);
    const QString missing = m_speaker.Missing();
    // When the speaker reports something missing, the box is unchecked, disabled and shows the
    // report as its tooltip, whatever the saved switch says.
    m_speak->setChecked(missing.isEmpty() && ExtraSettings::Load(dataDir).SpeakPractice);
    m_speak->setEnabled(missing.isEmpty());
    m_speak->setToolTip(missing);
    // Each toggle is saved at once. A save failure is reported, but the box keeps its new state.
    connect(m_speak, &QCheckBox::toggled, this, [this](bool on) {
        QString error;
        if (!ExtraSettings::SaveSwitch(m_dataDir, ExtraSettings::Switch::SpeakPractice, on, &error))
            MessageBox::Show(this, error);
    });
    // The meaning book may become ready after the window opens. The forced refresh shows the
    // meaning of a word that was already chosen.
    connect(&m_meanings, &MeaningBook::Ready, this, [this] { ShowMeaning(true); });

    m_start = NewButton(u"スタート"_s, u"Start"_s, this);
    m_retry = NewButton(u"リトライ"_s, u"cmdRetry"_s, this);
    m_cancel = NewButton(u"ｷｬﾝｾﾙ"_s, u"cmdCancel"_s, this);

    m_pacer = new QTimer(this);
    m_pacer->setInterval(PacerMs);
    connect(m_pacer, &QTimer::timeout, this, &frmNigate::PacerTick);
    connect(m_start, &QPushButton::clicked, this, [this] {
        m_drill.Start();
        Sync();
    });
    connect(m_retry, &QPushButton::clicked, this, [this] {
        m_drill.Reselect();
        Sync();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Row -1 comes from clearing the list, and changes made during m_syncing come from FillList or
    // Sync. Both are ignored, so only the user's own choices reach Select.
    const auto picked = [this](int row) {
        if (m_syncing || row < 0)
            return;
        m_drill.Select(row);
        Sync();
    };
    connect(m_list, &QListWidget::currentRowChanged, this, picked);
    // Clicking the row that is already current does not emit currentRowChanged. The click handler
    // lets that word be chosen again, for example after a drill has ended.
    connect(m_list, &QListWidget::itemClicked, this,
            [this, picked](QListWidgetItem* item) { picked(m_list->row(item)); });

    // Controls are placed before Load, and Load's problems are kept for Show to report. The pair
    // labels are then filled from the first SlowPairCount entries of Pairs().
    LayOut(FactorAt(Factors, sizeStep));
    m_problems = m_drill.Load();
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        m_pairs[i]->setText(m_drill.Pairs()[i].Letters);
        m_pairs[i]->setToolTip(m_drill.Pairs()[i].ToolTip);
    }
    m_values[Target]->setText(m_drill.TargetText());
    FillList();
    Sync();
    // Keys reach the window before its controls.
    qApp->installEventFilter(this);
}

frmNigate::~frmNigate() {
    qApp->removeEventFilter(this);
}

void frmNigate::LayOut(double factor) {
    // Every place is scaled from its step-4 twips by the given factor. Places inside a frame are
    // relative to that frame because the controls are its children.
    const auto place = [factor](Control control) { return Scaled(Places[control], factor); };
    ApplyPlace(*m_listFrame, place(ListFrame));
    ApplyPlace(*m_listHeading, place(ListHeading));
    ApplyPlace(*m_list, place(List));
    ApplyPlace(*m_prompt, place(Prompt));
    ApplyPlace(*m_drillFrame, place(DrillFrame));
    ApplyPlace(*m_grid, place(Cells));
    m_grid->SetFactor(factor);
    ApplyPlace(*m_commentFrame, place(CommentFrame));
    ApplyPlace(*m_comment, place(CommentText));
    ApplyPlace(*m_pairFrame, place(PairFrame));
    for (int i = 0; i < SlowPairCount; ++i)
        ApplyPlace(*m_pairs[std::size_t(i)], Scaled(Shifted(Places[FirstPair], PairPitch * i, 0), factor));
    for (int i = 0; i < FigureCount; ++i) {
        const double top = FigureTops[std::size_t(i)];
        ApplyPlace(*m_captions[std::size_t(i)],
                   Scaled(Place{CaptionLeft, top, CaptionWidth, FigureHeight, FigurePoints}, factor));
        ApplyPlace(*m_values[std::size_t(i)],
                   Scaled(Place{ValueLeft, top, ValueWidth, FigureHeight, FigurePoints}, factor));
        if (m_units[std::size_t(i)])
            ApplyPlace(*m_units[std::size_t(i)],
                       Scaled(Place{UnitLeft, top, UnitWidth, FigureHeight, FigurePoints}, factor));
    }
    ApplyPlace(*m_note, place(Note));
    // The note's text is fixed, so it is fitted once here.
    FitOwnText(*m_note);
    ApplyPlace(*m_meaning, place(Meaning));
    // The placed font is kept so that ShowMeaning can restore it before fitting each new meaning.
    // Otherwise a long meaning that shrank the font would leave later ones small.
    m_meaningFont = m_meaning->font();
    ApplyPlace(*m_speak, place(SpeakBox));
    ApplyPlace(*m_start, place(Start));
    ApplyPlace(*m_retry, place(Retry));
    ApplyPlace(*m_cancel, place(Cancel));
    QFont bold = m_comment->font();
    bold.setBold(true);
    m_comment->setFont(bold);
}

void frmNigate::FillList() {
    // Clearing and refilling the list emit currentRowChanged. m_syncing stops those signals from
    // selecting words in the drill.
    m_syncing = true;
    m_list->clear();
    for (const WeakWordEntry& entry : m_drill.List().Entries)
        m_list->addItem(entry.Text);
    // The Count figure comes from List().Count, not from the number of rows added.
    m_values[Count]->setText(QString::number(m_drill.List().Count));
    m_prompt->setText(m_drill.List().Entries.empty() ? u"データが不足しています。"_s
                                                     : u"リストから練習する単語を選択してください。"_s);
    m_syncing = false;
}

// Brings the controls in line with the drill after every event that may have changed it.
void frmNigate::Sync() {
    const WeakDrill::Phase phase = m_drill.CurrentPhase();
    const bool running = phase == WeakDrill::Phase::Running;
    // The pacer runs only in the Running phase. It is started once on entering that phase and
    // stopped in every other phase.
    if (running && !m_pacer->isActive())
        m_pacer->start();
    else if (!running)
        m_pacer->stop();

    // The list is rebuilt once, on entering Succeeded, so the mastered word disappears from it.
    if (phase == WeakDrill::Phase::Succeeded && m_shownPhase != phase)
        FillList();
    // The drill's selection is mirrored into the list under m_syncing, so moving the current row
    // does not call Select again. This covers selections made with F1, F2 and Esc.
    if (m_drill.HasWord() && phase != WeakDrill::Phase::Succeeded) {
        m_syncing = true;
        m_list->setCurrentRow(m_drill.SelectedIndex());
        m_syncing = false;
    }
    m_values[MeanTime]->setText(m_drill.MeanTimeText());
    m_values[MeanLoss]->setText(m_drill.MeanLossText());
    m_values[Samples]->setText(m_drill.SamplesText());
    m_values[TimeLimit]->setText(m_drill.TimeLimitText());
    m_comment->setText(m_drill.Comment());
    SetTextColour(*m_comment, m_drill.CommentRed() ? Red : Black);

    m_start->setEnabled(m_drill.StartEnabled());
    m_retry->setEnabled(m_drill.RetryEnabled());
    // Focus moves only when the phase changes, except in Chosen, where it returns to スタート every
    // time. This leaves Space ready to start the drill after any pick.
    if (m_shownPhase != phase || phase == WeakDrill::Phase::Chosen) {
        if (phase == WeakDrill::Phase::Chosen)
            m_start->setFocus(Qt::OtherFocusReason);
        else if (phase == WeakDrill::Phase::OutOfTime)
            m_retry->setFocus(Qt::OtherFocusReason);
        else if (running)
            m_grid->setFocus(Qt::OtherFocusReason);
    }
    Speak(phase);
    m_shownPhase = phase;
    ShowMeaning();
    m_grid->update();

    // The drill's save problem is taken and cleared by this call, so each problem is shown once.
    const QString problem = m_drill.TakeSaveProblem();
    if (!problem.isEmpty())
        MessageBox::Show(this, problem);
}

void frmNigate::ShowMeaning(bool bookChanged) {
    // An empty word, when the drill has none, clears the meaning without asking the book.
    const QString word = m_drill.HasWord() ? m_drill.Word().Text : QString();
    // Sync runs on every key of a drill: the word is looked up only when it changes.
    if (word == m_meaningWord && !bookChanged)
        return;
    m_meaningWord = word;
    const QString meaning = word.isEmpty() ? QString() : m_meanings.Meaning(word);
    // When the text is unchanged, the font and fitting stay as they are.
    if (meaning == m_meaning->text())
        return;
    // The stored font is restored before the new text is set, so FitOwnText always starts from the
    // laid-out size.
    m_meaning->setFont(m_meaningFont);
    m_meaning->setText(meaning);
    m_meaning->setToolTip(meaning);
    FitOwnText(*m_meaning);
}

void frmNigate::Speak(WeakDrill::Phase phase) {
    if (phase == WeakDrill::Phase::Running) {
        // Entering Running cuts off any word still being spoken. Nothing is said during a run.
        if (m_shownPhase != phase)
            m_speaker.Stop();
        return;
    }
    // The drill lets go of a mastered word: it is the one last chosen.
    const QString word = m_drill.HasWord() ? m_drill.Word().Text : m_spokenWord;
    // In Chosen, a word is spoken only when it differs from the last one spoken, so the Sync calls
    // that follow do not repeat it.
    const bool chosen = phase == WeakDrill::Phase::Chosen && word != m_spokenWord;
    const bool mastered = phase == WeakDrill::Phase::Succeeded && m_shownPhase != phase;
    if ((chosen || mastered) && m_speak->isChecked())
        m_speaker.Say(QString(word).replace(u'_', u' '));
    // m_spokenWord is cleared after Succeeded, so choosing the same word again speaks it once
    // more.
    m_spokenWord = phase == WeakDrill::Phase::Succeeded ? QString() : word;
}

void frmNigate::PacerTick() {
    m_drill.Tick();
    Sync();
}

// Esc, F1 and F2 act on the drill in every phase, even during a run. Other keys return false so
// the caller can handle them.
bool frmNigate::WindowKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        m_drill.Reselect();
        break;
    case Qt::Key_F1:
        m_drill.SelectPrevious();
        break;
    case Qt::Key_F2:
        m_drill.SelectNext();
        break;
    default:
        return false;
    }
    Sync();
    return true;
}

bool frmNigate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter is application-wide, so it sees events for every object. Only widgets inside this
    // window are handled, which keeps other windows' keys untouched.
    if (!widget || widget->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Esc would close the dialog; here it restarts the word.
        if (key->key() != Qt::Key_Escape)
            return false;
        // Accepting the override makes Esc arrive as a key press, which WindowKey below takes
        // before QDialog's own key handling could reject the dialog.
        event->accept();
        return true;
    }
    if (WindowKey(key->key()))
        return true;
    // During a run every key is swallowed, so no control can act on it. Keys for which RunKeyCode
    // returns zero are not passed to the drill.
    if (m_drill.CurrentPhase() == WeakDrill::Phase::Running) {
        if (const char16_t code = RunKeyCode(key->key(), key->text())) {
            m_drill.KeyTyped(code);
            Sync();
        }
        return true;
    }
    // Space starts a drill from "スタート" only.
    if (key->key() == Qt::Key_Space && (widget == m_retry || widget == m_cancel))
        return true;
    return false;
}

// Every way of closing goes through done, so the timer, the speech and the drill are always shut
// down before the dialog ends.
void frmNigate::done(int result) {
    m_pacer->stop();
    m_speaker.Stop();
    m_drill.Close();
    QDialog::done(result);
}

void frmNigate::Show(QWidget& mainWindow, Program& program, const Clock& clock, Beeper& beeper,
                     InputMethod& inputMethod, MeaningBook& meanings, Speaker& speaker, int sizeStep,
                     bool keepOnScreen) {
    frmNigate window(program.DataDir(), program.CurrentSet(), program.CurrentWords(), program.Options(),
                     clock, beeper, inputMethod, meanings, speaker, sizeStep, &mainWindow);
    // Load problems are shown over the main window before the drill window appears.
    for (const QString& problem : window.Problems())
        MessageBox::Show(&mainWindow, problem);
    // The main window's place and size: the client takes the main window's, menu bar and all.
    const QRect outer = mainWindow.frameGeometry();
    // The drill window takes the main window's size and the top-left corner of its frame. With
    // keepOnScreen, that frame rectangle is moved onto the main window's screen, or onto the
    // primary screen when the window has none.
    window.resize(mainWindow.size());
    QPoint at = outer.topLeft();
    if (keepOnScreen) {
        const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
        at = KeptOnScreen(outer, screen->geometry());
    }
    window.move(at);
    MessageBox::Exec(window, window.objectName());
}
