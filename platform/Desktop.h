#pragma once

#include <QPoint>
#include <QString>

// Hands a file, program or address to the desktop's default application. Never a command line.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool Open(const QString& target) = 0;
};

class ClipboardAccess {
public:
    virtual ~ClipboardAccess() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

// Pointer position in global logical pixels.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual QPoint Position() const = 0;
    virtual void SetPosition(QPoint position) = 0;
};

// Closing any input-method composition so that none reaches a run.
class InputMethod {
public:
    virtual ~InputMethod() = default;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
};
