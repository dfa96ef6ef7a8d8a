#pragma once

#include "analysis/SlowPairs.h"
#include "analysis/WeakWords.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Beeper;
class Clock;
class InputMethod;

// The weak-word drill without its window: the weak list, the chosen word typed ten times
// against a pacer at the 1st place's pace, and what each key and pacer tick does to the
// ten rows of cells. Keys are judged as they come; the pacer tick only moves the pacer and
// ends a drill that ran out of time.
class WeakDrill {
public:
    static constexpr int Rows = 10;
    static constexpr int Columns = 15;
    static constexpr int Repetitions = 10;
    static constexpr char16_t BackSpace = 8;
    static constexpr char16_t Space = 32;

    enum class Phase { NoWord, Chosen, Running, Succeeded, OutOfTime };

    enum class CellLook {
        Band,      // filled with the text colour, no letter
        Letter,    // a letter of the word
        Separator, // "_" after the word, in light grey
        Typed,     // typed: blank
        Missed,    // the letter in red after a wrong key
    };

    struct Cell {
        QChar Char;
        CellLook Look = CellLook::Band;
    };

    struct Options {
        bool BackSpaceMode = false; // after a miss only BackSpace goes on
        bool SoundOff = false;
        float Threshold = 0.15f; // seconds per key above the target
    };

    WeakDrill(QString dataDir, int set, const QStringList& words, Options options, const Clock& clock,
              Beeper& beeper, InputMethod& inputMethod);

    // Reads the weak-word, ranking and letter-pair files and evaluates the list. Returns the
    // messages to show for files that could not be read.
    QStringList Load();

    // Choosing a word: a click on the list, Esc (the same word again), F1, F2 and Retry.
    void Select(int index);
    void Reselect();
    void SelectPrevious();
    void SelectNext();

    void Start();
    // A key that takes part in typing (see RunKeyCode); ignored unless the pacer runs.
    void KeyTyped(char16_t code);
    // The 50 ms pacer.
    void Tick();
    // The window closes.
    void Close();

    Phase CurrentPhase() const { return m_phase; }
    const WeakWordList& List() const { return m_list; }
    int SelectedIndex() const { return m_selected; }
    bool HasWord() const { return m_word.has_value(); }
    const WeakWordEntry& Word() const { return *m_word; }
    const QString& DrillText() const { return m_text; }
    int Position() const { return m_position; }
    int Column() const { return m_column; }
    int PacerRow() const { return m_pacerRow; }
    bool Blocked() const { return m_blocked; }

    const Cell& At(int row, int column) const { return m_cells[std::size_t(row * Columns + column)]; }
    // The row whose line is red and whose dot shows, or -1.
    int MarkedRow() const { return m_markedRow; }

    const QString& Comment() const { return m_comment; }
    bool CommentRed() const { return m_commentRed; }
    bool StartEnabled() const { return m_phase == Phase::Chosen; }
    bool RetryEnabled() const { return m_phase == Phase::OutOfTime; }

    // Target pace in seconds per key, rounded to three decimals.
    double Target() const { return m_target; }
    QString TargetText() const;
    // "- " until a word is chosen.
    QString TimeLimitText() const;
    QString MeanTimeText() const;
    QString MeanLossText() const;
    QString SamplesText() const;
    double RowSeconds() const { return m_rowSeconds; }

    const std::array<PairPick, SlowPairCount>& Pairs() const { return m_pairs; }

    // A success that could not be saved: the message, once.
    QString TakeSaveProblem();

private:
    void ChooseWord();
    void Succeed();
    void OutOfTime();
    void Miss();
    void Evaluate();
    Cell& CellAt(int position);
    QChar Expected() const { return m_text[m_position]; }
    int WordLength() const { return int(m_word->Text.size()); }

    QString m_dataDir;
    int m_set = 0;
    const QStringList& m_words;
    Options m_options;
    const Clock& m_clock;
    Beeper& m_beeper;
    InputMethod& m_inputMethod;

    WeakWordTable m_table{};
    float m_rawTarget = 0;
    double m_target = 0;
    WeakWordList m_list;
    std::array<PairPick, SlowPairCount> m_pairs;

    Phase m_phase = Phase::NoWord;
    int m_selected = 0;
    std::optional<WeakWordEntry> m_word;
    QString m_text;
    QString m_timeLimit;
    double m_rowSeconds = 0;
    int m_position = 0;
    int m_column = 0;
    int m_pacerRow = 0;
    int m_markedRow = -1;
    double m_startMs = 0;
    bool m_blocked = false;
    std::array<Cell, Rows * Columns> m_cells{};
    QString m_comment;
    bool m_commentRed = false;
    QString m_saveProblem;
};
