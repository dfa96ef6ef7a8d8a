#pragma once

#include <QString>

// The user guide "ReadMe.txt": the data folder's own copy wins (a user may keep an edited one
// there); else the copy installed with the program (share/picorant beside bin/); else the one
// beside the program (the build tree, or a program folder used as is). Empty when none exists.
QString FindUserGuide(const QString& dataDir, const QString& programDir);
