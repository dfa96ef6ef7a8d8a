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
    const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl(target, QUrl::StrictMode);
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
    method->commit();
    method->reset();
    method->hide();
}
