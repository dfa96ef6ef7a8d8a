/*
 * Shows the warning that ends a run. Warn builds the dialog, places it over the owner with
 * PlaceOver and runs it modally through MessageBox::Exec. The constructor sizes the client from
 * the frame and the step's layout, and it stores the outer size in m_outer because the real frame
 * is not known before the dialog shows. PlaceOver uses m_outer to centre the dialog. In compact
 * mode the dialog takes the owner's width, puts the message and OK on one line, and PlaceOver pins
 * it to the owner's top-left corner.
 */
#include "ui/frmKeikoku.h"

#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmKeikoku::frmKeikoku(const QString& message, int sizeStep, const FrameSize& frame, QWidget* parent,
                       std::optional<double> compactOwnerWidth)
    : QDialog(parent), m_message(new QLabel(message, this)), m_ok(new QPushButton(u"OK"_s, this)),
      m_compact(compactOwnerWidth.has_value()) {
    setObjectName(u"frmKeikoku"_s);
    setWindowTitle(u"ピコラント英単語"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const KeikokuLayout::Step& step = KeikokuLayout::ForStep(sizeStep);
    if (m_compact) {
        const CompactLayout::Step& strip = CompactLayout::ForStep(sizeStep);
        // The compact height is derived from the frame and the step's strip height rather than
        // from the step's own Height, so the warning ends where the strip frame ends.
        const double outerHeight = frame.Height - 300 + CompactLayout::StripTop + strip.StripHeight;
        const QSize client = DialogClientPixels(frame, *compactOwnerWidth, outerHeight);
        setFixedSize(client);
        m_outer = QSize(ToPixels(*compactOwnerWidth), ToPixels(outerHeight));
        LayOutCompact(step, client);
        // In compact mode only LayOutCompact sets fonts and places, and the steps below are not
        // run.
        return;
    }
    const QSize client = DialogClientPixels(frame, step.Width, frame.Height + step.Height);
    setFixedSize(client);
    m_outer = QSize(ToPixels(step.Width), ToPixels(frame.Height + step.Height));

    m_message->setObjectName(u"lblMessage"_s);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setFont(Fonts::Interface(step.MessagePoints));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_message->setPalette(palette);

    m_ok->setFont(Fonts::Interface(step.OkPoints));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // Message and button as one group, centred in the client area.
    const double scale = step.MessagePoints / 10.0;
    const double width = ToTwips(client.width());
    // The message height is one font line converted to twips, plus 90 twips of padding scaled with
    // the font.
    const double messageHeight = FontPixels(step.MessagePoints) * TwipsPerPixel + 90 * scale;
    const double okWidth = KeikokuLayout::OkWidth * scale;
    const double okHeight = KeikokuLayout::OkHeight * scale;
    const double gap = KeikokuLayout::Gap * scale;
    // Any height left over is split evenly above and below the stack of message, gap and button,
    // which centres the group vertically.
    const double top = (ToTwips(client.height()) - messageHeight - gap - okHeight) / 2;
    ApplyPlace(*m_message, Place{0, top, width, messageHeight, 0});
    FitOwnText(*m_message);
    ApplyPlace(*m_ok, Place{(width - okWidth) / 2, top + messageHeight + gap, okWidth, okHeight, 0});
}

void frmKeikoku::LayOutCompact(const KeikokuLayout::Step& step, QSize client) {
    // One line: the message, then OK, both centred on the line.
    m_message->setFont(Fonts::Interface(step.CompactMessagePoints));
    m_ok->setFont(Fonts::Interface(step.CompactOkPoints));
    const double scale = step.CompactMessagePoints / 10.0;
    const double width = ToTwips(client.width());
    const double height = ToTwips(client.height());
    const double okWidth = KeikokuLayout::OkWidth * scale;
    // Both heights are capped at the client height, so a short strip cannot push the message or
    // the button outside it.
    const double okHeight = std::min(KeikokuLayout::OkHeight * scale, height);
    const double messageHeight =
        std::min(FontPixels(step.CompactMessagePoints) * TwipsPerPixel + 90 * scale, height);
    const double gap = 90;
    // The message fills the width to the left of OK, with one gap between them and one gap to the
    // right of OK.
    ApplyPlace(*m_message,
               Place{0, (height - messageHeight) / 2, width - okWidth - 2 * gap, messageHeight, 0});
    FitOwnText(*m_message);
    ApplyPlace(*m_ok, Place{width - okWidth - gap, (height - okHeight) / 2, okWidth, okHeight, 0});
}

void frmKeikoku::PlaceOver(const QWidget& owner, std::optional<double> topOffsetTwips) {
    const QRect outer = owner.frameGeometry();
    if (m_compact) {
        move(outer.topLeft());
        return;
    }
    // The size stored by the constructor is used because frameGeometry of an unshown dialog does
    // not yet include its frame. For example, an 800-pixel owner and a 400-pixel warning give left
    // = owner left + 200.
    const QSize own = m_outer;
    const int left = outer.left() + (outer.width() - own.width()) / 2;
    const int top = topOffsetTwips ? outer.top() + ToPixels(*topOffsetTwips)
                                   : outer.top() + (outer.height() - own.height()) / 2;
    move(left, top);
}

void frmKeikoku::Warn(QWidget& owner, const QString& message, int sizeStep, const FrameSize& frame,
                      std::optional<double> topOffsetTwips, bool compact) {
    // Compact mode passes the owner's outer width in twips. The mere presence of that value
    // switches the dialog to its compact layout.
    const std::optional<double> ownerWidth =
        compact ? std::optional<double>(ToTwips(owner.frameGeometry().width())) : std::nullopt;
    frmKeikoku dialog(message, sizeStep, frame, &owner, ownerWidth);
    dialog.PlaceOver(owner, topOffsetTwips);
    MessageBox::Exec(dialog, message);
}
