/*
 * Reads a TrueType file through stb_truetype and answers metric and glyph queries from caches
 * filled on demand. Those queries go through Available first, which makes the single load attempt;
 * the font data in Impl means nothing before that. Metrics are kept per em and multiplied by the
 * requested size. Glyph images are packed in rows into atlas pages and cached by glyph index and
 * raster size, and neither pages nor cached glyphs are dropped while the font lives.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
// A page holds 1024 x 1024 pixels of four bytes, 4 MiB, so one font's atlas stops at 64 MiB of
// pixels.
constexpr size_t kMaxPages = 16;
// Empty pixels to the right of and below a glyph, so that sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 2;
// Glyphs are rasterised at the smallest of these sizes that is not smaller than the text on
// screen (the largest for bigger text) and scaled from there.
constexpr std::array<int, 4> kRasterSizes = {16, 32, 64, 128};

// Without the font file: a plain monospaced measure.
constexpr float kFallbackAdvance = 0.5f;
constexpr float kFallbackAscent = 0.8f;
constexpr float kFallbackDescent = 0.2f;
constexpr float kFallbackLineGap = 0.2f;

// 20 pixels gives 32 and 200 gives 128, which is then scaled up.
int RasterSizeFor(float pixels) {
    for (int size : kRasterSizes) {
        if (static_cast<float>(size) >= pixels) {
            return size;
        }
    }
    return kRasterSizes.back();
}

// Filled in shelves: glyphs go left to right from the cursor, and the next shelf starts below the
// tallest glyph of the current one.
struct Page {
    std::unique_ptr<Texture> texture;
    int cursor_x = 0;
    int cursor_y = 0;
    int shelf_height = 0;
};

}  // namespace

// Glyph indices are cached by code point, but advances and images by glyph index, so all
// characters the font lacks share the entries of '?'.
struct Font::Impl {
    bool tried = false;
    bool loaded = false;
    // stb_truetype keeps a pointer into this buffer in info, so it must stay unchanged for as long
    // as the font is loaded.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float units_to_em = 0.0f;
    float ascent = kFallbackAscent;
    float descent = kFallbackDescent;
    float line_gap = kFallbackLineGap;
    std::unordered_map<char32_t, int> glyph_indices;
    std::unordered_map<int, float> advances;
    // An empty entry records a glyph with no image, so it is not tried again. Map nodes do not
    // move, so pointers handed out by Font::Rasterise survive later insertions.
    std::map<std::pair<int, int>, std::optional<Glyph>> glyphs;
    std::vector<Page> pages;
    bool atlas_full_logged = false;

    void Load(const std::filesystem::path& path);
    int GlyphIndex(char32_t code_point);
    int DrawnGlyphIndex(char32_t code_point);
    std::optional<Glyph> Rasterise(int glyph, int raster_size);
    bool FitsOnLastPage(int width, int height);
    bool AddPage();
    bool Allocate(int width, int height, size_t& page, int& x, int& y);
};

void Font::Impl::Load(const std::filesystem::path& path) {
    // Set before reading, so a failed load is not repeated, nor its warning.
    tried = true;
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty or unopened file becomes offset -1 and takes the same failure path as a malformed
    // one.
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, bytes.data(), offset) == 0) {
        Log::Warning("font " + path.string() +
                     " could not be read; texts are measured with a fixed advance and not drawn");
        bytes.clear();
        return;
    }
    loaded = true;
    // Mapping the em to one pixel yields ems per font unit: with 2048 units to the em, an advance
    // of 1024 becomes 0.5.
    units_to_em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent_units = 0;
    int descent_units = 0;
    int gap_units = 0;
    stbtt_GetFontVMetrics(&info, &ascent_units, &descent_units, &gap_units);
    ascent = static_cast<float>(ascent_units) * units_to_em;
    // The font gives the descent as a negative height below the baseline; it is stored positive so
    // that LineHeight can add it.
    descent = static_cast<float>(-descent_units) * units_to_em;
    line_gap = static_cast<float>(gap_units) * units_to_em;
}

int Font::Impl::GlyphIndex(char32_t code_point) {
    auto it = glyph_indices.find(code_point);
    if (it == glyph_indices.end()) {
        it = glyph_indices
                 .emplace(code_point, stbtt_FindGlyphIndex(&info, static_cast<int>(code_point)))
                 .first;
    }
    return it->second;
}

// Index 0 is TrueType's missing glyph. If the font lacks '?' too, the result is still 0 and that
// glyph is used.
int Font::Impl::DrawnGlyphIndex(char32_t code_point) {
    const int index = GlyphIndex(code_point);
    return index != 0 ? index : GlyphIndex(U'?');
}

// Needs at least one page, and is more than a query: when the width does not fit, it moves the
// page's cursor to a new shelf. With the cursor at 1000, a padded width of 32 would reach 1032,
// past 1024, so the glyph goes to x 0 on the next shelf.
bool Font::Impl::FitsOnLastPage(int width, int height) {
    Page& last = pages.back();
    if (last.cursor_x + width > kPageSize) {
        last.cursor_x = 0;
        last.cursor_y += last.shelf_height;
        last.shelf_height = 0;
    }
    return last.cursor_y + height <= kPageSize;
}

bool Font::Impl::AddPage() {
    if (pages.size() >= kMaxPages) {
        return false;
    }
    Page fresh;
    // White with zero alpha: glyphs are written into the alpha channel alone, so blended edges
    // stay white and take the text's colour.
    fresh.texture = std::make_unique<Texture>("font atlas " + std::to_string(pages.size()),
                                              kPageSize, kPageSize, Color{1, 1, 1, 0});
    fresh.texture->SetRepeat(false);
    pages.push_back(std::move(fresh));
    return true;
}

// Tries the last page, then a new one; space left on earlier pages is not revisited. The outputs
// are set only on success.
bool Font::Impl::Allocate(int width, int height, size_t& page, int& x, int& y) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    // Checked first, so that a glyph too big for any page does not use up a new one.
    if (w > kPageSize || h > kPageSize) {
        return false;
    }
    if ((pages.empty() || !FitsOnLastPage(w, h)) && !AddPage()) {
        return false;
    }
    Page& target = pages.back();
    page = pages.size() - 1;
    x = target.cursor_x;
    y = target.cursor_y;
    target.cursor_x += w;
    target.shelf_height = std::max(target.shelf_height, h);
    return true;
}

std::optional<Font::Glyph> Font::Impl::Rasterise(int glyph, int raster_size) {
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(raster_size));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    // Blank glyphs such as a space have an empty box and take no atlas room.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    size_t page = 0;
    int px = 0;
    int py = 0;
    if (!Allocate(width, height, page, px, py)) {
        if (!atlas_full_logged) {
            Log::Warning("font atlas is full; further characters are not drawn");
            atlas_full_logged = true;
        }
        return std::nullopt;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(width) * static_cast<size_t>(height));
    stbtt_MakeGlyphBitmap(&info, coverage.data(), width, height, width, scale, scale, glyph);
    // The page owns its texture through a pointer, so this address stays valid for the glyph when
    // the page list grows and moves its elements.
    Texture& texture = *pages[page].texture;
    std::vector<std::uint8_t>& pixels = texture.MutablePixels();
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const size_t target =
                (static_cast<size_t>(py + row) * kPageSize + static_cast<size_t>(px + col)) * 4;
            pixels[target + 3] = coverage[static_cast<size_t>(row * width + col)];
        }
    }
    const float raster = static_cast<float>(raster_size);
    Glyph image;
    image.texture = &texture;
    image.uv_min =
        Vec2(static_cast<float>(px), static_cast<float>(py)) / static_cast<float>(kPageSize);
    image.uv_max = Vec2(static_cast<float>(px + width), static_cast<float>(py + height)) /
                   static_cast<float>(kPageSize);
    // Dividing by the raster size gives ems, so one image serves any text size. At raster size 32,
    // a bitmap top 24 pixels above the baseline is stored as -0.75 and lies 15 pixels above it in
    // 20-pixel text.
    image.offset = Vec2(static_cast<float>(x0), static_cast<float>(y0)) / raster;
    image.extent = Vec2(static_cast<float>(width), static_cast<float>(height)) / raster;
    return image;
}

Font::Font(std::filesystem::path path) : path_(std::move(path)), impl_(std::make_unique<Impl>()) {}

Font::~Font() = default;

// Both fonts are constructed on the first call, but a font's file is not read until that font is
// queried.
Font& Font::Get(FontStyle style) {
    static Font regular(std::filesystem::path(RALLY_FONT_DIR) / "DejaVuSans.ttf");
    static Font bold(std::filesystem::path(RALLY_FONT_DIR) / "DejaVuSans-Bold.ttf");
    return style == FontStyle::Bold ? bold : regular;
}

bool Font::Available() const {
    if (!impl_->tried) {
        impl_->Load(path_);
    }
    return impl_->loaded;
}

bool Font::HasGlyph(char32_t code_point) const {
    return Available() && impl_->GlyphIndex(code_point) != 0;
}

float Font::Advance(char32_t code_point, float size) const {
    if (!Available()) {
        return kFallbackAdvance * size;
    }
    const int glyph = impl_->DrawnGlyphIndex(code_point);
    auto it = impl_->advances.find(glyph);
    if (it == impl_->advances.end()) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
        it = impl_->advances.emplace(glyph, static_cast<float>(advance) * impl_->units_to_em).first;
    }
    return it->second * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!Available()) {
        return 0.0f;
    }
    const int kern = stbtt_GetGlyphKernAdvance(&impl_->info, impl_->DrawnGlyphIndex(left),
                                               impl_->DrawnGlyphIndex(right));
    return static_cast<float>(kern) * impl_->units_to_em * size;
}

float Font::Ascent(float size) const {
    // Called for its side effect: loading replaces the fallback ascent, so text measured before
    // any other query would otherwise get the wrong height.
    Available();
    return impl_->ascent * size;
}

float Font::Descent(float size) const {
    Available();
    return impl_->descent * size;
}

// Baseline to baseline. With the fallback metrics, size 20 gives (0.8 + 0.2 + 0.2) * 20 = 24.
float Font::LineHeight(float size) const {
    Available();
    return (impl_->ascent + impl_->descent + impl_->line_gap) * size;
}

const Font::Glyph* Font::Rasterise(char32_t code_point, float pixels) const {
    if (!Available()) {
        return nullptr;
    }
    const int glyph = impl_->DrawnGlyphIndex(code_point);
    const int raster_size = RasterSizeFor(pixels);
    const auto key = std::make_pair(glyph, raster_size);
    auto it = impl_->glyphs.find(key);
    if (it == impl_->glyphs.end()) {
        it = impl_->glyphs.emplace(key, impl_->Rasterise(glyph, raster_size)).first;
    }
    return it->second ? &*it->second : nullptr;
}

size_t Font::AtlasPageCount() const {
    return impl_->pages.size();
}

}  // namespace engine
