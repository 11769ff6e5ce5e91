/*
 * Draws the image as a single quad, cutting the box and the texture coordinates by the same share
 * so that a partial fill crops the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace engine {
void Image::SetFillAmount(float amount) {
    if (std::isfinite(amount)) {
        fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
    }
}

void Image::Draw(const UiPlacement& placement, const Color& tint, UiDrawList& out) const {
    if (fill_amount_ <= 0.0f) {
        return;
    }
    UiBounds box = placement.bounds;
    // uv v grows downwards (the picture's first row is its top), the box's y upwards.
    Vec2 uv_min(0.0f, 0.0f);
    Vec2 uv_max(1.0f, 1.0f);
    if (fill_method_ == FillMethod::Horizontal) {
        box.max.x = box.min.x + box.Size().x * fill_amount_;
        uv_max.x = fill_amount_;
    } else {
        box.max.y = box.min.y + box.Size().y * fill_amount_;
        // The bottom of the picture has the highest v. A fill of 0.25 in a box from y -50 to 50
        // puts the top edge at -25 and starts v at 0.75.
        uv_min.y = 1.0f - fill_amount_;
    }
    const Color& color = GetColor();
    UiQuad quad;
    // Top left, top right, bottom right, bottom left; the uv list must keep this order.
    quad.corners = {
        placement.ToScreen({box.min.x, box.max.y}), placement.ToScreen({box.max.x, box.max.y}),
        placement.ToScreen({box.max.x, box.min.y}), placement.ToScreen({box.min.x, box.min.y})};
    quad.uv = {Vec2(uv_min.x, uv_min.y), Vec2(uv_max.x, uv_min.y), Vec2(uv_max.x, uv_max.y),
               Vec2(uv_min.x, uv_max.y)};
    quad.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    quad.texture = texture_.get();
    out.Add(quad);
}

}  // namespace engine
