/*
 * Turns an upright rectangle into a quad and appends it to the list, after those already added.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::AddRect(const Vec2& top_left, const Vec2& size, Color color, const Texture* texture,
                        const Vec2& uv_min, const Vec2& uv_max) {
    Quad q;
    q.corners[0] = top_left;
    q.corners[1] = top_left + Vec2(size.x, 0.0f);
    q.corners[2] = top_left + size;
    q.corners[3] = top_left + Vec2(0.0f, size.y);
    // Texture corners go round in the same order as the pixel corners, so they pair by index.
    q.uv[0] = uv_min;
    q.uv[1] = Vec2(uv_max.x, uv_min.y);
    q.uv[2] = uv_max;
    q.uv[3] = Vec2(uv_min.x, uv_max.y);
    q.color = color;
    q.texture = texture;
    quads.push_back(q);
}

}  // namespace engine
