#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Texture;

// One flat four-cornered shape on the window: corners in pixels from the top-left corner of
// the window (any order round the shape), texture coordinates per corner, a colour that
// multiplies the texture, and the texture (null: plain colour).
struct Quad {
    Vec2 corners[4] = {};
    Vec2 uv[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    const Texture* texture = nullptr;
};

// The 2D shapes drawn over every camera, in the order given (later ones on top): the user
// interface fills one each frame.
class QuadBatch {
  public:
    std::vector<Quad> quads;

    void Clear() { quads.clear(); }
    bool Empty() const { return quads.empty(); }
    // An upright rectangle: top-left corner, size, colour, and optionally a part of a texture.
    void AddRect(const Vec2& top_left, const Vec2& size, Color color,
                 const Texture* texture = nullptr, const Vec2& uv_min = Vec2(0.0f),
                 const Vec2& uv_max = Vec2(1.0f));
    void Add(const Quad& quad) { quads.push_back(quad); }
};

}  // namespace engine
