/*
 * Builds and runs a fixed-size modal dialog for three addresses: the entry mail address, the entry
 * page and the ranking site, which are read from and written back to the extra settings file in
 * the data folder. The constructor lays out labelled boxes from a twip table scaled by the size
 * step. done intercepts acceptance so that SaveAddresses can check the trimmed texts, reload the
 * file and write it, and the dialog stays open on any failure. Edit centres the dialog over its
 * owner's window or the primary screen and runs it through MessageBox so that tests can answer it.
 * Offer first shows a message whose extra button leads on to Edit.
 */
#include "ui/SendToDialog.h"

#include "storage/RecordFile.h"
#include "ui/Fonts.h"
#include "ui/FormSoufu.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"
#include "wordbook/DictionaryList.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <array>

using namespace Qt::StringLiterals;

// A test answers Offer's message with ChooseSettings, and Offer compares the answer against the
// Open button, so the two values must be equal; this assertion breaks the build if they drift
// apart.
static_assert(SendToDialog::ChooseSettings == QMessageBox::Open);

namespace {

// Indexes into Places in the same order, and ItemCount sizes that array, so a new item needs an
// entry here and a row there.
enum Item { MailLabel, MailBox, PageLabel, PageBox, SiteLabel, SiteBox, FileLabel, Ok, Cancel, ItemCount };

// Step 4 in twips; the other steps scale by the record entry's factor, as its notice does.
constexpr double ClientWidth = 7200;
constexpr double ClientHeight = 3300;
// clang-format off
constexpr std::array<Place, ItemCount> Places = {{
    {120, 150, 6960, 240, 9},    // MailLabel
    {120, 420, 6960, 330, 9},    // MailBox
    {120, 870, 6960, 240, 9},    // PageLabel
    {120, 1140, 6960, 330, 9},   // PageBox
    {120, 1590, 6960, 240, 9},   // SiteLabel
    {120, 1860, 6960, 330, 9},   // SiteBox
    {120, 2340, 6960, 240, 9},   // FileLabel
    {4545, 2760, 1215, 375, 9},  // Ok
    {5865, 2760, 1215, 375, 9},  // Cancel
}};
// clang-format on

// An empty address means "not configured"; anything else must be a web page the desktop may open.
bool IsPageAddress(const QString& address) {
    // An empty box passes, so clearing a box and pressing OK saves that address as unset; any
    // other text must pass both checks.
    return address.isEmpty() || (IsWebAddress(address) && IsOpenableAddress(address));
}

} // namespace

QString SendToDialog::Caption() {
    return u"送信先の設定..."_s;
}

SendToDialog::SendToDialog(const QString& dataDir, int sizeStep, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_extra(ExtraSettings::Load(dataDir)) {
    setObjectName(u"SendToDialog"_s);
    setWindowTitle(u"送信先の設定"_s);
    // One factor scales every Places row and the client size; with a factor of 1.5, MailBox's
    // 6960-twip width becomes 10440 twips before conversion to pixels.
    const double factor = FactorAt(EntryFactors, sizeStep);
    const auto place = [&](QWidget& widget, Item item) {
        const Place at = Scaled(Places[std::size_t(item)], factor);
        widget.setFont(Fonts::Interface(at.FontPoints));
        ApplyPlace(widget, at);
    };
    const auto label = [&](Item item, const QString& text, const QString& name) {
        QLabel* created = NewLabel(text, name, this);
        place(*created, item);
        return created;
    };
    const auto box = [&](Item item, const QString& text, const QString& name, QLabel* caption) {
        auto* created = new QLineEdit(text, this);
        created->setObjectName(name);
        place(*created, item);
        // Making the box the label's buddy lets the label's & mnemonic (Alt+M, Alt+E or Alt+R)
        // move focus into that box.
        caption->setBuddy(created);
        return created;
    };

    m_mail = box(MailBox, m_extra.EntryMailAddress, u"txtMail"_s,
                 label(MailLabel, u"エントリーの送付先メールアドレス(&M)："_s, u"lblMail"_s));
    m_page = box(PageBox, m_extra.EntryPageAddress, u"txtPage"_s,
                 label(PageLabel, u"エントリーページ（http:// か https://）(&E)："_s, u"lblPage"_s));
    m_site = box(SiteBox, m_extra.RankingSiteAddress, u"txtSite"_s,
                 label(SiteLabel, u"ランキングサイトのトップページ（F8）(&R)："_s, u"lblSite"_s));

    // Where the addresses are kept, for one who would rather edit the file.
    const QString path = QDir::toNativeSeparators(DataPath(dataDir, ExtraSettings::FileName()));
    // The label is placed before its text is set, because the elision below needs the width that
    // place gives it.
    QLabel* file = label(FileLabel, QString(), u"lblFile"_s);
    file->setText(file->fontMetrics().elidedText(u"保存先："_s + path, Qt::ElideMiddle, file->width() - 2));
    file->setToolTip(path);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Only OK is connected here, because NewOkCancel already wires Cancel to reject.
    const auto [ok, cancel] = NewOkCancel(*this);
    place(*ok, Ok);
    place(*cancel, Cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The fixed size comes from the scaled twip client area, so the window cannot be resized away
    // from the table layout.
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
}

void SendToDialog::done(int result) {
    // Only acceptance is checked; Cancel, Escape and closing the window pass straight through
    // without saving.
    if (result == QDialog::Accepted && !SaveAddresses())
        return; // stays open to be mended or cancelled
    QDialog::done(result);
}

// Only what the record entry and F8 would open is kept: they check the same way again when used.
bool SendToDialog::SaveAddresses() {
    // The trimmed texts are both the ones checked and the ones saved, so surrounding spaces never
    // reach the file.
    const QString mail = m_mail->text().trimmed();
    const QString page = m_page->text().trimmed();
    const QString site = m_site->text().trimmed();
    // refuse focuses and selects the offending box before showing the message, so after OK the
    // user can retype at once. It returns false so that each check can return its result directly.
    const auto refuse = [this](QLineEdit* box, const QString& message) {
        box->setFocus();
        box->selectAll();
        MessageBox::Show(this, message);
        return false;
    };
    // The checks run in box order and stop at the first failure, so only one message appears even
    // when several boxes are wrong.
    if (!mail.isEmpty() && !IsMailAddress(mail))
        return refuse(m_mail, u"メールアドレスは「名前@ドメイン」の形で入力してください。\n%1"_s.arg(mail));
    if (!IsPageAddress(page))
        return refuse(
            m_page,
            u"エントリーページには http:// か https:// で始まるアドレスを入力してください。\n%1"_s.arg(page));
    if (!IsPageAddress(site))
        return refuse(
            m_site,
            u"ランキングサイトには http:// か https:// で始まるアドレスを入力してください。\n%1"_s.arg(site));

    // Read again: another window may have written its own keys since this one opened.
    ExtraSettings extra = ExtraSettings::Load(m_dataDir);
    extra.EntryMailAddress = mail;
    extra.EntryPageAddress = page;
    extra.RankingSiteAddress = site;
    QString error;
    // On a failed write the message shows the save's own error text, and m_extra and m_saved keep
    // their earlier values.
    if (!extra.Save(m_dataDir, &error)) {
        MessageBox::Show(this, error);
        return false;
    }
    // m_extra now holds the merged settings exactly as written, which Saved hands back to Edit's
    // caller.
    m_extra = extra;
    m_saved = true;
    return true;
}

bool SendToDialog::Edit(QWidget* owner, const QString& dataDir, int sizeStep, ExtraSettings* saved) {
    SendToDialog dialog(dataDir, sizeStep, owner);
    // With neither an owner nor a primary screen, over stays an empty rect, and the dialog is then
    // centred near the origin.
    QRect over;
    if (owner)
        over = owner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    // The constructor has already fixed the dialog's size, so subtracting half of it puts the
    // dialog's middle on the centre of over.
    dialog.move(over.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    // The exec result is ignored: success is judged by WasSaved, which only a successful
    // SaveAddresses sets.
    MessageBox::Exec(dialog, dialog.objectName());
    if (dialog.WasSaved() && saved)
        *saved = dialog.Saved();
    return dialog.WasSaved();
}

bool SendToDialog::Offer(QWidget* parent, const QString& message, const QString& dataDir, int sizeStep,
                         ExtraSettings* saved) {
    QMessageBox box(QMessageBox::NoIcon, u"ピコラント英単語"_s, message, QMessageBox::Ok | QMessageBox::Open,
                    parent);
    box.button(QMessageBox::Open)->setText(Caption());
    box.setDefaultButton(QMessageBox::Ok);
    // Enter and Escape both give Ok, so only pressing the settings button leads on to Edit.
    box.setEscapeButton(QMessageBox::Ok);
    // The message text names this box in the test log.
    if (MessageBox::Exec(box, message) != QMessageBox::Open)
        return false;
    return Edit(parent, dataDir, sizeStep, saved);
}
