#include "ui/DesktopOpen.h"

#include "platform/Desktop.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

QString CannotOpenMessage(const QString& target) {
    // An address stays as typed; a file is shown the way the desktop writes paths (a drive
    // letter is no scheme).
    const bool address = QUrl(target).scheme().size() > 1;
    return u"「%1」を開けませんでした。"_s.arg(address ? target : QDir::toNativeSeparators(target));
}

bool OpenOnDesktop(QWidget* parent, Shell& shell, const QString& target) {
    if (shell.Open(target))
        return true;
    MessageBox::Show(parent, CannotOpenMessage(target));
    return false;
}
