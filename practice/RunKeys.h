#pragma once

#include <QStringView>

// The character a key event types into a run, or 0 when the key takes no part in it: only
// printable characters, BackSpace (8) and Space (32, typed for "_") do. Control characters
// such as Tab, Return and Delete are ignored like the cursor keys; Escape is handled apart.
char16_t RunKeyCode(int qtKey, QStringView text);
