/*
 * Shows and edits the word book of one built-in word set in a modal window. It reads the set's
 * book file, adds the entries it lacks and lists the lines sorted without regard to case in a tree
 * view. The view's WordBookModel reads and writes through the window's own m_lines and m_rows.
 * Moving between rows, changing the list and closing all pass through CheckUnsaved, so an edited
 * note is saved or dropped first, and WriteBook puts notes and tick marks back into the file.
 * Meanings come from a MeaningBook attached after construction, web dictionaries from a list file
 * opened through the shell, and every key first reaches HandleKey.
 */
#include "ui/frmList.h"

#include "app/Meanings.h"
#include "app/Program.h"
#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "platform/Speech.h"
#include "practice/Settings.h"
#include "practice/WordSet.h"
#include "storage/RecordFile.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "ui/frmJishoUrl.h"
#include "wordbook/WordBook.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Shown in the note field when a line's note is empty or only spaces. SaveNote turns it back into
// an empty note, so saving exactly this text stores nothing.
const QString Blank = u"未入力"_s;

// The row text of the sorted list: the word's 14 columns, ":" and the note.
QString RowText(const QString& line) {
    // Pads or cuts the word to exactly WordColumns characters, so that ':' falls in the same
    // column on every row. For example, with WordColumns at 14, "cat" gets 11 spaces, then ':' and
    // its note.
    QString word = line.left(WordColumns);
    if (word.size() < WordColumns)
        word += QString(WordColumns - word.size(), u' ');
    return word + u':' + NoteOf(line);
}

// "March." and "May." are shown and copied without their full stop.
QString LabelWord(const QString& word) {
    // Only these two exact spellings lose the dot. RunLines adds the dot back for set 0, so run
    // words written without it still find these lines.
    if (word == u"March."_s || word == u"May."_s)
        return word.chopped(1);
    return word;
}

// Tabs and line breaks would break the one-line layout of the file.
QString OneLine(QString text) {
    // The pair is replaced first, so a Windows line break becomes one space and not two. Each
    // remaining CR, LF or tab is then swapped in place, for example "a\r\nb\tc" becomes "a b c".
    text.replace(u"\r\n"_s, u" "_s);
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return text;
}

// A line the code page could not decode (the converter leaves U+FFFD or U+001A) or with the
// control codes of a binary file: writing the lines back would replace bytes that were never read.
bool Damaged(const QStringList& lines) {
    // Tab is the only control character allowed. One bad character in any line makes Damaged true,
    // and Load then keeps the whole book from being saved.
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return std::any_of(line.begin(), line.end(), [](QChar c) {
            return (c.unicode() < 0x20 && c != u'\t') || c == QChar::ReplacementCharacter;
        });
    });
}

// A short book is completed with the set's entries it lacks, so that every entry can be noted.
void Complete(int set, QStringList* lines) {
    // A book already holding WordBookLines lines is left alone.
    if (lines->size() >= WordBookLines)
        return;
    // Counts each word already in the book, so that duplicates are matched one for one against the
    // fresh book.
    QHash<QString, int> held;
    for (const QString& line : std::as_const(*lines))
        ++held[WordOf(line)];
    for (const QString& line : NewWordBook(set)) {
        if (lines->size() >= WordBookLines)
            break;
        // An unknown word is inserted with count 0 and so appended. For example, a book with "cat"
        // twice, against a fresh book of "cat" and "dog", uses one "cat" count and gains "dog".
        int& count = held[WordOf(line)];
        if (count > 0)
            --count;
        else
            *lines << line;
    }
}

// The step-4 places in twips; every other step scales them by the main window's factor.
enum Item {
    // The order must match Places below and the widgets array in LayOut, which both use these
    // values as indexes.
    List,
    WordCaption,
    Word,
    Save,
    Refresh,
    SearchField,
    Find,
    NoteCaption,
    Note,
    Ticked,
    Noted,
    Copy,
    EditUrls,
    DictionaryCaption,
    DictionaryBox,
    Connect,
    Close,
    MeaningCaption,
    Meaning,
    CopyMeaning,
    Speak,
    Status,
    ItemCount
};
// Sizes at step 4 in twips; LayOut multiplies them by the step's scale and turns them into pixels.
constexpr double ClientWidth = 9840;
// Two rows below the dictionary row: the word's meaning with its keys, and the status line.
constexpr double ClientHeight = 7380;
// The font size of every item, scaled with the rest.
constexpr double Points = 9;
// clang-format off
constexpr std::array<Place, ItemCount> Places = {{
    {120, 120, 9600, 4200, Points},   // List
    {120, 4500, 600, 300, Points},    // WordCaption
    {720, 4440, 2280, 375, Points},   // Word
    {3120, 4440, 1260, 375, Points},  // Save
    {4500, 4440, 1740, 375, Points},  // Refresh
    {6360, 4440, 2040, 375, Points},  // SearchField
    {8520, 4440, 1200, 375, Points},  // Find
    {120, 4980, 1560, 300, Points},   // NoteCaption
    {1680, 4920, 8040, 375, Points},  // Note
    {120, 5460, 2640, 375, Points},   // Ticked
    {2880, 5460, 2400, 375, Points},  // Noted
    {5400, 5460, 1920, 375, Points},  // Copy
    {7440, 5460, 2280, 375, Points},  // EditUrls
    {120, 6000, 960, 300, Points},    // DictionaryCaption
    {1080, 5940, 4440, 375, Points},  // DictionaryBox
    {5640, 5940, 1680, 375, Points},  // Connect
    {8160, 5940, 1560, 375, Points},  // Close
    {120, 6480, 960, 300, Points},    // MeaningCaption
    {1080, 6420, 4440, 375, Points},  // Meaning
    {5640, 6420, 2400, 375, Points},  // CopyMeaning
    {8160, 6420, 1560, 375, Points},  // Speak
    {120, 6960, 9600, 300, Points},   // Status
}};
// clang-format on

} // namespace

// The listed rows over the window's lines: a check box and the word, then the note.
class WordBookModel final : public QAbstractTableModel {
public:
    // MeaningColumn is last, so the header's stretched last section gives it whatever width the
    // word and note columns leave.
    enum Column { WordColumn, NoteColumn, MeaningColumn, ColumnCount };

    // Keeps references to the window's lines and rows, not copies. The window changes them and
    // then calls Reset or RowChanged so the view reads them again.
    WordBookModel(QStringList& lines, const QList<int>& rows, QObject* parent)
        : QAbstractTableModel(parent), m_lines(lines), m_rows(rows) {}

    // Looked up as rows are drawn, once a line: only what is seen costs a lookup.
    void UseMeanings(MeaningBook* meanings) {
        // MeaningsChanged also drops meanings cached from an earlier book.
        m_meanings = meanings;
        MeaningsChanged();
    }
    void MeaningsChanged() {
        // Empties the cache and asks the view to redraw the meaning column of every row, so each
        // visible meaning is looked up again. An empty list emits nothing, since index(-1, …)
        // would be invalid.
        m_meaningOf.clear();
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, MeaningColumn), index(int(m_rows.size()) - 1, MeaningColumn));
    }
    QString MeaningOfLine(int line) const {
        // With no book attached every meaning is empty.
        if (!m_meanings)
            return {};
        // Keyed by line index, not by row, so the cache stays right when BuildList filters or
        // reorders the rows.
        const auto known = m_meaningOf.constFind(line);
        if (known != m_meaningOf.constEnd())
            return *known;
        const QString meaning = m_meanings->Meaning(WordOf(m_lines[line]));
        // Nothing is kept before the book is ready: the lookup is asked again then.
        if (m_meanings->Status() == MeaningBook::State::Ready)
            m_meaningOf.insert(line, meaning);
        return meaning;
    }

    // A flat table: only the invisible root has rows.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // Guards against a view asking for a row after m_rows has shrunk but before Reset.
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        // Turns the view's row into the line index it stands for.
        const QString& line = m_lines[m_rows[index.row()]];
        // The row text, the word's 14 columns, ":" and the note, over the two headed columns.
        if (index.column() == MeaningColumn) {
            // The meaning is also the tooltip, since it may be wider than its column.
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
                return MeaningOfLine(m_rows[index.row()]);
            return {};
        }
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? RowText(line).left(WordColumns + 1) : NoteOf(line);
        if (role == Qt::CheckStateRole && index.column() == 0)
            return IsTicked(line) ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Only tick changes in the word column are taken. The view has NoEditTriggers, so texts
        // are never edited here.
        if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_rows.size())
            return false;
        QString& line = m_lines[m_rows[index.row()]];
        // Rewrites the line in m_lines with its mark set or cleared. The file changes only when
        // WriteBook runs, on a list change, a save or closing.
        line = WithMark(line, value.value<Qt::CheckState>() == Qt::Checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Every cell can be selected; only the word cell has a check box.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 0)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const QStringList headings{u"単語"_s, u"意味・メモ等"_s, u"意味"_s};
        // value() gives an empty string for a section without a heading.
        return headings.value(section);
    }

    void Reset() {
        // Called after BuildList has replaced m_rows: the empty begin/end pair makes the view drop
        // all rows and read them again.
        beginResetModel();
        endResetModel();
    }

    // Only the word and note cells change with a note or mark; the meaning stays, because the word
    // does not.
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, NoteColumn)); }

private:
    QStringList& m_lines;
    const QList<int>& m_rows;
    MeaningBook* m_meanings = nullptr;
    // Mutable so that the const lookup in MeaningOfLine can fill it.
    mutable QHash<int, QString> m_meaningOf;
};

// The set and size step are checked before use. Controls must exist before LayOut, and the model
// and dictionary box before Load fills them. ShowMeanings runs once with no book attached.
frmList::frmList(const QString& dataDir, int set, Settings& settings, Shell& shell,
                 ClipboardAccess& clipboard, int sizeStep, const QStringList& runWords, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_set(ValidWordSet(set)), m_settings(settings), m_shell(shell),
      m_clipboard(clipboard), m_sizeStep(ValidSizeStep(sizeStep)), m_runWords(runWords) {
    setObjectName(u"frmList"_s);
    setWindowTitle(WordSetInfoOf(m_set).Name + u" 単語帳"_s);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls();
    LayOut(m_sizeStep);
    Load();
    ShowMeanings();
}

// Show calls this once, right after construction. When the book later becomes Ready, cached
// meanings are dropped and the labels refreshed.
void frmList::UseMeanings(MeaningBook& meanings, Speaker& speaker) {
    m_meanings = &meanings;
    m_speaker = &speaker;
    m_model->UseMeanings(m_meanings);
    connect(m_meanings, &MeaningBook::Ready, this, [this] {
        m_model->MeaningsChanged();
        ShowMeanings();
    });
    const QString missing = m_speaker->Missing();
    // The speak button is off when the speaker reports something missing, with that report as its
    // tooltip.
    m_speak->setEnabled(missing.isEmpty());
    m_speak->setToolTip(missing);
    ShowMeanings();
}

// The current word's meaning and the status line: the dictionary's attribution once it is read,
// or how to get one.
void frmList::ShowMeanings() {
    // The status line shows the attribution when the book is ready and a loading note while it
    // loads. Otherwise it shows the book's problem, or how to install one when no book is
    // attached.
    const bool ready = m_meanings && m_meanings->Status() == MeaningBook::State::Ready;
    const QString meaning =
        m_meanings && !m_word->text().isEmpty() ? m_meanings->Meaning(m_word->text()) : QString();
    SetFittedText(*m_meaning, meaning);
    m_meaning->setToolTip(meaning);
    QString status;
    if (ready)
        status = u"意味: "_s + EdictAttribution();
    else if (m_meanings && m_meanings->Status() == MeaningBook::State::Loading)
        status = u"意味の辞書を読み込んでいます…"_s;
    else
        status = m_meanings ? m_meanings->Problem() : EdictInstallHint();
    SetFittedText(*m_status, status);
    m_status->setToolTip(status);
    // Copying a meaning into the note is offered only once the book is ready.
    m_copyMeaning->setEnabled(ready);
    // With a speaker, the button's state was set in UseMeanings; without one it stays off with an
    // install hint.
    if (!m_speaker) {
        m_speak->setEnabled(false);
        m_speak->setToolTip(SpeechInstallHint());
    }
}

frmList::~frmList() = default;

void frmList::BuildControls() {
    // The model is built on the members m_lines and m_rows before Load fills them.
    m_model = new WordBookModel(m_lines, m_rows, this);
    m_view = new QTreeView(this);
    m_view->setObjectName(u"lstWords"_s);
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setItemsExpandable(false);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->header()->setSectionsMovable(false);
    m_view->header()->setStretchLastSection(true);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                // ShowRow sets m_following while it moves the selection itself, so its own moves
                // do not loop back here. Clicks by the user go through MakeCurrent and its
                // unsaved-note check.
                if (!m_following && now.isValid())
                    MakeCurrent(now.row());
            });

    // autoDefault is off so that Enter never presses a button; HandleKey decides what Enter does.
    auto button = [this](const QString& text, const QString& name, auto action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_wordCaption = NewLabel(u"単語"_s, u"lblWordCaption"_s, this);
    m_word = NewLabel(QString(), u"lblWord"_s, this);
    m_word->setFrameShape(QFrame::Panel);
    m_word->setFrameShadow(QFrame::Sunken);
    m_word->setAutoFillBackground(true);
    // The word label is drawn as a grey sunken panel, filled because autoFillBackground is on.
    QPalette grey = m_word->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    m_word->setPalette(grey);
    m_word->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_save = button(u"保存(F3)"_s, u"cmdSave"_s, [this] { SaveNote(); });
    m_refresh = button(u"リスト更新(F4)"_s, u"cmdRefresh"_s, [this] { ListAll(); });
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"txtSearch"_s);
    m_find = button(u"検索(F5)"_s, u"cmdSearch"_s, [this] { Search(); });
    m_noteCaption = NewLabel(u"意味・メモ等"_s, u"lblNoteCaption"_s, this);
    m_note = new QLineEdit(this);
    m_note->setObjectName(u"txtNote"_s);
    // Runs on every change, typed or pasted, so the note never holds a line break or tab.
    connect(m_note, &QLineEdit::textChanged, this, [this] { CleanNote(); });
    m_ticked = button(u"チェック済単語リスト(F6)"_s, u"cmdTicked"_s, [this] { ListTicked(); });
    m_noted = button(u"入力済単語リスト(F7)"_s, u"cmdNoted"_s, [this] { ListNoted(); });
    m_copy = button(u"単語コピー(F8)"_s, u"cmdCopy"_s, [this] { CopyWord(); });
    m_editUrls = button(u"URL編集(F9)"_s, u"cmdEditUrls"_s, [this] { EditDictionaries(); });
    m_dictionaryCaption = NewLabel(u"Web辞書"_s, u"lblDictionaryCaption"_s, this);
    m_dictionary = new QComboBox(this);
    m_dictionary->setObjectName(u"cboDictionary"_s);
    m_dictionary->setEditable(false);
    m_connect = button(u"接続(F10)"_s, u"cmdConnect"_s, [this] { OpenDictionary(); });
    m_close = button(u"閉じる(Esc)"_s, u"cmdClose"_s, [this] { reject(); });
    m_meaningCaption = NewLabel(u"意味"_s, u"lblMeaningCaption"_s, this);
    m_meaning = NewLabel(QString(), u"lblMeaning"_s, this);
    m_meaning->setFrameShape(QFrame::Panel);
    m_meaning->setFrameShadow(QFrame::Sunken);
    m_meaning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_copyMeaning = button(u"意味をメモへ(F11)"_s, u"cmdCopyMeaning"_s, [this] { CopyMeaning(); });
    m_speak = button(u"発音(F12)"_s, u"cmdSpeak"_s, [this] { SpeakWord(); });
    m_status = NewLabel(QString(), u"lblStatus"_s, this);

    // The window sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void frmList::LayOut(int sizeStep) {
    // Each place is scaled by the step's factor and converted from twips to pixels. The widgets
    // array must follow the Item order.
    const double s = MainLayout::ForStep(sizeStep).Scale;
    setFixedSize(ToPixels(ClientWidth * s), ToPixels(ClientHeight * s));
    const std::array<QWidget*, ItemCount> widgets = {
        m_view,     m_wordCaption,       m_word,       m_save,    m_refresh, m_search,
        m_find,     m_noteCaption,       m_note,       m_ticked,  m_noted,   m_copy,
        m_editUrls, m_dictionaryCaption, m_dictionary, m_connect, m_close,   m_meaningCaption,
        m_meaning,  m_copyMeaning,       m_speak,      m_status};
    for (int i = 0; i < ItemCount; ++i) {
        const Place place = Scaled(Places[std::size_t(i)], s);
        widgets[std::size_t(i)]->setGeometry(ToPixels(place));
        widgets[std::size_t(i)]->setFont(Fonts::Interface(place.FontPoints));
    }
    // Lists and fields in the fixed-pitch face, so that the word column lines up.
    const QFont fixed = Fonts::Named(Fonts::Gothic, Points * s);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_view, m_search, m_note, m_dictionary})
        widget->setFont(fixed);
    m_word->setFont(Fonts::Named(Fonts::Gothic, Points * s, true));
    m_view->header()->setFont(Fonts::Interface(Points * s));
    const QFontMetrics metrics(fixed);
    // The word column fits the check box, WordColumns + 2 widths of 'M' (the word, ':' and one
    // spare) and 12 pixels of margin.
    const int indicator = m_view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_view);
    const int wordWidth = indicator + metrics.horizontalAdvance(QString(WordColumns + 2, u'M')) + 12;
    m_view->setColumnWidth(WordBookModel::WordColumn, wordWidth);
    // The note and the meaning share the rest; the meaning takes what the scroll bar leaves.
    m_view->setColumnWidth(WordBookModel::NoteColumn, (m_view->width() - wordWidth) / 2);
    m_meaning->setFont(fixed);
}

void frmList::Load() {
    QString error;
    WordBookTail tail;
    // A book that cannot be read is replaced in memory by the set's fresh book and is never
    // written.
    if (!ReadWordBook(m_dataDir, m_set, &m_lines, &error, &tail)) {
        // The entries can still be looked up; the file is left as it is.
        m_writable = false;
        m_lines = NewWordBook(m_set);
        MessageBox::Show(this, error + u"\n単語帳を読み込めなかったため、この単語帳は保存されません。"_s);
    } else if (!tail.Kept) {
        // Copying it at every save would cost as much as the file is large: the user hears of it first.
        MessageBox::Show(this, QDir::toNativeSeparators(m_dataDir + u'/' + WordBookFileName(m_set)) +
                                   u"\n単語帳の%1行目より後の %2 バイトは、ファイルが %3 MB を超えるため、"
                                   u"保存するときに残しません。"_s.arg(WordBookLines)
                                       .arg(tail.Bytes)
                                       .arg(MaxWordBookBytes >> 20));
    }
    // Only a book that was read can be damaged; a fresh one needs no check.
    if (m_writable && Damaged(m_lines)) {
        m_writable = false;
        MessageBox::Show(this,
                         QDir::toNativeSeparators(m_dataDir + u'/' + WordBookFileName(m_set)) +
                             u"\n単語帳に読めない文字が含まれているため、この単語帳は保存されません。"_s);
    }
    // Runs even when the book will not be saved, so the list always covers the whole set.
    Complete(m_set, &m_lines);

    DictionaryList dictionaries;
    if (!ReadDictionaryList(m_dataDir, &dictionaries, &error))
        MessageBox::Show(this, error);
    FillDictionaries(dictionaries);
    // A stored index outside the box, for example -1 or one from a longer list, leaves no
    // dictionary chosen.
    const int stored = m_settings.Number(NumberSlot::WordBookPosition);
    if (stored >= 0 && stored < m_dictionary->count())
        m_dictionary->setCurrentIndex(stored);

    BuildList(ListKind::All);
    MakeCurrent(0);
}

void frmList::FillDictionaries(const DictionaryList& list) {
    // Keeps its own copy, so that the rows of the box and m_dictionaries stay index for index
    // alike.
    m_dictionaries = list;
    m_dictionary->clear();
    for (const DictionaryEntry& entry : list)
        m_dictionary->addItem(entry.Name);
    // Starts with no dictionary chosen; Load restores the stored one afterwards.
    m_dictionary->setCurrentIndex(-1);
}

QList<int> frmList::RunLines() const {
    QHash<QString, int> firstLine;
    // Walks backward so that earlier lines overwrite later ones, leaving each word mapped to its
    // first line.
    for (int n = int(m_lines.size()) - 1; n >= 0; --n)
        firstLine.insert(WordOf(m_lines[n]), n);
    QList<int> lines;
    // Run words end at the first empty one. For example, "look_up", "May", "", "cat" looks up
    // "look up" and, for set 0, "May.", and stops before "cat".
    for (const QString& runWord : m_runWords) {
        if (runWord.isEmpty())
            break;
        QString word = runWord;
        if (m_set == 0 && (word == u"May"_s || word == u"March"_s))
            word += u'.';
        // Only the first underscore becomes a space.
        if (const qsizetype space = word.indexOf(u'_'); space >= 0)
            word[space] = u' ';
        const auto found = firstLine.constFind(word);
        // Each line appears once, in the order of the run words; words not in the book are
        // skipped.
        if (found != firstLine.constEnd() && !lines.contains(*found))
            lines << *found;
    }
    return lines;
}

bool frmList::BuildList(ListKind kind) {
    QList<int> candidates;
    // Without run words every line is a candidate; with them, only their lines.
    if (m_runWords.isEmpty()) {
        candidates.reserve(m_lines.size());
        for (int n = 0; n < m_lines.size(); ++n)
            candidates << n;
    } else {
        candidates = RunLines();
    }
    QList<std::pair<QString, int>> rows;
    rows.reserve(candidates.size());
    for (int n : std::as_const(candidates)) {
        const QString& line = m_lines[n];
        if (kind == ListKind::Ticked && !IsTicked(line))
            continue;
        if (kind == ListKind::Noted && NoteOf(line).trimmed().isEmpty())
            continue;
        rows.append({RowText(line), n});
    }
    // An empty ticked or noted list returns false and leaves m_rows and the view as they were. The
    // full list always succeeds, even when empty.
    if (rows.isEmpty() && kind != ListKind::All)
        return false;
    // A sorted list box: alphabetical without regard to case; equal texts in line order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const auto& row : std::as_const(rows))
        m_rows << row.second;
    // The old row number no longer means the same line, so there is no current row until
    // MakeCurrent.
    m_current = -1;
    m_model->Reset();
    return true;
}

void frmList::ChangeList(ListKind kind) {
    // A note that could not be saved keeps the current list.
    if (CheckUnsaved() == Unsaved::Failed)
        return;
    // Tick marks changed in the list are written here, since setData only changes m_lines.
    WriteBook();
    if (!BuildList(kind)) {
        MessageBox::Show(this, kind == ListKind::Ticked ? u"チェック済の単語はありません。"_s
                                                        : u"入力済の単語はありません。"_s);
        // The full list always builds, so the user is never left on an empty filtered list.
        BuildList(ListKind::All);
    }
    MakeCurrent(0);
}

void frmList::ListAll() {
    ChangeList(ListKind::All);
}

void frmList::ListTicked() {
    ChangeList(ListKind::Ticked);
}

void frmList::ListNoted() {
    ChangeList(ListKind::Noted);
}

void frmList::MakeCurrent(int row) {
    // Rows out of range are ignored, for example Down on an empty list. Only an empty list clears
    // the fields.
    if (row < 0 || row >= m_rows.size()) {
        if (m_rows.isEmpty()) {
            m_current = -1;
            m_word->clear();
            m_note->clear();
            m_shownNote.clear();
        }
        return;
    }
    // After BuildList m_current is -1, so CheckUnsaved finds nothing to ask and any row is shown.
    if (row != m_current && CheckUnsaved() == Unsaved::Failed) {
        // The note that could not be saved stays in the field, on its own row.
        row = m_current;
    }
    // When the save failed, ShowRow selects the old row again, undoing the move in the view.
    ShowRow(row);
}

void frmList::ShowRow(int row) {
    const bool changed = row != m_current;
    m_current = row;
    // Keeps the selection change below from calling MakeCurrent again.
    m_following = true;
    const QModelIndex index = m_model->index(row, 0);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    m_following = false;
    // On the same row the fields are left as typed, which is how a note that failed to save stays
    // in place.
    if (changed || m_word->text().isEmpty()) {
        const QString& line = m_lines[m_rows[row]];
        m_word->setText(LabelWord(WordOf(line)));
        const QString note = NoteOf(line);
        // An empty note shows the placeholder, and m_shownNote records exactly what is shown, so
        // an untouched row never counts as edited.
        m_note->setText(note.trimmed().isEmpty() ? Blank : note);
        m_shownNote = m_note->text();
        ShowMeanings();
    }
    m_note->setFocus();
    // The whole note is selected, so typing replaces it.
    m_note->selectAll();
}

frmList::Unsaved frmList::CheckUnsaved() {
    // A note is edited only when the field differs from m_shownNote, the text last shown or saved.
    if (m_current < 0 || m_note->text() == m_shownNote)
        return Unsaved::None;
    QMessageBox box(QMessageBox::Question, u"ピコラント英単語"_s,
                    u"\""_s + m_word->text() + u"\"の編集内容が保存されていません。保存しますか？"_s,
                    QMessageBox::Yes | QMessageBox::No, this);
    // No, or closing the box, gives Discarded; the edited text is then dropped when the next row
    // is shown.
    if (MessageBox::Exec(box, box.text()) != QMessageBox::Yes)
        return Unsaved::Discarded;
    return SaveNote() ? Unsaved::Saved : Unsaved::Failed;
}

bool frmList::SaveNote() {
    if (m_current < 0) {
        MessageBox::Show(this, u"編集する単語を選択してください。"_s);
        return false;
    }
    QString note = m_note->text();
    if (note == Blank)
        note.clear();
    // A character FirstNonAnsiCharacter reports is refused before anything changes, and focus goes
    // back to the field.
    if (const QString missing = FirstNonAnsiCharacter(note); !missing.isEmpty()) {
        MessageBox::Show(
            this,
            u"「%1」は単語帳に保存できない文字です。この文字を除いてから保存してください。"_s.arg(missing));
        m_note->setFocus();
        return false;
    }
    const int n = m_rows[m_current];
    const QString& line = m_lines[n];
    // Rebuilds the line with its word and tick mark kept and the new note.
    m_lines[n] = SavedLine(WordOf(line), IsTicked(line), note);
    m_model->RowChanged(m_current);
    // The note is the window's now; a failed write leaves it there for the next try.
    m_shownNote = m_note->text();
    return WriteBook();
}

bool frmList::WriteBook() {
    // A book that will not be saved reports success, so that list changes and closing go ahead.
    if (!m_writable)
        return true; // told when the window opened
    QString error;
    // What follows the book's lines in the file is written back by WriteWordBook itself.
    if (WriteWordBook(m_dataDir, m_set, m_lines, &error))
        return true;
    MessageBox::Show(this, error);
    return false;
}

// Setting the cleaned text fires textChanged again; that second pass finds nothing to change and
// returns.
void frmList::CleanNote() {
    const QString text = m_note->text();
    const QString clean = OneLine(text);
    if (clean == text)
        return;
    const int cursor = m_note->cursorPosition();
    m_note->setText(clean);
    // The cursor keeps its place, limited to the new length, which is shorter only when a CRLF
    // pair became one space.
    m_note->setCursorPosition(std::min(cursor, int(clean.size())));
}

void frmList::Search() {
    const QString text = m_search->text();
    if (text.isEmpty()) {
        MessageBox::Show(this, u"検索する文字を入力してください。"_s);
        m_search->setFocus();
        return;
    }
    // Searches only the rows shown, in their sorted order, and takes the first match. The row text
    // holds the note too, so notes are searched as well.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (MatchesSearch(RowText(m_lines[m_rows[row]]), text)) {
            MakeCurrent(row);
            return;
        }
    }
    MessageBox::Show(this, u"該当する単語は見つかりませんでした。"_s);
}

// Copies the label's text, so "March." and "May." are copied without the dot.
void frmList::CopyWord() {
    if (m_word->text().isEmpty()) {
        MessageBox::Show(this, u"コピーする単語を選択してください。"_s);
        return;
    }
    m_clipboard.SetText(QString());
    m_clipboard.SetText(m_word->text());
}

void frmList::CopyMeaning() {
    if (m_word->text().isEmpty()) {
        MessageBox::Show(this, u"編集する単語を選択してください。"_s);
        return;
    }
    const QString meaning = m_meanings ? m_meanings->Meaning(m_word->text()) : QString();
    if (meaning.isEmpty()) {
        MessageBox::Show(this, u"この単語の意味は辞書にありません。"_s);
        return;
    }
    const QString note = m_note->text();
    // Only an empty note or the placeholder is replaced; the user's own text is never overwritten.
    if (!note.trimmed().isEmpty() && note != Blank) {
        MessageBox::Show(this, u"意味・メモ等が入力済みのため、意味は写しません。"_s);
        return;
    }
    // A start for the user's own note: saved only with F3 or Enter, as any edit.
    m_note->setText(meaning);
    m_note->setFocus();
}

void frmList::SpeakWord() {
    // The enabled check also stops F12, which reaches this method without the button, when speech
    // is unavailable.
    if (!m_speaker || !m_speak->isEnabled())
        return;
    if (m_word->text().isEmpty()) {
        MessageBox::Show(this, u"読み上げる単語を選択してください。"_s);
        return;
    }
    m_speaker->Say(m_word->text());
}

void frmList::EditDictionaries() {
    // The callback refills the box with the edited list, which leaves no dictionary chosen.
    frmJishoUrl::Show(*this, m_dataDir, m_sizeStep,
                      [this](const DictionaryList& list) { FillDictionaries(list); });
}

void frmList::OpenDictionary() {
    if (m_dictionary->count() == 0) {
        MessageBox::Show(this, u"「URL編集」で接続するURLを設定してください。"_s);
        return;
    }
    const int chosen = m_dictionary->currentIndex();
    // The index is checked against m_dictionaries, which FillDictionaries keeps in step with the
    // box.
    if (chosen < 0 || chosen >= m_dictionaries.size()) {
        MessageBox::Show(this, u"接続する辞書を選択してください。"_s);
        return;
    }
    const QString address = m_dictionaries[chosen].Address;
    // Only a web address goes to the desktop: anything else could start a program or open a file.
    if (!IsWebAddress(address)) {
        MessageBox::Show(
            this,
            u"「%1」のURLはWebのアドレスではありません。「URL編集」でhttp://かhttps://で始まるURLを入力してください。"_s
                .arg(m_dictionaries[chosen].Name));
        return;
    }
    // A failed open shows the address, so the user can check it.
    if (!m_shell.Open(address))
        MessageBox::Show(this, u"接続できませんでした。\n"_s + address);
}

// Every way of closing ends here: Esc, the close button and the title bar.
void frmList::done(int result) {
    const Unsaved unsaved = CheckUnsaved();
    if (unsaved == Unsaved::Failed)
        return; // the note stays to be mended or discarded
    // When the prompt did not save, WriteBook stores tick marks. A failed write keeps the window
    // open once; m_closeFailed lets the next close go.
    if (unsaved != Unsaved::Saved && !WriteBook() && !m_closeFailed) {
        // The marks stay in the window for another try; a second close lets go.
        m_closeFailed = true;
        return;
    }
    m_runWords.clear();
    if (m_speaker)
        m_speaker->Stop();
    // Stores the chosen dictionary, -1 when none, for Load to restore next time.
    m_settings.Number(NumberSlot::WordBookPosition) = m_dictionary->currentIndex();
    QDialog::done(result);
}

void frmList::keyPressEvent(QKeyEvent* event) {
    // Keys HandleKey leaves go to the dialog's usual handling.
    if (!HandleKey(event, this))
        QDialog::keyPressEvent(event);
}

bool frmList::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses of the children are handled; every other event passes on.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event), watched))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool frmList::HandleKey(QKeyEvent* event, QObject* source) {
    // Ctrl and Alt combinations are left to the controls and the dialog.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // With an empty list last is -1, and MakeCurrent ignores the move.
    const int last = int(m_rows.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F3:
        SaveNote();
        return true;
    case Qt::Key_F4:
        ListAll();
        return true;
    case Qt::Key_F5:
        Search();
        return true;
    case Qt::Key_F6:
        ListTicked();
        return true;
    case Qt::Key_F7:
        ListNoted();
        return true;
    case Qt::Key_F8:
        CopyWord();
        return true;
    case Qt::Key_F9:
        EditDictionaries();
        return true;
    case Qt::Key_F10:
        OpenDictionary();
        return true;
    case Qt::Key_F11:
        CopyMeaning();
        return true;
    case Qt::Key_F12:
        SpeakWord();
        return true;
    case Qt::Key_Down:
        // Moves are limited to the first and last rows; for example, with 30 rows and row 25
        // current, PageDown goes to min(25 + PageRows, 29).
        MakeCurrent(std::min(m_current + 1, last));
        return true;
    case Qt::Key_Up:
        MakeCurrent(std::max(m_current - 1, 0));
        return true;
    case Qt::Key_PageDown:
        MakeCurrent(std::min(m_current + PageRows, last));
        return true;
    case Qt::Key_PageUp:
        MakeCurrent(std::max(m_current - PageRows, 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves in the note field, searches in the search field and is swallowed everywhere
        // else.
        if (source == m_note)
            SaveNote();
        else if (source == m_search)
            Search();
        return true;
    default:
        break;
    }
    // The drop-down offers the names only: typing picks nothing.
    return source == m_dictionary && !event->text().isEmpty();
}

void frmList::Show(QWidget& owner, Program& program, Shell& shell, ClipboardAccess& clipboard,
                   MeaningBook& meanings, Speaker& speaker, int sizeStep, const QStringList& runWords,
                   bool keepOnScreen) {
    // Word books belong to the built-in sets; one of another set would only mislead.
    if (program.CurrentSet() == OwnListSet) {
        MessageBox::Show(&owner, u"単語帳は組み込みの単語セットごとにあります。\n"
                                 "自分の単語リストの練習中は開けません。"_s);
        return;
    }
    // The wait cursor covers construction, since Load reads the book and dictionary files.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    frmList window(program.DataDir(), program.CurrentSet(), program.Options(), shell, clipboard, sizeStep,
                   runWords, &owner);
    window.UseMeanings(meanings, speaker);
    QGuiApplication::restoreOverrideCursor();
    // The owner's frame size minus its client size is taken as this window's frame too, to get its
    // outer size before it is shown.
    const QSize decoration = owner.frameGeometry().size() - owner.geometry().size();
    const QSize outer = window.size() + decoration;
    const QRect over = owner.frameGeometry();
    // Centred over the owner's frame; moved back inside the owner's screen, or the primary screen,
    // only when keepOnScreen.
    QPoint at(over.left() + (over.width() - outer.width()) / 2,
              over.top() + (over.height() - outer.height()) / 2);
    if (keepOnScreen) {
        const QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
        at = KeptOnScreen(QRect(at, outer), screen->geometry());
    }
    window.move(at);
    MessageBox::Exec(window, window.objectName());
}
