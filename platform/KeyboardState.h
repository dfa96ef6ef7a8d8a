#pragma once

// What the keyboard is set to, read when READY is pressed (never per key). A platform that
// cannot tell reports both off, and the guard then stays silent.
class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool CapsLockOn() const = 0;
    // An input method that turns keys into something else than the letters typed.
    virtual bool Composing() const = 0;
};
