#include "platform/InstanceGuard.h"

#include <QDir>
#include <QLockFile>

using namespace Qt::StringLiterals;

InstanceGuard::InstanceGuard() = default;
InstanceGuard::~InstanceGuard() = default;

bool InstanceGuard::TryAcquire(const QString& dataDir) {
    m_lock = std::make_unique<QLockFile>(QDir(dataDir).filePath(u".picorant.lock"_s));
    // Never stale by age: only a lock whose owner is gone is taken over.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}
