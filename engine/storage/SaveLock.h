#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One running copy of the game writes a save: the others read it and save nothing, so no copy
// overwrites another's progress with its own older values. The lock is an exclusive flock on
// "<save>.lock" and goes with the process, also when it is killed.
class SaveLock {
  public:
    enum class Result { Held, Busy, Unavailable };

    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    Result Take(const std::filesystem::path& save, std::string& why);
    void Release();

  private:
    int fd_ = -1;
};

}  // namespace engine
