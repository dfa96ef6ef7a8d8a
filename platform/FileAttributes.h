#pragma once

#include <QString>

bool IsReadOnly(const QString& path);
// Makes the file writable again; false when that failed.
bool ClearReadOnly(const QString& path);
