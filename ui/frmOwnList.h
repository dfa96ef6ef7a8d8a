#pragma once

#include "practice/OwnWordList.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class Shell;

// "自分の単語リスト": the lists in the folder "自分の単語" of the data folder, how many entries of
// the chosen one can be used and which lines were left out and why, its colour, a new list from a
// word book's ticked or annotated entries, and the list to practise.
class frmOwnList final : public QDialog {
    Q_OBJECT

public:
    frmOwnList(const QString& dataDir, const QString& current, int sizeStep, Shell& shell,
               QWidget* parent = nullptr);

    // The list picked with "このリストで練習"; empty until then.
    const QString& Chosen() const { return m_chosen; }
    const OwnWordList& Shown() const { return m_list; }

    void SelectList(const QString& name);
    // A new list from the word book of a built-in set, under a name; false with a message shown.
    bool CreateFromWordBook(int set, const QString& name);
    void ChooseColour(int colour);

private:
    void BuildControls();
    void LayOut(int sizeStep);
    void FillNames(const QString& select);
    void ShowList();
    void AskWordBookList();

    QString m_dataDir;
    Shell& m_shell;
    OwnWordList m_list;
    QString m_chosen;
    QListWidget* m_names = nullptr;
    QLabel* m_namesHeading = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_leftOutHeading = nullptr;
    QListWidget* m_leftOut = nullptr;
    QLabel* m_colourLabel = nullptr;
    std::array<QPushButton*, 6> m_colours{};
    QComboBox* m_wordBookSet = nullptr;
    QPushButton* m_fromWordBook = nullptr;
    QPushButton* m_folder = nullptr;
    QPushButton* m_practise = nullptr;
    QPushButton* m_close = nullptr;
};
