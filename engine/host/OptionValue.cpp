/*
 * Turns the text of one option into a checked value or a refusal. The readers of numbers and plain
 * text set `error` to the accepted range first and clear it once the value has passed, so an early
 * return leaves the message in place. The two path readers go through Text() first, then look at
 * the file system and write their own message for what they find. They create nothing, so the
 * answer holds only for the moment of the check.
 */
#include "engine/host/OptionValue.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <locale>
#include <sstream>

#include <unistd.h>

namespace engine {
namespace {

// Longer than any path the system takes.
constexpr std::size_t kLongestValue = 4096;

// Fifteen digits keep a large bound readable in the message: 1234567 would come out as 1.23457e+06
// at the stream's usual six.
std::string NumberText(double value) {
    std::ostringstream text;
    text.precision(15);
    text << value;
    return text.str();
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

// Exactly 40 characters are still shown whole; a text of 50 becomes its first 40 followed by `...'
// (50 characters)`.
std::string OptionValue::Shown(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(1, '\'');
    shown.append(text.substr(0, kShown));
    if (text.size() > kShown) {
        shown.append("...' (").append(std::to_string(text.size())).append(" characters)");
    } else {
        shown.push_back('\'');
    }
    return shown;
}

std::optional<double> OptionValue::Number(std::string_view text, double min, double max,
                                          std::string& error) {
    error = "a number from " + NumberText(min) + " to " + NumberText(max);
    // A stream in the classic locale rather than std::from_chars, which reads no floating point
    // in the web build's standard library; like from_chars it takes no space and no plus sign.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> std::noskipws >> value;
    // The stream must have reached the end of the text, so "5s" is refused although 5 was read
    // from it. The plus sign needs its own test because a stream would accept it.
    if (text.empty() || text.front() == '+' || in.fail() || !in.eof() || !std::isfinite(value) ||
        value < min || value > max) {
        return std::nullopt;
    }
    error.clear();
    return value;
}

std::optional<std::int64_t> OptionValue::Integer(std::string_view text, std::int64_t min,
                                                 std::int64_t max, std::string& error) {
    error = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, result] = std::from_chars(text.data(), end, value);
    // from_chars reports a number too large for 64 bits in `result`, and stops early at a stray
    // character: "12x" leaves `stop` at the x, short of `end`.
    if (text.empty() || result != std::errc() || stop != end || value < min || value > max) {
        return std::nullopt;
    }
    error.clear();
    return value;
}

std::optional<std::uint64_t> OptionValue::Unsigned(std::string_view text, std::string& error) {
    error = "a whole number from 0 to 18446744073709551615";
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, result] = std::from_chars(text.data(), end, value);
    // A minus sign is no part of an unsigned number for from_chars, so "-1" is refused here rather
    // than wrapping round to a huge value.
    if (text.empty() || result != std::errc() || stop != end) {
        return std::nullopt;
    }
    error.clear();
    return value;
}

std::optional<std::string> OptionValue::OneOf(std::string_view text,
                                              std::initializer_list<std::string_view> words,
                                              std::string& error) {
    error = "one of";
    // The message grows as the words are compared, so it lists them all only when none matched.
    for (std::string_view word : words) {
        error.append(" ").append(word);
        if (text == word) {
            error.clear();
            return std::string(text);
        }
    }
    return std::nullopt;
}

std::optional<std::string> OptionValue::Text(std::string_view text, std::string& error) {
    error = "a text of 1 to " + std::to_string(kLongestValue) + " characters";
    if (text.empty() || text.size() > kLongestValue) {
        return std::nullopt;
    }
    error.clear();
    return std::string(text);
}

std::optional<std::string> OptionValue::FileToWrite(std::string_view text, std::string& error) {
    if (!Text(text, error)) {
        return std::nullopt;
    }
    const std::filesystem::path path(text);
    std::error_code ec;
    // The error_code form returns false instead of throwing, so a folder that cannot be looked up
    // is refused like a missing one.
    if (!std::filesystem::is_directory(FolderOf(path), ec)) {
        error = "a file in a folder that exists";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(path, ec)) {
        error = "a file, not a folder";
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> OptionValue::FolderToFill(std::string_view text, std::string& error) {
    if (!Text(text, error)) {
        return std::nullopt;
    }
    std::filesystem::path path(text);
    // A closing slash leaves the path without a file name. Taking "shots/" back to "shots" lets
    // FolderOf() below find the folder around it, "." here, instead of "shots" itself.
    if (!path.has_filename()) {
        path = path.parent_path();
    }
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (exists && !std::filesystem::is_directory(path, ec)) {
        error = "a folder, not a file";
        return std::nullopt;
    }
    // The folder that will receive a new entry: the given one when it exists, otherwise the one it
    // would be created in. The write check below is made on this folder.
    const std::filesystem::path filled = exists ? path : FolderOf(path);
    if (!exists && !std::filesystem::is_directory(filled, ec)) {
        error = "a folder inside a folder that exists";
        return std::nullopt;
    }
    // The pictures are written long after the start; a folder they cannot go in is said now.
    if (access(filled.c_str(), W_OK | X_OK) != 0) {
        error = "a folder the game may write in";
        return std::nullopt;
    }
    return std::string(text);
}

}  // namespace engine
