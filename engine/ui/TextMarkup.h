#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A stretch of text in one colour. Without a colour it takes the text widget's own colour.
struct TextRun {
    std::u32string text;
    std::optional<Color> color;

    bool operator==(const TextRun&) const = default;
};

// The inline colour markup of the game's texts: "<color=white>1º</color>",
// "<color=#RRGGBB>" or "#RRGGBBAA", named colours, nested tags. A tag that is not a well-formed
// colour tag with its partner (an unknown name, a close without an open, an open never closed)
// stays in the text as it was written.
class TextMarkup {
  public:
    static std::vector<TextRun> Parse(std::string_view utf8);
    // A name ("white", "red", ...) or #RRGGBB / #RRGGBBAA, optionally in quotes, any case.
    static std::optional<Color> ParseColor(std::string_view value);
    // The text a player reads, with the markup taken out.
    static std::u32string VisibleText(std::string_view utf8);
};

}  // namespace engine
