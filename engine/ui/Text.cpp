/*
 * Holds a text's settings and turns them into textured quads. Setters mark the cached layout
 * stale, and LayoutIn rebuilds it when next asked, so several changes in a row cost one layout.
 * Layout and Draw both go through LayoutIn, which keeps a single result for a single box size.
 * Draw then fetches an image for each placed glyph and maps its corners to window pixels through
 * the placement.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
}

void Text::SetFontSize(int size) {
    size = std::clamp(size, 0, 1000);
    if (size != font_size_) {
        font_size_ = size;
        Changed();
    }
}

void Text::SetStyle(FontStyle style) {
    style_ = style;
    Changed();
}

void Text::SetFont(const Font* font) {
    font_ = font;
    Changed();
}

// The style only matters while no font of its own is set.
const Font& Text::GetFont() const {
    return font_ != nullptr ? *font_ : Font::Get(style_);
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Changed();
}

void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
    Changed();
}

void Text::SetRichText(bool rich_text) {
    rich_text_ = rich_text;
    Changed();
}

// A non-finite spacing is ignored and the old one stays; zero and negative values are taken as
// they are.
void Text::SetLineSpacing(float spacing) {
    if (std::isfinite(spacing)) {
        line_spacing_ = spacing;
        Changed();
    }
}

const TextLayout& Text::Layout() const {
    const UiRect* rect = GetComponent<UiRect>();
    return LayoutIn(rect != nullptr ? rect->Size() : Vec2(0.0f));
}

// The cache is keyed by the box alone, so whatever else shapes the layout has to call Changed()
// when it is altered. The reference points at the one cached layout: a later call with another box
// overwrites what it shows.
const TextLayout& Text::LayoutIn(Vec2 box) const {
    if (layout_valid_ && box == layout_box_) {
        return layout_;
    }
    // With rich text off the whole string is one run without a colour, so tags show up as written.
    const std::vector<TextRun> runs =
        rich_text_ ? TextMarkup::Parse(text_) : std::vector<TextRun>{{DecodeUtf8(text_), {}}};
    TextLayoutSettings settings;
    settings.font_size = static_cast<float>(font_size_);
    settings.box = box;
    settings.alignment = alignment_;
    settings.wrap = wrap_;
    settings.line_spacing = line_spacing_;
    layout_ = TextLayout(runs, GetFont(), settings);
    layout_box_ = box;
    layout_valid_ = true;
    return layout_;
}

void Text::Draw(const UiPlacement& placement, const Color& tint, UiDrawList& out) const {
    if (font_size_ <= 0 || text_.empty()) {
        return;
    }
    const TextLayout& layout = LayoutIn(placement.bounds.Size());
    const Font& font = GetFont();
    const float size = static_cast<float>(font_size_);
    // Glyph images are requested in window pixels while quads are measured in canvas units: size
    // 32 at 2 pixels per unit asks for a 64 pixel image, and the placement does the doubling of
    // the quad.
    const float pixels = size * placement.PixelsPerUnit();
    const Color& own = GetColor();
    const UiBounds& box = placement.bounds;
    for (const PlacedGlyph& glyph : layout.Glyphs()) {
        // A line break only moves the pen; the font would draw it as a missing character.
        if (glyph.code_point == U'\n') {
            continue;
        }
        const Font::Glyph* image = font.Rasterise(glyph.code_point, pixels);
        // Skipping a glyph without an image leaves no shift behind, since the layout has already
        // fixed the later pens.
        if (image == nullptr) {
            continue;
        }
        // Layout space has its origin at the box's top left with y down.
        const Vec2 top_left = glyph.pen + image->offset * size;
        const Vec2 extent = image->extent * size;
        // The bounds have y up, so the top edge is max.y and layout offsets are subtracted from
        // it. In a box from (-50, -20) to (50, 20), an offset of (10, 5) gives left -40 and top
        // 15.
        const float left = box.min.x + top_left.x;
        const float right = left + extent.x;
        const float top = box.max.y - top_left.y;
        const float bottom = top - extent.y;
        // Opacities multiply: markup alpha 0.5 on a text of alpha 0.5 gives 0.25, before the tint.
        const Color base = glyph.color ? Color{glyph.color->r, glyph.color->g, glyph.color->b,
                                               glyph.color->a * own.a}
                                       : own;
        UiQuad quad;
        quad.corners = {placement.ToScreen({left, top}), placement.ToScreen({right, top}),
                        placement.ToScreen({right, bottom}), placement.ToScreen({left, bottom})};
        // Same order as the corners, or the glyph would come out mirrored or turned.
        quad.uv = {image->uv_min, Vec2(image->uv_max.x, image->uv_min.y), image->uv_max,
                   Vec2(image->uv_min.x, image->uv_max.y)};
        quad.color = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
        quad.texture = image->texture;
        out.Add(quad);
    }
}

}  // namespace engine
