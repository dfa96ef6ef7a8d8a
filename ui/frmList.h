#pragma once

#include "wordbook/DictionaryList.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class ClipboardAccess;
class MeaningBook;
class Program;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class Shell;
class Speaker;
class WordBookModel;
struct Settings;

// The word book of a word set: every entry with a check mark and a note kept in one text file
// per set, a search, a copy of the word and links to web dictionaries. In record mode it lists
// only the words of one run.
class frmList final : public QDialog {
    Q_OBJECT

public:
    static constexpr int PageRows = 14;

    // runWords: the words of a run as its detail record holds them (up to the first empty one),
    // or empty for every entry of the set.
    frmList(const QString& dataDir, int set, Settings& settings, Shell& shell, ClipboardAccess& clipboard,
            int sizeStep, const QStringList& runWords, QWidget* parent = nullptr);
    ~frmList() override;

    // Modal, centred over the owner, through MessageBox so that window tests are not held up.
    // keepOnScreen: opened from the compact popup or READY's keys.
    static void Show(QWidget& owner, Program& program, Shell& shell, ClipboardAccess& clipboard,
                     MeaningBook& meanings, Speaker& speaker, int sizeStep, const QStringList& runWords,
                     bool keepOnScreen);
    // The meanings of the "意味" column and the voice of "発音(F12)"; without them the column
    // stays empty and the status line says how to get meanings.
    void UseMeanings(MeaningBook& meanings, Speaker& speaker);

    // The lines in line order: the master copy while the window is open.
    const QStringList& Lines() const { return m_lines; }
    // The line number of each listed row, top to bottom.
    const QList<int>& Rows() const { return m_rows; }
    int CurrentRow() const { return m_current; }
    bool Writable() const { return m_writable; }

    // The buttons' actions; each returns whether it went through.
    bool SaveNote();
    void ListAll();
    void ListTicked();
    void ListNoted();
    void Search();
    void CopyWord();
    void EditDictionaries();
    void OpenDictionary();
    // F11: the word's meaning into an empty note, as a start for the user's own.
    void CopyMeaning();
    // F12: the word said aloud.
    void SpeakWord();
    void MakeCurrent(int row);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class ListKind { All, Ticked, Noted };
    enum class Unsaved { None, Saved, Discarded, Failed };

    void Load();
    void BuildControls();
    void LayOut(int sizeStep);
    bool HandleKey(QKeyEvent* event, QObject* source);
    void FillDictionaries(const DictionaryList& list);
    // Line numbers of the run's words, each once.
    QList<int> RunLines() const;
    // False when nothing of that kind is listed.
    bool BuildList(ListKind kind);
    void ChangeList(ListKind kind);
    void ShowRow(int row);
    Unsaved CheckUnsaved();
    bool WriteBook();
    void CleanNote();
    void ShowMeanings();

    QString m_dataDir;
    int m_set = 0;
    Settings& m_settings;
    Shell& m_shell;
    ClipboardAccess& m_clipboard;
    int m_sizeStep = 4;
    QStringList m_runWords;

    QStringList m_lines;
    QList<int> m_rows;
    int m_current = -1;
    QString m_shownNote;
    bool m_writable = true;
    bool m_closeFailed = false;
    bool m_following = false; // the view's current row is being set from here
    DictionaryList m_dictionaries;
    MeaningBook* m_meanings = nullptr;
    Speaker* m_speaker = nullptr;

    WordBookModel* m_model = nullptr;
    QTreeView* m_view = nullptr;
    QLabel* m_wordCaption = nullptr;
    QLabel* m_word = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_refresh = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_find = nullptr;
    QLabel* m_noteCaption = nullptr;
    QLineEdit* m_note = nullptr;
    QPushButton* m_ticked = nullptr;
    QPushButton* m_noted = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_editUrls = nullptr;
    QLabel* m_dictionaryCaption = nullptr;
    QComboBox* m_dictionary = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_meaningCaption = nullptr;
    QLabel* m_meaning = nullptr;
    QPushButton* m_copyMeaning = nullptr;
    QPushButton* m_speak = nullptr;
    QLabel* m_status = nullptr;
};
