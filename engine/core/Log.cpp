/*
 * Each message goes to stderr, then to the open log file, then to the listeners, all reached
 * through one shared state object.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    bool quiet = false;
    int next_id = 1;
    std::map<int, Log::Listener> listeners;
};

LogState& State() {
    // Built on first use, so logging also works during static initialisation.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::string line = std::string("[") + LevelName(level) + "] " + std::string(message);
    // Quiet mode holds back only Info on stderr; the file and the listeners still get it.
    if (!state.quiet || level != LogLevel::Info) {
        std::cerr << line << '\n';
    }
    if (state.file.is_open()) {
        state.file << line << '\n';
        // Flushed per line so the text survives an abort right after it.
        state.file.flush();
    }
    const std::string text(message);
    for (auto& [id, listener] : state.listeners) {
        listener(level, text);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    // An ofstream that is already open refuses another open, so the old file is closed first.
    state.file.close();
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) {
        Warning("cannot open the log file " + path.string() + "; logging to stderr only");
    }
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    // Ids only count up, so a removed listener's id is not handed out again.
    const int id = state.next_id++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    State().listeners.erase(id);
}

}  // namespace engine
