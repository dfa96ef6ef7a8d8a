#pragma once

#include "platform/Desktop.h"

class QWidget;

class QtShell final : public Shell {
public:
    bool Open(const QString& target) override;
};

class QtClipboard final : public ClipboardAccess {
public:
    QString Text() const override;
    void SetText(const QString& text) override;
};

class QtBeeper final : public Beeper {
public:
    void Beep() override;
};

class QtPointer final : public Pointer {
public:
    QPoint Position() const override;
    void SetPosition(QPoint position) override;
};

// Qt has no call to close a composition from outside; committing it through the
// focus widget's input context and resetting it is the nearest equivalent.
class QtInputMethod final : public InputMethod {
public:
    bool IsOpen() const override;
    void Close() override;
};
