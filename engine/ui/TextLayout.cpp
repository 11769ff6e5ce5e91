/*
 * Turns coloured runs into placed glyphs in three steps: the constructor flattens the runs to one
 * glyph per character, BreakLines cuts the glyph indices into lines, and Place sets pens, widths
 * and baselines. The order matters, as Place needs the number of lines to align them vertically.
 * Lines are half-open index ranges that follow each other without gaps, and line breaks and
 * trailing spaces stay inside them, which keeps character indices usable as caret indices.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {
namespace {

// The part of a line's free width that goes to its left.
float HorizontalShare(TextAnchor alignment) {
    switch (alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// The part of the box's free height that goes above the whole block of lines.
float VerticalShare(TextAnchor alignment) {
    switch (alignment) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

TextLayout::TextLayout(const std::vector<TextRun>& runs, const Font& font,
                       const TextLayoutSettings& settings) {
    for (const TextRun& run : runs) {
        for (char32_t c : run.text) {
            PlacedGlyph glyph;
            glyph.code_point = c;
            glyph.color = run.color;
            glyphs_.push_back(glyph);
        }
    }
    BreakLines(font, settings);
    Place(font, settings);
}

// Greedy breaking. With advances of 10, no kerning and a box 35 wide, "ab cd" reaches 40 at 'c',
// so the first line is [0, 3) with its space and the second starts at 'c'.
void TextLayout::BreakLines(const Font& font, const TextLayoutSettings& settings) {
    const float size = settings.font_size;
    const size_t count = glyphs_.size();
    size_t start = 0;
    // The value `count` means that the current line has no space yet.
    size_t last_space = count;
    float x = 0.0f;
    size_t i = 0;
    while (i < count) {
        const char32_t c = glyphs_[i].code_point;
        if (c == U'\n') {
            // The line break belongs to the line it ends, so a text ending in one gets an empty
            // last line.
            lines_.push_back({start, i + 1});
            start = i + 1;
            last_space = count;
            x = 0.0f;
            ++i;
            continue;
        }
        const float kern = i > start ? font.Kerning(glyphs_[i - 1].code_point, c, size) : 0.0f;
        const float advance = font.Advance(c, size);
        // Requiring i > start gives each wrapped line at least one character, so the loop ends
        // even in a box narrower than a glyph. A space never wraps; it hangs past the edge.
        if (settings.wrap && i > start && c != U' ' && x + kern + advance > settings.box.x) {
            const size_t end = last_space < count ? last_space + 1 : i;
            lines_.push_back({start, end});
            start = end;
            // Steps back to the new line's first character, because what followed the space has to
            // be measured again from x = 0.
            i = end;
            last_space = count;
            x = 0.0f;
            continue;
        }
        if (c == U' ') {
            last_space = i;
        }
        x += kern + advance;
        ++i;
    }
    // Added even for an empty text, so CaretPosition finds a last line here.
    lines_.push_back({start, count});
}

void TextLayout::Place(const Font& font, const TextLayoutSettings& settings) {
    const float size = settings.font_size;
    ascent_ = font.Ascent(size);
    line_height_ = font.LineHeight(size) * settings.line_spacing;
    const float height = line_height_ * static_cast<float>(lines_.size());
    // Two lines of 40 in a box 100 high start at 10 when centred. A block taller than the box
    // gives a negative top and, when centred, overflows evenly at both ends.
    const float top = (settings.box.y - height) * VerticalShare(settings.alignment);
    for (size_t l = 0; l < lines_.size(); ++l) {
        Line& line = lines_[l];
        float pen = 0.0f;
        float width = 0.0f;
        for (size_t i = line.first; i < line.end; ++i) {
            PlacedGlyph& glyph = glyphs_[i];
            const bool visible = glyph.code_point != U'\n';
            if (i > line.first && visible) {
                pen += font.Kerning(glyphs_[i - 1].code_point, glyph.code_point, size);
            }
            glyph.pen.x = pen;
            glyph.advance = visible ? font.Advance(glyph.code_point, size) : 0.0f;
            glyph.line = static_cast<int>(l);
            pen += glyph.advance;
            // Only non-space characters widen the line, so trailing spaces do not push centred or
            // right-aligned text aside.
            if (visible && glyph.code_point != U' ') {
                width = pen;
            }
        }
        line.width = width;
        line.x = (settings.box.x - width) * HorizontalShare(settings.alignment);
        line.baseline = top + ascent_ + line_height_ * static_cast<float>(l);
        // A second pass, since the line's x depends on its width, known only after the first.
        for (size_t i = line.first; i < line.end; ++i) {
            glyphs_[i].pen += Vec2(line.x, line.baseline);
        }
        extent_.x = std::max(extent_.x, width);
    }
    extent_.y = height;
}

float TextLayout::LineWidth(int line) const {
    if (line < 0 || line >= LineCount()) {
        return 0.0f;
    }
    return lines_[static_cast<size_t>(line)].width;
}

// An index past the end is treated as the end.
Vec2 TextLayout::CaretPosition(size_t index) const {
    const auto line_top = [&](const Line& line) { return line.baseline - ascent_; };
    if (index < glyphs_.size()) {
        const PlacedGlyph& glyph = glyphs_[index];
        return {glyph.pen.x, line_top(lines_[static_cast<size_t>(glyph.line)])};
    }
    const Line& last = lines_.back();
    // The last line is empty for an empty text or after a final line break; the caret then takes
    // the line's aligned start.
    if (last.first == last.end) {
        return {last.x, line_top(last)};
    }
    const PlacedGlyph& glyph = glyphs_[last.end - 1];
    return {glyph.pen.x + glyph.advance, line_top(last)};
}

}  // namespace engine
