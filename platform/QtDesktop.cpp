/*
 * Carries out the desktop interfaces through Qt: opening through QDesktopServices, the global
 * clipboard, the application beep, the cursor position and the application's input method. Each
 * call goes straight to the running application object, so one must exist first.
 */
#include "platform/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QUrl>

bool QtShell::Open(const QString& target) {
    if (target.isEmpty())
        return false;
    // A web address is never taken for a local file of the same name.
    const QUrl address(target, QUrl::StrictMode);
    // The scheme is lowercased, so "HTTPS" still counts as a web address.
    const QString scheme = address.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                     scheme == QLatin1String("mailto");
    // Anything else that names an existing file opens as a local file URL; otherwise the strictly
    // parsed text is passed on.
    const QUrl url = !web && QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : address;
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

QString QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::SetText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtBeeper::Beep() {
    QApplication::beep();
}

QPoint QtPointer::Position() const {
    return QCursor::pos();
}

void QtPointer::SetPosition(QPoint position) {
    QCursor::setPos(position);
}

bool QtInputMethod::IsOpen() const {
    return QGuiApplication::inputMethod()->isVisible();
}

void QtInputMethod::Close() {
    QInputMethod* method = QGuiApplication::inputMethod();
    // Committing before the reset keeps the composed text instead of dropping it.
    method->commit();
    method->reset();
    method->hide();
}
