#pragma once

#include "platform/KeyboardState.h"

// Caps Lock from the XKB indicator state of the X server Qt's xcb platform talks to. On any
// other platform (offscreen, Wayland) both readings are off.
class X11KeyboardState final : public KeyboardState {
public:
    bool CapsLockOn() const override;
    // Qt has no call that tells whether an input method is composing. The nearest it offers is
    // the input method's own panel, the same reading the run uses to close it; X11 input
    // contexts (IBus, Fcitx) report none, and READY and the text take no input method anyway.
    bool Composing() const override;
};
