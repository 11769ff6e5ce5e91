#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log: every line goes to stderr and, once a file is set, to the log file beside the
// saves. Listeners let tests and tools see what was logged.
class Log {
  public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Opens (appending) the log file; a file that cannot be opened leaves logging to stderr only.
    static void SetFile(const std::filesystem::path& path);
    static void SetQuiet(bool quiet);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
