#include "platform/X11KeyboardState.h"

#include <QGuiApplication>
#include <QInputMethod>

#if QT_CONFIG(xcb)
// Xlib's macros (None, Bool, KeyPress …) stay below every Qt header.
#include <X11/XKBlib.h>
#endif

bool X11KeyboardState::CapsLockOn() const {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    unsigned int lit = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &lit) != Success)
        return false;
    // The Caps Lock light is found by its name; a keymap without that name keeps it first.
    unsigned int mask = 1;
    const Atom name = XInternAtom(display, "Caps Lock", True);
    int index = -1;
    Bool on = False;
    Bool real = False;
    XkbIndicatorMapRec map{};
    if (name != None && XkbGetNamedIndicator(display, name, &index, &on, &map, &real) && index >= 0 &&
        index < XkbNumIndicators)
        mask = 1u << index;
    return (lit & mask) != 0;
#else
    return false;
#endif
}

bool X11KeyboardState::Composing() const {
    const QInputMethod* method = QGuiApplication::inputMethod();
    return method && method->isVisible();
}
