#include "platform/core/single_instance.h"

#include "platform/core/app_paths.h"

SingleInstance::SingleInstance(const QString& lockFile)
{
    QString path = lockFile;
    if (path.isEmpty()) {
        AppPaths::ensureDir(AppPaths::root());
        path = AppPaths::root() + QStringLiteral("/KalumetQuib.lock");
    }
    lock_ = std::make_unique<QLockFile>(path);
    lock_->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
}

bool SingleInstance::tryAcquire()
{
    if (held_)
        return true;
    held_ = lock_->tryLock(0);
    if (!held_ && lock_->error() == QLockFile::LockFailedError) {
        // tryLock already removes a lock whose owner is gone; ask once more in case
        // the file was left half-written.
        if (lock_->removeStaleLockFile())
            held_ = lock_->tryLock(0);
    }
    return held_;
}
