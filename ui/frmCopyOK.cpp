/*
 * Builds and runs a modal notice that the entry is on the clipboard, waiting to be pasted into a
 * mail started by hand. The constructor scales fixed step-4 twip places by the size step's factor
 * and sizes the label, the button and the fixed client area from them. Show builds one on the
 * stack, centres it over the owner's frame or the primary screen's free area, and runs it through
 * MessageBox::Exec under its object name.
 */
#include "ui/frmCopyOK.h"

#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Step 4; the other steps scale by the entry window's factor.
constexpr double ClientWidth = 5760;
constexpr double ClientHeight = 1500;
constexpr Place MessagePlace{240, 180, 5280, 600, 9};
constexpr Place OkPlace{2272, 960, 1215, 375, 9};

} // namespace

frmCopyOK::frmCopyOK(int sizeStep, QWidget* parent) : QDialog(parent) {
    setObjectName(u"frmCopyOK"_s);
    setWindowTitle(u"記録をお待ちしています"_s);
    const double factor = FactorAt(EntryFactors, sizeStep);
    auto* message = NewLabel(
        u"記録がクリップボードにコピーされました。メーラーを手動で立ち上げた後、メール本文に記録を貼り付けてください。"_s,
        u"lblMessage"_s, this);
    message->setWordWrap(true);
    const Place messagePlace = Scaled(MessagePlace, factor);
    message->setFont(Fonts::Interface(messagePlace.FontPoints));
    ApplyPlace(*message, messagePlace);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"cmdOK"_s);
    ok->setDefault(true);
    const Place okPlace = Scaled(OkPlace, factor);
    ok->setFont(Fonts::Interface(okPlace.FontPoints));
    ApplyPlace(*ok, okPlace);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
}

void frmCopyOK::Show(QWidget* owner, int sizeStep) {
    frmCopyOK notice(sizeStep, owner);
    QRect over;
    if (owner)
        over = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    // Subtracts half the fixed size from the centre of the area. With no owner and no primary
    // screen, the rectangle stays empty and the notice lands around the origin.
    notice.move(over.center() - QPoint(notice.width() / 2, notice.height() / 2));
    MessageBox::Exec(notice, notice.objectName());
}
