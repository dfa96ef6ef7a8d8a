#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running program per data folder. A lock left by a crashed program is taken over.
class InstanceGuard {
public:
    InstanceGuard();
    ~InstanceGuard();
    bool TryAcquire(const QString& dataDir);

private:
    std::unique_ptr<QLockFile> m_lock;
};
