/*
 * Test doubles for the desktop interfaces. Each keeps what was asked of it in public fields a test
 * sets or reads, and none touches a real desktop.
 */
#pragma once

#include "platform/Desktop.h"

#include <QStringList>

// Every target asked for is listed, also when the desktop is made to fail.
class FakeShell final : public Shell {
public:
    bool Open(const QString& target) override {
        Opened << target;
        // The target is listed before the result is chosen, so a failing open still shows up in
        // Opened.
        return !Fails;
    }
    QStringList Opened;
    bool Fails = false;
};

class FakeClipboard final : public ClipboardAccess {
public:
    QString Text() const override { return Contents; }
    void SetText(const QString& text) override { Contents = text; }
    QString Contents;
};

class FakeBeeper final : public Beeper {
public:
    void Beep() override { ++Count; }
    int Count = 0;
};

class FakePointer final : public Pointer {
public:
    QPoint Position() const override { return At; }
    void SetPosition(QPoint position) override { At = position; }
    QPoint At;
};

class FakeInputMethod final : public InputMethod {
public:
    bool IsOpen() const override { return Open; }
    void Close() override {
        Open = false;
        // Closed counts every call, also when nothing was open.
        ++Closed;
    }
    bool Open = false;
    int Closed = 0;
};
