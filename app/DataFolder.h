#pragma once

#include <QString>

// --data-dir when given; else the program's folder when it already holds "ComEW.pql"
// (data kept beside the program); else the per-user application data folder.
QString ChooseDataFolder(const QString& requested, const QString& programDir, const QString& userDataDir);

// Creates the folder and proves it writable. False with a message naming it otherwise.
bool PrepareDataFolder(const QString& dir, QString* error);
