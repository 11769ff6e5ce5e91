/*
 * Turns the words of the command line into a HostOptions, or into one error message. Parse walks
 * the arguments from left to right: the plain switches are matched directly, and any other name is
 * looked up in the ValueOptions table, whose handler reads the next argument through OptionValue
 * and stores it in the options being filled. Handlers report through an error string where empty
 * means success, and the first failure ends the parse. The rule that ties two options together is
 * checked after the loop, so their order on the command line does not matter.
 */
#include "engine/host/HostOptions.h"

#include <functional>
#include <map>

#include "engine/host/OptionValue.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// One frame to a day of game time: a longer run loses whole frames to float rounding.
constexpr double kShortestRun = 0.02;
constexpr double kLongestRun = 86400.0;
// These bounds feed both the check and the refusal text in ReadWindowSize; HelpText() has its own
// copy in digits, to be changed along with them.
constexpr int kSmallestWidth = 160;
constexpr int kSmallestHeight = 120;
constexpr int kLargestSide = 16384;

// Sets the option from its value; on a bad value, leaves `error` saying what it must be.
using ValueHandler = std::function<void(HostOptions&, const std::string&, std::string& error)>;

// Stores what `read` gives, when it gives something.
template <typename Read, typename Store>
ValueHandler Reading(Read read, Store store) {
    // `read` and `store` are captured by value because the handler lives on in a static table. A
    // reader must clear `error` when it succeeds: Parse judges by that text, not by whether
    // something was stored.
    return [read, store](HostOptions& o, const std::string& v, std::string& error) {
        if (const auto value = read(v, error)) {
            store(o, *value);
        }
    };
}

// Binds a range, both ends included, to OptionValue::Number, which leaves the (text, error) call
// that Reading makes.
auto NumberFrom(double min, double max) {
    return [min, max](const std::string& v, std::string& error) {
        return OptionValue::Number(v, min, max, error);
    };
}

// Fills two fields from one value, so it is a handler itself instead of going through Reading.
// "1280x720" splits at the first x into "1280" and "720"; "800x600x2" leaves "600x2" as the
// height, which Integer refuses because of the trailing characters.
void ReadWindowSize(HostOptions& o, const std::string& v, std::string& error) {
    const size_t x = v.find('x');
    // The message for a single side is dropped; the refusal below describes the whole WxH form
    // instead.
    std::string ignored;
    const auto w = x == std::string::npos ? std::nullopt
                                          : OptionValue::Integer(v.substr(0, x), kSmallestWidth,
                                                                 kLargestSide, ignored);
    const auto h = x == std::string::npos ? std::nullopt
                                          : OptionValue::Integer(v.substr(x + 1), kSmallestHeight,
                                                                 kLargestSide, ignored);
    if (!w || !h) {
        error = "a size WxH from " + std::to_string(kSmallestWidth) + "x" +
                std::to_string(kSmallestHeight) + " to " + std::to_string(kLargestSide) + "x" +
                std::to_string(kLargestSide);
        return;
    }
    // Both sides are known to be good before either is stored, and a limit of 16384 fits an int.
    o.window_width = static_cast<int>(*w);
    o.window_height = static_cast<int>(*h);
}

// Built on the first call and shared from then on, so the iterators Parse gets from two separate
// calls belong to the same map.
const std::map<std::string, ValueHandler>& ValueOptions() {
    static const std::map<std::string, ValueHandler> handlers = {
        {"--seconds", Reading(NumberFrom(kShortestRun, kLongestRun),
                              [](HostOptions& o, double s) { o.seconds = static_cast<float>(s); })},
        {"--scene", Reading(OptionValue::Text, [](HostOptions& o, std::string s) { o.scene = s; })},
        {"--prefs", Reading(OptionValue::Text, [](HostOptions& o, std::string s) { o.prefs = s; })},
        {"--seed",
         Reading(OptionValue::Unsigned, [](HostOptions& o, std::uint64_t s) { o.seed = s; })},
        {"--window", ReadWindowSize},
        {"--screenshot", Reading(OptionValue::FileToWrite,
                                 [](HostOptions& o, std::string s) { o.screenshot = s; })},
        {"--at",
         Reading(NumberFrom(0.0, kLongestRun),
                 [](HostOptions& o, double s) { o.screenshot_at = static_cast<float>(s); })},
        {"--record", Reading(OptionValue::FolderToFill,
                             [](HostOptions& o, std::string s) { o.record_dir = s; })},
        {"--every",
         Reading(NumberFrom(kShortestRun, 3600.0),
                 [](HostOptions& o, double s) { o.record_every = static_cast<float>(s); })},
    };
    return handlers;
}

}  // namespace

HostOptions::ParseResult HostOptions::Parse(const std::vector<std::string>& args) {
    HostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Only noted: the arguments after it are still checked, so "--help --bogus" gives an
            // error and not the help.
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
        // The whole argument is the key, so "--seed=5" is an unknown option; the value has to be
        // an argument of its own.
        const auto handler = ValueOptions().find(arg);
        if (handler == ValueOptions().end()) {
            return {std::nullopt, "unknown option " + OptionValue::Shown(arg)};
        }
        if (i + 1 >= args.size()) {
            return {std::nullopt, "option " + arg + " needs a value"};
        }
        // Steps over the value so that the loop goes on with the next name. The value is taken
        // whatever it looks like: "--scene --headless" starts a scene named "--headless". A
        // repeated option overwrites the earlier one.
        const std::string& value = args[++i];
        std::string error;
        handler->second(options, value, error);
        // The reader's text completes the sentence: "--seconds 0" gives "--seconds takes a number
        // from 0.02 to 86400, not '0'".
        if (!error.empty()) {
            return {std::nullopt, arg + " takes " + error + ", not " + OptionValue::Shown(value)};
        }
    }
    // Equal times pass, since WindowHost takes the screenshot before it tests for the end of the
    // run. Without --seconds there is no end to compare with.
    if (options.screenshot && options.seconds && options.screenshot_at > *options.seconds) {
        return {std::nullopt, "--at is later than --seconds: the run would end before the picture"};
    }
    return {options, ""};
}

std::string HostOptions::HelpText() {
    return "Usage: rally [options]\n"
           "\n"
           "  --help, -h          show this text\n"
           "  --headless          run without a window or sound\n"
           "  --seconds N         stop after N seconds of game time (0.02 to 86400)\n"
           "  --scene NAME        start in scene NAME instead of the intro\n"
           "  --prefs PATH        keep the saves in PATH (default: $RALLY_PREFS, else\n"
           "                      $XDG_DATA_HOME/rally/preferences.db or\n"
           "                      ~/.local/share/rally/preferences.db); a file that is not\n"
           "                      a save of the game is refused and left as it is\n"
           "  --seed N            seed the random numbers, 0 to 2^64-1 (a reproducible run)\n"
           "  --autopilot         let the autopilot drive the player's car\n"
           "  --window WxH        window size, 160x120 to 16384x16384 (default 1280x720);\n"
           "                      F11 toggles full screen\n"
           "  --screenshot FILE   write the frame at the time given by --at to FILE (PNG), then\n"
           "                      quit; FILE's folder must exist\n"
           "  --at SECONDS        game time of the screenshot (0 to 86400, default 0)\n"
           "  --record DIR        write a PNG to DIR every --every seconds of game time; DIR is\n"
           "                      created if the folder that holds it exists\n"
           "  --every SECONDS     interval of --record (0.02 to 3600, default 1)\n"
           "\n"
           "A bad option or value stops the game with status 2 and one line that says why.\n"
           "\n" +
           std::string(Input::HelpText());
}

}  // namespace engine
