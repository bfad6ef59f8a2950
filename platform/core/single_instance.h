#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

// One running program per machine: a lock file in the root folder, held until the process
// ends. A lock left by a process that no longer runs is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFile = {});
    // False when another running process holds the lock.
    bool tryAcquire();
    bool held() const { return held_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};
