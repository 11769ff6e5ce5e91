#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The reading of one command-line value, shared by every option: each kind of value has a stated
// range, and each refusal is one short line that never repeats a long value whole. On failure
// `error` tells what the value must be, for a message such as "--seconds takes <error>".
class OptionValue {
  public:
    OptionValue() = delete;

    // A decimal number (such as 5, 0.5 or 2e3) from `min` to `max`; never NaN or infinite.
    static std::optional<double> Number(std::string_view text, double min, double max,
                                        std::string& error);
    // A whole number in decimal from `min` to `max`.
    static std::optional<std::int64_t> Integer(std::string_view text, std::int64_t min,
                                               std::int64_t max, std::string& error);
    // Any whole number from 0 to 2^64 - 1.
    static std::optional<std::uint64_t> Unsigned(std::string_view text, std::string& error);
    // One of the given words, exactly.
    static std::optional<std::string> OneOf(std::string_view text,
                                            std::initializer_list<std::string_view> words,
                                            std::string& error);
    // A path to a file that may be written: its folder must exist already (no folder is ever
    // created for it) and it must not be a folder itself.
    static std::optional<std::string> FileToWrite(std::string_view text, std::string& error);
    // A folder the game may write in: one that exists, or one it may create in a folder that
    // exists; never a file.
    static std::optional<std::string> FolderToFill(std::string_view text, std::string& error);
    // Any text that is not empty and not longer than a path may be.
    static std::optional<std::string> Text(std::string_view text, std::string& error);

    // `text` in quotes for a message, cut short when it is long.
    static std::string Shown(std::string_view text);
};

}  // namespace engine
