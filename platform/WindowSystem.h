#pragma once

#include <QString>
#include <QStringList>

// What the session offers, as the environment and the command line tell it.
struct SessionDisplays {
    QString QpaPlatform;    // QT_QPA_PLATFORM
    QString WaylandDisplay; // WAYLAND_DISPLAY
    QString SessionType;    // XDG_SESSION_TYPE, by which Qt also picks Wayland
    QString X11Display;     // DISPLAY
    QStringList Arguments;  // the program's command line
};

// The Qt platform to run on, or empty for Qt's own choice. The windows are placed relative to
// the main window and Caps Lock is read from the X server, neither of which Wayland allows: where
// an X server (Xwayland) is there too and the user chose nothing (QT_QPA_PLATFORM, -platform),
// the program runs on X.
QString ChooseQtPlatform(const SessionDisplays& session);

SessionDisplays CurrentSessionDisplays(int argc, char* argv[]);

// Whether the window system lets a program place its own windows: Wayland does not.
bool PlacesWindows(const QString& qtPlatformName);
