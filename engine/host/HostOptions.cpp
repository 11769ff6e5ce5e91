#include "engine/host/HostOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <locale>
#include <map>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {
namespace {

// The whole text as one number in the classic locale, no spaces around it. (A stream rather
// than std::from_chars: the web build's standard library reads no floats with that.)
std::optional<float> ParseSeconds(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0.0f;
    in >> std::noskipws >> value;
    if (in.fail() || !in.eof() || !std::isfinite(value) || value < 0.0f) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const auto w = ParseUnsigned(text.substr(0, x));
    const auto h = ParseUnsigned(text.substr(x + 1));
    if (!w || !h || *w < 160 || *h < 120 || *w > 16384 || *h > 16384) {
        return false;
    }
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

using ValueHandler = std::function<bool(HostOptions&, const std::string&)>;

const std::map<std::string, ValueHandler>& ValueOptions() {
    static const std::map<std::string, ValueHandler> handlers = {
        {"--seconds",
         [](HostOptions& o, const std::string& v) {
             o.seconds = ParseSeconds(v);
             return o.seconds.has_value();
         }},
        {"--scene",
         [](HostOptions& o, const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--prefs",
         [](HostOptions& o, const std::string& v) {
             o.prefs = v;
             return !v.empty();
         }},
        {"--seed",
         [](HostOptions& o, const std::string& v) {
             o.seed = ParseUnsigned(v);
             return o.seed.has_value();
         }},
        {"--window",
         [](HostOptions& o, const std::string& v) {
             return ParseWindowSize(v, o.window_width, o.window_height);
         }},
        {"--screenshot",
         [](HostOptions& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--at",
         [](HostOptions& o, const std::string& v) {
             const auto at = ParseSeconds(v);
             o.screenshot_at = at.value_or(0.0f);
             return at.has_value();
         }},
        {"--record",
         [](HostOptions& o, const std::string& v) {
             o.record_dir = v;
             return !v.empty();
         }},
        {"--every",
         [](HostOptions& o, const std::string& v) {
             const auto every = ParseSeconds(v);
             o.record_every = every.value_or(0.0f);
             return every.has_value() && *every > 0.0f;
         }},
    };
    return handlers;
}

}  // namespace

HostOptions::ParseResult HostOptions::Parse(const std::vector<std::string>& args) {
    HostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--autopilot") {
            options.autopilot = true;
            continue;
        }
        const auto handler = ValueOptions().find(arg);
        if (handler == ValueOptions().end()) {
            return {std::nullopt, "unknown option '" + arg + "'"};
        }
        if (i + 1 >= args.size()) {
            return {std::nullopt, "option " + arg + " needs a value"};
        }
        const std::string& value = args[++i];
        if (!handler->second(options, value)) {
            return {std::nullopt, "bad value '" + value + "' for " + arg};
        }
    }
    return {options, ""};
}

std::string HostOptions::HelpText() {
    return "Usage: rally [options]\n"
           "\n"
           "  --help, -h          show this text\n"
           "  --headless          run without a window or sound\n"
           "  --seconds N         stop after N seconds of simulated time\n"
           "  --scene NAME        start in scene NAME instead of the intro\n"
           "  --prefs PATH        keep the saves in PATH (default: $RALLY_PREFS, else\n"
           "                      $XDG_DATA_HOME/rally/preferences.db or\n"
           "                      ~/.local/share/rally/preferences.db)\n"
           "  --seed N            seed the random numbers (a reproducible run)\n"
           "  --autopilot         let the autopilot drive the player's car\n"
           "  --window WxH        window size (default 1280x720); F11 toggles full screen\n"
           "  --screenshot FILE   write the frame at the time given by --at to FILE (PNG), then "
           "quit\n"
           "  --at SECONDS        game time of the screenshot\n"
           "  --record DIR        write a PNG to DIR every --every seconds of game time\n"
           "  --every SECONDS     interval of --record (default 1)\n"
           "\n" +
           std::string(Input::HelpText());
}

}  // namespace engine
