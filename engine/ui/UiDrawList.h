#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Texture;

// One textured, coloured quad of the user interface. Corners are window pixels with the origin at
// the top left, in the order top-left, top-right, bottom-right, bottom-left of the widget (a
// rotated widget gives a rotated quad). uv (0, 0) is the texture's first pixel row, which the
// widget shows at its top. The colour multiplies the texture (straight alpha); a null texture is
// a plain colour.
struct UiQuad {
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uv{};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    const Texture* texture = nullptr;
};

// Everything the user interface draws in one frame, back to front: drawn after the cameras, in
// canvas order and then hierarchy order.
class UiDrawList {
  public:
    void Clear() { quads_.clear(); }
    void Add(const UiQuad& quad) { quads_.push_back(quad); }
    const std::vector<UiQuad>& Quads() const { return quads_; }
    size_t Size() const { return quads_.size(); }
    bool Empty() const { return quads_.empty(); }

  private:
    std::vector<UiQuad> quads_;
};

}  // namespace engine
