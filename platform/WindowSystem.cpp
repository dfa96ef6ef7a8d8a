/*
 * Decides from the session's environment and arguments whether to force Qt's xcb platform, and
 * reads those from the process.
 */
#include "platform/WindowSystem.h"

using namespace Qt::StringLiterals;

QString ChooseQtPlatform(const SessionDisplays& session) {
    // An explicit choice is left to Qt, but a QT_QPA_PLATFORM of only spaces counts as unset.
    if (!session.QpaPlatform.trimmed().isEmpty())
        return QString();
    for (const QString& argument : session.Arguments) {
        if (argument == u"-platform"_s || argument == u"--platform"_s)
            return QString();
    }
    const bool wayland = !session.WaylandDisplay.isEmpty() || session.SessionType == u"wayland"_s;
    // WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives xcb; without DISPLAY there is no X server to
    // use.
    if (!wayland || session.X11Display.isEmpty())
        return QString();
    return u"xcb"_s;
}

SessionDisplays CurrentSessionDisplays(int argc, char* argv[]) {
    SessionDisplays session;
    session.QpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    session.WaylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    session.SessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    session.X11Display = qEnvironmentVariable("DISPLAY");
    // Starts at 1: the program name is not an argument.
    for (int i = 1; i < argc; ++i)
        session.Arguments << QString::fromLocal8Bit(argv[i]);
    return session;
}

bool PlacesWindows(const QString& qtPlatformName) {
    return !qtPlatformName.startsWith(u"wayland"_s);
}
