/*
 * Edits the dictionary list, a list of names and web addresses, in a modal window with three
 * modes: idle, editing a selected entry, and adding a new one. Load reads the file into m_list,
 * refills the list widget and passes the list to the onLoaded callback. Save and Delete each
 * change a copy of m_list, write the copy through Write, then reload and go back to idle, so
 * m_list is always what was last read from the file. While the code moves the list's selection
 * itself, m_filling keeps that change from reaching Select. Esc and F2 to F4 are caught by an
 * event filter on the window and on every child control.
 */
#include "ui/frmJishoUrl.h"

#include "ui/ChoiceList.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Indexes Places, so its order must match the order of the table's rows; ItemCount sizes the
// table.
enum Item {
    NameHeading,
    AddressHeading,
    List,
    NameField,
    AddressField,
    AddButton,
    SaveButton,
    DeleteButton,
    CloseButton,
    ItemCount
};

// Client size in twips at step 4; BuildControls multiplies it by the step's scale factor before
// converting to pixels.
constexpr double ClientWidth = 9000;
constexpr double ClientHeight = 4080;
constexpr double FontPoints = 9;

// Step 4, in twips; the other steps scale it with the main window.
constexpr std::array<Place, ItemCount> Places = {{
    {120, 120, 3600, 270, FontPoints},   // NameHeading
    {3720, 120, 5160, 270, FontPoints},  // AddressHeading
    {120, 390, 8760, 2520, FontPoints},  // List
    {120, 3000, 3600, 330, FontPoints},  // NameField
    {3720, 3000, 5160, 330, FontPoints}, // AddressField
    {120, 3525, 1455, 435, FontPoints},  // AddButton
    {1695, 3525, 1455, 435, FontPoints}, // SaveButton
    {3270, 3525, 1455, 435, FontPoints}, // DeleteButton
    {7425, 3525, 1455, 435, FontPoints}, // CloseButton
}};

// The add button's caption swaps between these two as adding starts and stops, and F2 does either.
const QString AddText = u"追加(F2)"_s;
const QString CancelText = u"ｷｬﾝｾﾙ(F2)"_s;
// Put in the address field for a new entry, and put back when an address is refused.
const QString WebPrefix = u"http://"_s;

QLabel* NewHeading(const QString& text, const QString& name, QWidget* parent) {
    QLabel* heading = NewLabel(text, name, parent);
    // Without autoFillBackground the Window colour set below would not be painted behind the text.
    heading->setAutoFillBackground(true);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(palette);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter in a field must not press a button.
    button->setAutoDefault(false);
    return button;
}

// True only for Yes; closing the box any other way counts as No.
bool AskYesNo(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, u"ピコラント英単語"_s, question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    return MessageBox::Exec(box, question) == QMessageBox::Yes;
}

} // namespace

// Load runs before ToIdle, so the fields start empty and disabled, and onLoaded is already called
// during construction.
frmJishoUrl::frmJishoUrl(const QString& dataDir, int sizeStep,
                         std::function<void(const DictionaryList&)> onLoaded, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_onLoaded(std::move(onLoaded)) {
    setObjectName(u"frmJishoUrl"_s);
    setWindowTitle(u"辞書URL編集"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls(sizeStep);
    Load();
    ToIdle();
}

void frmJishoUrl::BuildControls(int sizeStep) {
    const double factor = MainLayout::ForStep(sizeStep).Scale;
    setFont(Fonts::Interface(FontPoints * factor));
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
    auto place = [factor](QWidget& widget, Item item) { ApplyPlace(widget, Scaled(Places[item], factor)); };

    m_nameHeading = NewHeading(u"辞書名称"_s, u"lblName"_s, this);
    place(*m_nameHeading, NameHeading);
    m_addressHeading = NewHeading(u"辞書URL"_s, u"lblUrl"_s, this);
    place(*m_addressHeading, AddressHeading);

    m_entries = new ChoiceList(this);
    m_entries->setObjectName(u"lstJisho"_s);
    place(*m_entries, List);
    // Names are padded to a column, so the list needs a fixed pitch.
    m_entries->setFont(Fonts::Named(Fonts::Gothic, FontPoints * factor));
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows set by FillList or Select run with m_filling set, so only the user's choices reach
    // Select; row -1, a cleared selection, is ignored.
    connect(m_entries, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            Select(row);
    });

    m_name = new QLineEdit(this);
    m_name->setObjectName(u"txtName"_s);
    place(*m_name, NameField);
    m_name->setFont(Fonts::Named(Fonts::Gothic, FontPoints * factor));
    m_address = new QLineEdit(this);
    m_address->setObjectName(u"txtUrl"_s);
    place(*m_address, AddressField);
    m_address->setFont(Fonts::Named(Fonts::Gothic, FontPoints * factor));

    m_add = NewButton(AddText, u"cmdAdd"_s, this);
    place(*m_add, AddButton);
    m_save = NewButton(u"保存(F3)"_s, u"cmdSave"_s, this);
    place(*m_save, SaveButton);
    m_delete = NewButton(u"削除(F4)"_s, u"cmdDelete"_s, this);
    place(*m_delete, DeleteButton);
    m_close = NewButton(u"閉じる(Esc)"_s, u"cmdClose"_s, this);
    place(*m_close, CloseButton);
    connect(m_add, &QPushButton::clicked, this, &frmJishoUrl::AddOrCancel);
    connect(m_save, &QPushButton::clicked, this, &frmJishoUrl::Save);
    connect(m_delete, &QPushButton::clicked, this, &frmJishoUrl::Delete);
    connect(m_close, &QPushButton::clicked, this, &frmJishoUrl::reject);

    // The window sees the keys before its controls.
    installEventFilter(this);
    // findChildren only finds controls that exist now, so this must stay after the last control is
    // created.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void frmJishoUrl::Show(QWidget& wordBook, const QString& dataDir, int sizeStep,
                       const std::function<void(const DictionaryList&)>& onLoaded) {
    frmJishoUrl dialog(dataDir, sizeStep, onLoaded, &wordBook);
    dialog.move(PlaceAt(wordBook.frameGeometry()));
    MessageBox::Exec(dialog, dialog.windowTitle());
}

QPoint frmJishoUrl::PlaceAt(const QRect& wordBookFrame) {
    // The offsets are in twips and are converted to pixels.
    return wordBookFrame.topLeft() + QPoint(ToPixels(345), ToPixels(615));
}

// After a failed read, m_readFailed stays set for the life of the window, the list is shown empty,
// and onLoaded is not called.
bool frmJishoUrl::Load() {
    DictionaryList list;
    QString error;
    if (!ReadDictionaryList(m_dataDir, &list, &error)) {
        m_readFailed = true;
        m_readError = error;
        m_list.clear();
        FillList();
        MessageBox::Show(this, error);
        return false;
    }
    m_list = list;
    FillList();
    if (m_onLoaded)
        m_onLoaded(m_list);
    return true;
}

void frmJishoUrl::FillList() {
    m_filling = true;
    m_entries->clear();
    for (const DictionaryEntry& entry : m_list)
        m_entries->addItem(DictionaryListLine(entry));
    // No row is current after a fill, so an entry is only edited after the user picks it.
    m_entries->setCurrentRow(-1);
    m_filling = false;
}

void frmJishoUrl::ToIdle() {
    m_mode = Mode::Idle;
    m_selected = -1;
    m_add->setText(AddText);
    m_entries->setEnabled(true);
    m_name->clear();
    m_address->clear();
    m_name->setEnabled(false);
    m_address->setEnabled(false);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
}

// Asks only when a different row is picked while editing and either field differs from what it
// showed. For example, with row 2 changed and row 0 clicked: on Yes, a failed save puts the
// selection back on 2 and keeps the typed text; a good save rebuilds the list, and row 0 is
// selected again and shown. On No, the changes are dropped and row 0 is shown.
void frmJishoUrl::Select(int row) {
    if (m_mode == Mode::Editing && row != m_selected &&
        (m_name->text() != m_shownName || m_address->text() != m_shownAddress)) {
        if (AskYesNo(this,
                     u"\""_s + m_name->text() + u"\"の編集内容が保存されていません。保存しますか？"_s)) {
            // The list is rebuilt by the save; the entry clicked stays the one to edit. When the
            // save is refused, the unsaved entry stays selected with its fields.
            const int previous = m_selected;
            if (!Save()) {
                m_filling = true;
                m_entries->setCurrentRow(previous);
                m_filling = false;
                return;
            }
            m_filling = true;
            m_entries->setCurrentRow(row);
            m_filling = false;
        }
    }
    // A row that m_list does not have is ignored.
    if (row < 0 || row >= m_list.size())
        return;
    ShowEntry(row);
}

void frmJishoUrl::ShowEntry(int row) {
    m_mode = Mode::Editing;
    m_selected = row;
    m_name->setEnabled(true);
    m_address->setEnabled(true);
    m_save->setEnabled(true);
    m_delete->setEnabled(true);
    // Kept so that Select can tell whether the fields were changed.
    m_shownName = m_list[row].Name;
    m_shownAddress = m_list[row].Address;
    m_name->setText(m_shownName);
    m_address->setText(m_shownAddress);
    m_name->setFocus();
    // Puts the cursor at the end of the name without selecting it.
    m_name->end(false);
}

// A second press cancels, clearing the fields without asking. Before adding, the file is read
// again unless an earlier read failed, so the list matches the file; if this read fails,
// m_readFailed is set and Write will refuse to save.
void frmJishoUrl::AddOrCancel() {
    if (m_mode == Mode::Adding) {
        ToIdle();
        return;
    }
    if (!m_readFailed)
        Load();
    m_mode = Mode::Adding;
    m_selected = -1;
    m_add->setText(CancelText);
    m_save->setEnabled(true);
    m_delete->setEnabled(false);
    // The list is disabled while adding, so a click on an entry cannot switch to editing halfway
    // through an add.
    m_entries->setEnabled(false);
    m_name->setEnabled(true);
    m_address->setEnabled(true);
    m_name->clear();
    m_address->setText(WebPrefix);
    m_name->setFocus();
}

// On a failure the focus goes to the field at fault, and a refused address is reset to the prefix.
bool frmJishoUrl::FieldsAcceptable() {
    if (m_name->text().isEmpty()) {
        MessageBox::Show(this, u"辞書名を入力してください。"_s);
        m_name->setFocus();
        return false;
    }
    // Only web addresses: the word book hands the address to the desktop to open.
    if (!IsWebAddress(m_address->text())) {
        MessageBox::Show(this, u"URLを入力してください。"_s);
        m_address->setText(WebPrefix);
        m_address->setFocus();
        return false;
    }
    return true;
}

// Works on a copy, so m_list stays as read if a check or the write fails. A new entry is appended
// at the end. In idle mode nothing is selected, so the user is asked to choose an entry.
bool frmJishoUrl::Save() {
    DictionaryList list = m_list;
    const DictionaryEntry entry{m_name->text(), m_address->text()};
    if (m_mode == Mode::Adding) {
        if (!FieldsAcceptable())
            return false;
        list << entry;
    } else {
        if (m_mode != Mode::Editing || m_selected < 0 || m_selected >= list.size()) {
            MessageBox::Show(this, u"編集する辞書を選択してください。"_s);
            return false;
        }
        if (!FieldsAcceptable())
            return false;
        list[m_selected] = entry;
    }
    // On a failed write the fields keep the user's work for another try.
    if (!Write(list))
        return false;
    // Reading the written file back refreshes the list and calls onLoaded with it.
    Load();
    ToIdle();
    return true;
}

// Deletes the selected entry without asking for confirmation, as long as the write succeeds.
void frmJishoUrl::Delete() {
    if (m_mode != Mode::Editing || m_selected < 0 || m_selected >= m_list.size()) {
        MessageBox::Show(this, u"削除する辞書はありません。"_s);
        return;
    }
    DictionaryList list = m_list;
    list.removeAt(m_selected);
    if (!Write(list))
        return;
    Load();
    ToIdle();
}

bool frmJishoUrl::Write(const DictionaryList& list) {
    // A file that could not be read is never replaced by what little was read of it.
    if (m_readFailed) {
        MessageBox::Show(this, m_readError);
        return false;
    }
    QString error;
    if (!WriteDictionaryList(m_dataDir, list, &error)) {
        MessageBox::Show(this, error);
        return false;
    }
    return true;
}

// Asks only when both fields hold text, so an idle window closes silently. An unchanged selected
// entry still asks. If the answer is Yes and the save fails, the window stays open; on No it
// closes without saving.
void frmJishoUrl::reject() {
    if (!m_name->text().isEmpty() && !m_address->text().isEmpty() &&
        AskYesNo(this, u"編集内容が保存されていません。保存しますか？"_s) && !Save())
        return;
    QDialog::reject();
}

// Returns true for these four keys even when their button is disabled, so the key never reaches
// the focused control.
bool frmJishoUrl::HandleKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F2:
        AddOrCancel();
        return true;
    case Qt::Key_F3:
        if (m_save->isEnabled())
            Save();
        return true;
    case Qt::Key_F4:
        if (m_delete->isEnabled())
            Delete();
        return true;
    default:
        return false;
    }
}

bool frmJishoUrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only keys without modifiers are handled, so Shift+F2 and similar keys pass on to the
        // controls.
        if (key->modifiers() == Qt::NoModifier && HandleKey(key->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
