#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/TextMarkup.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    // Units per em.
    float font_size = 32.0f;
    // The box the text is laid out in.
    Vec2 box{100.0f, 100.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines that would pass the box's width at spaces (a word wider than the box breaks
    // between characters); without it only line breaks start a new line.
    bool wrap = true;
    float line_spacing = 1.0f;
};

// One character placed in the box.
struct PlacedGlyph {
    char32_t code_point = 0;
    // The pen on the baseline, relative to the box's top left, y down.
    Vec2 pen{0.0f};
    float advance = 0.0f;
    std::optional<Color> color;
    int line = 0;
};

// Text broken into lines and placed in a box by alignment. Every visible character (line breaks
// included) has one placed glyph, in order, so a character index is also a caret index.
class TextLayout {
  public:
    TextLayout() = default;
    TextLayout(const std::vector<TextRun>& runs, const Font& font,
               const TextLayoutSettings& settings);

    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Width of a line without its trailing spaces.
    float LineWidth(int line) const;
    // The widest line and the height of all lines.
    Vec2 Extent() const { return extent_; }
    float LineHeight() const { return line_height_; }
    // Top of the caret standing before character `index` (at the end for index = count),
    // relative to the box's top left, y down; the caret is LineHeight() tall.
    Vec2 CaretPosition(size_t index) const;

  private:
    struct Line {
        size_t first = 0;
        size_t end = 0;
        float width = 0.0f;
        float x = 0.0f;
        float baseline = 0.0f;
    };

    void BreakLines(const Font& font, const TextLayoutSettings& settings);
    void Place(const Font& font, const TextLayoutSettings& settings);

    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
    Vec2 extent_{0.0f};
    float line_height_ = 0.0f;
    float ascent_ = 0.0f;
};

}  // namespace engine
