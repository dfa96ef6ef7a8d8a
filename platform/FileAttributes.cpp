/*
 * Read-only means the owner's write bit is off; clearing adds owner write and read to the bits
 * already set.
 */
#include "platform/FileAttributes.h"

#include <QFile>
#include <QFileInfo>

bool IsReadOnly(const QString& path) {
    const QFileInfo info(path);
    // A missing file does not count as read-only.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool ClearReadOnly(const QString& path) {
    const QFile::Permissions permissions = QFile::permissions(path);
    return QFile::setPermissions(path, permissions | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}
