/*
 * The entry window, where the user enters a display name and sends their stored records by mail.
 * Show reads the four ranking files and builds the entry from them. It places the dialog below the
 * main window's top bar and runs it modally. The constructor lays every control out from twip
 * places scaled by the size step, then fills the name and the preview. Clicks on the two link
 * labels reach Send or OpenEntryPage through eventFilter. A missing address is offered for setting
 * through SendToDialog, and the window then carries on with what was saved.
 */
#include "ui/FormSoufu.h"

#include "app/Program.h"
#include "platform/Desktop.h"
#include "practice/Settings.h"
#include "storage/RecordFile.h"
#include "ui/DesktopOpen.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/SendToDialog.h"
#include "ui/Widgets.h"
#include "ui/frmCopyOK.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The preview shows the whole entry without scrolling: a font with taller lines or wider glyphs
// than the layout was made for (Noto CJK) shrinks a pixel at a time; one that fits stays.
void FitPreview(QPlainTextEdit& preview) {
    // A font set in points reports a pixel size of -1, so only pixel-sized fonts are fitted.
    QFont font = preview.font();
    if (font.pixelSize() <= 0)
        return;
    // The usable area is the contents rectangle less the document margin on all four sides.
    const int margin = int(preview.document()->documentMargin());
    const QRect room = preview.contentsRect().adjusted(margin, margin, -margin, -margin);
    // A trailing newline would leave an empty last entry that still counts a line of height, so
    // ten text lines would be measured as eleven.
    QStringList lines = preview.toPlainText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The text fits when the line count times the line spacing stays within the height and every
    // line's advance stays within the width.
    const auto fits = [&](const QFontMetrics& metrics) {
        if (metrics.lineSpacing() * lines.size() > room.height())
            return false;
        return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
            return metrics.horizontalAdvance(line) <= room.width();
        });
    };
    if (!fits(QFontMetrics(font)))
        preview.setFont(ShrunkUntil(font, fits));
}

// The most characters the name box accepts.
constexpr int NameLength = 15;

// Indexes into Places, so the order here must match the order of that table; ItemCount sizes it.
enum Item {
    Info1,
    Info2,
    Info3,
    Info4,
    Click,
    Mail,
    NameLabel,
    NameBox,
    Preview,
    New,
    Update,
    Warning,
    Auto,
    Manual,
    Notes,
    Cancel,
    ItemCount
};

// Step 4 in twips; the other steps scale by their factor.
constexpr double ClientHeight = 5280;
constexpr double HeightGrowth = 4620;
// Inside the notes frame, from its corner.
constexpr std::array<Place, 4> NotePlaces = {{
    {120, 300, 3900, 690, 9},
    {120, 1320, 3900, 690, 9},
    {120, 2055, 3900, 690, 9},
    {120, 2790, 3900, 480, 9},
}};
// The page link, also placed inside the notes frame, between the first and second note.
constexpr Place PagePlace{120, 1035, 3900, 240, 9};
// clang-format off
constexpr std::array<Place, ItemCount> Places = {{
    {120, 90, 2820, 240, 9},     // Info1
    {2940, 90, 3000, 240, 9},    // Info2
    {120, 345, 4380, 240, 9},    // Info3
    {120, 600, 6900, 240, 9},    // Info4
    {120, 930, 900, 240, 9},     // Click
    {1080, 930, 4380, 240, 9},   // Mail
    {120, 1305, 2280, 240, 9},   // NameLabel
    {2400, 1260, 3060, 330, 9},  // NameBox
    {120, 1680, 5340, 2520, 9},  // Preview
    {120, 4290, 780, 300, 9},    // New
    {960, 4290, 780, 300, 9},    // Update
    {1800, 4320, 3660, 240, 9},  // Warning
    {120, 4650, 2640, 300, 9},   // Auto
    {2820, 4650, 2640, 300, 9},  // Manual
    {5580, 870, 4140, 3720, 9},  // Notes
    {8505, 4695, 1215, 375, 9},  // Cancel
}};
// clang-format on

const QColor LinkBlue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Grey(128, 128, 128);

// ButtonText is set as well as the text colour, so radio buttons change colour along with labels.
void Colour(QWidget& widget, const QColor& colour) {
    SetTextColour(widget, colour);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

// A link's text cut to its box, so that a long address never spills over its neighbours.
void SetLinkText(QLabel& link, const QString& text) {
    // Two pixels are kept free of the label's width. The label must already have its final size,
    // so this runs only after ApplyPlace.
    const int room = link.width() - 2;
    link.setText(link.fontMetrics().elidedText(text, Qt::ElideRight, room));
}

bool OpenAddress(QWidget* parent, Shell& shell, const QString& address) {
    // An address that IsOpenableAddress rejects is reported with the address and never handed to
    // the desktop.
    if (!IsOpenableAddress(address)) {
        MessageBox::Show(parent, EntryMessages::NotOpenable + address);
        return false;
    }
    return OpenOnDesktop(parent, shell, address);
}

QString NotConfigured(const QString& what, const QString& dataDir, const QString& key) {
    // The message names the missing item, the SendToDialog caption, the native path of the extra
    // settings file and the key to set in it.
    const QString path = QDir::toNativeSeparators(DataPath(dataDir, ExtraSettings::FileName()));
    return u"%1が設定されていません。\n「%2」で設定するか、\n%3\nの %4 に設定してください。"_s.arg(
        what, SendToDialog::Caption(), path, key);
}

} // namespace

QString EntryMessages::NoMailAddress(const QString& dataDir) {
    return NotConfigured(u"エントリーの送付先メールアドレス"_s, dataDir, u"[Entry] MailAddress"_s);
}

QString EntryMessages::NoEntryPage(const QString& dataDir) {
    return NotConfigured(u"エントリーページのアドレス"_s, dataDir, u"[Entry] PageAddress"_s);
}

QString EntryMessages::NoRankingSite(const QString& dataDir) {
    return NotConfigured(u"ランキングサイトのアドレス"_s, dataDir, u"[Ranking] SiteAddress"_s);
}

// The scaling factor for a size step, looked up in EntryFactors.
double FormSoufu::Factor(int sizeStep) {
    return FactorAt(EntryFactors, sizeStep);
}

FormSoufu::FormSoufu(const EntryRecord& record, Settings& settings, const RankingTable& basicRanking,
                     const ExtraSettings& extra, const QString& dataDir, Shell& shell,
                     ClipboardAccess& clipboard, int sizeStep, std::function<void()> closeGuide,
                     QWidget* parent)
    : QDialog(parent), m_record(record), m_settings(settings), m_extra(extra), m_dataDir(dataDir),
      m_shell(shell), m_clipboard(clipboard), m_closeGuide(std::move(closeGuide)),
      m_sizeStep(ValidSizeStep(sizeStep)) {
    setObjectName(u"FormSoufu"_s);
    setWindowTitle(u"名前と記録のエントリー"_s);
    BuildControls(m_sizeStep);

    // A stored entry name wins. When none is stored, the name comes from the basic ranking's
    // best-laps record, and that record's Misses equal to 1 selects Update.
    QString name = settings.Text(TextSlot::EntryName);
    bool update = settings.Number(NumberSlot::EntryKind) == 1;
    if (name.isEmpty()) {
        const TopRecord& stored = basicRanking[RankingSlot::BestLaps];
        name = stored.Name;
        update = stored.Misses == 1;
    }
    m_name->setText(name);
    // The preview text is set before fitting because FitPreview measures the text it holds.
    m_preview->setPlainText(EntryPreview(record, name));
    FitPreview(*m_preview);
    (update ? m_update : m_new)->setChecked(true);
    (settings.MailerManual ? m_manual : m_auto)->setChecked(true);
    // The toggled handlers are already connected by now, so the checks above may repaint too; this
    // call makes sure the colours match whichever buttons ended up checked.
    ShowChoices();
}

void FormSoufu::BuildControls(int sizeStep) {
    const double factor = Factor(sizeStep);
    // Each item's step-4 place is scaled by the factor. The label and placed helpers also give the
    // widget the interface font at the scaled point size.
    const auto place = [factor](Item item) { return Scaled(Places[std::size_t(item)], factor); };
    const auto label = [&](Item item, const QString& text, const QString& name, QWidget* parent = nullptr) {
        QLabel* created = NewLabel(text, name, parent ? parent : this);
        const Place at = place(item);
        created->setFont(Fonts::Interface(at.FontPoints));
        ApplyPlace(*created, at);
        return created;
    };
    const auto placed = [&](QWidget& widget, Item item) {
        const Place at = place(item);
        widget.setFont(Fonts::Interface(at.FontPoints));
        ApplyPlace(widget, at);
    };

    label(Info1, u"下記アドレスをクリックすると、"_s, u"lblInfo1"_s);
    // Kept so that ShowChoices can strike it through and grey it when the mailer is started by
    // hand.
    m_struck = label(Info2, u"メールソフトが立ち上がると同時に"_s, u"lblInfo2"_s);
    label(Info3, u"記録と掲載名がクリップボードにコピーされます。"_s, u"lblInfo3"_s);
    label(Info4, u"メールソフトが起動したら、メール本文に記録等を貼り付けて送信してください。"_s,
          u"lblInfo4"_s);
    label(Click, u"click →"_s, u"lblClick"_s);

    // Left empty here; ShowLinks writes the address once the label has its size. Its underlined
    // font is reused for the page link.
    m_mail = label(Mail, QString(), u"lblMail"_s);
    QFont linkFont = m_mail->font();
    linkFont.setUnderline(true);
    m_mail->setFont(linkFont);
    m_mail->setToolTip(u" クリック！"_s);

    label(NameLabel, u"掲載名（ハンドル名）　："_s, u"lblName"_s);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"txtName"_s);
    m_name->setMaxLength(NameLength);
    placed(*m_name, NameBox);

    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(u"txtPreview"_s);
    m_preview->setReadOnly(true);
    placed(*m_preview, Preview);

    m_new = new QRadioButton(u"新規"_s, this);
    m_new->setObjectName(u"optNew"_s);
    placed(*m_new, New);
    m_update = new QRadioButton(u"更新"_s, this);
    m_update->setObjectName(u"optUpdate"_s);
    placed(*m_update, Update);
    // Radio buttons sharing a parent would otherwise form one exclusive set. Two groups let
    // New/Update and Auto/Manual each hold their own choice.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_new);
    kinds->addButton(m_update);
    label(Warning, u"← 新規・更新の選択を間違えないように！"_s, u"lblWarning"_s);

    m_auto = new QRadioButton(u"メーラーを自動起動させる"_s, this);
    m_auto->setObjectName(u"optAuto"_s);
    placed(*m_auto, Auto);
    m_manual = new QRadioButton(u"メーラーを手動で起動する"_s, this);
    m_manual->setObjectName(u"optManual"_s);
    placed(*m_manual, Manual);
    auto* mailers = new QButtonGroup(this);
    mailers->addButton(m_auto);
    mailers->addButton(m_manual);

    m_notes = new QGroupBox(u"お願い"_s, this);
    m_notes->setObjectName(u"fraNotes"_s);
    placed(*m_notes, Notes);
    // The notes in the frame, their places counted from its corner.
    const auto inFrame = [&](const Place& at) { return Scaled(at, factor); };
    const QFont notesFont = Fonts::Interface(place(Notes).FontPoints);
    const auto note = [&](const QString& text, const QString& name, const Place& at) {
        QLabel* created = NewLabel(text, name, m_notes);
        created->setFont(notesFont);
        created->setWordWrap(true);
        created->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ApplyPlace(*created, inFrame(at));
        FitOwnText(*created);
        return created;
    };
    note(
        u"　ウェブランキングに初めて参加される方は、必ず下のＵＲＬにアクセスして参加者リストをご覧になってください。"_s,
        u"lblNote1"_s, NotePlaces[0]);
    m_page = NewLabel(QString(), u"lblPage"_s, m_notes);
    m_page->setFont(linkFont);
    ApplyPlace(*m_page, inFrame(PagePlace));
    // Needs both link labels created and sized, which is why it runs after the page label is
    // placed.
    ShowLinks();
    note(
        u"　参加者リストに、普段お使いのハンドル名がすでに登録されていた場合は、登録されていないＨＮを考えて入力してください。"_s,
        u"lblNote2"_s, NotePlaces[1]);
    note(
        u"　掲載名（ＨＮ）は、ランキングのレイアウトの都合上、半角英数１５文字以内、全角日本語１０文字以内で入力してください。"_s,
        u"lblNote3"_s, NotePlaces[2]);
    Colour(
        *note(u"　記録を送信する前に、必ず「参加方法」等をお読みください。"_s, u"lblNote4"_s, NotePlaces[3]),
        Red);

    m_cancel = new QPushButton(u"ｷｬﾝｾﾙ"_s, this);
    m_cancel->setObjectName(u"cmdCancel"_s);
    // Without this, Enter in the name box could press Cancel as the dialog's default button.
    m_cancel->setAutoDefault(false);
    placed(*m_cancel, Cancel);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both links get the hand cursor and start in link blue. Their hover and click handling is in
    // eventFilter.
    for (QLabel* link : {m_mail, m_page}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        SetLinkColour(*link, false);
    }
    for (QRadioButton* option : {m_new, m_update})
        connect(option, &QRadioButton::toggled, this, [this] { ShowChoices(); });
    // The mailer choice is written to the settings at once, so it is kept even when the window is
    // cancelled.
    for (QRadioButton* option : {m_auto, m_manual}) {
        connect(option, &QRadioButton::toggled, this, [this] {
            m_settings.MailerManual = m_manual->isChecked();
            ShowChoices();
        });
    }

    // The height grows with the factor; for example a factor of 1.2 gives 5280 + 0.2 × 4620 = 6204
    // twips.
    setFixedSize(ToPixels(MainLayout::ForStep(sizeStep).ClientWidth),
                 ToPixels(ClientHeight + (factor - 1) * HeightGrowth));
}

void FormSoufu::ShowLinks() {
    // An unset address shows a placeholder. The page's tool tip holds the full address because the
    // visible text may be cut short.
    const QString mailAddress =
        m_extra.EntryMailAddress.isEmpty() ? u"（未設定）"_s : m_extra.EntryMailAddress;
    SetLinkText(*m_mail, u"E-mail : "_s + mailAddress);
    m_page->setToolTip(m_extra.EntryPageAddress);
    SetLinkText(*m_page, m_extra.EntryPageAddress.isEmpty() ? u"（未設定）"_s : m_extra.EntryPageAddress);
}

// The not-configured message with the way to configure; the window goes on with what was set.
bool FormSoufu::OfferSettings(const QString& message) {
    // A declined offer leaves the current addresses unchanged. An accepted one copies all three
    // saved addresses, which refreshes the links.
    ExtraSettings saved;
    if (!SendToDialog::Offer(this, message, m_dataDir, m_sizeStep, &saved))
        return false;
    m_extra.EntryMailAddress = saved.EntryMailAddress;
    m_extra.EntryPageAddress = saved.EntryPageAddress;
    m_extra.RankingSiteAddress = saved.RankingSiteAddress;
    ShowLinks();
    return true;
}

// The chosen option of each pair in red; the struck-through promise while the mail program is
// started by hand.
void FormSoufu::ShowChoices() {
    for (QRadioButton* option : {m_new, m_update, m_auto, m_manual})
        Colour(*option, option->isChecked() ? Red : palette().color(QPalette::WindowText));
    const bool manual = m_manual->isChecked();
    QFont font = m_struck->font();
    font.setStrikeOut(manual);
    m_struck->setFont(font);
    Colour(*m_struck, manual ? Grey : palette().color(QPalette::WindowText));
}

void FormSoufu::SetLinkColour(QLabel& link, bool over) {
    Colour(link, over ? QColor(Qt::white) : LinkBlue);
}

bool FormSoufu::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    // Only the two link labels are handled: hover swaps white and blue. A left-button release runs
    // the link's action and is consumed, and every other event passes on.
    if (link && (link == m_mail || link == m_page)) {
        switch (event->type()) {
        case QEvent::Enter:
            SetLinkColour(*link, true);
            break;
        case QEvent::Leave:
            SetLinkColour(*link, false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                if (link == m_mail)
                    Send();
                else
                    OpenEntryPage();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormSoufu::Send() {
    // Checks come before anything is stored. A blank name clears the box and focuses it, and a
    // preview showing the no-record text stops the send.
    const QString name = m_name->text();
    if (name.trimmed().isEmpty()) {
        m_name->clear();
        m_name->setFocus();
        MessageBox::Show(this, EntryMessages::NoName);
        return;
    }
    if (m_preview->toPlainText() == NoRecordText) {
        MessageBox::Show(this, NoRecordText);
        return;
    }
    // With no mail address set, the user is offered the settings. The send stops if they decline
    // or still leave the address empty.
    if (m_extra.EntryMailAddress.isEmpty() &&
        (!OfferSettings(EntryMessages::NoMailAddress(m_dataDir)) || m_extra.EntryMailAddress.isEmpty()))
        return;
    const QString address = m_extra.EntryMailAddress;
    const QString mailto = u"mailto:"_s + address;
    if (!IsOpenableAddress(mailto)) {
        MessageBox::Show(this, EntryMessages::NotOpenable + address);
        return;
    }

    // From here the entry is committed: the guide closes, the name and kind are stored, and the
    // dialog is accepted. Later messages therefore use the parent window, since this one is
    // closed.
    if (m_closeGuide)
        m_closeGuide();
    const bool update = m_update->isChecked();
    m_settings.Text(TextSlot::EntryName) = name;
    m_settings.Number(NumberSlot::EntryKind) = update ? 1 : 0;
    m_clipboard.SetText(QString());
    accept();

    const bool manual = m_manual->isChecked();
    // The address goes into the text only for manual sending, where the user must send the mail by
    // hand.
    const QString text = EntryText(m_record, name, update, CheckNumber(m_record, m_extra.CheckNumber),
                                   manual ? address : QString());
    m_clipboard.SetText(text);
    // When sending by hand, a copy confirmation is shown. Otherwise the mailto address is opened,
    // and if that fails the user is told the record is already on the clipboard.
    if (manual) {
        frmCopyOK::Show(parentWidget(), m_sizeStep);
    } else if (!m_shell.Open(mailto)) {
        MessageBox::Show(parentWidget(),
                         u"メールソフトを起動できませんでした。記録はクリップボードにコピーされています。"_s);
    }
}

void FormSoufu::OpenEntryPage() {
    // Same pattern as Send: an empty page address is offered for setting first, and nothing opens
    // if it stays empty.
    if (m_extra.EntryPageAddress.isEmpty() &&
        (!OfferSettings(EntryMessages::NoEntryPage(m_dataDir)) || m_extra.EntryPageAddress.isEmpty()))
        return;
    OpenAddress(this, m_shell, m_extra.EntryPageAddress);
}

void FormSoufu::OpenRankingSite(QWidget& mainWindow, Shell& shell, const QString& dataDir, int sizeStep) {
    // Static, so the settings are loaded fresh from the data directory. The offer writes any saved
    // values straight into this copy.
    ExtraSettings extra = ExtraSettings::Load(dataDir);
    if (extra.RankingSiteAddress.isEmpty() &&
        (!SendToDialog::Offer(&mainWindow, EntryMessages::NoRankingSite(dataDir), dataDir, sizeStep,
                              &extra) ||
         extra.RankingSiteAddress.isEmpty()))
        return;
    OpenAddress(&mainWindow, shell, extra.RankingSiteAddress);
}

QPoint FormSoufu::PlaceAt(const QRect& mainFrame, const FrameSize& frame, int sizeStep) {
    // Left-aligned with the main window's frame. The top sits the frame height below the main
    // window's top, less the top bar; for example a top of 100 with 600 and 40 pixels gives 660.
    return {mainFrame.left(), mainFrame.top() + ToPixels(frame.Height) -
                                  ToPixels(MainLayout::ForStep(sizeStep).TopBarHeight())};
}

void FormSoufu::Show(QWidget& mainWindow, Program& program, Shell& shell, ClipboardAccess& clipboard,
                     const ExtraSettings& extra, int sizeStep, bool keepOnScreen, const FrameSize& frame,
                     const std::function<void()>& closeGuide) {
    std::array<RankingTable, 4> tables{};
    // Each of the four word sets is read. An unreadable table is replaced with an empty one and
    // reported, so that set adds no record to the entry.
    for (int set = 0; set < 4; ++set) {
        QString error;
        if (!ReadRankingFile(program.DataDir(), set, &tables[std::size_t(set)], &error)) {
            // Better no record than a wrong one in a text the ranking authenticates.
            tables[std::size_t(set)] = RankingTable{};
            MessageBox::Show(&mainWindow, error + u"\nこの語群の記録はエントリーに入りません。"_s);
        }
    }
    // Table 0 serves as the basic ranking for the name fallback.
    FormSoufu window(EntryRecord::From(tables), program.Options(), tables[0], extra, program.DataDir(), shell,
                     clipboard, sizeStep, closeGuide, &mainWindow);
    QPoint at = PlaceAt(mainWindow.frameGeometry(), frame, sizeStep);
    if (keepOnScreen) {
        const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
        // The outer size adds the frame's width and its height without the menu bar, so the whole
        // window frame is kept within the screen.
        const QSize outer =
            window.size() + QSize(ToPixels(frame.Width), ToPixels(frame.Height - frame.MenuBar));
        at = KeptOnScreen(QRect(at, outer), screen->geometry());
    }
    window.move(at);
    MessageBox::Exec(window, window.objectName());
}
