/*
 * Keeps one process at a time writing a save, through a non-blocking flock on a file beside it. A
 * successful Take leaves the descriptor in fd_, and closing it in Release or the destructor gives
 * the lock up; the lock file stays on disk.
 */
#include "engine/storage/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/SaveFiles.h"

namespace engine {

SaveLock::~SaveLock() {
    Release();
}

void SaveLock::Release() {
    if (fd_ >= 0) {
        close(fd_);
    }
    fd_ = -1;
}

SaveLock::Result SaveLock::Take(const std::filesystem::path& save, std::string& why) {
    const std::filesystem::path lock = SaveFiles::WithSuffix(save, ".lock");
    fd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        why = "cannot create " + SaveFiles::Named(lock) + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        return Result::Held;
    }
    // close may overwrite errno, so the reason flock failed is saved first.
    const int error = errno;
    close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        return Result::Busy;
    }
    why = "cannot lock " + SaveFiles::Named(lock) + ": " + std::strerror(error);
    return Result::Unavailable;
}

}  // namespace engine
