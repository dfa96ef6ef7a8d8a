/*
 * Runs the ranking dialog after a normal-mode run: a fixed-size window whose labels, name box and
 * button come from step-4 twip places scaled by the size step's factor. The constructor builds
 * every widget. ApplyCase then picks one of four layouts from the insert position (new record, top
 * 15, up to 100th, outside), starts the star blink and, for a new record, the firework timer, and
 * centres the rank line. AskName builds the dialog on the stack, centres it over the main window,
 * runs it through MessageBox and returns AcceptedText. Confirm, reject and the event filter decide
 * which text that is.
 */
#include "ui/frmDialog.h"

#include "platform/CodePage.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The arrangement at step 4 in a client area of 6000 x 1845 twips; every step scales it.
enum Item {
    StarLeft,
    Headline,
    StarRight,
    Number, // Left and Width give way to the centring of number and text
    RankText,
    Instruction,
    Differences,
    FirstCaption, // the four difference labels lie inside Differences
    FirstValue,
    FifteenthCaption,
    FifteenthValue,
    NameBox,
    Ok,
    ItemCount
};

constexpr double ClientWidth = 6000;
constexpr double ClientHeight = 1845;

constexpr std::array<Place, ItemCount> Places = {{
    {1080, 45, 330, 360, 14},    // StarLeft
    {1410, 75, 3180, 330, 12},   // Headline
    {4590, 45, 330, 360, 14},    // StarRight
    {0, 405, 0, 480, 22},        // Number
    {0, 555, 0, 330, 12},        // RankText
    {240, 930, 5520, 450, 9},    // Instruction
    {120, 945, 5760, 420, 0},    // Differences
    {120, 75, 1440, 255, 9},     // FirstCaption
    {1560, 75, 1200, 255, 9},    // FirstValue
    {2880, 75, 1440, 255, 9},    // FifteenthCaption
    {4320, 75, 1200, 255, 9},    // FifteenthValue
    {1320, 1440, 2400, 330, 10}, // NameBox
    {3960, 1425, 960, 360, 9},   // Ok
}};

// Indexed by size step minus one. Step 4 is 1.0, so Places is taken as it stands there, and step 1
// is 35.5 % larger.
constexpr std::array<double, SizeStepCount> Factors = {1.355, 1.285, 1.138, 1.0, 0.925};

// Fireworks at step 4: the two starting points below the headline's halves (scaled with the
// step), and the outward offset after which the bursts start again from the middle.
constexpr QPointF LeftOrigin(2205, 900);
constexpr QPointF RightOrigin(3795, 900);
// Per size step, the offset at which the bursts wrap; at step 4, 600 twips is ten bursts of 60.
constexpr std::array<int, SizeStepCount> BurstLimits = {900, 840, 720, 600, 540};
constexpr int TickTwips = 30;
// A burst covers offsets 0 to 180 twips (7 ticks of 30) but the next starts only 60 further out,
// so bursts overlap and later points recolour earlier distances.
constexpr int BurstTwips = 60;
constexpr int TicksPerBurst = 7;

// The standard 16-colour palette.
constexpr std::array<QRgb, 16> Palette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
constexpr int Black = 0;
constexpr int Blue = 1;
constexpr int White = 15;
// Colours of the bursts after the first, black one; then round again.
constexpr std::array<int, 7> BurstColours = {11, 14, 10, 13, 9, 12, 15};

// Counted in bytes as AnsiLength counts them; TooLong lets exactly 12 pass.
constexpr int MaxNameBytes = 12;

const QColor DarkBlue(0, 0, 128);
const QColor DarkRed(192, 0, 0);

// Where a firework point lies at a distance along its diagonal (-1 leftwards, 1 rightwards).
QPoint FireworkPoint(QPointF origin, double factor, int distance, int direction) {
    // The origin is scaled but the distance is not. Example at step 4, leftwards, distance 90:
    // (2205 - 90, 900 - 90) = (2115, 810) twips before conversion to pixels. The spread shrinks
    // with the step only through BurstLimits.
    return ToPixels(
               Place{origin.x() * factor + direction * distance, origin.y() * factor - distance, 0, 0, 0})
        .topLeft();
}

} // namespace

frmDialog::frmDialog(int sizeStep, const InsertResult& result, const QString& preparedText,
                     const QString& diffFirst, const QString& diffFifteenth, Settings& settings,
                     QWidget* parent)
    : QDialog(parent), m_sizeStep(ValidSizeStep(sizeStep)), m_factor(Factors[m_sizeStep - 1]),
      m_prepared(preparedText), m_accepted(preparedText) {
    setObjectName(u"frmDialog"_s);
    setWindowTitle(u"ピコラント英単語"_s);
    setModal(true);
    // Title bar and close box only: no minimise, maximise or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ToPixels(ClientWidth * m_factor), ToPixels(ClientHeight * m_factor));
    settings.Text(TextSlot::RankInScratch).clear();

    const double f = m_factor;
    // Fonts scale with the geometry. At step 1, Number's 22 pt becomes 22 × 1.355 ≈ 29.8 pt.
    auto place = [f](QWidget& widget, Item item) { ApplyPlace(widget, Scaled(Places[item], f)); };
    auto font = [f](Item item, bool bold = false) {
        return Fonts::Interface(Places[item].FontPoints * f, bold);
    };

    m_starLeft = NewLabel(u"☆"_s, u"lblStarLeft"_s, this);
    m_starRight = NewLabel(u"☆"_s, u"lblStarRight"_s, this);
    // Both stars start white, matching m_starsWhite's initial true, so the first Blink tick turns
    // them blue.
    for (auto [star, item] : {std::pair{m_starLeft, StarLeft}, std::pair{m_starRight, StarRight}}) {
        star->setFont(font(item, true));
        star->setAlignment(Qt::AlignCenter);
        place(*star, item);
        SetTextColour(*star, QColor(Palette[White]));
    }
    m_headline = NewLabel(u"おめでとうございます"_s, u"lblHeadline"_s, this);
    m_headline->setFont(font(Headline, true));
    m_headline->setAlignment(Qt::AlignCenter);
    place(*m_headline, Headline);

    // Number and rank text get no place() here; CentreRankLine sets their geometry once ApplyCase
    // has fixed the texts.
    m_number = NewLabel(QString(), u"lblNumber"_s, this);
    m_number->setFont(font(Number, true));
    m_number->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    SetTextColour(*m_number, DarkBlue);
    m_rankText = NewLabel(u"位にランクイン！"_s, u"lblRankText"_s, this);
    m_rankText->setFont(font(RankText));
    m_rankText->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    m_instruction = NewLabel(u"半角12文字以内で名前（メモ）などを入力してください。"
                             "何も入力しない場合は記録達成時刻が入ります。"_s,
                             u"lblInstruction"_s, this);
    m_instruction->setFont(font(Instruction));
    m_instruction->setWordWrap(true);
    place(*m_instruction, Instruction);
    FitOwnText(*m_instruction);

    m_differences = new QFrame(this);
    m_differences->setObjectName(u"fraDifference"_s);
    m_differences->setFrameShape(QFrame::StyledPanel);
    place(*m_differences, Differences);
    auto* firstCaption = NewLabel(u"１位との差  -"_s, u"lblFirstCaption"_s, m_differences);
    auto* fifteenthCaption = NewLabel(u"15位との差  -　"_s, u"lblFifteenthCaption"_s, m_differences);
    m_diffFirst = NewLabel(diffFirst, u"lblDiffFirst"_s, m_differences);
    m_diffFifteenth = NewLabel(diffFifteenth, u"lblDiffFifteenth"_s, m_differences);
    const std::pair<QLabel*, Item> differenceLabels[] = {
        {firstCaption, FirstCaption},
        {m_diffFirst, FirstValue},
        {fifteenthCaption, FifteenthCaption},
        {m_diffFifteenth, FifteenthValue},
    };
    for (auto [label, item] : differenceLabels) {
        label->setFont(font(item));
        place(*label, item);
    }

    m_name = new QLineEdit(preparedText, this);
    m_name->setObjectName(u"txtName"_s);
    m_name->setFont(font(NameBox));
    place(*m_name, NameBox);
    // The filter catches over-length text on key presses; the textEdited connection below catches
    // characters the record files cannot hold.
    m_name->installEventFilter(this);
    // Said as the character goes in, however it came: a key, the input method or a paste.
    connect(m_name, &QLineEdit::textEdited, this, &frmDialog::WarnIfNotKept);

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    m_ok->setFont(font(Ok));
    m_ok->setDefault(true);
    place(*m_ok, Ok);
    // Filtered so that a space on the button is swallowed.
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &frmDialog::Confirm);

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setObjectName(u"BlinkTimer"_s);
    connect(m_blinkTimer, &QTimer::timeout, this, &frmDialog::Blink);
    m_fireworkTimer = new QTimer(this);
    m_fireworkTimer->setObjectName(u"FireworkTimer"_s);
    // A burst of 7 ticks takes 350 ms.
    m_fireworkTimer->setInterval(50);
    connect(m_fireworkTimer, &QTimer::timeout, this, &frmDialog::Firework);

    // Last, because it changes the widgets built above and centres against the fixed width set
    // earlier.
    ApplyCase(result);
}

void frmDialog::ApplyCase(const InsertResult& result) {
    const int pos = result.InsertPos;
    // InsertPos is zero-based: 0 is a new first place, 0 to 14 the top 15, up to 99 get a rank
    // shown, and 100 or more fall outside.
    const bool top15 = pos <= 14;
    // Shown one-based: an index of 4 reads as 5.
    const QString rank = QString::number(ShownRankIndex(result) + 1);

    m_name->setEnabled(top15);
    // The box keeps a white base while it takes input. Disabled, it takes the window colour, so
    // below 15th it blends into the dialog.
    QPalette boxPalette = m_name->palette();
    boxPalette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    boxPalette.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    boxPalette.setColor(QPalette::Disabled, QPalette::Base, boxPalette.color(QPalette::Window));
    m_name->setPalette(boxPalette);
    // Instruction and differences occupy nearly the same area (930 and 945 twips down), so only
    // one of them is shown.
    m_instruction->setVisible(top15);
    m_differences->setVisible(!top15);

    if (pos == 0) {
        m_number->hide();
        m_rankText->setText(u"新記録樹立！"_s);
        // The rank text is made bold, and the number is hidden so that the text is centred alone.
        m_rankText->setFont(Fonts::Interface(Places[RankText].FontPoints * m_factor, true));
        SetTextColour(*m_rankText, DarkBlue);
        // A new record blinks at 200 ms and another top-15 place at 250 ms. From 16th to 100th the
        // stars stay white; outside, they are hidden.
        m_blinkTimer->start(200);
        m_fireworkTimer->start();
    } else if (top15) {
        m_number->setText(rank);
        m_rankText->setText(result.IsTie ? u"位タイ！！"_s : u"位にランクイン！"_s);
        m_blinkTimer->start(250);
    } else if (pos <= 99) {
        m_headline->setText(u"がんばってください"_s);
        m_number->setText(rank);
        m_rankText->setText(result.IsTie ? u"位タイでした。"_s : u"位でした。"_s);
    } else {
        m_headline->setText(u"残念でした。"_s);
        // Shows 100 whatever the actual position, ahead of the text saying the run missed the
        // first 100.
        m_number->setText(u"100"_s);
        m_rankText->setText(u"位以内に入らず"_s);
        m_starLeft->hide();
        m_starRight->hide();
    }
    // Runs after every text is final, so the measured widths match what is shown.
    CentreRankLine();

    if (top15) {
        // Selected so that typing replaces the prepared text instead of adding to it.
        m_name->selectAll();
        m_name->setFocus();
    } else {
        m_ok->setFocus();
    }
}

// Number and text side by side, the pair centred whatever their lengths.
void frmDialog::CentreRankLine() {
    // Each width is the label's own font advance plus 2 pixels; a hidden number takes none.
    // Example: a 600-pixel dialog, number 40 and text 160 wide gives left = (600 - 40 - 160) / 2 =
    // 200, with the text at 240.
    const int numberWidth =
        m_number->isHidden() ? 0 : m_number->fontMetrics().horizontalAdvance(m_number->text()) + 2;
    const int textWidth = m_rankText->fontMetrics().horizontalAdvance(m_rankText->text()) + 2;
    const int left = (width() - numberWidth - textWidth) / 2;
    const Place number = Scaled(Places[Number], m_factor);
    const Place text = Scaled(Places[RankText], m_factor);
    // Only left and width are computed. Number (405 + 480) and text (555 + 330) both end at 885
    // twips, so with bottom alignment the two sit on one line.
    m_number->setGeometry(left, ToPixels(number.Top), numberWidth, ToPixels(number.Height));
    m_rankText->setGeometry(left + numberWidth, ToPixels(text.Top), textWidth, ToPixels(text.Height));
}

QString frmDialog::AskName(QWidget& mainWindow, int sizeStep, const InsertResult& result,
                           const QString& preparedText, const QString& diffFirst,
                           const QString& diffFifteenth, Settings& settings) {
    frmDialog dialog(sizeStep, result, preparedText, diffFirst, diffFifteenth, settings, &mainWindow);
    dialog.PlaceOver(mainWindow);
    // With the number hidden, only the text is passed to MessageBox::Exec.
    const QString rankLine =
        (dialog.m_number->isHidden() ? QString() : dialog.m_number->text()) + dialog.m_rankText->text();
    MessageBox::Exec(dialog, rankLine);
    // Read after Exec returns, from the dialog still on the stack, once Confirm or reject has set
    // it.
    return dialog.AcceptedText();
}

void frmDialog::PlaceOver(const QWidget& owner) {
    // The owner's decoration stands in for ours, which is unknown until the dialog shows.
    const QRect outer = owner.frameGeometry();
    // Example: an owner frame of 820 x 640 around an 800 x 600 client gives a 20 x 40 decoration.
    // A 500 x 300 dialog is then reckoned 520 x 340 and moved 150 right and 150 down from the
    // frame's corner.
    const QSize decoration = outer.size() - owner.geometry().size();
    const QSize own = size() + decoration;
    move(outer.left() + (outer.width() - own.width()) / 2, outer.top() + (outer.height() - own.height()) / 2);
}

bool frmDialog::TooLong(const QString& text) const {
    // More than 12 is too long; exactly 12 passes.
    return AnsiLength(text) > MaxNameBytes;
}

void frmDialog::ShowLengthWarning() {
    m_instruction->setText(u"半角12文字以内で入力してください。"_s);
    // Nothing here restores the instruction; it stays red until another warning replaces it.
    SetTextColour(*m_instruction, DarkRed);
}

// The record files hold code page 932 only; anything else would come back as "?".
bool frmDialog::WarnIfNotKept(const QString& text) {
    // The connection to textEdited discards the returned flag; only Confirm uses it.
    const QString missing = FirstNonAnsiCharacter(text);
    if (missing.isEmpty())
        return false;
    m_instruction->setText(u"「"_s + missing + u"」は使えない文字です。ほかの文字で入力してください。"_s);
    SetTextColour(*m_instruction, DarkRed);
    return true;
}

void frmDialog::Confirm() {
    const QString text = m_name->text();
    // The character check comes first, so a text failing both shows the character. A disabled box,
    // below 15th, skips both checks.
    if (m_name->isEnabled() && WarnIfNotKept(text)) {
        m_name->setFocus();
        return;
    }
    if (m_name->isEnabled() && TooLong(text)) {
        ShowLengthWarning();
        m_name->setFocus();
        return;
    }
    // Set before accept so that AcceptedText holds it when Exec returns.
    m_accepted = text;
    accept();
}

void frmDialog::reject() {
    // The close box keeps the prepared text, whatever was typed.
    m_accepted = m_prepared;
    QDialog::reject();
}

void frmDialog::done(int result) {
    // accept and reject both end here, so the timers stop however the dialog closes.
    m_blinkTimer->stop();
    m_fireworkTimer->stop();
    QDialog::done(result);
}

bool frmDialog::eventFilter(QObject* watched, QEvent* event) {
    // Press and release are both filtered, since a button clicks on release of the space.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A space typed at the end of a run must not confirm the dialog.
        if (watched == m_ok && key->key() == Qt::Key_Space)
            return true;
        // Warns about the text so far; the key itself still goes in.
        if (watched == m_name && event->type() == QEvent::KeyPress && TooLong(m_name->text()))
            ShowLengthWarning();
    }
    // Unfiltered events still reach the widgets.
    return QDialog::eventFilter(watched, event);
}

void frmDialog::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button: Esc closes nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only an unmodified Escape is swallowed here; other keys go on to QDialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmDialog::Blink() {
    // Each tick flips between white and blue.
    m_starsWhite = !m_starsWhite;
    const QColor colour(Palette[m_starsWhite ? White : Blue]);
    SetTextColour(*m_starLeft, colour);
    SetTextColour(*m_starRight, colour);
}

void frmDialog::Firework() {
    const int distance = m_burstOffset + TickTwips * m_tick;
    // Points lie at multiples of 30, so an overlapping burst overwrites the colour at a distance.
    // Burst 0 is black; burst 8 takes BurstColours[(8 - 1) % 7] = 11.
    m_points.insert(distance,
                    m_colourStep == 0 ? Black : BurstColours[(m_colourStep - 1) % BurstColours.size()]);
    // Only the two new points are repainted.
    update(QRect(FireworkPoint(LeftOrigin, m_factor, distance, -1), QSize(1, 1)));
    update(QRect(FireworkPoint(RightOrigin, m_factor, distance, 1), QSize(1, 1)));

    // After tick 6, the burst ends and the next starts 60 twips out. At step 4 the offset wraps on
    // reaching 600, so distances stay within 0 to 720: 25 keys at most.
    if (++m_tick < TicksPerBurst)
        return;
    m_tick = 0;
    ++m_colourStep;
    m_burstOffset += BurstTwips;
    if (m_burstOffset >= BurstLimits[m_sizeStep - 1])
        m_burstOffset = 0;
}

void frmDialog::paintEvent(QPaintEvent* event) {
    // The base is painted first so that the points lie on top. Every stored point is redrawn in
    // the latest colour at its distance.
    QDialog::paintEvent(event);
    if (m_points.isEmpty())
        return;
    QPainter painter(this);
    for (auto it = m_points.cbegin(); it != m_points.cend(); ++it) {
        painter.setPen(QColor(Palette[it.value()]));
        painter.drawPoint(FireworkPoint(LeftOrigin, m_factor, it.key(), -1));
        painter.drawPoint(FireworkPoint(RightOrigin, m_factor, it.key(), 1));
    }
}
