/*
 * Runs the weak-word drill as a state machine. Load reads the records and builds the list; Select
 * and the selection helpers pick a word and lay out the cells; Start begins the timing. After
 * that, KeyTyped and Tick move the phase forward. The phase goes from NoWord to Chosen to Running,
 * and then to Succeeded or OutOfTime; key and tick handlers act only while Running. Correct keys
 * move m_position through m_text, and m_column through one word plus its separator. m_pacerRow
 * moves on with the clock, one row per m_rowSeconds.
 */
#include "app/WeakDrill.h"

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "practice/Format.h"
#include "records/RankingFile.h"

using namespace Qt::StringLiterals;

namespace {

const QString Decimals3 = u"#0.000"_s;
const QString NotChosen = u"- "_s;

// Format(value, "#0.000") read back: the figure shown is the figure used.
double Rounded3(double value) {
    return Format(value, Decimals3).toDouble();
}

} // namespace

WeakDrill::WeakDrill(QString dataDir, int set, const QStringList& words, Options options, const Clock& clock,
                     Beeper& beeper, InputMethod& inputMethod)
    : m_dataDir(std::move(dataDir)), m_set(set), m_words(words), m_options(options), m_clock(clock),
      m_beeper(beeper), m_inputMethod(inputMethod) {
    m_comment = u"単語選択後スペースでスタート"_s;
}

QStringList WeakDrill::Load() {
    QStringList problems;
    QString error;
    if (!ReadWeakWordFile(m_dataDir, m_set, &m_table, &error))
        problems << error;
    RankingTable ranking;
    if (!ReadRankingFile(m_dataDir, m_set, &ranking, &error))
        problems << error;
    // ranking[0] is the first place. Its raw pace drives Evaluate; the rounded m_target drives
    // what is shown and timed.
    m_rawTarget = WeakTargetPace(ranking[0].Time);
    m_target = Rounded3(m_rawTarget);
    if (!ReadSlowestPairs(m_dataDir, m_set, &m_pairs, &error))
        problems << error;
    Evaluate();
    return problems;
}

void WeakDrill::Evaluate() {
    m_list = EvaluateWeakWords(m_table, m_words, m_rawTarget, m_options.Threshold);
}

QString WeakDrill::TargetText() const {
    return Format(m_target, Decimals3);
}

QString WeakDrill::TimeLimitText() const {
    return m_word ? m_timeLimit : NotChosen;
}

QString WeakDrill::MeanTimeText() const {
    return m_word ? Format(m_word->Stats.MeanTime, Decimals3) : NotChosen;
}

QString WeakDrill::MeanLossText() const {
    return m_word ? Format(m_word->Stats.MeanLoss, Decimals3) : NotChosen;
}

QString WeakDrill::SamplesText() const {
    return m_word ? QString::number(m_word->Stats.Samples) : NotChosen;
}

QString WeakDrill::TakeSaveProblem() {
    // Hands back the pending message and clears it, so each failure is reported once.
    return std::exchange(m_saveProblem, QString());
}

void WeakDrill::Select(int index) {
    // An index out of range, and so any index on an empty list, is ignored; the phase and the word
    // stay as they were.
    if (index < 0 || index >= int(m_list.Entries.size()))
        return;
    m_selected = index;
    ChooseWord();
}

void WeakDrill::Reselect() {
    if (m_list.Entries.empty())
        return;
    m_blocked = false;
    // Clamped so that an index past the end of a shortened list picks its last entry.
    Select(std::min(m_selected, int(m_list.Entries.size()) - 1));
}

void WeakDrill::SelectPrevious() {
    // At the top, index 0 is chosen again, which rebuilds the same word's cells.
    Select(std::max(m_selected - 1, 0));
}

void WeakDrill::SelectNext() {
    if (m_selected + 1 < int(m_list.Entries.size()))
        Select(m_selected + 1);
}

void WeakDrill::ChooseWord() {
    m_phase = Phase::Chosen;
    m_markedRow = -1;
    m_blocked = false;
    m_word = m_list.Entries[std::size_t(m_selected)];
    const QString& word = m_word->Text;
    const int len = WordLength();

    // m_text is the word plus "_" ten times, then one more letter. Example: "ab" gives 31
    // characters, and the last index that is typed is 10*3-1 = 29.
    m_text.clear();
    for (int r = 0; r < Repetitions; ++r)
        m_text += word + u'_';
    // Never reached: the drill ends on the last separator.
    m_text += word.left(1);

    // Every row shows the word, then its separator, then band cells; all rows are the same,
    // because every repetition is.
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            Cell& cell = m_cells[std::size_t(row * Columns + column)];
            if (column < len)
                cell = Cell{word[column], CellLook::Letter};
            else if (column == len)
                cell = Cell{u'_', CellLook::Separator};
            else
                cell = Cell{};
        }
    }
    // Both use the rounded target. Example: a target of 0.120 and a 4-letter word give 0.120*5*10
    // = 6.000 s in all, and 0.600 s a row.
    m_timeLimit = Format(m_target * (len + 1) * Repetitions, Decimals3);
    m_rowSeconds = Rounded3(m_target * (len + 1));
    m_comment = u"スペースでスタート"_s;
    m_commentRed = false;
}

void WeakDrill::Start() {
    if (m_phase != Phase::Chosen)
        return;
    m_position = 0;
    m_column = 0;
    m_pacerRow = 0;
    m_startMs = m_clock.Milliseconds();
    m_phase = Phase::Running;
    // Closed here, and again on every tick while the drill runs.
    if (m_inputMethod.IsOpen())
        m_inputMethod.Close();
}

WeakDrill::Cell& WeakDrill::CellAt(int position) {
    const int len = WordLength();
    // One row per repetition. Example: with a 4-letter word, position 12 is row 2, column 2.
    const int row = position / (len + 1);
    const int column = position % (len + 1);
    // Entries have at most 14 letters; a longer one from a damaged list is drilled unseen past
    // the last cell.
    static Cell unseen;
    if (row >= Rows || column >= Columns)
        return unseen = Cell{};
    return m_cells[std::size_t(row * Columns + column)];
}

void WeakDrill::KeyTyped(char16_t code) {
    if (m_phase != Phase::Running)
        return;
    if (m_blocked) {
        // While blocked, only BackSpace goes on. It restores the missed cell's look, Separator at
        // the word's closing "_" and Letter otherwise. The position has not moved, so the same
        // character is expected again.
        if (code == BackSpace) {
            m_blocked = false;
            CellAt(m_position).Look =
                Expected() == u'_' && m_column == WordLength() ? CellLook::Separator : CellLook::Letter;
        } else if (!m_options.SoundOff) {
            m_beeper.Beep();
        }
        return;
    }
    // BackSpace never undoes a correct key.
    if (code == BackSpace)
        return;
    const QChar expected = Expected();
    // "_" is typed with the space bar, also inside a multi-word entry; the key "_" is a miss there.
    const bool correct = expected == u'_' ? code == Space : code == expected.unicode();
    if (!correct) {
        Miss();
        return;
    }
    CellAt(m_position) = Cell{QChar(), CellLook::Typed};
    const int len = WordLength();
    // Typing the last separator ends the drill: position 29 for a two-letter word.
    if (m_position == Repetitions * (len + 1) - 1) {
        Succeed();
        return;
    }
    ++m_position;
    // m_column is the place within the current repetition; it goes back to 0 after the separator.
    m_column = m_column == len ? 0 : m_column + 1;
}

void WeakDrill::Miss() {
    // The position does not move on a miss; without BackSpaceMode, the right key can simply be
    // typed next.
    CellAt(m_position).Look = CellLook::Missed;
    if (!m_options.SoundOff)
        m_beeper.Beep();
    if (m_options.BackSpaceMode)
        m_blocked = true;
}

void WeakDrill::Succeed() {
    m_markedRow = -1;
    const int index = m_word->Index;
    QString error;
    // The word is cleared on disk first. Only then is the table slot emptied and the list
    // evaluated again, so memory and file stay in step.
    if (!ClearWord(m_dataDir, m_set, index, &error)) {
        // Nothing is lost: the word stays on the list and the drill can be done again.
        m_saveProblem = error;
        m_phase = Phase::OutOfTime;
        return;
    }
    m_table[std::size_t(index)] = WeakWordRecord{};
    Evaluate();
    m_phase = Phase::Succeeded;
    m_word.reset();
    m_selected = 0;
    m_comment = u"克服！リストから削除しました。"_s;
    m_commentRed = true;
}

void WeakDrill::Tick() {
    if (m_phase != Phase::Running)
        return;
    if (m_inputMethod.IsOpen())
        m_inputMethod.Close();
    // Checked before the pacer moves: once the last row's time has passed, m_pacerRow equals Rows,
    // and the next tick ends the drill.
    if (m_pacerRow == Rows) {
        OutOfTime();
        return;
    }
    m_markedRow = m_pacerRow;
    const double elapsed = (m_clock.Milliseconds() - m_startMs) / 1000.0;
    // Example: at 0.600 s a row, with the pacer on row 1, 1.3 s elapsed passes 1.2 s. The pacer
    // moves to row 2, and for that tick no row is marked.
    if (elapsed > (m_pacerRow + 1) * m_rowSeconds) {
        m_markedRow = -1;
        ++m_pacerRow;
    }
}

void WeakDrill::OutOfTime() {
    m_phase = Phase::OutOfTime;
    m_markedRow = -1;
    // How far the user came: rows whose separator has been typed.
    const int rowsDone = m_position / (WordLength() + 1);
    // Example: a four-letter word left at position 37 counts 7 rows done.
    if (rowsDone < 7)
        m_comment = u"話になりません"_s;
    else if (rowsDone < 8)
        m_comment = u"練習が足りません"_s;
    else if (rowsDone < 9)
        m_comment = u"この調子で練習してください"_s;
    else
        m_comment = u"もう少しで克服です"_s;
    m_commentRed = true;
}

void WeakDrill::Close() {
    // The list and the loaded records stay; Start needs a new Select first.
    m_phase = Phase::NoWord;
    m_selected = 0;
    m_blocked = false;
    m_markedRow = -1;
}
