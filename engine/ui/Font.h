#pragma once

#include <filesystem>
#include <memory>

#include "engine/math/Math.h"

namespace engine {

class Texture;

enum class FontStyle { Regular, Bold };

// A TrueType font: metrics for laying text out and glyph images rasterised into atlas textures on
// first use. The file is read when the font is first asked for something; a file that cannot be
// read is logged once, and the font then measures every character with a fixed advance and draws
// nothing, so texts still lay out (headless runs on a machine without the font).
class Font {
  public:
    explicit Font(std::filesystem::path path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's fonts (DejaVu Sans and DejaVu Sans Bold from the system's font folder).
    static Font& Get(FontStyle style);

    const std::filesystem::path& Path() const { return path_; }
    bool Available() const;
    bool HasGlyph(char32_t code_point) const;

    // Metrics of text `size` units per em.
    float Advance(char32_t code_point, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    // Above the baseline and below it, both positive.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;

    // A glyph's image in an atlas page. Offset and extent are in ems: the bitmap's top left
    // relative to the pen on the baseline (y down) and its width and height.
    struct Glyph {
        const Texture* texture = nullptr;
        Vec2 uv_min{0.0f};
        Vec2 uv_max{0.0f};
        Vec2 offset{0.0f};
        Vec2 extent{0.0f};
    };
    // The glyph for text drawn at about `pixels` screen pixels per em; null for a character with
    // nothing to draw (a space) or without the font file. Characters the font lacks draw as '?'.
    const Glyph* Rasterise(char32_t code_point, float pixels) const;
    size_t AtlasPageCount() const;

  private:
    struct Impl;
    std::filesystem::path path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
