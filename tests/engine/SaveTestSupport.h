#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

// What the save tests share: whole files as bytes, the log of a test, and a child process for
// what a test must not do to itself (a file size limit, a kill, giving up root).
namespace save_test {

using Bytes = std::vector<char>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Every line logged while it lives, with or without the informative ones.
class LogCapture {
  public:
    explicit LogCapture(bool with_info = false)
        : id_(engine::Log::AddListener(
              [this, with_info](engine::LogLevel level, const std::string& line) {
                  if (with_info || level != engine::LogLevel::Info) {
                      lines_.push_back(line);
                  }
              })) {}
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    int id_;
    std::vector<std::string> lines_;
};

// Runs `body` in a child process and gives its exit status; -1 when it did not exit.
inline int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace save_test
