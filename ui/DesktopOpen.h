#pragma once

#include <QString>

class QWidget;
class Shell;

// What the user is told when the desktop cannot open a file or an address: the file by its
// full path, so that it can still be opened by hand.
QString CannotOpenMessage(const QString& target);

// Hands a file or address the user asked for to the desktop, and says so in a message when the
// desktop cannot open it. Launches the user did not ask for just now stay silent.
bool OpenOnDesktop(QWidget* parent, Shell& shell, const QString& target);
