/*
 * Lists the word lists found in the data folder's own-list folder and shows whether the selected
 * one can be practised, which of its lines were left out and why, and which colour it has. It can
 * also make a new list from a word book's marked entries. The constructor builds the controls,
 * places them, then fills the name list. Selecting a name reads that file into m_list through
 * SelectList, and ShowList redraws every dependent widget from m_list, so m_list is the one state
 * that all the views share. Practising stores the list's name in m_chosen and accepts the dialog.
 */
#include "ui/frmOwnList.h"

#include "app/OwnLists.h"
#include "platform/Desktop.h"
#include "practice/WordSet.h"
#include "storage/RecordFile.h"
#include "ui/DesktopOpen.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "wordbook/WordBook.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The arrangement at step 4 (the main window's client area, 9840 × 5430 twips); the other steps
// scale it with the main window.
constexpr Place NamesHeading{120, 90, 3000, 300, 9};
constexpr Place Names{120, 420, 3000, 4410, 9};
// Three lines: the hint without a list wraps onto two, in the fonts with the tallest lines too.
constexpr Place Status{3300, 90, 6420, 960, 9};
constexpr Place LeftOutHeading{3300, 1110, 6420, 300, 9};
constexpr Place LeftOut{3300, 1440, 6420, 2520, 9};
constexpr Place ColourLabel{3300, 4080, 600, 375, 9};
constexpr Place FirstColour{3900, 4080, 420, 375, 0}; // each next one ColourPitch on
constexpr double ColourPitch = 480;
constexpr Place WordBookSet{3300, 4560, 2850, 375, 9};
constexpr Place FromWordBook{6240, 4560, 2160, 375, 9};
constexpr Place Folder{120, 4950, 3000, 375, 9};
constexpr Place Practise{5700, 4950, 2700, 375, 9};
constexpr Place Close{8490, 4950, 1230, 375, 9};

// Palette entries hold red in the lowest byte, green in the next and blue in the third; for
// example 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF. The index must lie within
// OwnListPalette.
QColor PaletteColour(int index) {
    const quint32 c = OwnListPalette[std::size_t(index)];
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

frmOwnList::frmOwnList(const QString& dataDir, const QString& current, int sizeStep, Shell& shell,
                       QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_shell(shell) {
    setObjectName(u"frmOwnList"_s);
    setWindowTitle(u"ピコラント英単語　　自分の単語リスト"_s);
    setModal(true);
    // The customize hint together with only the title and close hints leaves a bare title bar with
    // a close button and no help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Order matters: LayOut needs the widgets, and FillNames comes last because ShowList elides
    // the status text to m_status's laid-out width.
    BuildControls();
    LayOut(sizeStep);
    FillNames(current);
}

void frmOwnList::BuildControls() {
    m_namesHeading = NewLabel(u"リスト（「自分の単語」フォルダ）"_s, u"lblNames"_s, this);
    m_names = new QListWidget(this);
    m_names->setObjectName(u"lstNames"_s);
    connect(m_names, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // Empty text arrives when no row is current; skipping it keeps a list named "" from being
        // read.
        if (!name.isEmpty())
            SelectList(name);
    });
    // Enter or a double click on a list practises it, as the default button does.
    connect(m_names, &QListWidget::itemActivated, this, [this] {
        // Checking enabled first means activating an unusable list does nothing, just as the
        // disabled button would.
        if (m_practise->isEnabled())
            m_practise->click();
    });
    m_status = NewLabel(QString(), u"lblStatus"_s, this);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_leftOutHeading = NewLabel(u"使えない行"_s, u"lblLeftOut"_s, this);
    m_leftOut = new QListWidget(this);
    m_leftOut->setObjectName(u"lstLeftOut"_s);
    m_colourLabel = NewLabel(u"色"_s, u"lblColour"_s, this);
    // One checkable button per colour slot, painted from the palette; the thick border marks the
    // list's saved colour. Not auto-default, so Enter still reaches the practise button.
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(u"cmdColour%1"_s.arg(i));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setStyleSheet(
            u"QPushButton { background: %1; border: 1px solid gray; }"
            "QPushButton:checked { border: 3px solid black; }"_s.arg(PaletteColour(int(i)).name()));
        connect(button, &QPushButton::clicked, this, [this, i] { ChooseColour(int(i)); });
        m_colours[i] = button;
    }
    m_wordBookSet = new QComboBox(this);
    m_wordBookSet->setObjectName(u"cboWordBook"_s);
    // The combo's index equals the set number, and AskWordBookList passes currentIndex straight on
    // as the set.
    for (int set = 0; set < WordSetCount; ++set)
        m_wordBookSet->addItem(WordSetInfoOf(set).Name);
    m_fromWordBook = new QPushButton(u"単語帳から作る(&W)..."_s, this);
    m_fromWordBook->setObjectName(u"cmdFromWordBook"_s);
    m_fromWordBook->setAutoDefault(false);
    connect(m_fromWordBook, &QPushButton::clicked, this, &frmOwnList::AskWordBookList);
    m_folder = new QPushButton(u"フォルダを開く(&F)"_s, this);
    m_folder->setObjectName(u"cmdFolder"_s);
    m_folder->setAutoDefault(false);
    connect(m_folder, &QPushButton::clicked, this, [this] {
        OpenOnDesktop(this, m_shell, DataPath(m_dataDir, OwnListFolderName()));
        // Refilling keeps the current list selected if it still exists, otherwise the first row.
        FillNames(m_list.Name); // a list may have been added meanwhile
    });
    m_practise = new QPushButton(u"このリストで練習(&P)"_s, this);
    m_practise->setObjectName(u"cmdPractise"_s);
    m_practise->setDefault(true);
    connect(m_practise, &QPushButton::clicked, this, [this] {
        // Set before accept so that Chosen() holds the name once exec returns.
        m_chosen = m_list.Name;
        accept();
    });
    m_close = new QPushButton(u"閉じる"_s, this);
    m_close->setObjectName(u"cmdClose"_s);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

// Every Place is in twips at step 4 and is multiplied by the step's scale. Colour button i moves
// right by ColourPitch × i, so button 2 starts at 3900 + 960 = 4860 twips before scaling.
void frmOwnList::LayOut(int sizeStep) {
    const MainLayout::Step& step = MainLayout::ForStep(sizeStep);
    const double s = step.Scale;
    setFixedSize(ToPixels(step.ClientWidth), ToPixels(step.ClientHeight));
    for (auto [widget, place] :
         std::initializer_list<std::pair<QWidget*, Place>>{{m_namesHeading, NamesHeading},
                                                           {m_names, Names},
                                                           {m_status, Status},
                                                           {m_leftOutHeading, LeftOutHeading},
                                                           {m_leftOut, LeftOut},
                                                           {m_colourLabel, ColourLabel},
                                                           {m_wordBookSet, WordBookSet},
                                                           {m_fromWordBook, FromWordBook},
                                                           {m_folder, Folder},
                                                           {m_practise, Practise},
                                                           {m_close, Close}})
        PlaceScaled(*widget, place, s);
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        PlaceScaled(*m_colours[i], Shifted(FirstColour, ColourPitch * double(i), 0), s);
}

void frmOwnList::FillNames(const QString& select) {
    const QStringList names = OwnListNames(m_dataDir);
    // Signals are blocked while clearing and refilling, so that currentTextChanged does not read a
    // list for each row passing by. The following setCurrentRow moves from no row to a row, emits
    // once, and that reaches SelectList and ShowList.
    m_names->blockSignals(true);
    m_names->clear();
    m_names->addItems(names);
    m_names->blockSignals(false);
    const qsizetype at = names.indexOf(select);
    // The requested name is selected if present, otherwise the first row; a failed indexOf gives
    // -1.
    if (!names.isEmpty())
        m_names->setCurrentRow(int(at >= 0 ? at : 0)); // shows it
    else
        ShowList();
}

void frmOwnList::SelectList(const QString& name) {
    // Replaces the whole previous list, including its left-out lines and problem text.
    m_list = ReadOwnList(m_dataDir, name);
    ShowList();
}

void frmOwnList::ShowList() {
    const bool any = !m_list.Name.isEmpty();
    // The hint without a list wraps, never cut: it is all a new user reads here.
    m_status->setWordWrap(!any);
    if (!any) {
        m_status->setText(u"リストがありません。\n「自分の単語」フォルダに1行1語のテキスト（.txt）を置くか、"
                          u"単語帳から作ってください。"_s);
        m_status->setToolTip(QString());
    } else {
        QStringList lines;
        if (m_list.Usable())
            lines << u"「%1」　使える単語 %2語"_s.arg(m_list.Name).arg(m_list.Entries.size());
        else
            lines << u"「%1」は使えません。"_s.arg(m_list.Name) << m_list.Problem.split(u'\n').join(u' ');
        // A long name or path is cut to one line of the box; the tool tip has it whole.
        QStringList shown;
        for (const QString& line : std::as_const(lines))
            shown << m_status->fontMetrics().elidedText(line, Qt::ElideMiddle,
                                                        m_status->contentsRect().width());
        m_status->setText(shown.join(u'\n'));
        m_status->setToolTip(lines.join(u'\n'));
    }
    m_leftOut->clear();
    for (const LeftOutLine& line : std::as_const(m_list.LeftOut))
        m_leftOut->addItem(u"%1行目　%2　… %3"_s.arg(line.Line).arg(line.Text.left(40), line.Reason));
    if (m_list.MoreLeftOut > 0)
        m_leftOut->addItem(u"ほかに %1行"_s.arg(m_list.MoreLeftOut));
    // The count covers listed and unlisted lines: 20 listed plus MoreLeftOut 5 reads 25.
    m_leftOutHeading->setText(u"使えない行　%1行"_s.arg(m_list.LeftOut.size() + m_list.MoreLeftOut));
    m_practise->setEnabled(any && m_list.Usable());
    // Reloading the stored choice means the checked button shows what was saved, not what was
    // clicked; -1 checks no button.
    const int colour = any ? LoadOwnListChoice(m_dataDir, m_list.Name).Colour : -1;
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        m_colours[i]->setEnabled(any);
        m_colours[i]->setChecked(int(i) == colour);
    }
}

void frmOwnList::ChooseColour(int colour) {
    // Without a list the buttons are disabled, and this also covers calls made directly, such as
    // from tests.
    if (m_list.Name.isEmpty())
        return;
    QString error;
    if (!SaveOwnListColour(m_dataDir, m_list.Name, colour, &error))
        MessageBox::Show(this, error);
    // Called even after a failed save, so the checked button falls back to the stored colour.
    ShowList();
}

void frmOwnList::AskWordBookList() {
    const int set = m_wordBookSet->currentIndex();
    bool ok = false;
    // The default name is "単語帳 " plus the set's name; cancelling leaves ok false and nothing is
    // made.
    const QString name =
        QInputDialog::getText(this, windowTitle(), u"新しいリストの名前"_s, QLineEdit::Normal,
                              u"単語帳 "_s + WordSetInfoOf(set).Name, &ok);
    if (ok)
        CreateFromWordBook(set, name);
}

bool frmOwnList::CreateFromWordBook(int set, const QString& name) {
    QStringList lines;
    QString error;
    // Each of the three steps that can fail (reading the word book, too few marked entries,
    // writing the file) shows a message and returns false before anything later runs.
    if (!ReadWordBook(m_dataDir, set, &lines, &error)) {
        MessageBox::Show(this, error);
        return false;
    }
    const QStringList entries = MarkedEntries(set, lines);
    if (entries.size() < MinOwnListEntries) {
        MessageBox::Show(this, u"単語帳で印や書き込みのある単語が%1語です。リストには%2語以上必要です。"_s
                                   .arg(entries.size())
                                   .arg(MinOwnListEntries));
        return false;
    }
    if (!WriteNewOwnList(m_dataDir, name, entries, &error)) {
        MessageBox::Show(this, error);
        return false;
    }
    // Reselects by the given name; if the folder listing does not contain it, FillNames falls back
    // to the first row.
    FillNames(name);
    return true;
}
