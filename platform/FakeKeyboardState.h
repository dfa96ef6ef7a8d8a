#pragma once

#include "platform/KeyboardState.h"

// A keyboard a test sets by hand; counts how often it was read.
class FakeKeyboardState final : public KeyboardState {
public:
    bool CapsLockOn() const override {
        ++Reads;
        return CapsLock;
    }
    bool Composing() const override { return ImeComposing; }

    bool CapsLock = false;
    bool ImeComposing = false;
    mutable int Reads = 0;
};
