#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The command line of the game. To add an option: a field here, a line in HelpText() with the
// value's range, and a row in ValueOptions() (HostOptions.cpp) whose Reading() reads the value
// with OptionValue (Number, Integer, OneOf, Text, ...) and stores it; a bad value then stops the
// game with one line and status 2.
struct HostOptions {
    bool help = false;
    bool headless = false;
    std::optional<float> seconds;
    std::optional<std::string> scene;
    std::optional<std::string> prefs;
    std::optional<std::uint64_t> seed;
    bool autopilot = false;
    int window_width = 1280;
    int window_height = 720;
    std::optional<std::string> screenshot;
    float screenshot_at = 0.0f;
    std::optional<std::string> record_dir;
    float record_every = 1.0f;

    struct ParseResult;
    // Reads the arguments after the program name. On a bad argument the result holds an error
    // message (and no options).
    static ParseResult Parse(const std::vector<std::string>& args);
    static std::string HelpText();
};

struct HostOptions::ParseResult {
    std::optional<HostOptions> options;
    std::string error;
};

}  // namespace engine
